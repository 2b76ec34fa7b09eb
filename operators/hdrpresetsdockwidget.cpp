// The presets dock: construction, library, layout, filters, previews and the
// project section; see hdrpresetsdockwidget.h. The file handlers are in
// hdrpresetsdockfiles.cpp.
#include "operators/hdrpresetsdockwidget.h"

#include "engine/core/RV_diagnostics.h"
#include "model/addons.h"
#include "model/postprocessing.h"
#include "model/projectfiles.h"
#include "operators/hdroperatordockshost.h"
#include "services/hdrfolders.h"
#include "services/hdrprogressthread.h"
#include "widgets/TW_Global.h"
#include "widgets/hdrdialogservice.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>
#include <vector>

// Keeps one tile per preset file in m_vTiles and shows those that pass the category buttons and
// the search text. Filter changes run through setAllVisibleStates, which marks the tiles, and end
// in ReLayout, which shows them in the grid. The highlighted tile is the selection; choosing one
// leaves the dock as an updatePostProcessing signal, while a timer works through the outstanding
// previews between other events. Saving a project writes changed presets as file copies plus exact
// values. Loading puts those back into the tiles that own them and leaves the selection and scroll
// position for the next CreateAllPreviews to apply.
HDRPresetsDockWidget* g_pHDRPresetsDockWidget = nullptr;
HDRPresetsDockWidget* HDRPresetsDockWidget::s_pInstance = nullptr;
// Called by LoadLibrary after its error message. It can be replaced or emptied; LoadLibrary then
// returns, and the dock is left without tiles.
std::function<void()> HDRPresetsDockWidget::s_fnNoShippedPresets = [] { std::exit(-1); };

namespace
{
// The progress category of a project save.
constexpr unsigned int uiPROJECT_SAVE_CATEGORY = 9;

// The STYLE_ words are placeholders, not style sheet values. searchStyleSheet passes the text
// through GUI::ReplaceStyleSheetCodes before the search field gets it.
const char* const pcSEARCH_STYLE =
    "QLineEdit { border: 1px solid #STYLE_BORDERCOLOR; border-radius: STYLE_BORDERRADIUS-3; background: "
    "qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop:0 #STYLE_BACKGROUND+5, stop:1 #STYLE_BACKGROUND+4); "
    "background-image: url(:/icons/silk/16x16/FilterSearch.png); background-repeat: no-repeat; background-position: left center; color: #STYLE_TEXTCOLOR; font-weight: bold; }       "
    "QLineEdit::hover { border: 1px solid #STYLE_BORDERCOLOR+1; border-radius: STYLE_BORDERRADIUS-3; background: "
    "qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop:0 #STYLE_BACKGROUND+6, stop:1 #STYLE_BACKGROUND+5); "
    "background-image: url(:/icons/silk/16x16/FilterSearch.png); background-repeat: no-repeat; background-position: left center; color: #STYLE_TEXTCOLOR; font-weight: bold; }";

// One category button: the untranslated caption, the key compared with a preset's m_sCategory, and
// the title row the button goes into.
struct SCategory
{
    const char* pcCaption;
    const char* pcKey;
    // Indexes the six row slots in CreateTitleWidget, so it has to stay within 0 to 5.
    int iRow;
};
// The order has to match the iBUTTON_ constants, because the buttons are appended in this order
// and then addressed by index. Projects also store the checked states by index (Filter/Button0,
// Filter/Button1 and so on), so moving an entry changes what an existing project file means.
const SCategory s_aCategories[HDRPresetsDockWidget::iBUTTON_COUNT] = {
    {QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Alle"), "", 1},
    {QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Benutzer"), "user", 1},
    {QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Natürlich"), "natural", 2},
    {QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Surreal"), "surreal", 2},
    {QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Landschaft"), "landscape", 3},
    {QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Architektur"), "architecture", 3},
    {QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Monochrom"), "monochrome", 4},
    {QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Künstlerisch"), "artistic", 4},
    {QT_TRANSLATE_NOOP("HDRPresetsDockWidget", "Favouriten"), "favourites", 5},
};

// Without a slash lastIndexOf gives -1, so mid starts at 0 and the whole text comes back. Only
// forward slashes count as separators: "a/b/pp_vu_x.ini" gives "pp_vu_x.ini".
QString fileNameOf(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// The exact values of the preset copies in a project. A preset file keeps
// thousandths and no geometries, so a copy alone gives back a changed chain
// only approximately; the project file therefore also keeps, per copy, every
// parameter of every operator at full float precision: "PresetsDock/
// ExactValues/<n>/File" names the copy, ".../Operator_%06i/Kernel" and
// ".../Operator_%06i/Parameter_%1" ("kind value value ..." up to the last
// value that is not 0) describe operator i as written to the copy.
const QString pcEXACT_VALUES = QStringLiteral("PresetsDock/ExactValues");

// Pads the index to six digits: operator 3 is stored under "Operator_000003". Writer and reader
// both take the name from here, so they cannot drift apart.
QString exactOperatorGroup(size_t index)
{
    return QString::asprintf("Operator_%06i", (int)index);
}

// Has to be called between beginWriteArray and endArray, since it only sets the array index and
// writes keys relative to it. `entry` counts from 0 and must rise by one per copy, so that the
// reader meets no gaps.
void writeExactValues(QSettings& settings, int entry, const QString& copyName, const CPostProcessing& pp)
{
    settings.setArrayIndex(entry);
    settings.setValue(QStringLiteral("File"), copyName);
    for (size_t i = 0; i < pp.m_vOperators.size(); ++i)
    {
        const SOperator& op = pp.m_vOperators[i];
        settings.beginGroup(exactOperatorGroup(i));
        settings.setValue(QStringLiteral("Kernel"), op.Kernel);
        for (int j = 0; j < op.vParameters.size(); ++j)
        {
            const SParameter& parameter = op.vParameters[j];
            // Cuts only the zeros at the end, so the values before them keep their positions: 0.5
            // 0 2 0 0 is stored as 0.5 0 2. If every value is 0, n reaches 0 and the text holds
            // the kind alone.
            int n = SParameter::iMAX_VALUES;
            while (n > 0 && parameter.pfValues[n - 1] == 0.0f)
                --n;
            QStringList fields{QString::number(parameter.eType)};
            // Nine significant digits are enough for any finite float to come back bit for bit;
            // 0.1f is written as 0.100000001.
            for (int k = 0; k < n; ++k)
                fields << QString::number((double)parameter.pfValues[k], 'g', 9);
            settings.setValue(QStringLiteral("Parameter_%1").arg(j), fields.join(QLatin1Char(' ')));
        }
        settings.endGroup();
    }
}

// One stored exact parameter; false when the text is damaged.
bool readExactParameter(const QString& text, SParameter& parameter)
{
    const QStringList fields = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The text needs a kind and may carry at most iMAX_VALUES values. The upper limit keeps the
    // index k - 1 below inside pfValues.
    if (fields.isEmpty() || fields.size() > 1 + SParameter::iMAX_VALUES)
        return false;
    bool ok = false;
    // Starts from a fresh parameter, because the text may hold fewer values than the array and
    // nothing from the caller's object should show through. After a failure the parameter may be
    // partly filled, so its content counts only when the result is true.
    parameter = SParameter();
    parameter.eType = fields[0].toInt(&ok);
    if (!ok || parameter.eType < 0 || parameter.eType > 6)  // 6: geometry, the last kind
        return false;
    for (int k = 1; k < fields.size(); ++k)
    {
        const float v = fields[k].toFloat(&ok);
        // toFloat accepts the words "inf" and "nan" as numbers, hence the extra test for a finite
        // value.
        if (!ok || !std::isfinite(v))
            return false;
        parameter.pfValues[k - 1] = v;
    }
    return true;
}

// Whether the exact parameters are those the copy read back: the same kinds
// and the same stored thousandths for every kind a preset file keeps.
bool agreesWithCopy(const QVector<SParameter>& exact, const SOperator& copy)
{
    // j walks the copy's parameters and advances only for kinds that have values. Exact kinds a,
    // g, b therefore agree with a copy holding a, b when the value count of g is 0.
    int j = 0;
    for (const SParameter& e : exact)
    {
        const int values = SParameter::ValueCount(e.eType);
        if (values == 0)
            continue;
        if (j >= copy.vParameters.size() || copy.vParameters[j].eType != e.eType)
            return false;
        // Compares the encoded forms, not the floats: an exact 0.1234567 and the 0.123 read from
        // the copy differ as floats, although the file stores them alike.
        for (int k = 0; k < values; ++k)
            if (CPostProcessing::EncodeValue(e.pfValues[k]) !=
                CPostProcessing::EncodeValue(copy.vParameters[j].pfValues[k]))
                return false;
        ++j;
    }
    // Parameters left over in the copy mean that the two describe different operators, so this is
    // a mismatch as well.
    return j == copy.vParameters.size();
}

// One operator of a stored exact record; `bValid` false when its text is damaged.
struct SExactOperator
{
    QString sKernel;
    bool bValid = true;
    QVector<SParameter> vParameters;
};

// The exact record stored for the copy `copyName`; empty when there is none.
std::vector<SExactOperator> readExactRecord(QSettings& settings, const QString& copyName)
{
    std::vector<SExactOperator> record;
    const int entries = settings.beginReadArray(pcEXACT_VALUES);
    // Stops at the first entry with this name that yields an operator, so with duplicate names the
    // earlier one wins. The body leaves by continue or break and never by return, which makes sure
    // endArray is reached.
    for (int e = 0; e < entries && record.empty(); ++e)
    {
        settings.setArrayIndex(e);
        if (settings.value(QStringLiteral("File")).toString() != copyName)
            continue;
        for (size_t i = 0; i < (size_t)CPostProcessing::iMAX_OPERATORS; ++i)
        {
            settings.beginGroup(exactOperatorGroup(i));
            const QVariant kernel = settings.value(QStringLiteral("Kernel"));
            // A missing Kernel key marks the end of the chain. The group has to be closed before
            // the break, otherwise the calls after it would still work below this operator's
            // group.
            if (!kernel.isValid())
            {
                settings.endGroup();
                break;
            }
            SExactOperator op;
            op.sKernel = kernel.toString();
            // Parameters are numbered without gaps, so the first missing key ends the list. A
            // damaged text also ends it, but the operator is still added to the record and so
            // keeps its place in the sequence.
            for (int j = 0; j < CPostProcessing::iMAX_PARAMETERS && op.bValid; ++j)
            {
                const QVariant text = settings.value(QStringLiteral("Parameter_%1").arg(j));
                if (!text.isValid())
                    break;
                SParameter parameter;
                op.bValid = readExactParameter(text.toString(), parameter);
                op.vParameters.append(parameter);
            }
            settings.endGroup();
            record.push_back(op);
        }
    }
    settings.endArray();
    return record;
}

// Gives the operators that `pp` read from the copy `copyName` their exact
// parameters back. Operators the copy left out (unknown kernels) are
// skipped by kernel name; an operator whose exact record is damaged or does
// not agree with the copy keeps what the copy gave.
void readExactValues(QSettings& settings, const QString& copyName, CPostProcessing& pp)
{
    // Both lists are in chain order, so r only moves forward. With a record of A, X, B and a copy
    // that gave A, B, the second step passes over X and pairs B with B. Two operators with the
    // same kernel pair up in their order.
    const std::vector<SExactOperator> record = readExactRecord(settings, copyName);
    size_t r = 0;
    for (SOperator& op : pp.m_vOperators)
    {
        while (r < record.size() && record[r].sKernel != op.Kernel)
            ++r;
        // The kernel was not found in the rest of the record, so nothing is left to pair; this
        // operator and the ones after it keep the copy's values.
        if (r == record.size())
            return;
        // The record is used up even when it is refused below, so a following operator with the
        // same kernel gets the next record and not this one again.
        const SExactOperator& exact = record[r++];
        if (!exact.bValid || !agreesWithCopy(exact.vParameters, op))
            continue;
        // Replaces the whole list and not just the values, because the exact record can hold kinds
        // that the copy does not have.
        op.vParameters.clear();
        for (const SParameter& parameter : exact.vParameters)
            op.vParameters.append(parameter);
    }
}
}  // namespace

// ---------------------------------------------------------------------------
// Construction

HDRPresetsDockWidget::HDRPresetsDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
    ContentLayout()->setSizeConstraint(QLayout::SetFixedSize);
    ContentLayout()->setContentsMargins(5, 11, 5, 11);
    // The outer scroll area never shows bars; only the tile area created below scrolls, and the
    // title with its buttons stays in place.
    ScrollArea()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollArea()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollArea()->setStyleSheet(
        GUI::ReplaceStyleSheetCodes(QStringLiteral("QScrollArea { background-color: transparent; border: 0px solid "
                                              "#STYLE_MAINCOLOR-2; }"),
                               0x7FFFFFFF));
    setMinimumHeight(300);

    m_pTitleWidget = CreateTitleWidget();
    ContentLayout()->addWidget(m_pTitleWidget);

    m_pTileScrollArea = new QScrollArea(this);
    m_pTileScrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pTileScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pTileScrollArea->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pTileScrollArea->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    // Parent of all tiles. Its grid uses SetFixedSize, so the widget follows the space the shown
    // tiles need, and the scroll range follows the widget.
    m_pTileWidget = new QWidget(this);
    m_pTileGrid = new QGridLayout(m_pTileWidget);
    m_pTileGrid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pTileGrid->setSizeConstraint(QLayout::SetFixedSize);
    m_pTileGrid->setContentsMargins(2, 2, 2, 2);
    m_pTileGrid->setSpacing(5);
    m_pTileScrollArea->setWidget(m_pTileWidget);
    ContentLayout()->addWidget(m_pTileScrollArea);

    // Needs the tile widget, which becomes the parent of each new tile. The tag list, button
    // states and counts further down are worked out from the tiles, so they have to come after
    // this call.
    LoadLibrary();

    // The main window connects both updatePostProcessing signals to its slots
    // of the same signatures (its recompute wiring).
    connect(&m_PreviewTimer, &QTimer::timeout, this, &HDRPresetsDockWidget::createOnePreview);

    FillFilterTagComboBoxFromPresets();
    g_pHDRPresetsDockWidget = this;
    s_pInstance = this;
    resetLabelHighlights();
    EnableFilterButtons();
    // Without a button this only applies the current state, in which "Alle" is checked. No preset
    // is selected and no signal goes out during construction.
    filterButtonClickedBy(nullptr);
    UpdateFilterButtonsTexts();
}

HDRPresetsDockWidget::~HDRPresetsDockWidget()
{
    // Stops the ticks before the buffer goes, because DeleteBuffer is static and so does not
    // belong to one tile.
    m_PreviewTimer.stop();
    CPostProcessing::DeleteBuffer();
    // A dock built later has taken over both pointers in its constructor; destroying the earlier
    // one must not clear them.
    if (g_pHDRPresetsDockWidget == this)
        g_pHDRPresetsDockWidget = nullptr;
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

QWidget* HDRPresetsDockWidget::CreateTitleWidget()
{
    auto* title = new QWidget(this);
    auto* layout = new QVBoxLayout(title);
    layout->setContentsMargins(2, 0, 2, 2);
    layout->setSpacing(2);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // A row is created when its first button arrives, so the rows appear in the order in which the
    // category table first names them.
    QHBoxLayout* rows[6] = {};
    for (int i = 0; i < iBUTTON_COUNT; ++i)
    {
        const SCategory& c = s_aCategories[i];
        if (!rows[c.iRow])
        {
            rows[c.iRow] = new QHBoxLayout();
            rows[c.iRow]->setContentsMargins(0, 0, 0, 0);
            rows[c.iRow]->setSpacing(16);
            layout->addLayout(rows[c.iRow]);
        }
        // Only the buttons of row 1 get a fixed height of 20; -1 leaves the others at their own
        // height.
        HDRCategoryButton* button = CreateCategoryButton(title, tr(c.pcCaption), QString::fromLatin1(c.pcKey),
                                                    c.iRow == 1 ? 20 : -1);
        rows[c.iRow]->addWidget(button);
    }
    m_iFavouritesIndex = iBUTTON_FAVOURITES;
    HDRCategoryButton* favourites = m_vCategoryButtons[iBUTTON_FAVOURITES];
    // Twice the fixed button width plus 4: 140 * 2 + 4 = 284. The category buttons have to exist
    // by now, since this width and the file buttons' width are taken from the first of them.
    const int wide = m_vCategoryButtons[0]->width() * 2 + 4;
    favourites->setFixedWidth(wide);
    favourites->setFixedHeight(18);
    favourites->setIcon(QIcon::fromTheme(QStringLiteral("PresetFavourite"), QIcon()));

    // Adds the line at the current end of the layout, so the place of each call decides where the
    // line appears.
    auto separator = [&] {
        auto* line = new QWidget(title);
        line->setFixedHeight(2);
        line->setStyleSheet(QStringLiteral("border: 2px solid black;"));
        layout->addWidget(line);
    };
    separator();
    auto* combineRow = new QHBoxLayout();
    combineRow->setContentsMargins(0, 0, 0, 0);
    combineRow->setSpacing(16);
    combineRow->setAlignment(Qt::AlignLeft);
    m_pCombineButton = new QPushButton(tr("Kombinieren"), title);
    m_pCombineButton->setFixedSize(wide, 18);
    m_pCombineButton->setToolTip(HDRPresetTooltip(tr("tooltip Votreinstellungen kombinieren")));
    connect(m_pCombineButton, &QPushButton::clicked, this, &HDRPresetsDockWidget::combineButtonClicked);
    combineRow->addWidget(m_pCombineButton);
    layout->addLayout(combineRow);
    separator();

    auto* fileRow = new QHBoxLayout();
    fileRow->setContentsMargins(0, 0, 0, 0);
    // As wide as the rows of category buttons above it.
    fileRow->setSpacing(10);
    fileRow->setAlignment(Qt::AlignLeft);
    // 140 - 18 = 122. With the 32 wide shop button and two gaps of 10 the row takes 122 + 10 + 32
    // + 10 + 122 = 296, the same as two category buttons with their gap, 140 + 16 + 140.
    const int fileWidth = m_vCategoryButtons[0]->width() - 18;
    m_pImportButton = new QPushButton(tr("Preset Import"), title);
    m_pImportButton->setFixedSize(fileWidth, 28);
    m_pImportButton->setToolTip(HDRPresetTooltip(tr("Tooltip Preset Import")));
    connect(m_pImportButton, &QPushButton::clicked, this, &HDRPresetsDockWidget::importButtonClicked);
    m_pShopButton = new QPushButton(title);
    m_pShopButton->setIcon(QIcon::fromTheme(QStringLiteral("ShopPage"), QIcon()));
    m_pShopButton->setFixedSize(32, 32);
    m_pShopButton->setToolTip(HDRPresetTooltip(tr("Tooltip Shop")));
    connect(m_pShopButton, &QPushButton::clicked, this, &HDRPresetsDockWidget::shopButtonClicked);
    m_pExportButton = new QPushButton(tr("Preset Export"), title);
    m_pExportButton->setFixedSize(fileWidth, 28);
    m_pExportButton->setToolTip(HDRPresetTooltip(tr("Tooltip Preset Export")));
    connect(m_pExportButton, &QPushButton::clicked, this, &HDRPresetsDockWidget::exportButtonClicked);
    fileRow->addWidget(m_pImportButton);
    fileRow->addWidget(m_pShopButton);
    fileRow->addWidget(m_pExportButton);
    layout->addLayout(fileRow);

    auto* searchRow = new QHBoxLayout();
    searchRow->setContentsMargins(0, 0, 0, 0);
    searchRow->setSpacing(0);
    m_pSearchLineEdit = new QLineEdit(title);
    // The left margin of 20 keeps the text clear of the 16 pixel search icon that the style sheet
    // draws at the left edge.
    m_pSearchLineEdit->setTextMargins(20, 1, 5, 1);
    m_pSearchLineEdit->setMaxLength(100);
    m_pSearchLineEdit->setFixedWidth(142);
    m_pSearchLineEdit->setContextMenuPolicy(Qt::NoContextMenu);
    m_pSearchLineEdit->setToolTip(HDRPresetTooltip(tr("Tooltip PP Preset Suchfilter")));
    m_pSearchLineEdit->setStyleSheet(searchStyleSheet());
    connect(m_pSearchLineEdit, &QLineEdit::textChanged, this, &HDRPresetsDockWidget::updateSearchFilterList);
    m_pFilterTagComboBox = new QComboBox(title);
    m_pFilterTagComboBox->setMaxVisibleItems(20);
    // In a row of its own, as wide as the favourites: the entries name
    // several tags.
    m_pFilterTagComboBox->setFixedWidth(favourites->width());
    m_pFilterTagComboBox->setStyleSheet(QStringLiteral("font: 10px;"));
    m_pFilterTagComboBox->setToolTip(HDRPresetTooltip(tr("Tooltip PP Preset SearchTag Combobox")));
    // The combo box is still empty here. FillFilterTagComboBoxFromPresets fills it with signals
    // blocked, so this slot answers only to later changes of the index.
    connect(m_pFilterTagComboBox, &QComboBox::currentIndexChanged, this,
            &HDRPresetsDockWidget::filterTagComboBoxIndexChanged);
    searchRow->addWidget(m_pSearchLineEdit);
    searchRow->addStretch(1);
    layout->addLayout(searchRow);
    layout->addWidget(m_pFilterTagComboBox);
    return title;
}

HDRCategoryButton* HDRPresetsDockWidget::CreateCategoryButton(QWidget* parent, const QString& caption, const QString& key,
                                                         int height)
{
    auto* button = new HDRCategoryButton(caption, key, parent);
    button->setFixedWidth(140);
    button->setCheckable(true);
    // Only the first button finds the list empty, so "Alle" starts out checked and all others
    // unchecked.
    button->setChecked(m_vCategoryButtons.isEmpty());
    RV_Diag(RV_DIAG_INFO, "%s - %d\n", caption.toLocal8Bit().constData(), height);
    if (height > 0)
        button->setFixedHeight(height);
    connect(button, &QPushButton::clicked, this, &HDRPresetsDockWidget::filterButtonClicked);
    // Runs parallel to m_vCategoryButtons, with the same index for the same button.
    // UpdateFilterButtonsTexts builds each text from this caption; working from the shown text
    // would pile up counts, as in "Alle: 5: 6".
    m_vBaseCaptions << caption;
    m_vCategoryButtons.append(button);
    return button;
}

QString HDRPresetsDockWidget::searchStyleSheet() const
{
    return GUI::ReplaceStyleSheetCodes(QString::fromLatin1(pcSEARCH_STYLE), 0x7FFFFFFF);
}

// ---------------------------------------------------------------------------
// Library

QString HDRPresetsDockWidget::ShippedPresetFolder()
{
    return HDRFolders::ApplicationBaseFolder() + QStringLiteral("/settings/");
}

// Joins folder and name directly, so `folder` has to end with a slash. A folder that does not
// exist gives an empty list and adds no tiles.
void HDRPresetsDockWidget::addFolder(const QString& folder, const QString& filter)
{
    const QStringList names = QDir(folder).entryList({filter}, QDir::Files, QDir::Name);
    for (const QString& name : names)
        CreateHDRPresetGroupBox(folder + name);
}

void HDRPresetsDockWidget::LoadLibrary()
{
    const QString shipped = ShippedPresetFolder();
    // Gives "pp_v2_*.ini".
    const QString shippedFilter = QStringLiteral("pp_v%1_*.ini").arg(2);
    if (QDir(shipped).entryList({shippedFilter}, QDir::Files).isEmpty())
    {
        HDRDialogService::SMessageRequest request;
        request.icon = QMessageBox::Critical;
        request.title = tr("Critical error");
        request.text = tr("No post-processing presets found! Please reinstall...");
        request.buttons = QMessageBox::Ok;
        HDRDialogService::ShowMessage(request);
        if (s_fnNoShippedPresets)
            s_fnNoShippedPresets();
        return;
    }
    // Shipped presets come first, then add-on presets, then the user's own. This order is the
    // order of m_vTiles, which decides the place in the grid, which tile counts as the first
    // visible one, and what the index "PresetsDock/Selected" in a project refers to.
    addFolder(shipped, shippedFilter);

    const QString addonFolder = HDRFolders::UserDataFolder() + QStringLiteral("Addons/") + QStringLiteral("settings/");
    // Without add-on data only the add-on step is left out; the user presets are still loaded.
    if (const CAddons* addons = HDROperatorDocksHost::Get()->DocksAddons())
    {
        for (int slot = 0; slot < 128; ++slot)
        {
            if (!addons->IsValid(slot))
                continue;
            const QString prefix = addons->GetPresetPrefix(slot);
            // A prefix is a plain name start; anything that could leave the folder is refused.
            if (prefix.isEmpty() || prefix.contains(QLatin1Char('/')) || prefix.contains(QLatin1Char('\\')))
                continue;
            addFolder(addonFolder, prefix + QStringLiteral("*.ini"));
        }
    }
    addFolder(HDRFolders::UserDataFolder(), QStringLiteral("pp_vu_*.ini"));
}

HDRPresetGroupBox* HDRPresetsDockWidget::CreateHDRPresetGroupBox(const QString& path)
{
    auto* tile = new HDRPresetGroupBox(m_pTileWidget);
    tile->setToolTip(HDRPresetTooltip(tr("tooltip Preset Groupbox")));
    tile->SetSettingsPath(path);
    // Directly connected slots run in the order of connection: labelClicked hands the preset out
    // first, and only then are the highlights of all tiles cleared. Swapping the two connections
    // would let receivers of updatePostProcessing see a dock without any selection.
    connect(tile, qOverload<HDRPresetGroupBox*>(&HDRPresetGroupBox::labelClicked), this,
            &HDRPresetsDockWidget::labelClicked);
    connect(tile, qOverload<HDRPresetGroupBox*>(&HDRPresetGroupBox::labelClicked), this,
            &HDRPresetsDockWidget::resetLabelHighlights);
    connect(tile, &HDRPresetGroupBox::favouritePresetClicked, this, &HDRPresetsDockWidget::favouritePresetClicked);
    connect(tile, &HDRPresetGroupBox::copyPresetClicked, this, &HDRPresetsDockWidget::copyPresetClicked);
    connect(tile, &HDRPresetGroupBox::deletePresetClicked, this, &HDRPresetsDockWidget::deletePresetClicked);
    // All tiles take the size of the first, because ReLayout derives the number of columns from
    // the first tile's width alone.
    if (!m_vTiles.isEmpty())
        tile->setFixedSize(m_vTiles.first()->size());
    // Stays hidden until ReLayout has found it visible and given it a grid cell.
    tile->hide();
    m_vTiles.append(tile);
    return tile;
}

HDRPresetGroupBox* HDRPresetsDockWidget::GetSelectedPresetGroupBox() const
{
    for (HDRPresetGroupBox* tile : m_vTiles)
        if (tile->IsLabelHighlighted())
            return tile;
    return nullptr;
}

// Null just clears the selection. No signal is emitted, so the caller has to apply the preset
// itself if that is wanted.
void HDRPresetsDockWidget::SetSelectedPresetGroupBox(HDRPresetGroupBox* tile)
{
    resetLabelHighlights();
    if (tile)
        tile->SetLabelHighlight(true);
}

void HDRPresetsDockWidget::labelClicked(HDRPresetGroupBox* pPresetGroupBox)
{
    // Passes a pointer to the tile's own post-processing object, so receivers work on the data
    // that the tile, the filters and SaveProject also use.
    if (pPresetGroupBox)
        Q_EMIT updatePostProcessing(pPresetGroupBox->PostProcessing(), pPresetGroupBox);
}

void HDRPresetsDockWidget::createNewPresetFromFilePath(QString FilePath)
{
    HDRPresetGroupBox* tile = CreateHDRPresetGroupBox(FilePath);
    // Has to run before the choice below, which asks whether "Benutzer" is enabled now that the
    // new tile exists. A click on a disabled button would do nothing.
    EnableFilterButtons();
    if (!IsFilterButtonChecked(iBUTTON_ALL) && !IsFilterButtonChecked(iBUTTON_USER))
    {
        // A disabled "Benutzer" (the new file keeps another category) cannot
        // show it; "Alle" does.
        m_bAutoSelect = false;
        SelectFilterButton(m_vCategoryButtons[iBUTTON_USER]->isEnabled() ? iBUTTON_USER : iBUTTON_ALL);
        m_bAutoSelect = true;
    }
    else
        ReLayout();
    tile->reloadClicked(true, false);
    ScrollToEnd();
}

void HDRPresetsDockWidget::ScrollToEnd()
{
    // The maximum of a scroll bar follows from the size of the tile widget, so that size is
    // brought up to date first; otherwise the dock would scroll to the end as it was before the
    // new tile.
    m_pTileWidget->adjustSize();
    m_pTileScrollArea->verticalScrollBar()->setValue(m_pTileScrollArea->verticalScrollBar()->maximum());
    m_pTileScrollArea->horizontalScrollBar()->setValue(m_pTileScrollArea->horizontalScrollBar()->maximum());
}

void HDRPresetsDockWidget::ReLayout()
{
    // Also covers resize events that arrive during construction, before the title and the tile
    // area exist.
    if (m_vTiles.isEmpty())
        return;
    // Takes every tile out of the grid, since the cells depend on which tiles are visible and on
    // the column count. removeWidget neither hides nor deletes a tile, so those that drop out are
    // hidden separately below.
    for (HDRPresetGroupBox* tile : m_vTiles)
        m_pTileGrid->removeWidget(tile);
    QVector<HDRPresetGroupBox*> visible;
    for (HDRPresetGroupBox* tile : m_vTiles)
    {
        if (tile->IsFilterVisible() && !tile->IsLoadFailed())
            visible << tile;
        else
            tile->hide();
    }
    int columns = 1;
    // Docked, the tiles form one column. Floating, each tile is counted with 8 extra pixels: tiles
    // 200 wide in a dock 650 wide give 650 / 208 = 3 columns, and the tile with index 4 then lands
    // in row 1, column 1. max keeps a very narrow dock from giving 0, by which the loop below
    // divides.
    if (isFloating())
        columns = std::max(1, width() / (m_vTiles.first()->width() + 8));
    for (int i = 0; i < visible.size(); ++i)
    {
        visible[i]->show();
        m_pTileGrid->addWidget(visible[i], i / columns, i % columns);
    }
    m_pTileGrid->setVerticalSpacing(20);
    if (width() - 12 > 0)
        m_pTileScrollArea->setFixedWidth(width() - 12);
    // What remains below the title after a fixed allowance, which is 25 smaller when floating. A
    // dock 800 high with a title of 250 leaves 495 docked and 520 floating. With less than 1 left,
    // the area keeps its previous height.
    const int height = this->height() - m_pTitleWidget->height() - 55 + (isFloating() ? 25 : 0);
    if (height >= 1)
        m_pTileScrollArea->setFixedHeight(height);
}

void HDRPresetsDockWidget::resizeEvent(QResizeEvent* event)
{
    HDRDockWidget::resizeEvent(event);
    ReLayout();
}

void HDRPresetsDockWidget::showEvent(QShowEvent* event)
{
    if (isFloating())
    {
        setMinimumWidth(312);
        // Qt's largest widget size; it lifts the maximum that setFixedWidth has set while the dock
        // was docked.
        setMaximumWidth(16777215);
    }
    else
        setFixedWidth(312);
    ContentWidget()->adjustSize();
    HDRDockWidget::showEvent(event);
}

void HDRPresetsDockWidget::ResetAllPresets()
{
    // Reads each preset again from its settings path, so changes that were not saved are lost.
    // updatePostProcessing is not emitted here; a display of the selected preset has to be
    // refreshed by the caller.
    for (HDRPresetGroupBox* tile : m_vTiles)
    {
        tile->PostProcessing()->FromSettings();
        tile->SetReloadButtonEnabledState(false);
    }
}

void HDRPresetsDockWidget::SetAllStructureData(int type, float v0, float v1, float v2, float v3, float v4, bool locked,
                                               int c0, int c1, int c2, int c3)
{
    // These arrays live only as long as this call, and every tile is handed the same ones.
    const float values[5] = {v0, v1, v2, v3, v4};
    const int colors[4] = {c0, c1, c2, c3};
    for (int i = m_vTiles.size() - 1; i >= 0; --i)
        m_vTiles[i]->PostProcessing()->SetStructureData(type, values, locked, colors);
}

void HDRPresetsDockWidget::SetAllFilmTypes(int type)
{
    for (int i = m_vTiles.size() - 1; i >= 0; --i)
        m_vTiles[i]->PostProcessing()->SetFilmTyp(type);
}

void HDRPresetsDockWidget::SetAllGreyScale(float colour, float saturation)
{
    for (int i = m_vTiles.size() - 1; i >= 0; --i)
    {
        m_vTiles[i]->PostProcessing()->SetGreyScaleColor(colour);
        m_vTiles[i]->PostProcessing()->SetGreyScaleSaturation(saturation);
    }
}

void HDRPresetsDockWidget::GetInfoText(QString& text)
{
    m_sInfoText = tr("HDRPresetsDockWidget") + tr("HDRPresetsDockWidget PresetCombiner") +
                  tr("HDRPresetsDockWidget PresetImportExport") + QStringLiteral("</br>");
    text = m_sInfoText;
}

void HDRPresetsDockWidget::SetDynamicStyleSheets()
{
    // The placeholders are replaced once, when the text is built, so the sheet has to be built
    // again for new style values to show. The null test allows a call before the title widget
    // exists.
    if (m_pSearchLineEdit)
        m_pSearchLineEdit->setStyleSheet(searchStyleSheet());
}

void HDRPresetsDockWidget::shopButtonClicked()
{
    HDROperatorDocksHost::Get()->OpenHomepage();
}

void HDRPresetsDockWidget::combineButtonClicked()
{
    HDRPresetCountUse("m_iPresetCombinerOpened");
    Q_EMIT combineClicked();
}

// ---------------------------------------------------------------------------
// Filters

bool HDRPresetsDockWidget::tileInFilter(const HDRPresetGroupBox* tile, const QStringList& favourites) const
{
    // A preset that could not be loaded is in no filter, not even "Alle".
    if (tile->IsLoadFailed())
        return false;
    if (IsFilterButtonChecked(iBUTTON_ALL))
        return true;
    // Favourites are found by file path and not by category key, so they have to be decided before
    // the comparison of keys below.
    if (IsFilterButtonChecked(m_iFavouritesIndex))
        return favourites.contains(tile->PostProcessing()->m_sSettingsPath, Qt::CaseInsensitive);
    // Starts at 1 because the key of "Alle" is empty and would match presets without a category.
    // If no button is checked, no tile passes.
    for (int i = 1; i < m_vCategoryButtons.size(); ++i)
        if (m_vCategoryButtons[i]->isChecked() && tile->PostProcessing()->m_sCategory == m_vCategoryButtons[i]->m_sKey)
            return true;
    return false;
}

namespace
{
// Reads the file anew on each call, so callers fetch the list once before going through the tiles.
// A file that cannot be opened gives an empty list.
QStringList favouritesList()
{
    QStringList list;
    for (const QString& line : [] {
             QFile file(HDRPresetGroupBox::FavouritesFilePath());
             return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))
                                                   : QStringList();
         }())
        if (!line.isEmpty())
            list << line;
    return list;
}

// A preset's search tag as the user reads it: the stored German tag
// translated in the preset category context.
QString TagText(const CPostProcessing* pp)
{
    return pp->m_sSearchTag.isEmpty()
               ? QString()
               : QCoreApplication::translate("PPPresetCategory", pp->m_sSearchTag.toUtf8().constData());
}
}  // namespace

void HDRPresetsDockWidget::setAllVisibleStates()
{
    const QStringList favourites = favouritesList();
    const QString search = m_pSearchLineEdit->text();
    for (HDRPresetGroupBox* tile : m_vTiles)
    {
        // All tiles are hidden first; ReLayout shows those marked visible again, in their new
        // cells.
        tile->hide();
        bool visible = tileInFilter(tile, favourites);
        if (visible && !search.isEmpty())
        {
            const CPostProcessing* pp = tile->PostProcessing();
            // The text has to occur in the display name with category, in the stored tag or in the
            // translated tag, without regard to case. It narrows the category result and never
            // widens it.
            visible = pp->GetDisplayNameWithCategory().contains(search, Qt::CaseInsensitive) ||
                      pp->m_sSearchTag.contains(search, Qt::CaseInsensitive) ||
                      TagText(pp).contains(search, Qt::CaseInsensitive);
        }
        tile->SetFilterVisible(visible);
    }
    ReLayout();
}

void HDRPresetsDockWidget::filterButtonClicked()
{
    // sender() is set only while a signal is being delivered. After a plain call it is null, and
    // the filter is then merely applied again.
    filterButtonClickedBy(sender());
}

void HDRPresetsDockWidget::filterButtonClickedBy(QObject* from)
{
    auto* button = qobject_cast<HDRCategoryButton*>(from);
    // A sender that is not one of the category buttons is treated like none.
    if (button && !m_vCategoryButtons.contains(button))
        button = nullptr;
    // "Alle" keeps the search text, because updateSearchFilterList clicks that button itself while
    // the user types; clearing here would wipe the entry. The other categories start without a
    // search.
    if (button && button != m_vCategoryButtons[iBUTTON_ALL])
        ClearSearchFilter();
    // Makes the buttons exclusive. A second click on the checked button has already switched it
    // off by itself, and this loop switches it back on, so one button stays checked.
    if (button)
        for (HDRCategoryButton* b : m_vCategoryButtons)
            b->setChecked(b == button);
    setAllVisibleStates();
    if (!button)
        return;
    // Has to follow setAllVisibleStates, which refreshes the visible marks. A selection that is
    // still visible is kept and scrolled to; otherwise the first visible preset becomes the
    // selection and is applied.
    HDRPresetGroupBox* selected = GetSelectedPresetGroupBox();
    if (selected && selected->IsFilterVisible())
        ScrollToActivePreset();
    else
        SelectFirstVisiblePreset();
}

void HDRPresetsDockWidget::SelectFilterButton(int index)
{
    // click() runs filterButtonClicked before it returns, so the filter has been applied when this
    // method ends. A disabled button ignores the click, and an index out of range does nothing.
    if (index >= 0 && index < m_vCategoryButtons.size())
        m_vCategoryButtons[index]->click();
}

bool HDRPresetsDockWidget::IsFilterButtonChecked(int index) const
{
    return index >= 0 && index < m_vCategoryButtons.size() && m_vCategoryButtons[index]->isChecked();
}

void HDRPresetsDockWidget::SelectFirstVisiblePreset()
{
    // Callers clear this flag around a click made by the program, so that a change of filter does
    // not also change the selected preset.
    if (!m_bAutoSelect)
        return;
    for (HDRPresetGroupBox* tile : m_vTiles)
    {
        if (!tile->IsFilterVisible() || tile->IsLoadFailed())
            continue;
        // Calls labelClicked directly and not through the tile's signal, whose second slot would
        // clear the highlight set just before. If no tile is visible, the loop ends without
        // touching the old selection.
        resetCalculatedStates();
        resetLabelHighlights();
        tile->SetLabelHighlight(true);
        labelClicked(tile);
        ScrollToActivePreset();
        return;
    }
}

void HDRPresetsDockWidget::ScrollToActivePreset()
{
    if (m_vTiles.isEmpty())
        return;
    // Stays the target when no visible tile is highlighted.
    HDRPresetGroupBox* target = m_vTiles.first();
    for (HDRPresetGroupBox* tile : m_vTiles)
        if (tile->IsFilterVisible() && tile->IsLabelHighlighted())
        {
            target = tile;
            break;
        }
    m_pTileScrollArea->ensureWidgetVisible(target, 50, 50);
}

void HDRPresetsDockWidget::EnableFilterButtons()
{
    const QStringList favourites = favouritesList();
    // "Alle" at index 0 is left out and so stays enabled. The favourites button passes through
    // this loop too, but the block below overrides its state by looking at file paths.
    for (int i = 1; i < m_vCategoryButtons.size(); ++i)
    {
        bool any = false;
        for (const HDRPresetGroupBox* tile : m_vTiles)
            any |= !tile->IsLoadFailed() && tile->PostProcessing()->m_sCategory == m_vCategoryButtons[i]->m_sKey;
        m_vCategoryButtons[i]->setEnabled(any);
    }
    if (m_iFavouritesIndex >= 0)
    {
        bool any = false;
        for (const HDRPresetGroupBox* tile : m_vTiles)
            any |= !tile->IsLoadFailed() &&
                   favourites.contains(tile->PostProcessing()->m_sSettingsPath, Qt::CaseInsensitive);
        m_vCategoryButtons[m_iFavouritesIndex]->setEnabled(any);
    }
    UpdateFilterButtonsTexts();
}

void HDRPresetsDockWidget::UpdateFilterButtonsTexts()
{
    const QStringList favourites = favouritesList();
    for (int i = 0; i < m_vCategoryButtons.size(); ++i)
    {
        int count = 0;
        for (const HDRPresetGroupBox* tile : m_vTiles)
        {
            if (tile->IsLoadFailed())
                continue;
            if (i == iBUTTON_ALL)
                ++count;
            else if (i == m_iFavouritesIndex)
                count += favourites.contains(tile->PostProcessing()->m_sSettingsPath, Qt::CaseInsensitive) ? 1 : 0;
            else
                count += tile->PostProcessing()->m_sCategory == m_vCategoryButtons[i]->m_sKey ? 1 : 0;
        }
        // Gives "Benutzer: 3" for three presets and the bare caption for none. The count covers
        // the whole library and takes no notice of the search text.
        m_vCategoryButtons[i]->setText(count > 0 ? m_vBaseCaptions[i] + QStringLiteral(": %1").arg(count)
                                                 : m_vBaseCaptions[i]);
    }
}

void HDRPresetsDockWidget::FillFilterTagComboBoxFromPresets()
{
    // Clearing and filling the combo box changes its index. Unblocked, that would reach
    // filterTagComboBoxIndexChanged and overwrite the search text.
    const QSignalBlocker block(m_pFilterTagComboBox);
    m_vTagList.clear();
    m_pFilterTagComboBox->clear();
    m_pFilterTagComboBox->addItem(tr("SearchTag Benutzer"));
    // m_vTagList runs parallel to the entries of the combo box, so each addItem needs its
    // counterpart here. The first two stand for no tag: index 0 is shown for a search text that is
    // no known tag, index 1 for an empty search.
    m_vTagList << QString();
    m_pFilterTagComboBox->addItem(tr("SearchTag leer"));
    m_vTagList << QString();
    // Letters with accents or umlauts are word characters too.
    static const QRegularExpression nonWord(QStringLiteral("\\W+"), QRegularExpression::UseUnicodePropertiesOption);
    for (const HDRPresetGroupBox* tile : m_vTiles)
    {
        const QString tag = TagText(tile->PostProcessing());
        if (tag.isEmpty())
            continue;
        if (!m_vTagList.contains(tag))
        {
            m_vTagList << tag;
            m_pFilterTagComboBox->addItem(QIcon::fromTheme(QStringLiteral("AddonItem"), QIcon()), tag);
        }
        // Offers the single words as well: a tag "Berg, See" gives the entries "Berg, See", "Berg"
        // and "See". A tag of one word is already in the list and is not added twice.
        for (const QString& part : tag.split(nonWord, Qt::SkipEmptyParts))
        {
            if (m_vTagList.contains(part))
                continue;
            m_vTagList << part;
            m_pFilterTagComboBox->addItem(QIcon::fromTheme(QStringLiteral("AddonItemPart"), QIcon()), part);
        }
    }
    m_pFilterTagComboBox->setCurrentIndex(1);
}

void HDRPresetsDockWidget::updateSearchFilterList()
{
    const QString text = m_pSearchLineEdit->text();
    if (!IsFilterButtonChecked(iBUTTON_ALL) && !text.isEmpty())
    {
        // A search covers the whole library, so it moves to "Alle". Without this flag the click
        // could select and apply another preset while the user is still typing.
        m_bAutoSelect = false;
        SelectFilterButton(iBUTTON_ALL);
        m_bAutoSelect = true;
    }
    {
        // Setting index 0 unblocked would make filterTagComboBoxIndexChanged put its empty text
        // into the search field and so delete what was just typed.
        const QSignalBlocker block(m_pFilterTagComboBox);
        int index = 1;
        if (!text.isEmpty())
        {
            index = 0;
            // Skips the two entries without a tag. The text has to equal a tag exactly, including
            // case; otherwise index 0 remains.
            for (int i = 2; i < m_vTagList.size(); ++i)
                if (m_vTagList[i] == text)
                {
                    index = i;
                    break;
                }
        }
        m_pFilterTagComboBox->setCurrentIndex(index);
    }
    setAllVisibleStates();
}

void HDRPresetsDockWidget::filterTagComboBoxIndexChanged(int index)
{
    // Setting the text leads through textChanged to updateSearchFilterList, which applies the
    // filter. Both entries without a tag empty the search field; index -1, for an empty combo box,
    // is ignored.
    if (index >= 0 && index < m_vTagList.size())
        m_pSearchLineEdit->setText(m_vTagList[index]);
}

// Blocks both widgets, so nothing is filtered again here. The caller has to run
// setAllVisibleStates afterwards, as filterButtonClickedBy does.
void HDRPresetsDockWidget::ClearSearchFilter()
{
    {
        const QSignalBlocker block(m_pSearchLineEdit);
        m_pSearchLineEdit->clear();
    }
    const QSignalBlocker block(m_pFilterTagComboBox);
    m_pFilterTagComboBox->setCurrentIndex(1);
}

// ---------------------------------------------------------------------------
// Previews

void HDRPresetsDockWidget::StartPreviewTimer()
{
    ++m_iTimerStarts;
    // A new start cancels an earlier stop request, so code inside a tick has to look at the flag
    // before it calls this method.
    m_bStopRequested = false;
    m_PreviewTimer.start(20);
}

void HDRPresetsDockWidget::createOnePreview()
{
    // A tick reached again through event processing inside a preview waits
    // for the next one.
    if (m_iRunningPreviews > 0)
        return;
    // Besides keeping out nested ticks, the count tells stopTimer that a tick is still on the
    // stack. Every way out of this method therefore has to lower it again.
    ++m_iRunningPreviews;
    const bool busy = HDROperatorDocksHost::Get()->IsCalculationBusy();
    // While the dock is hidden or a calculation runs, the tick does nothing. The timer keeps
    // running, so the work resumes at a later tick.
    if (!isVisible() || busy)
    {
        --m_iRunningPreviews;
        return;
    }
    QString category;
    // The key stays empty when "Alle" is checked, and the first pass then accepts tiles of any
    // category.
    for (int i = 1; i < m_vCategoryButtons.size(); ++i)
        if (m_vCategoryButtons[i]->isChecked())
        {
            category = m_vCategoryButtons[i]->m_sKey;
            break;
        }
    // The first pass takes an outstanding tile of the checked category, the second the next
    // outstanding tile of any category. One tick can therefore compute two previews, with the
    // chosen category served first.
    for (int pass = 0; pass < 2; ++pass)
    {
        // The first pass may have processed events, and with them a call to stop; the second
        // preview is then left out.
        if (m_bStopRequested)
            break;
        HDRPresetGroupBox* next = nullptr;
        for (HDRPresetGroupBox* tile : m_vTiles)
        {
            if (tile->IsPreviewDone())
                continue;
            if (pass == 0 && !category.isEmpty() && tile->PostProcessing()->m_sCategory != category)
                continue;
            next = tile;
            break;
        }
        if (!next)
            continue;
        // Without a merged image nothing can be shown; the tile stays to do.
        if (!next->UpdatePostProcessingInternal())
            break;
        next->SetPreviewDone(true);
        m_vPreviewOrder << next;
        // Asks first, since StartPreviewTimer clears the flag and would undo a stop that came in
        // during the preview.
        if (!m_bStopRequested)
            StartPreviewTimer();
    }
    --m_iRunningPreviews;
}

void HDRPresetsDockWidget::CreateAllPreviews(bool bDeferred)
{
    Q_UNUSED(bDeferred);
    ++m_iCreateCount;
    // Comes before the changes to highlights and done marks, so that a tick still on the stack
    // does not carry on with the old round.
    stopTimer();
    bool anyApplied = false;
    // LoadProject marks the project's preset as calculated and clears the highlights; here that
    // mark becomes the selection. Without one, the first visible tile is highlighted.
    for (HDRPresetGroupBox* tile : m_vTiles)
        if (tile->IsCalculated())
        {
            tile->SetLabelHighlight(true);
            anyApplied = true;
        }
    if (!anyApplied)
        for (HDRPresetGroupBox* tile : m_vTiles)
            if (tile->IsFilterVisible() && !tile->IsLoadFailed())
            {
                tile->SetLabelHighlight(true);
                break;
            }
    for (HDRPresetGroupBox* tile : m_vTiles)
        tile->SetPreviewDone(false);
    m_vPreviewOrder.clear();
    if (!m_vTiles.isEmpty())
    {
        HDRPresetGroupBox* selected = m_vTiles.first();
        // There is no break, so with several highlighted tiles the last one counts, as in
        // SaveProject. With none highlighted it stays the first tile.
        for (HDRPresetGroupBox* tile : m_vTiles)
            if (tile->IsLabelHighlighted())
                selected = tile;
        Q_EMIT updatePostProcessing(selected->PostProcessing(), selected, true);
        // The selected preset is sent out ahead of the timer and marked as done, so the ticks
        // leave it out and go on with the others.
        selected->SetPreviewDone(true);
        Q_EMIT updatePostProcessing(selected->PostProcessing(), selected, false);
    }
    StartPreviewTimer();
    // Positions left by LoadProject are applied once; -1 means that nothing is pending, so later
    // rounds do not move the view.
    if (m_iPendingScrollVer >= 0)
    {
        m_pTileScrollArea->verticalScrollBar()->setValue(m_iPendingScrollVer);
        m_iPendingScrollVer = -1;
    }
    if (m_iPendingScrollHor >= 0)
    {
        m_pTileScrollArea->horizontalScrollBar()->setValue(m_iPendingScrollHor);
        m_iPendingScrollHor = -1;
    }
}

void HDRPresetsDockWidget::StopAllPreviews()
{
    ++m_iStopCount;
    stopTimer();
}

void HDRPresetsDockWidget::stopTimer()
{
    m_PreviewTimer.stop();
    // A tick still on the stack (the stop came through event processing
    // inside it) must not start the timer again when it returns.
    if (m_iRunningPreviews > 0)
        m_bStopRequested = true;
}

void HDRPresetsDockWidget::ClearAllPreviews()
{
    // Stops first, so that no further timer tick fills a label that has just been cleared.
    StopAllPreviews();
    for (HDRPresetGroupBox* tile : m_vTiles)
        tile->ClearLabel();
}

void HDRPresetsDockWidget::resetCalculatedStates()
{
    for (HDRPresetGroupBox* tile : m_vTiles)
        tile->SetCalculated(false);
}

void HDRPresetsDockWidget::resetLabelHighlights()
{
    for (HDRPresetGroupBox* tile : m_vTiles)
        tile->SetLabelHighlight(false);
}

// Shared by all helpers, so nested ones count together. The outer one takes it from 0 to 1 and
// stops the timer, an inner one goes to 2 and back to 1 without effect, and the end of the outer
// one reaches 0 and starts the timer.
unsigned int HDRPresetTimerStopHelper::m_uiRefCnt = 0;

HDRPresetTimerStopHelper::HDRPresetTimerStopHelper(HDRPresetsDockWidget* dock) : m_pDock(dock)
{
    if (m_uiRefCnt == 0 && m_pDock)
        m_pDock->PreviewTimer()->stop();
    ++m_uiRefCnt;
}

HDRPresetTimerStopHelper::~HDRPresetTimerStopHelper()
{
    if (m_uiRefCnt > 0)
        --m_uiRefCnt;
    // Starts the timer whether or not it was running when the first helper was created.
    if (m_uiRefCnt == 0 && m_pDock)
        m_pDock->StartPreviewTimer();
}

// ---------------------------------------------------------------------------
// Project section

void HDRPresetsDockWidget::SaveProject(QSettings& settings, const QString& path) const
{
    // -1 records that nothing is selected; LoadProject then marks no tile as calculated.
    int selected = -1;
    for (int i = 0; i < m_vTiles.size(); ++i)
        if (m_vTiles[i]->IsLabelHighlighted())
            selected = i;
    settings.setValue(QStringLiteral("PresetsDock/Selected"), selected);
    settings.setValue(QStringLiteral("PresetsDock/ScrollVerPos"), m_pTileScrollArea->verticalScrollBar()->value());
    settings.setValue(QStringLiteral("PresetsDock/ScrollHorPos"), m_pTileScrollArea->horizontalScrollBar()->value());
    for (int i = 0; i < m_vCategoryButtons.size(); ++i)
        settings.setValue(QStringLiteral("Filter/Button%1").arg(i), m_vCategoryButtons[i]->isChecked());

    // Earlier copies go only from an existing data folder (an empty path
    // would name the root folder).
    settings.remove(pcEXACT_VALUES);
    const QDir folder(path);
    if (path.isEmpty() || !folder.exists())
        return;
    // Removes the copies of an earlier save. A preset that has since gone back to its stored state
    // gets no new copy, and an old one left here would bring its changes back on loading.
    for (const QString& name : folder.entryList({QStringLiteral("pp_*.ini")}, QDir::Files))
        QFile::remove(path + QLatin1Char('/') + name);
    settings.beginWriteArray(pcEXACT_VALUES);
    int entry = 0;
    for (HDRPresetGroupBox* tile : m_vTiles)
    {
        // An enabled reset button is the sign of a changed preset, and only those are copied.
        // LoadProject enables the button for restored presets, so their changes survive the next
        // save too.
        if (!tile->ResetButton()->isEnabled())
            continue;
        CPostProcessing* pp = tile->PostProcessing();
        // The copy keeps the preset's file name. LoadProject uses that name to find the owner of a
        // shipped preset and the exact values of every copy.
        const QString copyName = fileNameOf(pp->m_sSettingsPath);
        const QString copy = path + QLatin1Char('/') + copyName;
        // A copy that did not reach the disk whole fails the save (the
        // project's progress display says which and why).
        QString failure;
        const HDRSafeFile::SResult written = pp->ToSettings(copy, false);
        if (!written)
            failure = HDRProjectFiles::FailureText(copy, written.iError);
        else
            HDRProjectFiles::SyncFile(copy, &failure);
        // The failure is reported, and the loop still goes on to save the other presets.
        if (!failure.isEmpty())
            HDRProgressThread::AddMessage(uiPROJECT_SAVE_CATEGORY, HDRSafeFile::FileErrorLine(failure), 2);
        writeExactValues(settings, entry++, copyName, *pp);
    }
    settings.endArray();
}

void HDRPresetsDockWidget::LoadProject(QSettings& settings, const QString& path)
{
    // A project without this key selects the first tile.
    const int selected = settings.value(QStringLiteral("PresetsDock/Selected"), 0).toInt();
    for (int i = 0; i < m_vTiles.size(); ++i)
    {
        // Only the mark is set here, and all highlights are cleared; CreateAllPreviews later turns
        // the mark into the selection.
        m_vTiles[i]->SetCalculated(i == selected);
        m_vTiles[i]->SetLabelHighlight(false);
    }
    m_iPendingScrollVer = settings.value(QStringLiteral("PresetsDock/ScrollVerPos"), 0).toInt();
    m_iPendingScrollHor = settings.value(QStringLiteral("PresetsDock/ScrollHorPos"), 0).toInt();

    const QDir folder(path);
    if (!path.isEmpty() && folder.exists())
    {
        const QStringList names = folder.entryList(
            {QStringLiteral("pp_v%1_*.ini").arg(2), QStringLiteral("pp_vu_*.ini")}, QDir::Files, QDir::Name);
        for (const QString& name : names)
        {
            const QString file = path + QLatin1Char('/') + name;
            HDRPresetGroupBox* owner = nullptr;
            // Shipped presets are matched by file name. User presets are matched by the time stamp
            // inside the copy, so they are found even if the file name in the library is a
            // different one.
            if (!name.contains(QLatin1String("_vu_")))
            {
                for (HDRPresetGroupBox* tile : m_vTiles)
                    if (!tile->IsUserPreset() && fileNameOf(tile->PostProcessing()->m_sSettingsPath) == name)
                    {
                        owner = tile;
                        break;
                    }
            }
            else
            {
                const QSettings copy(file, QSettings::IniFormat);
                // Goes through a 64-bit number, because stamps above 2147483647 do not fit an int:
                // 3000000000 is read whole and then fits the unsigned type. A missing stamp reads
                // as 0.
                const unsigned int stamp = (unsigned int)copy.value(QStringLiteral("TimeStamp"), 0).toLongLong();
                for (HDRPresetGroupBox* tile : m_vTiles)
                    if (tile->IsUserPreset() && tile->PostProcessing()->m_uiTimeStamp == stamp)
                    {
                        owner = tile;
                        break;
                    }
            }
            // The preset is no longer in the library, so its copy is passed over.
            if (!owner)
                continue;
            CPostProcessing* pp = owner->PostProcessing();
            // FromSettings reads from the current path, so the path points at the copy for that
            // one call. It has to be put back, or later saves, resets and favourites would refer
            // to the project's data folder.
            const QString own = pp->m_sSettingsPath;
            pp->SetSettingsPath(file);
            pp->FromSettings();
            pp->SetSettingsPath(own);
            // Has to follow FromSettings, since the exact values are checked against the operators
            // read from the copy.
            readExactValues(settings, name, *pp);
            owner->ResetButton()->setEnabled(true);
            owner->SaveButton()->setEnabled(true);
        }
    }

    // A project without the filter keys shows "Alle".
    for (int i = 0; i < m_vCategoryButtons.size(); ++i)
        m_vCategoryButtons[i]->setChecked(
            settings.value(QStringLiteral("Filter/Button%1").arg(i), i == iBUTTON_ALL).toBool());
    // setChecked emits no clicked signal, so nothing has been filtered so far. The enabled states
    // have to be current before the corrections below ask for them.
    EnableFilterButtons();
    HDRCategoryButton* all = m_vCategoryButtons[iBUTTON_ALL];
    HDRCategoryButton* user = m_vCategoryButtons[iBUTTON_USER];
    HDRCategoryButton* favourites = m_vCategoryButtons[m_iFavouritesIndex];
    // The project was saved with favourites shown, but none is left in this library; the view
    // would be empty, so "Alle" takes over.
    if (!favourites->isEnabled() && favourites->isChecked())
    {
        favourites->setChecked(false);
        all->setChecked(true);
        user->setChecked(false);
    }
    // The project's selected preset is not among the present favourites and would be hidden, so
    // this case falls back to "Alle" as well.
    if (favourites->isEnabled() && favourites->isChecked())
    {
        for (HDRPresetGroupBox* tile : m_vTiles)
            if (tile->IsCalculated() && !HDRPresetGroupBox::IsInFavouritesList(tile->PostProcessing()->m_sSettingsPath))
            {
                favourites->setChecked(false);
                all->setChecked(true);
                user->setChecked(false);
            }
    }
    if (!user->isEnabled() && user->isChecked())
    {
        all->setChecked(true);
        user->setChecked(false);
    }
    // Null applies the restored buttons without clearing the search or choosing another preset,
    // which would displace the project's own selection.
    filterButtonClickedBy(nullptr);
}
