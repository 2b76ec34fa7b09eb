/*
 * Lets the user set points, kept as fractions of the box in m_afValues, by dragging, typing,
 * choosing a curve preset or picking from the preview. Drags, typed positions and picked positions
 * go through MovePoint, which applies the mode's rules, stores with SetPos and redraws. The
 * handlers emit valueUpdated afterwards; the setters stay silent. In colour mode the first point
 * is the place on the wheel and the next two hold red, green and blue. SetPos and
 * SetColorComponents block the spin boxes' signals, so a stored value does not return as an edit.
 */
#include "widgets/hdrpositionpicker.h"

#include "engine/render/RV_colorwheel.h"
#include "engine/render/RV_positionbox.h"
#include "services/hdrpixmapcreator.h"
#include "widgets/TW_Global.h"
#include "widgets/hdrcursor.h"
#include "widgets/hdrseriespicture.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <vector>

// Shared by all pickers: -1 while no pick is running, otherwise eModeColor or eModePosition, set
// in eventActivate.
int HDRPositionPicker::s_ePickingMode = -1;
// The QPointer becomes null when the label is destroyed, so a picker never compares or reads a
// dead label.
QPointer<QLabel> HDRPositionPicker::s_pPreviewLabel;

namespace
{
// Entry 0 stands for a curve that matches no preset; entry i names row i - 1 of the first half of
// s_ppppfSplineDefaults. The order here and in that table must stay the same. The strings are only
// marked for translation here, and makeCombo translates them with tr.
const char* const kGradationKeys[] = {
    QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation custom"),
    QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation linear"),
    QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation over exposed"),
    QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation under exposed"),
    QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation compress"),
    QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation expand"),
    QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation compress intense"),
    QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation overexpand"),
    QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation bright light"),
    QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation deep shadow"),
    QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation Artwork"),
    QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplGradation inverted"),
};
// The same arrangement for the second half of the table: entry 1, flat, belongs to the row whose y
// values are all 1.
const char* const kEffectKeys[] = {
    QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect custom"),
    QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect flat"),
    QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect lights"),
    QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect midtones"),
    QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect shadows"),
    QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect extremes"),
    QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect constant low"),
    QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect cut extremes"),
    QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect protect light"),
    QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect protect shadow"),
    QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect protect light&shadow"),
    QT_TRANSLATE_NOOP("HDRPositionPicker", "eSplEffect centered"),
};

const char* const kSpinBoxNoArrows =
    "QSpinBox::up-button { width: 0px; height: 0px; } QSpinBox::down-button { width: 0px; height: 0px; }";
constexpr int kFillGrey = 11776;  // 46 on screen
// How near (in box pixels) the pointer has to come to a point to grab it.
constexpr float kGrabPixels = 6.0f;

QString richToolTip(const QString& text)
{
    return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>");
}

float distance(float ax, float ay, float bx, float by)
{
    return std::sqrt((ax - bx) * (ax - bx) + (ay - by) * (ay - by));
}

// The current series' preview picture when there is one to draw the box over.
bool seriesPreview(SSeriesPicture* picture)
{
    *picture = HDRSeriesPicture::Current();
    return picture->pusPreview && picture->iPreviewWidth > 0 && picture->iPreviewHeight > 0;
}
}  // namespace


// ---------------------------------------------------------------------------
// HDRPositionPickerLabel
// ---------------------------------------------------------------------------

HDRPositionPickerLabel::HDRPositionPickerLabel(QWidget* parent) : QLabel(parent) {}

// Turns a pointer position into fractions of the label. While a button is held the label also
// receives moves from outside its area, so the result is clamped: in a label 300 pixels wide, x =
// 330 gives 1 and x = -20 gives 0. A label without width or height gives 0 instead of dividing by
// zero.
void HDRPositionPickerLabel::Relative(const QMouseEvent* e, f32* x, f32* y) const
{
    const QPointF pos = e->position();
    *x = width() > 0 ? std::clamp((f32)(pos.x() / width()), 0.0f, 1.0f) : 0.0f;
    *y = height() > 0 ? std::clamp((f32)(pos.y() / height()), 0.0f, 1.0f) : 0.0f;
}

void HDRPositionPickerLabel::mousePressEvent(QMouseEvent* e)
{
    QLabel::mousePressEvent(e);
    f32 x, y;
    Relative(e, &x, &y);
    Q_EMIT mousePress(x, y);
}

void HDRPositionPickerLabel::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    f32 x, y;
    Relative(e, &x, &y);
    Q_EMIT mouseRelease(x, y);
}

void HDRPositionPickerLabel::mouseMoveEvent(QMouseEvent* e)
{
    QLabel::mouseMoveEvent(e);
    f32 x, y;
    Relative(e, &x, &y);
    // Moves with the left button held go out as drags, so the hit test in mouseMove does not run
    // during a drag and the grabbed point stays the same even when it passes over another.
    if (e->buttons() & Qt::LeftButton)
        Q_EMIT mouseDrag(x, y);
    else
        Q_EMIT mouseMove(x, y);
}

// ---------------------------------------------------------------------------
// HDRPositionPicker
// ---------------------------------------------------------------------------

HDRPositionPicker::HDRPositionPicker(EMode mode, QString const& caption, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* top = new QHBoxLayout();
    top->setSpacing(0);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(top);
    m_pCaption = new QLabel(caption, this);
    m_pCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pCaption->setStyleSheet(QStringLiteral("font-size: 11px;"));
    top->addWidget(m_pCaption, 1);
    m_pStack = new QStackedWidget(this);
    m_pStack->setMaximumWidth(160);
    top->addWidget(m_pStack, 2);

    // Page 0: pick buttons and spin boxes.
    m_pButtonPage = new QWidget(m_pStack);
    auto* buttons = new QHBoxLayout(m_pButtonPage);
    buttons->setSpacing(0);
    buttons->setContentsMargins(2, 2, 2, 2);
    buttons->setAlignment(Qt::AlignRight);
    m_pPipetteButton = new QPushButton(m_pButtonPage);
    m_pPipetteButton->setIcon(QIcon::fromTheme(QStringLiteral("Pipette"), QIcon()));
    m_pPipetteButton->setToolTip(richToolTip(tr("Pipette")));
    m_pPipetteButton->setCheckable(true);
    // Both pick buttons start hidden; SetMode shows the one its mode uses.
    m_pPipetteButton->hide();
    m_pPipetteButton->setFixedSize(22, 22);
    connect(m_pPipetteButton, &QPushButton::clicked, this, &HDRPositionPicker::pipetteButtonClicked);
    buttons->addWidget(m_pPipetteButton);
    m_pPositionButton = new QPushButton(m_pButtonPage);
    m_pPositionButton->setIcon(QIcon::fromTheme(QStringLiteral("PositionPicker"), QIcon()));
    m_pPositionButton->setToolTip(richToolTip(tr("tooltip Position Picker Position Pick Button")));
    m_pPositionButton->setCheckable(true);
    m_pPositionButton->hide();
    m_pPositionButton->setFixedSize(22, 22);
    connect(m_pPositionButton, &QPushButton::clicked, this, &HDRPositionPicker::OnPositionButtonClicked);
    buttons->addWidget(m_pPositionButton);
    for (int i = 0; i < 3; ++i)
    {
        m_apValueLabels[i] = new QLabel(QStringLiteral("#:"), m_pButtonPage);
        m_apValueLabels[i]->setFixedWidth(20);
        m_apValueLabels[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_apValueLabels[i]->setStyleSheet(QStringLiteral("font-size: 11px;"));
        buttons->addWidget(m_apValueLabels[i]);
        m_apSpinBoxes[i] = new QSpinBox(m_pButtonPage);
        m_apSpinBoxes[i]->setFixedWidth(45);
        m_apSpinBoxes[i]->setButtonSymbols(QAbstractSpinBox::NoButtons);
        m_apSpinBoxes[i]->setRange(0, 255);
        m_apSpinBoxes[i]->setStyleSheet(QString::fromLatin1(kSpinBoxNoArrows));
        m_apSpinBoxes[i]->setContextMenuPolicy(Qt::NoContextMenu);
        // Without keyboard tracking valueChanged waits until the typing is finished, so entering
        // 128 is not reported first as 1 and then as 12.
        m_apSpinBoxes[i]->setKeyboardTracking(false);
        connect(m_apSpinBoxes[i], &QSpinBox::valueChanged, this, &HDRPositionPicker::spinboxEditingFinished);
        buttons->addWidget(m_apSpinBoxes[i]);
    }
    m_pStack->addWidget(m_pButtonPage);

    // Pages 1 and 2: the preset families.
    const auto makeCombo = [this](const char* const* keys) {
        auto* combo = new QComboBox(m_pStack);
        for (int i = 0; i <= iPRESETS; ++i)
            combo->addItem(tr(keys[i]));
        combo->setMaxVisibleItems(iPRESETS + 1);
        // Connected after the filling, because the first addItem makes entry 0 current and would
        // emit the signal.
        connect(combo, &QComboBox::currentIndexChanged, this, &HDRPositionPicker::comboBoxIndexChanged);
        m_pStack->addWidget(combo);
        return combo;
    };
    m_pGradationCombo = makeCombo(kGradationKeys);
    m_pEffectCombo = makeCombo(kEffectKeys);

    m_pPickerLabel = new HDRPositionPickerLabel(this);
    m_pPickerLabel->setFixedSize(iBOX_SIZE, iBOX_SIZE);
    // Without tracking, moves arrive only while a button is held, and mouseMove could not find the
    // point under a hovering pointer.
    m_pPickerLabel->setMouseTracking(true);
    m_pPickerLabel->setScaledContents(false);
    connect(m_pPickerLabel, &HDRPositionPickerLabel::mousePress, this, &HDRPositionPicker::mousePress);
    connect(m_pPickerLabel, &HDRPositionPickerLabel::mouseRelease, this, &HDRPositionPicker::mouseRelease);
    connect(m_pPickerLabel, &HDRPositionPickerLabel::mouseDrag, this, &HDRPositionPicker::mouseDrag);
    connect(m_pPickerLabel, &HDRPositionPickerLabel::mouseMove, this, &HDRPositionPicker::mouseMove);
    layout->addWidget(m_pPickerLabel);

    // Needs the stack, buttons, labels and spin boxes, so it runs once they all exist.
    SetMode(mode);
    adjustSize();
}

HDRPositionPicker::~HDRPositionPicker()
{
    // A capture must not outlive its receiver.
    CGlobalState::ReceiverDestroyed(this);
    // The override cursor belongs to the whole application and is kept on a stack, so each set
    // needs exactly one restore. The flag tells whether this picker still owes one; without it,
    // destroying an idle picker could take away another's cursor and picking mode.
    if (m_bOverrideCursor)
    {
        s_ePickingMode = -1;
        QApplication::restoreOverrideCursor();
        m_bOverrideCursor = false;
    }
}

// Expects the widgets as the constructor leaves them: what one mode hides, no other mode shows
// again. Modes without a case of their own are only stored.
void HDRPositionPicker::SetMode(EMode mode)
{
    switch (mode)
    {
    case eModePosition:
        m_pStack->setCurrentIndex(0);
        m_apValueLabels[0]->setText(QStringLiteral(" X:"));
        m_apValueLabels[1]->setText(QStringLiteral(" Y:"));
        m_apValueLabels[2]->hide();
        m_apSpinBoxes[2]->hide();
        m_pPositionButton->show();
        break;
    case eModeLine:
    case eModeTriangle:
        m_pStack->hide();
        break;
    case eModeSpline:
        m_pStack->setCurrentIndex(1);
        break;
    case eModeColor:
    {
        m_pStack->setCurrentIndex(0);
        m_pStack->setMinimumWidth(180);
        m_pPipetteButton->show();
        m_apValueLabels[0]->setText(QStringLiteral(" "));
        m_apValueLabels[1]->hide();
        m_apValueLabels[2]->hide();
        const char* const colours[3] = {"red", "green", "blue"};
        for (int i = 0; i < 3; ++i)
        {
            m_apSpinBoxes[i]->setStyleSheet(
                QStringLiteral("QSpinBox { border-style: solid; border-width: 2px; border-color: %1; }")
                    .arg(QLatin1String(colours[i])) +
                QString::fromLatin1(kSpinBoxNoArrows));
        }
        break;
    }
    default:
        break;
    }
    m_eMode = mode;
}

// ---------------------------------------------------------------------------
// Values
// ---------------------------------------------------------------------------

void HDRPositionPicker::SetPos(float x, float y, unsigned int n)
{
    // In colour mode n is ignored: the position is always the wheel point, and the three
    // components are derived from it.
    if (m_eMode == eModeColor)
    {
        m_afValues[0][0] = x;
        m_afValues[0][1] = y;
        float r = 0.0f, g = 0.0f, b = 0.0f;
        RV_UI_PostoRGB(&r, &g, &b, x, y);
        SetColorComponents((int)(255.0f * r), (int)(255.0f * g), (int)(255.0f * b));
        return;
    }
    if (n >= (unsigned int)iPOINTS)
        return;
    m_afValues[n][0] = x;
    m_afValues[n][1] = y;
    const QSignalBlocker blockX(m_apSpinBoxes[0]);
    const QSignalBlocker blockY(m_apSpinBoxes[1]);
    // The factor is maximum + 1 so that the cut to int gives back a number typed into the box.
    // With a maximum of 255, a typed 128 is stored as 128 / 255 = 0.50196, and 256 times that is
    // 128.5, cut to 128. For x = 1 the result is 256, which the spin box limits to 255.
    m_apSpinBoxes[0]->setValue((int)((float)(m_apSpinBoxes[0]->maximum() + 1) * x));
    m_apSpinBoxes[1]->setValue((int)((float)(m_apSpinBoxes[1]->maximum() + 1) * y));
}

// Stores a colour in the points behind the wheel point: red and green in point 1, blue in the x of
// point 2, each as a fraction of 255. The wheel point is left alone, so the caller has to set it
// to match. ResetToDefaultValues reads the defaults in the same arrangement.
void HDRPositionPicker::SetColorComponents(int r, int g, int b)
{
    const int rgb[3] = {r, g, b};
    m_afValues[1][0] = (float)r / 255.0f;
    m_afValues[1][1] = (float)g / 255.0f;
    m_afValues[2][0] = (float)b / 255.0f;
    for (int i = 0; i < 3; ++i)
    {
        const QSignalBlocker block(m_apSpinBoxes[i]);
        m_apSpinBoxes[i]->setValue(rgb[i]);
    }
}

void HDRPositionPicker::SetDefaultValue(float x, float y, unsigned int n)
{
    if (n >= (unsigned int)iPOINTS)
        return;
    m_afDefaultValues[n][0] = x;
    m_afDefaultValues[n][1] = y;
}

void HDRPositionPicker::SetColor(float r, float g, float b)
{
    if (m_eMode != eModeColor)
        return;
    SetColor((int)(255.0f * r), (int)(255.0f * g), (int)(255.0f * b));
}

void HDRPositionPicker::SetColor(int r, int g, int b)
{
    if (m_eMode != eModeColor)
        return;
    // Sets the wheel point from the colour directly. Going through SetPos would compute the
    // components back from the wheel point instead of keeping the ones given.
    RV_UI_RGBtoPos(&m_afValues[0][0], &m_afValues[0][1], (float)r / 255.0f, (float)g / 255.0f, (float)b / 255.0f);
    SetColorComponents(r, g, b);
}

void HDRPositionPicker::SetDefaultValue(float r, float g, float b)
{
    if (m_eMode != eModeColor)
        return;
    // Fills the defaults in the arrangement SetColorComponents uses for the values, but keeps the
    // fractions exactly as given, without a step through 0 to 255.
    RV_UI_RGBtoPos(&m_afDefaultValues[0][0], &m_afDefaultValues[0][1], r, g, b);
    m_afDefaultValues[1][0] = r;
    m_afDefaultValues[1][1] = g;
    m_afDefaultValues[2][0] = b;
}

void HDRPositionPicker::SetDefaultValue(int r, int g, int b)
{
    SetDefaultValue((float)r / 255.0f, (float)g / 255.0f, (float)b / 255.0f);
}

// The caller's array must hold 2 * iPOINTS floats, x and y in turn, whatever the mode. A null
// pointer is ignored.
void HDRPositionPicker::GetValues(float* values) const
{
    if (values)
        std::copy(&m_afValues[0][0], &m_afValues[0][0] + 2 * iPOINTS, values);
}

void HDRPositionPicker::GetDefaultValues(float* values) const
{
    if (values)
        std::copy(&m_afDefaultValues[0][0], &m_afDefaultValues[0][0] + 2 * iPOINTS, values);
}

void HDRPositionPicker::SetGeometry(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                                    unsigned int n)
{
    const float xy[4][2] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
    for (unsigned int i = 0; i < 4; ++i)
    {
        const unsigned int point = 4 * n + i;
        // Set n occupies points 4n to 4n + 3, so n = 2 fills points 8 to 11. Testing n by itself
        // as well matters because 4 * n can wrap around: an n of 2 to the power of 30 would
        // otherwise come out as point 0.
        if (n < (unsigned int)iPOINTS && point < (unsigned int)iPOINTS)
            SetPos(xy[i][0], xy[i][1], point);
    }
}

void HDRPositionPicker::GetGeometry(float* x1, float* y1, float* x2, float* y2, float* x3, float* y3, float* x4,
                                    float* y4, unsigned int n) const
{
    // An n beyond the last full set of four leaves the output variables unwritten, so callers that
    // may pass one should initialise them.
    if (n >= (unsigned int)iPOINTS / 4)
        return;
    float* out[4][2] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
    for (unsigned int i = 0; i < 4; ++i)
        GetPos(out[i][0], out[i][1], 4 * n + i);
}

void HDRPositionPicker::GetPos(float* x, float* y, unsigned int n) const
{
    if (n >= (unsigned int)iPOINTS)
        return;
    // Either pointer may be null when only the other coordinate is wanted.
    if (x)
        *x = m_afValues[n][0];
    if (y)
        *y = m_afValues[n][1];
}

void HDRPositionPicker::SetPositionType(unsigned int type)
{
    m_uiPositionType = type;
}

void HDRPositionPicker::SetDisplayColorMode(unsigned int mode)
{
    m_uiDisplayColorMode = mode;
}

void HDRPositionPicker::SetPostProcessing(CPostProcessing* postProcessing)
{
    m_pPostProcessing = postProcessing;
}

void HDRPositionPicker::ForceValueUpdate()
{
    Q_EMIT valueUpdated();
}

void HDRPositionPicker::SetSpinBoxesVisible(bool visible)
{
    for (int i = 0; i < 3; ++i)
    {
        m_apValueLabels[i]->setVisible(visible);
        m_apSpinBoxes[i]->setVisible(visible);
    }
}

// ---------------------------------------------------------------------------
// Spline presets
// ---------------------------------------------------------------------------

// Six curve points per preset; the other 122 points stay (0, 0).
const f32 HDRPositionPicker::s_ppppfSplineDefaults[2][iPRESETS][iPOINTS][2] = {
    {
        {{0.f, 0.f}, {0.2f, 0.2f}, {0.4f, 0.4f}, {0.6f, 0.6f}, {0.8f, 0.8f}, {1.f, 1.f}},
        {{0.f, 0.f}, {0.2f, 0.27f}, {0.4f, 0.52f}, {0.6f, 0.74f}, {0.8f, 0.9f}, {1.f, 1.f}},
        {{0.f, 0.f}, {0.2f, 0.08f}, {0.4f, 0.2f}, {0.6f, 0.39f}, {0.8f, 0.7f}, {1.f, 1.f}},
        {{0.f, 0.f}, {0.2f, 0.26f}, {0.4f, 0.45f}, {0.6f, 0.55f}, {0.8f, 0.75f}, {1.f, 1.f}},
        {{0.f, 0.f}, {0.2f, 0.1f}, {0.4f, 0.35f}, {0.6f, 0.65f}, {0.8f, 0.9f}, {1.f, 1.f}},
        {{0.f, 0.f}, {0.2f, 0.4f}, {0.4f, 0.49f}, {0.6f, 0.51f}, {0.8f, 0.6f}, {1.f, 1.f}},
        {{0.f, 0.2f}, {0.2f, 0.f}, {0.4f, 0.3f}, {0.6f, 0.7f}, {0.8f, 1.f}, {1.f, 0.8f}},
        {{0.f, 0.f}, {0.2f, 0.2f}, {0.4f, 0.4f}, {0.6f, 0.65f}, {0.8f, 0.88f}, {1.f, 1.f}},
        {{0.f, 0.f}, {0.2f, 0.12f}, {0.4f, 0.35f}, {0.6f, 0.6f}, {0.8f, 0.8f}, {1.f, 1.f}},
        {{0.f, 0.f}, {0.2f, 0.16f}, {0.27f, 0.33f}, {0.73f, 0.67f}, {0.8f, 0.84f}, {1.f, 1.f}},
        {{0.f, 1.f}, {0.2f, 0.8f}, {0.4f, 0.6f}, {0.6f, 0.4f}, {0.8f, 0.2f}, {1.f, 0.f}},
    },
    {
        {{0.f, 1.f}, {0.2f, 1.f}, {0.4f, 1.f}, {0.6f, 1.f}, {0.8f, 1.f}, {1.f, 1.f}},
        {{0.f, 0.f}, {0.2f, 0.02f}, {0.4f, 0.04f}, {0.6f, 0.2f}, {0.8f, 0.8f}, {1.f, 1.f}},
        {{0.f, 0.f}, {0.2f, 0.15f}, {0.4f, 0.85f}, {0.6f, 0.85f}, {0.8f, 0.15f}, {1.f, 0.f}},
        {{0.f, 1.f}, {0.2f, 0.8f}, {0.4f, 0.2f}, {0.6f, 0.04f}, {0.8f, 0.02f}, {1.f, 0.f}},
        {{0.f, 1.f}, {0.15f, 0.8f}, {0.3f, 0.3f}, {0.7f, 0.3f}, {0.85f, 0.8f}, {1.f, 1.f}},
        {{0.f, 0.f}, {0.2f, 0.1f}, {0.4f, 0.35f}, {0.6f, 0.65f}, {0.8f, 0.9f}, {1.f, 1.f}},
        {{0.f, 1.f}, {0.2f, 0.9f}, {0.4f, 0.65f}, {0.6f, 0.35f}, {0.8f, 0.1f}, {1.f, 0.f}},
        {{0.f, 1.f}, {0.2f, 1.f}, {0.4f, 1.f}, {0.6f, 1.f}, {0.8f, 0.8f}, {1.f, 0.f}},
        {{0.f, 0.f}, {0.2f, 0.8f}, {0.4f, 1.f}, {0.6f, 1.f}, {0.8f, 1.f}, {1.f, 1.f}},
        {{0.f, 0.f}, {0.2f, 0.8f}, {0.4f, 1.f}, {0.6f, 1.f}, {0.8f, 0.8f}, {1.f, 0.f}},
        {{0.f, 0.5f}, {0.2f, 0.9f}, {0.4f, 1.f}, {0.6f, 1.f}, {0.8f, 0.9f}, {1.f, 0.5f}},
    }};

// Writes all the points, including the zeros after the sixth, so nothing of an earlier curve
// remains and RefreshComboBox can recognise the preset. Family and preset are used as indexes
// without a check and must be in range. It redraws but emits nothing; that is left to the caller.
void HDRPositionPicker::ApplyPreset(int family, int preset)
{
    const f32(*points)[2] = s_ppppfSplineDefaults[family][preset];
    for (int i = 0; i < iPOINTS; ++i)
        SetPos(points[i][0], points[i][1], (unsigned int)i);
    UpdateDisplay();
}

void HDRPositionPicker::comboBoxIndexChanged(int index)
{
    // Entry 0 has no row in the table, so choosing it keeps the current points. This is what lets
    // mouseDrag switch the combo boxes to it in the middle of a drag.
    if (m_eMode != eModeSpline || index < 1 || index > iPRESETS)
        return;
    int family = m_eSplineMode;
    if (sender() == m_pGradationCombo)
        family = eSplGradation;
    else if (sender() == m_pEffectCombo)
        family = eSplEffect;
    // The choice is not stored in m_uiSplinePreset, so a reset returns to the preset last given to
    // SetSplineMode and not to the one the user picked.
    ApplyPreset(family, index - 1);
    Q_EMIT valueUpdated();
}

void HDRPositionPicker::SetSplineMode(ESplineMode family, unsigned int preset)
{
    if (m_eMode == eModeSpline)
    {
        QComboBox* shown = family == eSplGradation ? m_pGradationCombo : m_pEffectCombo;
        QComboBox* other = family == eSplGradation ? m_pEffectCombo : m_pGradationCombo;
        // Combo entries count from 1 for presets, with 0 for none; a number above iPRESETS selects
        // the last one.
        const int entry = std::min<unsigned int>(preset, iPRESETS);
        if (shown->currentIndex() != entry)
        {
            // A programmatic choice: the preset applies, but nothing is reported.
            {
                const QSignalBlocker block(shown);
                shown->setCurrentIndex(entry);
            }
            // Since the combo box's signal was blocked, comboBoxIndexChanged did not run and the
            // points have to be set here.
            if (entry > 0)
                ApplyPreset(family, entry - 1);
        }
        other->hide();
        other->setEnabled(false);
        shown->show();
        shown->setEnabled(true);
        m_pStack->setCurrentWidget(shown);
    }
    m_eSplineMode = family;
    m_uiSplinePreset = preset;
    // Whatever curve is now in place becomes the default, so GetDefaultValues returns the points
    // of the preset just applied.
    std::copy(&m_afValues[0][0], &m_afValues[0][0] + 2 * iPOINTS, &m_afDefaultValues[0][0]);
}

// Finds the first preset of the current family whose points all lie within fMIN_DISTANCE of the
// stored ones in x and in y, and selects it. Six points on the diagonal with zeros after them
// match row 0 of the gradations and select entry 1. If no row matches, entry 0 is selected.
void HDRPositionPicker::RefreshComboBox()
{
    if (m_eMode != eModeSpline)
        return;
    int entry = 0;
    for (int p = 0; p < iPRESETS && entry == 0; ++p)
    {
        const f32(*points)[2] = s_ppppfSplineDefaults[m_eSplineMode][p];
        bool near = true;
        for (int i = 0; i < iPOINTS && near; ++i)
        {
            near = std::fabs(points[i][0] - m_afValues[i][0]) <= fMIN_DISTANCE &&
                   std::fabs(points[i][1] - m_afValues[i][1]) <= fMIN_DISTANCE;
        }
        if (near)
            entry = p + 1;
    }
    QComboBox* combo = m_eSplineMode == eSplGradation ? m_pGradationCombo : m_pEffectCombo;
    // An unblocked change would run comboBoxIndexChanged, which would replace the nearly equal
    // points by the table's and report an edit.
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(entry);
}

void HDRPositionPicker::ResetToDefaultValues()
{
    switch (m_eMode)
    {
    case eModePosition:
    case eModeLine:
    case eModeTriangle:
    case eModeGeometry:
    {
        // The mode's own value gives the number of points, which works only while position, line
        // and triangle have the values 0, 1 and 2 for their one, two and three points.
        const int count = m_eMode == eModeGeometry ? iPOINTS : (int)m_eMode + 1;
        for (int i = 0; i < count; ++i)
            SetPos(m_afDefaultValues[i][0], m_afDefaultValues[i][1], (unsigned int)i);
        break;
    }
    case eModeSpline:
        SetSplineMode(m_eSplineMode, m_uiSplinePreset);
        break;
    case eModeColor:
        // The default colour as it was given, and the wheel point it was given at.
        m_afValues[0][0] = m_afDefaultValues[0][0];
        m_afValues[0][1] = m_afDefaultValues[0][1];
        SetColorComponents(Helper::MathRound(255.0f * m_afDefaultValues[1][0]),
                           Helper::MathRound(255.0f * m_afDefaultValues[1][1]),
                           Helper::MathRound(255.0f * m_afDefaultValues[2][0]));
        // SetColorComponents has just stored the rounded components. A default of 0.25 became 64
        // in the spin box and 64 / 255 = 0.25098 as the value; these lines put the exact 0.25
        // back.
        m_afValues[1][0] = m_afDefaultValues[1][0];
        m_afValues[1][1] = m_afDefaultValues[1][1];
        m_afValues[2][0] = m_afDefaultValues[2][0];
        break;
    default:
        return;
    }
    UpdateDisplay();
}

// ---------------------------------------------------------------------------
// Drawing and the series
// ---------------------------------------------------------------------------

void HDRPositionPicker::UpdateDisplay()
{
    // isVisible is also false while a parent window is hidden. Drawing is then put off: the flag
    // makes showEvent draw once, however many changes came in between.
    if (!isVisible())
    {
        m_bDisplayStale = true;
        return;
    }
    m_bDisplayStale = false;
    const int width = m_pPickerLabel->width();
    const int height = m_pPickerLabel->height();
    if (width < 1 || height < 1)
        return;
    std::vector<uint32_t> buffer;
    try
    {
        buffer.resize((size_t)width * (size_t)height);
    }
    catch (const std::bad_alloc&)
    {
        return;
    }
    SSeriesPicture series;
    const bool useSeries = m_eMode <= eModeSpline && seriesPreview(&series);
    const int result = RV_UI_positionBox(
        useSeries ? series.iPreviewWidth : 0, useSeries ? series.iPreviewHeight : 0,
        useSeries ? series.pusPreview : nullptr, width, height, buffer.data(), &m_afValues[0][0], kFillGrey,
        kFillGrey, kFillGrey, useSeries ? 0 : 1, useSeries ? 1 : 0, m_eMode == eModePosition ? 1 : 0,
        m_eMode == eModeLine ? 1 : 0, m_eMode == eModeTriangle ? 1 : 0, m_eMode == eModeSpline ? 1 : 0,
        m_eMode == eModeColor ? 1 : 0, (int)m_uiPositionType, (int)m_uiDisplayColorMode,
        m_eSplineMode == eSplGradation ? 1 : 0);
    // On a failure the label keeps the picture it had, as it does when the buffer cannot be
    // allocated.
    if (result != 0)
        return;
    // The image uses the buffer in place and does not own it, so the pixmap has to be made before
    // the buffer goes at the end of this call. Rows follow each other without padding, four bytes
    // per pixel.
    const QImage image(reinterpret_cast<const uchar*>(buffer.data()), width, height, width * 4,
                       QImage::Format_ARGB32);
    HDRPixmapCreator creator(&image);
    m_pPickerLabel->setPixmap(creator.m_Pixmap);
}

void HDRPositionPicker::UpdateExposureSeries()
{
    const SSeriesPicture series = HDRSeriesPicture::Current();
    if (series.iWidth < 1 || series.iHeight < 1)
        return;
    // The spin boxes now count in pixels of the series. SetPos and spinboxEditingFinished convert
    // with these maxima, while the stored fractions do not depend on them.
    m_apSpinBoxes[0]->setMaximum(series.iWidth);
    m_apSpinBoxes[1]->setMaximum(series.iHeight);
    const int height = (int)(262.0 * (unsigned int)series.iHeight / (unsigned int)series.iWidth);
    // Follows the picture's proportions within limits. A series of 4000 x 3200 gives 262 * 3200 /
    // 4000 = 209.6, cut to 209. One of 6000 x 4000 gives 174, which is raised to 196.5 and cut to
    // 196, and upright pictures stop at 262.
    const int boxHeight = (int)std::clamp((double)height, 196.5, 262.0);
    m_pPickerLabel->setFixedHeight(boxHeight);
}

// ---------------------------------------------------------------------------
// Interaction in the box
// ---------------------------------------------------------------------------

bool HDRPositionPicker::Constrain(unsigned int n, float& x, float& y) const
{
    switch (m_eMode)
    {
    case eModeLine:
    case eModeTriangle:
    {
        const unsigned int count = m_eMode == eModeLine ? 2 : 3;
        for (unsigned int i = 0; i < count; ++i)
        {
            // A move that would bring two points together is refused as a whole, so the ends of a
            // line and the corners of a triangle stay apart.
            if (i != n && distance(x, y, m_afValues[i][0], m_afValues[i][1]) <= fMIN_DISTANCE)
                return false;
        }
        return true;
    }
    case eModeSpline:
        // The curve's first and sixth points keep x = 0 and x = 1 and move only up and down. The
        // four between them must keep fMIN_DISTANCE to both neighbours in x, so the points stay in
        // order from left to right.
        if (n == 0)
            x = 0.0f;
        else if (n == 5)
            x = 1.0f;
        else if (n < 5 && (x < m_afValues[n - 1][0] + fMIN_DISTANCE || x > m_afValues[n + 1][0] - fMIN_DISTANCE))
            x = m_afValues[n][0];  // the x is refused, the y taken
        return true;
    case eModeColor:
    {
        const float d = distance(x, y, 0.5f, 0.5f);
        if (d > 0.5f)
        {
            // Pulls a point outside the wheel back to the rim along the line to the centre. For
            // (1, 1) the distance is 0.707, the factor 0.5 / 0.707 = 0.707, and the result about
            // (0.854, 0.854).
            x = 0.5f + (x - 0.5f) * 0.5f / d;
            y = 0.5f + (y - 0.5f) * 0.5f / d;
        }
        return true;
    }
    default:
        return true;
    }
}

// The way in for moves made by the user. SetPos alone does not check the mode's rules, so a caller
// that skips this function has to keep them itself. The box is redrawn even when the move is
// refused, and reporting the change is left to the caller.
void HDRPositionPicker::MovePoint(unsigned int n, float x, float y)
{
    if (n >= (unsigned int)iPOINTS)
        return;
    if (Constrain(n, x, y))
        SetPos(x, y, n);
    UpdateDisplay();
}

// Finds the point under a hovering pointer and remembers it for the drag that may follow; the
// cursor shows whether there is one. The counts cover only the points the mode uses, so the unused
// ones at (0, 0) cannot be grabbed in the top left corner.
void HDRPositionPicker::mouseMove(f32 x, f32 y)
{
    m_iActivePoint = -1;
    int count = 0;
    switch (m_eMode)
    {
    case eModePosition:
    case eModeColor:
        count = 1;
        break;
    case eModeLine:
        count = 2;
        break;
    case eModeTriangle:
        count = 3;
        break;
    case eModeSpline:
        count = 6;
        break;
    case eModeGeometry:
        count = iPOINTS;
        break;
    default:
        break;
    }
    // Pixels become fractions of the box, separately for each direction because the box need not
    // be square. In a box 300 wide and 200 high, 6 pixels are 0.02 across and 0.03 down.
    const float dx = kGrabPixels / (float)std::max(1, m_pPickerLabel->width());
    const float dy = kGrabPixels / (float)std::max(1, m_pPickerLabel->height());
    for (int i = 0; i < count; ++i)
    {
        const float px = m_afValues[i][0];
        // Curve points are stored with y growing upwards while the pointer's y grows downwards, so
        // a point with y = 0.8 is looked for at 0.2. mouseDrag turns the pointer's y round in the
        // same way.
        const float py = m_eMode == eModeSpline ? 1.0f - m_afValues[i][1] : m_afValues[i][1];
        if (std::fabs(x - px) < dx && std::fabs(y - py) < dy)
        {
            // The first hit wins, so where points overlap the one with the lowest number is
            // grabbed.
            m_iActivePoint = i;
            break;
        }
    }
    if (m_iActivePoint >= 0)
        m_pPickerLabel->setCursor(Qt::ArrowCursor);
    else
        m_pPickerLabel->setCursor(HDRCursor::Cross);
}

void HDRPositionPicker::mousePress(f32 x, f32 y)
{
    // In the other modes a press moves nothing: the point to drag is the one mouseMove found
    // before the button went down.
    if (m_eMode != eModePosition && m_eMode != eModeColor)
        return;
    MovePoint(0, x, y);
    // The point has just moved under the pointer, so this test finds it and a drag can go on from
    // the press without a hover in between.
    mouseMove(x, y);
    // Constrain may have pulled the point back to the rim, too far from the pointer for the hit
    // test. Setting it by hand lets a drag begun in a corner outside the wheel still steer the
    // colour.
    if (m_eMode == eModeColor)
        m_iActivePoint = 0;
}

void HDRPositionPicker::mouseDrag(f32 x, f32 y)
{
    if (m_iActivePoint < 0)
        return;
    const unsigned int n = (unsigned int)m_iActivePoint;
    const float ty = m_eMode == eModeSpline ? 1.0f - y : y;
    // The first real change makes the curve a custom one. A drag event that leaves the point where
    // it is keeps the preset's name in the combo box.
    if (m_eMode == eModeSpline && (x != m_afValues[n][0] || ty != m_afValues[n][1]))
    {
        m_pGradationCombo->setCurrentIndex(0);
        m_pEffectCombo->setCurrentIndex(0);
    }
    MovePoint(n, x, ty);
}

void HDRPositionPicker::mouseRelease(f32 x, f32 y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    // A drag is reported once, at its end, and not for each step. In position and colour mode a
    // plain click counts as well, since mousePress has made the point active.
    if (m_iActivePoint >= 0)
        Q_EMIT valueUpdated();
}

void HDRPositionPicker::spinboxEditingFinished()
{
    if (m_eMode == eModePosition)
    {
        // The coordinate that was not edited keeps its stored fraction. Reading it back from its
        // spin box would round it to a whole pixel each time the other one is typed.
        float x = m_afValues[0][0], y = m_afValues[0][1];
        if (sender() == m_apSpinBoxes[0] && m_apSpinBoxes[0]->maximum() > 0)
            x = (float)m_apSpinBoxes[0]->value() / (float)m_apSpinBoxes[0]->maximum();
        else if (sender() == m_apSpinBoxes[1] && m_apSpinBoxes[1]->maximum() > 0)
            y = (float)m_apSpinBoxes[1]->value() / (float)m_apSpinBoxes[1]->maximum();
        MovePoint(0, x, y);
        Q_EMIT valueUpdated();
    }
    else if (m_eMode == eModeColor)
    {
        const QObject* from = sender();
        if (from == m_apSpinBoxes[0] || from == m_apSpinBoxes[1] || from == m_apSpinBoxes[2])
        {
            SetColor(m_apSpinBoxes[0]->value(), m_apSpinBoxes[1]->value(), m_apSpinBoxes[2]->value());
            UpdateDisplay();
        }
        Q_EMIT valueUpdated();
    }
}

// ---------------------------------------------------------------------------
// Picking from the preview
// ---------------------------------------------------------------------------

void HDRPositionPicker::SetPreviewLabel(QLabel* label)
{
    s_pPreviewLabel = label;
}

QLabel* HDRPositionPicker::PreviewLabel()
{
    return s_pPreviewLabel.data();
}

void HDRPositionPicker::StartCapture(QPushButton* button)
{
    bool& underMouse = button == m_pPipetteButton ? m_bPipetteUnderMouse : m_bPositionUnderMouse;
    // eventDeactivate set this flag because the pointer was on the button when the capture ended.
    // It also unchecked the button, so the click that follows has checked it again, and without
    // this branch that click would start a new capture at once.
    if (underMouse)
    {
        // This click ended a capture; it starts none.
        underMouse = false;
        button->setChecked(false);
        return;
    }
    if (button->isChecked())
        CGlobalState::Activate(this);
}

void HDRPositionPicker::pipetteButtonClicked()
{
    StartCapture(m_pPipetteButton);
}

void HDRPositionPicker::OnPositionButtonClicked()
{
    StartCapture(m_pPositionButton);
}

void HDRPositionPicker::eventActivate()
{
    m_bPickPressed = false;
    // The checked button tells which kind of pick was started, so it has to stay checked until the
    // capture is active.
    if (m_pPipetteButton->isChecked())
    {
        QApplication::setOverrideCursor(HDRCursor::Pipette);
        m_bOverrideCursor = true;
        s_ePickingMode = eModeColor;
    }
    else if (m_pPositionButton->isChecked())
    {
        QApplication::setOverrideCursor(HDRCursor::Cross);
        m_bOverrideCursor = true;
        s_ePickingMode = eModePosition;
    }
}

void HDRPositionPicker::eventDeactivate()
{
    // Noted for StartCapture, which uses up the flag at the next click on that button.
    m_bPipetteUnderMouse = m_pPipetteButton->underMouse();
    m_bPositionUnderMouse = m_pPositionButton->underMouse();
    m_pPipetteButton->setChecked(false);
    m_pPositionButton->setChecked(false);
    s_ePickingMode = -1;
    // Restores only a cursor set by eventActivate, and clears the flag so that the destructor does
    // not restore a second time.
    if (m_bOverrideCursor)
    {
        QApplication::restoreOverrideCursor();
        m_bOverrideCursor = false;
    }
}

void HDRPositionPicker::PickFromPreview(const QLabel* label, const QPointF& pos)
{
    if (m_eMode == eModeColor)
    {
        // Without a picture under the pointer there is nothing to pick.
        const QPixmap pixmap = label->pixmap();
        if (pixmap.isNull() || label->width() < 1)
            return;
        // Converts label pixels to pixmap pixels. A 1200-pixel pixmap in a 600-pixel label gives
        // 2, so a click at (100, 50) reads pixel (200, 100). The factor from the widths serves
        // both directions, which relies on the picture being scaled evenly and starting at the
        // label's top left corner.
        const double s = (double)pixmap.width() / (double)label->width();
        const int px = (int)(pos.x() * s), py = (int)(pos.y() * s);
        const QImage image = pixmap.toImage();
        // A label taller than its picture can be clicked below it; such a click leaves the colour
        // as it is.
        if (!image.valid(px, py))
            return;
        const QRgb rgb = image.pixel(px, py);
        SetColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
        UpdateDisplay();
        Q_EMIT valueUpdated();
    }
    else if (m_eMode == eModePosition)
    {
        const int w = label->width(), h = label->height();
        if (w < 1 || h < 1)
            return;
        // The position is taken relative to the label and needs no pixmap, unlike the colour.
        MovePoint(0, std::clamp((float)(pos.x() / w), 0.0f, 1.0f), std::clamp((float)(pos.y() / h), 0.0f, 1.0f));
        Q_EMIT valueUpdated();
    }
}

// Returns false for a left press on the preview, which does the pick, and for the release that
// follows it; all other events give true.
bool HDRPositionPicker::eventFilter(QObject* watched, QEvent* event)
{
    const QLabel* preview = s_pPreviewLabel.data();
    if (event->type() == QEvent::MouseButtonPress && preview && watched == preview)
    {
        const auto* e = static_cast<QMouseEvent*>(event);
        if (e->buttons() & Qt::LeftButton)
        {
            m_bPickPressed = true;
            PickFromPreview(preview, e->position());
            return false;
        }
    }
    // The release is not checked against the preview, because the pointer may have left it while
    // the button was down. The flag ties it to the press that picked.
    if (event->type() == QEvent::MouseButtonRelease && m_bPickPressed)
    {
        m_bPickPressed = false;
        return false;
    }
    return true;
}

void HDRPositionPicker::showEvent(QShowEvent* e)
{
    m_pButtonPage->setStyleSheet(
        GUI::ReplaceStyleSheetCodes(QStringLiteral(".QWidget { background-color: #STYLE_BOXCOLOR+1; }")));
    QWidget::showEvent(e);
    // Qt marks the widget visible before it sends the show event, so UpdateDisplay draws now
    // instead of putting the work off again.
    if (m_bDisplayStale)
        UpdateDisplay();
}
