/*
 * Builds the RAW development dialog and moves its values between the widgets, the rawdev.ini file
 * and a state record. The constructor creates the controls, lists most of them in a table of key,
 * kind and widget, applies the defaults and lays the stored values over them. FromSettings and
 * ToSettings both walk that table, while CurrentState reads the widgets one by one and FillState
 * writes the result into the record. The white balance list, spin box and colour strip share one
 * temperature member. Closing the dialog by any result saves the file, fills the record and sends
 * the de-ghosting values out as a signal.
 */
#include "raw/hdrrawdevelopmentwindow.h"
#include "services/hdrsafefile.h"

#include "engine/core/RV_settings.h"
#include "engine/render/RV_optionpictures.h"
#include "raw/hdrwhitebalancewidgets.h"
#include "services/hdrfolders.h"
#include "services/hdrpixmapcreator.h"
#include "widgets/TW_Global.h"
#include "widgets/hdrinfohost.h"
#include "widgets/hdrslider.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// Points to the window constructed last and goes back to null when that window is destroyed, so a
// user of this pointer has to check it first.
HDRRAWDevelopmentWindow* g_pRAWDevelopment = nullptr;

namespace
{
// Besides being the designed width of a group, this value is the mark by which fitGroupsToTexts
// recognises the column groups. A group given another fixed width is left out of the common
// widening.
constexpr int iGROUP_WIDTH = 320;
constexpr int iSLIDER_WIDTH = 296;
// The strip picture the engine paints; the label stretches it.
constexpr int iSTRIP_WIDTH = 100;
// Together with the width this fixes the size of m_vColorBuffer: 100 * 30 = 3000 pixels. The
// painter call and the QImage in updateWhiteBalanceColorLabel use the same two constants, so the
// buffer, the painter and the image agree on the layout.
constexpr int iSTRIP_HEIGHT = 30;

constexpr const char* pcSTRIP_STYLE = "QLabel { border-style: solid; border-width: 2px; border-color: black; }";
// Used for the automatic row: the digits are transparent because the spin box can't show a
// temperature there. The #STYLE_ codes are placeholders and not valid style sheet colours, so this
// text has to pass through GUI::ReplaceStyleSheetCodes before it is set.
constexpr const char* pcSPIN_STYLE_AUTOMATIC =
    "QSpinBox { color: transparent; } QSpinBox::up-button { width: 0px; height: 0px; } "
    "QSpinBox::down-button { width: 0px; height: 0px; } QToolTip { background: qlineargradient(x1: 0, y1: 0, x2: 0, "
    "y2: 1, stop: 0 #STYLE_BACKGROUND+3, stop: 1 #STYLE_BACKGROUND+2); }";
// The same sheet with visible digits in the theme's text colour, for a preset with a real
// temperature. It holds placeholders too and takes the same way through the replacement.
constexpr const char* pcSPIN_STYLE_PRESET =
    "QSpinBox { color: #STYLE_TEXTCOLOR; } QSpinBox::up-button { width: 0px; height: 0px; } "
    "QSpinBox::down-button { width: 0px; height: 0px; } QToolTip { background: qlineargradient(x1: 0, y1: 0, x2: 0, "
    "y2: 1, stop: 0 #STYLE_BACKGROUND+3, stop: 1 #STYLE_BACKGROUND+2); }";
// Shown as soon as the box gets the focus or its number changes. It contains no #STYLE_ codes,
// which is why whiteBalanceSpinboxChanged can set it directly.
constexpr const char* pcSPIN_STYLE_TOUCHED =
    "QSpinBox { color: black; } QSpinBox::up-button { width: 0px; height: 0px; } "
    "QSpinBox::down-button { width: 0px; height: 0px; }";
// Text of the extra last row of the white balance list. The row is hidden, so the text needs no
// translation.
constexpr const char* pcINVISIBLE_ROW = "###invisible###";

// The tags make Qt treat the tooltip as rich text, so it wraps. It also means that a translation
// is read as markup: a literal "<" in it has to be written as an entity.
QString Tip(const QString& translatedKey)
{
    return QStringLiteral("<H3><p>") + translatedKey + QStringLiteral("</p></H3><p></p>");
}

// setFixedWidth sets the minimum and the maximum to the same value, which fitGroupsToTexts tests
// for. A checkable group starts out checked, and Qt disables its children while it is unchecked.
// The parent owns the group; the caller still has to put it into a layout.
QGroupBox* NewGroup(const QString& title, const QString& tip, bool checkable, QWidget* parent)
{
    QGroupBox* group = new QGroupBox(title, parent);
    group->setCheckable(checkable);
    group->setFixedWidth(iGROUP_WIDTH);
    group->setToolTip(Tip(tip));
    return group;
}

// The parent owns the box and the layout places it, so the two are passed separately: some callers
// hand over a nested layout.
QCheckBox* NewBox(const QString& text, const QString& tip, QWidget* parent, QLayout* layout)
{
    QCheckBox* box = new QCheckBox(text, parent);
    box->setToolTip(Tip(tip));
    layout->addWidget(box);
    return box;
}

// The buttons are checkable but form no exclusive group. That one of a row is down at a time is
// kept by the slots denoiseQualityClicked and alignQualityClicked.
QPushButton* NewQualityButton(const QString& text, const QString& tip, QWidget* parent, QLayout* layout)
{
    QPushButton* button = new QPushButton(text, parent);
    button->setCheckable(true);
    button->setFixedHeight(22);
    button->setToolTip(Tip(tip));
    layout->addWidget(button);
    return button;
}

// Unlike NewBox, this doesn't add the widget to a layout. The callers first set the centre value,
// then add the slider and in some cases hide it.
HDRSlider* NewSlider(QWidget* parent, const QString& name, const QString& left, const QString& right,
                     const QString& unit, int min, int max, const QString& tip)
{
    HDRSlider* slider =
        new HDRSlider(parent, name, left, right, unit, min, max, 5, 1, false, QStringLiteral(" "), false);
    slider->setFixedWidth(iSLIDER_WIDTH);
    slider->setToolTip(Tip(tip));
    return slider;
}

// A fixed 5 by 5 pixel widget that keeps a small gap between the rows of a group.
QWidget* Spacer(QWidget* parent)
{
    QWidget* spacer = new QWidget(parent);
    spacer->setFixedSize(5, 5);
    spacer->setAttribute(Qt::WA_TranslucentBackground);
    return spacer;
}

// Longer translations (French) widen the columns: every group of the
// designed width takes the width its widest text needs, all the same; the
// motif group above spans both columns.
void fitGroupsToTexts(QWidget* dialog, QGroupBox* spanning)
{
    QList<QGroupBox*> groups;
    int width = iGROUP_WIDTH;
    for (QGroupBox* g : dialog->findChildren<QGroupBox*>())
    {
        // Takes the groups made by NewGroup and skips those with another fixed width, above all
        // the motif group across both columns, which is handled at the end.
        if (g->minimumWidth() != iGROUP_WIDTH || g->maximumWidth() != iGROUP_WIDTH)
            continue;
        groups << g;
        // The extra pixels leave room for the frame, and for the check mark where there is one.
        // Example: a checkable title 300 pixels wide needs 300 + 32 = 332, so the common width
        // grows from 320 to 332.
        const int title = g->fontMetrics().horizontalAdvance(g->title()) + (g->isCheckable() ? 32 : 16);
        width = std::max({width, title, g->layout() ? g->layout()->totalSizeHint().width() : 0});
    }
    if (width == iGROUP_WIDTH)
        return;
    // The widths are set in a second pass because the largest need is known only after all groups
    // have been measured.
    for (QGroupBox* g : groups)
        g->setFixedWidth(width);
    // The spanning group grows by the gain of both columns. With a common width of 332 it goes
    // from 656 to 656 + 2 * 12 = 680, which is again two columns plus the 16 pixel gap.
    if (spanning)
        spanning->setFixedWidth(spanning->minimumWidth() + 2 * (width - iGROUP_WIDTH));
}

// QGroupBox isn't a QAbstractButton, so the two need separate casts; check boxes and push buttons
// both take the second one. A null pointer or another widget type is left alone without notice.
// setChecked sends toggled but not clicked, so slots connected to clicked don't run from here.
void SetChecked(QWidget* widget, bool on)
{
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        group->setChecked(on);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setChecked(on);
}

// The counterpart of SetChecked with the same two casts. A widget that is neither a group nor a
// button counts as unchecked.
bool IsChecked(const QWidget* widget)
{
    if (auto* group = qobject_cast<const QGroupBox*>(widget))
        return group->isChecked();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->isChecked();
    return false;
}

// A stored switch: QSettings writes "true"/"false"; anything else is ignored.
bool ReadBool(const QVariant& value, bool* ok)
{
    // A value that already has the type bool needs no parsing. What comes from an ini file is
    // normally text and takes the way below.
    if (value.typeId() == QMetaType::Bool)
    {
        *ok = true;
        return value.toBool();
    }
    // Case and surrounding blanks don't matter, so " TRUE " is read as true, and 1 and 0 are taken
    // as well. For a text such as "yes" *ok becomes false and the function also returns false, so
    // the caller has to look at *ok before it uses the result.
    const QString text = value.toString().trimmed().toLower();
    *ok = text == QLatin1String("true") || text == QLatin1String("false") || text == QLatin1String("1") ||
          text == QLatin1String("0");
    return text == QLatin1String("true") || text == QLatin1String("1");
}
}  // namespace

// No separator is inserted between folder and name, so the folder text has to end in one for the
// file to land inside that folder.
QString HDRRAWDevelopmentWindow::SettingsPath()
{
    return HDRFolders::UserDataFolder() + QStringLiteral("rawdev.ini");
}

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------

HDRRAWDevelopmentWindow::HDRRAWDevelopmentWindow(QWidget* parent, SRAWDevelopmentState* state)
    : HDRInfoDialog(parent), m_vColorBuffer((size_t)iSTRIP_WIDTH * iSTRIP_HEIGHT, 0u),
      m_pState(state ? state : &m_sOwnState)
{
    // Makes the type known to Qt's meta-object system, so that the signal with the de-ghosting
    // values can also travel over a queued connection. The passed state record is a target: its
    // content isn't read here, and FillState overwrites it at the end of this constructor. A
    // caller who passes one has to keep it alive as long as the window; without one the window
    // writes to its own record.
    qRegisterMetaType<SRAWDeGhostValues>();
    setWindowIcon(QIcon::fromTheme(QStringLiteral("rawdevelopment")));
    setWindowTitle(tr("RAW-Entwicklung"));

    QVBoxLayout* content = new QVBoxLayout();
    content->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_pMainLayout->addLayout(content);

    buildImageTypes(content);

    QHBoxLayout* columns = new QHBoxLayout();
    // This gap enters the width of the motif group: 320 + 16 + 320 = 656.
    columns->setSpacing(16);
    content->addLayout(columns);
    QVBoxLayout* left = new QVBoxLayout();
    QVBoxLayout* right = new QVBoxLayout();
    left->setAlignment(Qt::AlignTop);
    right->setAlignment(Qt::AlignTop);
    columns->addLayout(left);
    columns->addLayout(right);
    buildLeftColumn(left);
    buildRightColumn(right);

    QHBoxLayout* bottom = new QHBoxLayout();
    content->addLayout(bottom);
    m_pDefaultButton = new QPushButton(this);
    m_pDefaultButton->setIcon(QIcon::fromTheme(QStringLiteral("SetDefault")));
    m_pDefaultButton->setFixedSize(34, 34);
    m_pDefaultButton->setToolTip(Tip(tr("RAW auf Standardwerte zurücksetzen")));
    bottom->addWidget(m_pDefaultButton, 0, Qt::AlignLeft);
    m_pShowAgainCheckBox = new QCheckBox(tr("Fenster immer anzeigen"), this);
    m_pShowAgainCheckBox->setToolTip(Tip(tr("Tooltip Fenster immer anzeigen")));
    bottom->addWidget(m_pShowAgainCheckBox, 1, Qt::AlignRight);
    m_pConfirmButton = new QPushButton(this);
    m_pConfirmButton->setIcon(QIcon::fromTheme(QStringLiteral("Continue")));
    m_pConfirmButton->setFixedSize(34, 34);
    m_pConfirmButton->setToolTip(Tip(tr("RAW Bestätigen")));
    bottom->addWidget(m_pConfirmButton, 0, Qt::AlignRight);
    connect(m_pDefaultButton, &QPushButton::clicked, this, &HDRRAWDevelopmentWindow::defaultClicked);
    connect(m_pConfirmButton, &QPushButton::clicked, this, &HDRRAWDevelopmentWindow::confirmClicked);

    // White balance: the list reacts to every change of row, so the reset and
    // the settings file update the strip through it.
    connect(m_pWhiteBalanceListWidget, &QListWidget::currentRowChanged, this,
            qOverload<int>(&HDRRAWDevelopmentWindow::whiteBalanceSelected));
    // A typed number becomes the temperature when the edit is finished, by Return or by leaving
    // the box. Single keystrokes merely change the look through the valueChanged connection
    // further down.
    connect(m_pWhiteBalanceSpinBox, &QSpinBox::editingFinished, this,
            &HDRRAWDevelopmentWindow::whiteBalanceSpinboxUpdated);
    // whiteBalanceSelected exists twice, with a row number and with a temperature, so qOverload
    // has to name the form. The strip delivers a temperature, the list a row.
    connect(m_pWhiteBalanceColorLabel, &HDRWhiteBalanceLabel::valueSelected, this,
            qOverload<float>(&HDRRAWDevelopmentWindow::whiteBalanceSelected));
    // The digits may be transparent from the automatic row. Focus alone already makes them
    // visible, so that the user sees what is being edited.
    connect(m_pWhiteBalanceSpinBox, &HDRWhiteBalanceSpinBox::gotFocus, this,
            &HDRRAWDevelopmentWindow::whiteBalanceSpinboxChanged);
    connect(m_pWhiteBalanceSpinBox, &QSpinBox::valueChanged, this,
            &HDRRAWDevelopmentWindow::whiteBalanceSpinboxChanged);

    // The table copies widget pointers, so it has to come after all controls exist. The order
    // after it matters too: the defaults come first, then the file is laid over them, and a key
    // missing from the file thus keeps its default. The record is filled last, from the result of
    // both.
    buildSettingsTable();
    defaultClicked();
    fitGroupsToTexts(this, m_pImageTypeGroupBox);
    adjustSize();
    // A second window takes this pointer over from the first.
    g_pRAWDevelopment = this;
    m_pConfirmButton->setFocus(Qt::OtherFocusReason);
    CreateInfoArea();
    FromSettings();
    FillState();
}

HDRRAWDevelopmentWindow::~HDRRAWDevelopmentWindow()
{
    // Clears the pointer only if it still refers to this window. With windows A and B built in
    // this order, destroying A leaves the pointer on B.
    if (g_pRAWDevelopment == this)
        g_pRAWDevelopment = nullptr;
}

// The index ties everything together: icon, tooltip and m_pTypButton[i] belong to the same motif,
// and buildSettingsTable stores button i under the key number i + 1. Reordering one array alone
// would mix up the motifs.
void HDRRAWDevelopmentWindow::buildImageTypes(QVBoxLayout* layout)
{
    m_pImageTypeGroupBox = new QGroupBox(tr("ImageType"), this);
    // Spans both columns: 2 * 320 + 16 = 656. fitGroupsToTexts starts from this width when it
    // widens the group.
    m_pImageTypeGroupBox->setFixedWidth(656);
    m_pImageTypeGroupBox->setToolTip(Tip(tr("Tooltip Groupbox ImageType")));
    QHBoxLayout* row = new QHBoxLayout(m_pImageTypeGroupBox);
    const char* const icons[9] = {"ImageType_01_Landschaft", "ImageType_02_Architektur", "ImageType_03_Nachtaufnahme",
                                  "ImageType_04_Portrait",   "ImageType_05_Gewoelbe",    "ImageType_06_Innenraum",
                                  "ImageType_07_Botanik",    "ImageType_08_Gewaesser",   "ImageType_09_Makroaufnahme"};
    const QString tips[9] = {tr("Tooltip ImageType Landschaft"),   tr("Tooltip ImageType Architektur"),
                             tr("Tooltip ImageType Nachtaufnahme"), tr("Tooltip ImageType Portrait"),
                             tr("Tooltip ImageType alteGewölbe"),   tr("Tooltip ImageType Innenaufnahmen"),
                             tr("Tooltip ImageType Botanik"),       tr("Tooltip ImageType Gewaesser"),
                             tr("Tooltip ImageType Makroaufnahme")};
    for (int i = 0; i < 9; ++i)
    {
        QPushButton* button = new QPushButton(m_pImageTypeGroupBox);
        button->setCheckable(true);
        button->setFixedSize(70, 34);
        button->setIcon(QIcon::fromTheme(QLatin1String(icons[i])));
        button->setToolTip(Tip(tips[i]));
        row->addWidget(button);
        connect(button, &QPushButton::clicked, this, &HDRRAWDevelopmentWindow::imageTypeClicked);
        m_pTypButton[i] = button;
    }
    layout->addWidget(m_pImageTypeGroupBox, 0, Qt::AlignHCenter);
    // The group is hidden but has to exist: the reset, the settings table and CurrentState access
    // its buttons without a null check. The same holds for the other hidden controls of this
    // dialog.
    m_pImageTypeGroupBox->hide();
}

void HDRRAWDevelopmentWindow::buildLeftColumn(QVBoxLayout* column)
{
    // Scale (hidden).
    m_pScaleGroupBox = NewGroup(tr("Skalierung"), tr("RAW Skalierung Groupbox"), false, this);
    {
        QHBoxLayout* row = new QHBoxLayout(m_pScaleGroupBox);
        m_pScaleSpinBox = new QDoubleSpinBox(m_pScaleGroupBox);
        m_pScaleSpinBox->setFixedSize(80, 24);
        m_pScaleSpinBox->setDecimals(0);
        // The range also bounds what FromSettings puts in: a stored 1000 ends up as 400.
        m_pScaleSpinBox->setRange(10.0, 400.0);
        m_pScaleSpinBox->setSingleStep(10.0);
        m_pScaleSpinBox->setAccelerated(true);
        m_pScaleSpinBox->setPrefix(QStringLiteral(" "));
        m_pScaleSpinBox->setSuffix(QStringLiteral(" %"));
        m_pScaleSpinBox->setToolTip(Tip(tr("RAW Skalierung Spinbox")));
        m_pScaleSpinBox->setContextMenuPolicy(Qt::NoContextMenu);
        row->addWidget(m_pScaleSpinBox);
        m_pScaleComboBox = new QComboBox(m_pScaleGroupBox);
        m_pScaleComboBox->setFixedSize(195, 24);
        m_pScaleComboBox->setToolTip(Tip(tr("RAW Skalierung Methode")));
        // The row index is what the settings file and the record hold, and defaultClicked selects
        // index 4, the O-Spline. An entry inserted in the middle would give stored numbers and the
        // default another meaning.
        m_pScaleComboBox->addItems({tr("1st order BSpline"), tr("bilinear"), tr("cubic bspline"), tr("cubic"),
                                    tr("O-Spline"), tr("sinc filter")});
        m_pScaleComboBox->setMaxVisibleItems(6);
        row->addWidget(m_pScaleComboBox);
    }
    column->addWidget(m_pScaleGroupBox);
    m_pScaleGroupBox->hide();

    // Colour space.
    m_pColorspaceGroupBox = NewGroup(tr("Farbraum"), tr("RAW Farbraum Groupbox"), true, this);
    {
        QVBoxLayout* layout = new QVBoxLayout(m_pColorspaceGroupBox);
        m_pColorspaceComboBox = new QComboBox(m_pColorspaceGroupBox);
        m_pColorspaceComboBox->setFixedWidth(300);
        m_pColorspaceComboBox->setToolTip(Tip(tr("RAW Farbraum")));
        // Stored by index as well; the reset selects index 1, Adobe RGB. New entries belong at the
        // end so that existing files keep their meaning.
        m_pColorspaceComboBox->addItems({tr("Colorspace sRGB"), tr("Colorspace Adobe RGB"),
                                         tr("Colorspace ProPhoto RGB"), tr("Colorspace Apple RGB"),
                                         tr("Colorspace Best RGB"), tr("Colorspace Wide Gamut RGB"),
                                         tr("Colorspace Colormatch RGB"), tr("Colorspace NTSC RGB"),
                                         tr("Colorspace PAL/SECAM RGB")});
        m_pColorspaceComboBox->setMaxVisibleItems(16);
        layout->addWidget(m_pColorspaceComboBox);
    }
    column->addWidget(m_pColorspaceGroupBox);

    // White balance.
    m_pWhiteBalanceGroupBox = NewGroup(tr("Weißabgleich"), tr("RAW WhiteBalance Groupbox"), true, this);
    {
        QVBoxLayout* layout = new QVBoxLayout(m_pWhiteBalanceGroupBox);
        m_pWhiteBalanceListWidget = new QListWidget(m_pWhiteBalanceGroupBox);
        m_pWhiteBalanceListWidget->setFixedHeight(250);
        m_pWhiteBalanceListWidget->setToolTip(Tip(tr("RAW WhiteBalance Listbox")));
        // QT_TR_NOOP only marks the texts for translation; the tr() call in the loop translates
        // them at run time. The -1 stands for the automatic balance and is passed on as the
        // temperature, so it has to stay outside the range of real values. This entry has to stay
        // first, because whiteBalanceSelected treats row 0 as automatic.
        const struct
        {
            const char* text;
            int kelvin;
        } presets[] = {{QT_TR_NOOP("automatisch"), -1},
                       {QT_TR_NOOP("Kerzenschein"), 1500},
                       {QT_TR_NOOP("Glühbirne 60 Watt"), 2680},
                       {QT_TR_NOOP("Glühbirne 100 Watt"), 2800},
                       {QT_TR_NOOP("Glühbirne 200 Watt"), 3000},
                       {QT_TR_NOOP("Halogenlampe"), 3200},
                       {QT_TR_NOOP("Leuchtstofflampe"), 4000},
                       {QT_TR_NOOP("Morgen-/Abendsonne"), 5000},
                       {QT_TR_NOOP("Vor-/Nachmittagssonne"), 5500},
                       {QT_TR_NOOP("Mittagssonne"), 5700},
                       {QT_TR_NOOP("bedeckter Himmel"), 7000},
                       {QT_TR_NOOP("Nebel"), 8000},
                       {QT_TR_NOOP("Blauer Himmel (Schatten)"), 9000},
                       {QT_TR_NOOP("nördliches Himmelslicht"), 15000}};
        for (const auto& preset : presets)
        {
            QListWidgetItem* item = createListWidgetItem(tr(preset.text), preset.kelvin);
            // The automatic row has no temperature and therefore no colour.
            if (preset.kelvin > 0)
            {
                float r = 0.0f, g = 0.0f, b = 0.0f;
                RV_UI_GetRGBFromTemperatur(&r, &g, &b, (float)preset.kelvin);
                // The components are scaled from 0..1 to 0..255. Alpha 64 of 255 is about a
                // quarter, so the tint stays weak behind the text.
                item->setBackground(QColor((int)(r * 255.0f), (int)(g * 255.0f), (int)(b * 255.0f), 64));
            }
            m_pWhiteBalanceListWidget->addItem(item);
        }
        // The hidden row has to be the last one, because selectHiddenWhiteBalanceRow and
        // whiteBalanceSelected find it as count() - 1. The 14 presets take rows 0 to 13, the
        // hidden row is 14. It can be hidden only once it is in the list, since setRowHidden works
        // on a row number.
        m_pWhiteBalanceListWidget->addItem(createListWidgetItem(QLatin1String(pcINVISIBLE_ROW), 0));
        m_pWhiteBalanceListWidget->setRowHidden(m_pWhiteBalanceListWidget->count() - 1, true);
        layout->addWidget(m_pWhiteBalanceListWidget);

        QWidget* panel = new QWidget(m_pWhiteBalanceGroupBox);
        panel->setAttribute(Qt::WA_TranslucentBackground);
        panel->setFixedHeight(75);
        QGridLayout* grid = new QGridLayout(panel);
        m_pWhiteBalanceMinLabel = new QLabel(tr("%1K").arg(iMIN_KELVIN), panel);
        m_pWhiteBalanceTextLabel = new QLabel(tr("Farbtemperatur"), panel);
        m_pWhiteBalanceTextLabel->setMinimumWidth(100);
        m_pWhiteBalanceTextLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_pWhiteBalanceSpinBox = new HDRWhiteBalanceSpinBox(panel);
        m_pWhiteBalanceSpinBox->setFixedWidth(45);
        m_pWhiteBalanceSpinBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
        // setValue bounds a number to this range without an error. The -1 of the automatic row
        // relies on that.
        m_pWhiteBalanceSpinBox->setRange(iMIN_KELVIN, iMAX_KELVIN);
        m_pWhiteBalanceSpinBox->setToolTip(Tip(tr("RAW WhiteBalance Temperatur Slider")));
        m_pWhiteBalanceSpinBox->setContextMenuPolicy(Qt::NoContextMenu);
        m_pWhiteBalanceMaxLabel = new QLabel(tr("%1K").arg(iMAX_KELVIN), panel);
        m_pWhiteBalanceMaxLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(m_pWhiteBalanceMinLabel, 0, 0);
        grid->addWidget(m_pWhiteBalanceTextLabel, 0, 1);
        grid->addWidget(m_pWhiteBalanceSpinBox, 0, 2);
        grid->addWidget(m_pWhiteBalanceMaxLabel, 0, 3);
        m_pWhiteBalanceColorLabel = new HDRWhiteBalanceLabel(panel);
        m_pWhiteBalanceColorLabel->setScaledContents(true);
        m_pWhiteBalanceColorLabel->setFixedSize(iGROUP_WIDTH - 50, 30);
        m_pWhiteBalanceColorLabel->setStyleSheet(QLatin1String(pcSTRIP_STYLE));
        grid->addWidget(m_pWhiteBalanceColorLabel, 1, 0, 1, 4, Qt::AlignHCenter);
        layout->addWidget(panel);
        layout->addSpacing(6);
    }
    column->addWidget(m_pWhiteBalanceGroupBox);

    // EXIF orientation.
    m_pOrientationGroupBox =
        NewGroup(tr("Exif Orientierung in RAW-Dateien"), tr("RAW Exif Orientation Groupbox"), false, this);
    {
        QVBoxLayout* layout = new QVBoxLayout(m_pOrientationGroupBox);
        m_pOrientationCheckBox = NewBox(tr("automatische Drehung"), tr("RAW Exif Orientation Automatic Rotate"),
                                        m_pOrientationGroupBox, layout);
    }
    column->addWidget(m_pOrientationGroupBox);
    column->addStretch(1);
}

// Several controls made here are hidden but keep their values, which still go into the record and
// in most cases into the settings file.
void HDRRAWDevelopmentWindow::buildRightColumn(QVBoxLayout* column)
{
    // Denoise.
    m_pDenoiseGroupBox = NewGroup(tr("Entrauschen"), tr("RAW DeNoise Groupbox"), true, this);
    {
        QVBoxLayout* layout = new QVBoxLayout(m_pDenoiseGroupBox);
        QWidget* buttons = new QWidget(m_pDenoiseGroupBox);
        QHBoxLayout* row = new QHBoxLayout(buttons);
        row->setContentsMargins(0, 0, 0, 0);
        m_pDenoiseQualityButton[0] =
            NewQualityButton(tr("Qualität normal"), tr("Tooltip DeNoise Quality normal"), buttons, row);
        m_pDenoiseQualityButton[1] =
            NewQualityButton(tr("Qualität hoch"), tr("Tooltip DeNoise Quality hoch"), buttons, row);
        m_pDenoiseQualityButton[2] =
            NewQualityButton(tr("Qualität ultra"), tr("Tooltip DeNoise Quality ultra"), buttons, row);
        // Connected to clicked, not toggled: the slot itself calls setChecked on these buttons,
        // and with toggled it would call itself again.
        for (QPushButton* b : m_pDenoiseQualityButton)
            connect(b, &QPushButton::clicked, this, &HDRRAWDevelopmentWindow::denoiseQualityClicked);
        layout->addWidget(buttons);
        buttons->hide();
        m_pDenoiseSlider = NewSlider(m_pDenoiseGroupBox, tr("Schärfe"), tr("scharf"), tr("weich"), tr("%"), 1, 100,
                                     tr("RAW DeNoise Slider Schärfe"));
        // The centre is the default: defaultClicked returns to it with SetToCenterValue, so it has
        // to be set before the constructor runs the reset.
        m_pDenoiseSlider->SetCenterValueInt(25);
        layout->addWidget(m_pDenoiseSlider);
        m_pDenoiseDarkCheckBox = NewBox(tr("dunkle Bilder stärker entrauschen"), tr("RAW DeNoise dunklere Bilder"),
                                        m_pDenoiseGroupBox, layout);
        m_pDenoiseHotPixelCheckBox =
            NewBox(tr("Hotpixel korrigieren"), tr("RAW DeNoise HotPixel"), m_pDenoiseGroupBox, layout);
    }
    column->addWidget(m_pDenoiseGroupBox);

    // Exposure optimisation.
    m_pOptimizeGroupBox = NewGroup(tr("Optimierung der Belichtung"), tr("RAW Optimize Groupbox"), true, this);
    {
        QVBoxLayout* layout = new QVBoxLayout(m_pOptimizeGroupBox);
        m_pOptimizeExposureCheckBox = NewBox(tr("Belichtung optimieren"), tr("RAW Optimize Belichtung optimieren"),
                                             m_pOptimizeGroupBox, layout);
        m_pOptimizeDarkGreyCheckBox = NewBox(tr("dunkle Bereiche farblich optimieren"), tr("RAW Optimize Darkgrey"),
                                             m_pOptimizeGroupBox, layout);
        m_pOptimizeLightsCheckBox =
            NewBox(tr("Details in Lichtern extrahieren"), tr("RAW Optimize Lights"), m_pOptimizeGroupBox, layout);
        m_pOptimizeUseSensorDataCheckBox = NewBox(tr("original Sensordaten verwenden (RAW)"),
                                                  tr("RAW Optimize SensorData"), m_pOptimizeGroupBox, layout);
        m_pOptimizeLightsCheckBox->hide();
        m_pOptimizeUseSensorDataCheckBox->hide();
    }
    column->addWidget(m_pOptimizeGroupBox);

    // Alignment.
    m_pAlignmentGroupBox = NewGroup(tr("Ausrichtung"), tr("RAW Alignment Groupbox"), true, this);
    {
        QVBoxLayout* layout = new QVBoxLayout(m_pAlignmentGroupBox);
        QWidget* buttons = new QWidget(m_pAlignmentGroupBox);
        QHBoxLayout* row = new QHBoxLayout(buttons);
        row->setContentsMargins(0, 0, 0, 0);
        m_pAlignmentQualityButton[0] =
            NewQualityButton(tr("Qualität schnell"), tr("Tooltip Align Quality low"), buttons, row);
        m_pAlignmentQualityButton[1] =
            NewQualityButton(tr("Qualität normal"), tr("Tooltip Align Quality normal"), buttons, row);
        m_pAlignmentQualityButton[2] =
            NewQualityButton(tr("Qualität hoch"), tr("Tooltip Align Quality high"), buttons, row);
        m_pAlignmentQualityButton[3] =
            NewQualityButton(tr("Qualität ultra"), tr("Tooltip Align Quality Ultra"), buttons, row);
        for (QPushButton* b : m_pAlignmentQualityButton)
            connect(b, &QPushButton::clicked, this, &HDRRAWDevelopmentWindow::alignQualityClicked);
        layout->addWidget(buttons);
        buttons->hide();

        m_pAlignmentAutoCropCheckBox = NewBox(tr("automatischer Beschnitt ausgerichteter Bilder"),
                                              tr("RAW automatischer Beschnitt"), m_pAlignmentGroupBox, layout);
        QHBoxLayout* interpolation = new QHBoxLayout();
        m_pAlignmentReduceArtifactsLabel = new QLabel(tr("Interpolation:"), m_pAlignmentGroupBox);
        m_pAlignmentReduceArtifactsComboBox = new QComboBox(m_pAlignmentGroupBox);
        m_pAlignmentReduceArtifactsComboBox->setToolTip(Tip(tr("RAW tooltip Ausrichtungsartefakte reduzieren")));
        // The index is stored and handed on. The reset selects the last entry, index 6.
        m_pAlignmentReduceArtifactsComboBox->addItems(
            {tr("Interpolation keine"), tr("Interpolation linear"), tr("Interpolation quadratisch"),
             tr("Interpolation kubisch"), tr("Interpolation S-Kurve"), tr("Interpolation S-Kurve quadratisch"),
             tr("Interpolation S-Kurve kubisch")});
        interpolation->addWidget(m_pAlignmentReduceArtifactsLabel);
        interpolation->addWidget(m_pAlignmentReduceArtifactsComboBox, 1);
        layout->addLayout(interpolation);
        layout->addWidget(Spacer(m_pAlignmentGroupBox));

        m_pAlignmentDisplacementCheckBox =
            NewBox(tr("Verschiebung korrigieren"), tr("RAW Align Verschiebung"), m_pAlignmentGroupBox, layout);
        m_pAlignmentRotateCheckBox =
            NewBox(tr("Kamerarotation korrigieren"), tr("RAW Align Rotate"), m_pAlignmentGroupBox, layout);
        m_pAlignmentZoomCheckBox =
            NewBox(tr("Kamerazoom korrigieren"), tr("RAW Align Rotate"), m_pAlignmentGroupBox, layout);
        m_pAlignmentDetailCheckBox = NewBox(tr("Bewegung/ Scherung/ Drehung korrigieren"),
                                            tr("RAW Align Ghosting/Details"), m_pAlignmentGroupBox, layout);
        m_pAlignmentMicroDetailsCheckBox =
            NewBox(tr("Mikrodetails korrigieren"), tr("RAW Align Mikrodetails"), m_pAlignmentGroupBox, layout);
        m_pAlignmentDetailCheckBox->hide();
        m_pAlignmentMicroDetailsCheckBox->hide();
        // Connected to toggled, unlike the de-ghosting boxes. The slot therefore also runs when
        // the reset or the settings file changes a box, and the genetic box needs no refresh by
        // hand.
        for (QCheckBox* box : {m_pAlignmentDisplacementCheckBox, m_pAlignmentRotateCheckBox, m_pAlignmentZoomCheckBox,
                               m_pAlignmentDetailCheckBox, m_pAlignmentMicroDetailsCheckBox})
            connect(box, &QCheckBox::toggled, this, &HDRRAWDevelopmentWindow::alignmentAlgorithmSelected);

        m_pAlignmentAccuracySlider = NewSlider(m_pAlignmentGroupBox, tr("Genauigkeit"), tr("gering"), tr("hoch"),
                                               tr("%"), 1, 100, tr("RAW Align Genauigkeit Slider"));
        m_pAlignmentAccuracySlider->SetCenterValueF(0.5f);
        layout->addWidget(m_pAlignmentAccuracySlider);
        m_pAlignmentAccuracySlider->hide();
        m_pAlignmentSearchRadiusSlider = NewSlider(m_pAlignmentGroupBox, tr("Suchradius"), tr("gering"), tr("hoch"),
                                                   tr("px"), 0, 100, tr("RAW Align Suchradius Slider"));
        m_pAlignmentSearchRadiusSlider->SetCenterValueF(0.5f);
        layout->addWidget(m_pAlignmentSearchRadiusSlider);
        m_pAlignmentSearchRadiusSlider->hide();
        layout->addWidget(Spacer(m_pAlignmentGroupBox));
        m_pAlignmentAlignGeneticCheckBox = NewBox(tr("genetischen Algorithmus verwenden"),
                                                  tr("RAW genetischer Algorithmus"), m_pAlignmentGroupBox, layout);
        m_pAlignmentAlignGeneticCheckBox->hide();
    }
    column->addWidget(m_pAlignmentGroupBox);

    // De-ghosting.
    m_pDeGhostGroupBox = NewGroup(tr("Geisterbildkorrektur"), tr("RAW DeGhost Groupbox"), true, this);
    {
        QVBoxLayout* layout = new QVBoxLayout(m_pDeGhostGroupBox);
        QHBoxLayout* local = new QHBoxLayout();
        m_pDeGhostLocalCheckBox = new QCheckBox(tr("use local MTB"), m_pDeGhostGroupBox);
        m_pDeGhostLocalCheckBox->setToolTip(Tip(tr("tooltip use local MTB")));
        m_pDeGhostLocalComboBox = new QComboBox(m_pDeGhostGroupBox);
        m_pDeGhostLocalComboBox->setFixedSize(130, 24);
        m_pDeGhostLocalComboBox->setToolTip(Tip(tr("LocalMTB Method")));
        m_pDeGhostLocalComboBox->addItems(
            {tr("Landschaft/Himmel"), tr("Straßen/Gebäude"), tr("Menschen/Tiere"), tr("Sportwagen/Feuer")});
        m_pDeGhostLocalComboBox->setMaxVisibleItems(4);
        m_pDeGhostLocalComboBox->setCurrentIndex(2);
        local->addWidget(m_pDeGhostLocalCheckBox);
        local->addWidget(m_pDeGhostLocalComboBox);
        layout->addLayout(local);
        m_pDeGhostLocalCheckBox->hide();
        m_pDeGhostLocalComboBox->hide();
        // clicked comes from the user and not from setChecked. Code that sets these two boxes
        // itself has to call deGhostLocalClicked afterwards, as the reset, the group methods and
        // the operator slot do.
        connect(m_pDeGhostGroupBox, &QGroupBox::clicked, this, &HDRRAWDevelopmentWindow::deGhostLocalClicked);
        connect(m_pDeGhostLocalCheckBox, &QCheckBox::clicked, this, &HDRRAWDevelopmentWindow::deGhostLocalClicked);

        m_pDeGhostBlendSlider = NewSlider(m_pDeGhostGroupBox, tr("Intensität"), tr("schwach"), tr("stark"), tr("%"),
                                          0, 200, tr("RAW DeGhost Slider Intensität"));
        m_pDeGhostBlendSlider->SetCenterValueF(0.5f);
        layout->addWidget(m_pDeGhostBlendSlider);
        m_pDeGhostBlendSlider->hide();
        m_pDeGhostSlider = NewSlider(m_pDeGhostGroupBox, tr("Schärfe"), tr("weich"), tr("scharf"), tr("%"), 1, 100,
                                     tr("RAW DeGhost Slider Schärfe"));
        m_pDeGhostSlider->SetCenterValueF(0.5f);
        layout->addWidget(m_pDeGhostSlider);
        m_pDeGhostPanoramaCheckBox = NewBox(tr("panorama checkbox"), tr("tooltip panorama checkbox"),
                                            m_pDeGhostGroupBox, layout);
        m_pDeGhostPanoramaCheckBox->hide();
    }
    column->addWidget(m_pDeGhostGroupBox);
    column->addStretch(1);
}

// Defines the content of the settings file. The key texts are the file format: after renaming one,
// the stored value is no longer found. The kind has to fit the widget's class, because
// FromSettings and ToSettings use static_cast on it without a check. The temperature and the
// accuracy and search radius sliders have no entry, so a new window starts them from the defaults.
void HDRRAWDevelopmentWindow::buildSettingsTable()
{
    // Clearing first keeps a repeated call from doubling the entries.
    m_vSettings.clear();
    for (int i = 0; i < 9; ++i)
        m_vSettings.push_back({QStringLiteral("Typ%1Button").arg(i + 1), EKind::Bool, m_pTypButton[i]});
    const std::vector<SSetting> rest = {
        {QStringLiteral("m_pColorspaceGroupBox"), EKind::Bool, m_pColorspaceGroupBox},
        {QStringLiteral("m_pColorspaceComboBox"), EKind::Combo, m_pColorspaceComboBox},
        {QStringLiteral("m_pOrientationCheckBox"), EKind::Bool, m_pOrientationCheckBox},
        {QStringLiteral("m_pScaleSpinBox"), EKind::Spin, m_pScaleSpinBox},
        {QStringLiteral("m_pScaleComboBox"), EKind::Combo, m_pScaleComboBox},
        {QStringLiteral("m_pWhiteBalanceGroupBox"), EKind::Bool, m_pWhiteBalanceGroupBox},
        {QStringLiteral("m_pDenoiseGroupBox"), EKind::Bool, m_pDenoiseGroupBox},
        {QStringLiteral("m_pDenoiseQualityButton1"), EKind::Bool, m_pDenoiseQualityButton[0]},
        {QStringLiteral("m_pDenoiseQualityButton2"), EKind::Bool, m_pDenoiseQualityButton[1]},
        {QStringLiteral("m_pDenoiseQualityButton3"), EKind::Bool, m_pDenoiseQualityButton[2]},
        {QStringLiteral("m_pDenoiseSlider"), EKind::Slider, m_pDenoiseSlider},
        {QStringLiteral("m_pDenoiseDarkCheckBox"), EKind::Bool, m_pDenoiseDarkCheckBox},
        {QStringLiteral("m_pDenoiseHotPixelCheckBox"), EKind::Bool, m_pDenoiseHotPixelCheckBox},
        {QStringLiteral("m_pOptimizeGroupBox"), EKind::Bool, m_pOptimizeGroupBox},
        {QStringLiteral("m_pOptimizeExposureCheckBox"), EKind::Bool, m_pOptimizeExposureCheckBox},
        {QStringLiteral("m_pOptimizeDarkGreyCheckBox"), EKind::Bool, m_pOptimizeDarkGreyCheckBox},
        {QStringLiteral("m_pOptimizeLightsCheckBox"), EKind::Bool, m_pOptimizeLightsCheckBox},
        {QStringLiteral("m_pOptimizeUseSensorDataCheckBox"), EKind::Bool, m_pOptimizeUseSensorDataCheckBox},
        {QStringLiteral("m_pAlignmentGroupBox"), EKind::Bool, m_pAlignmentGroupBox},
        {QStringLiteral("m_pAlignmentQualityButton1"), EKind::Bool, m_pAlignmentQualityButton[0]},
        {QStringLiteral("m_pAlignmentQualityButton2"), EKind::Bool, m_pAlignmentQualityButton[1]},
        {QStringLiteral("m_pAlignmentQualityButton3"), EKind::Bool, m_pAlignmentQualityButton[2]},
        {QStringLiteral("m_pAlignmentQualityButton4"), EKind::Bool, m_pAlignmentQualityButton[3]},
        {QStringLiteral("m_pAlignmentAutoCropCheckBox"), EKind::Bool, m_pAlignmentAutoCropCheckBox},
        {QStringLiteral("m_pAlignmentReduceArtifactsComboBox"), EKind::Combo, m_pAlignmentReduceArtifactsComboBox},
        {QStringLiteral("m_pAlignmentDisplacementCheckBox"), EKind::Bool, m_pAlignmentDisplacementCheckBox},
        {QStringLiteral("m_pAlignmentRotateCheckBox"), EKind::Bool, m_pAlignmentRotateCheckBox},
        {QStringLiteral("m_pAlignmentZoomCheckBox"), EKind::Bool, m_pAlignmentZoomCheckBox},
        {QStringLiteral("m_pAlignmentDetailCheckBox"), EKind::Bool, m_pAlignmentDetailCheckBox},
        {QStringLiteral("m_pAlignmentMicroDetailsCheckBox"), EKind::Bool, m_pAlignmentMicroDetailsCheckBox},
        {QStringLiteral("m_pAlignmentAlignGeneticCheckBox"), EKind::Bool, m_pAlignmentAlignGeneticCheckBox},
        {QStringLiteral("m_pDeGhostGroupBox"), EKind::Bool, m_pDeGhostGroupBox},
        {QStringLiteral("m_pDeGhostLocalCheckBox"), EKind::Bool, m_pDeGhostLocalCheckBox},
        {QStringLiteral("m_pDeGhostLocalComboBox"), EKind::Combo, m_pDeGhostLocalComboBox},
        {QStringLiteral("m_pDeGhostBlendSlider"), EKind::Slider, m_pDeGhostBlendSlider},
        {QStringLiteral("m_pDeGhostSlider"), EKind::Slider, m_pDeGhostSlider},
        {QStringLiteral("m_pDeGhostPanoramaCheckBox"), EKind::Bool, m_pDeGhostPanoramaCheckBox},
        {QStringLiteral("m_pShowAgainCheckBox"), EKind::Bool, m_pShowAgainCheckBox},
    };
    m_vSettings.insert(m_vSettings.end(), rest.begin(), rest.end());
}

// The item is created without a list and belongs to the caller until addItem hands it to one. The
// temperature goes into the user role, from where whiteBalanceSelected reads it back, so the
// visible text can be translated freely.
QListWidgetItem* HDRRAWDevelopmentWindow::createListWidgetItem(const QString& text, int kelvin)
{
    QListWidgetItem* item = new QListWidgetItem();
    item->setData(Qt::DisplayRole, text);
    item->setData(Qt::UserRole, kelvin);
    return item;
}

// ---------------------------------------------------------------------------
// Settings file and record
// ---------------------------------------------------------------------------

void HDRRAWDevelopmentWindow::FromSettings()
{
    const QString path = SettingsPath();
    // Without a file the widgets keep what the reset has set.
    if (!QFileInfo::exists(path))
        return;
    QSettings settings(path, QSettings::IniFormat);
    for (const SSetting& s : m_vSettings)
    {
        // A missing key leaves its widget untouched, so a file with fewer keys can still be read.
        if (!settings.contains(s.key))
            continue;
        const QVariant value = settings.value(s.key);
        bool ok = false;
        switch (s.kind)
        {
        case EKind::Bool:
        {
            const bool on = ReadBool(value, &ok);
            if (ok)
                SetChecked(s.widget, on);
            break;
        }
        case EKind::Combo:
        {
            // An index outside the list would leave the box without a row
            // (index -1), which no reader can take.
            QComboBox* combo = static_cast<QComboBox*>(s.widget);
            const int index = value.toInt(&ok);
            if (ok && index >= 0 && index < combo->count())
                combo->setCurrentIndex(index);
            break;
        }
        case EKind::Spin:
        {
            // inf and nan can be parsed as numbers and are dropped here. A finite value outside
            // the range is bounded by the spin box itself.
            const double v = value.toDouble(&ok);
            if (ok && std::isfinite(v))
                static_cast<QDoubleSpinBox*>(s.widget)->setValue(v);
            break;
        }
        case EKind::Slider:
        {
            // Non-finite values are dropped, since clamp can't repair a nan; the rest is brought
            // into 0..1, so a stored 1.7 becomes 1.0.
            const float f = value.toFloat(&ok);
            if (ok && std::isfinite(f))
                static_cast<HDRSlider*>(s.widget)->SetValueF(std::clamp(f, 0.0f, 1.0f));
            break;
        }
        }
    }
    // SetChecked doesn't send clicked, so deGhostLocalClicked hasn't run for the values just
    // loaded, and the list's enabled state is worked out here by the same rule.
    m_pDeGhostLocalComboBox->setEnabled(m_pDeGhostGroupBox->isChecked() && m_pDeGhostLocalCheckBox->isChecked());
}

void HDRRAWDevelopmentWindow::ToSettings() const
{
    // The folder may not exist yet on the first save; mkpath does nothing if it is already there.
    QDir().mkpath(HDRFolders::UserDataFolder());
    // The lambda receives the QSettings object and writes the table into it with the same kinds
    // that FromSettings expects. A kind added to EKind needs a branch in both methods.
    HDRSafeFile::EditSettings(SettingsPath(), [this](QSettings& settings) {
        for (const SSetting& s : m_vSettings)
        {
            switch (s.kind)
            {
            case EKind::Bool: settings.setValue(s.key, IsChecked(s.widget)); break;
            case EKind::Combo: settings.setValue(s.key, static_cast<QComboBox*>(s.widget)->currentIndex()); break;
            case EKind::Spin: settings.setValue(s.key, static_cast<QDoubleSpinBox*>(s.widget)->value()); break;
            case EKind::Slider:
                settings.setValue(s.key, QVariant::fromValue<float>(static_cast<HDRSlider*>(s.widget)->GetValueF()));
                break;
            }
        }
    });
}

// Builds a complete record from the widgets, hidden ones included, and changes nothing. A control
// added to the dialog has to be added here too, because this method doesn't use the settings
// table.
SRAWDevelopmentState HDRRAWDevelopmentWindow::CurrentState() const
{
    SRAWDevelopmentState s;
    for (int i = 0; i < 9; ++i)
        s.m_abTypButton[i] = m_pTypButton[i]->isChecked();
    s.m_bColorspaceGroupBox = m_pColorspaceGroupBox->isChecked();
    s.m_iColorspaceComboBox = m_pColorspaceComboBox->currentIndex();
    s.m_bOrientationCheckBox = m_pOrientationCheckBox->isChecked();
    s.m_dScaleSpinBox = m_pScaleSpinBox->value();
    s.m_iScaleComboBox = m_pScaleComboBox->currentIndex();
    s.m_bWhiteBalanceGroupBox = m_pWhiteBalanceGroupBox->isChecked();
    // Taken from the member and not from the spin box, which holds whole numbers within its range
    // and so can express neither the -1 for automatic nor a fraction.
    s.m_fWhiteBalanceTemperature = m_fWhiteBalanceTemperature;
    s.m_bDenoiseGroupBox = m_pDenoiseGroupBox->isChecked();
    for (int i = 0; i < 3; ++i)
        s.m_abDenoiseQualityButton[i] = m_pDenoiseQualityButton[i]->isChecked();
    s.m_fDenoiseSlider = m_pDenoiseSlider->GetValueF();
    s.m_bDenoiseDarkCheckBox = m_pDenoiseDarkCheckBox->isChecked();
    s.m_bDenoiseHotPixelCheckBox = m_pDenoiseHotPixelCheckBox->isChecked();
    s.m_bOptimizeGroupBox = m_pOptimizeGroupBox->isChecked();
    s.m_bOptimizeExposureCheckBox = m_pOptimizeExposureCheckBox->isChecked();
    s.m_bOptimizeDarkGreyCheckBox = m_pOptimizeDarkGreyCheckBox->isChecked();
    s.m_bOptimizeLightsCheckBox = m_pOptimizeLightsCheckBox->isChecked();
    s.m_bOptimizeUseSensorDataCheckBox = m_pOptimizeUseSensorDataCheckBox->isChecked();
    s.m_bAlignmentGroupBox = m_pAlignmentGroupBox->isChecked();
    for (int i = 0; i < 4; ++i)
        s.m_abAlignmentQualityButton[i] = m_pAlignmentQualityButton[i]->isChecked();
    s.m_bAlignmentAutoCropCheckBox = m_pAlignmentAutoCropCheckBox->isChecked();
    s.m_iAlignmentReduceArtifactsComboBox = m_pAlignmentReduceArtifactsComboBox->currentIndex();
    s.m_bAlignmentDisplacementCheckBox = m_pAlignmentDisplacementCheckBox->isChecked();
    s.m_bAlignmentRotateCheckBox = m_pAlignmentRotateCheckBox->isChecked();
    s.m_bAlignmentZoomCheckBox = m_pAlignmentZoomCheckBox->isChecked();
    s.m_bAlignmentDetailCheckBox = m_pAlignmentDetailCheckBox->isChecked();
    s.m_bAlignmentMicroDetailsCheckBox = m_pAlignmentMicroDetailsCheckBox->isChecked();
    s.m_bAlignmentAlignGeneticCheckBox = m_pAlignmentAlignGeneticCheckBox->isChecked();
    s.m_fAlignmentAccuracySlider = m_pAlignmentAccuracySlider->GetValueF();
    s.m_fAlignmentSearchRadiusSlider = m_pAlignmentSearchRadiusSlider->GetValueF();
    s.m_bDeGhostGroupBox = m_pDeGhostGroupBox->isChecked();
    s.m_bDeGhostLocalCheckBox = m_pDeGhostLocalCheckBox->isChecked();
    s.m_iDeGhostLocalComboBox = m_pDeGhostLocalComboBox->currentIndex();
    s.m_fDeGhostBlendSlider = m_pDeGhostBlendSlider->GetValueF();
    s.m_fDeGhostSlider = m_pDeGhostSlider->GetValueF();
    s.m_bDeGhostPanoramaCheckBox = m_pDeGhostPanoramaCheckBox->isChecked();
    s.m_bShowAgainCheckBox = m_pShowAgainCheckBox->isChecked();
    return s;
}

// Const for the window, but it overwrites the record behind m_pState, which may belong to the
// caller. Between two calls that record lags behind the widgets: a click in the dialog alone
// doesn't update it.
void HDRRAWDevelopmentWindow::FillState() const
{
    *m_pState = CurrentState();
}

// This and the next two getters build a fresh record and ask it, so the rule that turns buttons
// into a number lives in the record alone, and the answer follows the widgets even before the next
// FillState.
int HDRRAWDevelopmentWindow::GetAlignQualityByCheckdState() const
{
    return CurrentState().GetAlignQualityByCheckdState();
}

int HDRRAWDevelopmentWindow::GetDenoiseQualityByCheckdState() const
{
    return CurrentState().GetDenoiseQualityByCheckdState();
}

int HDRRAWDevelopmentWindow::getImageTypeIndex() const
{
    return CurrentState().getImageTypeIndex();
}

// ---------------------------------------------------------------------------
// Checkable groups around loads of handed-over files
// ---------------------------------------------------------------------------

void HDRRAWDevelopmentWindow::rememberGroupboxStates()
{
    // Has to run before disableAllGroupboxStates; afterwards it would store six unchecked groups.
    // recoverGroupboxStates lists the groups in the same order, and the index is the only link
    // between a stored state and its group.
    const QGroupBox* groups[6] = {m_pColorspaceGroupBox, m_pWhiteBalanceGroupBox, m_pDenoiseGroupBox,
                                  m_pOptimizeGroupBox,   m_pAlignmentGroupBox,    m_pDeGhostGroupBox};
    for (int i = 0; i < 6; ++i)
        m_abRememberedGroups[i] = groups[i]->isChecked();
}

void HDRRAWDevelopmentWindow::disableAllGroupboxStates()
{
    for (QGroupBox* group : {m_pColorspaceGroupBox, m_pWhiteBalanceGroupBox, m_pDenoiseGroupBox, m_pOptimizeGroupBox,
                             m_pAlignmentGroupBox, m_pDeGhostGroupBox})
        group->setChecked(false);
    // setChecked doesn't send clicked, so the local method list is updated by hand. FillState then
    // makes the change visible in the record.
    deGhostLocalClicked();
    FillState();
}

void HDRRAWDevelopmentWindow::recoverGroupboxStates()
{
    QGroupBox* groups[6] = {m_pColorspaceGroupBox, m_pWhiteBalanceGroupBox, m_pDenoiseGroupBox,
                            m_pOptimizeGroupBox,   m_pAlignmentGroupBox,    m_pDeGhostGroupBox};
    // Sets back just the check marks of the groups. Values changed inside a group in the meantime
    // stay as they are.
    for (int i = 0; i < 6; ++i)
        groups[i]->setChecked(m_abRememberedGroups[i]);
    deGhostLocalClicked();
    FillState();
}

// ---------------------------------------------------------------------------
// Button rows and enabling
// ---------------------------------------------------------------------------

void HDRRAWDevelopmentWindow::imageTypeClicked()
{
    // The clicked button has already toggled itself when this runs. Only the others are released,
    // so a second click on a pressed button leaves no motif chosen. sender() is valid only inside
    // a slot called by a signal; a direct call would release all nine.
    QObject* sender = QObject::sender();
    for (QPushButton* b : m_pTypButton)
        if (b != sender)
            b->setChecked(false);
}

void HDRRAWDevelopmentWindow::denoiseQualityClicked()
{
    // Releases the whole row and presses the clicked button again. Unlike with the motifs, a click
    // on the pressed button therefore keeps it pressed, and one quality stays chosen. Called
    // directly, without a sender, this would leave none pressed.
    QObject* sender = QObject::sender();
    for (QPushButton* b : m_pDenoiseQualityButton)
        b->setChecked(false);
    for (QPushButton* b : m_pDenoiseQualityButton)
        if (b == sender)
            b->setChecked(true);
}

void HDRRAWDevelopmentWindow::alignQualityClicked()
{
    // Works like denoiseQualityClicked, for the four alignment buttons.
    QObject* sender = QObject::sender();
    for (QPushButton* b : m_pAlignmentQualityButton)
        b->setChecked(false);
    for (QPushButton* b : m_pAlignmentQualityButton)
        if (b == sender)
            b->setChecked(true);
}

void HDRRAWDevelopmentWindow::alignmentAlgorithmSelected()
{
    // The genetic box is available while at least one correction is on. Disabling doesn't clear
    // its check mark, so the record may still report it as checked.
    m_pAlignmentAlignGeneticCheckBox->setEnabled(
        m_pAlignmentDisplacementCheckBox->isChecked() || m_pAlignmentRotateCheckBox->isChecked() ||
        m_pAlignmentZoomCheckBox->isChecked() || m_pAlignmentDetailCheckBox->isChecked() ||
        m_pAlignmentMicroDetailsCheckBox->isChecked());
}

void HDRRAWDevelopmentWindow::deGhostLocalClicked()
{
    // The list is usable only while the whole group and the local box are both on. After the reset
    // the group is off and the local box on, so the list is disabled.
    m_pDeGhostLocalComboBox->setEnabled(m_pDeGhostGroupBox->isChecked() && m_pDeGhostLocalCheckBox->isChecked());
}

// ---------------------------------------------------------------------------
// White balance
// ---------------------------------------------------------------------------

void HDRRAWDevelopmentWindow::updateWhiteBalanceColorLabel(float kelvin)
{
    const float span = (float)(iMAX_KELVIN - iMIN_KELVIN);
    // The last argument is the marker's place as a fraction of the range: 0 at iMIN_KELVIN, 1 at
    // iMAX_KELVIN and 0.5 halfway between them.
    RV_UI_paintColorTemperatur(m_vColorBuffer.data(), iSTRIP_WIDTH, iSTRIP_HEIGHT, iSTRIP_WIDTH, (float)iMIN_KELVIN,
                               (float)iMAX_KELVIN, (kelvin - (float)iMIN_KELVIN) / span);
    // The painter answers the temperature under its marker, which is the
    // input up to single-precision rounding; the input itself is kept so that
    // a preset reads back exactly (8000 stays 8000, not 7999.9995).
    m_fWhiteBalanceTemperature = kelvin;
    // The image wraps m_vColorBuffer without copying it, at 100 * 4 = 400 bytes per row. The
    // buffer has to stay unchanged until the pixmap is made; the image itself ends with this call.
    const QImage image(reinterpret_cast<const uchar*>(m_vColorBuffer.data()), iSTRIP_WIDTH, iSTRIP_HEIGHT,
                       iSTRIP_WIDTH * 4, QImage::Format_ARGB32);
    HDRPixmapCreator creator(&image);
    m_pWhiteBalanceColorLabel->setPixmap(creator.m_Pixmap);
}

// Leaves no visible preset selected once the temperature comes from the strip or the spin box. It
// also makes a later click on the former preset a change of row again; without that,
// currentRowChanged wouldn't be sent and the click would do nothing.
void HDRRAWDevelopmentWindow::selectHiddenWhiteBalanceRow()
{
    m_pWhiteBalanceListWidget->setCurrentRow(m_pWhiteBalanceListWidget->count() - 1);
}

void HDRRAWDevelopmentWindow::whiteBalanceSelected(int row)
{
    // Row -1 means no selection. The last row is the hidden one: selecting it sends
    // currentRowChanged as well, and without this return its stored 0 would replace the
    // temperature just chosen.
    if (row < 0 || row >= m_pWhiteBalanceListWidget->count() - 1)
        return;
    const int kelvin = m_pWhiteBalanceListWidget->item(row)->data(Qt::UserRole).toInt();
    updateWhiteBalanceColorLabel((float)kelvin);
    // For the automatic row this passes -1, which the box bounds to its range while
    // m_fWhiteBalanceTemperature stays -1. The number then shown means nothing, hence the
    // transparent digits.
    m_pWhiteBalanceSpinBox->setValue((int)m_fWhiteBalanceTemperature);
    const char* style = row == 0 ? pcSPIN_STYLE_AUTOMATIC : pcSPIN_STYLE_PRESET;
    // Has to follow setValue: a changed number sends valueChanged, and whiteBalanceSpinboxChanged
    // would replace the style with the one for edited values.
    m_pWhiteBalanceSpinBox->setStyleSheet(GUI::ReplaceStyleSheetCodes(QLatin1String(style), 0x7fffffff));
}

// Takes a temperature, not a row. The argument's type decides: whiteBalanceSelected(5000) means
// row 5000 and is ignored, whiteBalanceSelected(5000.0f) means 5000 K.
void HDRRAWDevelopmentWindow::whiteBalanceSelected(float kelvin)
{
    kelvin = std::clamp(kelvin, (float)iMIN_KELVIN, (float)iMAX_KELVIN);
    updateWhiteBalanceColorLabel(kelvin);
    selectHiddenWhiteBalanceRow();
    // The spin box gets the whole part, while the member keeps the fraction: 5432.7 shows as 5432.
    // If the number changes, valueChanged switches the digits to black.
    m_pWhiteBalanceSpinBox->setValue((int)m_fWhiteBalanceTemperature);
}

void HDRRAWDevelopmentWindow::whiteBalanceSpinboxUpdated()
{
    // No clamp is needed, since the spin box already keeps its value in range. The strip is
    // painted first; selecting the hidden row afterwards leaves the new temperature alone.
    updateWhiteBalanceColorLabel((float)m_pWhiteBalanceSpinBox->value());
    selectHiddenWhiteBalanceRow();
}

// Changes the look only. The temperature is taken over in whiteBalanceSpinboxUpdated.
void HDRRAWDevelopmentWindow::whiteBalanceSpinboxChanged()
{
    m_pWhiteBalanceSpinBox->setStyleSheet(QLatin1String(pcSPIN_STYLE_TOUCHED));
}

// ---------------------------------------------------------------------------
// Reset, confirm, show and close
// ---------------------------------------------------------------------------

void HDRRAWDevelopmentWindow::defaultClicked()
{
    // The reset changes widgets only: neither the file nor the record is written until a later
    // ToSettings or FillState. The panorama box isn't among them; showEvent takes its state from
    // the painter.
    m_pScaleSpinBox->setValue(100.0);
    m_pScaleComboBox->setCurrentIndex(4);
    m_pDeGhostBlendSlider->SetToCenterValue();
    m_pShowAgainCheckBox->setChecked(true);
    m_pOrientationCheckBox->setChecked(false);
    for (QPushButton* b : m_pTypButton)
        b->setChecked(false);
    m_pColorspaceGroupBox->setChecked(false);
    m_pColorspaceComboBox->setCurrentIndex(1);
    m_pWhiteBalanceGroupBox->setChecked(false);
    m_pWhiteBalanceListWidget->setCurrentRow(0);
    // Called in addition to setCurrentRow, because the list sends no signal if row 0 is already
    // current. Otherwise this runs twice with the same result.
    whiteBalanceSelected(0);
    m_pDenoiseQualityButton[0]->setChecked(false);
    m_pDenoiseQualityButton[1]->setChecked(true);
    m_pDenoiseQualityButton[2]->setChecked(false);
    m_pDenoiseGroupBox->setChecked(true);
    m_pDenoiseSlider->SetToCenterValue();
    m_pDenoiseDarkCheckBox->setChecked(true);
    m_pDenoiseHotPixelCheckBox->setChecked(false);
    m_pOptimizeGroupBox->setChecked(false);
    m_pOptimizeExposureCheckBox->setChecked(true);
    m_pOptimizeDarkGreyCheckBox->setChecked(false);
    m_pOptimizeLightsCheckBox->setChecked(false);
    m_pOptimizeUseSensorDataCheckBox->setChecked(true);
    m_pAlignmentGroupBox->setChecked(true);
    m_pAlignmentQualityButton[0]->setChecked(false);
    m_pAlignmentQualityButton[1]->setChecked(true);
    m_pAlignmentQualityButton[2]->setChecked(false);
    m_pAlignmentQualityButton[3]->setChecked(false);
    m_pAlignmentDisplacementCheckBox->setChecked(true);
    m_pAlignmentRotateCheckBox->setChecked(true);
    m_pAlignmentZoomCheckBox->setChecked(true);
    m_pAlignmentDetailCheckBox->setChecked(false);
    m_pAlignmentMicroDetailsCheckBox->setChecked(false);
    m_pAlignmentAccuracySlider->SetToCenterValue();
    m_pAlignmentSearchRadiusSlider->SetToCenterValue();
    m_pAlignmentAlignGeneticCheckBox->setChecked(true);
    m_pAlignmentAutoCropCheckBox->setChecked(true);
    m_pAlignmentReduceArtifactsComboBox->setCurrentIndex(6);
    m_pDeGhostGroupBox->setChecked(false);
    m_pDeGhostLocalCheckBox->setChecked(true);
    m_pDeGhostLocalComboBox->setCurrentIndex(2);
    m_pDeGhostSlider->SetToCenterValue();
    // Needed because the setChecked calls above send no clicked.
    deGhostLocalClicked();
}

// Gathers the six de-ghosting values into the form that the operator dock exchanges with this
// window; SetDeGhostValuesFromHDROperator is the way back.
SRAWDeGhostValues HDRRAWDevelopmentWindow::DeGhostValues() const
{
    SRAWDeGhostValues v;
    v.m_bGroup = m_pDeGhostGroupBox->isChecked();
    v.m_bLocal = m_pDeGhostLocalCheckBox->isChecked();
    v.m_iLocalMethod = m_pDeGhostLocalComboBox->currentIndex();
    v.m_fIntensity = m_pDeGhostBlendSlider->GetValueF();
    v.m_fStrength = m_pDeGhostSlider->GetValueF();
    v.m_bPanorama = m_pDeGhostPanoramaCheckBox->isChecked();
    return v;
}

void HDRRAWDevelopmentWindow::MirrorDeGhostToOperatorDock()
{
    Q_EMIT deGhostValuesForOperatorDock(DeGhostValues());
}

void HDRRAWDevelopmentWindow::SetDeGhostValuesFromHDROperator(const SRAWDeGhostValues& values)
{
    // While the blocked widgets are set, receivers of their signals hear nothing. The method also
    // doesn't call MirrorDeGhostToOperatorDock, so the values aren't sent straight back to where
    // they came from.
    for (QWidget* w : std::initializer_list<QWidget*>{m_pDeGhostGroupBox, m_pDeGhostLocalCheckBox,
                                                     m_pDeGhostLocalComboBox, m_pDeGhostPanoramaCheckBox})
        w->blockSignals(true);
    m_pDeGhostGroupBox->setChecked(values.m_bGroup);
    m_pDeGhostLocalCheckBox->setChecked(values.m_bLocal);
    // A method outside the list, like a non-finite slider value below, is skipped, and the widget
    // keeps its former setting.
    if (values.m_iLocalMethod >= 0 && values.m_iLocalMethod < m_pDeGhostLocalComboBox->count())
        m_pDeGhostLocalComboBox->setCurrentIndex(values.m_iLocalMethod);
    if (std::isfinite(values.m_fIntensity))
        m_pDeGhostBlendSlider->SetValueF(std::clamp(values.m_fIntensity, 0.0f, 1.0f));
    if (std::isfinite(values.m_fStrength))
        m_pDeGhostSlider->SetValueF(std::clamp(values.m_fStrength, 0.0f, 1.0f));
    m_pDeGhostPanoramaCheckBox->setChecked(values.m_bPanorama);
    for (QWidget* w : std::initializer_list<QWidget*>{m_pDeGhostGroupBox, m_pDeGhostLocalCheckBox,
                                                     m_pDeGhostLocalComboBox, m_pDeGhostPanoramaCheckBox})
        w->blockSignals(false);
    // The block must be lifted before this point, and the list's enabled state and the record are
    // then brought up to date by hand.
    deGhostLocalClicked();
    FillState();
    Q_EMIT painterPanoramaChanged(values.m_bPanorama);
}

void HDRRAWDevelopmentWindow::confirmClicked()
{
    // The painter's mode is set before the signal, so a receiver that asks the painter already
    // gets the new mode.
    RV_UI_SetPainterPanoramaMode(m_pDeGhostPanoramaCheckBox->isChecked() ? 1u : 0u);
    Q_EMIT painterPanoramaChanged(m_pDeGhostPanoramaCheckBox->isChecked());
    // Set before accept(), which leads into done(): whoever reacts to closed() can already tell a
    // confirmed dialog from a cancelled one. done() sends the de-ghosting values once more.
    m_ucConfirmed = 1;
    MirrorDeGhostToOperatorDock();
    accept();
}

void HDRRAWDevelopmentWindow::showEvent(QShowEvent* e)
{
    IHDRInfoHost* host = HDRInfoHost::Get();
    // The old text has to be fetched before the dialog puts its own in place; done() restores it.
    m_sPreviousInfoText = host->InfoTextHtml();
    m_bShowing = true;
    host->UpdateInfoText(tr("HDRRAWDevelopmentWindow Topic") + tr("HDRRAWDevelopmentWindow VERSION_VIREO") +
                         tr("HDRRAWDevelopmentWindow Exif-Orientation"));
    // Belongs to the current showing, so a confirmation from an earlier one doesn't carry over.
    m_ucConfirmed = 0;
    // The painter's mode wins over the value loaded from the settings file in the constructor.
    m_pDeGhostPanoramaCheckBox->setChecked(RV_UI_GetPainterPanoramaMode() == 1);
    HDRInfoDialog::showEvent(e);
}

void HDRRAWDevelopmentWindow::done(int result)
{
    // The old text is put back only if the dialog was shown; otherwise m_sPreviousInfoText holds
    // nothing of this showing. Clearing the flag keeps a second call from writing it again.
    if (m_bShowing)
        HDRInfoHost::Get()->UpdateInfoText(m_sPreviousInfoText);
    m_bShowing = false;
    HDRInfoDialog::done(result);
    // Runs for each result, so a cancelled dialog also saves its values and fills the record; only
    // m_ucConfirmed and the result tell the difference. Slots on the base class's own close
    // signals run before this point, whereas closed() is sent last, after the save and the update
    // of the record.
    ToSettings();
    FillState();
    MirrorDeGhostToOperatorDock();
    Q_EMIT closed();
}
