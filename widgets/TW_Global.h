// GUI: how every window measures, labels and paints its controls, and the
// basic controls built on those rules.
//
// Free functions: which mouse button acts, scaled heights and widths, layout
// spacings, middle shortening of strings, memory sizes as text, shapes drawn
// with a one-pixel dark shadow (rgb(46, 46, 46), one pixel right and down),
// the theme codes of style texts and the modified-colour rule.
//
// Controls, each a thin class over one Qt widget:
// - COpacitySlider, CSpinBox, CCheckBox know a neutral value and show their
//   modified colour (red by default) while their value differs from it; every
//   value setter takes a silent flag; each reports a change through one
//   parameterless SigValueChanged(), never twice for the same value and never
//   later for a silent change.
// - COpacityPushButton, COpacityGroupBox, COpacityLabel paint with an
//   adjustable opacity.
// - CContextMenuPushButton reports right clicks with an identifier.
// Sliders and spin boxes take the mouse wheel only while they have the
// keyboard focus, so scrolling a dock never changes a value; held keys move a
// slider at most once per input delay (100 ms).
//
// The Helper value types and maths come with this header.
#pragma once

#include "services/TW_Helper.h"

#include <QCheckBox>
#include <QColor>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QString>
#include <QStyle>

#include <functional>

class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;
class QPainter;
class QPixmap;
class QLine;
class QWidget;

namespace GUI
{
// ---------------------------------------------------------------------------
// Mouse buttons
// ---------------------------------------------------------------------------
bool IsActionButton(Qt::MouseButton button);                    // the left button
bool IsContextButton(Qt::MouseButton button);                   // the right button
bool IsActionButtonPressed(QFlags<Qt::MouseButton> buttons);    // left among them
bool IsContextButtonPressed(QFlags<Qt::MouseButton> buttons);   // right among them

// ---------------------------------------------------------------------------
// Sizes and layouts
// ---------------------------------------------------------------------------
int AdjustHeight(int h);  // MathRound(h * 1.3)
int AdjustWidth(int w);   // MathRound(w * 1.3) + 6
void AdjustLayout(QGridLayout* layout);  // spacing 20
void AdjustLayout(QHBoxLayout* layout);  // spacing 20
void AdjustLayout(QVBoxLayout* layout);  // spacing 4

// ---------------------------------------------------------------------------
// Strings
// ---------------------------------------------------------------------------
// The text itself when it has at most maxLength characters; else its first
// maxLength / 2 and last maxLength - maxLength / 2 characters around the
// separator; empty for maxLength <= 1.
QString SplitString(const QString& text, const QString& separator, int maxLength);
// The text shortened in its middle until it fits width pixels less two
// average character widths of the font; empty when nothing fits.
QString TruncateString(const QString& text, const QString& separator, const QFont& font, int width);
// "1.5 MB", "1 GB": megabytes up to 999.9, else gigabytes, one decimal.
QString CreateMemorySizeString(unsigned long bytes);
// A non-null pointer to a non-null pixmap.
bool IsPixmapValid(const QPixmap* pixmap);

// ---------------------------------------------------------------------------
// Drawing, with the painter's current pen and brush
// ---------------------------------------------------------------------------
// The ellipse in the rectangle (x - r, y - r)..(x + r, y + r); nothing for r <= 0.
void DrawEllipse(QPainter& painter, const QPoint& centre, int radius);
// An arc in the same square (2r + 1 wide); start and span in degrees.
void DrawArc(QPainter& painter, const QPoint& centre, int radius, int startDegrees, int spanDegrees);
// An X of size pixels through the centre rounded to whole pixels.
void DrawCross(QPainter& painter, const QPointF& centre, float size);
// The polygon filled with the brush (a copy moved by (1, 1) whose moved
// vertices outside the shape stay in place) and outlined with the pen.
void DrawPolygon(QPainter& painter, const QPoint* points, unsigned int count);

// The same shapes over a shadow one pixel right and down in rgb(46, 46, 46);
// penWidth > 0 sets the shadow's pen width only. The painter state is kept.
void DrawShadowedEllipse(QPainter& painter, const QPoint& centre, int radius, int penWidth);
void DrawShadowedArc(QPainter& painter, const QPoint& centre, int radius, int start, int span, int penWidth);
void DrawShadowedLine(QPainter& painter, const QLine& line, int penWidth);
void DrawShadowedCross(QPainter& painter, const QPointF& centre, float size, int penWidth);
void DrawShadowedText(QPainter& painter, int x, int y, const QString& text);

// ---------------------------------------------------------------------------
// Theme codes and the modified-colour rule
// ---------------------------------------------------------------------------
// The style text with the theme placeholders of the groups replaced by the
// current theme's values ("#STYLE_MAINCOLOR-2" becomes "#rrggbb").
QString ReplaceStyleSheetCodes(const QString& text, int groups = 0x7fffffff);
// The colour of a theme code ("STYLE_BACKGROUND", "STYLE_MAINCOLOR-2");
// `fallback` when the code does not resolve to a colour.
QColor ThemeColor(const QString& code, const QColor& fallback, bool* ok = nullptr);
// Every "placeholder" of the template replaced by the colour's name
// (#rrggbb).
QString FillColorTag(const QString& styleTemplate, const QString& placeholder, const QColor& color);
// Sets the widget's style sheet only when the text differs from the current
// one (a change costs a style recomputation); true when it was set.
bool SetStyleSheetIfChanged(QWidget* widget, const QString& styleSheet);

// The modified-style templates.
extern const char* const kSliderModifiedTemplate;
extern const char* const kSpinBoxModifiedTemplate;
extern const char* const kCheckBoxModifiedTemplate;
extern const char* const kPushButtonModifiedTemplate;
// The spin box style without arrow buttons.
extern const char* const kSpinBoxNoButtonsStyle;

// ---------------------------------------------------------------------------
// The toolkit clock: the engine clock (milliseconds) unless a test installs
// its own. Input delays and double presses are measured on it.
// ---------------------------------------------------------------------------
double CurrentTime();
// Null restores the engine clock.
void SetTimeSource(std::function<double()> source);

// ---------------------------------------------------------------------------
// Controls
// ---------------------------------------------------------------------------

// A Qt widget that paints with an opacity (1.0 opaque). Whoever changes the
// opacity repaints the control.
template <class T>
class COpacityBase : public T
{
public:
    using T::T;
    float GetOpacity() const { return m_fOpacity; }
    // Stores the opacity; the caller repaints.
    void SetOpacity(float opacity) { m_fOpacity = opacity; }

protected:
    float m_fOpacity = 1.0f;
};

class COpacitySlider : public COpacityBase<QSlider>
{
    Q_OBJECT

public:
    COpacitySlider(int min, int max, QWidget* parent = nullptr);

    // Clamps into the range, sets it with the slider's signals blocked,
    // reports (unless silent) and restyles.
    void SetValue(int value, bool silent);
    int GetValue() const { return value(); }
    // Both clamp into the current range; no restyle.
    void SetResetValue(int value);
    void SetNeutralValue(int value);
    int GetResetValue() const { return m_iResetValue; }
    int GetNeutralValue() const { return m_iNeutralValue; }
    // Take effect at the next restyle.
    void SetNeutralValueEnabled(bool enabled) { m_bNeutralValueEnabled = enabled; }
    void SetModifiedColor(const QColor& color) { m_ModifiedColor = color; }
    // The comparison is on and the value equals the neutral value.
    bool HasNeutralValue() const;
    // Minimum time between two handled key presses, 0..1000 ms.
    void SetInputDelay(int ms);
    int GetInputDelay() const { return m_iInputDelay; }
    // A stop list of a horizontal gradient for the groove; empty clears it.
    void SetStyleSheet(const QString& gradientStops);
    bool IsOnHandle(const QPoint& pos) const;
    void UpdateActiveSubconstrols(const QPoint& pos);

public Q_SLOTS:
    void SingleStepMinus();
    void SingleStepPlus();
    void ValueChanged();
    void SliderReleased();

Q_SIGNALS:
    void SigValueChanged();
    void SigSliderReleased();

protected:
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void Update();
    QString GetModifiedStyle() const;
    void EmitSigValueChanged(bool silent);
    void EmitSigSliderReleased(bool silent);

    bool m_bSwallowPress = false;
    bool m_bNeutralValueEnabled = false;
    int m_iResetValue;
    int m_iNeutralValue;
    int m_iLastReportedValue;
    // The input delay: a key press is handled only when at least this many
    // milliseconds have passed on the toolkit clock since the last handled one.
    int m_iInputDelay = 100;
    double m_dLastKeyTime = 0.0;
    bool m_bKeyHandled = false;
    QStyle::SubControls m_ActiveSubControls = QStyle::SC_None;
    QColor m_ModifiedColor = QColor(Qt::red);
    QString m_sBaseStyle;
};

class CSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    CSpinBox(int min, int max, QWidget* parent = nullptr);

    void SetValue(int value, bool silent);
    int GetValue() const { return value(); }
    bool HasNeutralValue() const;
    void SetNeutralValueEnabled(bool enabled) { m_bNeutralValueEnabled = enabled; }
    void SetModifiedColor(const QColor& color) { m_ModifiedColor = color; }
    void SetNeutralValue(int value);
    void SetResetValue(int value);
    int GetResetValue() const { return m_iResetValue; }
    int GetNeutralValue() const { return m_iNeutralValue; }
    bool HasResetValue() const { return value() == m_iResetValue; }
    // SetValue(reset value, silent) unless the value already is the reset value.
    void Reset(bool silent);
    // Replaces the base style (the arrow-hiding text included) and restyles.
    void SetStyleSheet(const QString& style);

public Q_SLOTS:
    void ValueChanged();

Q_SIGNALS:
    void SigValueChanged();

protected:
    void wheelEvent(QWheelEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void Update();
    QString GetModifiedStyle() const;
    void EmitSigValueChanged(bool silent);

    int m_iResetValue;
    int m_iNeutralValue;
    int m_iLastReportedValue;
    bool m_bNeutralValueEnabled = false;
    QColor m_ModifiedColor = QColor(Qt::red);
    QString m_sBaseStyle;
};

class CCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit CCheckBox(QWidget* parent = nullptr);

    void SetValue(bool checked, bool silent);
    bool GetValue() const { return isChecked(); }
    void SetNeutralValue(bool state) { m_bNeutralState = state; }
    void SetNeutralValueEnabled(bool enabled) { m_bNeutralValueEnabled = enabled; }
    void SetModifiedColor(const QColor& color) { m_ModifiedColor = color; }
    bool HasNeutralValue() const;

public Q_SLOTS:
    void Toggled(bool checked);

Q_SIGNALS:
    void SigValueChanged();

private:
    void Update();
    QString GetModifiedStyle() const;
    void EmitSigValueChanged(bool silent);

    bool m_bNeutralValueEnabled = false;
    bool m_bNeutralState = false;
    bool m_bLastReportedState = false;
    QColor m_ModifiedColor = QColor(Qt::red);
    QString m_sBaseStyle;
};

// A push button that reports right clicks with its identifier.
class CContextMenuPushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CContextMenuPushButton(QWidget* parent = nullptr);
    void SetContextMenuId(int id) { m_iContextMenuId = id; }
    int GetContextMenuId() const { return m_iContextMenuId; }
    // Report only while the button is checked.
    void SetCheckedOnly(bool checkedOnly) { m_bCheckedOnly = checkedOnly; }

Q_SIGNALS:
    void SigContextMenu(int id, QPoint globalPos);

protected:
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    int m_iContextMenuId = -1;
    bool m_bCheckedOnly = false;
};

class COpacityPushButton : public COpacityBase<QPushButton>
{
    Q_OBJECT
public:
    explicit COpacityPushButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;
};

class COpacityGroupBox : public COpacityBase<QGroupBox>
{
    Q_OBJECT
public:
    explicit COpacityGroupBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;
};

// Draws its text left-aligned with word wrap, whatever its alignment says.
class COpacityLabel : public COpacityBase<QLabel>
{
    Q_OBJECT
public:
    COpacityLabel(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;
};
}  // namespace GUI
