// The selective painter's mask panel with its composite and texture pages
// (see sepamaskcontrols.h).
#include "painter/sepamaskcontrols.h"

#include "appwindows/ShortcutHelper.h"
#include "painter/sepaimagecontainer.h"
#include "painter/sepamaskcontainer.h"
#include "painter/sepapainter.h"
#include "painter/sepathumbnail.h"
#include "painter/selectivepainter.h"
#include "services/hdrtheme.h"
#include "widgets/GUI_PushButton.h"
#include "widgets/GUI_Slider.h"
#include "widgets/TW_Global.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPixmap>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

namespace
{
// The text goes into rich-text markup without escaping, so an angle bracket or ampersand in a
// translation is read as markup. Callers pass text that has already been through tr().
QString tooltip(const QString& text)
{
    return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>");
}

// Two gradient stops from dark to light grey, a fragment rather than a complete style sheet.
// MakeSlider hands it to the slider's SetStyleSheet.
const char* const kGroove = "stop:0 #3f3f3f, stop:1 #bfbfbf";

// A pixmap needs a running GUI application, so call this at run time, as the constructor does, and
// not from the initialiser of a static object.
QIcon filledIcon(const QColor& colour)
{
    QPixmap pixmap(5, 5);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// A theme code's colour, read from the six hex digits it expands to.
bool themeColour(const char* code, QColor* colour)
{
    // The expansion has to be bare hex digits: "3f3f3f" parses to 0x3f3f3f, while a leading hash
    // sign or any other text makes the parse fail. On failure the caller's colour keeps its former
    // value.
    const QString text = HDRTheme::ReplaceStyleSheetCodes(QLatin1String(code), HDRTheme::iGROUP_ALL);
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    if (!ok)
        return false;
    *colour = QColor::fromRgb((QRgb)value);
    // The colour is always opaque here, since QColor::fromRgb ignores the alpha byte that a
    // six-digit value leaves at zero.
    return true;
}
}  // namespace

// The position in this table is the type index used throughout the panel: it is the button's id,
// the index into the icon and tooltip arrays, and the page order in the stack. A change of order
// here must be repeated in those two arrays in CreateTypeSelector.
const CSePa_MaskDescription::EType CSePa_MaskControls::s_pType[iNUM_TYPES] = {
    CSePa_MaskDescription::eTYPE_STANDARD, CSePa_MaskDescription::eTYPE_COMPOSITE,
    CSePa_MaskDescription::eTYPE_TEXTURE};

// ---------------------------------------------------------------------------
// Type pages

CSePa_MaskControls::CTypeControlStack::CTypeControl::CTypeControl(QGroupBox* groupBox, QWidget* parent)
    : QWidget(parent), m_pGroupBox(groupBox)
{
}

// Makes the page continue the group box's vertical gradient in a darker shade. The page's top and
// bottom edges are expressed as fractions of the box height and the two theme colours are
// interpolated there: in a box 400 pixels high, a page 200 high starting at y = 100 takes the
// colours at 0.25 and 0.75.
void CSePa_MaskControls::CTypeControlStack::CTypeControl::SetBackground()
{
    // The stack's empty page has no group box and so keeps its plain background.
    if (!m_pGroupBox)
        return;
    // Brings the box to its size hint before measuring, because both fractions below are relative
    // to its height.
    m_pGroupBox->adjustSize();
    const int total = m_pGroupBox->height();
    if (total <= 0)
        return;
    // mapTo requires the box to be an ancestor of this widget, so a page must be given the very
    // box that it is placed in.
    const int y = mapTo(m_pGroupBox, QPoint(0, 0)).y();
    const float top = (float)y / (float)total;
    const float bottom = (float)(y + height()) / (float)total;
    QColor c1, c2;
    if (!themeColour("STYLE_BOXCOLOR+1", &c1) || !themeColour("STYLE_BOXCOLOR", &c2))
        return;
    // darker(115) divides the colour's HSV value by 1.15, so a value of 230 becomes 200.
    const QColor start = Helper::MathLerp<QColor>(c1, c2, top).darker(115);
    const QColor end = Helper::MathLerp<QColor>(c1, c2, bottom).darker(115);
    // The selector matches the object name that CreateTypeControls and the stack's constructor
    // set; with another name the rule would not apply. It also keeps the background from spreading
    // to the sliders and buttons on the page, as a style sheet without a selector would.
    QString style = QStringLiteral(
        "#TypeControl { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #ColorStart, stop: 1 "
        "#ColorEnd); }");
    // Just the word is replaced and the hash sign before it stays, so the inserted string must be
    // hex digits without a hash of their own.
    style.replace(QStringLiteral("ColorStart"), HDRTheme::RGBToHexString(start.red(), start.green(), start.blue(), 1.0f));
    style.replace(QStringLiteral("ColorEnd"), HDRTheme::RGBToHexString(end.red(), end.green(), end.blue(), 1.0f));
    setStyleSheet(style);
}

// A new height moves the page's bottom edge within the box, so the end colour has to be computed
// again.
void CSePa_MaskControls::CTypeControlStack::CTypeControl::resizeEvent(QResizeEvent* e)
{
    SetBackground();
    QWidget::resizeEvent(e);
}

// Repeated on show because a page can change its position in the box without changing its size,
// and then no resize event reports it.
void CSePa_MaskControls::CTypeControlStack::CTypeControl::showEvent(QShowEvent* e)
{
    SetBackground();
    QWidget::showEvent(e);
}

// Puts an empty page at stack position 0, shown whenever the type's own controls are to be hidden.
// As a result the page of type index i sits at position i + 1. Its ignored vertical policy keeps
// it from claiming height.
CSePa_MaskControls::CTypeControlStack::CTypeControlStack() : QStackedWidget(nullptr)
{
    auto* empty = new CTypeControl(nullptr, nullptr);
    empty->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Ignored);
    empty->setObjectName(QStringLiteral("TypeControl"));
    auto* layout = new QVBoxLayout(empty);
    layout->setContentsMargins(0, 0, 0, 0);
    addWidget(empty);
}

// Two indices are in play: m_iCurrentIndex is the chosen type, while the inherited currentIndex()
// is the visible page. With type index 2, true shows page 3 and false shows page 0; the chosen
// type is remembered in both cases, so the page can come back later.
void CSePa_MaskControls::CTypeControlStack::ShowCurrentIndex(bool bShow)
{
    const int wanted = bShow ? m_iCurrentIndex + 1 : 0;
    // Also leaves early when the page is already visible, which spares a new layout on each panel
    // update.
    if (wanted == currentIndex() || wanted < 0 || wanted >= count())
        return;
    setCurrentIndex(wanted);
    // A stacked layout takes its size hint from the largest page, but counts an ignored direction
    // as zero. Setting the hidden pages to Ignored therefore lets the stack shrink to the visible
    // one; otherwise the tall texture page would fix the height for all types.
    for (int i = 0; i < count(); ++i)
        widget(i)->setSizePolicy(QSizePolicy::MinimumExpanding,
                                 i == wanted ? QSizePolicy::Maximum : QSizePolicy::Ignored);
    // Must follow the policy changes, since the new size is computed from them.
    adjustSize();
}

// ---------------------------------------------------------------------------
// Construction

CSePa_MaskControls::CSePa_MaskControls(CSelectivePainter* selectivePainter)
    : CSePa_ControlBase<QScrollArea>(selectivePainter)
{
    // The width is fixed and there is no horizontal scroll bar, so the content has to fit: the box
    // of 220 pixels leaves 30 for margins, frame and the vertical scroll bar.
    setFixedWidth(250);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);

    // The inactive icon is fully transparent rather than missing, so it takes the same room as the
    // green one and the entry's text does not shift when a mask is switched on or off.
    m_IconInactive = filledIcon(QColor(0, 0, 0, 0));
    m_IconActive = filledIcon(QColor(Qt::green));

    auto* inner = new QWidget;
    auto* innerLayout = new QVBoxLayout(inner);
    // Holds the inner widget at its layout's size hint. It thus grows and shrinks with the visible
    // type page, and the scroll area follows, although it does not resize its widget itself.
    innerLayout->setSizeConstraint(QLayout::SetFixedSize);
    innerLayout->addSpacing(14);
    auto* box = new QGroupBox(tr("Mask control"), inner);
    box->setFixedWidth(220);
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    auto* boxLayout = new QVBoxLayout(box);
    innerLayout->addWidget(box);

    // Each creator appends to the box's layout, so the order of these calls is the order from top
    // to bottom. They cast box->layout() to QVBoxLayout, which is why the layout is installed on
    // the box first.
    CreateTypeSelector(box);
    boxLayout->addSpacing(10);
    CreateSubTypeSelector(box);
    CreateMaskControls(box);
    CreateGeneralControls(box);
    boxLayout->addSpacing(10);
    CreateTypeControls(box);
    // The scroll area takes ownership of the inner widget. Its layout has to be in place before
    // this call, or the widget would not become visible.
    setWidget(inner);
}

// The button has no parent yet; the layout it is added to gives it one, and with it an owner. A
// null icon name is allowed for a button whose icon is set later, and a name that the icon theme
// lacks leaves the button without a picture.
GUI::CPushButton* CSePa_MaskControls::MakeButton(const char* icon, const QString& tooltipKey, bool checkable)
{
    auto* button = new GUI::CPushButton;
    button->setFixedSize(30, 30);
    if (icon)
        button->setIcon(QIcon::fromTheme(QLatin1String(icon), QIcon()));
    button->setCheckable(checkable);
    button->setChecked(false);
    button->setToolTip(tooltip(tooltipKey));
    return button;
}

// Callers take the reset value from the matching default function of SSePa_MaskParam, so slider
// and record share one source for it. Adding the slider to a layout, which gives it an owner, and
// connecting it are left to the caller.
GUI::CSlider* CSePa_MaskControls::MakeSlider(const QString& caption, const QString& tooltipKey, float resetValue)
{
    auto* slider = new GUI::CSlider(nullptr, caption, tr("-"), tr("+"));
    slider->SetStyleSheet(QLatin1String(kGroove));
    slider->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    slider->setToolTip(tooltip(tooltipKey));
    slider->SetResetValueFloat(resetValue);
    return slider;
}

// Works in two passes, because whether a button is shown depends on the complete count of usable
// types. With standard and texture slots enabled but no composite ones, the count is 2, the start
// type is 0 and the composite button is hidden. With a single usable type no button is shown, as
// there is nothing to choose.
void CSePa_MaskControls::CreateTypeSelector(QGroupBox* box)
{
    for (int i = 0; i < iNUM_TYPES; ++i)
        if (CSePa_MaskDescription::sNumEnabled(s_pType[i]) > 0)
        {
            ++m_uiNumTypes;
            // Keeps the first usable type. If no type has an enabled slot, the index stays invalid
            // and InitTypeSelector later does nothing.
            if (!IsTypeIdxValid(m_iStartTypeIdx))
                m_iStartTypeIdx = i;
        }
    auto* row = new QHBoxLayout;
    static_cast<QVBoxLayout*>(box->layout())->addLayout(row);
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    // The signal comes from a press by the user and not from setChecked(), so code that checks a
    // button must call OnTypeSelected itself.
    connect(group, &QButtonGroup::idPressed, this, [this](int id) { OnTypeSelected(id, false); });
    static const char* const icons[iNUM_TYPES] = {"SP_ModeEffects", "SP_ModeComposite", "SP_ModeTexture"};
    const QString tips[iNUM_TYPES] = {tr("tooltip Selective Painter Window Type Select Standard"),
                                      tr("tooltip Selective Painter Window Type Select Composite"),
                                      tr("tooltip Selective Painter Window Type Select Texture")};
    // Buttons are created for unusable types too, so that m_pTypeButton can be indexed with any
    // valid type index.
    for (int i = 0; i < iNUM_TYPES; ++i)
    {
        auto* button = new QPushButton;
        button->setFixedSize(30, 30);
        button->setCheckable(true);
        button->setChecked(false);
        button->setIcon(QIcon::fromTheme(QLatin1String(icons[i]), QIcon()));
        button->setToolTip(tooltip(tips[i]));
        button->setVisible(m_uiNumTypes > 1 && CSePa_MaskDescription::sNumEnabled(s_pType[i]) > 0);
        m_pTypeButton[i] = button;
        // The id is the index into s_pType and reaches OnTypeSelected unchanged.
        group->addButton(button, i);
        row->addWidget(button);
    }
    row->addSpacerItem(new QSpacerItem(GUI::AdjustWidth(0), 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
}

// The list stays empty here; InitSubTypeSelector fills it whenever a type is chosen.
void CSePa_MaskControls::CreateSubTypeSelector(QGroupBox* box)
{
    m_pSubTypeSelector = new QComboBox;
    m_pSubTypeSelector->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    m_pSubTypeSelector->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pSubTypeSelector->setToolTip(tooltip(tr("tooltip Selective Painter Window Subtype Selector")));
    box->layout()->addWidget(m_pSubTypeSelector);
    connect(m_pSubTypeSelector, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CSePa_MaskControls::OnSubTypeSelected);
}

void CSePa_MaskControls::CreateMaskControls(QGroupBox* box)
{
    auto* row = new QHBoxLayout;
    static_cast<QVBoxLayout*>(box->layout())->addLayout(row);
    // Created without an icon because UpdateControls sets one of two, depending on whether the
    // mask is active.
    m_pActivateButton = MakeButton(nullptr, tr("tooltip Selective Painter Window Activate Mask"), true);
    row->addWidget(m_pActivateButton, 0, Qt::AlignLeft);
    // By the time clicked is emitted the button has already toggled, so OnActivate can read the
    // new state from it.
    connect(m_pActivateButton, &QPushButton::clicked, this, &CSePa_MaskControls::OnActivate);
    m_pIntensitySlider = MakeSlider(tr("Intensity"), tr("tooltip Selective Painter Window Mask Intensity"),
                                    SSePa_MaskParam::sDefaultIntensityRel());
    row->addWidget(m_pIntensitySlider);
    connect(m_pIntensitySlider, &GUI::CSlider::SigValueChanged, this, &CSePa_MaskControls::OnIntensity);
}

void CSePa_MaskControls::CreateGeneralControls(QGroupBox* box)
{
    static_cast<QVBoxLayout*>(box->layout())->addSpacing(10);
    auto* row = new QHBoxLayout;
    static_cast<QVBoxLayout*>(box->layout())->addLayout(row);
    // The layout owns the spacer items. The two calls below split the row into three groups: undo,
    // copy with paste, and invert with clear.
    const auto spacer = [row] {
        row->addSpacerItem(new QSpacerItem(1, 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
    };
    m_pUndoButton = MakeButton("SP_Undo", tr("tooltip Selective Painter Window Undo"), false);
    m_pCopyButton = MakeButton("SP_MaskCopy", tr("tooltip Selective Painter Window Copy Mask"), false);
    m_pPasteButton = MakeButton("SP_MaskPaste", tr("tooltip Selective Painter Window Paste Mask"), false);
    m_pInvertButton = MakeButton("SP_MaskInvert", tr("tooltip Selective Painter Window Invert Mask"), false);
    m_pClearButton = MakeButton("SP_MaskClear", tr("tooltip Selective Painter Window Clear Mask"), false);
    row->addWidget(m_pUndoButton, 0, Qt::AlignLeft);
    spacer();
    row->addWidget(m_pCopyButton, 0, Qt::AlignLeft);
    row->addWidget(m_pPasteButton, 0, Qt::AlignLeft);
    spacer();
    row->addWidget(m_pInvertButton, 0, Qt::AlignRight);
    row->addWidget(m_pClearButton, 0, Qt::AlignRight);
    connect(m_pUndoButton, &QPushButton::clicked, this, &CSePa_MaskControls::OnUndo);
    connect(m_pCopyButton, &QPushButton::clicked, this, &CSePa_MaskControls::OnCopy);
    connect(m_pPasteButton, &QPushButton::clicked, this, &CSePa_MaskControls::OnPaste);
    connect(m_pInvertButton, &QPushButton::clicked, this, &CSePa_MaskControls::OnInvert);
    connect(m_pClearButton, &QPushButton::clicked, this, &CSePa_MaskControls::OnClear);
}

// Appends one page per type in the order of s_pType, behind the empty page that the stack made for
// itself. ShowCurrentIndex relies on exactly this offset of one.
void CSePa_MaskControls::CreateTypeControls(QGroupBox* box)
{
    m_pTypeControlStack = new CTypeControlStack;
    m_pTypeControlStack->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    box->layout()->addWidget(m_pTypeControlStack);
    for (int i = 0; i < iNUM_TYPES; ++i)
    {
        // The box is passed for the background computation; the page's parent becomes the stack
        // when it is added.
        auto* page = new CTypeControlStack::CTypeControl(box, nullptr);
        page->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Ignored);
        page->setObjectName(QStringLiteral("TypeControl"));
        // The layout has to exist before the creators run, since they fetch it from the page. The
        // standard page gets no controls and just drops its margins.
        auto* layout = new QVBoxLayout(page);
        if (s_pType[i] == CSePa_MaskDescription::eTYPE_STANDARD)
            layout->setContentsMargins(0, 0, 0, 0);
        else if (s_pType[i] == CSePa_MaskDescription::eTYPE_COMPOSITE)
            CreateCompositeControls(page);
        else
            CreateTextureControls(page);
        m_pTypeControlStack->addWidget(page);
    }
}

// Expects a page that already carries a QVBoxLayout. The widgets hold no state of their own worth
// keeping: handlers write their values into the selected mask's record, and UpdateTypeControls
// sets them from it again.
void CSePa_MaskControls::CreateCompositeControls(CTypeControlStack::CTypeControl* page)
{
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    m_pCompositeThumbnail = new CSePa_Thumbnail(true, nullptr);
    m_pCompositeThumbnail->SetFixedSize(Helper::CSize(165, 123));
    m_pCompositeThumbnail->setToolTip(tooltip(tr("tooltip Selective Painter Window Composite Image Selector")));
    layout->addWidget(m_pCompositeThumbnail, 0, Qt::AlignHCenter);
    connect(m_pCompositeThumbnail, &QPushButton::clicked, this, &CSePa_MaskControls::COM_OnImageClicked);

    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    row->addSpacerItem(new QSpacerItem(1, 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
    m_pTilingButton = MakeButton("SP_Tiling", tr("tooltip Selective Painter Window Composite Image Tiling"), true);
    m_pAutoAspectButton =
        MakeButton("SP_AspectLock", tr("tooltip Selective Painter Window Composite Image Auto Aspect"), true);
    row->addWidget(m_pTilingButton, 0, Qt::AlignLeft);
    row->addWidget(m_pAutoAspectButton, 0, Qt::AlignLeft);
    row->addSpacerItem(new QSpacerItem(1, 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
    connect(m_pTilingButton, &QPushButton::clicked, this, &CSePa_MaskControls::COM_OnTiling);
    connect(m_pAutoAspectButton, &QPushButton::clicked, this, &CSePa_MaskControls::COM_OnAutoAspect);

    m_pComAspectSlider = MakeSlider(tr("Aspect"), tr("tooltip Selective Painter Window Composite Image Aspect"),
                                    SSePa_MaskParam::sCOM_DefaultAspectRel());
    m_pComZoomSlider = MakeSlider(tr("Zoom"), tr("tooltip Selective Painter Window Composite Image Zoom"),
                                  SSePa_MaskParam::sCOM_DefaultZoomRel());
    m_pComScrollHSlider =
        MakeSlider(tr("Scroll horizontal"), tr("tooltip Selective Painter Window Composite Image Scroll Horizontal"),
                   SSePa_MaskParam::sCOM_DefaultScrollHRel());
    m_pComScrollVSlider =
        MakeSlider(tr("Scroll vertical"), tr("tooltip Selective Painter Window Composite Image Scroll Vertical"),
                   SSePa_MaskParam::sCOM_DefaultScrollVRel());
    m_pComLuminanceSlider =
        MakeSlider(tr("Luminance"), tr("tooltip Selective Painter Window Composite Image Luminance"),
                   SSePa_MaskParam::sCOM_DefaultLuminanceRel());
    // The order in this list is the order on the page.
    for (GUI::CSlider* s : {m_pComAspectSlider, m_pComZoomSlider, m_pComScrollHSlider, m_pComScrollVSlider,
                            m_pComLuminanceSlider})
        layout->addWidget(s);
    connect(m_pComAspectSlider, &GUI::CSlider::SigValueChanged, this, &CSePa_MaskControls::COM_OnAspect);
    connect(m_pComZoomSlider, &GUI::CSlider::SigValueChanged, this, &CSePa_MaskControls::COM_OnZoom);
    connect(m_pComScrollHSlider, &GUI::CSlider::SigValueChanged, this, &CSePa_MaskControls::COM_OnScrollH);
    connect(m_pComScrollVSlider, &GUI::CSlider::SigValueChanged, this, &CSePa_MaskControls::COM_OnScrollV);
    connect(m_pComLuminanceSlider, &GUI::CSlider::SigValueChanged, this, &CSePa_MaskControls::COM_OnLuminance);
}

// The page has the same structure as the composite one, but the thumbnail does not load anything:
// its click emits SigSelectTexture, and OnTextureSelected takes the new index.
void CSePa_MaskControls::CreateTextureControls(CTypeControlStack::CTypeControl* page)
{
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    m_pTextureThumbnail = new CSePa_Thumbnail(true, nullptr);
    m_pTextureThumbnail->SetFixedSize(Helper::CSize(123, 123));
    m_pTextureThumbnail->setToolTip(tooltip(tr("tooltip Selective Painter Window Texture Selector")));
    layout->addWidget(m_pTextureThumbnail, 0, Qt::AlignHCenter);
    connect(m_pTextureThumbnail, &QPushButton::clicked, this, &CSePa_MaskControls::TXT_OnTextureClicked);

    m_pTxtScaleSlider = MakeSlider(tr("Scale"), tr("tooltip Selective Painter Window Texture Scale"),
                                   SSePa_MaskParam::sTXT_DefaultScaleRel());
    m_pTxtSpecularitySlider = MakeSlider(tr("Specularity"), tr("tooltip Selective Painter Window Texture Specularity"),
                                         SSePa_MaskParam::sTXT_DefaultSpecularityRel());
    m_pTxtLuminanceSlider = MakeSlider(tr("Luminance"), tr("tooltip Selective Painter Window Texture Luminance"),
                                       SSePa_MaskParam::sTXT_DefaultLuminanceRel());
    m_pTxtImageStructureSlider =
        MakeSlider(tr("Image structure"), tr("tooltip Selective Painter Window Texture Image Structure"),
                   SSePa_MaskParam::sTXT_DefaultImageStructureRel());
    m_pTxtDistortHSlider =
        MakeSlider(tr("Distortion horizontal"), tr("tooltip Selective Painter Window Texture Distortion Horizontal"),
                   SSePa_MaskParam::sTXT_DefaultDistortHRel());
    m_pTxtDistortVSlider =
        MakeSlider(tr("Distortion vertical"), tr("tooltip Selective Painter Window Texture Distortion Vertical"),
                   SSePa_MaskParam::sTXT_DefaultDistortVRel());
    m_pTxtColorSourceSlider =
        MakeSlider(tr("Color source"), tr("tooltip Selective Painter Window Texture Color source"),
                   SSePa_MaskParam::sTXT_DefaultColorSourceRel());
    for (GUI::CSlider* s : {m_pTxtScaleSlider, m_pTxtSpecularitySlider, m_pTxtLuminanceSlider,
                            m_pTxtImageStructureSlider, m_pTxtDistortHSlider, m_pTxtDistortVSlider,
                            m_pTxtColorSourceSlider})
        layout->addWidget(s);
    connect(m_pTxtScaleSlider, &GUI::CSlider::SigValueChanged, this, &CSePa_MaskControls::TXT_OnScale);
    connect(m_pTxtSpecularitySlider, &GUI::CSlider::SigValueChanged, this, &CSePa_MaskControls::TXT_OnSpecularity);
    connect(m_pTxtLuminanceSlider, &GUI::CSlider::SigValueChanged, this, &CSePa_MaskControls::TXT_OnLuminance);
    connect(m_pTxtImageStructureSlider, &GUI::CSlider::SigValueChanged, this,
            &CSePa_MaskControls::TXT_OnImageStructure);
    connect(m_pTxtDistortHSlider, &GUI::CSlider::SigValueChanged, this, &CSePa_MaskControls::TXT_OnDistortH);
    connect(m_pTxtDistortVSlider, &GUI::CSlider::SigValueChanged, this, &CSePa_MaskControls::TXT_OnDistortV);
    connect(m_pTxtColorSourceSlider, &GUI::CSlider::SigValueChanged, this, &CSePa_MaskControls::TXT_OnColorSource);
}

// ---------------------------------------------------------------------------
// Names, shortcuts

QString CSePa_MaskControls::SubTypeName(int iTypeIdx, unsigned int uiIndex)
{
    // Indexed by the sub-type's numeric value, so the order must match the enumeration: value 6
    // gives "mask_standard_sharpen". QT_TR_NOOP just marks the keys for translation; the lookup
    // happens in tr() below, in the language set at that time.
    static const char* const standard[10] = {
        QT_TR_NOOP("mask_standard_originalblend"), QT_TR_NOOP("mask_standard_expose_pos"),
        QT_TR_NOOP("mask_standard_expose_neg"),    QT_TR_NOOP("mask_standard_colorize_pos"),
        QT_TR_NOOP("mask_standard_colorize_neg"),  QT_TR_NOOP("mask_standard_hueshift"),
        QT_TR_NOOP("mask_standard_sharpen"),       QT_TR_NOOP("mask_standard_blur"),
        QT_TR_NOOP("mask_standard_details_pos"),   QT_TR_NOOP("mask_standard_details_neg")};
    if (!IsTypeIdxValid(iTypeIdx))
        return QStringLiteral("___UNKNOWN___");
    const CSePa_MaskDescription::EType type = s_pType[iTypeIdx];
    const CSePa_MaskDescription::ESubType sub = CSePa_MaskDescription::sSubType(type, uiIndex);
    const unsigned slot = CSePa_MaskDescription::sSubTypeIdx(type, sub);
    switch (type)
    {
    case CSePa_MaskDescription::eTYPE_STANDARD:
        // The unsigned cast turns a negative value into a huge one, so a single comparison covers
        // both ends of the table.
        if ((quint32)sub <= 9u)
            return tr(standard[sub]);
        break;
    case CSePa_MaskDescription::eTYPE_COMPOSITE:
        // Displayed numbers start at 1, so slot 0 fills the pattern with 1. The check comes first
        // because uiNONE marks a missing slot and must not be used as a number.
        if (slot != CSePa_MaskDescription::uiNONE)
            return tr("mask_composite_%1").arg(slot + 1);
        break;
    case CSePa_MaskDescription::eTYPE_TEXTURE:
        if (slot != CSePa_MaskDescription::uiNONE)
            return tr("mask_texture_%1").arg(slot + 1);
        break;
    default:
        break;
    }
    // Reached for a known type whose index has no slot, and for an unknown type. The marker makes
    // such an entry visible in the list instead of leaving it blank.
    return QStringLiteral("___UNKNOWN___");
}

void CSePa_MaskControls::CreateShortcuts(CShortcutHelper* helper)
{
    if (!helper)
        return;
    // The shortcut clicks the button instead of calling OnUndo. A disabled button ignores click(),
    // so the conditions that UpdateControls sets for the button hold for the shortcut as well.
    if (QShortcut* s = helper->CreateShortcut(this, QStringLiteral("undo"), CShortcutHelper::eNONE))
        connect(s, &QShortcut::activated, m_pUndoButton, &QAbstractButton::click);
}

// ---------------------------------------------------------------------------
// Type and sub-type selection

void CSePa_MaskControls::showEvent(QShowEvent* e)
{
    // Runs on each show, so a panel that was hidden returns to the start type and its first
    // enabled slot; the former choice is not kept.
    InitTypeSelector();
    QScrollArea::showEvent(e);
}

void CSePa_MaskControls::InitTypeSelector()
{
    if (!IsTypeIdxValid(m_iStartTypeIdx))
        return;
    // The exclusive group unchecks the other buttons. As setChecked() does not raise idPressed,
    // the selection is made by the explicit call that follows, forced because the type may already
    // be the current one while its list still has to be rebuilt.
    m_pTypeButton[m_iStartTypeIdx]->setChecked(true);
    OnTypeSelected(m_iStartTypeIdx, true);
}

// Without bForce, pressing the button of the current type changes nothing, so the chosen slot
// survives. Otherwise the first enabled slot of the new type is selected.
void CSePa_MaskControls::OnTypeSelected(int iTypeIdx, bool bForce)
{
    if (!IsTypeIdxValid(iTypeIdx))
        return;
    if (!bForce && iTypeIdx == m_pTypeControlStack->CurrentIndex())
        return;
    // Has to come first, because the two calls below read the type back from the stack.
    m_pTypeControlStack->SetCurrentIndex(iTypeIdx);
    InitSubTypeSelector();
    InitTypeControls();
    // Zero requests no image update from here, in contrast to Recalc.
    emit SigUpdate(0);
}

void CSePa_MaskControls::InitSubTypeSelector()
{
    // Clearing and filling the box change its current index, and each change would otherwise run
    // OnSubTypeSelected on a half-built list. The block covers the combo box alone, so the panel's
    // own signals still go out.
    const bool blocked = m_pSubTypeSelector->blockSignals(true);
    m_pSubTypeSelector->clear();
    const int typeIdx = m_pTypeControlStack->CurrentIndex();
    if (IsTypeIdxValid(typeIdx))
    {
        const CSePa_MaskDescription::EType type = s_pType[typeIdx];
        const unsigned count = CSePa_MaskDescription::sMaxSubTypes(type);
        m_pSubTypeSelector->setMaxVisibleItems((int)count);
        // Disabled slots are skipped, so row and slot index can differ; the slot index is stored
        // as item data. With slots 0 and 2 enabled, row 1 carries the value 2.
        for (unsigned k = 0; k < count; ++k)
            if (CSePa_MaskDescription::sIsEnabled(type, k))
                m_pSubTypeSelector->addItem(QIcon(), SubTypeName(typeIdx, k), QVariant((uint)k));
        // Selects the first entry by hand, since the blocked box cannot report it. With an empty
        // list nothing is announced and the container's selection is left as it was.
        if (m_pSubTypeSelector->count() > 0)
        {
            m_pSubTypeSelector->setCurrentIndex(0);
            OnSubTypeSelected(0);
        }
    }
    // Restores the earlier state rather than simply unblocking, so a block set by a caller stays
    // in force.
    m_pSubTypeSelector->blockSignals(blocked);
}

// Empties the thumbnail of the chosen type's page, which may still show another slot's picture.
// UpdateTypeControls fills it again from the selected mask's record.
void CSePa_MaskControls::InitTypeControls()
{
    const int typeIdx = m_pTypeControlStack->CurrentIndex();
    if (!IsTypeIdxValid(typeIdx))
        return;
    if (s_pType[typeIdx] == CSePa_MaskDescription::eTYPE_COMPOSITE)
        m_pCompositeThumbnail->Clear();
    else if (s_pType[typeIdx] == CSePa_MaskDescription::eTYPE_TEXTURE)
        m_pTextureThumbnail->Clear();
}

// Takes a row of the combo box, not a slot index. Row -1, which the box reports when it has no
// current entry, is rejected here.
void CSePa_MaskControls::OnSubTypeSelected(int iCBIdx)
{
    const int typeIdx = m_pTypeControlStack->CurrentIndex();
    if (!IsTypeIdxValid(typeIdx) || iCBIdx < 0 || iCBIdx >= m_pSubTypeSelector->count())
        return;
    const CSePa_MaskDescription mask(s_pType[typeIdx], m_pSubTypeSelector->itemData(iCBIdx, Qt::UserRole).toUInt());
    SePa_Print(QStringLiteral("SelectivePainterGroup::OnSubTypeSelected() -> Type: %1   Index: %2")
                   .arg((quint32)mask.Type())
                   .arg(mask.SubTypeIdx()));
    // The panel keeps no copy of the selection. It announces the mask, and its other methods read
    // the selection back from the container's SelectedMask().
    emit SigSelected(mask);
    emit SigStopPainting();
}

// ---------------------------------------------------------------------------
// Update

void CSePa_MaskControls::Update()
{
    // Refreshes the markers of the slots listed for the current type, not just the selected one,
    // and then the controls of the selected mask.
    CSePa_MaskContainer* masks = m_pSelectivePainter->GetMaskContainer();
    const int typeIdx = m_pTypeControlStack->CurrentIndex();
    if (IsTypeIdxValid(typeIdx))
        for (int i = 0; i < m_pSubTypeSelector->count(); ++i)
        {
            const CSePa_MaskDescription mask(s_pType[typeIdx], m_pSubTypeSelector->itemData(i).toUInt());
            // An invalid description would yield the container's fallback record, whose active
            // flag says nothing about a slot.
            if (mask.IsValid())
                m_pSubTypeSelector->setItemIcon(i, masks->GetParam(mask).bActive ? m_IconActive : m_IconInactive);
        }
    UpdateControls();
    CSePa_ControlBase<QScrollArea>::Update();
}

// Carries the selected mask's state from the container to the widgets, the reverse of what the
// handlers further down do. A new control needs both directions, or it would keep showing the
// previous mask's value after a change of selection.
void CSePa_MaskControls::UpdateControls()
{
    CSePa_MaskContainer* masks = m_pSelectivePainter->GetMaskContainer();
    const CSePa_MaskDescription mask = masks->SelectedMask();
    const SSePa_MaskParam& param = masks->GetSelectedMaskParam();
    const bool active = param.bActive;

    m_pActivateButton->SetChecked(active, true);
    m_pActivateButton->setIcon(
        QIcon::fromTheme(active ? QStringLiteral("SP_MaskActive") : QStringLiteral("SP_MaskInActive"), QIcon()));
    m_pIntensitySlider->SetValueFloat(param.fIntensityRel, true);
    // An inactive mask gets the empty page, so its type's controls disappear until it is switched
    // on.
    m_pTypeControlStack->ShowCurrentIndex(active);

    const bool occupied = masks->AccessSelectedMask().Param().bOccupied;
    // Stays enabled in every state, because it is the control that switches an inactive mask on
    // and so makes the others usable.
    m_pActivateButton->setEnabled(true);
    m_pIntensitySlider->SetEnabled(active);
    // Copying and clearing need content as well as an active mask. Inverting, further down, needs
    // just an active one, since an empty mask can be inverted too.
    m_pCopyButton->setEnabled(active && occupied);
    m_pClearButton->setEnabled(active && occupied);
    // Depends on the clipboard alone and not on the mask's active flag.
    m_pPasteButton->setEnabled(masks->IsClipboardAvailable());
    m_pUndoButton->setEnabled(active && masks->IsUndoAvailable());
    m_pInvertButton->setEnabled(active);

    const int typeIdx = m_pTypeControlStack->CurrentIndex();
    // The standard page has no controls to update, and UpdateTypeControls tells only composite and
    // texture apart, so standard must not reach it.
    if (IsTypeIdxValid(typeIdx) && s_pType[typeIdx] != CSePa_MaskDescription::eTYPE_STANDARD)
        UpdateTypeControls(mask, param);
}

// The caller must have checked that the type index is valid and not standard: the index is used
// unchecked, and whatever is not composite is treated as texture.
void CSePa_MaskControls::UpdateTypeControls(const CSePa_MaskDescription& mask, const SSePa_MaskParam& param)
{
    const bool active = param.bActive;
    if (s_pType[m_pTypeControlStack->CurrentIndex()] == CSePa_MaskDescription::eTYPE_COMPOSITE)
    {
        // A stored path is what counts as having an image; without one the thumbnail is emptied
        // and the image controls are disabled.
        const bool hasPath = !param.strCOM_ImagePath.isEmpty();
        if (hasPath)
        {
            CSePa_ImageBuffer& image =
                m_pSelectivePainter->GetImageContainer()->AccessCompositeImage(mask.SubTypeIdx());
            m_pCompositeThumbnail->Set(Helper::SImageMetric(image.HasData() ? image.Data() : nullptr, image.Size()));
        }
        else
            m_pCompositeThumbnail->Clear();
        m_pComZoomSlider->SetValueFloat(param.fCOM_ZoomRel, true);
        m_pComScrollHSlider->SetValueFloat(param.fCOM_ScrollHRel, true);
        m_pComScrollVSlider->SetValueFloat(param.fCOM_ScrollVRel, true);
        m_pTilingButton->SetChecked(param.bCOM_Tiling, true);
        m_pComLuminanceSlider->SetValueFloat(param.fCOM_LuminanceRel, true);
        m_pAutoAspectButton->SetChecked(param.bCOM_AutoAspect, true);
        m_pComAspectSlider->SetValueFloat(param.fCOM_AspectRel, true);

        // The image controls need an active mask and an image, but the thumbnail just an active
        // mask, because clicking it is how the first image is chosen.
        const bool editable = active && hasPath;
        m_pCompositeThumbnail->setEnabled(active);
        for (GUI::CSlider* s : {m_pComZoomSlider, m_pComScrollHSlider, m_pComScrollVSlider, m_pComLuminanceSlider})
            s->SetEnabled(editable);
        m_pTilingButton->setEnabled(editable);
        m_pAutoAspectButton->setEnabled(editable);
        // The aspect slider has one more condition. With an active mask, an image and automatic
        // aspect on, zoom and scroll can be moved while this slider is disabled.
        m_pComAspectSlider->SetEnabled(editable && !param.bCOM_AutoAspect);
    }
    else
    {
        m_pTextureThumbnail->Set(param.iTXT_TextureIdx, false);
        m_pTxtScaleSlider->SetValueFloat(param.fTXT_ScaleRel, true);
        m_pTxtSpecularitySlider->SetValueFloat(param.fTXT_SpecularityRel, true);
        m_pTxtLuminanceSlider->SetValueFloat(param.fTXT_LuminanceRel, true);
        m_pTxtImageStructureSlider->SetValueFloat(param.fTXT_ImageStructureRel, true);
        m_pTxtDistortHSlider->SetValueFloat(param.fTXT_DistortHRel, true);
        m_pTxtDistortVSlider->SetValueFloat(param.fTXT_DistortVRel, true);
        m_pTxtColorSourceSlider->SetValueFloat(param.fTXT_ColorSourceRel, true);
        m_pTextureThumbnail->setEnabled(active);
        // Index 0 is a valid texture and a negative index means that none is chosen. The thumbnail
        // is enabled without a texture, as it is the way to pick one.
        const bool editable = active && param.iTXT_TextureIdx >= 0;
        for (GUI::CSlider* s : {m_pTxtScaleSlider, m_pTxtSpecularitySlider, m_pTxtLuminanceSlider,
                                m_pTxtImageStructureSlider, m_pTxtDistortHSlider, m_pTxtDistortVSlider,
                                m_pTxtColorSourceSlider})
            s->SetEnabled(editable);
    }
}

// ---------------------------------------------------------------------------
// The selected mask's parameters and buffer

SSePa_MaskParam& CSePa_MaskControls::Param()
{
    // Returns a reference into the container, so an assignment through it changes the stored
    // record at once. Fetch it anew in each handler instead of keeping it, since it belongs to the
    // mask selected at the time of the call.
    return m_pSelectivePainter->GetMaskContainer()->GetSelectedMaskParam();
}

// The common end of the handlers that change a parameter or the mask's content. The result is
// computed before the signal goes out, so whoever redraws on it finds the new one. The
// default-constructed brush is passed because no brush stroke is involved.
void CSePa_MaskControls::Recalc()
{
    m_pSelectivePainter->CalcPainterResult(SSePa_Brush());
    emit SigUpdate(uiUPDATE_IMAGE);
}

void CSePa_MaskControls::OnActivate()
{
    Param().bActive = m_pActivateButton->isChecked();
    Recalc();
}

void CSePa_MaskControls::OnIntensity()
{
    Param().fIntensityRel = m_pIntensitySlider->GetValueFloat();
    Recalc();
}

// Leaves the mask and the result as they are, so no recalculation is needed. The signal is still
// sent because the state of the paste button depends on the clipboard.
void CSePa_MaskControls::OnCopy()
{
    m_pSelectivePainter->GetMaskContainer()->CopySelectedMaskToClipboard();
    emit SigUpdate(0);
}

void CSePa_MaskControls::OnPaste()
{
    CSePa_MaskContainer* masks = m_pSelectivePainter->GetMaskContainer();
    // The undo copy must be taken before the mask is overwritten; in the other order it would hold
    // the pasted content. There is one level, so an earlier undo copy is replaced.
    masks->CopySelectedMaskToUndo();
    masks->CopyClipboardToSelectedMask();
    Recalc();
}

// Takes no copy of the present state first, so an undo cannot itself be reversed.
void CSePa_MaskControls::OnUndo()
{
    m_pSelectivePainter->GetMaskContainer()->CopyUndoToSelectedMask();
    Recalc();
}

void CSePa_MaskControls::OnInvert()
{
    CSePa_MaskContainer* masks = m_pSelectivePainter->GetMaskContainer();
    // Saved first, as in OnPaste, so that one undo brings the former mask back.
    masks->CopySelectedMaskToUndo();
    masks->InvertSelectedMask();
    Recalc();
}

void CSePa_MaskControls::OnClear()
{
    CSePa_MaskContainer* masks = m_pSelectivePainter->GetMaskContainer();
    // The copy is what makes clearing reversible, so it has to precede the call that empties the
    // mask.
    masks->CopySelectedMaskToUndo();
    masks->ClearSelectedMask();
    Recalc();
}

// ---------------------------------------------------------------------------
// Composite and texture pages

bool CSePa_MaskControls::LoadImage()
{
    // Lets the user pick a file and reads it into the buffer of the selected composite slot. True
    // means that the buffer holds the new image; a wrong mask type, a cancelled dialog, a buffer
    // without storage or a failed read give false.
    CSePa_MaskContainer* masks = m_pSelectivePainter->GetMaskContainer();
    const CSePa_MaskDescription mask = masks->SelectedMask();
    if (!mask.IsValid() || mask.Type() != CSePa_MaskDescription::eTYPE_COMPOSITE)
        return false;
    const QString path = m_pSelectivePainter->ImageFileDialog();
    // An empty path means that no file was chosen; the record and the buffer are then untouched.
    if (path.isEmpty())
        return false;
    SSePa_MaskParam& param = masks->GetSelectedMaskParam();
    param.strCOM_ImagePath = path;
    CSePa_ImageBuffer& image = m_pSelectivePainter->GetImageContainer()->AccessCompositeImage(mask.SubTypeIdx());
    // The buffer has to have its storage and size already: nothing is allocated here, and its
    // width and height are passed on as the size to load for.
    if (!image.HasData() || image.SizeElements() == 0 || image.Width() <= 0 || image.Height() <= 0)
        return false;
    const int result = m_pSelectivePainter->LoadImageToRGB48Buffer(path, image.Width(), image.Height(), image.Data(),
                                                                   &param.iCOM_OriginalWidth,
                                                                   &param.iCOM_OriginalHeight);
    QString text;
    // Just turns the result into text for the log. Zero is success; any other value, including one
    // not listed, counts as failure below.
    switch (result)
    {
    case -8:
        text = QStringLiteral("RV_NOPATH");
        break;
    case -7:
        text = QStringLiteral("RV_NORESOLUTION");
        break;
    case -2:
        text = QStringLiteral("RV_ZEROPOINTER");
        break;
    case -1:
        text = QStringLiteral("RV_OUTOFMEMORY");
        break;
    case 0:
        text = QStringLiteral("Size: %1 / %2   File: %3")
                   .arg(param.iCOM_OriginalWidth)
                   .arg(param.iCOM_OriginalHeight)
                   .arg(path);
        break;
    default:
        text = QStringLiteral("___UNKNOWN___");
        break;
    }
    SePa_Print(QStringLiteral("CSePa_MaskControls::LoadImage() -> ") + text);
    if (result != 0)
        return false;
    // Set after a successful read only, so the flag is not raised for a buffer that the loader
    // could not fill.
    image.Param().bOccupied = true;
    return true;
}

void CSePa_MaskControls::COM_OnImageClicked()
{
    // After a cancelled or failed load there is no recalculation and no update signal.
    if (!LoadImage())
        return;
    // The thumbnail still shows the former image at this point. UpdateTypeControls sets it again
    // from the newly filled buffer.
    m_pCompositeThumbnail->Clear();
    Recalc();
}

void CSePa_MaskControls::COM_OnTiling()
{
    Param().bCOM_Tiling = m_pTilingButton->isChecked();
    Recalc();
}

// Besides the result this affects the panel: on its next update the aspect slider is enabled or
// disabled according to the stored flag.
void CSePa_MaskControls::COM_OnAutoAspect()
{
    Param().bCOM_AutoAspect = m_pAutoAspectButton->isChecked();
    Recalc();
}

void CSePa_MaskControls::COM_OnAspect()
{
    Param().fCOM_AspectRel = m_pComAspectSlider->GetValueFloat();
    Recalc();
}

// The slider's value is stored as it is. Like the other fields ending in Rel it is a relative
// value, and no conversion takes place in the panel.
void CSePa_MaskControls::COM_OnZoom()
{
    Param().fCOM_ZoomRel = m_pComZoomSlider->GetValueFloat();
    Recalc();
}

void CSePa_MaskControls::COM_OnScrollH()
{
    Param().fCOM_ScrollHRel = m_pComScrollHSlider->GetValueFloat();
    Recalc();
}

void CSePa_MaskControls::COM_OnScrollV()
{
    Param().fCOM_ScrollVRel = m_pComScrollVSlider->GetValueFloat();
    Recalc();
}

void CSePa_MaskControls::COM_OnLuminance()
{
    Param().fCOM_LuminanceRel = m_pComLuminanceSlider->GetValueFloat();
    Recalc();
}

// Changes nothing itself; the current index is sent along, negative if the mask has no texture
// yet.
void CSePa_MaskControls::TXT_OnTextureClicked()
{
    emit SigSelectTexture(Param().iTXT_TextureIdx);
}

// The index goes to the mask selected when this is called, which need not be the one selected when
// SigSelectTexture was sent. Choosing the same texture again returns early and saves a
// recalculation.
void CSePa_MaskControls::OnTextureSelected(int iTextureIdx)
{
    SSePa_MaskParam& param = Param();
    if (param.iTXT_TextureIdx == iTextureIdx)
        return;
    param.iTXT_TextureIdx = iTextureIdx;
    Recalc();
}

// This and the following texture handlers take the same path: slider value into the selected
// record, then Recalc. Their sliders are enabled only while the mask is active and has a texture.
void CSePa_MaskControls::TXT_OnScale()
{
    Param().fTXT_ScaleRel = m_pTxtScaleSlider->GetValueFloat();
    Recalc();
}

void CSePa_MaskControls::TXT_OnSpecularity()
{
    Param().fTXT_SpecularityRel = m_pTxtSpecularitySlider->GetValueFloat();
    Recalc();
}

void CSePa_MaskControls::TXT_OnLuminance()
{
    Param().fTXT_LuminanceRel = m_pTxtLuminanceSlider->GetValueFloat();
    Recalc();
}

void CSePa_MaskControls::TXT_OnImageStructure()
{
    Param().fTXT_ImageStructureRel = m_pTxtImageStructureSlider->GetValueFloat();
    Recalc();
}

void CSePa_MaskControls::TXT_OnDistortH()
{
    Param().fTXT_DistortHRel = m_pTxtDistortHSlider->GetValueFloat();
    Recalc();
}

void CSePa_MaskControls::TXT_OnDistortV()
{
    Param().fTXT_DistortVRel = m_pTxtDistortVSlider->GetValueFloat();
    Recalc();
}

void CSePa_MaskControls::TXT_OnColorSource()
{
    Param().fTXT_ColorSourceRel = m_pTxtColorSourceSlider->GetValueFloat();
    Recalc();
}
