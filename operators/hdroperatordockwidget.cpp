// The merge operator dock: construction, the catalogue reader, the operator
// list, kernel name and parameter block, merge presets and smoothing grades,
// the fusion, de-ghost, depth-map and black-and-white controls, the
// compression curve and its label. The project section is in
// hdroperatordockproject.cpp.
#include "operators/hdroperatordockwidget.h"

#include "model/exposureseries.h"
#include "model/hdroperatordockstate.h"
#include "operators/hdroperatordockshost.h"
#include "raw/hdrrawdevelopmentwindow.h"
#include "services/hdrpixmapcreator.h"
#include "services/options.h"
#include "views/hdrimagepreview.h"
#include "widgets/TW_Global.h"
#include "widgets/hdrdialogservice.h"
#include "widgets/hdrslider.h"

#include "engine/core/RV_diagnostics.h"
#include "engine/core/RV_math.h"
#include "engine/core/RV_statistics.h"
#include "engine/render/RV_optionpictures.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>
#include <cstring>
#include <vector>

// The dock constructed last. The destructor clears it only when it still points to the dock being
// destroyed, so the end of an older dock does not wipe the entry of a newer one.
HDROperatorDockWidget* g_pHDROperatorDockWidget = nullptr;

// clang-format off
const float HDRpresets[iHDR_PRESET_COUNT][6] = {
    {-1, 0.0f,  0.0f, 0.0f, 0.0f, 0.0f},
    { 0, 0.01f, 0.0f, 0.2f, 0.5f, 0.0f},
    { 1, 0.01f, 0.5f, 0.0f, 0.5f, 0.0f},
    { 1, 0.01f, 0.5f, 0.0f, 0.5f, 0.25f},
    { 1, 0.01f, 0.5f, 0.0f, 0.5f, 0.5f},
    { 1, 0.01f, 0.5f, 0.1f, 0.5f, 1.0f},
    { 2, 0.01f, 0.5f, 0.0f, 0.5f, 0.0f},
    { 2, 0.01f, 0.5f, 0.0f, 0.5f, 0.25f},
    { 2, 0.01f, 0.5f, 0.0f, 0.5f, 0.5f},
    { 2, 0.01f, 0.5f, 0.1f, 0.5f, 1.0f},
    { 3, 0.01f, 0.2f, 0.0f, 0.5f, 0.25f},
    { 3, 0.01f, 0.2f, 0.0f, 0.5f, 0.5f},
    { 3, 0.01f, 0.2f, 0.1f, 0.5f, 1.0f},
    { 4, 0.01f, 0.5f, 0.0f, 0.5f, 0.25f},
    { 4, 0.01f, 0.5f, 0.0f, 0.5f, 0.5f},
    { 4, 0.01f, 0.5f, 0.1f, 0.5f, 1.0f},
    { 5, 0.01f, 0.5f, 0.0f, 0.5f, 0.25f},
    { 5, 0.01f, 0.5f, 0.0f, 0.5f, 0.5f},
    { 5, 0.01f, 0.5f, 0.1f, 0.5f, 1.0f},
    { 6, 0.01f, 0.5f, 0.0f, 0.5f, 0.25f},
    { 6, 0.01f, 0.5f, 0.0f, 0.5f, 0.5f},
    { 6, 0.01f, 0.5f, 0.1f, 0.5f, 1.0f},
    { 7, 0.01f, 0.5f, 0.0f, 0.5f, 0.25f},
    { 7, 0.01f, 0.5f, 0.0f, 0.5f, 0.5f},
    { 7, 0.01f, 0.5f, 0.1f, 0.5f, 1.0f},
    { 8, 0.01f, 0.5f, 0.0f, 0.5f, 0.25f},
    { 8, 0.01f, 0.5f, 0.0f, 0.5f, 0.5f},
    { 8, 0.01f, 0.5f, 0.1f, 0.5f, 1.0f},
    { 9, 0.01f, 0.5f, 0.0f, 0.5f, 0.0f},
    { 9, 0.01f, 0.5f, 0.0f, 0.5f, 0.25f},
    { 9, 0.01f, 0.5f, 0.0f, 0.5f, 0.5f},
    { 9, 0.01f, 0.5f, 0.1f, 0.5f, 0.75f},
    {10, 0.01f, 0.5f, 0.0f, 0.5f, 0.0f},
    {10, 0.01f, 0.5f, 0.0f, 0.5f, 0.25f},
    {10, 0.01f, 0.5f, 0.0f, 0.5f, 0.5f},
    {10, 0.01f, 0.5f, 0.1f, 0.5f, 1.0f},
};

// Index-aligned with HDRpresets: entry i names table row i. A table row holds the operator's list
// row and then the values of slots 0 to 4; entry 4 is list row 1 with 0.01, 0.5, 0, 0.5 and 0.5.
// The texts are translation keys that buildPresetGroup() passes to tr(), so a changed text no
// longer finds its translation.
const char* const HDRpresetNames[iHDR_PRESET_COUNT] = {
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset custom"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset Durchschintt"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset Entropie scharf"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset Entropie normal"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset Entropie weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset Entropie sehr weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset LumDist scharf"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset LumDist normal"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset LumDist weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset LumDist sehr weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset Farbmix scharf"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset Farbmix weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset Farbmix sehr weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset LumEntr scharf"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset LumEntr weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset LumEntr sehr weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset LumRGB scharf"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset LumRGB weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset LumRGB sehr weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset linLum scharf"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset linLum weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset linLum sehr weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset Detail scharf"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset Detail weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset Detail sehr weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset rgbDetail scharf"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset rgbDetail weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset rgbDetail sehr weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset RGBabsDist scharf"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset RGBabsDist normal"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset RGBabsDist weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset RGBabsDist sehr weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset MaxEntropie scharf"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset MaxEntropie normal"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset MaxEntropie weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset MaxEntropie sehr weich"),
};
// clang-format on

namespace
{
// The translation context keeps this name whichever file CataloguePath() returns, so a replaced
// catalogue is looked up among the same translations.
constexpr char kCatalogueContext[] = "HDROperators.xml";
constexpr int kCurveWidth = 255;
constexpr int kCurveHeight = 150;
constexpr int kPresetStart = 4;  // "HDR Preset Entropie weich"
// The slot that the smoothing combo box reads and writes. The last column of HDRpresets fills the
// same slot, so a preset also decides which grade is shown.
constexpr int kSmoothingSlot = 4;

QString s_sCataloguePath;

// The tool tip convention of the dock: the key's translation framed as a heading.
QString toolTipText(const QString& translated)
{
    return QStringLiteral("<H3><p>") + translated + QStringLiteral("</p></H3><p></p>");
}

QString catalogueText(const QString& text)
{
    // translate() returns the text itself when it finds no translation, so a catalogue name that
    // nobody translated still shows.
    return QCoreApplication::translate(kCatalogueContext, text.toUtf8().constData());
}

// A decimal integer, 0 when the text is not one ("0.0" gives 0).
int intAttribute(const QDomElement& e, const char* name)
{
    // A missing attribute is an empty text here and gives 0 as well: an operator without a version
    // passes isListed(), and a parameter without an order is placed among the first.
    bool ok = false;
    const int v = e.attribute(QLatin1String(name)).trimmed().toInt(&ok);
    return ok ? v : 0;
}

float floatAttribute(const QDomElement& e, const char* name)
{
    // The result can be infinite or NaN, since toFloat() accepts such texts; readOperatorPages()
    // tests for that before it clamps.
    bool ok = false;
    const float v = e.attribute(QLatin1String(name)).trimmed().toFloat(&ok);
    return ok ? v : 0.0f;
}

// The document type's default for visible is "1".
bool visibleAttribute(const QDomElement& e)
{
    return e.attribute(QStringLiteral("visible"), QStringLiteral("1")) == QLatin1String("1");
}

// Both passes over the catalogue filter with this one test. List row, slider table row and stack
// page are the same number only as long as the two passes agree.
bool isListed(const QDomElement& op)
{
    return visibleAttribute(op) && intAttribute(op, "version") <= HDROperatorDockWidget::iMAX_VERSION;
}

std::vector<QDomElement> childElements(const QDomElement& parent, const QString& tag)
{
    // Takes direct children with the tag, not deeper ones, in document order. The position in this
    // vector is what readOperatorPages() uses as the parameter slot.
    std::vector<QDomElement> out;
    for (QDomElement e = parent.firstChildElement(tag); !e.isNull(); e = e.nextSiblingElement(tag))
        out.push_back(e);
    return out;
}

// The smoothing grades of slot 4: rows 1 and 2, and rows 3 and above.
constexpr float kSmoothingLow[4] = {0.0f, 0.25f, 0.5f, 0.75f};
// The two tables differ in the first and the last grade: "scharf" is 0.0 or 0.1, "sehr weich" is
// 0.75 or 1.0.
constexpr float kSmoothingHigh[4] = {0.1f, 0.25f, 0.5f, 1.0f};
}  // namespace

// ---------------------------------------------------------------------------
// The operator list

HDRContextMenuListWidget::HDRContextMenuListWidget(QWidget* parent) : QListWidget(parent)
{
    // The action belongs to the list and not to the menu, so it outlives the menu built for each
    // right click and keeps its connection.
    m_pResetAction = new QAction(QIcon::fromTheme(QStringLiteral("KontextMenuToDefault")), tr("zurücksetzen"), this);
    connect(m_pResetAction, &QAction::triggered, this, &HDRContextMenuListWidget::contextClick);
}

void HDRContextMenuListWidget::contextMenuEvent(QContextMenuEvent* event)
{
    // The item under the pointer is remembered because the action's triggered signal carries none;
    // contextClick() hands it on. exec() blocks until the menu closes, so a choice is handled
    // before this method returns. Over empty space no menu opens.
    m_pListWidgetItem = itemAt(event->pos());
    if (m_pListWidgetItem)
    {
        QMenu menu(this);
        menu.addAction(m_pResetAction);
        menu.exec(event->globalPos());
    }
    QListWidget::contextMenuEvent(event);
}

void HDRContextMenuListWidget::contextClick()
{
    // sender() is the object whose signal is being delivered, so a call that does not come from
    // the reset action emits nothing.
    if (sender() == m_pResetAction)
        Q_EMIT itemContextResetClicked(m_pListWidgetItem);
}

// ---------------------------------------------------------------------------
// Construction

QString HDROperatorDockWidget::CataloguePath()
{
    return s_sCataloguePath.isEmpty() ? QStringLiteral(":/operators/HDROperators_hdr_2vireo.xml") : s_sCataloguePath;
}

// Takes effect for docks constructed afterwards, since the constructor reads the catalogue once.
// An empty path goes back to the resource file.
void HDROperatorDockWidget::SetCataloguePath(const QString& path)
{
    s_sCataloguePath = path;
}

// The order of the steps matters. The list is read first because its count sizes the slider table
// and decides which presets are offered; the table must exist and be cleared before the pages fill
// it. The list's handlers are connected after the first row was selected, so that selection does
// not run them against controls that are still missing. A null mergeState makes the dock write to
// its own state.
HDROperatorDockWidget::HDROperatorDockWidget(const QString& title, QWidget* parent,
                                             SHDROperatorDockState* mergeState, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags), m_pMergeState(mergeState ? mergeState : &m_sOwnMergeState)
{
    m_uiOperatorCount = 0;

    QDomDocument doc;
    {
        QFile file(CataloguePath());
        if (file.open(QIODevice::ReadOnly))
        {
            QString message;
            int line = 0, column = 0;
            if (!doc.setContent(&file, &message, &line, &column))
            {
                RV_Diag(RV_DIAG_ERROR, "ERROR in HDROperators.xml: %s at line %d column %d\n",
                        message.toUtf8().constData(), line, column);
                // A failed parse may leave part of the tree behind. Clearing it means that a
                // damaged catalogue gives an empty operator list rather than the operators before
                // the error.
                doc = QDomDocument();
            }
        }
    }

    QVBoxLayout* layout = ContentLayout();
    // With this constraint the widget follows the layout's size hint, so groups shown or hidden
    // later change its height, and it cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(14);
    layout->setContentsMargins(9, 11, 7, 11);
    layout->addSpacing(12);

    buildFusionGroup();

    m_pOperatorListWidget = new HDRContextMenuListWidget(this);
    m_pOperatorListWidget->setFixedWidth(kContentWidth - 20);

    readOperatorList(doc);
    // 18 pixels per operator and one line to spare: 11 operators give 18 * 12 = 216.
    m_pOperatorListWidget->setFixedHeight(18 * (int(m_uiOperatorCount) + 1));
    // A table of plain pointers, first by list row, then by slot. Without operators one unused
    // entry is still allocated, and the loops bounded by m_uiOperatorCount do not touch it.
    // Clearing the slots matters, because null is how the other methods know that a slot has no
    // slider.
    m_pppParameterSliders = new HDRSlider**[m_uiOperatorCount > 0 ? m_uiOperatorCount : 1];
    for (unsigned int r = 0; r < m_uiOperatorCount; ++r)
    {
        m_pppParameterSliders[r] = new HDRSlider*[iSLOTS];
        for (int k = 0; k < iSLOTS; ++k)
            m_pppParameterSliders[r][k] = nullptr;
    }

    buildPresetGroup();
    layout->addWidget(m_pOperatorListWidget);
    layout->addSpacing(-5);
    layout->addSpacing(10);
    buildSmoothingGroup();
    layout->addSpacing(7);

    m_pOperatorGroupBox = new QGroupBox(QString(), this);
    auto* opLayout = new QVBoxLayout(m_pOperatorGroupBox);
    opLayout->setContentsMargins(0, 0, 0, 0);
    m_pOperatorStackedWidget = new QStackedWidget(m_pOperatorGroupBox);
    opLayout->addWidget(m_pOperatorStackedWidget);
    layout->addWidget(m_pOperatorGroupBox);

    // Qt calls slots in the order in which they were connected, so the page has already changed
    // when operatorSelected() announces the new operator.
    connect(m_pOperatorListWidget, &QListWidget::currentRowChanged, m_pOperatorStackedWidget,
            &QStackedWidget::setCurrentIndex);
    connect(m_pOperatorListWidget, &QListWidget::currentRowChanged, this, &HDROperatorDockWidget::operatorSelected);
    connect(m_pOperatorListWidget, &QListWidget::itemDoubleClicked, this, &HDROperatorDockWidget::itemDoubleClicked);
    connect(m_pOperatorListWidget, &HDRContextMenuListWidget::itemContextResetClicked, this,
            &HDROperatorDockWidget::itemDoubleClicked);
    // itemEntered is sent only while mouse tracking is on; without it the tool tip would not
    // follow the mouse from row to row.
    m_pOperatorListWidget->setMouseTracking(true);
    connect(m_pOperatorListWidget, &QListWidget::itemEntered, this, &HDROperatorDockWidget::listItemEntered);

    readOperatorPages(doc);

    layout->addSpacing(7);
    buildBWGroup();
    buildDeGhostGroup();
    buildDepthmapGroup();
    layout->addSpacing(7);
    buildSigmoidGroup();

    // The signals reach the main window through its own connections to
    // operatorUpdated() and operatorUpdatedForced().
    m_pPresetGroupBox->hide();
    g_pHDROperatorDockWidget = this;
    // Puts the start values of the controls into the merge state, so a merge that runs before the
    // first click already finds them.
    FillState();
    m_pContentWidget->adjustSize();
}

HDROperatorDockWidget::~HDROperatorDockWidget()
{
    // Frees the table only. The sliders belong to their pages, which Qt deletes as child widgets.
    if (m_pppParameterSliders)
    {
        for (unsigned int r = 0; r < m_uiOperatorCount; ++r)
            delete[] m_pppParameterSliders[r];
        delete[] m_pppParameterSliders;
        m_pppParameterSliders = nullptr;
    }
    if (g_pHDROperatorDockWidget == this)
        g_pHDROperatorDockWidget = nullptr;
}

void HDROperatorDockWidget::GetInfoText(QString& text)
{
    text += tr("HDROperatorDockWidget");
}

// Fills the list and counts the operators. The kernel name goes into Qt::UserRole, where
// GetKernelName() and listItemEntered() read it, because the visible text is translated and cannot
// identify the operator. The first entry becomes current, so a catalogue with operators starts
// with a selection.
void HDROperatorDockWidget::readOperatorList(const QDomDocument& doc)
{
    const QDomElement root = doc.documentElement();
    for (const QDomElement& op : childElements(root, QStringLiteral("operator")))
    {
        if (!isListed(op))
            continue;
        ++m_uiOperatorCount;
        auto* item = new QListWidgetItem(catalogueText(op.attribute(QStringLiteral("name"))));
        item->setData(Qt::UserRole, op.attribute(QStringLiteral("kernel")));
        m_pOperatorListWidget->addItem(item);
        if (m_uiOperatorCount == 1)
            m_pOperatorListWidget->setCurrentItem(item);
    }
}

// Goes over the same document with the same filter as readOperatorList(), so `row` counts the same
// operators, and page, list row and table row match. The test against m_uiOperatorCount keeps
// `row` inside the table that was allocated from that count.
void HDROperatorDockWidget::readOperatorPages(const QDomDocument& doc)
{
    const QDomElement root = doc.documentElement();
    unsigned int row = 0;
    for (const QDomElement& op : childElements(root, QStringLiteral("operator")))
    {
        if (!isListed(op) || row >= m_uiOperatorCount)
            continue;
        auto* page = new QWidget(this);
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
        m_pOperatorStackedWidget->addWidget(page);
        SetOperatorStackedWidgetStylesheet();

        const std::vector<QDomElement> params = childElements(op, QStringLiteral("parameter"));
        const int n = int(params.size());
        // The outer loop walks the display order, the inner one the document position. A slider is
        // shown at place k but stored under j, its slot in the parameter block: a parameter
        // written third with order 0 appears at the top and still feeds slot 2. Equal orders
        // follow the document. An order below 0 or from n upward matches no pass, so that
        // parameter gets no slider.
        for (int k = 0; k < n; ++k)
        {
            // Only the first ten parameter elements have a slot in the block.
            for (int j = 0; j < n && j < iSLOTS; ++j)
            {
                const QDomElement& p = params[size_t(j)];
                if (intAttribute(p, "order") != k)
                    continue;
                // A parameter skipped here keeps its slot: the table entry stays null and
                // GetParameterValues() leaves 0 there. A missing type counts as "slider".
                if (!visibleAttribute(p) || p.attribute(QStringLiteral("type"), QStringLiteral("slider")) != QLatin1String("slider"))
                    continue;
                float def = floatAttribute(p, "default");
                // Tested before the clamp because a NaN would pass both comparisons unchanged. An
                // infinite default becomes 0, not 1.
                if (!std::isfinite(def))
                    def = 0.0f;
                def = def < 0.0f ? 0.0f : (def > 1.0f ? 1.0f : def);
                // A negative number would turn into a huge one when made unsigned, so it gives 0,
                // as a missing or malformed one does.
                const int grating = intAttribute(p, "grating");
                auto* s = new HDRSlider(page, catalogueText(p.attribute(QStringLiteral("name"))),
                                        catalogueText(p.attribute(QStringLiteral("low"))),
                                        catalogueText(p.attribute(QStringLiteral("high"))),
                                        p.attribute(QStringLiteral("unit")), intAttribute(p, "min"),
                                        intAttribute(p, "max"), 5, grating > 0 ? unsigned(grating) : 0u, false,
                                        catalogueText(p.attribute(QStringLiteral("style"))), false);
                m_pppParameterSliders[row][j] = s;
                pageLayout->addWidget(s);
                s->setToolTip(toolTipText(catalogueText(p.attribute(QStringLiteral("tooltip")))));
                // Value and centre both get the catalogue default; the centre is what
                // SetToCenterValue() returns to on a reset. Both are set before the connection, so
                // building a page announces no parameter change.
                s->SetValueF(def);
                s->SetCenterValueF(def);
                connect(s, &HDRSlider::valueUpdated, this, &HDROperatorDockWidget::parameterSliderValueChanged);
            }
        }
        ++row;
    }
}

void HDROperatorDockWidget::buildFusionGroup()
{
    m_pFusionGroupBox = new QGroupBox(tr("HDR Methode"), this);
    m_pFusionGroupBox->setToolTip(toolTipText(tr("tooltip HDRFusion Groupbox")));
    auto* v = new QVBoxLayout(m_pFusionGroupBox);
    v->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto* row1 = new QHBoxLayout();
    m_pHDRMode1Button = new QPushButton(m_pFusionGroupBox);
    m_pHDRMode1Button->setIcon(QIcon::fromTheme(QStringLiteral("HDRMode1")));
    m_pHDRMode1Button->setToolTip(toolTipText(tr("tooltip 32-Bit HDR")));
    m_pHDRMode2Button = new QPushButton(m_pFusionGroupBox);
    m_pHDRMode2Button->setIcon(QIcon::fromTheme(QStringLiteral("HDRMode2")));
    m_pHDRMode2Button->setToolTip(toolTipText(tr("tooltip 64-Bit ultra HDR")));
    // The two buttons are checkable but form no exclusive group. SetHdrFusionButtonState() is what
    // makes one of them checked and the other not.
    for (QPushButton* b : {m_pHDRMode1Button, m_pHDRMode2Button})
    {
        b->setFixedSize(125, 32);
        b->setCheckable(true);
        row1->addWidget(b);
        connect(b, &QPushButton::clicked, this, &HDROperatorDockWidget::hdrFusionButtonClicked);
    }
    m_pHDRMode1Button->setChecked(false);
    m_pHDRMode2Button->setChecked(true);
    v->addLayout(row1);

    auto* row2 = new QHBoxLayout();
    m_pFusionMetricLabel = new QLabel(tr("Szenario"), m_pFusionGroupBox);
    m_pFusionMetricLabel->setFixedWidth(80);
    m_pFusionMetricComboBox = new QComboBox(m_pFusionGroupBox);
    m_pFusionMetricComboBox->addItems({tr("Metrik: Tageslicht"), tr("Metrik: Landschaft"), tr("Metrik: blaue Stunde"),
                                       tr("Metrik: Architektur"), tr("Metrik: Innenraum"),
                                       tr("Metrik: Nachtaufnahme")});
    m_pFusionMetricComboBox->setCurrentIndex(0);
    m_pFusionMetricComboBox->setToolTip(toolTipText(tr("tooltip HDRFusion Metric Combobox")));
    m_pFusionMetricComboBox->setMaxVisibleItems(10);
    // Connected after the entries and the start index are set; otherwise filling the box would
    // already ask for a forced merge.
    connect(m_pFusionMetricComboBox, &QComboBox::currentIndexChanged, this,
            &HDROperatorDockWidget::fusionMetricComboBoxIndexChanged);
    row2->addWidget(m_pFusionMetricLabel);
    row2->addWidget(m_pFusionMetricComboBox);
    v->addLayout(row2);

    m_pFusionComboBox = new QComboBox(m_pFusionGroupBox);
    m_pFusionComboBox->addItems({tr("Diskrete Fusion (standard)"), tr("Integrale Fusion (Ultra HDR)")});
    m_pFusionComboBox->setFixedWidth(262);
    m_pFusionComboBox->setCurrentIndex(0);
    m_pFusionComboBox->setToolTip(toolTipText(tr("tooltip HDRFusion Combobox")));
    m_pFusionComboBox->setMaxVisibleItems(10);
    connect(m_pFusionComboBox, &QComboBox::currentIndexChanged, this, &HDROperatorDockWidget::fusionComboBoxIndexChanged);
    v->addWidget(m_pFusionComboBox);

    // Even while hidden, this combo box holds the chosen method: the mode buttons set its index
    // and SetHdrFusionButtonState() reads it. The metric row is shown again when an entry other
    // than 0 is chosen.
    m_pFusionComboBox->hide();
    m_pFusionMetricLabel->hide();
    m_pFusionMetricComboBox->hide();
    ContentLayout()->addWidget(m_pFusionGroupBox);
    m_pFusionGroupBox->hide();
}

void HDROperatorDockWidget::buildPresetGroup()
{
    m_pPresetGroupBox = new QGroupBox(tr("HDR Presets"), this);
    m_pPresetGroupBox->setFixedHeight(50);
    m_pPresetGroupBox->setToolTip(toolTipText(tr("tooltip HDRPreset Groupbox")));
    auto* v = new QVBoxLayout(m_pPresetGroupBox);
    v->setContentsMargins(4, 1, 4, 5);
    m_pPresetComboBox = new QComboBox(m_pPresetGroupBox);
    m_pPresetComboBox->setFixedWidth(282);
    m_pPresetComboBox->addItem(tr(HDRpresetNames[0]));
    // Presets for rows that the catalogue does not have are left out. The first column of
    // HDRpresets never decreases, so what is left out lies at the end and the combo index stays
    // the table index, on which comboBoxIndexChanged() and IsChangedToPreset() depend. With three
    // operators entries 0 to 9 remain. A new preset must keep the table sorted by row.
    for (int i = 1; i < iHDR_PRESET_COUNT; ++i)
    {
        const int r = int(HDRpresets[i][0]);
        if (r >= 0 && unsigned(r) < m_uiOperatorCount)
            m_pPresetComboBox->addItem(tr(HDRpresetNames[i]));
    }
    m_pPresetComboBox->setMaxVisibleItems(41);
    v->addWidget(m_pPresetComboBox);
    // Runs before the connection, so the start preset is shown without being applied; the sliders
    // it would write to do not exist yet.
    ResetPreset();
    connect(m_pPresetComboBox, &QComboBox::currentIndexChanged, this, &HDROperatorDockWidget::comboBoxIndexChanged);
    ContentLayout()->addWidget(m_pPresetGroupBox);
}

void HDROperatorDockWidget::buildSmoothingGroup()
{
    m_pSmoothingGroupBox = new QGroupBox(QString(), this);
    m_pSmoothingGroupBox->setFixedHeight(50);
    m_pSmoothingGroupBox->setToolTip(toolTipText(tr("tooltip HDRSmoothing Groupbox")));
    auto* v = new QVBoxLayout(m_pSmoothingGroupBox);
    v->setContentsMargins(4, 1, 4, 5);
    m_pSmoothingComboBox = new QComboBox(m_pSmoothingGroupBox);
    v->addWidget(m_pSmoothingComboBox);
    // The box is still empty here. updateSmoothingComboBox() fills it anew for the selected
    // operator.
    connect(m_pSmoothingComboBox, &QComboBox::currentIndexChanged, this, &HDROperatorDockWidget::smoothingSelected);
    ContentLayout()->addWidget(m_pSmoothingGroupBox);
}

void HDROperatorDockWidget::buildBWGroup()
{
    m_pBWGroupBox = new QGroupBox(tr("Schwarz-Weißpunkt Methode"), this);
    m_pBWGroupBox->setToolTip(toolTipText(tr("Tooltip HDR BW Groupbox")));
    auto* v = new QVBoxLayout(m_pBWGroupBox);
    v->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pBWCheckBox = new QCheckBox(tr("gewogener Schwarz-Weißpunkt"), m_pBWGroupBox);
    m_pBWCheckBox->setToolTip(toolTipText(tr("Tooltip HDR BW Checkbox")));
    m_pBWCheckBox->setChecked(true);
    // Connected to clicked, which setChecked() does not send, so code can set the box without
    // asking for a merge.
    connect(m_pBWCheckBox, &QCheckBox::clicked, this, &HDROperatorDockWidget::bwCheckBoxChanged);
    v->addWidget(m_pBWCheckBox);
    ContentLayout()->addWidget(m_pBWGroupBox);
}

void HDROperatorDockWidget::buildDeGhostGroup()
{
    m_pDeGhostGroupBox = new QGroupBox(tr("Geisterbildkorrektur"), this);
    m_pDeGhostGroupBox->setCheckable(true);
    m_pDeGhostGroupBox->setChecked(true);
    m_pDeGhostGroupBox->setToolTip(toolTipText(tr("RAW DeGhost Groupbox")));
    auto* v = new QVBoxLayout(m_pDeGhostGroupBox);
    v->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    connect(m_pDeGhostGroupBox, &QGroupBox::clicked, this, &HDROperatorDockWidget::deGhostGroupBoxClicked);

    auto* row = new QHBoxLayout();
    m_pDeGhostLocalCheckBox = new QCheckBox(tr("use local MTB"), m_pDeGhostGroupBox);
    m_pDeGhostLocalCheckBox->setToolTip(toolTipText(tr("tooltip use local MTB")));
    m_pDeGhostLocalCheckBox->setChecked(false);
    connect(m_pDeGhostLocalCheckBox, &QCheckBox::clicked, this, &HDROperatorDockWidget::deGhostLocalCheckBoxClicked);
    m_pDeGhostLocalComboBox = new QComboBox(m_pDeGhostGroupBox);
    m_pDeGhostLocalComboBox->setFixedSize(130, 24);
    m_pDeGhostLocalComboBox->setToolTip(toolTipText(tr("LocalMTB Method")));
    m_pDeGhostLocalComboBox->addItems(
        {tr("Landschaft/Himmel"), tr("Straßen/Gebäude"), tr("Menschen/Tiere"), tr("Sportwagen/Feuer")});
    m_pDeGhostLocalComboBox->setMaxVisibleItems(4);
    m_pDeGhostLocalComboBox->setCurrentIndex(2);
    // The method can be chosen only while the local check box is on, and that starts off.
    // deGhostLocalCheckBoxClicked() keeps the two together.
    m_pDeGhostLocalComboBox->setEnabled(false);
    connect(m_pDeGhostLocalComboBox, &QComboBox::currentIndexChanged, this,
            &HDROperatorDockWidget::deGhostLocalComboBoxIndexChanged);
    row->addWidget(m_pDeGhostLocalCheckBox);
    row->addWidget(m_pDeGhostLocalComboBox);
    v->addLayout(row);

    m_pDeGhostBlendSlider = new HDRSlider(this, tr("Intensität"), tr("schwach"), tr("stark"), QStringLiteral("%"), 0,
                                          200, 5, 1, false, QStringLiteral("stop:0 #3f3f3f, stop:1 #bfbfbf"), false);
    // The slider runs from 0 to 200 percent but is read and set as a fraction of that range, so
    // the centre 0.5 stands for 100 percent.
    m_pDeGhostBlendSlider->SetCenterValueF(0.5f);
    m_pDeGhostBlendSlider->setToolTip(toolTipText(tr("RAW DeGhost Slider Intensität")));
    connect(m_pDeGhostBlendSlider, &HDRSlider::valueUpdated, this,
            &HDROperatorDockWidget::deGhostBlendSliderValueChanged);
    v->addWidget(m_pDeGhostBlendSlider);

    m_pDeGhostSlider = new HDRSlider(
        this, tr("Schärfe"), tr("weich"), tr("scharf"), QStringLiteral("%"), 1, 100, 5, 1, false,
        QStringLiteral("stop:0 #3f3f3f, stop:0.17 #ffffff, stop:0.32 #3f3f3f, stop:0.44 #ffffff, stop:0.55 #3f3f3f, "
                       "stop:0.65 #ffffff, stop:0.74 #3f3f3f, stop:0.82 #ffffff, stop:0.89 #3f3f3f, "
                       "stop:0.95 #ffffff, stop:1.00 #3f3f3f"),
        false);
    m_pDeGhostSlider->SetCenterValueF(0.5f);
    m_pDeGhostSlider->setToolTip(toolTipText(tr("RAW DeGhost Slider Schärfe")));
    connect(m_pDeGhostSlider, &HDRSlider::valueUpdated, this, &HDROperatorDockWidget::deGhostSliderValueChanged);
    v->addWidget(m_pDeGhostSlider);

    m_pDeGhostPanoramaCheckBox = new QCheckBox(tr("panorama checkbox"), m_pDeGhostGroupBox);
    m_pDeGhostPanoramaCheckBox->setToolTip(toolTipText(tr("tooltip panorama checkbox")));
    m_pDeGhostPanoramaCheckBox->setChecked(false);
    connect(m_pDeGhostPanoramaCheckBox, &QCheckBox::clicked, this,
            &HDROperatorDockWidget::deGhostPanoramaCheckBoxClicked);
    v->addWidget(m_pDeGhostPanoramaCheckBox);

    // Hiding does not change a control's value; DeGhostValues() reads these controls whether they
    // are shown or not.
    m_pDeGhostLocalCheckBox->hide();
    m_pDeGhostLocalComboBox->hide();
    ContentLayout()->addWidget(m_pDeGhostGroupBox);
    m_pDeGhostGroupBox->hide();
    m_pDeGhostBlendSlider->hide();
    m_pDeGhostPanoramaCheckBox->hide();
}

void HDROperatorDockWidget::buildDepthmapGroup()
{
    m_pDepthmapGroupBox = new QGroupBox(tr("Tiefenkarte"), this);
    auto* v = new QVBoxLayout(m_pDepthmapGroupBox);
    v->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_pDepthmapInvertButton = new QPushButton(tr("Tiefenkarte invertieren"), m_pDepthmapGroupBox);
    m_pDepthmapInvertButton->setToolTip(toolTipText(tr("tooltip Tiefenkarte invertieren checkbox")));
    m_pDepthmapInvertButton->setFixedHeight(24);
    m_pDepthmapInvertButton->setCheckable(true);
    m_pDepthmapInvertButton->setChecked(false);
    connect(m_pDepthmapInvertButton, &QPushButton::clicked, this, &HDROperatorDockWidget::depthmapInvertButtonClicked);
    v->addWidget(m_pDepthmapInvertButton);

    m_pDepthmapSmoothSlider = new HDRSlider(this, tr("Depthmap Glättung"), tr("-"), tr("+"), QStringLiteral("%"), 0,
                                            100, 10, 1, false, QStringLiteral(" "), false);
    m_pDepthmapSmoothSlider->setToolTip(toolTipText(tr("Tooltip Depthmap Smooth Slider")));
    // Value and centre are set before the connection, so building the group asks for no merge.
    m_pDepthmapSmoothSlider->SetValueF(0.5f);
    m_pDepthmapSmoothSlider->SetCenterValueF(0.5f);
    connect(m_pDepthmapSmoothSlider, &HDRSlider::valueUpdated, this,
            &HDROperatorDockWidget::depthmapSmoothSliderValueChanged);
    v->addWidget(m_pDepthmapSmoothSlider);

    m_pDepthmapSaveButton = new QPushButton(QIcon::fromTheme(QStringLiteral("TiefenkarteSpeichern")),
                                            tr("Tiefenkarte speichern"), m_pDepthmapGroupBox);
    m_pDepthmapSaveButton->setToolTip(toolTipText(tr("tooltip Tiefenkarte speichern button")));
    m_pDepthmapSaveButton->setFixedHeight(30);
    connect(m_pDepthmapSaveButton, &QPushButton::clicked, this, &HDROperatorDockWidget::depthmapSaveButtonClicked);
    v->addWidget(m_pDepthmapSaveButton);

    ContentLayout()->addWidget(m_pDepthmapGroupBox);
    m_pDepthmapGroupBox->hide();
}

void HDROperatorDockWidget::buildSigmoidGroup()
{
    m_pSigmoidGroupBox = new QGroupBox(tr("HDR-Dynamik"), this);
    auto* v = new QVBoxLayout(m_pSigmoidGroupBox);
    v->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_pSigmoidSlider = new HDRSlider(this, tr("Kompression"), tr("-"), tr("+"), QStringLiteral("%"), -100, 100, 10,
                                     1, false, QStringLiteral(" "), false);
    m_pSigmoidSlider->setToolTip(toolTipText(tr("HDR Dynamik Slider Tooltip")));
    // As a fraction of the range -100 to 100, 0.5 is the value 0, which is also where
    // ResetAllValues() returns the slider.
    m_pSigmoidSlider->SetValueF(0.5f);
    m_pSigmoidSlider->SetCenterValueF(0.5f);
    connect(m_pSigmoidSlider, &HDRSlider::valueUpdated, this, &HDROperatorDockWidget::sigmoidSliderValueChanged);
    v->addWidget(m_pSigmoidSlider);

    auto* row = new QHBoxLayout();
    m_pSigmoidDarkButton = new QPushButton(tr("Hochkontrast"), m_pSigmoidGroupBox);
    m_pSigmoidDarkButton->setFixedSize(85, 20);
    m_pSigmoidDarkButton->setToolTip(toolTipText(tr("Tooltip Sigmoid Hochkontrast Button")));
    connect(m_pSigmoidDarkButton, &QPushButton::clicked, this, &HDROperatorDockWidget::sigmoidDarkButtonClicked);
    m_pSigmoidOptimalButton = new QPushButton(tr("Optimal"), m_pSigmoidGroupBox);
    m_pSigmoidOptimalButton->setFixedSize(70, 20);
    m_pSigmoidOptimalButton->setToolTip(toolTipText(tr("Tooltip Sigmoid Optimal Button")));
    connect(m_pSigmoidOptimalButton, &QPushButton::clicked, this, &HDROperatorDockWidget::sigmoidOptimalButtonClicked);
    m_pSigmoidBrightButton = new QPushButton(tr("Komprimiert"), m_pSigmoidGroupBox);
    m_pSigmoidBrightButton->setFixedSize(85, 20);
    m_pSigmoidBrightButton->setToolTip(toolTipText(tr("Tooltip Sigmoid Komprimiert Button")));
    connect(m_pSigmoidBrightButton, &QPushButton::clicked, this, &HDROperatorDockWidget::sigmoidBrightButtonClicked);
    row->addWidget(m_pSigmoidDarkButton);
    row->addWidget(m_pSigmoidOptimalButton);
    row->addWidget(m_pSigmoidBrightButton);
    v->addLayout(row);

    m_pSigmoidLabel = new QLabel(m_pSigmoidGroupBox);
    m_pSigmoidLabel->setFixedSize(kCurveWidth, kCurveHeight);
    m_pSigmoidLabel->setToolTip(toolTipText(tr("tooltip HDR Dynamik Label Tooltip")));
    v->addWidget(m_pSigmoidLabel);

    m_pHDRContrastLabel = new QLabel(m_pSigmoidGroupBox);
    m_pHDRContrastLabel->setFixedSize(255, 20);
    m_pHDRContrastLabel->setToolTip(toolTipText(tr("tooltip HDR Dynamik anzeige")));
    v->addWidget(m_pHDRContrastLabel);

    // The slider got its value before its handler was connected, so the first curve has to be
    // drawn here.
    UpdateHDRSigmoidLabel();
    ContentLayout()->addWidget(m_pSigmoidGroupBox);
    m_pSigmoidGroupBox->hide();
}

// ---------------------------------------------------------------------------
// Operator list, kernel name and parameter block

HDRSlider* HDROperatorDockWidget::slider(int row, int slot) const
{
    // Rows and slots come from the list, the preset table and fixed numbers, which need not fit
    // the catalogue. No selection (row -1), a number out of range and a slot without a slider all
    // give null, so callers test just the pointer.
    if (!m_pppParameterSliders || row < 0 || unsigned(row) >= m_uiOperatorCount || slot < 0 || slot >= iSLOTS)
        return nullptr;
    return m_pppParameterSliders[row][slot];
}

QString HDROperatorDockWidget::GetKernelName() const
{
    // Gives an empty name when nothing is selected, for example after a catalogue that could not
    // be read.
    const QListWidgetItem* item = m_pOperatorListWidget ? m_pOperatorListWidget->currentItem() : nullptr;
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void HDROperatorDockWidget::GetParameterValues(float* block) const
{
    if (!block)
        return;
    // The caller's block must hold iSLOTS * iSLOT_FLOATS floats. A slider's value goes into the
    // first float of its slot, at k * iSLOT_FLOATS; everything else stays 0, and so does the whole
    // block when no operator is selected.
    std::memset(block, 0, sizeof(float) * iSLOTS * iSLOT_FLOATS);
    // Also refreshes the merge state, so that the block and the state describe the same moment.
    FillState();
    const int row = m_pOperatorListWidget ? m_pOperatorListWidget->currentRow() : -1;
    for (int k = 0; k < iSLOTS; ++k)
        if (const HDRSlider* s = slider(row, k))
            block[k * iSLOT_FLOATS] = s->GetValueF();
}

void HDROperatorDockWidget::ResetValues(unsigned int row)
{
    if (!m_pppParameterSliders || row >= m_uiOperatorCount)
        return;
    for (int k = 0; k < iSLOTS; ++k)
        if (HDRSlider* s = m_pppParameterSliders[row][k])
        {
            // Silenced one by one, so a reset does not send an update for every slider;
            // itemDoubleClicked() announces the change once at its end.
            const QSignalBlocker blocker(s);
            s->SetToCenterValue();
        }
}

void HDROperatorDockWidget::ResetAllValues()
{
    for (unsigned int r = 0; r < m_uiOperatorCount; ++r)
        ResetValues(r);
    // Goes to the second operator if there is one, the same row that the start preset of
    // ResetPreset() names.
    const int row = m_uiOperatorCount > 1 ? 1 : 0;
    if (m_uiOperatorCount > 0)
    {
        // setCurrentRow() sends nothing for the row that is already current, so operatorSelected()
        // would not run and the grade would keep showing the value from before the reset.
        if (m_pOperatorListWidget->currentRow() == row)
            updateSmoothingComboBox();  // the reset values may show another grade
        else
            m_pOperatorListWidget->setCurrentRow(row);
    }
    m_pSigmoidSlider->SetToCenterValue();
    UpdateHDRSigmoidLabel();
    FillState();
}

void HDROperatorDockWidget::SetOperatorStackedWidgetStylesheet()
{
    if (!m_pOperatorStackedWidget)
        return;
    const QString text = QStringLiteral(
        "QWidget { background-color: transparent; } QToolTip { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, "
        "stop: 0 #STYLE_BACKGROUND+3, stop: 1 #STYLE_BACKGROUND+2); color: #STYLE_TEXTCOLOR+1; font: 11px; "
        "font-family: \"Arial\"; border-style: outset; border: 1px solid; border-color: #STYLE_MAINCOLOR+1; "
        "border-radius: STYLE_BORDERRADIUS; }");
    // The text holds placeholders such as #STYLE_MAINCOLOR+1, which Qt cannot read as colours, so
    // they are replaced before the sheet is set.
    m_pOperatorStackedWidget->setStyleSheet(GUI::ReplaceStyleSheetCodes(text, 2147483647));
}

void HDROperatorDockWidget::SetOperatorByIndex(int row)
{
    {
        // Blocking the list cuts its connections to the stack and to operatorSelected(), so page,
        // grades and title are set by hand below. What is left out is the rest of that handler:
        // the preset is not compared and operatorUpdated() is not emitted from there.
        const QSignalBlocker blocker(m_pOperatorListWidget);
        m_pOperatorListWidget->setCurrentRow(row);
    }
    m_pOperatorStackedWidget->setCurrentIndex(row);
    updateSmoothingComboBox();
    if (const QListWidgetItem* item = m_pOperatorListWidget->currentItem())
        m_pOperatorGroupBox->setTitle(item->text());
}

QString HDROperatorDockWidget::GetOperatorName(int row) const
{
    const QListWidgetItem* item = m_pOperatorListWidget ? m_pOperatorListWidget->item(row) : nullptr;
    return item ? item->text() : QString();
}

QString HDROperatorDockWidget::GetHDRAlgorithmText(int row) const
{
    return GetOperatorName(row);
}

int HDROperatorDockWidget::GetHDRAlgorithmAmount() const
{
    return m_pOperatorListWidget ? m_pOperatorListWidget->count() : 0;
}

int HDROperatorDockWidget::GetCurrentHDRAlgorithmIndex() const
{
    // No selection is reported as 0, which a caller cannot tell from the first operator.
    return m_pOperatorListWidget ? qMax(0, m_pOperatorListWidget->currentRow()) : 0;
}

void HDROperatorDockWidget::presetToCustomWhenChanged()
{
    // Entry 0 has row -1, at which comboBoxIndexChanged() returns before it touches a slider. So
    // the shown preset falls back to custom while the user's values stay.
    if (IsChangedToPreset())
        m_pPresetComboBox->setCurrentIndex(0);
}

void HDROperatorDockWidget::operatorSelected(int /*row*/)
{
    presetToCustomWhenChanged();
    updateSmoothingComboBox();
    if (const QListWidgetItem* item = m_pOperatorListWidget->currentItem())
        m_pOperatorGroupBox->setTitle(item->text());
    // Emitted last, so a receiver that asks back finds preset, grade and title already up to date.
    Q_EMIT operatorUpdated();
}

void HDROperatorDockWidget::parameterSliderValueChanged()
{
    presetToCustomWhenChanged();
    updateSmoothingComboBox();
    Q_EMIT operatorUpdated();
}

void HDROperatorDockWidget::itemDoubleClicked(QListWidgetItem* item)
{
    if (!item)
        return;
    // The item is reset by its own row, whichever row is current. row() gives -1 for an item that
    // is not in the list.
    const int row = m_pOperatorListWidget->row(item);
    if (row >= 0)
        ResetValues(unsigned(row));
    presetToCustomWhenChanged();
    updateSmoothingComboBox();
    Q_EMIT operatorUpdated();
}

void HDROperatorDockWidget::listItemEntered(QListWidgetItem* item)
{
    if (!item)
        return;
    // The tool tip belongs to the whole list and is replaced whenever the mouse enters another
    // row. Its key is "tooltip " followed by the kernel name, looked up among the catalogue
    // translations.
    const QString key = QStringLiteral("tooltip ") + item->data(Qt::UserRole).toString();
    m_pOperatorListWidget->setToolTip(toolTipText(catalogueText(key)));
}

// ---------------------------------------------------------------------------
// Merge presets and smoothing

void HDROperatorDockWidget::ResetPreset()
{
    // The count is tested because a small catalogue offers fewer presets: with one operator there
    // are two entries, and the box stays where it is.
    if (m_pPresetComboBox && m_pPresetComboBox->count() > kPresetStart)
        m_pPresetComboBox->setCurrentIndex(kPresetStart);
}

bool HDROperatorDockWidget::IsChangedToPreset() const
{
    const int index = m_pPresetComboBox->currentIndex();
    if (index < 0 || index >= iHDR_PRESET_COUNT)
        return false;
    const int r = int(HDRpresets[index][0]);
    const int current = m_pOperatorListWidget->currentRow();
    // Entry 0 carries -1, so it counts as changed whenever a row is selected.
    // presetToCustomWhenChanged() then sets entry 0 again, which has no effect.
    if (r < 0)
        return current != r;
    if (current != r)
        return true;
    // Compares slots 0 to 4 with columns 1 to 5, without a tolerance: under preset 4 a value of
    // 0.51 in slot 4 instead of 0.5 is a change. A slot without a slider is passed over, since the
    // preset cannot set it either.
    for (int k = 0; k < 5; ++k)
        if (const HDRSlider* s = slider(r, k))
        {
            const float v = s->GetValueF();
            if (std::isnan(v) || v != HDRpresets[index][k + 1])
                return true;
        }
    return false;
}

void HDROperatorDockWidget::comboBoxIndexChanged(int index)
{
    if (index < 0 || index >= iHDR_PRESET_COUNT)
        return;
    const int r = int(HDRpresets[index][0]);
    // Entry 0 ends here with its -1, so choosing custom leaves sliders and row alone.
    if (r < 0 || unsigned(r) >= m_uiOperatorCount)
        return;
    // The values are written before the row is selected. A row change runs operatorSelected(),
    // which compares the sliders with the preset and would fall back to custom if they still held
    // the old values.
    for (int k = 0; k < 5; ++k)
        if (HDRSlider* s = slider(r, k))
            s->SetValueF(HDRpresets[index][k + 1]);
    m_pOperatorListWidget->setCurrentRow(r);
    // Needed when the preset stays on the current row: setCurrentRow() then sends nothing and the
    // grade would not follow the new value.
    updateSmoothingComboBox();
    Q_EMIT operatorUpdated();
}

void HDROperatorDockWidget::smoothingSelected(int index)
{
    // Entry 0, "individuell", stands for no particular value and leaves the slider alone; -1 is
    // what an emptied box reports.
    if (index <= 0)
        return;
    HDRSlider* s = slider(m_pOperatorListWidget->currentRow(), kSmoothingSlot);
    if (!s)
        return;
    s->SetValueF(m_pSmoothingComboBox->itemData(index).toFloat());
    {
        // A grade picked by hand makes the preset custom without a comparison, even where the
        // value equals the one of the preset.
        const QSignalBlocker blocker(m_pPresetComboBox);
        m_pPresetComboBox->setCurrentIndex(0);
    }
    Q_EMIT operatorUpdated();
}

void HDROperatorDockWidget::updateSmoothingComboBox()
{
    const QListWidgetItem* item = m_pOperatorListWidget->currentItem();
    const int row = m_pOperatorListWidget->currentRow();
    m_pSmoothingGroupBox->setTitle((item ? item->text() + QLatin1Char(' ') : QString()) + tr("Glättung"));

    // Rebuilding the box is no choice of the user. Without the blocker, setting the matching grade
    // below would run smoothingSelected(), which writes the slider, puts the preset to custom and
    // emits operatorUpdated().
    const QSignalBlocker blocker(m_pSmoothingComboBox);
    m_pSmoothingComboBox->clear();
    m_pSmoothingComboBox->addItem(tr("individuell"), QVariant(-1.0f));
    // For the first operator and for no selection the box holds just "individuell" and is
    // disabled.
    if (row <= 0)
    {
        m_pSmoothingComboBox->setEnabled(false);
        return;
    }
    m_pSmoothingComboBox->setEnabled(true);
    const float* values = row <= 2 ? kSmoothingLow : kSmoothingHigh;
    const char* const names[4] = {QT_TR_NOOP("scharf"), QT_TR_NOOP("normal"), QT_TR_NOOP("weich"),
                                  QT_TR_NOOP("sehr weich")};
    for (int i = 0; i < 4; ++i)
        m_pSmoothingComboBox->addItem(tr(names[i]), QVariant(values[i]));
    // Shows the grade that lies less than 0.01 from the slider's value: 0.255 shows "normal", 0.3
    // leaves the box at "individuell". The slider is not moved onto the grade. The index is i + 1
    // because entry 0 is taken.
    if (const HDRSlider* s = slider(row, kSmoothingSlot))
    {
        const float v = s->GetValueF();
        for (int i = 0; i < 4; ++i)
            if (std::fabs(v - values[i]) < 0.01f)
            {
                m_pSmoothingComboBox->setCurrentIndex(i + 1);
                break;
            }
    }
}

// ---------------------------------------------------------------------------
// Fusion, black-and-white point, depth map

void HDROperatorDockWidget::fusionComboBoxIndexChanged(int index)
{
    RV_Diag(RV_DIAG_INFO, "fusionComboBoxIndexChanged: %d\n", index);
    Q_EMIT operatorUpdatedForced();
}

void HDROperatorDockWidget::fusionMetricComboBoxIndexChanged(int index)
{
    RV_Diag(RV_DIAG_INFO, "fusionMetricComboBoxIndexChanged: %d\n", index);
    Q_EMIT operatorUpdatedForced();
}

void HDROperatorDockWidget::hdrFusionButtonClicked()
{
    // The buttons do not start the merge themselves. A changed index runs
    // fusionComboBoxIndexChanged(), which asks for it; a click on the method already chosen
    // changes no index and asks for nothing.
    if (sender() == m_pHDRMode1Button)
        m_pFusionComboBox->setCurrentIndex(0);
    else if (sender() == m_pHDRMode2Button)
        m_pFusionComboBox->setCurrentIndex(1);
    // A click on the checked button has just unchecked it, so both buttons are set again from the
    // combo box.
    SetHdrFusionButtonState();
}

void HDROperatorDockWidget::SetHdrFusionButtonState()
{
    // Any index other than 0 counts as the integral method, for which the metric row is shown.
    const bool discrete = m_pFusionComboBox->currentIndex() == 0;
    m_pHDRMode1Button->setChecked(discrete);
    m_pHDRMode2Button->setChecked(!discrete);
    m_pFusionMetricLabel->setVisible(!discrete);
    m_pFusionMetricComboBox->setVisible(!discrete);
}

void HDROperatorDockWidget::bwCheckBoxChanged()
{
    // Comes before the signal, so a merge started by its receiver finds the new setting in the
    // merge state.
    FillState();
    Q_EMIT operatorUpdatedForced();
}

void HDROperatorDockWidget::depthmapInvertButtonClicked()
{
    FillState();
    Q_EMIT operatorUpdatedForced();
}

void HDROperatorDockWidget::depthmapSmoothSliderValueChanged()
{
    // FillState() is not called here because the smoothing value is not among the values it
    // copies.
    Q_EMIT operatorUpdatedForced();
}

void HDROperatorDockWidget::depthmapSaveButtonClicked()
{
    HDROperatorDocksHost::Get()->SaveDepthMap();
}

void HDROperatorDockWidget::SetDepthmapGroupboxVisible(bool /*visible*/)
{
    // The depth-map group stays hidden.
}

void HDROperatorDockWidget::FillState() const
{
    // Can be const because it writes to the state behind the pointer and not to the control
    // members; GetParameterValues() relies on that. The tests allow a call before the controls
    // exist: a missing button counts as false, a missing slider leaves the stored value as it was.
    m_pMergeState->m_bBWMode = m_pBWCheckBox && m_pBWCheckBox->isChecked();
    m_pMergeState->m_bDepthmapInvert = m_pDepthmapInvertButton && m_pDepthmapInvertButton->isChecked();
    if (m_pSigmoidSlider)
        m_pMergeState->m_fSigmoidSlider = m_pSigmoidSlider->GetValueF();
}

// ---------------------------------------------------------------------------
// De-ghosting

SRAWDeGhostValues HDROperatorDockWidget::DeGhostValues() const
{
    // One snapshot of the six values, taken from the controls themselves, so there is no second
    // copy in the dock that could fall behind.
    SRAWDeGhostValues v;
    v.m_bGroup = m_pDeGhostGroupBox->isChecked();
    v.m_bLocal = m_pDeGhostLocalCheckBox->isChecked();
    v.m_iLocalMethod = m_pDeGhostLocalComboBox->currentIndex();
    v.m_fIntensity = m_pDeGhostBlendSlider->GetValueF();
    v.m_fStrength = m_pDeGhostSlider->GetValueF();
    v.m_bPanorama = m_pDeGhostPanoramaCheckBox->isChecked();
    return v;
}

void HDROperatorDockWidget::mirrorDeGhostToRAW() const
{
    // Does nothing while there is no RAW window, which is also what the default host answers.
    if (HDRRAWDevelopmentWindow* raw = HDROperatorDocksHost::Get()->DocksRawDevelopmentWindow())
        raw->SetDeGhostValuesFromHDROperator(DeGhostValues());
}

void HDROperatorDockWidget::SetDeGhostValuesFromRAWDevelopment()
{
    if (HDRRAWDevelopmentWindow* raw = HDROperatorDocksHost::Get()->DocksRawDevelopmentWindow())
        SetDeGhostValuesFromRAWDevelopment(raw->DeGhostValues());
}

void HDROperatorDockWidget::SetDeGhostValuesFromRAWDevelopment(const SRAWDeGhostValues& values)
{
    // The way back from mirrorDeGhostToRAW(). Without the blockers a changed method would run its
    // handler, which would send half-updated values back to the RAW window and start a de-ghost
    // run. The group box is left out because setChecked() does not send the clicked signal its
    // handler waits for.
    const QSignalBlocker b1(m_pDeGhostLocalCheckBox);
    const QSignalBlocker b2(m_pDeGhostLocalComboBox);
    const QSignalBlocker b3(m_pDeGhostBlendSlider);
    const QSignalBlocker b4(m_pDeGhostSlider);
    const QSignalBlocker b5(m_pDeGhostPanoramaCheckBox);
    m_pDeGhostGroupBox->setChecked(values.m_bGroup);
    m_pDeGhostLocalCheckBox->setChecked(values.m_bLocal);
    m_pDeGhostLocalComboBox->setCurrentIndex(values.m_iLocalMethod);
    // Set by hand, because the handler that ties the combo box to the check box runs on clicks and
    // not on setChecked().
    m_pDeGhostLocalComboBox->setEnabled(values.m_bLocal);
    m_pDeGhostBlendSlider->SetValueF(values.m_fIntensity);
    m_pDeGhostSlider->SetValueF(values.m_fStrength);
    m_pDeGhostPanoramaCheckBox->setChecked(values.m_bPanorama);
}

void HDROperatorDockWidget::SetDeGhostPanoramaByState(bool checked)
{
    // Changes the shown state only: nothing is mirrored to the RAW window and no de-ghost run
    // starts.
    const QSignalBlocker blocker(m_pDeGhostPanoramaCheckBox);
    m_pDeGhostPanoramaCheckBox->setChecked(checked);
}

void HDROperatorDockWidget::deGhostGroupBoxClicked()
{
    mirrorDeGhostToRAW();
    // isVisible() is also false while a parent is hidden. The values have been mirrored by then,
    // but nothing is asked or run.
    if (!m_pDeGhostGroupBox->isVisible())
        return;
    // The box has already switched when clicked arrives, so this is the new state, and !on further
    // down is the one to return to.
    const bool on = m_pDeGhostGroupBox->isChecked();
    bool yes = true;
    if (HDROperatorDocksHost::Get()->SafetyQueriesOn())
    {
        HDRDialogService::SQuestionRequest q;
        q.parent = this;
        q.icon = QMessageBox::Question;
        q.title = on ? tr("automatische Geisterbildkorrektur aktivieren?")
                     : tr("automatische Geisterbildkorrektur deaktivieren?");
        q.text = on ? tr("Sollen die aktuellen Gewichte wirklich gelöscht und die automatische "
                         "Geisterbildkorrektur aktiviert werden?")
                    : tr("Sollen die aktuellen Gewichte wirklich gelöscht und die Geisterbildkorrektur "
                         "deaktiviert werden?");
        q.yesText = tr("Ja");
        q.noText = tr("Nein");
        q.styleSheet = QStringLiteral("QPushButton{min-width:50px; min-height: 20px}");
        yes = HDRDialogService::Ask(q);
    }
    if (!yes)
    {
        // setChecked() does not send clicked, so putting the box back does not ask a second time.
        m_pDeGhostGroupBox->setChecked(!on);
        return;
    }
    if (on)
        HDROperatorDocksHost::Get()->DeGhostFull();
    else
        HDROperatorDocksHost::Get()->DeGhostErase();
}

void HDROperatorDockWidget::deGhostLocalCheckBoxClicked()
{
    mirrorDeGhostToRAW();
    // The combo box follows the check box before the host is called, so it is right even if the
    // run takes long.
    m_pDeGhostLocalComboBox->setEnabled(m_pDeGhostLocalCheckBox->isChecked());
    HDROperatorDocksHost::Get()->DeGhostFull();
}

void HDROperatorDockWidget::deGhostBlendSliderValueChanged()
{
    mirrorDeGhostToRAW();
    // Intensity asks for the merge alone, while the handlers for sharpness, method, local and
    // panorama go the whole road.
    HDROperatorDocksHost::Get()->DeGhostHDROnly();
}

void HDROperatorDockWidget::deGhostSliderValueChanged()
{
    mirrorDeGhostToRAW();
    HDROperatorDocksHost::Get()->DeGhostFull();
}

void HDROperatorDockWidget::deGhostPanoramaCheckBoxClicked()
{
    mirrorDeGhostToRAW();
    HDROperatorDocksHost::Get()->DeGhostFull();
}

void HDROperatorDockWidget::deGhostLocalComboBoxIndexChanged(int /*index*/)
{
    mirrorDeGhostToRAW();
    HDROperatorDocksHost::Get()->DeGhostFull();
}

// ---------------------------------------------------------------------------
// Compression curve and dynamic-range label

void HDROperatorDockWidget::UpdateHDRSigmoidLabel()
{
    // One value per pixel, 255 * 150 = 38250. The QImage below uses this memory without copying
    // it, so the vector must live as long as the image does.
    std::vector<uint32_t> argb(size_t(kCurveWidth) * kCurveHeight);
    RV_UI_argb_paintHDRsigmoidCurve(argb.data(), kCurveWidth, kCurveHeight, kCurveWidth, m_pSigmoidSlider->GetValueF());
    // QImage expects the line length in bytes, 255 * 4 = 1020, while the painting call above gets
    // 255.
    const QImage image(reinterpret_cast<const uchar*>(argb.data()), kCurveWidth, kCurveHeight, kCurveWidth * 4,
                       QImage::Format_ARGB32);
    HDRPixmapCreator creator(&image);
    m_pSigmoidLabel->setPixmap(creator.m_Pixmap);
}

void HDROperatorDockWidget::sigmoidSliderValueChanged()
{
    UpdateHDRSigmoidLabel();
    // The new value must be in the merge state before the forced update goes out.
    FillState();
    Q_EMIT operatorUpdatedForced();
}

void HDROperatorDockWidget::sigmoidDarkButtonClicked()
{
    CountUsage(QStringLiteral("m_iHDRDynamicHighUsed"));
    optimizeSigmoidByValue(6.0f);
}

void HDROperatorDockWidget::sigmoidOptimalButtonClicked()
{
    CountUsage(QStringLiteral("m_iHDRDynamicOptimalUsed"));
    optimizeSigmoidByValue(2.2f);
}

void HDROperatorDockWidget::sigmoidBrightButtonClicked()
{
    CountUsage(QStringLiteral("m_iHDRDynamicCompressedUsed"));
    optimizeSigmoidByValue(0.5f);
}

// Sets the slider to (1 - a) raised to the exponent, a being the average luminance of the merged
// picture. For a = 0.3 the exponents 6, 2.2 and 0.5 of the three buttons give about 0.12, 0.46 and
// 0.84, so a higher exponent means a lower slider value. The slider can change the picture and
// with it the average, so this repeats until the average settles, ten passes at most.
void HDROperatorDockWidget::optimizeSigmoidByValue(float exponent)
{
    // Lies at least 1 away from any average of 0 or more, so the first pass cannot end the loop.
    float previous = -1.0f;
    for (int pass = 0; pass < 10; ++pass)
    {
        int w = 0, h = 0;
        const unsigned short* buffer = ActualHDRBuffer(&w, &h);
        // Without a picture the average counts as 0 and the slider goes to 1; the second pass
        // finds the same 0 and ends the loop.
        const float a = (buffer && w > 0 && h > 0) ? RV_UI_GetAverageLuminanceFull(buffer, float(w), float(h)) : 0.0f;
        m_pSigmoidSlider->SetValueF(std::pow(1.0f - a, exponent));
        // Called directly, so curve, merge state and forced update follow in each pass before the
        // picture is read again.
        sigmoidSliderValueChanged();
        // Tested after the slider was set, so the last average read is still applied.
        if (std::fabs(previous - a) <= 0.01f)
            break;
        previous = a;
    }
}

void HDROperatorDockWidget::UpdateHDRContrastLabel()
{
    // Without a series the label keeps its last text.
    float c = 1.0f;
    if (!SeriesDynamicRange(&c))
        return;
    const HDRImagePreview* preview = HDROperatorDocksHost::Get()->DocksImagePreview();
    // The pointers are tested before the button is asked, since a host without a preview answers
    // null.
    const bool previewOnly = COptions::getInstance()->m_bPreviewMode && preview && preview->PreviewModeButton() &&
                             preview->PreviewModeButton()->isVisible();
    if (previewOnly)
    {
        m_pHDRContrastLabel->setText(QStringLiteral("Dynamik: nur im Vollbild-Modus"));
        return;
    }
    // A contrast of 1023 gives "Dynamik: 1023:1 (" followed by RV_log2(1024) with two decimals and
    // " EV)". The added 1 keeps a contrast of 0 away from the logarithm of 0.
    m_pHDRContrastLabel->setText(QStringLiteral("Dynamik:") + QString::asprintf(" %.0lf:1 ", double(c)) +
                                 QStringLiteral("(") + QString::asprintf("%5.2f", double(RV_log2(c + 1.0f))) +
                                 QStringLiteral(" EV)"));
}

const unsigned short* HDROperatorDockWidget::ActualHDRBuffer(int* width, int* height) const
{
    *width = 0;
    *height = 0;
    // The sizes are cleared first, so a host that returns null without setting them leaves 0 by 0
    // and not stale numbers.
    return HDROperatorDocksHost::Get()->DocksHDRBuffer(width, height);
}

bool HDROperatorDockWidget::SeriesDynamicRange(float* dynamicRange) const
{
    const CExposureSeries* series = HDROperatorDocksHost::Get()->DocksSeries();
    // The output is left untouched on false, so a caller must test the result before it uses the
    // value.
    if (!series)
        return false;
    *dynamicRange = series->m_fHDRContrast;
    return true;
}

void HDROperatorDockWidget::CountUsage(const QString& key) const
{
    HDROperatorDocksHost::Get()->CountUsage(key, 1);
}
