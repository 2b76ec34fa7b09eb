/*
 * Builds the settings dialog, loads and stores options.ini and hands the chosen values on. Values
 * travel from the file through FromSettings into the widgets, and from there through applyClicked
 * into the file and the engine. Most control signals end in anythingChanged, which turns on the
 * Apply button and calls FillState to copy widget values into the shared OptionsWindowState
 * record. The constructor has to build the five pages first, then set defaults, then read the
 * file, because FillState reads widgets from several pages. Closing by another way than OK or
 * Cancel restores the stored values in done.
 */
#include "settings/hdroptionswindow.h"

#include "engine/core/RV_settings.h"
#include "engine/render/RV_colorwheel.h"
#include "engine/render/RV_optionpictures.h"
#include "platform/diskspace.h"
#include "platform/launcher.h"
#include "services/hdrfolders.h"
#include "services/hdrsafefile.h"
#include "services/hdrpixmapcreator.h"
#include "services/options.h"
#include "services/optionswindowstate.h"
#include "widgets/TW_Global.h"
#include "widgets/hdrdialogservice.h"
#include "widgets/hdrinfohost.h"
#include "widgets/hdrslider.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QShowEvent>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <vector>

// Set by the constructor once the pages and buttons exist, and cleared by the destructor, so it is
// null while there is no window.
HDROptionsWindow* g_pOptionsWindow = nullptr;

// Runs parallel to COptions::LOCALES: entry i here is the caption of locale i there, so both
// tables must keep the same order and length. The macro merely marks the texts for translation;
// buildProgramPage translates them at run time with the same context name.
const char* const HDROptionsWindow::LOCALE_NAMES[iLOCALE_COUNT] = {
    QT_TRANSLATE_NOOP("HDROptionsWindow", "Deutsch"),    QT_TRANSLATE_NOOP("HDROptionsWindow", "English GB"),
    QT_TRANSLATE_NOOP("HDROptionsWindow", "English US"), QT_TRANSLATE_NOOP("HDROptionsWindow", "French"),
    QT_TRANSLATE_NOOP("HDROptionsWindow", "Italian"),    QT_TRANSLATE_NOOP("HDROptionsWindow", "Espanol")};

// CleanNamePart turns every character that is not in this list into an underscore. The underscore
// itself must stay in the list, otherwise cleaning would not settle. Dot and slash are absent, so
// a prefix or suffix cannot add an extension or a folder.
const char* const HDROptionsWindow::pcALLOWED_NAME_CHARS =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-+()_ ";

namespace
{
// Shared by the pages and their group boxes, so that a group fills its page exactly.
constexpr int iGROUP_WIDTH = 798;
// One arg() call fills the three %1 places with the same number, which gives a neutral grey. The
// border colour code is left in the text for GUI::ReplaceStyleSheetCodes.
constexpr const char* pcPICTURE_STYLE =
    "border-style: inset; border-width: 2px; border-color: #STYLE_BORDERCOLOR; background: rgb(%1,%1,%1);";

// Keys of options.ini.
constexpr const char* pcPATH_KEYS[HDROptionsWindow::PATH_COUNT] = {"paths/projects", "paths/series", "paths/single",
                                                                   "paths/results", "paths/presets"};
// Indexed by EExternals, like the default programs below and the widget arrays of the export page.
// The number stored under external/index refers to this order too, so reordering would change the
// meaning of existing files.
constexpr const char* pcEXTERNAL_KEYS[HDROptionsWindow::EXTERNAL_COUNT] = {
    "external/editor", "external/editor_cs6", "external/editor_lr4", "external/editor_ele11"};
// The programs of entries 1 to 3 by default; entry 0 stays empty.
constexpr const char* pcEXTERNAL_DEFAULTS[HDROptionsWindow::EXTERNAL_COUNT] = {
    "", "com.adobe.photoshop", "com.adobe.lightroom5", "com.adobe.photoshopelements"};
// Indexed by the row of the export format box. The order must match the items added in
// buildExportPage, since the row number, not the extension, is what gets saved.
constexpr const char* pcEXPORT_EXTENSIONS[3] = {".tif", ".jpg", ".tiff"};

// A function-local static is created on first use, so the callback can be installed before any
// window exists and regardless of the order in which other globals are initialised.
HDROptionsWindow::LocaleAvailability& localeAvailability()
{
    static HDROptionsWindow::LocaleAvailability s_availability;
    return s_availability;
}

// Wraps the text in tags so that Qt shows it as rich text and breaks long lines. The text is
// inserted without escaping, so markup inside a translation takes effect.
QString Tip(const QString& translatedKey)
{
    return QStringLiteral("<H3><p>") + translatedKey + QStringLiteral("</p></H3><p></p>");
}

// The page must already have a layout, as NewPage gives it, because the group is added to it here.
// The order of the calls is therefore the order of the groups on the page.
QGroupBox* NewGroup(const QString& title, QWidget* page)
{
    QGroupBox* group = new QGroupBox(title, page);
    group->setFixedWidth(iGROUP_WIDTH);
    page->layout()->addWidget(group);
    return group;
}

// The padded vertical layout of most groups.
QVBoxLayout* PaddedLayout(QGroupBox* group)
{
    // Passing the group to the constructor installs the layout on it. A widget takes one layout,
    // so this may be called once per group and not together with another layout for the same
    // group.
    QVBoxLayout* layout = new QVBoxLayout(group);
    layout->setContentsMargins(12, 1, 12, 1);
    return layout;
}

// The page is created without a parent. The constructor gives it an owner later, either through a
// scrolling tab or through setParent for the pages that are not shown.
QWidget* NewPage(const char* objectName)
{
    QWidget* page = new QWidget();
    page->setFixedWidth(iGROUP_WIDTH);
    QVBoxLayout* layout = new QVBoxLayout(page);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(20);
    // The page follows the size its layout asks for. Groups that are hidden do not count in that
    // size, so they leave no gap.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    page->setObjectName(QString::fromLatin1(objectName));
    return page;
}

QLabel* FixedLabel(const QString& text, int width, QWidget* parent)
{
    QLabel* label = new QLabel(text, parent);
    label->setFixedWidth(width);
    return label;
}

// A label of at least the width, wider where its text (a translation, a
// file name) needs more.
QLabel* GrowingLabel(const QString& text, int width, QWidget* parent)
{
    QLabel* label = new QLabel(text, parent);
    label->setMinimumWidth(width);
    label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    return label;
}

// Removes the context menu and lets the value run faster while an arrow button is held down.
void PrepareSpinBox(QDoubleSpinBox* box)
{
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setAccelerated(true);
}

void PreparePictureLabel(QLabel* label, int w, int h)
{
    // The fixed size takes effect at once, before the window is shown. The painting methods rely
    // on that: they read width() and height() of these labels during construction to size their
    // pixel buffers.
    label->setFixedSize(w, h);
    label->setAlignment(Qt::AlignCenter);
    label->setScaledContents(false);
    // The value 46 becomes rgb(46,46,46), a dark grey behind pictures that are smaller than the
    // label.
    label->setStyleSheet(GUI::ReplaceStyleSheetCodes(QString::fromLatin1(pcPICTURE_STYLE).arg(46), 0x7fffffff));
}

// The range, step and centre are whole numbers in the slider's own unit. For several sliders the
// centre is also the default, because defaultClickedSelective sets them to GetCenterValueInt;
// changing the centre of such a slider changes its default as well.
HDRSlider* NewSlider(QWidget* parent, const QString& name, const QString& left, const QString& right,
                     const QString& unit, int min, int max, int step, const char* stops, int centre, int width)
{
    HDRSlider* slider = new HDRSlider(parent, name, left, right, unit, min, max, step, 1, true,
                                      QString::fromLatin1(stops), false);
    slider->SetCenterValueInt(centre);
    slider->setFixedWidth(width);
    return slider;
}

// A negative spacing means that the row keeps the spacing of the current style; zero is a real
// value and is applied.
QHBoxLayout* Row(int spacing = -1)
{
    QHBoxLayout* row = new QHBoxLayout();
    if (spacing >= 0)
        row->setSpacing(spacing);
    return row;
}
}  // namespace

// The callback is asked once, while buildProgramPage fills the language box. It has to be
// installed before the window is constructed; a later call leaves the existing list as it is.
void HDROptionsWindow::SetLocaleAvailability(LocaleAvailability availability)
{
    localeAvailability() = std::move(availability);
}

// The file name is appended without a separator, so this relies on UserDataFolder ending in one.
QString HDROptionsWindow::OptionsIniPath()
{
    return HDRFolders::UserDataFolder() + QStringLiteral("options.ini");
}

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------

HDROptionsWindow::HDROptionsWindow(QWidget* parent) : HDRInfoDialog(parent)
{
    // The order in this constructor matters: pages, tabs, buttons, defaults, stored values, and
    // finally one apply that passes the result to the engine.
    setWindowIcon(QIcon::fromTheme(QStringLiteral("properties")));
    setWindowTitle(tr("Einstellungen"));

    QVBoxLayout* mainLayout = new QVBoxLayout();
    mainLayout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_pMainLayout->addLayout(mainLayout);

    // All five pages are built before anything is set, because the reset of a single page already
    // ends in FillState, which reads controls of the program, calculation and file format pages.
    buildProgramPage();
    buildExportPage();
    buildCalcPage();
    buildFileformatPage();
    buildAutomaticsPage();

    m_pTabWidget = new QTabWidget(this);
    mainLayout->addWidget(m_pTabWidget);
    // The pages scroll in a window smaller than they are (a small screen).
    m_pTabWidget->addTab(Scrolling(m_pProgramWidget), tr("Programm"));
    m_pTabWidget->addTab(Scrolling(m_pExportWidget), tr("Export"));
    m_pTabWidget->setObjectName(QStringLiteral("options_programm_tab"));
    // Connected after the tabs were added. Adding the first tab makes it current and emits
    // currentChanged, which would otherwise change the info text while the window is still under
    // construction.
    connect(m_pTabWidget, &QTabWidget::currentChanged, this, &HDROptionsWindow::tabChanged);

    // The pages that are never shown still belong to the window.
    for (QWidget* page : {m_pCalcWidget, m_pFileformatWidget, m_pAutomaticsWidget})
    {
        // These pages were created without a parent, so this hands their deletion to the window.
        // The explicit hide is needed as well: a child that was not hidden by a call would appear
        // together with its parent.
        page->setParent(this);
        page->hide();
    }

    QHBoxLayout* buttons = Row();
    mainLayout->addLayout(buttons);
    m_pDefaultButton = new QPushButton(this);
    m_pDefaultButton->setIcon(QIcon::fromTheme(QStringLiteral("SetDefault")));
    m_pDefaultButton->setFixedSize(34, 34);
    m_pDefaultButton->setToolTip(Tip(tr("Einstellungen auf Standardwerte zurücksetzen")));
    buttons->addWidget(m_pDefaultButton, 0, Qt::AlignLeft | Qt::AlignBottom);
    connect(m_pDefaultButton, &QPushButton::clicked, this, &HDROptionsWindow::defaultClicked);
    m_pOKButton = new QPushButton(tr("OK"), this);
    m_pOKButton->setFixedSize(106, 34);
    m_pOKButton->setToolTip(Tip(tr("Einstellungen Bestätigen")));
    buttons->addWidget(m_pOKButton);
    connect(m_pOKButton, &QPushButton::clicked, this, &HDROptionsWindow::confirmClicked);
    m_pCancelButton = new QPushButton(tr("Abbrechen"), this);
    m_pCancelButton->setFixedSize(106, 34);
    m_pCancelButton->setToolTip(Tip(tr("Einstellungen Abbrechen")));
    buttons->addWidget(m_pCancelButton);
    connect(m_pCancelButton, &QPushButton::clicked, this, &HDROptionsWindow::cancelClicked);
    // This button also serves as the mark that building is finished. Until the pointer is set,
    // anythingChanged returns at once, so signals from half-built pages do nothing; it is
    // therefore the last of the buttons to be made.
    m_pApplyButton = new QPushButton(tr("Übernehmen"), this);
    m_pApplyButton->setFixedSize(106, 34);
    m_pApplyButton->setToolTip(Tip(tr("Einstellungen Übernehmen")));
    buttons->addWidget(m_pApplyButton);
    connect(m_pApplyButton, &QPushButton::clicked, this, &HDROptionsWindow::applyClicked);

    // Published before the defaults and the file are read, so code reached from those steps
    // already finds the window.
    g_pOptionsWindow = this;

    // Defaults go in first and the file is read over them. FromSettings skips most keys that are
    // missing, so a file lacking such a key leaves the default in place.
    defaultClickedSelective(true, false, false, false, false);
    defaultClickedSelective(false, true, false, false, false);
    defaultClickedSelective(false, false, true, false, false);
    defaultClickedSelective(false, false, false, true, false);
    defaultClickedSelective(false, false, false, false, true);

    // On the first start there is no file yet, so the defaults just set are written out as the
    // initial one.
    if (!QFileInfo::exists(OptionsIniPath()))
        applyClicked();
    FromSettings();
    // Reading the file fills the widgets but passes few values to the engine. This apply hands
    // over the gamma, the calculation mode and the preview size, and leaves the Apply button off.
    applyClicked();

    m_pOKButton->setFocus(Qt::OtherFocusReason);
    CreateInfoArea();
    SetResizable();
}

HDROptionsWindow::~HDROptionsWindow()
{
    // The colour circle buffer is a plain array allocated by luminanceUpdated on its first run. If
    // that never happened the pointer is null, which delete[] accepts.
    delete[] m_puiLuminanceColorBuffer;
    m_puiLuminanceColorBuffer = nullptr;
    // Another window may have registered itself since; its entry must stay when this one goes.
    if (g_pOptionsWindow == this)
        g_pOptionsWindow = nullptr;
}

// Groups that are hidden at the end of their block are still built in full, since the defaults and
// the file handling read and set their controls without testing for null.
void HDROptionsWindow::buildProgramPage()
{
    m_pProgramWidget = NewPage("properties_program");
    QWidget* page = m_pProgramWidget;

    // 1. Default folders.
    {
        QGroupBox* group = NewGroup(tr("Standardpfade"), page);
        QHBoxLayout* outer = new QHBoxLayout(group);
        outer->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        outer->setSizeConstraint(QLayout::SetFixedSize);
        QVBoxLayout* rows = new QVBoxLayout();
        rows->setSpacing(6);
        outer->addLayout(rows);
        outer->addSpacing(100);
        // Captions and tips follow the order of EPaths, as do the keys in pcPATH_KEYS. A row must
        // keep the same position in all of them, or a folder would be stored under another name.
        const QString captions[PATH_COUNT] = {tr("Projekte"), tr("Belichtungsreihen"), tr("Einzelbilder"),
                                              tr("Ergebnisbilder"), tr("Voreinstellungen")};
        const QString tips[PATH_COUNT] = {tr("PATH_PROJECTS"), tr("PATH_SERIES"), tr("PATH_SINGLE"),
                                          tr("PATH_RESULTS"), QString()};
        // An empty tip marks a row without a tooltip, here the presets folder.
        for (int i = 0; i < PATH_COUNT; ++i)
        {
            QHBoxLayout* row = Row(10);
            row->setContentsMargins(0, 0, 0, 0);
            m_pPathLabel[i] = FixedLabel(captions[i], 194, group);
            m_pPathLineEdit[i] = new QLineEdit(group);
            m_pPathLineEdit[i]->setFixedSize(400, 24);
            m_pPathLineEdit[i]->setContextMenuPolicy(Qt::NoContextMenu);
            if (!tips[i].isEmpty())
                m_pPathLineEdit[i]->setToolTip(Tip(tips[i]));
            // textChanged also fires when code sets the text, so the defaults, the loaded file and
            // the folder dialog take the same way as typing.
            connect(m_pPathLineEdit[i], &QLineEdit::textChanged, this, &HDROptionsWindow::anythingChanged);
            m_pPathButton[i] = new QPushButton(QStringLiteral("..."), group);
            m_pPathButton[i]->setFlat(true);
            m_pPathButton[i]->setFixedSize(64, 24);
            m_pPathButton[i]->setToolTip(Tip(tr("Pfad auswählen")));
            // The five buttons share one slot, which finds the row by comparing sender() with this
            // array.
            connect(m_pPathButton[i], &QPushButton::clicked, this, &HDROptionsWindow::selectPathClicked);
            row->addWidget(m_pPathLabel[i]);
            row->addWidget(m_pPathLineEdit[i]);
            row->addWidget(m_pPathButton[i], 0, Qt::AlignRight);
            rows->addLayout(row);
        }
    }

    // 2. Gamma.
    {
        QGroupBox* group = NewGroup(tr("Gamma Optionen"), page);
        QVBoxLayout* layout = PaddedLayout(group);
        QHBoxLayout* row = Row();
        row->addWidget(FixedLabel(tr("HDR Gamma-Wert"), 157, group));
        m_pGammaSpinBox = new QDoubleSpinBox(group);
        PrepareSpinBox(m_pGammaSpinBox);
        m_pGammaSpinBox->setFixedSize(50, 24);
        m_pGammaSpinBox->setDecimals(1);
        // One decimal and steps of 0.1 go together: the box rounds to its decimals. A stored 2.2
        // that comes back from a float as roughly 2.20000005 is therefore shown and saved as 2.2
        // again.
        m_pGammaSpinBox->setRange(0.1, 9.9);
        m_pGammaSpinBox->setSingleStep(0.1);
        m_pGammaSpinBox->setToolTip(Tip(tr("Tooltip HDR Gamma Wert")));
        connect(m_pGammaSpinBox, &QDoubleSpinBox::valueChanged, this, &HDROptionsWindow::anythingChanged);
        row->addWidget(m_pGammaSpinBox);
        row->addSpacing(107);
        m_pGammaViewCheckBox = new QCheckBox(tr("HDR-Gamma in der Bildanzeige"), group);
        m_pGammaViewCheckBox->setToolTip(Tip(tr("Tooltip HDR Gamma View")));
        connect(m_pGammaViewCheckBox, &QCheckBox::toggled, this, &HDROptionsWindow::anythingChanged);
        row->addWidget(m_pGammaViewCheckBox);
        layout->addLayout(row);
    }

    // 3. Language.
    {
        QGroupBox* group = NewGroup(tr("Sprache"), page);
        QVBoxLayout* layout = PaddedLayout(group);
        QHBoxLayout* row = Row();
        m_pLanguageLabel = FixedLabel(tr("Anzeigesprache"), 160, group);
        m_pLanguageComboBox = new QComboBox(group);
        m_pLanguageComboBox->setFixedWidth(150);
        const LocaleAvailability& available = localeAvailability();
        for (int i = 0; i < iLOCALE_COUNT; ++i)
        {
            const QString locale = QString::fromLatin1(COptions::LOCALES[i]);
            // An installed callback has the last word; without one, COptions decides whether the
            // locale can be offered.
            const bool present = available ? available(locale) : COptions::getInstance()->IsLocaleAvailable(locale);
            // The locale code is kept as item data. Unavailable locales are skipped, so the row is
            // not the index in LOCALES: if just entries 1 and 2 are present, they take rows 0 and
            // 1. Code that needs the language must read the data.
            if (present)
                m_pLanguageComboBox->addItem(QCoreApplication::translate("HDROptionsWindow", LOCALE_NAMES[i]),
                                             locale);
        }
        // The box must not stay empty, because applyClicked passes the data of the current row to
        // SetLocale without a test.
        if (m_pLanguageComboBox->count() == 0)
            m_pLanguageComboBox->addItem(tr("English GB"), QStringLiteral("en_GB"));
        // Selected before the signal is connected. The change of row would otherwise reach
        // anythingChanged as if the user had picked a new language.
        FromLocale();
        connect(m_pLanguageComboBox, &QComboBox::currentIndexChanged, this, &HDROptionsWindow::anythingChanged);
        m_pRestartLabel = new QLabel(tr("Erfordert einen Neustart des Programms."), group);
        row->addWidget(m_pLanguageLabel);
        row->addWidget(m_pLanguageComboBox);
        row->addSpacing(10);
        row->addWidget(m_pRestartLabel);
        layout->addLayout(row);
    }

    // 4. GPU, hidden.
    {
        QGroupBox* group = NewGroup(tr("GPU Beschleunigung"), page);
        QVBoxLayout* layout = PaddedLayout(group);
        m_pOpenCLCheckBox = new QCheckBox(tr("OpenCL verwenden"), group);
        // The enabled state records whether the engine's force mode was 0 when the page was built.
        // Both the reset and the loading of the file ask this state later to decide whether the
        // box may be checked.
        m_pOpenCLCheckBox->setEnabled(RV_UI_GetCalcForceMode() == 0);
        m_pOpenCLCheckBox->setToolTip(Tip(tr("OpenCL aktivieren/deaktivieren")));
        connect(m_pOpenCLCheckBox, &QCheckBox::toggled, this, &HDROptionsWindow::anythingChanged);
        layout->addWidget(m_pOpenCLCheckBox);
        group->hide();
    }

    // 5. Tooltips.
    {
        QGroupBox* group = NewGroup(tr("Groupbox ToolTips"), page);
        QHBoxLayout* layout = new QHBoxLayout(group);
        m_pToolTipsCheckBox = new QCheckBox(tr("ToolTips Aktivieren"), group);
        // The initial state is set here because the reset of the program page does not touch this
        // box; after that just the stored value or the user changes it.
        m_pToolTipsCheckBox->setChecked(true);
        m_pToolTipsCheckBox->setToolTip(Tip(tr("ToolTips aktivieren/deaktivieren")));
        connect(m_pToolTipsCheckBox, &QCheckBox::toggled, this, &HDROptionsWindow::anythingChanged);
        layout->addWidget(m_pToolTipsCheckBox);
    }

    // 6. Projects, hidden.
    {
        QGroupBox* group = NewGroup(tr("Projekte"), page);
        QVBoxLayout* layout = PaddedLayout(group);
        QHBoxLayout* row = Row();
        row->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        row->addWidget(FixedLabel(tr("Kompression"), 157, group));
        // The six steps 0 to 5 correspond to the factor 5 in CompressionLevelChanged; range and
        // factor must be changed together.
        m_pCompressionSlider = NewSlider(group, tr("Stufe"), tr("aus"), tr("hoch"), QStringLiteral(" "), 0, 5, 1,
                                         "stop:0 #2f2f2f, stop:0.5 #7f7f7f, stop:1 #dfdfdf", 2, 220);
        m_pCompressionSlider->setToolTip(Tip(tr("Tooltip Projektkompression")));
        connect(m_pCompressionSlider, &HDRSlider::valueUpdated, this, &HDROptionsWindow::CompressionLevelChanged);
        row->addWidget(m_pCompressionSlider);
        row->addSpacing(107);
        layout->addLayout(row);
        group->hide();
    }

    // 7. Undo.
    {
        QGroupBox* group = NewGroup(tr("Undo"), page);
        QVBoxLayout* layout = PaddedLayout(group);
        QHBoxLayout* first = Row();
        first->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        first->addWidget(FixedLabel(tr("Undo-Speicherung"), 157, group));
        m_pUndoSaveCheckBox = new QCheckBox(tr("Undo Stufen in Projekten speichern"), group);
        m_pUndoSaveCheckBox->setChecked(true);
        m_pUndoSaveCheckBox->setToolTip(Tip(tr("Tooltip Undo in Projekten speichern")));
        // clicked fires for the user's clicks and not for setChecked. Code that sets this box
        // therefore has to call UndoSaveChanged itself, as FromSettings and applyClicked do.
        connect(m_pUndoSaveCheckBox, &QCheckBox::clicked, this, &HDROptionsWindow::UndoSaveChanged);
        first->addWidget(m_pUndoSaveCheckBox);
        first->addSpacing(107);
        layout->addLayout(first);

        QHBoxLayout* second = Row();
        second->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        second->addWidget(FixedLabel(QString(), 157, group));
        second->addWidget(GrowingLabel(tr("maximale Undo-Stufen"), 152, group));
        m_pUndoMaxAmount = new QComboBox(group);
        m_pUndoMaxAmount->setFixedWidth(115);
        // The row is what gets stored, not the number in the text. Row 5, the unlimited choice, is
        // the default, so new amounts inserted before it would shift both the default and the
        // stored values.
        m_pUndoMaxAmount->addItems({tr("1"), tr("5"), tr("10"), tr("20"), tr("50"), tr("beliebig")});
        m_pUndoMaxAmount->setToolTip(Tip(tr("tooltip m_pUndoMaxAmount")));
        connect(m_pUndoMaxAmount, &QComboBox::currentIndexChanged, this, &HDROptionsWindow::anythingChanged);
        second->addWidget(m_pUndoMaxAmount);
        // A gap that gives way to a longer caption before it.
        second->addSpacerItem(new QSpacerItem(20, 1, QSizePolicy::Preferred, QSizePolicy::Minimum));
        second->addWidget(FixedLabel(tr("minimal freier Speicherplatz"), 197, group));
        m_pUndoSafetyMemSpinBox = new QDoubleSpinBox(group);
        PrepareSpinBox(m_pUndoSafetyMemSpinBox);
        m_pUndoSafetyMemSpinBox->setFixedSize(70, 24);
        m_pUndoSafetyMemSpinBox->setSuffix(QStringLiteral(" GB"));
        m_pUndoSafetyMemSpinBox->setDecimals(0);
        m_pUndoSafetyMemSpinBox->setSingleStep(1.0);
        {
            // The upper limit is the whole number of GiB on the volume that holds the user data,
            // and the start value is a tenth of it. With 500.7 GiB the range is 1 to 500 and the
            // value 50.
            const Platform::SDiskSpace space = Platform::DiskSpaceInGiB(HDRFolders::UserDataFolder());
            const double maximum = std::trunc(space.totalGiB);
            // A total below 1 GiB, including 0, gives the range 1 to 1, so the upper limit never
            // falls below the lower one.
            m_pUndoSafetyMemSpinBox->setRange(1.0, maximum < 1.0 ? 1.0 : maximum);
            // A total of 0 leaves the value alone. A small positive total such as 5 GiB gives
            // trunc(0.5) = 0, which the spin box raises to its minimum of 1.
            if (space.totalGiB > 0.0)
                m_pUndoSafetyMemSpinBox->setValue(std::trunc(space.totalGiB / 10.0));
        }
        m_pUndoSafetyMemSpinBox->setToolTip(Tip(tr("Tooltip UndoSafetySpeicherplatz")));
        connect(m_pUndoSafetyMemSpinBox, &QDoubleSpinBox::valueChanged, this, &HDROptionsWindow::anythingChanged);
        second->addWidget(m_pUndoSafetyMemSpinBox);
        layout->addLayout(second);
    }

    // 8. Preview size.
    {
        QGroupBox* group = NewGroup(tr("Groupbox Previewgröße"), page);
        QVBoxLayout* layout = PaddedLayout(group);
        QHBoxLayout* row = Row();
        row->addWidget(FixedLabel(tr("Previewgröße"), 157, group));
        // Two checkable buttons stand for three modes: full is 1, fast is 2, and neither is 0,
        // where the megapixel value applies. They are not made auto-exclusive, because the user
        // must be able to release both.
        m_pPreviewFullButton = new QPushButton(tr("1:1 Pixel"), group);
        m_pPreviewFastButton = new QPushButton(tr("schnell"), group);
        const QString tips[2] = {tr("Tooltip 1:1 Pixel"), tr("Tooltip Schnell")};
        int k = 0;
        // The tips are taken in the order of this list, so the list and the tips array must match.
        for (QPushButton* button : {m_pPreviewFullButton, m_pPreviewFastButton})
        {
            button->setCheckable(true);
            button->setFixedSize(120, 18);
            button->setToolTip(Tip(tips[k++]));
            connect(button, &QPushButton::clicked, this, &HDROptionsWindow::previewSizeClicked);
            row->addWidget(button);
        }
        row->addSpacing(30);
        row->addWidget(new QLabel(group));
        m_pPreviewSizeSpinBox = new QDoubleSpinBox(group);
        PrepareSpinBox(m_pPreviewSizeSpinBox);
        m_pPreviewSizeSpinBox->setFixedSize(150, 24);
        m_pPreviewSizeSpinBox->setDecimals(2);
        m_pPreviewSizeSpinBox->setRange(0.3, 2.5);
        m_pPreviewSizeSpinBox->setSingleStep(0.1);
        m_pPreviewSizeSpinBox->setSuffix(QStringLiteral(" ") + tr("Megapixel"));
        m_pPreviewSizeSpinBox->setToolTip(Tip(tr("Tooltip HDR Preview Size")));
        connect(m_pPreviewSizeSpinBox, &QDoubleSpinBox::valueChanged, this, &HDROptionsWindow::anythingChanged);
        row->addWidget(m_pPreviewSizeSpinBox);
        layout->addLayout(row);
    }
}

void HDROptionsWindow::buildExportPage()
{
    m_pExportWidget = NewPage("properties_program");
    QGroupBox* group = NewGroup(tr("Externe Programme"), m_pExportWidget);
    QHBoxLayout* outer = new QHBoxLayout(group);
    outer->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    QVBoxLayout* column = new QVBoxLayout();
    column->setSpacing(0);
    outer->addLayout(column);
    outer->addSpacing(100);

    QHBoxLayout* formatRow = Row();
    formatRow->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pExportFormatLabel = FixedLabel(tr("Exportformat:"), 208, group);
    m_pExportFormatComboBox = new QComboBox(group);
    m_pExportFormatComboBox->setFixedWidth(155);
    // The rows correspond to pcEXPORT_EXTENSIONS by position. The extension is attached as item
    // data too, while the example name and the settings file in this class work with the row.
    m_pExportFormatComboBox->addItem(tr("TIF 8-Bit (*.tif)"), QStringLiteral(".tif"));
    m_pExportFormatComboBox->addItem(tr("Jpeg 8-Bit (*.jpg)"), QStringLiteral(".jpg"));
    m_pExportFormatComboBox->addItem(tr("TIFF 16-Bit (*.tiff)"), QStringLiteral(".tiff"));
    m_pExportFormatComboBox->setCurrentIndex(2);
    m_pExportFormatComboBox->setToolTip(Tip(tr("tooltip Exportformat")));
    connect(m_pExportFormatComboBox, &QComboBox::currentIndexChanged, this, &HDROptionsWindow::anythingChanged);
    m_pUseOriginalPathCheckBox = new QCheckBox(tr("Exportdateien im Originalpfad speichern"), group);
    m_pUseOriginalPathCheckBox->setToolTip(Tip(tr("Tooltip im Originalpfad speichern")));
    // Connected to clicked, so a change made by code does not run anythingChanged. That is why
    // defaultClickedSelective shows or hides the name fields by itself.
    connect(m_pUseOriginalPathCheckBox, &QCheckBox::clicked, this, &HDROptionsWindow::anythingChanged);
    formatRow->addWidget(m_pExportFormatLabel);
    formatRow->addWidget(m_pExportFormatComboBox);
    formatRow->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Fixed));
    formatRow->addWidget(m_pUseOriginalPathCheckBox);
    column->addLayout(formatRow);
    column->addSpacing(10);

    QHBoxLayout* nameRow = Row();
    nameRow->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pExportPrefixLabel = FixedLabel(tr("Datei-Prefix:"), 90, group);
    // This text lasts only until the constructor applies the export defaults, which set an empty
    // prefix.
    m_pExportPrefixLineEdit = new QLineEdit(QStringLiteral("Export"), group);
    m_pExportPrefixLineEdit->setFixedSize(110, 24);
    m_pExportPrefixLineEdit->setContextMenuPolicy(Qt::NoContextMenu);
    m_pExportPrefixLineEdit->setToolTip(Tip(tr("Prefix eingeben")));
    connect(m_pExportPrefixLineEdit, &QLineEdit::textChanged, this, &HDROptionsWindow::anythingChanged);
    m_pExportSuffixLabel = FixedLabel(tr("Datei-Suffix:"), 90, group);
    m_pExportSuffixLineEdit = new QLineEdit(group);
    m_pExportSuffixLineEdit->setFixedSize(110, 24);
    m_pExportSuffixLineEdit->setContextMenuPolicy(Qt::NoContextMenu);
    m_pExportSuffixLineEdit->setToolTip(Tip(tr("Suffix eingeben")));
    connect(m_pExportSuffixLineEdit, &QLineEdit::textChanged, this, &HDROptionsWindow::anythingChanged);
    m_pExportExampleLabel = GrowingLabel(QString(), 210, group);
    nameRow->addWidget(m_pExportPrefixLabel);
    nameRow->addWidget(m_pExportPrefixLineEdit);
    nameRow->addSpacing(20);
    nameRow->addWidget(m_pExportSuffixLabel);
    nameRow->addWidget(m_pExportSuffixLineEdit);
    nameRow->addSpacing(20);
    nameRow->addWidget(m_pExportExampleLabel);
    column->addLayout(nameRow);
    column->addSpacing(10);

    // These names are written by enumerator and then read by number in the loop below, so the
    // enumerators must cover 0 to EXTERNAL_COUNT - 1.
    m_strExternalName[EXTERNAL_EDITOR] = tr("Bildbearbeiter");
    m_strExternalName[EXTERNAL_EDITOR_CS6] = tr("Bildbearbeiter CS6");
    m_strExternalName[EXTERNAL_EDITOR_LR4] = tr("Bildbearbeiter LR4");
    m_strExternalName[EXTERNAL_EDITOR_ELE11] = tr("Bildbearbeiter ELE11");
    for (int i = 0; i < EXTERNAL_COUNT; ++i)
    {
        QHBoxLayout* row = Row(10);
        row->setContentsMargins(0, 0, 0, 0);
        m_pExternalCheckBox[i] = new QCheckBox(m_strExternalName[i], group);
        m_pExternalCheckBox[i]->setFixedWidth(204);
        // The boxes behave like radio buttons, but selectExternalCheckboxClicked enforces that by
        // hand. Since it reacts to clicked, the unchecking it does in code does not call it again.
        connect(m_pExternalCheckBox[i], &QCheckBox::clicked, this, &HDROptionsWindow::selectExternalCheckboxClicked);
        m_pExternalLineEdit[i] = new QLineEdit(group);
        m_pExternalLineEdit[i]->setFixedSize(400, 24);
        m_pExternalLineEdit[i]->setContextMenuPolicy(Qt::NoContextMenu);
        if (i == EXTERNAL_EDITOR)
            m_pExternalLineEdit[i]->setToolTip(Tip(tr("EXTERNAL_EDITOR")));
        connect(m_pExternalLineEdit[i], &QLineEdit::textChanged, this, &HDROptionsWindow::anythingChanged);
        m_pExternalButton[i] = new QPushButton(QStringLiteral("..."), group);
        m_pExternalButton[i]->setFixedSize(64, 24);
        m_pExternalButton[i]->setToolTip(Tip(tr("Programm auswählen")));
        connect(m_pExternalButton[i], &QPushButton::clicked, this, &HDROptionsWindow::selectExternalClicked);
        row->addWidget(m_pExternalCheckBox[i]);
        row->addWidget(m_pExternalLineEdit[i]);
        row->addWidget(m_pExternalButton[i], 0, Qt::AlignRight);
        column->addLayout(row);
    }
    group->show();
}

// This page is not added to the tabs, yet its controls are in use: FillState reads the automatic
// luminance box and the three colour sliders, and the reset sets the rest. Removing a control here
// means removing it there as well.
void HDROptionsWindow::buildCalcPage()
{
    m_pCalcWidget = NewPage("properties_calc");
    QWidget* page = m_pCalcWidget;

    // 1. Quality.
    {
        QGroupBox* group = NewGroup(tr("Qualität"), page);
        QHBoxLayout* outer = new QHBoxLayout(group);
        outer->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        outer->setSizeConstraint(QLayout::SetFixedSize);
        QVBoxLayout* column = new QVBoxLayout();
        outer->addLayout(column);
        outer->addSpacing(131);
        column->addWidget(new QLabel(tr("Warnung CalcOptions"), group), 0, Qt::AlignLeft);
        QLabel* gap = new QLabel(QStringLiteral(" "), group);
        gap->setFixedSize(10, 6);
        column->addWidget(gap);
        QHBoxLayout* row = Row();
        QVBoxLayout* sliders = new QVBoxLayout();
        m_pQualitySlider = NewSlider(group, tr("Berechnungsqualität"), tr("minimal"), tr("maximal"),
                                     QStringLiteral("%"), 1, 200, 5, "stop:0 #3f3f3f, stop:1 #bfbfbf", 100, 320);
        m_pQualitySlider->setToolTip(Tip(tr("m_pQualitySlider")));
        connect(m_pQualitySlider, &HDRSlider::valueUpdated, this, &HDROptionsWindow::qualityChanged);
        m_pSuperquadricSlider = NewSlider(group, tr("Superquadrik"), tr("klein"), tr("groß"), QStringLiteral("%"),
                                          1, 100, 5, "stop:0 #3f3f3f, stop:1 #bfbfbf", 50, 320);
        m_pSuperquadricSlider->setToolTip(Tip(tr("m_pSuperquadricSlider")));
        connect(m_pSuperquadricSlider, &HDRSlider::valueUpdated, this, &HDROptionsWindow::qualityChanged);
        sliders->addWidget(m_pQualitySlider);
        sliders->addWidget(m_pSuperquadricSlider);
        row->addLayout(sliders);
        row->addSpacing(10);
        m_pQualityLabel = new QLabel(group);
        PreparePictureLabel(m_pQualityLabel, 101, 101);
        m_pQualityLabel->setToolTip(Tip(tr("m_pQualityLabel")));
        row->addWidget(m_pQualityLabel);
        row->addSpacing(10);
        QVBoxLayout* rates = new QVBoxLayout();
        rates->setSpacing(13);
        QLabel* rateCaption = new QLabel(tr("Abtastrate"), group);
        rateCaption->setFixedSize(160, 18);
        rates->addWidget(rateCaption, 0, Qt::AlignTop);
        // Pointers to the member pointers let one loop create the six buttons and still store each
        // in its own named member. The order must match the texts array.
        QPushButton** buttons[6] = {&m_pSampleRateLowButton,   &m_pSampleRateNormalButton,
                                    &m_pSampleRateHighButton,  &m_pSampleRateUltraButton,
                                    &m_pSampleRateExtremeButton, &m_pSampleRateUltimateButton};
        const QString texts[6] = {tr("niedrig"), tr("normal"), tr("hoch"), tr("ultra"), tr("extrem"), tr("ultimativ")};
        for (int i = 0; i < 6; ++i)
        {
            QPushButton* b = new QPushButton(texts[i], group);
            b->setCheckable(true);
            b->setFixedSize(181, 18);
            b->setToolTip(Tip(tr("Tooltip Abtastrate low")));
            connect(b, &QPushButton::clicked, this, &HDROptionsWindow::sampleRateClicked);
            // The two highest rates are created but hidden. They still have to exist, because the
            // reset and sampleRateClicked run through the six pointers without testing them.
            if (i >= 4)
            {
                b->setFlat(true);
                b->hide();
            }
            rates->addWidget(b, 0, Qt::AlignLeft);
            *buttons[i] = b;
        }
        row->addLayout(rates);
        column->addLayout(row);
        group->hide();
    }

    // 2. HDR options.
    {
        QGroupBox* group = NewGroup(tr("HDR Optionen"), page);
        QVBoxLayout* layout = new QVBoxLayout(group);
        QHBoxLayout* blurRow = Row();
        m_pBlurModeLabel = FixedLabel(tr("Glättungsmodus"), 160, group);
        m_pBlurModeComboBox = new QComboBox(group);
        m_pBlurModeComboBox->setFixedWidth(150);
        const QString items[4] = {tr("Linear"), tr("Bilinear"), tr("Trilinear"), tr("Quadlinear")};
        for (int i = 0; i < 4; ++i)
            m_pBlurModeComboBox->addItem(items[i], i);
        m_pBlurModeComboBox->setToolTip(Tip(tr("m_pBlurModeComboBox")));
        connect(m_pBlurModeComboBox, &QComboBox::currentIndexChanged, this, &HDROptionsWindow::anythingChanged);
        blurRow->addWidget(m_pBlurModeLabel);
        blurRow->addWidget(m_pBlurModeComboBox);
        blurRow->addStretch();
        layout->addLayout(blurRow);
        layout->addSpacing(5);
        QWidget* line = new QWidget(group);
        line->setFixedHeight(1);
        line->setStyleSheet(GUI::ReplaceStyleSheetCodes(QStringLiteral("border: 1px solid #STYLE_BORDERCOLOR+3;"),
                                                        0x7fffffff));
        layout->addWidget(line);
        layout->addSpacing(5);
        QHBoxLayout* optimizeRow = Row();
        m_pOptimizeSlider = NewSlider(group, tr("Belichtungskurve"), tr("dunkel"), tr("hell"), QStringLiteral("%"),
                                      -100, 100, 5, "stop:0 #0f0f0f, stop:1 #efefef", 0, 320);
        m_pOptimizeSlider->setToolTip(Tip(tr("m_pOptimizeSlider")));
        connect(m_pOptimizeSlider, &HDRSlider::valueUpdated, this, &HDROptionsWindow::optimizeChanged);
        m_pOptimizeLabel = new QLabel(group);
        PreparePictureLabel(m_pOptimizeLabel, 101, 51);
        m_pOptimizeLabel->setToolTip(Tip(tr("m_pOptimizeLabel")));
        optimizeRow->addWidget(m_pOptimizeSlider);
        optimizeRow->addSpacing(10);
        optimizeRow->addWidget(m_pOptimizeLabel);
        optimizeRow->addStretch();
        layout->addLayout(optimizeRow);
        group->hide();
    }

    // 3. Tone mapping.
    {
        QGroupBox* group = NewGroup(tr("Tonemapping Optionen"), page);
        QVBoxLayout* layout = new QVBoxLayout(group);
        // The range 0 to 20 belongs to the factor 20 in TM3dChanged.
        m_pTM3dRSlider = NewSlider(group, tr("Iterationen"), tr("keine"), tr("maximal"), QStringLiteral(" "), 0, 20, 1,
                                   "stop:0 #1f1f1f, stop:1 #dfdfdf", 0, 320);
        m_pTM3dRSlider->setToolTip(Tip(tr("Tooltip Options m_pTM3dRSlider")));
        connect(m_pTM3dRSlider, &HDRSlider::valueUpdated, this, &HDROptionsWindow::TM3dChanged);
        layout->addWidget(m_pTM3dRSlider);
        group->hide();
    }

    // 4. Luminance conversion.
    {
        QGroupBox* group = NewGroup(tr("Luminanzkonvertierung"), page);
        QVBoxLayout* layout = new QVBoxLayout(group);
        QHBoxLayout* autoRow = Row();
        m_pLuminanceAutoCheckBox = new QCheckBox(tr("SCA (Smart Colorspace Adaption) verwenden"), group);
        m_pLuminanceAutoCheckBox->setToolTip(Tip(tr("Tooltip SCA (Smart Colorspace Adaption) verwenden")));
        connect(m_pLuminanceAutoCheckBox, &QCheckBox::clicked, this, &HDROptionsWindow::luminanceAutoCheckBoxClicked);
        m_pLuminanceAutoPerPixelCheckBox = new QCheckBox(tr("Supersampling (erhöhte Berechnungszeit)"), group);
        m_pLuminanceAutoPerPixelCheckBox->setToolTip(Tip(tr("Tooltip Supersampling")));
        connect(m_pLuminanceAutoPerPixelCheckBox, &QCheckBox::clicked, this,
                &HDROptionsWindow::luminanceAutoPerPixelCheckBoxClicked);
        m_pLuminanceAutoCheckBox->hide();
        m_pLuminanceAutoPerPixelCheckBox->hide();
        autoRow->addWidget(m_pLuminanceAutoCheckBox);
        autoRow->addWidget(m_pLuminanceAutoPerPixelCheckBox);
        layout->addLayout(autoRow);

        QHBoxLayout* presetRow = Row();
        m_pLuminancePresetsLabel = FixedLabel(tr("Voreinstellungen"), 160, group);
        m_pLuminancePresetsComboBox = new QComboBox(group);
        m_pLuminancePresetsComboBox->setFixedWidth(150);
        // The item data is the type number for RV_UI_GetLuminanzConvFromType, and it differs from
        // the row: row 2 carries 3 and row 3 carries 2. The -1 of the user row is not passed on,
        // because luminancePresetSelected returns for row 0.
        m_pLuminancePresetsComboBox->addItem(tr("Benutzer"), -1);
        m_pLuminancePresetsComboBox->addItem(tr("Linear"), 1);
        m_pLuminancePresetsComboBox->addItem(tr("SDTV"), 3);
        m_pLuminancePresetsComboBox->addItem(tr("HDTV"), 2);
        m_pLuminancePresetsComboBox->setToolTip(Tip(tr("m_pLuminancePresetsComboBox")));
        connect(m_pLuminancePresetsComboBox, &QComboBox::currentIndexChanged, this,
                &HDROptionsWindow::luminancePresetSelected);
        presetRow->addWidget(m_pLuminancePresetsLabel);
        presetRow->addWidget(m_pLuminancePresetsComboBox);
        presetRow->addStretch();
        layout->addLayout(presetRow);

        QHBoxLayout* row = Row();
        QVBoxLayout* sliders = new QVBoxLayout();
        m_pLuminanceRSlider = NewSlider(group, tr("Rot"), QString(), QString(), QStringLiteral("%"), 0, 100, 5,
                                        "stop:0 #080000, stop:1 #f80000", 50, 320);
        m_pLuminanceRSlider->setToolTip(Tip(tr("m_pLuminanceRSlider")));
        m_pLuminanceGSlider = NewSlider(group, tr("Grün"), QString(), QString(), QStringLiteral("%"), 0, 100, 5,
                                        "stop:0 #000800, stop:1 #00f800", 50, 320);
        m_pLuminanceGSlider->setToolTip(Tip(tr("m_pLuminanceGSlider")));
        m_pLuminanceBSlider = NewSlider(group, tr("Blau"), QString(), QString(), QStringLiteral("%"), 0, 100, 5,
                                        "stop:0 #000008, stop:1 #0000f8", 50, 320);
        m_pLuminanceBSlider->setToolTip(Tip(tr("m_pLuminanceBSlider")));
        // The three sliders share a slot that rebalances the other two, so it needs sender() to
        // know which one was moved.
        for (HDRSlider* s : {m_pLuminanceRSlider, m_pLuminanceGSlider, m_pLuminanceBSlider})
        {
            connect(s, &HDRSlider::valueUpdated, this, &HDROptionsWindow::luminanceSliderUpdated);
            sliders->addWidget(s);
        }
        row->addLayout(sliders);
        row->addSpacing(10);
        m_pLuminanceColorLabel = new QLabel(group);
        PreparePictureLabel(m_pLuminanceColorLabel, 101, 101);
        m_pLuminanceColorLabel->setToolTip(Tip(tr("m_pLuminanceColorLabel")));
        row->addWidget(m_pLuminanceColorLabel);
        row->addSpacing(10);
        m_pLuminanceArrowLabel = new QLabel(group);
        // A fixed picture between the coloured and the grey circle, pointing from the input to the
        // result; it is not redrawn later.
        m_pLuminanceArrowLabel->setPixmap(
            QIcon::fromTheme(QStringLiteral("PfeilRechts")).pixmap(QSize(32, 16), QIcon::Normal, QIcon::Off));
        m_pLuminanceArrowLabel->setAlignment(Qt::AlignCenter);
        m_pLuminanceArrowLabel->setScaledContents(false);
        m_pLuminanceArrowLabel->setFixedSize(34, 101);
        row->addWidget(m_pLuminanceArrowLabel);
        row->addSpacing(10);
        m_pLuminanceGrayLabel = new QLabel(group);
        PreparePictureLabel(m_pLuminanceGrayLabel, 101, 101);
        m_pLuminanceGrayLabel->setToolTip(Tip(tr("m_pLuminanceGrayLabel")));
        row->addWidget(m_pLuminanceGrayLabel);
        row->addStretch();
        layout->addLayout(row);
        group->hide();
    }
}

void HDROptionsWindow::buildFileformatPage()
{
    m_pFileformatWidget = NewPage("properties_fileformat");
    QWidget* page = m_pFileformatWidget;
    // A layout takes ownership of the item added to it, so the lambda makes a new spacer for each
    // place instead of sharing one.
    auto space = [] { return new QSpacerItem(10, 1, QSizePolicy::Expanding, QSizePolicy::Fixed); };

    {
        QGroupBox* group = NewGroup(tr("Jpeg"), page);
        QHBoxLayout* row = new QHBoxLayout(group);
        // The centre of 95 is also the default quality, and GetValueInt hands the number in
        // 10..100 to the shared record unchanged.
        m_pJpegQualitySlider = NewSlider(group, tr("Qualität"), tr("kleine Datei"), tr("hoch"), QStringLiteral("%"),
                                         10, 100, 1, "stop:0 #bf3f3f, stop:1 #3fbf3f", 95, 250);
        m_pJpegQualitySlider->setToolTip(Tip(tr("Tooltip jpg qualität")));
        connect(m_pJpegQualitySlider, &HDRSlider::valueUpdated, this, &HDROptionsWindow::anythingChanged);
        m_pJpegOptimizeCheckBox = new QCheckBox(tr("Optimiertes Jpeg"), group);
        m_pJpegOptimizeCheckBox->setToolTip(Tip(tr("Tooltip Jpeg optimize")));
        connect(m_pJpegOptimizeCheckBox, &QCheckBox::toggled, this, &HDROptionsWindow::anythingChanged);
        m_pJpegProgressiveCheckBox = new QCheckBox(tr("Progressive Jpeg speichern"), group);
        m_pJpegProgressiveCheckBox->setToolTip(Tip(tr("Tooltip Jpeg progressive")));
        connect(m_pJpegProgressiveCheckBox, &QCheckBox::toggled, this, &HDROptionsWindow::anythingChanged);
        row->addWidget(m_pJpegQualitySlider);
        row->addItem(space());
        row->addWidget(m_pJpegOptimizeCheckBox);
        row->addItem(space());
        row->addWidget(m_pJpegProgressiveCheckBox);
        row->addItem(space());
    }
    {
        QGroupBox* group = NewGroup(tr("Tiff"), page);
        QHBoxLayout* row = new QHBoxLayout(group);
        m_pTiffCompressionLabel = FixedLabel(tr("Kompression"), 120, group);
        m_pTiffCompressionComboBox = new QComboBox(group);
        m_pTiffCompressionComboBox->setFixedWidth(200);
        // The row goes into iTiffCompression as it is, so the order of the texts has to follow the
        // numbers documented there: 0 none, 1 PackBits, 2 Deflate, 3 LZW.
        m_pTiffCompressionComboBox->addItems({tr("nicht komprimiert"), tr("Packbits"), tr("Deflate"), tr("LZW")});
        m_pTiffCompressionComboBox->setToolTip(Tip(tr("Tooltip Fileformat Tif Compression Type")));
        connect(m_pTiffCompressionComboBox, &QComboBox::currentIndexChanged, this, &HDROptionsWindow::anythingChanged);
        row->addWidget(m_pTiffCompressionLabel);
        row->addWidget(m_pTiffCompressionComboBox);
        row->addStretch();
    }
    {
        QGroupBox* group = NewGroup(tr("Png"), page);
        QHBoxLayout* row = new QHBoxLayout(group);
        m_pPngCompressionLabel = FixedLabel(tr("Kompression"), 120, group);
        m_pPngCompressionComboBox = new QComboBox(group);
        m_pPngCompressionComboBox->setFixedWidth(200);
        // The row is the value of iPngCompression, from 0 for none to 3 for best; the order of the
        // texts is therefore fixed.
        m_pPngCompressionComboBox->addItems({tr("nicht komprimiert"), tr("png compress schnell"),
                                             tr("png compress normal"), tr("png compress maximal")});
        m_pPngCompressionComboBox->setToolTip(Tip(tr("Tooltip Fileformat Png Compression Type")));
        connect(m_pPngCompressionComboBox, &QComboBox::currentIndexChanged, this, &HDROptionsWindow::anythingChanged);
        m_pPngInterlacedCheckBox = new QCheckBox(tr("Interlaced"), group);
        m_pPngInterlacedCheckBox->setToolTip(Tip(tr("Tooltip png interlace")));
        connect(m_pPngInterlacedCheckBox, &QCheckBox::toggled, this, &HDROptionsWindow::anythingChanged);
        row->addWidget(m_pPngCompressionLabel);
        row->addWidget(m_pPngCompressionComboBox);
        row->addItem(space());
        row->addWidget(m_pPngInterlacedCheckBox);
        row->addItem(space());
    }
}

void HDROptionsWindow::buildAutomaticsPage()
{
    m_pAutomaticsWidget = NewPage("properties_automatics");
    QWidget* page = m_pAutomaticsWidget;
    // Creates a check box that reports through toggled, which also fires when code changes the
    // state. The caller still has to add it to a layout.
    auto box = [this](QWidget* parent, const QString& text, const QString& tipKey) {
        QCheckBox* b = new QCheckBox(text, parent);
        b->setToolTip(Tip(tipKey));
        connect(b, &QCheckBox::toggled, this, &HDROptionsWindow::anythingChanged);
        return b;
    };
    {
        QGroupBox* group = NewGroup(tr("Primäre Anzeige"), page);
        QHBoxLayout* row = new QHBoxLayout(group);
        m_pAutoFirstImageLabel = FixedLabel(tr("Erste Bildanzeige:"), 150, group);
        m_pAutoFirstImageComboBox = new QComboBox(group);
        m_pAutoFirstImageComboBox->setFixedWidth(300);
        m_pAutoFirstImageComboBox->addItems({tr("HDR-Bild"), tr("Tonemapping/Post-Processing")});
        m_pAutoFirstImageComboBox->setToolTip(Tip(tr("Tooltip AutoFirstImage ComboBox")));
        connect(m_pAutoFirstImageComboBox, &QComboBox::currentIndexChanged, this, &HDROptionsWindow::anythingChanged);
        row->addWidget(m_pAutoFirstImageLabel);
        row->addWidget(m_pAutoFirstImageComboBox);
        row->addStretch();
    }
    {
        QGroupBox* group = NewGroup(tr("Sicherheitsabfragen"), page);
        QHBoxLayout* row = new QHBoxLayout(group);
        m_pSafetyQueriesCheckBox =
            box(group, tr("Sicherheitsabfragen immer anzeigen"), tr("Tooltip Sicherheitsabfragen CheckBox"));
        row->addWidget(m_pSafetyQueriesCheckBox);
    }
    {
        QGroupBox* group = NewGroup(tr("automatische Undo-Punkte"), page);
        QVBoxLayout* column = new QVBoxLayout(group);
        column->setSpacing(20);
        m_pAutoUndoRAWCheckBox = box(group, tr("automatischen Undo-Punkt vor der RAW-Entwicklung"),
                                     tr("Tooltip AutoUndoRAW CheckBox"));
        m_pAutoUndoHDRpaintCheckBox = box(group, tr("automatischen Undo-Punkt vor dem HDR-Painter"),
                                          tr("Tooltip AutoUndoHDRpaint CheckBox"));
        m_pAutoUndoStencilCheckBox = box(group, tr("automatischen Undo-Punkt vor der Sensorfehlerkorrektur"),
                                         tr("Tooltip AutoUndoStencil CheckBox"));
        m_pAutoUndoSelectivePaintCheckBox = box(group, tr("automatischen Undo-Punkt vor dem selektiven Zeichnen"),
                                                tr("Tooltip AutoUndoSelectivePaint CheckBox"));
        // Hidden by an explicit call, so it stays out of sight although it is added to the column
        // like the others.
        m_pAutoUndoSelectivePaintCheckBox->hide();
        for (QCheckBox* b : {m_pAutoUndoRAWCheckBox, m_pAutoUndoHDRpaintCheckBox, m_pAutoUndoStencilCheckBox,
                             m_pAutoUndoSelectivePaintCheckBox})
            column->addWidget(b);
    }
    {
        QGroupBox* group = NewGroup(tr("Bildvorbereitung"), page);
        QHBoxLayout* row = new QHBoxLayout(group);
        m_pImportPreparationCheckBox =
            box(group, tr("Bildvorbereitung bei Import anzeigen"), tr("Tooltip BildvorbereitungImport CheckBox"));
        row->addWidget(m_pImportPreparationCheckBox);
    }
}

// ---------------------------------------------------------------------------
// Options file and defaults
// ---------------------------------------------------------------------------

void HDROptionsWindow::defaultClickedSelective(bool program, bool exportPage, bool calc, bool fileFormats,
                                               bool automatics)
{
    // Each flag resets one page without touching the others. The values are set through the
    // widgets, so their signals turn on the Apply button. Nothing is written to options.ini here;
    // that is left to applyClicked.
    if (program)
    {
        for (QLineEdit* edit : m_pPathLineEdit)
            edit->setText(QString());
        // The default is on wherever the box can be used, and off where it was disabled at
        // construction.
        m_pOpenCLCheckBox->setChecked(m_pOpenCLCheckBox->isEnabled());
        m_pGammaSpinBox->setValue(2.2);
        m_pGammaViewCheckBox->setChecked(false);
        m_pCompressionSlider->SetValueF(0.2f);
        m_pUndoSaveCheckBox->setChecked(true);
        // Asks for the disk size again, since it may differ from the one at construction. The
        // range of the box is not renewed, so the result is held within the limits set then.
        const Platform::SDiskSpace space = Platform::DiskSpaceInGiB(HDRFolders::UserDataFolder());
        if (space.totalGiB > 0.0)
            m_pUndoSafetyMemSpinBox->setValue(std::trunc(space.totalGiB / 10.0));
        m_pUndoMaxAmount->setCurrentIndex(5);
        m_pPreviewSizeSpinBox->setValue(1.0);
        m_pPreviewSizeSpinBox->setEnabled(true);
        // With both buttons released the mode is 0, which is why the megapixel box is enabled just
        // before.
        m_pPreviewFullButton->setChecked(false);
        m_pPreviewFastButton->setChecked(false);
    }
    if (exportPage)
    {
        m_pExportFormatComboBox->setCurrentIndex(2);
        m_pUseOriginalPathCheckBox->setChecked(true);
        for (QLineEdit* edit : m_pExternalLineEdit)
            edit->setText(QString());
        // Entry 0 has an empty default and was cleared above, so the loop starts at 1.
        for (int i = 1; i < EXTERNAL_COUNT; ++i)
            m_pExternalLineEdit[i]->setText(QString::fromLatin1(pcEXTERNAL_DEFAULTS[i]));
        // Picks the first entry that has a program. With the defaults set above, entry 0 is empty
        // and entry 1 is not, so the index becomes 1. The 0 set beforehand holds if every entry
        // were empty.
        m_uiExternalIndex = 0;
        for (int i = 0; i < EXTERNAL_COUNT; ++i)
        {
            if (!m_pExternalLineEdit[i]->text().isEmpty())
            {
                m_uiExternalIndex = (unsigned int)i;
                break;
            }
        }
        for (int i = 0; i < EXTERNAL_COUNT; ++i)
            m_pExternalCheckBox[i]->setChecked((unsigned int)i == m_uiExternalIndex);
        m_pExportPrefixLineEdit->setText(QString());
        m_pExportSuffixLineEdit->setText(QStringLiteral("HDR Tessaly"));
        // The check box reports through clicked, so setChecked above did not update these fields;
        // their visibility has to be brought in line here.
        const bool show = m_pUseOriginalPathCheckBox->isChecked();
        for (QWidget* w : {(QWidget*)m_pExportPrefixLabel, (QWidget*)m_pExportPrefixLineEdit,
                           (QWidget*)m_pExportSuffixLabel, (QWidget*)m_pExportSuffixLineEdit,
                           (QWidget*)m_pExportExampleLabel})
            w->setVisible(show);
    }
    if (calc)
    {
        m_pQualitySlider->SetValueInt(m_pQualitySlider->GetCenterValueInt());
        m_pSuperquadricSlider->SetValueInt(m_pSuperquadricSlider->GetCenterValueInt());
        // The comparison checks the normal rate and releases the other five in one pass, hidden
        // buttons included.
        for (QPushButton* b : {m_pSampleRateLowButton, m_pSampleRateNormalButton, m_pSampleRateHighButton,
                               m_pSampleRateUltraButton, m_pSampleRateExtremeButton, m_pSampleRateUltimateButton})
            b->setChecked(b == m_pSampleRateNormalButton);
        // Called directly so that the preview picture is painted even when the sliders already
        // stood at their defaults.
        qualityChanged();
        m_pBlurModeComboBox->setCurrentIndex(1);
        m_pOptimizeSlider->SetValueInt(m_pOptimizeSlider->GetCenterValueInt());
        optimizeChanged();
        m_pTM3dRSlider->SetValueF(0.0f);
        m_pLuminancePresetsComboBox->setCurrentIndex(1);
        m_pLuminanceAutoCheckBox->setChecked(true);
        m_pLuminanceAutoPerPixelCheckBox->setChecked(false);
        // setChecked does not emit clicked, so the slot that normally tells the engine has not
        // run. The mode is passed on here instead.
        RV_UI_SetAdaptiveLumPerPixelMode(0);
        // Must follow the setting of the automatic box, whose state decides which luminance
        // controls are locked.
        SetLuminanceElementsEnabled();
    }
    if (fileFormats)
    {
        m_pJpegQualitySlider->SetValueInt(m_pJpegQualitySlider->GetCenterValueInt());
        m_pJpegOptimizeCheckBox->setChecked(false);
        m_pJpegProgressiveCheckBox->setChecked(false);
        m_pTiffCompressionComboBox->setCurrentIndex(3);
        m_pPngCompressionComboBox->setCurrentIndex(2);
        m_pPngInterlacedCheckBox->setChecked(false);
    }
    if (automatics)
    {
        m_pAutoFirstImageComboBox->setCurrentIndex(0);
        m_pSafetyQueriesCheckBox->setChecked(true);
        for (QCheckBox* b : {m_pAutoUndoRAWCheckBox, m_pAutoUndoHDRpaintCheckBox, m_pAutoUndoStencilCheckBox,
                             m_pAutoUndoSelectivePaintCheckBox})
            b->setChecked(false);
        m_pImportPreparationCheckBox->setChecked(true);
    }
    // Some boxes, such as the automatic luminance one, give no signal when set by code. This last
    // copy makes the shared record agree with the widgets in any case.
    FillState();
}

void HDROptionsWindow::defaultClicked()
{
    // The order of the pages must match the order of the flags of defaultClickedSelective.
    QWidget* pages[5] = {m_pProgramWidget, m_pExportWidget, m_pCalcWidget, m_pFileformatWidget, m_pAutomaticsWidget};
    for (int i = 0; i < 5; ++i)
    {
        // isVisible is false for a page on another tab and for the pages hidden by the
        // constructor, so the button resets just the page the user is looking at.
        if (pages[i]->isVisible())
            defaultClickedSelective(i == 0, i == 1, i == 2, i == 3, i == 4);
    }
}

// Loads options.ini into the widgets, both at the start and to take back edits that were not
// applied. Where contains() is asked first, a missing key keeps the value in the widget. The
// folders, program entry 0 and the gamma view have no such test and become empty or off.
void HDROptionsWindow::FromSettings()
{
    QSettings s(OptionsIniPath(), QSettings::IniFormat);

    for (int i = 0; i < PATH_COUNT; ++i)
        m_pPathLineEdit[i]->setText(s.value(QLatin1String(pcPATH_KEYS[i])).toString());
    if (s.contains(QStringLiteral("external/useoriginalpath")))
        m_pUseOriginalPathCheckBox->setChecked(s.value(QStringLiteral("external/useoriginalpath")).toBool());
    // The stored number is a row. One outside the list leaves the box without a selection, and
    // ExampleFileName then leaves out the extension.
    if (s.contains(QStringLiteral("external/saveformat")))
        m_pExportFormatComboBox->setCurrentIndex(s.value(QStringLiteral("external/saveformat")).toInt());

    m_uiExternalIndex = 0;
    m_pExternalLineEdit[0]->setText(s.value(QLatin1String(pcEXTERNAL_KEYS[0])).toString());
    for (int i = 1; i < EXTERNAL_COUNT; ++i)
    {
        if (s.contains(QLatin1String(pcEXTERNAL_KEYS[i])))
            m_pExternalLineEdit[i]->setText(s.value(QLatin1String(pcEXTERNAL_KEYS[i])).toString());
    }
    if (s.contains(QStringLiteral("external/index")))
        m_uiExternalIndex = s.value(QStringLiteral("external/index")).toUInt();
    // Four entries exist, so 3 is the highest index. Larger numbers fall back to 0, and text that
    // is not a number has already become 0 in toUInt. Without this limit no box would be checked.
    if (m_uiExternalIndex > 3)
        m_uiExternalIndex = 0;
    for (int i = 0; i < EXTERNAL_COUNT; ++i)
        m_pExternalCheckBox[i]->setChecked((unsigned int)i == m_uiExternalIndex);

    // Setting the text emits textChanged, so a name edited into the file by hand is cleaned by
    // anythingChanged just like typed text.
    if (s.contains(QStringLiteral("external/exportprefix")))
        m_pExportPrefixLineEdit->setText(s.value(QStringLiteral("external/exportprefix")).toString());
    if (s.contains(QStringLiteral("external/exportsuffix")))
        m_pExportSuffixLineEdit->setText(s.value(QStringLiteral("external/exportsuffix")).toString());

    // Read as a float and rounded by the spin box to one decimal; values outside 0.1 to 9.9 are
    // moved to the nearer limit.
    if (s.contains(QStringLiteral("gamma/value")))
        m_pGammaSpinBox->setValue((double)s.value(QStringLiteral("gamma/value")).toFloat());
    m_pGammaViewCheckBox->setChecked(s.value(QStringLiteral("gamma/view"), false).toBool());

    // The language is not kept in options.ini but in COptions, so it is fetched from there.
    FromLocale();

    if (m_pOpenCLCheckBox->isEnabled())
        m_pOpenCLCheckBox->setCheckState(
            (Qt::CheckState)s.value(QStringLiteral("OpenCL/activated"), 0).toInt() == Qt::Checked ? Qt::Checked
                                                                                                   : Qt::Unchecked);
    else
        m_pOpenCLCheckBox->setChecked(false);
    if (RV_UI_GetCalcForceMode() == 0)
        m_pOpenCLCheckBox->setChecked(true);

    if (s.contains(QStringLiteral("compression/undosave")))
    {
        m_pUndoSaveCheckBox->setChecked(s.value(QStringLiteral("compression/undosave")).toBool());
        // Needed because setChecked does not emit clicked. The call tells the engine, which
        // matters on cancel: the box acts on the engine immediately, so taking back the click has
        // to undo that too.
        UndoSaveChanged();
    }
    if (s.contains(QStringLiteral("compression/undoamountindex")))
        m_pUndoMaxAmount->setCurrentIndex(s.value(QStringLiteral("compression/undoamountindex")).toInt());
    if (s.contains(QStringLiteral("compression/undosafetymem")))
        m_pUndoSafetyMemSpinBox->setValue(s.value(QStringLiteral("compression/undosafetymem")).toDouble());

    if (s.contains(QStringLiteral("previewsize/value")))
        m_pPreviewSizeSpinBox->setValue((double)s.value(QStringLiteral("previewsize/value")).toFloat());
    if (s.contains(QStringLiteral("previewsize/mode")))
    {
        // The controls are first put into the state of mode 0, with both buttons released and the
        // value box enabled. Modes 1 and 2 then press their button and lock the box.
        const int mode = s.value(QStringLiteral("previewsize/mode")).toInt();
        m_pPreviewSizeSpinBox->setEnabled(true);
        m_pPreviewFullButton->setChecked(false);
        m_pPreviewFastButton->setChecked(false);
        if (mode == 1)
        {
            m_pPreviewFullButton->setChecked(true);
            m_pPreviewSizeSpinBox->setEnabled(false);
        }
        else if (mode == 2)
        {
            m_pPreviewFastButton->setChecked(true);
            m_pPreviewSizeSpinBox->setEnabled(false);
        }
        RV_UI_SetPreviewScaleMode(mode);
    }

    // The file holds the number of the Qt::CheckState as applyClicked wrote it, 0 for off and 2
    // for on, not a true/false value.
    if (s.contains(QStringLiteral("ToolTips/enabled")))
        m_pToolTipsCheckBox->setCheckState((Qt::CheckState)s.value(QStringLiteral("ToolTips/enabled")).toInt());
    // Comes last so that the shared record receives the loaded values together, including those of
    // boxes that do not signal a change made by code.
    FillState();
}

void HDROptionsWindow::applyClicked()
{
    // Stores the widget values and passes several of them to the engine in the same pass. The
    // engine calls happen before the file is committed, so a failed write does not take them back.
    m_bSettingsApplied = true;
    // Creates the folder with its missing parents; on the first start it may not exist. An
    // existing folder is no error for mkpath.
    QDir().mkpath(HDRFolders::UserDataFolder());
    HDRSafeFile::SResult saved;
    {
        // Written whole (services/hdrsafefile.h): the earlier file stays when
        // the new one cannot be written.
        HDRSafeFile::CSettingsFile file(OptionsIniPath(), HDRSafeFile::CSettingsFile::iDEFAULT_MAX_BYTES,
                                        HDRSafeFile::ELinks::Follow);
        QSettings& s = *file;
        // Starts from an empty set, so a key that is no longer written below disappears from the
        // file. The other side of this is that every setting to be kept must be written here.
        s.clear();

        for (int i = 0; i < PATH_COUNT; ++i)
            s.setValue(QLatin1String(pcPATH_KEYS[i]), m_pPathLineEdit[i]->text());
        s.setValue(QStringLiteral("external/useoriginalpath"), m_pUseOriginalPathCheckBox->isChecked());
        s.setValue(QStringLiteral("external/saveformat"), m_pExportFormatComboBox->currentIndex());
        for (int i = 0; i < EXTERNAL_COUNT; ++i)
            s.setValue(QLatin1String(pcEXTERNAL_KEYS[i]), m_pExternalLineEdit[i]->text());
        // Saved as a plain number from 0 to 3; FromSettings checks the range when it reads it.
        s.setValue(QStringLiteral("external/index"), m_uiExternalIndex);
        s.setValue(QStringLiteral("external/exportprefix"), m_pExportPrefixLineEdit->text());
        s.setValue(QStringLiteral("external/exportsuffix"), m_pExportSuffixLineEdit->text());

        s.setValue(QStringLiteral("gamma/value"), m_pGammaSpinBox->value());
        RV_UI_SetHDRGammaValue((float)m_pGammaSpinBox->value());
        s.setValue(QStringLiteral("gamma/view"), m_pGammaViewCheckBox->isChecked());

        // Takes the item data and not the row, since rows depend on which locales are available.
        // COptions looks after the language; it gets no key in this file.
        COptions::getInstance()->SetLocale(m_pLanguageComboBox->currentData().toString());

        const int openCLState = (int)m_pOpenCLCheckBox->checkState();
        // The engine's number runs against the box: checked (2) gives force mode 0, and unchecked
        // gives 1. The file stores the state of the box, not the mode.
        RV_UI_SetCalcForceMode(openCLState == 2 ? 0 : 1);
        s.setValue(QStringLiteral("OpenCL/activated"), openCLState);

        s.setValue(QStringLiteral("compression/undosave"), m_pUndoSaveCheckBox->isChecked());
        // Passes the state of the box to the engine. It also ends in anythingChanged and so turns
        // the Apply button on again, which is one reason why that button is switched off only
        // further down.
        UndoSaveChanged();
        s.setValue(QStringLiteral("compression/undoamountindex"), m_pUndoMaxAmount->currentIndex());
        s.setValue(QStringLiteral("compression/undosafetymem"), m_pUndoSafetyMemSpinBox->value());

        s.setValue(QStringLiteral("previewsize/value"), m_pPreviewSizeSpinBox->value());
        RV_UI_SetPreviewSize((float)m_pPreviewSizeSpinBox->value());
        // Turns the two buttons back into one number: 2 for fast, 1 for full, 0 for neither.
        // FromSettings decodes it in the same way.
        const int mode = m_pPreviewFastButton->isChecked() ? 2 : (m_pPreviewFullButton->isChecked() ? 1 : 0);
        s.setValue(QStringLiteral("previewsize/mode"), mode);
        RV_UI_SetPreviewScaleMode(mode);

        s.setValue(QStringLiteral("ToolTips/enabled"), (int)m_pToolTipsCheckBox->checkState());
        // The result is kept in a variable outside the block, so the file object is already gone
        // when the message below waits for the user.
        saved = file.Commit();
    }
    // Has to come after the writing, because UndoSaveChanged above enables the button. It is also
    // switched off when saving failed, as the engine has received the values anyway.
    m_pApplyButton->setEnabled(false);
    if (!saved)
    {
        // The file is replaced as a whole or not at all; the settings stay
        // in force for this run.
        HDRDialogService::SQuestionRequest warning;
        warning.parent = this;
        warning.icon = QMessageBox::Warning;
        warning.title = tr("Warnung");
        warning.text = tr("Die Einstellungen konnten nicht gespeichert werden.") + QLatin1Char('\n') +
                       OptionsIniPath() + QStringLiteral(" (") + HDRSafeFile::ReasonText(saved.iError) +
                       QLatin1Char(')');
        warning.noText = tr("Ok");
        HDRDialogService::Ask(warning);
    }
}

// Selects the row whose data equals the current locale. If that locale is not in the list, the
// selection stays as it was.
void HDROptionsWindow::FromLocale()
{
    COptions* options = COptions::getInstance();
    for (int i = 0; i < m_pLanguageComboBox->count(); ++i)
    {
        if (m_pLanguageComboBox->itemData(i).toString() == options->m_sLocale)
        {
            m_pLanguageComboBox->setCurrentIndex(i);
            return;
        }
    }
}

void HDROptionsWindow::confirmClicked()
{
    // Applies first and sets the flag second, both before close(): closing runs done, which would
    // read the file back if the flag were not set.
    applyClicked();
    m_bClosedByButton = true;
    close();
}

void HDROptionsWindow::cancelClicked()
{
    // Puts the stored values back itself. The flag then tells done that this is finished, so the
    // file is not read a second time.
    FromSettings();
    m_bClosedByButton = true;
    close();
}

void HDROptionsWindow::CloseControlled()
{
    // Leaves the flag unset, so done treats this as a cancel and drops edits that were not
    // applied.
    close();
}

void HDROptionsWindow::showEvent(QShowEvent* e)
{
    // Both flags describe one showing of the window and are cleared whenever it appears.
    m_bSettingsApplied = false;
    m_bClosedByButton = false;
    // Remembers the info text of the host, because tabChanged is about to replace it; done puts it
    // back.
    m_sKeptInfoText = HDRInfoHost::Get()->InfoTextHtml();
    // The window opens on the first tab. setCurrentIndex emits nothing when that tab is already
    // current, so the info text is then set by a direct call.
    if (m_pTabWidget->currentIndex() == 0)
        tabChanged(0);
    else
        m_pTabWidget->setCurrentIndex(0);
    // Reading the file on the last cancel has changed widgets and may have enabled the button. A
    // freshly shown window has nothing to apply.
    m_pApplyButton->setEnabled(false);
    HDRInfoDialog::showEvent(e);
}

void HDROptionsWindow::done(int r)
{
    // Closing without "OK" or "Abbrechen" counts as "Abbrechen": the edits
    // that were not applied go back to the stored values.
    if (!m_bClosedByButton)
        FromSettings();
    // Cleared after use, so that the next closing is judged by its own button.
    m_bClosedByButton = false;
    HDRInfoHost::Get()->UpdateInfoText(m_sKeptInfoText);
    HDRInfoDialog::done(r);
}

// ---------------------------------------------------------------------------
// Queries
// ---------------------------------------------------------------------------

QString HDROptionsWindow::GetPath(EPaths path) const
{
    // A number outside the enumeration gives an empty text instead of reading beyond the array.
    if ((int)path < 0 || (int)path >= PATH_COUNT)
        return QString();
    // Reads the text field itself, so an edit that was not applied yet counts. An empty field is
    // returned as empty and thus stays distinguishable from a folder; a text that is not an
    // existing folder is replaced by the current directory.
    const QString text = m_pPathLineEdit[path]->text();
    if (text.isEmpty() || QFileInfo(text).isDir())
        return text;
    return QDir::currentPath();
}

QString HDROptionsWindow::GetExternal(EExternals external) const
{
    // The same range rule as in GetPath, but the text is returned without checking that the
    // program exists.
    if ((int)external < 0 || (int)external >= EXTERNAL_COUNT)
        return QString();
    return m_pExternalLineEdit[external]->text();
}

void HDROptionsWindow::SetExternalCheckboxByIndex(unsigned int index)
{
    // An index above 3 is ignored and the present choice stays. Setting the boxes by code emits no
    // clicked, so the Apply button does not react, and the choice reaches the file with the next
    // applyClicked.
    if (index > 3)
        return;
    for (unsigned int i = 0; i < EXTERNAL_COUNT; ++i)
        m_pExternalCheckBox[i]->setChecked(i == index);
    m_uiExternalIndex = index;
}

void HDROptionsWindow::SetLuminanceRGBBySliderValues()
{
    // The free function with the same name reads the weights from the shared record, not from the
    // sliders, so the record must be filled first. The leading :: on the call is essential:
    // without it the method would call itself without end.
    FillState();
    ::SetLuminanceRGBBySliderValues();
}

void HDROptionsWindow::SetLuminanceRGBSliderValues(float r, float g, float b)
{
    // The three sliders are set before the engine is told, so it receives the complete set in one
    // call.
    m_pLuminanceRSlider->SetValueF(r);
    m_pLuminanceGSlider->SetValueF(g);
    m_pLuminanceBSlider->SetValueF(b);
    SetLuminanceRGBBySliderValues();
}

void HDROptionsWindow::SetLuminanceAutoMode(bool sca, bool superSampling)
{
    // Setting the boxes by code runs none of their slots, so the dependent controls and the shared
    // record are updated by hand. The boxes come first because both later steps read them.
    m_pLuminanceAutoCheckBox->setChecked(sca);
    m_pLuminanceAutoPerPixelCheckBox->setChecked(superSampling);
    SetLuminanceElementsEnabled();
    FillState();
}

// Reads widgets, so it belongs to the GUI thread, while readers may sit on other threads. Each
// value is atomic by itself, but the record is not replaced as one unit: a reader may meet the new
// red weight next to the old green one.
void HDROptionsWindow::FillState() const
{
    SOptionsWindowState& state = OptionsWindowState();
    state.bLuminanceAuto.store(m_pLuminanceAutoCheckBox->isChecked());
    state.bGammaView.store(m_pGammaViewCheckBox->isChecked());
    state.fLuminanceR.store(m_pLuminanceRSlider->GetValueF());
    state.fLuminanceG.store(m_pLuminanceGSlider->GetValueF());
    state.fLuminanceB.store(m_pLuminanceBSlider->GetValueF());
    state.iJpegQuality.store(m_pJpegQualitySlider->GetValueInt());
    state.bJpegOptimize.store(m_pJpegOptimizeCheckBox->isChecked());
    state.bJpegProgressive.store(m_pJpegProgressiveCheckBox->isChecked());
    // For both compression boxes the row is the documented number, so no translation is needed.
    state.iTiffCompression.store(m_pTiffCompressionComboBox->currentIndex());
    state.iPngCompression.store(m_pPngCompressionComboBox->currentIndex());
    state.bPngInterlaced.store(m_pPngInterlacedCheckBox->isChecked());
}

// ---------------------------------------------------------------------------
// Live controls
// ---------------------------------------------------------------------------

QString HDROptionsWindow::CleanNamePart(const QString& text)
{
    // Replaces characters one for one, so the length stays the same: "a/b.c" becomes "a_b_c", and
    // an umlaut becomes an underscore. Cleaning a cleaned text changes nothing, and
    // anythingChanged depends on that.
    const QString allowed = QString::fromLatin1(pcALLOWED_NAME_CHARS);
    QString cleaned = text;
    for (QChar& c : cleaned)
    {
        if (!allowed.contains(c, Qt::CaseSensitive))
            c = QLatin1Char('_');
    }
    return cleaned;
}

QString HDROptionsWindow::ExampleFileName() const
{
    // Builds rich text for the label. With an empty prefix, the suffix "HDR Tessaly" and format
    // row 2 it reads "Dateiname_HDR Tessaly.tiff" in bold, with the middle word translated. The
    // underscore is added just where a part exists.
    QString text = QStringLiteral("-> <b>");
    // anythingChanged cleans both fields before it calls this. The allowed characters contain
    // neither angle brackets nor ampersands, so the parts cannot disturb the markup.
    const QString prefix = m_pExportPrefixLineEdit->text();
    const QString suffix = m_pExportSuffixLineEdit->text();
    if (!prefix.isEmpty())
        text += prefix + QStringLiteral("_");
    text += tr("Dateiname");
    if (!suffix.isEmpty())
        text += QStringLiteral("_") + suffix;
    // Without a selection the row is -1; the test keeps the array access in range and the name
    // then ends without an extension.
    const int format = m_pExportFormatComboBox->currentIndex();
    if (format >= 0 && format < 3)
        text += QLatin1String(pcEXPORT_EXTENSIONS[format]);
    return text + QStringLiteral("</b>");
}

void HDROptionsWindow::anythingChanged()
{
    if (!m_pApplyButton)
        return;  // still being built
    // When another slot of this window calls this method directly, sender() still names the
    // control that started the chain. The restart notice thus appears just for the language box.
    if (sender() && sender() == m_pLanguageComboBox)
    {
        HDRDialogService::SQuestionRequest request;
        request.parent = this;
        request.icon = QMessageBox::Warning;
        request.text = tr("Erfordert einen Neustart des Programms.");
        request.noText = tr("Ok");
        HDRDialogService::Ask(request);
    }

    // Prefix and suffix are shown just while exports go to the folder of the original.
    const bool show = m_pUseOriginalPathCheckBox->isChecked();
    for (QWidget* w : {(QWidget*)m_pExportPrefixLabel, (QWidget*)m_pExportPrefixLineEdit,
                       (QWidget*)m_pExportSuffixLabel, (QWidget*)m_pExportSuffixLineEdit,
                       (QWidget*)m_pExportExampleLabel})
        w->setVisible(show);

    const QString prefix = CleanNamePart(m_pExportPrefixLineEdit->text());
    // setText emits textChanged and so calls this method again from within. The comparison ends
    // that chain, because a cleaned text equals its cleaned form. It also keeps the cursor in
    // place when there was nothing to replace.
    if (prefix != m_pExportPrefixLineEdit->text())
        m_pExportPrefixLineEdit->setText(prefix);
    const QString suffix = CleanNamePart(m_pExportSuffixLineEdit->text());
    if (suffix != m_pExportSuffixLineEdit->text())
        m_pExportSuffixLineEdit->setText(suffix);

    // Follows the cleaning, so the example never shows characters that were just replaced.
    m_pExportExampleLabel->setText(ExampleFileName());
    m_pApplyButton->setEnabled(true);
    // The shared record is updated with every change, before Apply is pressed. FromSettings fills
    // it again when the edits are taken back.
    FillState();
}

void HDROptionsWindow::selectPathClicked()
{
    // Row 0 is used if the call did not come from one of the five buttons.
    int index = 0;
    for (int i = 0; i < PATH_COUNT; ++i)
    {
        if (sender() == m_pPathButton[i])
            index = i;
    }
    HDRDialogService::SFileRequest request;
    request.parent = this;
    request.kind = HDRDialogService::EFileKind::Directory;
    request.caption = tr("Pfad auswählen");
    // The dialog gets the present folder as its starting point.
    request.directory = m_pPathLineEdit[index]->text();
    const QStringList chosen = HDRDialogService::GetFileNames(request);
    // A cancelled dialog gives no name, and the field keeps its text. Otherwise setText leads to
    // anythingChanged through the signal, so no call is needed here.
    if (!chosen.isEmpty() && !chosen.first().isEmpty())
        m_pPathLineEdit[index]->setText(chosen.first());
}

void HDROptionsWindow::selectExternalClicked()
{
    // Unlike the folder slot, this one starts with -1 to notice a call that did not come from a
    // row button.
    int index = -1;
    for (int i = 0; i < EXTERNAL_COUNT; ++i)
    {
        if (sender() == m_pExternalButton[i])
            index = i;
    }
    // In that case the row of the checked program is used; the loop stops at the first one found.
    if (index < 0)
    {
        for (int i = 0; i < EXTERNAL_COUNT && index < 0; ++i)
        {
            if (m_pExternalCheckBox[i]->isChecked())
                index = i;
        }
    }
    if (index < 0)
        return;

    HDRDialogService::SFileRequest request;
    request.parent = this;
    request.kind = HDRDialogService::EFileKind::OpenFile;
    request.caption = tr("Programm auswählen");
    request.directory = m_pExternalLineEdit[index]->text();
    request.filter = tr("Programme (*)");
    const QStringList chosen = HDRDialogService::GetFileNames(request);
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return;

    // On this system a program is an executable file; its path is what the
    // launcher starts.
    const QString program = QDir::toNativeSeparators(chosen.first());
    // Just an executable file is taken over. For anything else the field keeps its old text and a
    // message is shown.
    if (Platform::IsExecutableFile(program))
    {
        m_pExternalLineEdit[index]->setText(program);
        return;
    }
    HDRDialogService::SQuestionRequest warning;
    warning.parent = this;
    warning.icon = QMessageBox::Warning;
    warning.title = tr("Warnung");
    warning.text = tr("BundleIndentifier nicht gefuneden");
    warning.noText = tr("Ok");
    HDRDialogService::Ask(warning);
}

void HDROptionsWindow::selectExternalCheckboxClicked()
{
    int k = 0;
    for (int i = 0; i < EXTERNAL_COUNT; ++i)
    {
        if (sender() == m_pExternalCheckBox[i])
            k = i;
    }
    // Releases the other boxes, so that at most the clicked one is left checked.
    for (int i = 0; i < EXTERNAL_COUNT; ++i)
    {
        if (i != k)
            m_pExternalCheckBox[i]->setChecked(false);
    }
    m_uiExternalIndex = (unsigned int)k;
    // Clicking the checked box switches it off, and then no program would be chosen. Entry 0 takes
    // over: a click on the checked entry 2 leaves entry 0 checked with index 0, and a click on the
    // checked entry 0 checks it again.
    if (!m_pExternalCheckBox[k]->isChecked())
    {
        m_pExternalCheckBox[0]->setChecked(true);
        m_uiExternalIndex = 0;
    }
    anythingChanged();
}

void HDROptionsWindow::previewSizeClicked()
{
    // Qt has already toggled the clicked button, so just the other one has to be released.
    if (sender() == m_pPreviewFullButton)
        m_pPreviewFastButton->setChecked(false);
    else if (sender() == m_pPreviewFastButton)
        m_pPreviewFullButton->setChecked(false);
    // Pressing an active button again releases it, and the megapixel value becomes editable. The
    // engine learns of the new mode with applyClicked.
    m_pPreviewSizeSpinBox->setEnabled(!m_pPreviewFullButton->isChecked() && !m_pPreviewFastButton->isChecked());
    anythingChanged();
}

void HDROptionsWindow::UndoSaveChanged()
{
    // Takes effect in the engine at once and does not wait for Apply; FromSettings calls this
    // method again to take the change back.
    RV_UI_SetSaveTimeLineMode(m_pUndoSaveCheckBox->isChecked() ? 1u : 0u);
    anythingChanged();
}

void HDROptionsWindow::CompressionLevelChanged()
{
    // Turns the fraction into a level from 0 to 5. The cast cuts off the decimals, so 0.4 gives 2
    // and 0.5, which is 2.5, gives 2 as well.
    RV_UI_SetCompressionLevel((int)(m_pCompressionSlider->GetValueF() * 5.0f));
    anythingChanged();
}

void HDROptionsWindow::TM3dChanged()
{
    // The fraction times 20 is the number of iterations, cut to a whole number: 0.5 gives 10.
    RV_UI_SetTM3dIterations((int)(m_pTM3dRSlider->GetValueF() * 20.0f));
    anythingChanged();
}

void HDROptionsWindow::luminanceAutoPerPixelCheckBoxClicked()
{
    // Tells the engine at once, with its own constant for on and 0 for off.
    RV_UI_SetAdaptiveLumPerPixelMode(m_pLuminanceAutoPerPixelCheckBox->isChecked() ? iADAPTIVE_LUM_PER_PIXEL_ON : 0);
    anythingChanged();
}

void HDROptionsWindow::setPicture(QLabel* label, const uint32_t* pixels, int w, int h)
{
    // The image borrows the pixels and does not copy them, so the buffer must live until the
    // pixmap has been made. The line length of w * 4 bytes means rows without padding, which
    // matches the stride the painting functions are given.
    const QImage image(reinterpret_cast<const uchar*>(pixels), w, h, w * 4, QImage::Format_ARGB32);
    HDRPixmapCreator creator(&image);
    label->setPixmap(creator.m_Pixmap);
}

void HDROptionsWindow::qualityChanged()
{
    // Maps the fraction 0..1 to 0.4..0.95 of the label size, so a higher quality shows a larger
    // picture. For the 101 pixel label a value of 0.5 gives 0.675 and thus 68 pixels; 1 gives 95.
    const float q = m_pQualitySlider->GetValueF() * 0.55f + 0.4f;
    const float s = m_pSuperquadricSlider->GetValueF();
    const int W = m_pQualityLabel->width();
    const int H = m_pQualityLabel->height();
    // Keeps the picture at 5 pixels or more and within the label. The upper limit is raised to 5
    // too, since std::clamp requires that it is not below the lower one.
    const int w = std::clamp((int)((float)W * q), 5, std::max(W, 5));
    const int h = std::clamp((int)((float)H * q), 5, std::max(H, 5));
    std::vector<uint32_t> buffer((size_t)w * h);
    // The slider runs against the parameter: 0.5 gives 3.5, and the full value gives 0.
    RV_UI_argb_paintSuperquadricKernel(buffer.data(), w, h, w, (1.0f - s) * 7.0f);
    setPicture(m_pQualityLabel, buffer.data(), w, h);
    anythingChanged();
}

void HDROptionsWindow::optimizeChanged()
{
    const float v = m_pOptimizeSlider->GetValueF();
    // At least one pixel, so the buffer is never empty.
    const int W = std::max(m_pOptimizeLabel->width(), 1);
    const int H = std::max(m_pOptimizeLabel->height(), 1);
    std::vector<uint32_t> buffer((size_t)W * H);
    // The exponent falls as the slider rises: a fraction of 0 gives 4.0, 0.5 gives 2.125 and 1
    // gives 0.25. The added 0.25 keeps it above zero at the upper end.
    RV_UI_argb_paintOptimizeLatitudeExponent(buffer.data(), W, H, W, (1.0f - v) * 3.75f + 0.25f);
    setPicture(m_pOptimizeLabel, buffer.data(), W, H);
    anythingChanged();
}

void HDROptionsWindow::sampleRateClicked()
{
    QObject* from = sender();
    // Checks the clicked button and releases the others. A click on the active button checks it
    // again, so one rate stays selected.
    for (QPushButton* b : {m_pSampleRateLowButton, m_pSampleRateNormalButton, m_pSampleRateHighButton,
                           m_pSampleRateUltraButton, m_pSampleRateExtremeButton, m_pSampleRateUltimateButton})
        b->setChecked(b == from);
    // The two highest rates bring a notice, but the choice has already been made and is kept.
    if (from == m_pSampleRateExtremeButton || from == m_pSampleRateUltimateButton)
    {
        HDRDialogService::SQuestionRequest warning;
        warning.parent = this;
        warning.icon = QMessageBox::Warning;
        warning.text = from == m_pSampleRateExtremeButton ? tr("Achtung: Abtastdichte Stufe 5")
                                                          : tr("Achtung: Abtastdichte Stufe 6");
        warning.noText = tr("Ok");
        HDRDialogService::Ask(warning);
    }
    anythingChanged();
}

void HDROptionsWindow::luminanceUpdated()
{
    const float r = m_pLuminanceRSlider->GetValueF();
    const float g = m_pLuminanceGSlider->GetValueF();
    const float b = m_pLuminanceBSlider->GetValueF();
    const int W = std::max(m_pLuminanceColorLabel->width(), 1);
    const int H = std::max(m_pLuminanceColorLabel->height(), 1);
    // The colour circle does not depend on the weights, so it is painted once and its buffer is
    // kept until the destructor. This relies on the fixed size of the label.
    if (!m_puiLuminanceColorBuffer)
    {
        m_puiLuminanceColorBuffer = new uint32_t[(size_t)W * H];
        RV_UI_argb_paintColorCircle(m_puiLuminanceColorBuffer, W, H, W);
        setPicture(m_pLuminanceColorLabel, m_puiLuminanceColorBuffer, W, H);
    }
    // The grey circle shows the effect of the weights and is painted anew each time, with the size
    // taken from the colour label. The buffer may go at the end, because the label holds its own
    // pixmap.
    std::vector<uint32_t> grey((size_t)W * H);
    RV_UI_argb_paintColorCircleGreyscale(grey.data(), W, H, W, r, g, b);
    setPicture(m_pLuminanceGrayLabel, grey.data(), W, H);
    anythingChanged();
}

void HDROptionsWindow::luminanceSliderUpdated()
{
    // Red is assumed as the moved slider, with green and blue as the others; the branches below
    // exchange just what differs. For green, the second of the others stays blue.
    HDRSlider* s = m_pLuminanceRSlider;
    HDRSlider* o1 = m_pLuminanceGSlider;
    HDRSlider* o2 = m_pLuminanceBSlider;
    if (sender() == m_pLuminanceGSlider)
    {
        s = m_pLuminanceGSlider;
        o1 = m_pLuminanceRSlider;
    }
    else if (sender() == m_pLuminanceBSlider)
    {
        s = m_pLuminanceBSlider;
        o1 = m_pLuminanceRSlider;
        o2 = m_pLuminanceGSlider;
    }
    // A manual change means user weights. Row 0 makes luminancePresetSelected return at once, so
    // the preset does not overwrite the sliders that are about to be set.
    m_pLuminancePresetsComboBox->setCurrentIndex(0);
    const float sv = s->GetValueF();
    const float sum = o1->GetValueF() + o2->GetValueF();
    // Shares the remainder between the other two in their old proportion, so that the three add up
    // to 1. With green 0.6 and blue 0.2 and red moved to 0.5, the shares are 0.75 and 0.25, which
    // gives green 0.375 and blue 0.125.
    float w1 = 0.5f, w2 = 0.5f;
    // When the other two are close to zero there is no usable proportion, and dividing would be
    // unstable. The equal shares then apply: red pulled from 1.0 to 0.8 gives 0.1 to each.
    if (sum > 0.01f)
    {
        w1 = o1->GetValueF() / sum;
        w2 = o2->GetValueF() / sum;
    }
    o1->SetValueF((1.0f - sv) * w1);
    o2->SetValueF((1.0f - sv) * w2);
    // The moved slider takes what the others leave, read back from them. Any rounding they do to
    // their own steps is thereby absorbed and the sum stays 1.
    s->SetValueF(1.0f - (o1->GetValueF() + o2->GetValueF()));
    luminanceUpdated();
}

void HDROptionsWindow::luminancePresetSelected()
{
    const int index = m_pLuminancePresetsComboBox->currentIndex();
    // Row 0 is the user's own setting and has no weights to load; -1 means no selection.
    if (index <= 0)
        return;
    // The type number comes from the item data, since rows and types do not agree for all presets.
    const int preset = m_pLuminancePresetsComboBox->itemData(index).toInt();
    float r = 0.0f, g = 0.0f, b = 0.0f;
    RV_UI_GetLuminanzConvFromType(preset, &r, &g, &b);
    m_pLuminanceRSlider->SetValueF(r);
    m_pLuminanceGSlider->SetValueF(g);
    m_pLuminanceBSlider->SetValueF(b);
    // Repaints the grey circle and ends in anythingChanged, which carries the new weights into the
    // shared record.
    luminanceUpdated();
}

void HDROptionsWindow::SetLuminanceElementsEnabled()
{
    const bool sca = m_pLuminanceAutoCheckBox->isChecked();
    if (sca)
    {
        // With automatic weights the sliders cannot be used, so they are put on the preset of row
        // 1 first.
        m_pLuminancePresetsComboBox->setCurrentIndex(1);
        // Called directly because setCurrentIndex emits nothing if row 1 was already selected, and
        // the sliders would then keep other values.
        luminancePresetSelected();
    }
    // Supersampling belongs to the automatic mode and is usable just with it, while the preset
    // box, the sliders and the two circles are usable just without it.
    m_pLuminanceAutoPerPixelCheckBox->setEnabled(sca);
    m_pLuminancePresetsComboBox->setEnabled(!sca);
    for (HDRSlider* s : {m_pLuminanceRSlider, m_pLuminanceGSlider, m_pLuminanceBSlider})
        s->SetEnabled(!sca);
    m_pLuminanceColorLabel->setEnabled(!sca);
    m_pLuminanceGrayLabel->setEnabled(!sca);
}

void HDROptionsWindow::luminanceAutoCheckBoxClicked()
{
    if (!m_pLuminanceAutoCheckBox->isChecked())
    {
        // Supersampling has no place without the automatic mode, so it is switched off together
        // with it. The engine is told directly, as setChecked does not run the slot of that box.
        m_pLuminanceAutoPerPixelCheckBox->setChecked(false);
        RV_UI_SetAdaptiveLumPerPixelMode(0);
    }
    SetLuminanceElementsEnabled();
    // Comes last, so the shared record receives the box and the weights that the step before may
    // have changed.
    anythingChanged();
}

void HDROptionsWindow::tabChanged(int index)
{
    IHDRInfoHost* host = HDRInfoHost::Get();
    QString text;
    // The two visible tabs share one text. Numbers 2 to 4 belong to the pages that are built but
    // not added to the tab widget.
    if (index == 0 || index == 1)
        text = tr("HDROptionsWindow Programm") + tr("HDROptionsWindow ToolTips") +
               tr("HDROptionsWindow GammaConversion") + tr("HDROptionsWindow Undo") +
               tr("HDROptionsWindow Previewsize");
    else if (index == 2)
        text = tr("HDROptionsWindow Berechnung");
    else if (index == 3)
        text = tr("HDROptionsWindow Fileformat");
    else if (index == 4)
        text = tr("HDROptionsWindow Automatics");
    // A tab widget reports -1 when it has no current tab; the host then keeps its text.
    if (index >= 0 && index <= 4)
        host->UpdateInfoText(text);
    // The help area is filled from the host, not from the local text, so it also shows the right
    // content when the text was not replaced. The test covers calls made before that area exists.
    if (m_pHelpBrowser)
        m_pHelpBrowser->setHtml(host->InfoTextHtml());
}
