// The post-processing catalogue reader and its operator pages (see
// hdroperatorcatalogue.h).
#include "operators/hdroperatorcatalogue.h"

#include "engine/core/RV_diagnostics.h"
#include "engine/core/RV_textures.h"
#include "model/cataloguedocument.h"
#include "widgets/hdrpositionpicker.h"
#include "widgets/hdrslider.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDomDocument>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidgetItem>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QXmlStreamReader>

#include <algorithm>

namespace
{
// Translation contexts. Texts read from the catalogue are looked up under the first, the texts
// fixed in this code under the second. The second has to stay identical to the context literal in
// the QT_TRANSLATE_NOOP markers below, otherwise the extracted translations are not found and the
// German source text is shown.
const char* const pcCATALOGUE_CONTEXT = "PPOperators.xml";
const char* const pcDOCK_CONTEXT = "HDRPostProcessingDockWidget";
// Controls of the pages.
constexpr int iPICKER_WIDTH = 253;
constexpr int iSLIDER_WIDTH = 239;
// Spacings around the hidden geometry row and after each slider row. The
// toolkit's slider carries its own margins; negative spacings (pulling the
// next row over blank slider margins) made rows overlap here.
constexpr int iGEOMETRY_ROW_SPACING = 0;
constexpr int iACTIVE_SLIDER_SPACING = 0;
constexpr int iHIDDEN_SLIDER_SPACING = 0;

// A catalogue text through the translation. The attribute is looked up as
// UTF-8, so that a German source text with umlauts finds its translation and
// shows unchanged without one.
QString CatalogueText(const QDomElement& e, const char* attribute)
{
    // Kept in a named variable because translate() receives a bare pointer into these bytes, which
    // have to live until the call returns.
    const QByteArray source = e.attribute(QLatin1String(attribute)).toUtf8();
    if (source.isEmpty())
        return QString();
    return QCoreApplication::translate(pcCATALOGUE_CONTEXT, source.constData());
}

// The key is itself the German text, so it doubles as the fallback when no translation is loaded.
QString DockText(const char* key)
{
    return QCoreApplication::translate(pcDOCK_CONTEXT, key);
}

// Wrapping the text in tags makes Qt treat the tool tip as rich text, which it wraps over several
// lines. An empty text still gives a non-empty string.
QString Tooltip(const QString& text)
{
    return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>");
}

// Exactly "1" counts as set. A missing attribute, "true" or "01" counts as not set.
bool Flag(const QDomElement& e, const char* attribute)
{
    return e.attribute(QLatin1String(attribute)) == QLatin1String("1");
}

// A missing attribute or one that is no whole number reads as 0, without any message. A missing
// version therefore passes the version tests below as version 0.
int Int(const QDomElement& e, const char* attribute)
{
    return e.attribute(QLatin1String(attribute)).toInt();
}

// Negative numbers cannot be read as unsigned and give 0, just like a missing attribute.
unsigned int UInt(const QDomElement& e, const char* attribute)
{
    return e.attribute(QLatin1String(attribute)).toUInt();
}

// Numbers with a decimal point, whatever the user's locale.
float Real(const QDomElement& e, const char* attribute)
{
    return e.attribute(QLatin1String(attribute)).toFloat();
}

// The child gate: shown and enabled when visible is "1" and version below 3.
bool IsActive(const QDomElement& e)
{
    // The two attributes default in opposite ways: without "visible" the child is inactive,
    // without "version" it passes. An inactive child still gets its widgets and its place in the
    // parameter set, so the indices do not shift.
    return Flag(e, "visible") && Int(e, "version") <= HDROperatorCatalogue::iMAX_VERSION;
}

QList<QDomElement> Elements(const QDomElement& op, const char* tag)
{
    QList<QDomElement> list;
    // Searches the whole subtree, not just direct children, and returns the matches in document
    // order. That order becomes the index order of the controls in the parameter set.
    const QDomNodeList nodes = op.elementsByTagName(QLatin1String(tag));
    for (int i = 0; i < nodes.count(); ++i)
        list << nodes.at(i).toElement();
    return list;
}

// The signal and slot are given by name because the receiver is known here just as a QObject. Qt
// resolves the names at run time, so renaming a slot in the receiver breaks the connection without
// a compile error. Without a receiver the pages are built unconnected.
void Connect(QObject* sender, const char* signal, QObject* receiver, const char* slot)
{
    if (receiver)
        QObject::connect(sender, signal, receiver, slot);
}
}  // namespace

// Indexed by CategoryIndex(), so the order has to follow CategoryTypes(). The last number is the
// alpha: 28 of 255 tints an entry by about 11 %. The seven category types use indices 0 to 6.
const QColor HDROperatorCatalogue::s_PPOperatorColors[8] = {
    QColor(255, 127, 57, 28), QColor(248, 255, 57, 28), QColor(118, 255, 57, 28),  QColor(57, 255, 211, 28),
    QColor(57, 99, 255, 28),  QColor(187, 57, 255, 28), QColor(255, 57, 178, 28), QColor(128, 128, 128, 28)};

// clang-format off
const HDROperatorCatalogue::SBlendMode HDROperatorCatalogue::s_aBlendModes[iBLEND_MODES + 6] = {
    {0, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Normal")},
    {1, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Aufhellen")},
    {2, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Abdunkeln")},
    {4, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Durchschnitt")},
    {-1, nullptr},
    {3, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Multiplizieren")},
    {5, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Länge")},
    {6, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Doppelte Stärke")},
    {26, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Kubisch")},
    {27, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Euklidisch")},
    {30, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Überblenden")},
    {-1, nullptr},
    {7, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Differenz")},
    {8, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Negation")},
    {10, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Ausschluss")},
    {31, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Invers Addieren")},
    {-1, nullptr},
    {9, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Negativ Multiplizieren")},
    {12, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Weiches Licht")},
    {13, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Hartes Licht")},
    {18, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Lineares Licht")},
    {19, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Strahlendes Licht")},
    {20, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Lichtpunkt")},
    {-1, nullptr},
    {14, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Farbig abwedeln")},
    {15, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Farbig nachbelichten")},
    {16, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Linear abwedeln")},
    {17, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Linear nachbelichten")},
    {-1, nullptr},
    {22, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Reflektieren")},
    {23, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Leuchten")},
    {28, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Farbe expandieren")},
    {29, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Farbe komprimieren")},
    {21, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Harte Mischung")},
    {-1, nullptr},
    {11, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Quadratische Division")},
    {24, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Phoenix")},
    {25, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Division")},
};
// clang-format on

const QStringList& HDROperatorCatalogue::CategoryTypes()
{
    // The position in this list is the category number stored in SOperator::eType and the index of
    // the colour. "geometry" is 2 and gets QColor(118, 255, 57, 28). Inserting a type in the
    // middle renumbers those behind it.
    static const QStringList types = {QStringLiteral("tonemapping"), QStringLiteral("enhance"),
                                      QStringLiteral("geometry"),    QStringLiteral("exposure"),
                                      QStringLiteral("color"),       QStringLiteral("smooth"),
                                      QStringLiteral("artwork")};
    return types;
}

int HDROperatorCatalogue::CategoryIndex(const QString& type)
{
    // indexOf() gives -1 for an unknown type, which max() turns into 0, so such an operator is
    // numbered and coloured as "tonemapping".
    return std::max(0, int(CategoryTypes().indexOf(type)));
}

bool HDROperatorCatalogue::IsSafeCatalogueName(const QString& name)
{
    // Accepts a bare file name and looks at the text alone, not at the disk. "PPOperators.xml"
    // passes; "sub/a.xml", "sub\a.xml" and also "a..b.xml" are refused.
    return !name.isEmpty() && !name.contains('/') && !name.contains('\\') && !name.contains(QLatin1String(".."));
}

QDomDocument HDROperatorCatalogue::ParseCatalogue(const QByteArray& data, QString* error)
{
    return HDRCatalogueDocument::Parse(data, error);
}

QDomDocument HDROperatorCatalogue::ParseShippedCatalogue(const QByteArray& data, QString* error)
{
    // Differs from ParseCatalogue() just in the origin handed to the parser. It is meant for data
    // that comes with the program, as in ShippedCatalogue().
    return HDRCatalogueDocument::Parse(data, error, HDRCatalogueDocument::EOrigin::eShipped);
}

QDomDocument HDROperatorCatalogue::ShippedCatalogue()
{
    // The ":/" prefix names a Qt resource built into the program. If it cannot be opened, the null
    // document returned has no root element, and AddDocument() then adds nothing.
    QFile file(QStringLiteral(":/operators/PPOperators.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return QDomDocument();
    return ParseShippedCatalogue(file.readAll());
}

// Lists the start values of one operator without touching the current ones. The index is the
// operator's position in m_CatalogueOperators, since AddDocument() appends one parameter set per
// record. The order is fixed by kind: sliders, positions, lines, splines, colours, blend controls,
// geometry. An index out of range gives an empty list.
QVector<SParameter> HDROperatorCatalogue::DefaultParameters(int index) const
{
    QVector<SParameter> parameters;
    if (index < 0 || index >= m_ParameterSets.size())
        return parameters;
    const HDROperatorParameterSet& set = m_ParameterSets[index];
    for (HDRSlider* slider : set.vSliders)
    {
        SParameter p;
        p.eType = 0;
        // BuildSliders() stored the catalogue's "default" as the centre value, so it is still
        // available after the user has moved the slider.
        p.pfValues[0] = slider->GetCenterValueFloat();
        parameters.append(p);
    }
    // Appends one parameter per picker with the given type code; the picker itself fills in as
    // many values as its mode has.
    auto pickers = [&](const QVarLengthArray<HDRPositionPicker*, 256>& list, int kind) {
        for (HDRPositionPicker* picker : list)
        {
            SParameter p;
            p.eType = kind;
            picker->GetDefaultValues(p.pfValues);
            parameters.append(p);
        }
    };
    // The type codes do not follow the order of the list: lines are 4 but come before splines (2)
    // and colours (3). A consumer has to go by eType and not derive the code from the position.
    pickers(set.vPositionPickers, 1);
    pickers(set.vLinePickers, 4);
    pickers(set.vSplinePickers, 2);
    pickers(set.vColorPickers, 3);
    // Not read from the widgets, whose values the user may have changed. Mode 0 and 100 % repeat
    // what BuildBlendControls() sets at the start, so the two places have to be changed together.
    for (int i = 0; i < set.vBlendCombos.size(); ++i)
    {
        SParameter p;
        p.eType = 5;
        p.pfValues[0] = 0.0f;
        p.pfValues[1] = 100.0f;
        parameters.append(p);
    }
    pickers(set.vGeometryPickers, 6);
    return parameters;
}

// Builds nothing yet; pages appear when a document is added. The stack and the receiver may be
// null: pages then stay plain children of the page parent, and signals are left unconnected.
HDROperatorCatalogue::HDROperatorCatalogue(QWidget* pageParent, QStackedWidget* stack, QObject* receiver)
    : m_pParameterStack(stack), m_pPageParent(pageParent), m_pReceiver(receiver)
{
}

// A QListWidget deletes the items it holds, so deleting those here as well would free them twice.
// The loop asks each remaining entry for its list, which means the entries must still exist at
// this point. The pages are left to their Qt parents.
HDROperatorCatalogue::~HDROperatorCatalogue()
{
    // Entries not handed to a list are still ours.
    for (QListWidgetItem* item : m_OperatorItems)
        if (!item->listWidget())
            delete item;
}

// Ignores case, so "Blur" and "blur" are one operator and the first one added stays.
bool HDROperatorCatalogue::IsKernelInWidgetList(const QString& kernel) const
{
    return m_KernelList.contains(kernel, Qt::CaseInsensitive);
}

// The budget is a ceiling on the running total m_iPageControls, not an allowance for this one
// document.
void HDROperatorCatalogue::AddToStackedWidgetFromDoc(QDomDocument doc)
{
    AddDocument(doc, iMAX_PAGE_CONTROLS);
}

void HDROperatorCatalogue::AddAddonToStackedWidgetFromDoc(QDomDocument doc)
{
    // A negative value means the ceiling is not fixed yet. The first add-on fixes it from what has
    // been built so far, and later add-ons share the same ceiling instead of getting a fresh
    // allowance each. Catalogues that are not add-ons should therefore be added first, or their
    // controls use up the add-ons' share.
    if (m_iAddonBudget < 0)
        m_iAddonBudget = std::min(iMAX_PAGE_CONTROLS, m_iPageControls + iMAX_ADDON_PAGE_CONTROLS);
    AddDocument(doc, m_iAddonBudget);
}

// Adds the operators of one document in document order. The checks for an operator come before its
// first widget, so a refused one leaves no half-built page. An accepted one gets a list entry, a
// record, a page and a parameter set.
void HDROperatorCatalogue::AddDocument(const QDomDocument& doc, int budget)
{
    const QDomElement root = doc.documentElement();
    if (root.isNull())
        return;
    QList<QDomElement> operators = Elements(root, "operator");
    // The offered operators this document cannot add, said in one line at
    // the end (the reasons have lines of their own).
    int leftOut = 0;
    // At most ten names of up to 80 characters are kept, so that a large or odd catalogue cannot
    // blow up the message. The count goes on beyond ten.
    QStringList leftOutNames;
    const auto leaveOut = [&](const QString& kernel) {
        ++leftOut;
        if (leftOutNames.size() < 10)
            leftOutNames << kernel.left(80);
    };
    if (operators.size() > iMAX_OPERATORS)
    {
        RV_Diag(RV_DIAG_WARNING, "PPOperators: %d operators, at most %d are read\n", int(operators.size()),
                iMAX_OPERATORS);
        // The surplus is counted as a number without names and without looking at visibility; the
        // list is then cut, so the loop below does not see it.
        leftOut += int(operators.size()) - iMAX_OPERATORS;
        operators = operators.mid(0, iMAX_OPERATORS);
    }
    for (qsizetype n = 0; n < operators.size(); ++n)
    {
        const QDomElement& op = operators[n];
        // An operator that is not visible or needs a newer version is not on offer, so it is
        // passed over without being counted as left out.
        if (!Flag(op, "visible") || Int(op, "version") > iMAX_VERSION)
            continue;
        const QString name = CatalogueText(op, "name");
        const QString kernel = op.attribute(QStringLiteral("kernel"));
        // A kernel that is already present is skipped silently. The first definition wins, within
        // a document and across documents, so an add-on cannot replace an operator added before
        // it.
        if (IsKernelInWidgetList(kernel))
            continue;
        // Counts the tags for which the builders below create controls. Inactive elements count
        // too, because their widgets are built as well. A new control tag has to be added here, or
        // it escapes both limits.
        int controls = 0;
        for (const char* tag : {"slider", "position", "line", "spline", "color", "combo", "geometry"})
            controls += int(Elements(op, tag).size());
        if (controls > iMAX_CONTROLS)
        {
            RV_Diag(RV_DIAG_WARNING, "PPOperators: %s has %d control elements, at most %d: left out\n",
                    kernel.toUtf8().constData(), controls, iMAX_CONTROLS);
            leaveOut(kernel);
            continue;
        }
        // Every page and control is a set of widgets: all catalogues together
        // build at most `budget` of them, checked before any is built.
        if (m_iPageControls + controls + 1 > budget)
        {
            RV_Diag(RV_DIAG_WARNING, "PPOperators: the catalogues hold more than %d pages and controls: %s and the "
                                     "operators after it are left out\n",
                    budget, kernel.toUtf8().constData());
            // Starts at n, so the current operator is counted as well. The same visibility and
            // version test as above keeps operators that were not on offer out of the count.
            for (qsizetype rest = n; rest < operators.size(); ++rest)
                if (Flag(operators[rest], "visible") && Int(operators[rest], "version") <= iMAX_VERSION)
                    leaveOut(operators[rest].attribute(QStringLiteral("kernel")));
            // Ends the document even if a later, smaller operator would still fit.
            break;
        }
        // The dock and the presets find an operator by this id alone: two
        // kernel names with one id would show one operator's page for the other.
        const unsigned int id = (unsigned int)qHash(kernel);
        if (std::any_of(m_CatalogueOperators.cbegin(), m_CatalogueOperators.cend(),
                        [id](const SOperator& o) { return o.uiID == id; }))
        {
            RV_Diag(RV_DIAG_WARNING, "PPOperators: %s has the id of another kernel: left out\n",
                    kernel.toUtf8().constData());
            leaveOut(kernel);
            continue;
        }
        // From here on the operator is accepted. Name and count are entered at once so that the
        // checks for the next operator already include it.
        m_KernelList << kernel;
        m_iPageControls += controls + 1;

        const QString type = op.attribute(QStringLiteral("type"));
        const int category = CategoryIndex(type);
        auto* item = new QListWidgetItem(nullptr, QListWidgetItem::Type);
        m_OperatorItems.append(item);
        // Grouped by the type text as written, not by the category number. An unknown type thus
        // forms a group of its own, although its number and colour are those of category 0.
        if (!m_CategoryItems.contains(type))
        {
            m_CategoryList << type;
            m_CategoryItems.insert(type, QList<QListWidgetItem*>());
        }
        m_CategoryItems[type].append(item);
        item->setText(name);
        // The same id as in the record below; it links the list entry to its operator, whatever
        // language the visible name is in.
        item->setData(Qt::UserRole, id);
        item->setBackground(s_PPOperatorColors[category]);

        SOperator record;
        record.Kernel = kernel;
        record.uiID = id;
        record.sDisplayName = name;
        record.eType = category;
        record.bActive = true;
        // Read as a number, unlike the flags after it, so values above 1 are kept.
        record.iprecalcSmooth = Int(op, "precalcSmooth");
        record.bReadBWPoint = Flag(op, "readBWpoint");
        record.bCalcBW = Flag(op, "calcBW");
        record.bCalcGradation = Flag(op, "calcGradation");
        record.bPanorama = Flag(op, "pano");
        // The record and the parameter set appended further down must end up at the same index. A
        // way out of the loop between the two would shift the sets of the operators that follow.
        m_CatalogueOperators.append(record);

        auto* page = new QGroupBox(name, m_pPageParent);
        // The stack takes over the page as its child. Pages are added in the order of the records.
        if (m_pParameterStack)
            m_pParameterStack->addWidget(page);
        auto* layout = new QVBoxLayout(page);
        layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
        // Ties the page to the size its contents ask for, so it grows and shrinks with the
        // controls that are shown.
        layout->setSizeConstraint(QLayout::SetFixedSize);
        layout->setContentsMargins(9, 0, 10, 11);
        layout->addSpacing(5);

        HDROperatorParameterSet set;
        // The calls decide the layout from top to bottom: geometry, sliders, pickers. The blend
        // controls are not put into the layout, so their place in the sequence does not show.
        BuildBlendControls(op, page, set);
        BuildGeometry(op, page, layout, set);
        BuildSliders(op, page, layout, set);
        BuildPickers(op, page, layout, set);
        m_ParameterSets.append(set);

        // "combo" and "geometry" are missing on purpose: their widgets are built hidden, so an
        // operator with nothing else would show an empty page without the label. The test asks
        // whether elements exist, not whether they are active.
        bool parameters = false;
        for (const char* tag : {"slider", "line", "position", "spline", "color"})
            parameters = parameters || !Elements(op, tag).isEmpty();
        if (!parameters)
        {
            auto* label = new QLabel(DockText(QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget",
                                                                "keine Parameter verfügbar")),
                                     page);
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            label->setStyleSheet(QStringLiteral("font: italic"));
            label->setFixedSize(253, 15);
            layout->addWidget(label);
        }
        layout->addSpacing(15);
    }
    if (leftOut > 0)
    {
        // The ellipsis marks that names are missing: with 12 operators left out, ten names and the
        // ellipsis follow the number 12.
        if (leftOutNames.size() < leftOut)
            leftOutNames << QString(QChar(0x2026));
        // The count is filled in first and the names last, so a "%1" inside a kernel name is not
        // taken for a placeholder.
        const QString text = DockText(QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget",
                                                         "Nicht aufgenommene Operatoren des Katalogs: %1 (%2)"))
                                 .arg(leftOut)
                                 .arg(leftOutNames.join(QStringLiteral(", ")));
        RV_Diag(RV_DIAG_WARNING, "PPOperators: %s\n", text.toUtf8().constData());
    }
}

// Creates a combo and a spin box for each "combo" element and appends them together, so equal
// indices in vBlendCombos and vOpacitySpinBoxes belong to one pair.
void HDROperatorCatalogue::BuildBlendControls(const QDomElement& op, QGroupBox* page, HDROperatorParameterSet& set)
{
    // The combo's own visible and version decide nothing: both controls stay
    // hidden and hold the blend mode and opacity for the dock.
    for (const QDomElement& e : Elements(op, "combo"))
    {
        auto* combo = new QComboBox(page);
        for (const SBlendMode& mode : s_aBlendModes)
        {
            // Separators take up an index too, and the modes are not in numerical order, so the
            // combo's index is not the blend mode. Index 3 holds mode 4, index 4 is a separator
            // and index 5 holds mode 3. The mode has to be read from the item's data.
            if (mode.iMode < 0)
                combo->insertSeparator(combo->count());
            else
                combo->addItem(DockText(mode.pcText), mode.iMode);
        }
        combo->setToolTip(Tooltip(CatalogueText(e, "tooltip")));
        // Set after filling, when count() includes the separators; the popup can then list the
        // entries without scrolling.
        combo->setMaxVisibleItems(combo->count());
        combo->setFixedWidth(151);
        combo->setStyleSheet(QStringLiteral("font: 10px;"));
        combo->hide();
        // Selects "Normal", mode 0, before the signal is connected, so building a page does not
        // report a parameter change.
        combo->setCurrentIndex(0);
        Connect(combo, SIGNAL(currentIndexChanged(int)), m_pReceiver, SLOT(parameterValueChanged()));

        // A child of the page parent and not of the page: it can be shown apart from the page and
        // does not disappear with it.
        auto* opacity = new QDoubleSpinBox(m_pPageParent);
        opacity->setToolTip(Tooltip(DockText(QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget",
                                                               "Tooltip LayerEffekt SpinBox"))));
        opacity->setFixedSize(55, 22);
        opacity->setDecimals(0);
        opacity->setRange(0.0, 100.0);
        opacity->setSingleStep(10.0);
        opacity->setAccelerated(true);
        opacity->setValue(100.0);
        opacity->setSuffix(QStringLiteral("%"));
        opacity->setContextMenuPolicy(Qt::NoContextMenu);
        // With keyboard tracking off, typing "50" does not report a 5 first; the value is sent
        // when the input is finished.
        opacity->setKeyboardTracking(false);
        opacity->hide();
        Connect(opacity, SIGNAL(valueChanged(double)), m_pReceiver, SLOT(opactiySpinBoxValueChanged()));

        set.vBlendCombos.append(combo);
        set.vOpacitySpinBoxes.append(opacity);
    }
}

void HDROperatorCatalogue::BuildGeometry(const QDomElement& op, QGroupBox* page, QVBoxLayout* layout,
                                         HDROperatorParameterSet& set)
{
    struct SButton
    {
        const char* icon;
        const char* tooltip;
        int width;
        Qt::Alignment alignment;
        bool enabled;
        // A pointer to member: the table names the list, and the set it belongs to is supplied
        // when the button is appended. This keeps the table static while each operator has its own
        // set.
        QVarLengthArray<QPushButton*, 256> HDROperatorParameterSet::*list;
    };
    // The tool tips are just marked for translation here and translated when a button is made,
    // because the table is initialised once. The paste button is the one that starts disabled.
    static const SButton buttons[] = {
        {"GeometryEdit", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip GeometryButton Select"), 52,
         Qt::AlignLeft | Qt::AlignVCenter, true, &HDROperatorParameterSet::vGeometryEditButtons},
        {"GeometryCopy", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip GeometryButtonCopy Select"), 32,
         Qt::AlignRight | Qt::AlignVCenter, true, &HDROperatorParameterSet::vGeometryCopyButtons},
        {"GeometryPaste", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip GeometryButtonPaste Select"),
         32, Qt::AlignLeft | Qt::AlignVCenter, false, &HDROperatorParameterSet::vGeometryPasteButtons},
        {"GeometryDelete", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip GeometryButtonClear Select"),
         40, Qt::AlignRight | Qt::AlignVCenter, true, &HDROperatorParameterSet::vGeometryDeleteButtons},
    };
    for (const QDomElement& e : Elements(op, "geometry"))
    {
        const bool active = IsActive(e);
        auto* picker = new HDRPositionPicker(HDRPositionPicker::eModeGeometry, CatalogueText(e, "name"), page);
        picker->setFixedWidth(iPICKER_WIDTH);
        layout->addWidget(picker);
        picker->setToolTip(Tooltip(CatalogueText(e, "tooltip")));
        // Hidden whether active or not; "visible" and "version" merely decide if the picker is
        // enabled. The four buttons also start hidden, so showing them is up to the owner of the
        // page.
        picker->hide();
        picker->setEnabled(active);
        // Clears the default of each point first; the reset then carries the zeros over to the
        // current values. Both happen before connecting, so the receiver hears nothing of it.
        for (unsigned int n = 0; n < unsigned(HDRPositionPicker::iPOINTS); ++n)
            picker->SetDefaultValue(0.0f, 0.0f, n);
        picker->ResetToDefaultValues();
        Connect(picker, SIGNAL(valueUpdated()), m_pReceiver, SLOT(parameterValueChanged()));
        set.vGeometryPickers.append(picker);

        layout->addSpacing(iGEOMETRY_ROW_SPACING);
        auto* row = new QHBoxLayout();
        layout->addLayout(row);
        for (const SButton& b : buttons)
        {
            auto* button = new QPushButton(page);
            button->setIcon(QIcon::fromTheme(QLatin1String(b.icon)));
            button->setToolTip(Tooltip(DockText(b.tooltip)));
            button->setFixedSize(b.width, 32);
            button->hide();
            button->setEnabled(b.enabled);
            row->addWidget(button, 0, b.alignment);
            // The four buttons share one slot, which has to find out for itself which of them was
            // pressed.
            Connect(button, SIGNAL(clicked()), m_pReceiver, SLOT(geometryButtonPressed()));
            (set.*b.list).append(button);
        }
        layout->addSpacing(iGEOMETRY_ROW_SPACING);
    }
}

// Each "slider" element yields exactly one button and one slider, appended in step, so equal
// indices in vSliderButtons and vSliders belong together. This also holds for inactive and texture
// sliders.
void HDROperatorCatalogue::BuildSliders(const QDomElement& op, QGroupBox* page, QVBoxLayout* layout,
                                        HDROperatorParameterSet& set)
{
    for (const QDomElement& e : Elements(op, "slider"))
    {
        const bool active = IsActive(e);
        const bool radius = Flag(e, "isradius");
        const bool texture = Flag(e, "hastexture");
        const int min = Int(e, "min");
        const int max = Int(e, "max");
        // A missing or zero step becomes 1. The clamp also stops a negative number from turning
        // into a huge one in the unsigned cast below.
        const int grating = std::max(1, Int(e, "grating"));
        const float value = Real(e, "default");

        auto* row = new QHBoxLayout();
        layout->addLayout(row);
        QPushButton* button = nullptr;
        if (texture)
        {
            // An add-on may name any range: only the engine's slots count.
            const int first = std::max(0, min);
            // With min -3 and max 2 the slots 0 to 2 are requested; a range wholly outside the
            // slots requests none. An inactive slider requests its textures too.
            const int last = std::min(int(RV_TEXTURE_SLOTS) - 1, max);
            for (int slot = first; slot <= last; ++slot)
                RV_UI_SetTextureNeeded(slot, 1);
            button = new QPushButton(page);
            button->setToolTip(Tooltip(DockText(QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget",
                                                                  "Tooltip SliderButton Texture Select"))));
            button->setIcon(QIcon::fromTheme(QStringLiteral("TextureSelect")));
            button->setFixedHeight(51);
            button->setVisible(active);
            row->addWidget(button);
            Connect(button, SIGNAL(clicked()), m_pReceiver, SLOT(textureButtonPressed()));
            layout->addItem(new QSpacerItem(10, 16, QSizePolicy::Minimum, QSizePolicy::Minimum));
        }
        layout->addSpacing(active ? iACTIVE_SLIDER_SPACING : iHIDDEN_SLIDER_SPACING);
        if (!texture)
        {
            button = new QPushButton(page);
            button->setToolTip(Tooltip(DockText(QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget",
                                                                  "Tooltip SliderButton Realtime Preview"))));
            button->setIcon(QIcon::fromTheme(QStringLiteral("Play")));
            button->setFixedSize(14, 18);
            button->setVisible(active);
            row->addWidget(button);
            Connect(button, SIGNAL(clicked()), m_pReceiver, SLOT(sliderButtonPressed()));
        }
        // One of the two branches above has run, so the button is not null here.
        set.vSliderButtons.append(button);

        auto* slider = new HDRSlider(page, CatalogueText(e, "name"), CatalogueText(e, "low"), CatalogueText(e, "high"),
                                     e.attribute(QStringLiteral("unit")), min, max, 5, unsigned(grating), false,
                                     CatalogueText(e, "style"), false);
        slider->setFixedWidth(iSLIDER_WIDTH);
        row->addWidget(slider);
        slider->setToolTip(Tooltip(CatalogueText(e, "tooltip")));
        slider->setVisible(active);
        slider->SetEnabled(active);
        slider->SetValueF(value);
        // The centre value is what DefaultParameters() returns later, so it has to be set along
        // with the current value. Both precede the connection and are not reported as user input.
        slider->SetCenterValueF(value);
        Connect(slider, SIGNAL(valueUpdated()), m_pReceiver, SLOT(parameterValueChanged()));
        set.vSliders.append(slider);
        // Overrides the setVisible() above: a texture is chosen with the button, while the hidden
        // slider keeps the value and its index in vSliders.
        if (texture)
            slider->hide();
        slider->m_bRadius = radius;
    }
}

void HDROperatorCatalogue::BuildPickers(const QDomElement& op, QGroupBox* page, QVBoxLayout* layout,
                                        HDROperatorParameterSet& set)
{
    struct SKind
    {
        const char* tag;
        HDRPositionPicker::EMode mode;
        QVarLengthArray<HDRPositionPicker*, 256> HDROperatorParameterSet::*list;
    };
    // The order is that of the rows on the page, lines before positions. It differs from
    // DefaultParameters(), which lists positions first; each kind has its own list, so the two
    // orders are independent.
    static const SKind kinds[] = {
        {"line", HDRPositionPicker::eModeLine, &HDROperatorParameterSet::vLinePickers},
        {"position", HDRPositionPicker::eModePosition, &HDROperatorParameterSet::vPositionPickers},
        {"spline", HDRPositionPicker::eModeSpline, &HDROperatorParameterSet::vSplinePickers},
        {"color", HDRPositionPicker::eModeColor, &HDROperatorParameterSet::vColorPickers},
    };
    for (const SKind& kind : kinds)
    {
        for (const QDomElement& e : Elements(op, kind.tag))
        {
            const bool active = IsActive(e);
            auto* picker = new HDRPositionPicker(kind.mode, CatalogueText(e, "name"), page);
            picker->setFixedWidth(iPICKER_WIDTH);
            layout->addWidget(picker);
            if (kind.mode == HDRPositionPicker::eModeSpline)
            {
                // Outside the two families and their eleven presets the
                // curve starts custom (all points at 0).
                const unsigned int category = UInt(e, "category");
                unsigned int preset = UInt(e, "default");
                // Category 1 with default 4 selects effect preset 4. Category 2 with the same
                // default falls back to the gradation family with preset 0.
                if (category > 1 || preset > unsigned(HDRPositionPicker::iPRESETS))
                    preset = 0;
                picker->SetSplineMode(category == 1 ? HDRPositionPicker::eSplEffect : HDRPositionPicker::eSplGradation,
                                      preset);
                picker->SetDisplayColorMode(UInt(e, "color"));
            }
            picker->setToolTip(Tooltip(CatalogueText(e, "tooltip")));
            picker->setVisible(active);
            picker->setEnabled(active);
            // Splines have no case because SetSplineMode() has already chosen their curve. The
            // other modes set their defaults first and then reset, so that the current values
            // match them.
            switch (kind.mode)
            {
            case HDRPositionPicker::eModePosition:
                picker->SetPositionType(UInt(e, "type"));
                picker->SetDefaultValue(Real(e, "x"), Real(e, "y"), 0u);
                picker->ResetToDefaultValues();
                break;
            case HDRPositionPicker::eModeLine:
                picker->SetDefaultValue(Real(e, "x1"), Real(e, "y1"), 0u);
                picker->SetDefaultValue(Real(e, "x2"), Real(e, "y2"), 1u);
                picker->ResetToDefaultValues();
                break;
            // The conversion cuts off the fraction and does not round: 0.5 gives 127.5 and becomes
            // 127, while 1.0 gives 255.
            case HDRPositionPicker::eModeColor:
                // Whole steps of 1/255, as the colour's spin boxes show it.
                picker->SetDefaultValue(int(255.0f * Real(e, "r")), int(255.0f * Real(e, "g")),
                                        int(255.0f * Real(e, "b")));
                picker->ResetToDefaultValues();
                break;
            default:
                break;
            }
            // Connected last, so the defaults set above do not reach the receiver as changes.
            Connect(picker, SIGNAL(valueUpdated()), m_pReceiver, SLOT(parameterValueChanged()));
            (set.*kind.list).append(picker);
        }
    }
}
