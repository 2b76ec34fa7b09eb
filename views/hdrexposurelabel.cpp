/*
 * Shows a picture in a small framed label that can also act as a toggle, with a narrow variant
 * that merely reports clicks. The unscaled picture is kept, and FitPicture derives the displayed
 * one from it whenever the picture, size or style changes. A press emits clicked() first and only
 * then flips the check state, so slots still see the old state. The flip changes the style sheet,
 * which leads back through changeEvent to a new fit.
 */
#include "views/hdrexposurelabel.h"

#include "widgets/TW_Global.h"

#include <QMouseEvent>
#include <QResizeEvent>
#include <QPointer>

namespace
{
const char* const kCheckedStyle =
    "QLabel { border-radius: STYLE_BORDERRADIUS; border-style: solid; border-width: %1px; "
    "border-color: #STYLE_SELECTCOLOR; background: #STYLE_BACKGROUND; }";
const char* const kUncheckedStyle =
    "QLabel { border-radius: STYLE_BORDERRADIUS-2; border-style: solid; border-width: %1px; "
    "border-color: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 1, stop: 0 #STYLE_BORDERCOLOR+2, "
    "stop: 1 #STYLE_BORDERCOLOR+3); background: #STYLE_BACKGROUND; }";
}  // namespace

HDRExposureLabel::HDRExposureLabel(QWidget* parent, Qt::WindowFlags f) : QLabel(parent, f)
{
    setFixedSize(104, 60);
    setFrameStyle(QFrame::Box);
    setLineWidth(1);
    setAlignment(Qt::AlignCenter);
}

void HDRExposureLabel::SetChecked(bool checked)
{
    // Labels that are not checkable keep both their style and their state.
    if (!m_bCheckable)
        return;
    UpdateStyle(checked);
    m_bChecked = checked;
}

void HDRExposureLabel::UpdateStyle(bool checked)
{
    // The same style again is no change (setting it would polish the label anew).
    if (checked)
        GUI::SetStyleSheetIfChanged(
            this, GUI::ReplaceStyleSheetCodes(QString::fromLatin1(kCheckedStyle).arg(m_iBorderWidth + 2), 139));
    else
        GUI::SetStyleSheetIfChanged(this, GUI::ReplaceStyleSheetCodes(QString::fromLatin1(kUncheckedStyle).arg(1), 11));
}

void HDRExposureLabel::SetFixedSize(int w, int h)
{
    setFixedSize(w, h);
}

void HDRExposureLabel::SetPicture(const QPixmap& picture)
{
    m_Picture = picture;
    FitPicture();
}

void HDRExposureLabel::FitPicture()
{
    if (m_Picture.isNull())
        return;
    // Sizes are compared in device-independent units but scaled in pixels. With room for 100x56, a
    // 400x200 pixel picture at ratio 2 counts as 200x100, is too large, and is scaled into 200x112
    // pixels, giving 200x100.
    const QSize room = contentsRect().size();
    const QSize size = m_Picture.deviceIndependentSize().toSize();
    if (room.isEmpty() || (size.width() <= room.width() && size.height() <= room.height()))
        setPixmap(m_Picture);
    else
        setPixmap(m_Picture.scaled(room * m_Picture.devicePixelRatio(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void HDRExposureLabel::changeEvent(QEvent* e)
{
    QLabel::changeEvent(e);
    // A new style sheet may give the label another frame.
    if (e->type() == QEvent::StyleChange)
        FitPicture();
}

void HDRExposureLabel::resizeEvent(QResizeEvent* e)
{
    QLabel::resizeEvent(e);
    FitPicture();
}

void HDRExposureLabel::mousePressEvent(QMouseEvent* e)
{
    QLabel::mousePressEvent(e);
    if (m_bIgnoreClicks)
        return;
    // Read before the signal, since a slot may call SetChecked. The result depends on this value
    // alone: a checked label becomes unchecked unless m_bKeepChecked holds it.
    const bool wasChecked = m_bChecked;
    // A slot may delete the label (a timeline point removed on click).
    const QPointer<HDRExposureLabel> self(this);
    Q_EMIT clicked();
    if (!self)
        return;
    SetChecked((wasChecked && m_bKeepChecked) ? true : !wasChecked);
}

void HDRExposureLabel::mouseDoubleClickEvent(QMouseEvent* e)
{
    QLabel::mouseDoubleClickEvent(e);
    Q_EMIT doubleClicked();
}

void HDRExposureLabel::enterEvent(QEnterEvent* e)
{
    Q_EMIT entered();
    QLabel::enterEvent(e);
}

void HDRExposureLabel::leaveEvent(QEvent* e)
{
    Q_EMIT left();
    QLabel::leaveEvent(e);
}

HDRExposureLabelWeightColor::HDRExposureLabelWeightColor(QWidget* parent, Qt::WindowFlags f)
    : HDRExposureLabel(parent, f)
{
    setFixedWidth(24);
}

void HDRExposureLabelWeightColor::mousePressEvent(QMouseEvent* e)
{
    // Calls QLabel directly to bypass the toggle in HDRExposureLabel, so a click never changes the
    // swatch's check state or style.
    QLabel::mousePressEvent(e);
    Q_EMIT clicked();
}
