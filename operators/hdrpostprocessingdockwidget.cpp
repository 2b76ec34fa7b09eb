// The post-processing dock (see hdrpostprocessingdockwidget.h): its
// construction, catalogue lists and filters, chosen-operator list, parameter
// write-back, slider playback, modes and folding groups.
#include "operators/hdrpostprocessingdockwidget.h"
#include "services/hdrsafefile.h"

#include "engine/core/RV_diagnostics.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_system.h"
#include "model/addons.h"
#include "model/postprocessing.h"
#include "operators/hdroperatorcatalogue.h"
#include "operators/hdroperatordockshost.h"
#include "operators/hdroperatorlistwidgets.h"
#include "painter/hdrgeometrypainter.h"
#include "services/hdrstatistic.h"
#include "services/options.h"
#include "views/hdrimagepreview.h"
#include "widgets/TW_Global.h"
#include "widgets/hdrcollapsible.h"
#include "widgets/hdrdialogservice.h"
#include "widgets/hdrpositionpicker.h"
#include "widgets/hdrslider.h"
#include "widgets/hdrtextureselector.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// Set by the constructor before any area is built and cleared by the destructor if it still points
// to that dock. It can be null, so users have to test it before each use.
HDRPostProcessingDockWidget* g_pHDRPostProcessingDockWidget = nullptr;

namespace
{
// Translation context of the catalogue texts. listItemEntered() looks up "tooltip " plus the
// kernel name in it, so the context has to match the one in the translation files; otherwise
// translate() hands back the key itself.
const char* const pcCATALOGUE_CONTEXT = "PPOperators.xml";
const char* const pcQUESTION_STYLE = "QPushButton{min-width:50px; min-height: 20px}";

// The search field's themed style; the theme's placeholders are replaced
// whenever it is applied.
const char* const pcSEARCH_STYLE =
    "QLineEdit { border: 1px solid #STYLE_BORDERCOLOR; border-radius: STYLE_BORDERRADIUS-3; background: "
    "qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop:0 #STYLE_BACKGROUND+5, stop:1 #STYLE_BACKGROUND+4); "
    "background-image: url(:/icons/silk/16x16/FilterSearch.png); background-repeat: no-repeat; background-position: left center; color: #STYLE_TEXTCOLOR; font-weight: bold; }       "
    "QLineEdit::hover { border: 1px solid #STYLE_BORDERCOLOR+1; border-radius: STYLE_BORDERRADIUS-3; background: "
    "qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop:0 #STYLE_BACKGROUND+6, stop:1 #STYLE_BACKGROUND+5); "
    "background-image: url(:/icons/silk/16x16/FilterSearch.png); background-repeat: no-repeat; background-position: left center; color: #STYLE_TEXTCOLOR; font-weight: bold; }";

// Keys of "collapsibles.ini".
const char* const pcKEY_TONEMAPPING = "PostProcessingDock/ToneMapping";
// Both collapsible methods use the same key constants. If a key is renamed, the state stored under
// the former name is no longer found and the group keeps the state it was built with.
const char* const pcKEY_POSTPROCESS = "PostProcessingDock/PostProcess";
const char* const pcKEY_RADAR = "PostProcessingDock/Radar";

// Values a picker kind compares to tell a change: position, line, spline,
// colour, geometry.
constexpr int iCOMPARED_POSITION = 2;
// Two points of two floats each. These counts limit the comparison in parameterValueChanged(),
// while the copy into the parameter takes the whole array, so a count must not exceed
// SParameter::iMAX_VALUES.
constexpr int iCOMPARED_LINE = 4;
// Six points of x and y, the same six that LoadPicker() sets for a spline.
constexpr int iCOMPARED_SPLINE = 12;
// The colour itself sits in values 2 to 4, as LoadPicker() reads it; values 0 and 1 are compared
// as well.
constexpr int iCOMPARED_COLOR = 5;
// 32 geometries of 8 floats, the layout that copy and paste use in geometryButtonPressed().
constexpr int iCOMPARED_GEOMETRY = 256;

// The numbers are compared directly with SParameter::eType, so they must stay in step with the
// types the parameters carry. eKinds is the count, used to size the per-kind counters and to
// reject types outside the range.
enum EKind
{
    eKindSlider = 0,
    eKindPosition = 1,
    eKindSpline = 2,
    eKindColor = 3,
    eKindLine = 4,
    eKindBlend = 5,
    eKindGeometry = 6,
    eKinds = 7
};

QString Tooltip(const QString& text)
{
    return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>");
}

// Connects to the main window's highlight slot when the parent offers it.
void ConnectHighlight(QObject* sender, const char* signal, QWidget* mainWindow)
{
    // The slot is looked up by its signature first, because a string-based connect to a parent
    // without it would fail with a runtime warning. A null parent simply gets no connection.
    if (mainWindow && mainWindow->metaObject()->indexOfSlot("highlightPostProcessingDockWidget()") >= 0)
        QObject::connect(sender, signal, mainWindow, SLOT(highlightPostProcessingDockWidget()));
}

// The parameter of `kind` that widget k of the page edits: the one at
// `index` (the fixed slot order) when it has that kind, otherwise the k-th
// parameter of the kind (an operator written with another catalogue); null
// when the operator has none.
SParameter* ParameterFor(SOperator& op, int kind, int k, int index)
{
    // The fast path needs both the index in range and the kind to match. A preset written with
    // another parameter order fails the kind test and falls through to the count below.
    if (index >= 0 && index < op.vParameters.size() && op.vParameters[index].eType == kind)
        return &op.vParameters[index];
    // The counter advances on parameters of the wanted kind alone, since && stops before seen++
    // for the others. With types slider, line, slider and k = 1 for sliders, the third parameter
    // is returned. The pointer goes into op.vParameters and is invalid once that container
    // changes.
    int seen = 0;
    for (SParameter& p : op.vParameters)
        if (p.eType == kind && seen++ == k)
            return &p;
    return nullptr;
}

// Points are stored interleaved: point n lies at values[2n] and values[2n + 1], so point 3 is read
// from values 6 and 7. The caller must supply at least 2 * points floats.
void SetPickerPoints(HDRPositionPicker* picker, const float* values, int points)
{
    for (int n = 0; n < points; ++n)
        picker->SetPos(values[2 * n], values[2 * n + 1], (unsigned int)n);
}

// Loads a picker from stored values, silently (no valueUpdated()).
void LoadPicker(HDRPositionPicker* picker, int kind, const float* values)
{
    switch (kind)
    {
    case eKindPosition:
        SetPickerPoints(picker, values, 1);
        break;
    case eKindLine:
        SetPickerPoints(picker, values, 2);
        break;
    case eKindSpline:
        SetPickerPoints(picker, values, 6);
        break;
    // Colour is the exception among the pickers: it is loaded from values 2, 3 and 4 instead of
    // from point pairs.
    case eKindColor:
        picker->SetColor(values[2], values[3], values[4]);
        break;
    case eKindGeometry:
        SetPickerPoints(picker, values, HDRPositionPicker::iPOINTS);
        break;
    default:
        break;
    }
    // The display is refreshed once, after all values are set, instead of after each point.
    picker->UpdateDisplay();
    if (kind == eKindSpline)
        picker->RefreshComboBox();
}

// The picker list of a kind on a page.
const QVarLengthArray<HDRPositionPicker*, 256>* PickerList(const HDROperatorParameterSet& set, int kind)
{
    // Sliders and blend modes are not pickers and give null. Callers that pass a parameter's own
    // type must test for that; SetCurrentPostProcessing() passes picker kinds alone and
    // dereferences directly.
    switch (kind)
    {
    case eKindPosition:
        return &set.vPositionPickers;
    case eKindLine:
        return &set.vLinePickers;
    case eKindSpline:
        return &set.vSplinePickers;
    case eKindColor:
        return &set.vColorPickers;
    case eKindGeometry:
        return &set.vGeometryPickers;
    default:
        return nullptr;
    }
}

// Points the blend combo at the entry of `mode`; the last entry when none has it.
void SelectBlendMode(QComboBox* combo, int mode)
{
    // The loop leaves index at count() when nothing matches. With 5 entries that is 5, and the
    // clamp below turns it into 4. An empty combo gives -1, which means no selection.
    int index = 0;
    for (; index < combo->count(); ++index)
    {
        // An entry without user data is skipped, since its toInt() would give 0 and wrongly match
        // mode 0.
        const QVariant data = combo->itemData(index, Qt::UserRole);
        if (data.isValid() && data.toInt() == mode)
            break;
    }
    combo->setCurrentIndex(std::min(index, combo->count() - 1));
}
}  // namespace

// ---------------------------------------------------------------------------
// Construction

HDRPostProcessingDockWidget::HDRPostProcessingDockWidget(const QString& title, QWidget* parent,
                                                         Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
    QVBoxLayout* layout = ContentLayout();
    layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // The content takes exactly the size its visible children ask for. Areas hidden by
    // SetupDockWidgetByMode() therefore leave no blank room in the column.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(19);
    layout->setContentsMargins(9, 11, 7, 11);

    // Both registrations are made before the areas are built, so code reached from the builders
    // can already find the dock, though it is not complete yet.
    g_pHDRPostProcessingDockWidget = this;
    SetPostProcessingDock(this);

    for (auto& row : m_afStructureMemory)
        for (float& v : row)
            v = 1.0f;

    // The optimizer starts from the learned trends.
    for (SOptimizerChannel& channel : m_aOptimizerChannels)
        channel.fOptimum = 0.5f;
    OptimizerAllTrendsFromSettings();
    // The offsets are copied from the trends, so this has to follow
    // OptimizerAllTrendsFromSettings(); copied earlier, they would miss the stored values.
    for (SOptimizerChannel& channel : m_aOptimizerChannels)
        channel.fOffset = channel.fTrend;

    // Builders append to the one content layout, so the order of these calls is the order of the
    // column from top to bottom. InitializeFilterStack() must follow
    // InitializeTonemappingPostprocessList(), because it connects the two catalogue lists and the
    // category buttons made there.
    InitializeEditingMode();
    m_pExportArea = InitializeExportArea();
    InitializeRadarLabel();
    m_pExpertInfoArea = InitializeExpertInfoArea();
    m_pSCAArea = InitializeSCAArea();
    InitializeTonemappingPostprocessList(parent);
    m_pGreyConversionArea = InitializeGreyConversion();
    m_pFilmTypeArea = InitializeFilmtypes();
    m_pMultipleTonemappingArea = InitializeMultipleTonemapping();
    m_pStructureArea = InitializeStructureDetection();
    m_pOptimizerArea = InitializeOptimizerArea();
    m_pColorTonesArea = InitializeColorTones();
    m_pStencilArea = InitializeStencilPainter();
    m_pWebAnimArea = InitializeAreaPlace("m_pWebAnimArea");
    InitializeWebAnimArea();
    InitializeFilterStack(parent);

    // The catalogue puts its pages into m_pParameterStack, so it can be created only after
    // InitializeFilterStack(). Its entries go into the lists further down, when all catalogues
    // have been read.
    m_pCatalogue = std::make_unique<HDROperatorCatalogue>(ContentWidget(), m_pParameterStack, this);
    LoadShippedCatalogue();
    if (const CAddons* addons = HDROperatorDocksHost::Get()->DocksAddons())
    {
        // The lambda gives an empty name for an invalid slot, which LoadAddonCatalogues() skips.
        // It is used during this call alone, so holding the plain pointer is enough.
        LoadAddonCatalogues(HDROperatorDocksHost::Get()->DocksUserDataPath(), [addons](int slot) {
            return addons->IsValid(slot) ? addons->GetXmlName(slot) : QString();
        });
    }
    AddEffectsToListWidgets();
    updateListHeader();
    const int n = m_pTonemappingListWidget->count();
    // The height follows the number of entries, with a lower limit: 10 entries give 18 * 10 - 3 =
    // 177 pixels, while 4 or fewer give 69. It is computed here because the list is filled just
    // above.
    m_pTonemappingListWidget->setFixedHeight(std::max(18 * n - 3, 69));
    SetDynamicStyleSheets();
    // Needs the filled list and the category buttons, since the click runs updateFilterList() over
    // all rows.
    ResetAllFilterButtons();
    RecalcExpertInfoArea();
    // Comes last because it shows or hides the areas through pointers that the builders above have
    // set.
    SetupDockWidgetByMode();
}

HDRPostProcessingDockWidget::~HDRPostProcessingDockWidget()
{
    // A dock created later may have taken over the global pointer, so each registration is cleared
    // only if it still names this object.
    if (g_pHDRPostProcessingDockWidget == this)
        g_pHDRPostProcessingDockWidget = nullptr;
    if (PostProcessingDock() == this)
        SetPostProcessingDock(nullptr);
}

void HDRPostProcessingDockWidget::InitializeEditingMode()
{
    auto* row = new QHBoxLayout();
    ContentLayout()->addLayout(row);
    m_pFinishModeButton = new QPushButton(tr("Finalisieren"), ContentWidget());
    m_pFinishModeButton->setCheckable(true);
    m_pFinishModeButton->setChecked(true);
    m_pFinishModeButton->setToolTip(Tooltip(tr("tooltip Finalisieren Button")));
    m_pExpertModeButton = new QPushButton(tr("Experte"), ContentWidget());
    m_pExpertModeButton->setCheckable(true);
    m_pExpertModeButton->setChecked(false);
    m_pExpertModeButton->setToolTip(Tooltip(tr("tooltip Expertenmodus Button")));
    row->addWidget(m_pFinishModeButton);
    row->addWidget(m_pExpertModeButton);
    connect(m_pFinishModeButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::modeButtonClicked);
    connect(m_pExpertModeButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::modeButtonClicked);
}

// The caller keeps the returned widget and hands it to its area's builder. The fixed order of the
// column is thus settled here, whatever the builder adds later.
QWidget* HDRPostProcessingDockWidget::InitializeAreaPlace(const char* objectName)
{
    // An empty place in the column that the area's own builder fills; it
    // takes no room until then.
    auto* place = new QWidget(ContentWidget());
    place->setObjectName(QLatin1String(objectName));
    place->setMaximumWidth(285);
    ContentLayout()->addWidget(place);
    return place;
}

// Builds the tonemapping list and the filter list with its search field and category buttons. The
// signals between them are connected later, in InitializeFilterStack(), when the chosen list
// exists too.
void HDRPostProcessingDockWidget::InitializeTonemappingPostprocessList(QWidget* mainWindow)
{
    QWidget* content = ContentWidget();
    m_pTonemappingCollapsible = new HDRCollapsible(content);
    m_pTonemappingCollapsible->SetHeader(tr("Tonemapping"));
    m_pTonemappingCollapsible->setMaximumWidth(285);
    ContentLayout()->addWidget(m_pTonemappingCollapsible);
    m_pTonemappingCollapsible->setStyleSheet(QStringLiteral("padding-top: 0px;"));
    m_pTonemappingCollapsible->setToolTip(Tooltip(tr("tooltip Tonemapping groupBox")));

    m_pTonemappingListWidget = new HDRTonemappingListWidget(m_pTonemappingCollapsible);
    m_pTonemappingListWidget->setFixedWidth(256);
    m_pTonemappingListWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pTonemappingListWidget->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pTonemappingCollapsible->AddWidget(m_pTonemappingListWidget);

    m_pPostProcessCollapsible = new HDRCollapsible(content);
    m_pPostProcessCollapsible->SetHeader(tr("Post-Processing Filter"));
    m_pPostProcessCollapsible->setMaximumWidth(285);
    ContentLayout()->addWidget(m_pPostProcessCollapsible);
    m_pPostProcessCollapsible->setStyleSheet(QStringLiteral("padding-top: 0px;"));
    m_pPostProcessCollapsible->setToolTip(Tooltip(tr("tooltip Post-Processing Filter groupBox")));

    // The category buttons hold the filter state; the list's context menu
    // shows and clicks them, so they stay hidden.
    m_pFilterButtonLayout = new QHBoxLayout();
    m_pFilterButtonLayout->setContentsMargins(11, 5, 11, 5);
    removeFilterButtonMargins();
    m_pPostProcessCollapsible->InsertLayout(m_pFilterButtonLayout, false);
    // The table is indexed by the button number, so its order must agree with the eFilter
    // enumerators and with filterSignals in InitializeFilterStack(). QT_TR_NOOP marks the texts
    // for translation and tr() translates them in the loop.
    const char* const tooltips[eFilterButtons] = {
        QT_TR_NOOP("alle aktivieren"),    QT_TR_NOOP("Kantenfilter"),      QT_TR_NOOP("Geometriefilter"),
        QT_TR_NOOP("Belichtungsfilter"), QT_TR_NOOP("Farbfilter"),        QT_TR_NOOP("Glättungsfilter"),
        QT_TR_NOOP("künstlerische Filter"), QT_TR_NOOP("Panoramafilter"), QT_TR_NOOP("alle deaktivieren")};
    for (int i = 0; i < eFilterButtons; ++i)
    {
        auto* button = new QPushButton(m_pPostProcessCollapsible);
        button->setFixedSize(18, 18);
        button->setToolTip(Tooltip(tr(tooltips[i])));
        if (i == eFilterAll)
            button->setIcon(QIcon::fromTheme(QStringLiteral("FilterListAllActive")));
        else if (i == eFilterNone)
            button->setIcon(QIcon::fromTheme(QStringLiteral("FilterListAllInActive")));
        else
        {
            // The button takes the same colour table entry that updateFilterList() compares with
            // an item's background. The index thus ties a button, its colour and its operators
            // together.
            const QColor c = HDROperatorCatalogue::s_PPOperatorColors[i];
            button->setCheckable(true);
            button->setStyleSheet(QString::asprintf("QPushButton { background: rgba(%i,%i,%i,%i); }", c.red(),
                                                    c.green(), c.blue(), c.alpha()));
        }
        connect(button, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::filterButtonClicked);
        // Runs in addition to filterButtonClicked() and does nothing when the parent lacks the
        // highlight slot.
        ConnectHighlight(button, SIGNAL(clicked()), mainWindow);
        m_pFilterButtonLayout->addWidget(button);
        m_apCategoryButtons[i] = button;
    }

    m_pSearchLineEdit = new QLineEdit(m_pPostProcessCollapsible);
    m_pSearchLineEdit->setObjectName(QStringLiteral("m_pSearchLineEdit"));
    m_pSearchLineEdit->setToolTip(Tooltip(tr("Tooltip PP Effekt Suchfilter")));
    m_pSearchLineEdit->setTextMargins(20, 1, 5, 1);
    m_pSearchLineEdit->setMaxLength(100);
    m_pSearchLineEdit->setFixedWidth(256);
    m_pSearchLineEdit->setContextMenuPolicy(Qt::NoContextMenu);
    m_pPostProcessCollapsible->AddWidget(m_pSearchLineEdit);
    // Filtering follows the typing, character by character. The list that updateFilterList() walks
    // is created just below, before anyone can type.
    connect(m_pSearchLineEdit, &QLineEdit::textChanged, this, &HDRPostProcessingDockWidget::updateFilterList);

    m_pPostProcessListWidget = new HDRPostProcessListWidget(this);
    m_pPostProcessListWidget->setParent(m_pPostProcessCollapsible);
    m_pPostProcessListWidget->setFixedHeight(207);
    m_pPostProcessListWidget->setFixedWidth(256);
    m_pPostProcessListWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pPostProcessListWidget->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pPostProcessCollapsible->AddWidget(m_pPostProcessListWidget);
}

void HDRPostProcessingDockWidget::InitializeFilterStack(QWidget* mainWindow)
{
    QWidget* content = ContentWidget();
    m_pChosenFilterGroupBox = new QGroupBox(tr("gewählte Filter"), content);
    m_pChosenFilterGroupBox->setMaximumWidth(285);
    ContentLayout()->addWidget(m_pChosenFilterGroupBox, 0);
    auto* groupLayout = new QVBoxLayout(m_pChosenFilterGroupBox);
    groupLayout->setContentsMargins(11, 5, 11, 11);
    m_pChosenFilterGroupBox->setToolTip(Tooltip(tr("tooltip gewählte Filter groupBox")));
    groupLayout->setSpacing(3);

    // Holds the address of a member pointer, so that one loop can create the four buttons and
    // still store each in its own member.
    struct SStackButton
    {
        QPushButton** button;
        const char* icon;
        const char* tooltip;
    };
    const SStackButton stackButtons[] = {
        {&m_pStackAllActiveButton, "StacklistAllActive", QT_TR_NOOP("alle gewählten Filter aktivieren")},
        {&m_pStackUpToThisButton, "StacklistUptothis", QT_TR_NOOP("alle bis zum selektierten Filter einschalten")},
        {&m_pStackOnlyThisButton, "StacklistOnlythis", QT_TR_NOOP("nur selektierten Filter einschalten")},
        {&m_pStackAllInActiveButton, "StacklistAllInActive", QT_TR_NOOP("alle gewählten Filter deaktivieren")},
    };
    for (const SStackButton& b : stackButtons)
    {
        auto* button = new QPushButton(content);
        button->setIcon(QIcon::fromTheme(QLatin1String(b.icon)));
        button->setToolTip(Tooltip(tr(b.tooltip)));
        button->setCheckable(false);
        button->setFixedSize(18, 18);
        // All four buttons share one slot, which tells them apart by sender().
        connect(button, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::choosenFilterButtonClicked);
        ConnectHighlight(button, SIGNAL(clicked()), mainWindow);
        *b.button = button;
    }

    m_pStackList = new HDRChosenListWidget(m_pChosenFilterGroupBox);
    groupLayout->addWidget(m_pStackList);
    m_pStackList->setDragEnabled(true);
    // Rows can be moved within the list, and row r must keep matching operator r of the preset.
    // orderChanged() leads to operatorOrderChanged(), which moves the operators in the same way.
    m_pStackList->setDragDropMode(QAbstractItemView::InternalMove);
    m_pStackList->setFixedHeight(202);
    // Upper limit for the height that updateListHeader() computes; 10 rows give the 202 pixels set
    // above.
    m_iStackListMaxRows = 10;
    m_pStackList->setFixedWidth(256);
    m_pStackList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pStackList->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);

    using Dock = HDRPostProcessingDockWidget;
    connect(m_pTonemappingListWidget, &QListWidget::itemDoubleClicked, this, &Dock::addNewOperator);
    connect(m_pTonemappingListWidget, &HDRTonemappingListWidget::contextItemAdd, this, &Dock::addNewOperator);
    connect(m_pPostProcessCollapsible, &HDRCollapsible::collapse, this, &Dock::removeFilterButtonMargins);
    connect(m_pPostProcessListWidget, &QListWidget::itemDoubleClicked, this, &Dock::addNewOperator);
    connect(m_pPostProcessListWidget, &HDRTonemappingListWidget::contextItemAdd, this, &Dock::addNewOperator);
    // Same order as the category buttons: entry i clicks button i. A swapped entry would make a
    // menu command switch another category.
    void (HDRPostProcessListWidget::*const filterSignals[eFilterButtons])() = {
        &HDRPostProcessListWidget::contextFilterAll,      &HDRPostProcessListWidget::contextFilterEnhance,
        &HDRPostProcessListWidget::contextFilterGeometry, &HDRPostProcessListWidget::contextFilterExposure,
        &HDRPostProcessListWidget::contextFilterColorize, &HDRPostProcessListWidget::contextFilterSmooth,
        &HDRPostProcessListWidget::contextFilterArtistic, &HDRPostProcessListWidget::contextFilterPanorama,
        &HDRPostProcessListWidget::contextFilterNone};
    for (int i = 0; i < eFilterButtons; ++i)
    {
        // The menu goes through the button's click() and not straight to the slot, because
        // filterButtonClicked() needs the button as sender() and a category button has to toggle
        // its state first. click() works on a hidden button as long as it is enabled.
        connect(m_pPostProcessListWidget, filterSignals[i], m_apCategoryButtons[i], &QPushButton::click);
        m_apCategoryButtons[i]->hide();
    }
    connect(m_pStackList, &HDRChosenListWidget::itemContextRemoveAllClicked, this, &Dock::removeAllOperators);
    connect(m_pStackList, &QListWidget::itemDoubleClicked, this, &Dock::removeOperator);
    connect(m_pStackList, &HDRChosenListWidget::itemContextRemoveClicked, this, &Dock::removeOperator);
    connect(m_pStackList, &HDRChosenListWidget::itemContextCopyClicked, this, &Dock::copyOperator);
    connect(m_pStackList, &HDRChosenListWidget::itemContextResetClicked, this, &Dock::resetOperator);
    // itemChanged also fires for changes made by code. Methods that set check states in bulk
    // therefore block the list's signals and bring the preset and m_ActiveFlags up to date
    // themselves.
    connect(m_pStackList, &QListWidget::itemChanged, this, &Dock::operatorItemChanged);
    connect(m_pStackList, &QListWidget::currentRowChanged, this, &Dock::selectOperator);
    connect(m_pStackList, &HDRChosenListWidget::orderChanged, this, &Dock::operatorOrderChanged);
    // As with the category buttons, the menu commands reach choosenFilterButtonClicked() through
    // hidden buttons, so that sender() is the button it compares with.
    connect(m_pStackList, &HDRChosenListWidget::contextFilterAllActivate, m_pStackAllActiveButton, &QPushButton::click);
    m_pStackAllActiveButton->hide();
    connect(m_pStackList, &HDRChosenListWidget::contextFilterAllToggle, m_pStackUpToThisButton, &QPushButton::click);
    m_pStackUpToThisButton->hide();
    connect(m_pStackList, &HDRChosenListWidget::contextFilterAllSingle, m_pStackOnlyThisButton, &QPushButton::click);
    m_pStackOnlyThisButton->hide();
    connect(m_pStackList, &HDRChosenListWidget::contextFilterAllDeactivate, m_pStackAllInActiveButton,
            &QPushButton::click);
    m_pStackAllInActiveButton->hide();
    ConnectHighlight(m_pTonemappingListWidget, SIGNAL(itemClicked(QListWidgetItem*)), mainWindow);
    ConnectHighlight(m_pPostProcessListWidget, SIGNAL(itemClicked(QListWidgetItem*)), mainWindow);
    ConnectHighlight(m_pStackList, SIGNAL(itemClicked(QListWidgetItem*)), mainWindow);
    for (QListWidget* list : {static_cast<QListWidget*>(m_pTonemappingListWidget),
                              static_cast<QListWidget*>(m_pPostProcessListWidget),
                              static_cast<QListWidget*>(m_pStackList)})
    {
        // Without mouse tracking Qt emits itemEntered only while a mouse button is held down, and
        // the tooltip would not follow the pointer.
        list->setMouseTracking(true);
        connect(list, &QListWidget::itemEntered, this, &Dock::listItemEntered);
    }

    auto* row = new QHBoxLayout();
    groupLayout->addLayout(row, 0);
    m_pPanoramaModeCheckBox = new QCheckBox(tr("360 Grad Panorama mode"), m_pChosenFilterGroupBox);
    m_pPanoramaModeCheckBox->setToolTip(Tooltip(tr("tooltip 360 Grad Panorama mode")));
    row->addWidget(m_pPanoramaModeCheckBox, 0, Qt::AlignLeft | Qt::AlignVCenter);
    connect(m_pPanoramaModeCheckBox, &QCheckBox::clicked, this, &Dock::panoramaModeClicked);
    m_pRadiusDisplayButton = new QPushButton(m_pChosenFilterGroupBox);
    row->addWidget(m_pRadiusDisplayButton, 0, Qt::AlignRight | Qt::AlignVCenter);
    m_pRadiusDisplayButton->setIcon(QIcon::fromTheme(QStringLiteral("RadiusDisplay")));
    m_pRadiusDisplayButton->setToolTip(Tooltip(tr("Tooltip Radiusanzeige ein/aus")));
    m_pRadiusDisplayButton->setCheckable(true);
    m_pRadiusDisplayButton->setChecked(false);
    m_pRadiusDisplayButton->setFixedSize(18, 18);
    m_pRadiusDisplayButton->setEnabled(true);
    connect(m_pRadiusDisplayButton, &QPushButton::clicked, this, &Dock::radiusDisplayClicked);
    m_pRadiusDisplayButton->hide();

    // The parameter pages move up to the list; without them (finish mode)
    // the gap is none, so that the last area is not pulled under the end.
    m_pParameterStackGap = new QSpacerItem(0, iPARAMETER_STACK_GAP, QSizePolicy::Minimum, QSizePolicy::Fixed);
    // The layout owns the spacer from here on. The member is kept so that SetupDockWidgetByMode()
    // can change its height with the mode.
    ContentLayout()->addSpacerItem(m_pParameterStackGap);
    m_pParameterStack = new QStackedWidget(content);
    ContentLayout()->addWidget(m_pParameterStack, 0);
}

// ---------------------------------------------------------------------------
// Catalogue

void HDRPostProcessingDockWidget::AddToStackedWidgetFromDoc(QDomDocument doc)
{
    m_pCatalogue->AddToStackedWidgetFromDoc(doc);
}

// Reads the catalogue from the program's resources. A parse error is logged and start-up goes on
// with the document the parser returned.
void HDRPostProcessingDockWidget::LoadShippedCatalogue()
{
    QFile file(QStringLiteral(":/operators/PPOperators.xml"));
    QDomDocument doc;
    if (file.open(QIODevice::ReadOnly))
    {
        QString error;
        doc = HDROperatorCatalogue::ParseShippedCatalogue(file.readAll(), &error);
        if (!error.isEmpty())
            RV_Diag(RV_DIAG_ERROR, "ERROR in PPOperators.xml: %s\n", error.toLocal8Bit().constData());
        file.close();
    }
    AddToStackedWidgetFromDoc(doc);
}

// Reads at most one catalogue file per add-on slot. A slot that fails a check is skipped and the
// others are still read. userPath must end with a separator, because the folder name is appended
// to it directly.
void HDRPostProcessingDockWidget::LoadAddonCatalogues(const QString& userPath,
                                                      const std::function<QString(int)>& fileForSlot)
{
    for (int slot = 0; slot < HDRAddons::kSlotCount; ++slot)
    {
        // An empty function counts as no name for every slot, so nothing is loaded.
        const QString name = fileForSlot ? fileForSlot(slot) : QString();
        // A package names one file of its own folder, never a path.
        if (name.isEmpty() || !HDROperatorCatalogue::IsSafeCatalogueName(name))
            continue;
        const QString path = userPath + QStringLiteral("Addons/xml/") + name;
        const QFileInfo info(path);
        // exists() follows a link and is false for one whose target is gone. The extra link test
        // keeps such an entry from being passed over silently, so that it reaches the message
        // below.
        if (!info.exists() && !info.isSymLink())
            continue;
        // Only a plain file of the add-on folder, never through a link (a
        // device or a pipe would never end), and never more than the reader
        // parses: the add-on's presets and textures stay in use.
        if (info.isSymLink() || !info.isFile())
        {
            RV_Diag(RV_DIAG_ERROR, "ERROR in %s: no plain file, not read\n", path.toLocal8Bit().constData());
            continue;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // One byte more than the limit is requested. A result longer than kMaxBytes proves that
        // the file is too large without reading the rest of it, and a file of exactly kMaxBytes
        // still passes.
        const QByteArray text = file.read(HDRCatalogueDocument::kMaxBytes + 1);
        file.close();
        if (text.size() > HDRCatalogueDocument::kMaxBytes)
        {
            // The size on disk is normally the larger number. The read count takes over if the
            // file grew after info was filled, so the message never names a size below the limit.
            RV_Diag(RV_DIAG_ERROR, "ERROR in %s: %lld bytes, at most %lld are read\n", path.toLocal8Bit().constData(),
                    (long long)std::max<qint64>(info.size(), text.size()), (long long)HDRCatalogueDocument::kMaxBytes);
            continue;
        }
        QString error;
        const QDomDocument doc = HDROperatorCatalogue::ParseCatalogue(text, &error);
        if (error.isEmpty())
            RV_Diag(RV_DIAG_INFO, "Addon XML %s successful\n", path.toLocal8Bit().constData());
        else
            RV_Diag(RV_DIAG_ERROR, "ERROR in %s: %s\n", path.toLocal8Bit().constData(),
                    error.toLocal8Bit().constData());
        m_pCatalogue->AddAddonToStackedWidgetFromDoc(doc);
    }
}

bool HDRPostProcessingDockWidget::caseInsensitiveLessThan(const QString& a, const QString& b)
{
    return a.toLower() < b.toLower();
}

// Fills the lists category by category, sorted by name within each. Entries of a category with
// identical text are shown once, represented by the first item that has it.
void HDRPostProcessingDockWidget::AddEffectsToListWidgets()
{
    for (const QString& category : m_pCatalogue->m_CategoryList)
    {
        const QList<QListWidgetItem*> items = m_pCatalogue->m_CategoryItems.value(category);
        QStringList texts;
        for (const QListWidgetItem* item : items)
            texts << item->text();
        // The sort ignores case while removeDuplicates() does not: "Blur", "blur", "Blur" become
        // "Blur", "blur". The stable sort keeps names that differ in case alone in catalogue
        // order.
        std::stable_sort(texts.begin(), texts.end(), caseInsensitiveLessThan);
        texts.removeDuplicates();
        QListWidget* list = category == QLatin1String("tonemapping")
                                ? static_cast<QListWidget*>(m_pTonemappingListWidget)
                                : static_cast<QListWidget*>(m_pPostProcessListWidget);
        for (const QString& text : texts)
            for (QListWidgetItem* item : items)
                if (item->text() == text)
                {
                    // addItem() hands the item to the list widget, and an item can belong to just
                    // one list. The break therefore stops at the first match.
                    list->addItem(item);
                    break;
                }
    }
}

bool HDRPostProcessingDockWidget::IsKernelInWidgetList(const QString& kernel) const
{
    // The catalogue is created late in the constructor; until then the answer is false.
    return m_pCatalogue && m_pCatalogue->IsKernelInWidgetList(kernel);
}

// Turns an operator ID into the catalogue index, or -1. The same index is used for
// m_OperatorItems, m_CatalogueOperators, m_ParameterSets and the pages of m_pParameterStack, so
// these four must stay parallel.
int HDRPostProcessingDockWidget::FindOperatorListItemIdx(unsigned int id) const
{
    const auto& items = m_pCatalogue->m_OperatorItems;
    for (int i = 0; i < items.size(); ++i)
        if (items[i]->data(Qt::UserRole).toUInt() == id)
            return i;
    return -1;
}

QListWidgetItem* HDRPostProcessingDockWidget::FindOperatorListItem(unsigned int id) const
{
    const int i = FindOperatorListItemIdx(id);
    return i < 0 ? nullptr : m_pCatalogue->m_OperatorItems[i];
}

int HDRPostProcessingDockWidget::FindOperatorListItemIdxByRow(unsigned int row) const
{
    // item() gives null for a row outside the list, which also covers a -1 that was cast to
    // unsigned and back. Callers may therefore pass an unchecked row and test the result for -1.
    const QListWidgetItem* item = m_pStackList->item((int)row);
    return item ? FindOperatorListItemIdx(item->data(Qt::UserRole).toUInt()) : -1;
}

// ---------------------------------------------------------------------------
// Current preset and chosen list

void HDRPostProcessingDockWidget::SetCurrentPostProcessing(CPostProcessing* preset)
{
    m_sTitle = preset ? tr("Expertenmodus") + QStringLiteral(": ") + preset->GetDisplayName() : tr("Expertenmodus");
    SetHighlighted(false);
    m_pCurrentPostProcessing = preset;
    if (preset)
    {
        // The dock-wide grey conversion and film type go with every preset.
        preset->SetGreyScaleColor(m_pGreyHueSlider->GetValueF());
        preset->SetGreyScaleSaturation(m_pGreyIntensitySlider->GetValueF());
        preset->SetFilmTyp(m_pFilmTypComboBox->currentData(Qt::UserRole).toInt());
    }
    {
        // Clearing would otherwise emit currentRowChanged and run selectOperator() while the rows
        // and the new preset do not match yet.
        const QSignalBlocker block(m_pStackList);
        m_pStackList->clear();
    }
    if (preset)
    {
        // Operators are found by kernel name; one the catalogue does not
        // offer is taken out of the preset (shown as another operator it
        // would be edited with the wrong controls).
        std::vector<SOperator>& ops = preset->m_vOperators;
        // There is no increment in the loop head: after an erase the next operator has moved to
        // position i and must be examined too.
        for (size_t i = 0; i < ops.size();)
        {
            // The ID is tried first, and the kernel name only when the catalogue does not know the
            // ID. A match by name ignores case and gives the operator the catalogue's spelling and
            // ID, so later lookups by ID succeed.
            int index = FindOperatorListItemIdx(ops[i].uiID);
            if (index < 0)
            {
                const auto& templates = m_pCatalogue->m_CatalogueOperators;
                for (int t = 0; t < templates.size() && index < 0; ++t)
                    if (templates[t].Kernel.compare(ops[i].Kernel, Qt::CaseInsensitive) == 0)
                        index = t;
                if (index >= 0)
                {
                    ops[i].Kernel = m_pCatalogue->m_CatalogueOperators[index].Kernel;
                    ops[i].uiID = m_pCatalogue->m_CatalogueOperators[index].uiID;
                }
            }
            if (index < 0)
            {
                RV_Diag(RV_DIAG_WARNING, "Missing Effect: %s\n", ops[i].Kernel.toUtf8().constData());
                ops.erase(ops.begin() + (std::ptrdiff_t)i);
                continue;
            }
            ++i;
        }
        // The signals stay blocked through the check states as well. An inactive operator would
        // otherwise pass through operatorItemChanged() and mark a freshly loaded preset as
        // changed.
        const QSignalBlocker block(m_pStackList);
        for (size_t i = 0; i < ops.size(); ++i)
        {
            // After the loop above every operator left has an ID the catalogue knows, so the
            // lookup finds an item and row is not null.
            QListWidgetItem* row = addOperator(FindOperatorListItem(ops[i].uiID), false);
            ops[i].sDisplayName = row->text();
            if (!ops[i].bActive)
                row->setCheckState(Qt::Unchecked);
        }
    }
    // The pages exist once per catalogue operator and serve all presets, so the pickers of every
    // page, not just the visible one, are told about the new preset. Colour pickers are left out.
    for (const HDROperatorParameterSet& set : m_pCatalogue->m_ParameterSets)
        for (int kind : {eKindPosition, eKindLine, eKindSpline, eKindGeometry})
            for (HDRPositionPicker* picker : *PickerList(set, kind))
            {
                picker->UpdateExposureSeries();
                picker->SetPostProcessing(preset);
            }
    // Loads the first operator's values into its page. For an empty list it hides the pages in
    // expert mode, and in both cases it rebuilds m_ActiveFlags.
    selectOperator(0);
    updateListHeader();
}

// Adds the row alone. The caller has to put the operator into the preset first, because selecting
// the new row reads the operator at the same position.
QListWidgetItem* HDRPostProcessingDockWidget::addOperator(QListWidgetItem* item, bool bSelect)
{
    if (!item)
        return nullptr;
    // A copy is added because the given item already belongs to another list or row. The copy
    // carries the text, the colours and the operator ID in Qt::UserRole.
    auto* row = new QListWidgetItem(*item);
    row->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled);
    // Set before the row joins the list, so no itemChanged is emitted for it.
    row->setCheckState(Qt::Checked);
    m_pStackList->addItem(row);
    if (m_ActiveFlags.size() < m_pStackList->count())
        m_ActiveFlags.resize(m_pStackList->count());
    // Recorded at once so that a later itemChanged that leaves the check state alone, such as a
    // text change, is not taken for a switch.
    m_ActiveFlags[m_pStackList->count() - 1] = true;
    if (bSelect)
    {
        selectOperator(m_pStackList->count() - 1);
        if (IsExpertMode())
            ShowParameterStackByRows();
    }
    return row;
}

void HDRPostProcessingDockWidget::SetChanged()
{
    if (m_pCurrentPostProcessing)
        m_pCurrentPostProcessing->m_bChanged = true;
}

// Appends a catalogue operator with its default parameters to the preset and the list, selects it
// and reports the change. Without a current preset nothing is added, which keeps rows and
// operators equal in number.
QListWidgetItem* HDRPostProcessingDockWidget::addNewOperator(QListWidgetItem* catalogueItem)
{
    if (!catalogueItem || !m_pCurrentPostProcessing)
        return nullptr;
    const int i = FindOperatorListItemIdx(catalogueItem->data(Qt::UserRole).toUInt());
    if (i < 0)
        return nullptr;
    // The template is copied, and its parameters are then replaced by the page's defaults.
    // bPanorama is cleared because in the template it marks an operator for the panorama filter,
    // as updateFilterList() reads it.
    SOperator op = m_pCatalogue->m_CatalogueOperators[i];
    op.bActive = true;
    op.bPanorama = false;
    op.vParameters.clear();
    for (const SParameter& p : m_pCatalogue->DefaultParameters(i))
        op.vParameters.append(p);
    // The push comes before addOperator(), which selects the new last row and loads its page from
    // this entry.
    m_pCurrentPostProcessing->m_vOperators.push_back(op);
    QListWidgetItem* row = addOperator(m_pCatalogue->m_OperatorItems[i], true);
    SetChanged();
    Q_EMIT updateCurrentPostProcessing();
    updateListHeader();
    return row;
}

// Appends a duplicate at the end of the list. It takes the parameter values of the source row but
// is active even if the source is switched off.
QListWidgetItem* HDRPostProcessingDockWidget::copyOperator(QListWidgetItem* rowItem)
{
    if (!rowItem || !m_pCurrentPostProcessing)
        return nullptr;
    const int r = m_pStackList->row(rowItem);
    const int i = FindOperatorListItemIdxByRow((unsigned int)r);
    std::vector<SOperator>& ops = m_pCurrentPostProcessing->m_vOperators;
    // Also rejects a row without an operator in the preset; ops[r] below would otherwise be read
    // out of range.
    if (r < 0 || i < 0 || r >= (int)ops.size())
        return nullptr;
    SOperator op = m_pCatalogue->m_CatalogueOperators[i];
    op.bActive = true;
    op.bPanorama = false;
    // The values are copied into op before push_back(), which may move the vector's storage.
    op.vParameters = ops[(size_t)r].vParameters;
    ops.push_back(op);
    QListWidgetItem* row = addOperator(rowItem, true);
    SetChanged();
    Q_EMIT updateCurrentPostProcessing();
    updateListHeader();
    return row;
}

bool HDRPostProcessingDockWidget::AskSafety(const QString& title, const QString& text) const
{
    // With the safety queries switched off the answer counts as yes, so callers need no branch of
    // their own.
    if (!HDROperatorDocksHost::Get()->SafetyQueriesOn())
        return true;
    HDRDialogService::SQuestionRequest request;
    request.parent = const_cast<HDRPostProcessingDockWidget*>(this);
    request.icon = QMessageBox::Question;
    request.title = title;
    request.text = text;
    request.yesText = tr("Ja");
    request.noText = tr("Nein");
    request.styleSheet = QLatin1String(pcQUESTION_STYLE);
    return HDRDialogService::Ask(request);
}

// Meant for expert mode, which the callers check first; in finish mode the pages stay hidden
// whatever the row count is.
void HDRPostProcessingDockWidget::ShowParameterStackByRows()
{
    m_pParameterStack->setVisible(m_pStackList->count() > 0);
}

// m_ActiveFlags holds the check states as last seen, and operatorItemChanged() compares against it
// to tell a switch from other item changes. Call this after any change to rows or check states
// made with the list's signals blocked.
void HDRPostProcessingDockWidget::RebuildActiveFlags()
{
    m_ActiveFlags.resize(m_pStackList->count());
    for (int r = 0; r < m_pStackList->count(); ++r)
        m_ActiveFlags[r] = m_pStackList->item(r)->checkState() == Qt::Checked;
}

void HDRPostProcessingDockWidget::removeOperator(QListWidgetItem* rowItem)
{
    const int r = rowItem ? m_pStackList->row(rowItem) : -1;
    if (r < 0)
        return;
    if (!AskSafety(tr("Operator entfernen"),
                   tr("Soll der Operator \"%1\" aus der Liste entfernt werden?").arg(rowItem->text())))
    {
        // The user declined; list and preset are untouched.
        updateListHeader();
        return;
    }
    // Read now, since the item no longer exists when the state is needed below.
    const bool checked = rowItem->checkState() == Qt::Checked;
    {
        // The list and the preset change together before a row is shown again.
        const QSignalBlocker block(m_pStackList);
        delete rowItem;
        if (m_pCurrentPostProcessing && r < (int)m_pCurrentPostProcessing->m_vOperators.size())
            m_pCurrentPostProcessing->m_vOperators.erase(m_pCurrentPostProcessing->m_vOperators.begin() + r);
    }
    // The list's signals were blocked during the removal, so the page still shows the removed row
    // and has to be loaded again. The lower limit of 0 matters when the list's own menu led here:
    // selectOperator() ignores a negative row if the list is the sender.
    if (m_pStackList->count() > 0)
        selectOperator(std::max(0, m_pStackList->currentRow()));
    if (IsExpertMode())
        ShowParameterStackByRows();
    RebuildActiveFlags();
    if (checked)
    {
        SetChanged();
        Q_EMIT updateCurrentPostProcessing();
    }
    updateListHeader();
}

// Asks once for the whole list. clearOperatorList() does the same work without a question, for
// callers that have no need to ask.
void HDRPostProcessingDockWidget::removeAllOperators()
{
    if (!AskSafety(tr("Alle Operatoren entfernen"), tr("Sollen alle Operatoren aus der Liste entfernt werden?")))
        return;
    clearOperatorList();
}

void HDRPostProcessingDockWidget::clearOperatorList()
{
    {
        const QSignalBlocker block(m_pStackList);
        // Goes from the last row to the first, so the rows still to come keep their numbers and
        // row r and operator r go together.
        for (int r = m_pStackList->count() - 1; r >= 0; --r)
        {
            delete m_pStackList->item(r);
            if (m_pCurrentPostProcessing && r < (int)m_pCurrentPostProcessing->m_vOperators.size())
                m_pCurrentPostProcessing->m_vOperators.erase(m_pCurrentPostProcessing->m_vOperators.begin() + r);
            if (IsExpertMode())
                ShowParameterStackByRows();
        }
    }
    // Reports a change even if the list was empty before.
    SetChanged();
    Q_EMIT updateCurrentPostProcessing();
    RebuildActiveFlags();
    updateListHeader();
}

// Puts a row's parameters back to the defaults of its page and loads the page's controls with
// them. Parameters with no matching control on the page keep their values.
void HDRPostProcessingDockWidget::resetOperator(QListWidgetItem* rowItem)
{
    const int r = rowItem ? m_pStackList->row(rowItem) : -1;
    const int i = r < 0 ? -1 : FindOperatorListItemIdxByRow((unsigned int)r);
    if (i < 0 || !m_pCurrentPostProcessing || r >= (int)m_pCurrentPostProcessing->m_vOperators.size())
        return;
    const HDROperatorParameterSet& set = m_pCatalogue->m_ParameterSets[i];
    SOperator& op = m_pCurrentPostProcessing->m_vOperators[(size_t)r];
    int counts[eKinds] = {};
    for (SParameter& p : op.vParameters)
    {
        if (p.eType < 0 || p.eType >= eKinds)
            continue;
        // Counts the parameters of each kind, so the k-th slider parameter meets the k-th slider
        // of the page wherever it stands. With types slider, line, slider the second slider gets k
        // = 1.
        const int k = counts[p.eType]++;
        if (p.eType == eKindSlider)
        {
            // The preset may hold more parameters of a kind than the page has controls; the
            // surplus ones are skipped.
            if (k >= set.vSliders.size())
                continue;
            p.pfValues[0] = set.vSliders[k]->GetCenterValueF();
            set.vSliders[k]->SetResetToValueF(p.pfValues[0]);
        }
        else if (p.eType == eKindBlend)
        {
            if (k >= set.vBlendCombos.size())
                continue;
            QComboBox* combo = set.vBlendCombos[k];
            QDoubleSpinBox* spin = set.vOpacitySpinBoxes[k];
            {
                // Both controls are set without signals, since each would otherwise run the
                // write-back on its own. The values are then read back from the controls, so the
                // parameter holds exactly what they show, with the opacity at 100.
                const QSignalBlocker b1(combo);
                const QSignalBlocker b2(spin);
                combo->setCurrentIndex(0);
                spin->setValue(100.0);
            }
            p.pfValues[0] = (float)combo->currentData(Qt::UserRole).toInt();
            p.pfValues[1] = (float)spin->value();
        }
        else
        {
            const auto* list = PickerList(set, p.eType);
            if (!list || k >= list->size())
                continue;
            HDRPositionPicker* picker = (*list)[k];
            // Writes the defaults straight into the parameter, and LoadPicker() then shows those
            // same values.
            picker->GetDefaultValues(p.pfValues);
            LoadPicker(picker, p.eType, p.pfValues);
        }
    }
    // An unchecked row does not take part in the result, so its reset triggers no new calculation.
    if (rowItem->checkState() == Qt::Checked)
    {
        SetChanged();
        Q_EMIT updateCurrentPostProcessing();
    }
    updateListHeader();
}

// Handles every kind of item change, though only the check state matters here. A change of text or
// colour leaves the state equal to the stored flag and emits nothing.
void HDRPostProcessingDockWidget::operatorItemChanged(QListWidgetItem* item)
{
    const int r = item ? m_pStackList->row(item) : -1;
    if (r < 0)
        return;
    const bool active = item->checkState() == Qt::Checked;
    if (m_pCurrentPostProcessing && r < (int)m_pCurrentPostProcessing->m_vOperators.size())
        m_pCurrentPostProcessing->m_vOperators[(size_t)r].bActive = active;
    if (m_ActiveFlags.size() < m_pStackList->count())
        m_ActiveFlags.resize(m_pStackList->count());
    if (m_ActiveFlags[r] != active)
    {
        SetChanged();
        Q_EMIT updateCurrentPostProcessing();
    }
    m_ActiveFlags[r] = active;
    updateListHeader();
}

// Repeats a drag within the list on the preset's operators. OldIndexList names, for each new row,
// the row it had before: with {2, 0, 1} operators a, b, c become c, a, b.
void HDRPostProcessingDockWidget::operatorOrderChanged()
{
    if (m_pCurrentPostProcessing)
    {
        std::vector<SOperator>& ops = m_pCurrentPostProcessing->m_vOperators;
        const auto& old = HDRChosenListWidget::OldIndexList;
        // The list must have one entry per operator, each within range; otherwise the operators
        // keep their order and nothing is read out of range.
        bool valid = old.size() == (qsizetype)ops.size();
        for (unsigned int o : old)
            valid = valid && o < ops.size();
        if (valid)
        {
            const std::vector<SOperator> copy = ops;
            ops.clear();
            for (unsigned int o : old)
                ops.push_back(copy[o]);
        }
    }
    RebuildActiveFlags();
    const QListWidgetItem* current = m_pStackList->currentItem();
    if (current && current->checkState() == Qt::Checked)
    {
        SetChanged();
        Q_EMIT updateCurrentPostProcessing();
    }
}

void HDRPostProcessingDockWidget::choosenFilterButtonClicked()
{
    const QObject* s = sender();
    {
        const QSignalBlocker block(m_pStackList);
        // Highest selected row, or 0 without a selection. With row 2 of 5 selected, "up to this"
        // switches rows 0 to 2 on and rows 3 and 4 off.
        int last = 0;
        for (const QListWidgetItem* item : m_pStackList->selectedItems())
            last = std::max(last, m_pStackList->row(item));
        for (int r = 0; r < m_pStackList->count(); ++r)
        {
            QListWidgetItem* item = m_pStackList->item(r);
            bool on = item->checkState() == Qt::Checked;
            if (s == m_pStackAllActiveButton)
                on = true;
            else if (s == m_pStackUpToThisButton)
                on = r <= last;
            else if (s == m_pStackOnlyThisButton)
                on = item->isSelected();
            else if (s == m_pStackAllInActiveButton)
                on = false;
            // The signals are blocked, so switching many rows leads to a single update after the
            // loop and not to one per row.
            item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
    }
    RebuildActiveFlags();
    // operatorItemChanged() did not run, so the active states are copied into the preset here.
    // This must follow RebuildActiveFlags(), which supplies them.
    if (m_pCurrentPostProcessing)
    {
        std::vector<SOperator>& ops = m_pCurrentPostProcessing->m_vOperators;
        for (int r = 0; r < m_ActiveFlags.size() && r < (int)ops.size(); ++r)
            ops[(size_t)r].bActive = m_ActiveFlags[r];
    }
    SetChanged();
    Q_EMIT updateCurrentPostProcessing();
    updateListHeader();
}

void HDRPostProcessingDockWidget::selectOperator(int row)
{
    // The list reports -1 when it has no current row, and that must not select anything. A direct
    // call with a negative row goes on and is clamped to row 0.
    if (sender() == m_pStackList && row < 0)
        return;
    const int rows = m_pStackList->count();
    if (rows > 0)
    {
        row = std::clamp(row, 0, rows - 1);
        const int i = FindOperatorListItemIdxByRow((unsigned int)row);
        if (i >= 0)
        {
            // Rows of the same operator share one page. Its controls must therefore be loaded from
            // the selected row's values below, even if the page itself does not change.
            m_pParameterStack->setCurrentIndex(i);
            if (IsExpertMode())
                m_pParameterStack->show();
        }
        {
            // setCurrentRow() emits currentRowChanged, which would call this method again.
            const QSignalBlocker block(m_pStackList);
            m_pStackList->setCurrentRow(row);
        }
        if (i >= 0 && m_pCurrentPostProcessing && row < (int)m_pCurrentPostProcessing->m_vOperators.size())
        {
            const HDROperatorParameterSet& set = m_pCatalogue->m_ParameterSets[i];
            const SOperator& op = m_pCurrentPostProcessing->m_vOperators[(size_t)row];
            // Same pairing by kind and count as in resetOperator().
            int counts[eKinds] = {};
            for (const SParameter& p : op.vParameters)
            {
                if (p.eType < 0 || p.eType >= eKinds)
                    continue;
                const int k = counts[p.eType]++;
                if (p.eType == eKindSlider)
                {
                    if (k < set.vSliders.size())
                        set.vSliders[k]->SetResetToValueF(p.pfValues[0]);
                }
                else if (p.eType == eKindBlend)
                {
                    if (k >= set.vBlendCombos.size())
                        continue;
                    {
                        // The controls are filled without signals. parameterValueChanged() would
                        // otherwise write the combo's new mode together with the spin box's old
                        // opacity into the parameter before the opacity has been loaded.
                        const QSignalBlocker block(set.vBlendCombos[k]);
                        SelectBlendMode(set.vBlendCombos[k], (int)p.pfValues[0]);
                    }
                    set.vBlendCombos[k]->update();
                    {
                        const QSignalBlocker block(set.vOpacitySpinBoxes[k]);
                        set.vOpacitySpinBoxes[k]->setValue(p.pfValues[1]);
                    }
                    set.vOpacitySpinBoxes[k]->update();
                }
                else if (const auto* list = PickerList(set, p.eType); list && k < list->size())
                    LoadPicker((*list)[k], p.eType, p.pfValues);
            }
        }
    }
    else if (IsExpertMode())
        m_pParameterStack->hide();
    RebuildActiveFlags();
    Resize();
}

void HDRPostProcessingDockWidget::updateListHeader()
{
    m_pTonemappingCollapsible->SetHeader(tr("Tonemapping") +
                                         QStringLiteral(" (%1)").arg(m_pTonemappingListWidget->count()));
    // Hidden rows are those filtered out, so the header reads shown/all, for instance "(12/40)".
    int shown = 0;
    for (int r = 0; r < m_pPostProcessListWidget->count(); ++r)
        shown += m_pPostProcessListWidget->item(r)->isHidden() ? 0 : 1;
    m_pPostProcessCollapsible->SetHeader(tr("Post-Processing Filter") +
                                         QStringLiteral(" (%1/%2)").arg(shown).arg(m_pPostProcessListWidget->count()));
    int checked = 0;
    const int rows = m_pStackList->count();
    for (int r = 0; r < rows; ++r)
        checked += m_pStackList->item(r)->checkState() == Qt::Checked ? 1 : 0;
    m_pChosenFilterGroupBox->setTitle(tr("gewählte Filter") + QStringLiteral(" (%1/%2)").arg(checked).arg(rows));
    // The list grows with its rows plus one spare line, up to the maximum: no rows give 22 pixels,
    // 3 rows give 82, and 9 or more give 202.
    m_pStackList->setFixedHeight(20 * std::max(1, std::min(rows + 1, m_iStackListMaxRows)) + 2);
}

void HDRPostProcessingDockWidget::panoramaModeClicked()
{
    RV_UI_SetPanoramaMode(m_pPanoramaModeCheckBox->isChecked() ? 1u : 0u);
    // The merge reads the mode too.
    if (HDROperatorDocksHost::Get()->DocksSeries())
        HDROperatorDocksHost::Get()->DocksMergeAgain(false);
    SetChanged();
    Q_EMIT updateCurrentPostProcessing();
}

void HDRPostProcessingDockWidget::radiusDisplayClicked()
{
    RV_UI_SetRadiusDisplayMode(m_pRadiusDisplayButton->isChecked() ? 1u : 0u);
    SetChanged();
    Q_EMIT updateCurrentPostProcessing();
}

// ---------------------------------------------------------------------------
// Catalogue filters and search

QPushButton* HDRPostProcessingDockWidget::CategoryButton(int index) const
{
    // Returns null for an index outside the button range.
    return index >= 0 && index < eFilterButtons ? m_apCategoryButtons[index] : nullptr;
}

void HDRPostProcessingDockWidget::filterButtonClicked()
{
    const QObject* s = sender();
    // "All" and "none" set the six category buttons and leave the panorama button as it is.
    // setChecked() does not emit clicked(), so this slot is not entered again and the list is
    // filtered once.
    if (s == m_apCategoryButtons[eFilterAll] || s == m_apCategoryButtons[eFilterNone])
        for (int i = eFilterEnhance; i <= eFilterArtistic; ++i)
            m_apCategoryButtons[i]->setChecked(s == m_apCategoryButtons[eFilterAll]);
    updateFilterList();
}

void HDRPostProcessingDockWidget::ResetAllFilterButtons()
{
    // Goes through click() because filterButtonClicked() reads sender(); a direct call would not
    // set the categories.
    m_apCategoryButtons[eFilterAll]->click();
}

// Also connected to the group's collapse signal, so the margins are set to zero again after
// folding.
void HDRPostProcessingDockWidget::removeFilterButtonMargins()
{
    m_pFilterButtonLayout->setSpacing(0);
    m_pFilterButtonLayout->setContentsMargins(0, 0, 0, 0);
}

// An operator is shown if its name contains the search text, its category is switched on and, with
// the panorama button checked, it is marked for panoramas.
void HDRPostProcessingDockWidget::updateFilterList()
{
    const QString search = m_pSearchLineEdit->text();
    const bool panorama = m_apCategoryButtons[eFilterPanorama]->isChecked();
    for (int r = 0; r < m_pPostProcessListWidget->count(); ++r)
    {
        QListWidgetItem* item = m_pPostProcessListWidget->item(r);
        const int i = FindOperatorListItemIdx(item->data(Qt::UserRole).toUInt());
        if (i < 0)
            continue;
        const SOperator& t = m_pCatalogue->m_CatalogueOperators[i];
        if (!t.sDisplayName.contains(search, Qt::CaseInsensitive))
            item->setHidden(true);
        else
        {
            // The category is recognised by the item's background colour, so the category colours
            // must differ from one another. If two were equal, the later button would decide for
            // both.
            const QColor colour = item->background().color();
            for (int c = eFilterEnhance; c <= eFilterArtistic; ++c)
                if (colour == HDROperatorCatalogue::s_PPOperatorColors[c])
                    item->setHidden(!m_apCategoryButtons[c]->isChecked());
        }
        // Narrows the result further and never shows a row again. It must stay after the category
        // test, which could otherwise undo it.
        if (panorama && !t.bPanorama)
            item->setHidden(true);
    }
    updateListHeader();
}

void HDRPostProcessingDockWidget::listItemEntered(QListWidgetItem* item)
{
    auto* list = qobject_cast<QListWidget*>(sender());
    if (!item || !list)
        return;
    const int i = FindOperatorListItemIdx(item->data(Qt::UserRole).toUInt());
    if (i < 0)
        return;
    // The translation key is built from the kernel name. The tooltip is set on the whole list and
    // replaced whenever the pointer enters another item.
    const QByteArray key = QByteArrayLiteral("tooltip ") + m_pCatalogue->m_CatalogueOperators[i].Kernel.toUtf8();
    list->setToolTip(Tooltip(QCoreApplication::translate(pcCATALOGUE_CONTEXT, key.constData())));
}

// ---------------------------------------------------------------------------
// Parameter editing

const HDROperatorParameterSet* HDRPostProcessingDockWidget::CurrentPage(int* catalogueIndex) const
{
    const int row = m_pStackList->currentRow();
    const int i = row < 0 ? -1 : FindOperatorListItemIdxByRow((unsigned int)row);
    if (catalogueIndex)
        *catalogueIndex = i;
    return i < 0 ? nullptr : &m_pCatalogue->m_ParameterSets[i];
}

bool HDRPostProcessingDockWidget::IsCurrentRowChecked() const
{
    const QListWidgetItem* item = m_pStackList->currentItem();
    return item && item->checkState() == Qt::Checked;
}

// Slot for the page controls: finds the sending control, reads its value and stores it in the
// current row's operator. The value is stored for an unchecked row too; marking the change and
// emitting the update need a checked row.
void HDRPostProcessingDockWidget::parameterValueChanged()
{
    if (m_pStackList->count() == 0 || !m_pCurrentPostProcessing)
        return;
    const HDROperatorParameterSet* set = CurrentPage(nullptr);
    const int row = m_pStackList->currentRow();
    if (!set || row < 0 || row >= (int)m_pCurrentPostProcessing->m_vOperators.size())
        return;
    SOperator& op = m_pCurrentPostProcessing->m_vOperators[(size_t)row];
    const QObject* s = sender();
    const bool checked = IsCurrentRowChecked();

    // The counts give the fixed slot order: sliders, positions, lines, splines, colours, blends,
    // geometries. With 3 sliders, 1 position and 2 lines, the second line picker has index 3 + 1 +
    // 1 = 5. ParameterFor() falls back to counting if the operator does not follow that order.
    const int sliders = set->vSliders.size(), positions = set->vPositionPickers.size();
    const int lines = set->vLinePickers.size(), splines = set->vSplinePickers.size();
    const int colours = set->vColorPickers.size(), blends = set->vBlendCombos.size();

    for (int k = 0; k < sliders; ++k)
        if (s == set->vSliders[k])
        {
            SParameter* p = ParameterFor(op, eKindSlider, k, k);
            if (!p)
                return;
            const float v = set->vSliders[k]->GetValueF();
            // Smaller differences are taken as rounding and do not mark the preset as changed, yet
            // the new value is still stored and sent out.
            if (std::fabs(p->pfValues[0] - v) >= 0.0002f && checked)
                SetChanged();
            p->pfValues[0] = v;
            if (checked)
                Q_EMIT updateCurrentPostProcessing();
            return;
        }

    struct SPickerKind
    {
        const QVarLengthArray<HDRPositionPicker*, 256>* list;
        int kind;
        int offset;
        int compared;
    };
    const SPickerKind pickers[] = {
        {&set->vPositionPickers, eKindPosition, sliders, iCOMPARED_POSITION},
        {&set->vLinePickers, eKindLine, sliders + positions, iCOMPARED_LINE},
        {&set->vSplinePickers, eKindSpline, sliders + positions + lines, iCOMPARED_SPLINE},
        {&set->vColorPickers, eKindColor, sliders + positions + lines + splines, iCOMPARED_COLOR},
        {&set->vGeometryPickers, eKindGeometry, sliders + positions + lines + splines + colours + blends,
         iCOMPARED_GEOMETRY},
    };
    auto writePicker = [&](const SPickerKind& kind, int k) {
        SParameter* p = ParameterFor(op, kind.kind, k, kind.offset + k);
        if (!p)
            return;
        // Starts as zeros, so entries the picker does not fill are stored as 0 and not as
        // leftovers from the stack.
        float values[SParameter::iMAX_VALUES] = {};
        (*kind.list)[k]->GetValues(values);
        // Must come before the copy, which overwrites the values it compares with.
        if (checked && !std::equal(values, values + kind.compared, p->pfValues))
            SetChanged();
        std::copy(values, values + SParameter::iMAX_VALUES, p->pfValues);
        if (checked)
            Q_EMIT updateCurrentPostProcessing();
    };
    // The first four kinds stand before the blends in the slot order; the geometry entry, index 4,
    // is handled after them.
    for (int n = 0; n < 4; ++n)
        for (int k = 0; k < pickers[n].list->size(); ++k)
            if (s == (*pickers[n].list)[k])
                return writePicker(pickers[n], k);

    for (int k = 0; k < blends; ++k)
        if (s == set->vBlendCombos[k] || s == set->vOpacitySpinBoxes[k])
        {
            // Combo and spin box share one parameter: value 0 is the mode, value 1 the opacity.
            // Whichever was the sender, both are read and written together.
            SParameter* p = ParameterFor(op, eKindBlend, k, sliders + positions + lines + splines + colours + k);
            if (!p)
                return;
            const float m = (float)set->vBlendCombos[k]->currentData(Qt::UserRole).toInt();
            const float o = (float)set->vOpacitySpinBoxes[k]->value();
            if ((std::fabs(p->pfValues[0] - m) >= 0.002f || std::fabs(p->pfValues[1] - o) >= 0.001f) && checked)
                SetChanged();
            p->pfValues[0] = m;
            p->pfValues[1] = o;
            if (checked)
                Q_EMIT updateCurrentPostProcessing();
            return;
        }

    for (int k = 0; k < pickers[4].list->size(); ++k)
        if (s == (*pickers[4].list)[k])
            return writePicker(pickers[4], k);
}

void HDRPostProcessingDockWidget::opactiySpinBoxValueChanged()
{
    // Value changes that arrive while the calculating mode is 1 are dropped. Otherwise the plain
    // call below keeps the spin box as sender(), which the search for the control depends on.
    if (RV_UI_GetIsCalculatingMode() == 1)
        return;
    parameterValueChanged();
}

// Plays a slider through its whole range and back to its start while the image follows. The method
// runs its own event loop until the sweep ends, a key is pressed or the animation mode is reset
// from outside.
void HDRPostProcessingDockWidget::sliderButtonPressed()
{
    int i = -1;
    const HDROperatorParameterSet* set = CurrentPage(&i);
    if (!set)
        return;
    int k = -1;
    for (int n = 0; n < set->vSliderButtons.size(); ++n)
        if (sender() == set->vSliderButtons[n])
            k = n;
    // A sender that is not a slider button of this page, or a button without a slider, starts
    // nothing.
    if (k < 0 || k >= set->vSliders.size())
        return;
    HDRImagePreview* preview = HDROperatorDocksHost::Get()->DocksImagePreview();

    COptions* options = COptions::getInstance();
    // Declining the question returns before any rendering setting is touched, so there is nothing
    // to restore.
    if (!options->m_bPreviewMode)
    {
        HDRDialogService::SQuestionRequest request;
        request.parent = this;
        request.icon = QMessageBox::Question;
        request.title = tr("Titel Echtzeit-Wiedergabe");
        request.text = tr("Message Echtzeit-Wiedergabe nur im Preview Mode");
        request.yesText = tr("Ja");
        request.noText = tr("Nein");
        request.styleSheet = QLatin1String(pcQUESTION_STYLE);
        if (!HDRDialogService::Ask(request))
            return;
        if (preview && preview->PreviewModeButton())
            preview->PreviewModeButton()->click();
    }
    if (HDRStatistic* statistic = HDROperatorDocksHost::Get()->DocksStatistic())
        statistic->HandleValue(QStringLiteral("m_iAnimModeUsed"), 1);

    const float sampleRate = RV_UI_GetKernelSampleRate();
    const float exponent = RV_UI_GetKernelExponent();
    // Puts back the two rendering values changed for the sweep. It runs in the last step, before
    // the final frame, and again after the loop, where repeating it does no harm.
    auto restore = [&] {
        RV_UI_SetKernelSampleRate(sampleRate);
        RV_UI_SetKernelExponent(exponent);
    };
    RV_UI_SetKernelSampleRate(0.45f);
    // Raises the exponent to at least 3.5; a higher one chosen by the user stays.
    if (exponent < 3.5f)
        RV_UI_SetKernelExponent(3.5f);

    // The sweep changes the preset: the project has unsaved changes.
    HDROperatorDocksHost::Get()->DocksMarkProjectChanged();
    QCoreApplication::processEvents();
    // Events already waiting were handled by the call above. Setting the modes after it keeps an
    // earlier key press from ending the sweep at once.
    RV_UI_SetAnimMode(1);
    RV_UI_SetKeyPressedMode(0);

    HDRSlider* slider = set->vSliders[k];
    // Kept as the slider's integer, so the start position comes back exactly despite the rounding
    // of 1500 additions.
    const int startValue = slider->GetValueInt();
    double pos = slider->GetValueF();
    double frameTime = 0.0;
    // 1500 steps of 1/750 add up to 2.0, one full way there and back. From 0.25 the position runs
    // to 2.25, which the folding below maps to 1, then 0, then 0.25 again.
    constexpr int iSTEPS = 1500;
    constexpr double fSTEP = 1.0 / 750.0;
    constexpr double fFRAME_MS = 3.5;
    for (int j = 0; j < iSTEPS; ++j)
    {
        QCoreApplication::processEvents();
        // Jumps to the last step instead of leaving the loop, so the clean-up there still runs and
        // a final frame is drawn.
        if (RV_UI_GetKeyPressedMode() != 0 || RV_UI_GetAnimMode() != 1)
            j = iSTEPS - 1;
        pos += fSTEP;
        // Folds the running position into 0 to 1: 0.8 stays 0.8, 1.3 becomes 0.7 and 2.2 becomes
        // 0.2.
        const double v = pos <= 1.0 ? pos : (pos <= 2.0 ? 2.0 - pos : pos - 2.0);
        slider->SetValueF((float)v);
        if (j == iSTEPS - 1)
        {
            // The quality settings and the animation mode go back before the last frame is drawn,
            // so that the frame which stays visible is calculated normally.
            restore();
            RV_UI_SetAnimMode(0);
            // A completed sweep returns to the start value. After a key press the slider stays
            // where it was stopped, and the code below stores that value.
            if (RV_UI_GetKeyPressedMode() == 0)
                slider->SetValueInt(startValue);
            QCoreApplication::processEvents();
        }
        // Skips drawing to make up for slow frames, so the pace stays roughly even. After a 10 ms
        // frame two steps are skipped, 10 to 6.5 to 3, and the next one is drawn. The last step is
        // never skipped.
        if (frameTime >= fFRAME_MS && j < iSTEPS - 1)
        {
            frameTime -= fFRAME_MS;
            continue;
        }
        const double start = RV_UI_GetActualTime();
        // Row and parameter are looked up again for each frame, because the events handled above
        // may have changed the selection or the preset.
        const int row = m_pStackList->currentRow();
        if (m_pCurrentPostProcessing && row >= 0 && row < (int)m_pCurrentPostProcessing->m_vOperators.size())
        {
            // Sliders come first in the slot order, so the slider number serves as the parameter
            // index as well.
            if (SParameter* p = ParameterFor(m_pCurrentPostProcessing->m_vOperators[(size_t)row], eKindSlider, k, k))
                p->pfValues[0] = slider->GetValueF();
            if (IsCurrentRowChecked())
            {
                m_pCurrentPostProcessing->m_bChanged = true;
                m_pCurrentPostProcessing->m_bSharedSettingsChanged = true;
                Q_EMIT updateCurrentPostProcessing();
            }
        }
        frameTime = RV_UI_CalcTimeDifference(start);
        RV_UI_SetAnimModeFrameTime((float)frameTime);
        if (preview)
        {
            // Turns the 0 to 1 position into the slider's own range for the display: with a range
            // of 0 to 200, a position of 0.5 shows 100.
            const int value = (int)(slider->minimum() + (slider->maximum() - slider->minimum()) * slider->GetValueF());
            preview->SetDisplayText(slider->GetName() + QLatin1Char(' ') + QString::number(value) +
                                    slider->GetUnit());
        }
    }
    restore();
}

void HDRPostProcessingDockWidget::textureButtonPressed()
{
    const HDROperatorParameterSet* set = CurrentPage(nullptr);
    CTextureSelector* textures = HDROperatorDocksHost::Get()->DocksTextureSelector();
    if (!set || !textures)
        return;
    for (int k = 0; k < set->vSliderButtons.size() && k < set->vSliders.size(); ++k)
        if (sender() == set->vSliderButtons[k])
        {
            HDRSlider* slider = set->vSliders[k];
            // A negative slot means that no texture was chosen, and the slider then keeps its
            // value.
            const int slot = textures->Show(slider);
            if (slot >= 0)
            {
                slider->SetValueInt(slot);
                // Emitted by the slider itself, so that a receiver such as parameterValueChanged()
                // sees the slider as sender().
                Q_EMIT slider->valueUpdated();
            }
            return;
        }
}

void HDRPostProcessingDockWidget::geometryButtonPressed()
{
    const HDROperatorParameterSet* set = CurrentPage(nullptr);
    if (!set)
        return;
    const QObject* s = sender();
    HDRPositionPicker* picker = nullptr;
    enum
    {
        eNone,
        eEdit,
        eCopy,
        ePaste,
        eClear
    } action = eNone;
    // Finds both the action and the picker from the pressed button. The button lists can be
    // shorter than the picker list, hence the bounds test before each comparison.
    for (int k = 0; k < set->vGeometryPickers.size(); ++k)
    {
        if (k < set->vGeometryEditButtons.size() && s == set->vGeometryEditButtons[k])
            action = eEdit, picker = set->vGeometryPickers[k];
        if (k < set->vGeometryCopyButtons.size() && s == set->vGeometryCopyButtons[k])
            action = eCopy, picker = set->vGeometryPickers[k];
        if (k < set->vGeometryPasteButtons.size() && s == set->vGeometryPasteButtons[k])
            action = ePaste, picker = set->vGeometryPickers[k];
        if (k < set->vGeometryDeleteButtons.size() && s == set->vGeometryDeleteButtons[k])
            action = eClear, picker = set->vGeometryPickers[k];
    }
    if (!picker)
        return;
    RV_Diag(RV_DIAG_INFO, "corresponding GeometryPicker found\n");
    // Dock-wide clipboard of 32 geometries with 8 floats each; geometry n lies at 8n to 8n + 7, so
    // geometry 3 fills 24 to 31.
    float* g = m_GeometryValues;
    switch (action)
    {
    case eEdit:
        if (CGeometryPainter* editor = HDROperatorDocksHost::Get()->DocksGeometryPainter())
        {
            const QListWidgetItem* item = m_pStackList->currentItem();
            editor->Show(picker, item ? item->text() : QString());
        }
        break;
    case eCopy:
        // The clipboard serves all operators, so the first copy enables the paste buttons on every
        // page and not just on this one.
        for (const HDROperatorParameterSet& page : m_pCatalogue->m_ParameterSets)
            for (QPushButton* paste : page.vGeometryPasteButtons)
                paste->setEnabled(true);
        for (unsigned int n = 0; n < 32; ++n)
            picker->GetGeometry(&g[8 * n], &g[8 * n + 1], &g[8 * n + 2], &g[8 * n + 3], &g[8 * n + 4],
                                &g[8 * n + 5], &g[8 * n + 6], &g[8 * n + 7], n);
        m_bGeometryClipboardFilled = true;
        break;
    case ePaste:
        // Tests the clipboard first, so no question appears when there is nothing to paste.
        // Declining leaves the picker unchanged.
        if (!m_bGeometryClipboardFilled ||
            !AskSafety(tr("Geometrien einfügen"), tr("Sollen alle Geometrien aus dem Zwischenspeicher eingefügt werden?")))
            return;
        for (unsigned int n = 0; n < 32; ++n)
            picker->SetGeometry(g[8 * n], g[8 * n + 1], g[8 * n + 2], g[8 * n + 3], g[8 * n + 4], g[8 * n + 5],
                                g[8 * n + 6], g[8 * n + 7], n);
        // Called once after all 32 geometries are set, so the update covers the complete set.
        picker->ForceValueUpdate();
        break;
    case eClear:
        if (!AskSafety(tr("Alle Geometrien löschen"), tr("Sollen alle Geometrien für diesen Effekt entfernt werden?")))
            return;
        picker->ResetToDefaultValues();
        picker->ForceValueUpdate();
        break;
    case eNone:
        break;
    }
}

// ---------------------------------------------------------------------------
// Modes, groups and services

bool HDRPostProcessingDockWidget::IsExpertMode() const
{
    // The null test lets this be called before the mode buttons exist.
    return m_pExpertModeButton && m_pExpertModeButton->isChecked();
}

// Sets both buttons explicitly. Clicking the active mode again would otherwise uncheck it and
// leave neither mode chosen.
void HDRPostProcessingDockWidget::modeButtonClicked()
{
    const bool expert = sender() == m_pExpertModeButton;
    m_pExpertModeButton->setChecked(expert);
    m_pFinishModeButton->setChecked(!expert);
    if (expert)
        RecalcExpertInfoArea();
    SetupDockWidgetByMode();
}

// Switches to finish mode without looking at sender(), so other code can call it directly.
void HDRPostProcessingDockWidget::finishModeButtonClicked()
{
    m_pExpertModeButton->setChecked(false);
    m_pFinishModeButton->setChecked(true);
    SetupDockWidgetByMode();
}

void HDRPostProcessingDockWidget::SetupDockWidgetByMode()
{
    QWidget* const expertWidgets[] = {m_pTonemappingCollapsible, m_pPostProcessCollapsible, m_pChosenFilterGroupBox,
                                      m_pExpertInfoArea};
    QWidget* const finishWidgets[] = {m_pMultipleTonemappingArea, m_pOptimizerArea, m_pStencilArea, m_pSCAArea};
    // Hidden in both modes, although the constructor builds these areas.
    QWidget* const neverShown[] = {m_pGreyConversionArea, m_pFilmTypeArea, m_pStructureArea, m_pWebAnimArea};
    if (m_pExpertModeButton->isChecked())
    {
        for (QWidget* w : expertWidgets)
            w->show();
        // The pages follow the row count here and not a plain show(), since an empty list has no
        // operator to edit.
        ShowParameterStackByRows();
        for (QWidget* w : finishWidgets)
            w->hide();
        for (QWidget* w : neverShown)
            w->hide();
    }
    if (m_pFinishModeButton->isChecked())
    {
        for (QWidget* w : expertWidgets)
            w->hide();
        m_pParameterStack->hide();
        for (QWidget* w : finishWidgets)
            w->show();
        for (QWidget* w : neverShown)
            w->hide();
    }
    if (m_pParameterStackGap)
    {
        m_pParameterStackGap->changeSize(0, m_pFinishModeButton->isChecked() ? 0 : iPARAMETER_STACK_GAP,
                                         QSizePolicy::Minimum, QSizePolicy::Fixed);
        // Qt does not notice changeSize() by itself; the layout must be invalidated for the new
        // gap to take effect.
        ContentLayout()->invalidate();
    }
    Resize();
}

// The path must end with a separator, because the file name is appended to it directly. While it
// is empty, the folding states are neither read nor written.
void HDRPostProcessingDockWidget::SetInitialUserPath(const QString& path)
{
    m_sInitialUserPath = path;
}

void HDRPostProcessingDockWidget::CollapsiblesFromSettings()
{
    if (m_sInitialUserPath.isEmpty())
        return;
    QSettings settings(m_sInitialUserPath + QStringLiteral("collapsibles.ini"), QSettings::IniFormat);
    const std::pair<const char*, HDRCollapsible*> groups[] = {{pcKEY_TONEMAPPING, m_pTonemappingCollapsible},
                                                              {pcKEY_POSTPROCESS, m_pPostProcessCollapsible},
                                                              {pcKEY_RADAR, m_pRadarCollapsible}};
    for (const auto& [key, group] : groups)
        if (settings.contains(QLatin1String(key)))
            group->Collapse(settings.value(QLatin1String(key)).toBool());
}

void HDRPostProcessingDockWidget::CollapsiblesToSettings()
{
    if (m_sInitialUserPath.isEmpty())
        return;
    // The keys written here must be the ones CollapsiblesFromSettings() reads. All three states
    // are written in one edit of the file.
    HDRSafeFile::EditSettings(m_sInitialUserPath + QStringLiteral("collapsibles.ini"), [this](QSettings& settings) {
        settings.setValue(QLatin1String(pcKEY_TONEMAPPING), m_pTonemappingCollapsible->IsOpened());
        settings.setValue(QLatin1String(pcKEY_POSTPROCESS), m_pPostProcessCollapsible->IsOpened());
        settings.setValue(QLatin1String(pcKEY_RADAR), m_pRadarCollapsible->IsOpened());
    });
}

// Appends to text and does not replace it, so several widgets can add their part to one help text.
void HDRPostProcessingDockWidget::GetInfoText(QString& text)
{
    m_sInfoText = tr("HDRPostProcessingDockWidget") + tr("HDRPostProcessingDockWidget RealtimeAnimMode") +
                  tr("HDRPostProcessingDockWidget PanoramaMode") + QStringLiteral("</br>");
    text += m_sInfoText;
}

void HDRPostProcessingDockWidget::SetDynamicStyleSheets()
{
    // Replaces the theme placeholders in a fresh copy of the template, so it can be called again
    // after a theme change.
    if (m_pSearchLineEdit)
        m_pSearchLineEdit->setStyleSheet(GUI::ReplaceStyleSheetCodes(QLatin1String(pcSEARCH_STYLE), 0x7fffffff));
}

void HDRPostProcessingDockWidget::Resize()
{
    // Call after showing, hiding or exchanging areas or pages, so that the content takes on its
    // new size.
    ContentWidget()->adjustSize();
}

void HDRPostProcessingDockWidget::paintEvent(QPaintEvent* event)
{
    // Calls QDockWidget directly, so a paintEvent() that HDRDockWidget may define is not run.
    QDockWidget::paintEvent(event);
}

void HDRPostProcessingDockWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
}
