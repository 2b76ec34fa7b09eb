// The opacity-aware and neutral-value controls of the GUI namespace (see
// TW_Global.h).
#include "widgets/TW_Global.h"

#include <QContextMenuEvent>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStyleOptionSlider>
#include <QTextOption>
#include <QWheelEvent>

#include <cstdlib>

using namespace Helper;

namespace GUI
{
// ---------------------------------------------------------------------------
// COpacitySlider
// ---------------------------------------------------------------------------
COpacitySlider::COpacitySlider(int min, int max, QWidget* parent)
    : COpacityBase<QSlider>(Qt::Horizontal, parent),
      m_iResetValue(MathMean<int>(min, max)),
      m_iNeutralValue(MathMean<int>(min, max)),
      m_iLastReportedValue(MathMean<int>(min, max))
{
    {
        // Blocks Qt's signals during the set-up. The range must come before the value, because
        // QSlider limits a value to the range in force.
        const QSignalBlocker blocker(this);
        setRange(min, max);
        setValue(MathMean<int>(min, max));
        setSingleStep(1);
        // A page step of 0 keeps the page keys from moving the slider; it is also why wheelEvent
        // computes its own movement.
        setPageStep(0);
    }
    // Without this attribute Qt sends no hover events, and event() could not track the handle.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QSlider::valueChanged, this, &COpacitySlider::ValueChanged);
    connect(this, &QSlider::sliderReleased, this, &COpacitySlider::SliderReleased);
    Update();
}

// Sets the value in the program's name. As Qt's valueChanged is blocked, ValueChanged does not
// run, so the report and the restyling are done here.
void COpacitySlider::SetValue(int v, bool silent)
{
    {
        // The blocker must end with this inner scope; otherwise it would also swallow the
        // SigValueChanged sent below.
        const QSignalBlocker blocker(this);
        setValue(MathClamp(v, minimum(), maximum()));
    }
    EmitSigValueChanged(silent);
    Update();
}

void COpacitySlider::SetResetValue(int v)
{
    m_iResetValue = MathClamp(v, minimum(), maximum());
}

void COpacitySlider::SetNeutralValue(int v)
{
    m_iNeutralValue = MathClamp(v, minimum(), maximum());
}

bool COpacitySlider::HasNeutralValue() const
{
    return m_bNeutralValueEnabled && value() == m_iNeutralValue;
}

void COpacitySlider::SetInputDelay(int ms)
{
    m_iInputDelay = MathClamp(ms, 0, 1000);
}

// The text is inserted into a qlineargradient after its coordinates, so it must be a plain list of
// stops such as "stop:0 black, stop:1 white". An empty text removes the gradient.
void COpacitySlider::SetStyleSheet(const QString& gradientStops)
{
    if (gradientStops.isEmpty())
        m_sBaseStyle.clear();
    else
        m_sBaseStyle = QStringLiteral("QSlider::groove:horizontal { background: qlineargradient(x1:0, y1:0, "
                                      "x2:1, y2:0, ") +
                       gradientStops + QStringLiteral("); }");
    Update();
}

// Asks the style for the handle's rectangle at the present value, so the answer also fits a handle
// sized by a style sheet.
bool COpacitySlider::IsOnHandle(const QPoint& pos) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this).contains(pos);
}

// Keeps the part under the mouse for paintEvent, which hands it to the style for highlighting; a
// repaint is requested only when the mouse enters or leaves the handle.
void COpacitySlider::UpdateActiveSubconstrols(const QPoint& pos)
{
    const QStyle::SubControls active = IsOnHandle(pos) ? QStyle::SC_SliderHandle : QStyle::SC_None;
    if (active == m_ActiveSubControls)
        return;
    m_ActiveSubControls = active;
    update();
}

// The enabled test is needed because SetValue also works on a disabled slider. At the minimum the
// clamped value stays the same and nothing is reported.
void COpacitySlider::SingleStepMinus()
{
    if (isEnabled())
        SetValue(value() - singleStep(), false);
}

void COpacitySlider::SingleStepPlus()
{
    if (isEnabled())
        SetValue(value() + singleStep(), false);
}

// Reached by Qt's own changes: dragging, keys, wheel and the double-click reset. SetValue blocks
// the signal that leads here.
void COpacitySlider::ValueChanged()
{
    Update();
    EmitSigValueChanged(false);
}

// Passed on even if the value did not change; the listener has to decide whether there is anything
// to report.
void COpacitySlider::SliderReleased()
{
    Update();
    EmitSigSliderReleased(false);
}

bool COpacitySlider::event(QEvent* e)
{
    switch (e->type())
    {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
        // The cast is valid only for the three hover types listed above.
        UpdateActiveSubconstrols(static_cast<QHoverEvent*>(e)->position().toPoint());
        break;
    default:
        break;
    }
    return QSlider::event(e);
}

void COpacitySlider::mousePressEvent(QMouseEvent* e)
{
    // The press Qt delivers with a double click that reset the value must
    // not start a drag.
    if (m_bSwallowPress)
    {
        e->ignore();
        return;
    }
    QSlider::mousePressEvent(e);
}

void COpacitySlider::mouseReleaseEvent(QMouseEvent* e)
{
    // The release ends the double click, so the next press may drag again.
    m_bSwallowPress = false;
    QSlider::mouseReleaseEvent(e);
}

void COpacitySlider::mouseDoubleClickEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    if (IsOnHandle(pos))
    {
        // Qt's own setter is used on purpose: it leads through valueChanged to ValueChanged, so
        // the reset is restyled and reported like a user's change.
        setValue(m_iResetValue);
        UpdateActiveSubconstrols(pos);
        // Must be set before the base handler below, which by default passes a double click on to
        // mousePressEvent.
        m_bSwallowPress = true;
    }
    QSlider::mouseDoubleClickEvent(e);
}

void COpacitySlider::wheelEvent(QWheelEvent* e)
{
    if (!hasFocus())
    {
        e->ignore();  // the enclosing scroll area scrolls
        return;
    }
    // Qt's own handler limits a turn to the page step, which is 0 here: one
    // single step per notch instead.
    const QPoint delta = e->angleDelta();
    // Takes the stronger axis and counts 120 units as one notch: 240 moves two single steps up,
    // -120 one down. Smaller turns give 0 but are still accepted, so the surroundings do not
    // scroll while the slider has the focus.
    const int notches = (std::abs(delta.y()) >= std::abs(delta.x()) ? delta.y() : delta.x()) / 120;
    if (notches != 0)
        setValue(value() + notches * singleStep());
    e->accept();
}

// Limits the rate of key presses. The first key passes, and a dropped key leaves the stored time
// alone, so a held key goes on moving once each delay has run out. With a delay of 0 keys are not
// held back.
void COpacitySlider::keyPressEvent(QKeyEvent* e)
{
    const double now = CurrentTime();
    if (m_bKeyHandled && now - m_dLastKeyTime < (double)m_iInputDelay)
    {
        e->accept();  // dropped: held keys move at most once per input delay
        return;
    }
    m_bKeyHandled = true;
    m_dLastKeyTime = now;
    QSlider::keyPressEvent(e);
}

void COpacitySlider::focusInEvent(QFocusEvent* e)
{
    // The wheel counts as a focus source only while the slider already has the focus. Together
    // with the return to StrongFocus in focusOutEvent, this keeps scrolling across a slider from
    // focusing and changing it.
    setFocusPolicy(Qt::WheelFocus);
    QSlider::focusInEvent(e);
}

void COpacitySlider::focusOutEvent(QFocusEvent* e)
{
    setFocusPolicy(Qt::StrongFocus);
    QSlider::focusOutEvent(e);
}

// Lets the style draw groove and handle through a painter with the slider's opacity; tick marks
// are left out because subControls does not name them.
void COpacitySlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setOpacity(m_fOpacity);
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    option.activeSubControls = m_ActiveSubControls;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
}

// Rebuilds the sheet from the gradient and, away from the neutral value, the modified look. Must
// run after every change of value or base style; the helper skips an unchanged sheet.
void COpacitySlider::Update()
{
    QString style = m_sBaseStyle;
    if (m_bNeutralValueEnabled && value() != m_iNeutralValue)
        style += GetModifiedStyle();
    SetStyleSheetIfChanged(this, style);
}

QString COpacitySlider::GetModifiedStyle() const
{
    const QString withBase =
        FillColorTag(QString::fromLatin1(kSliderModifiedTemplate), QStringLiteral("COLOR_TAG0"), m_ModifiedColor);
    // The second colour is the modified colour made 30 percent brighter.
    return FillColorTag(withBase, QStringLiteral("COLOR_TAG1"), m_ModifiedColor.lighter(130));
}

// Compares with the last value reported, not the last one set. A silent change is also stored, so
// it does not surface with a later signal.
void COpacitySlider::EmitSigValueChanged(bool silent)
{
    if (value() == m_iLastReportedValue)
        return;
    m_iLastReportedValue = value();
    if (!silent)
        Q_EMIT SigValueChanged();
}

void COpacitySlider::EmitSigSliderReleased(bool silent)
{
    if (!silent)
        Q_EMIT SigSliderReleased();
}

// ---------------------------------------------------------------------------
// CSpinBox
// ---------------------------------------------------------------------------
CSpinBox::CSpinBox(int min, int max, QWidget* parent)
    : QSpinBox(parent),
      m_iResetValue(MathMean<int>(min, max)),
      m_iNeutralValue(MathMean<int>(min, max)),
      m_iLastReportedValue(MathMean<int>(min, max)),
      m_sBaseStyle(QString::fromLatin1(kSpinBoxNoButtonsStyle))
{
    {
        // The value and the last reported value both start in the middle of the range, so nothing
        // is pending.
        const QSignalBlocker blocker(this);
        setRange(min, max);
        setValue(MathMean<int>(min, max));
    }
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setContextMenuPolicy(Qt::NoContextMenu);
    // On leaving the field, an incomplete or invalid entry goes back to the previous value.
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    // Typing reports once, when the entry is finished: entering 250 does not pass through 2 and
    // 25.
    setKeyboardTracking(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QSpinBox::valueChanged, this, &CSpinBox::ValueChanged);
    Update();
}

// Works as in COpacitySlider: Qt's signal is blocked only around the setter, then the change is
// reported unless silent and the style is renewed.
void CSpinBox::SetValue(int v, bool silent)
{
    {
        const QSignalBlocker blocker(this);
        setValue(MathClamp(v, minimum(), maximum()));
    }
    EmitSigValueChanged(silent);
    Update();
}

bool CSpinBox::HasNeutralValue() const
{
    return m_bNeutralValueEnabled && value() == m_iNeutralValue;
}

void CSpinBox::SetNeutralValue(int v)
{
    m_iNeutralValue = MathClamp(v, minimum(), maximum());
}

void CSpinBox::SetResetValue(int v)
{
    m_iResetValue = MathClamp(v, minimum(), maximum());
}

void CSpinBox::Reset(bool silent)
{
    if (!HasResetValue())
        SetValue(m_iResetValue, silent);
}

void CSpinBox::SetStyleSheet(const QString& style)
{
    // Replaces the whole base style, including the one that the constructor set from
    // kSpinBoxNoButtonsStyle.
    m_sBaseStyle = style;
    Update();
}

void CSpinBox::ValueChanged()
{
    Update();
    EmitSigValueChanged(false);
}

void CSpinBox::wheelEvent(QWheelEvent* e)
{
    // Without the focus the event is ignored, so that an enclosing scroll area can scroll.
    if (hasFocus())
        QSpinBox::wheelEvent(e);
    else
        e->ignore();
}

void CSpinBox::focusInEvent(QFocusEvent* e)
{
    setFocusPolicy(Qt::WheelFocus);
    QSpinBox::focusInEvent(e);
}

void CSpinBox::focusOutEvent(QFocusEvent* e)
{
    setFocusPolicy(Qt::StrongFocus);
    QSpinBox::focusOutEvent(e);
}

void CSpinBox::Update()
{
    QString style = m_sBaseStyle;
    if (m_bNeutralValueEnabled && value() != m_iNeutralValue)
        style += GetModifiedStyle();
    SetStyleSheetIfChanged(this, style);
}

QString CSpinBox::GetModifiedStyle() const
{
    return FillColorTag(QString::fromLatin1(kSpinBoxModifiedTemplate), QStringLiteral("COLOR_TAG"),
                        m_ModifiedColor);
}

void CSpinBox::EmitSigValueChanged(bool silent)
{
    if (value() == m_iLastReportedValue)
        return;
    m_iLastReportedValue = value();
    if (!silent)
        Q_EMIT SigValueChanged();
}

// ---------------------------------------------------------------------------
// CCheckBox
// ---------------------------------------------------------------------------
CCheckBox::CCheckBox(QWidget* parent) : QCheckBox(parent)
{
    setChecked(false);
    connect(this, &QCheckBox::toggled, this, &CCheckBox::Toggled);
    Update();
}

// Blocks toggled, so Toggled does not run and the report and the style are handled here, once
// each.
void CCheckBox::SetValue(bool checked, bool silent)
{
    {
        const QSignalBlocker blocker(this);
        setChecked(checked);
    }
    EmitSigValueChanged(silent);
    Update();
}

bool CCheckBox::HasNeutralValue() const
{
    return m_bNeutralValueEnabled && isChecked() == m_bNeutralState;
}

void CCheckBox::Toggled(bool)
{
    Update();
    EmitSigValueChanged(false);
}

// The modified look appears when the state differs from the neutral one, which may be either
// checked or unchecked.
void CCheckBox::Update()
{
    QString style = m_sBaseStyle;
    if (m_bNeutralValueEnabled && isChecked() != m_bNeutralState)
        style += GetModifiedStyle();
    SetStyleSheetIfChanged(this, style);
}

QString CCheckBox::GetModifiedStyle() const
{
    return FillColorTag(QString::fromLatin1(kCheckBoxModifiedTemplate), QStringLiteral("COLOR_TAG"),
                        m_ModifiedColor);
}

void CCheckBox::EmitSigValueChanged(bool silent)
{
    if (isChecked() == m_bLastReportedState)
        return;
    m_bLastReportedState = isChecked();
    if (!silent)
        Q_EMIT SigValueChanged();
}

// ---------------------------------------------------------------------------
// Buttons, group box and label
// ---------------------------------------------------------------------------
CContextMenuPushButton::CContextMenuPushButton(QWidget* parent) : QPushButton(parent) {}

void CContextMenuPushButton::contextMenuEvent(QContextMenuEvent* e)
{
    // An id of -1 means that the button has no menu. With m_bCheckedOnly set, the button must also
    // be checked; the position is sent in screen coordinates, ready for showing a menu.
    if (isEnabled() && m_iContextMenuId != -1 && (!m_bCheckedOnly || isChecked()))
        Q_EMIT SigContextMenu(m_iContextMenuId, e->globalPos());
    QPushButton::contextMenuEvent(e);
}

COpacityPushButton::COpacityPushButton(QWidget* parent) : COpacityBase<QPushButton>(parent) {}

void COpacityPushButton::paintEvent(QPaintEvent*)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    QPainter painter(this);
    painter.setOpacity(m_fOpacity);
    // The style draws the complete button, frame and caption, in one call, so the painter's
    // opacity covers all of it.
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
}

COpacityGroupBox::COpacityGroupBox(QWidget* parent) : COpacityBase<QGroupBox>(parent) {}

// Fades only the box itself with its title; child widgets paint themselves and keep their own
// opacity.
void COpacityGroupBox::paintEvent(QPaintEvent*)
{
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    QPainter painter(this);
    painter.setOpacity(m_fOpacity);
    style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
}

COpacityLabel::COpacityLabel(const QString& text, QWidget* parent) : COpacityBase<QLabel>(text, parent) {}

// Draws just the text, with a default QTextOption: from the top left and wrapped at words. The
// label's own alignment has no influence here, so its place is decided by the layout that holds
// it.
void COpacityLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setOpacity(m_fOpacity);
    painter.drawText(QRectF(contentsRect()), text(), QTextOption());
}
}  // namespace GUI
