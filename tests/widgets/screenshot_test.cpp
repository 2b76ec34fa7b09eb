// Renders every control of the toolkit into one picture
// (<temp>/hdrtessaly-tests/widgets/toolkit.png) for a person to look at, under
// the offscreen platform or Xvfb (QT_QPA_PLATFORM=xcb xvfb-run ...).
#include "tests/support/harness.h"

#include "widgets/GUI_BaseLabel.h"
#include "widgets/GUI_PushButton.h"
#include "widgets/GUI_SectionFrame.h"
#include "widgets/GUI_Slider.h"
#include "widgets/TW_Global.h"
#include "widgets/hdrslider.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace GUI;

namespace
{
// A picture label that draws with the shadowed helpers over the theme
// background, with its border.
class DrawingLabel : public CBaseLabel
{
public:
    // The shapes below use fixed coordinates that reach x = 250 and y = 84, so the minimum size
    // keeps them all inside the label. Moving a shape further out means raising it.
    explicit DrawingLabel(QWidget* parent) : CBaseLabel(parent) { setMinimumSize(260, 90); }

protected:
    // Replaces the painting of the base class entirely and does not call it, so the background and
    // the border have to be drawn here as well.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Filled first because everything else is painted over it. The border comes last for the
        // same reason, so that no shape can cover it.
        p.fillRect(rect(), BackgroundColor());
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(QColor(240, 240, 240), 1));
        DrawShadowedEllipse(p, QPoint(30, 45), 20, 1);
        DrawShadowedArc(p, QPoint(80, 45), 20, 30, 240, 1);
        DrawShadowedCross(p, QPointF(130, 45), 24, 1);
        DrawShadowedLine(p, QLine(160, 25, 200, 65), 1);
        // Set only now, so the shapes above are drawn with the painter's default of no brush and
        // the fill is in place for the polygon.
        p.setBrush(QColor(200, 120, 40));
        const QPoint triangle[] = {QPoint(215, 65), QPoint(235, 25), QPoint(250, 65)};
        DrawPolygon(p, triangle, 3);
        // The path is shortened to a width of 160 before it is drawn. It is measured with the
        // label's own font, which is also the one a painter opened on the label starts with.
        DrawShadowedText(p, 8, 84, TruncateString(QStringLiteral("/home/user/Bilder/Reihe/IMG_0001.tif"),
                                                  QStringLiteral("..."), font(), 160));
        DrawBorder(p);
    }
};

// The style is set on the label itself, so it adds to a style sheet of the window and the headings
// stay bold in the themed picture too.
QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font: bold 11px;"));
    return label;
}
}  // namespace

TEST(ToolkitScreenshot, RendersEveryControl)
{
    // Lives on the stack and owns the controls through their parents, so nothing below is deleted
    // by hand.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Toolkit"));
    auto* grid = new QGridLayout(&window);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(8);

    // Column 1: the basic controls.
    auto* basic = new QVBoxLayout;
    basic->addWidget(heading(QStringLiteral("COpacitySlider / CSpinBox / CCheckBox"), &window));
    // Left in its initial state, as a reference to compare the modified and the restyled slider
    // with.
    auto* plainSlider = new COpacitySlider(0, 100, &window);
    basic->addWidget(plainSlider);
    auto* modifiedSlider = new COpacitySlider(0, 100, &window);
    modifiedSlider->SetNeutralValue(50);
    modifiedSlider->SetNeutralValueEnabled(true);
    // 75 lies away from the neutral value of 50 set above, which is what the modified look depends
    // on. With 50 the slider would stand at its neutral value.
    modifiedSlider->SetValue(75, true);
    basic->addWidget(modifiedSlider);
    auto* grooveSlider = new COpacitySlider(0, 100, &window);
    // This is the control's own SetStyleSheet, not setStyleSheet of QWidget: it is handed bare
    // gradient stops, which would not be a valid style sheet by themselves.
    grooveSlider->SetStyleSheet(QStringLiteral("stop:0 #3f3f3f, stop:1 #bfbfbf"));
    basic->addWidget(grooveSlider);
    auto* spins = new QHBoxLayout;
    auto* plainSpin = new CSpinBox(0, 100, &window);
    auto* modifiedSpin = new CSpinBox(0, 100, &window);
    // No neutral value is set here, so 80 has to differ from the one the spin box starts with. The
    // colour count at the end of the test relies on this.
    modifiedSpin->SetNeutralValueEnabled(true);
    modifiedSpin->SetValue(80, true);
    auto* check = new CCheckBox(&window);
    check->setText(QStringLiteral("Geändert"));
    check->SetNeutralValueEnabled(true);
    check->SetValue(true, true);
    spins->addWidget(plainSpin);
    spins->addWidget(modifiedSpin);
    spins->addWidget(check);
    spins->addStretch();
    basic->addLayout(spins);

    basic->addWidget(heading(QStringLiteral("Opacity"), &window));
    auto* buttons = new QHBoxLayout;
    auto* opaque = new COpacityPushButton(&window);
    opaque->setText(QStringLiteral("Deckend"));
    auto* faded = new COpacityPushButton(&window);
    faded->setText(QStringLiteral("40 %"));
    // The caption names the opacity as 40 %, so the two have to be changed together. The same goes
    // for the title of the group box below and its 0.5.
    faded->SetOpacity(0.4f);
    auto* modifiedButton = new CPushButton(&window);
    modifiedButton->setText(QStringLiteral("Geändert"));
    // Sets the modified state directly, since a push button has no value that could differ from a
    // neutral one.
    modifiedButton->SetModified(true);
    buttons->addWidget(opaque);
    buttons->addWidget(faded);
    buttons->addWidget(modifiedButton);
    basic->addLayout(buttons);
    auto* group = new COpacityGroupBox(&window);
    group->setTitle(QStringLiteral("Gruppe mit 50 %"));
    group->SetOpacity(0.5f);
    auto* groupLayout = new QVBoxLayout(group);
    // The text is long on purpose, so that the picture shows how the label breaks it. The label
    // also gets an opacity of its own besides that of the group around it.
    auto* groupLabel = new COpacityLabel(QStringLiteral("Ein Text mit Zeilenumbruch, der über die Breite hinausgeht."), group);
    groupLabel->SetOpacity(0.5f);
    groupLayout->addWidget(groupLabel);
    basic->addWidget(group);
    basic->addWidget(heading(QStringLiteral("Drawing helpers and CBaseLabel"), &window));
    basic->addWidget(new DrawingLabel(&window));
    // Takes the spare height, so that the controls stay at the top when the other column is
    // taller. The second column ends in the same way.
    basic->addStretch();
    grid->addLayout(basic, 0, 0);

    // Column 2: the labelled and named sliders.
    auto* sliders = new QVBoxLayout;
    sliders->addWidget(heading(QStringLiteral("CSlider"), &window));
    auto* withSpin = new CSlider(&window, QStringLiteral("Stärke"), QStringLiteral("schwach"), QStringLiteral("stark"),
                                 QStringLiteral("%"), 0, 100);
    withSpin->SetNeutralValue(50);
    withSpin->SetNeutralValueEnabled(true);
    // As with the opacity slider, 70 is chosen away from the neutral 50 to show the modified
    // state.
    withSpin->SetValue(70, true);
    sliders->addWidget(withSpin);
    // Uses the shorter constructor without unit and range, for the variant that has no spin box.
    auto* withoutSpin = new CSlider(&window, QStringLiteral("Deckkraft"), QStringLiteral("0"), QStringLiteral("1"));
    sliders->addWidget(withoutSpin);
    auto* fadedSlider = new CSlider(&window, QStringLiteral("Ausgeblendet"), QStringLiteral("links"),
                                    QStringLiteral("rechts"));
    fadedSlider->SetOpacity(0.4f);
    sliders->addWidget(fadedSlider);

    sliders->addWidget(heading(QStringLiteral("HDRSlider in a CSectionFrame"), &window));
    auto* frame = new CSectionFrame(&window);
    auto* frameLayout = new QVBoxLayout(frame);
    // The sliders in the frame go through the different HDRSlider constructors: with unit and
    // range, without them, with steps and groove colours, and with nothing but two texts.
    auto* named = new HDRSlider(frame, QStringLiteral("Radius"), QStringLiteral("klein"), QStringLiteral("groß"),
                                QStringLiteral("px"), 1, 500, false);
    named->SetValueInt(120);
    frameLayout->addWidget(named);
    auto* centred = new HDRSlider(frame, QStringLiteral("Kontrast"), QStringLiteral("weich"), QStringLiteral("hart"), true);
    // Set as a fraction through SetValueF, while the other sliders in the frame take whole numbers
    // through SetValueInt.
    centred->SetValueF(0.65f);
    frameLayout->addWidget(centred);
    auto* groove = new HDRSlider(frame, QStringLiteral("Helligkeit"), QStringLiteral("dunkel"), QStringLiteral("hell"),
                                 QStringLiteral("%"), 0, 100, 5, 1, false,
                                 QStringLiteral("stop:0 #3f3f3f, stop:1 #bfbfbf"), true);
    groove->SetValueInt(40);
    frameLayout->addWidget(groove);
    auto* bare = new HDRSlider(frame, QStringLiteral("ohne"), QStringLiteral("Zahl"));
    bare->SetValueInt(30);
    frameLayout->addWidget(bare);
    auto* disabled = new HDRSlider(frame, QStringLiteral("Gesperrt"), QStringLiteral("aus"), QStringLiteral("an"), true);
    // The value is set while the slider is still enabled, so the picture shows the disabled look
    // at a chosen position.
    disabled->SetValueInt(80);
    disabled->SetEnabled(false);
    frameLayout->addWidget(disabled);
    sliders->addWidget(frame);
    sliders->addStretch();
    grid->addLayout(sliders, 0, 1);

    window.resize(620, 520);
    window.show();
    // grab renders the window and its children into a pixmap itself, so it does not wait for the
    // window system to expose anything.
    const QImage image = window.grab().toImage();
    const QString path = QDir(hdrtest::artefactDir(QStringLiteral("widgets"))).filePath(QStringLiteral("toolkit.png"));
    // The plain picture is saved before the style sheet below is set, because that restyles the
    // very same widgets.
    ASSERT_TRUE(image.save(path)) << path.toStdString();

    // Under slider, spin box and background rules like those of the colour
    // theme, which the controls' own styles add to.
    window.setStyleSheet(ReplaceStyleSheetCodes(QStringLiteral(
        "QWidget { background: #STYLE_BACKGROUND; color: #STYLE_TEXTCOLOR; }"
        "QSlider::groove:horizontal { height: 3px; border: 1px solid #STYLE_BORDERCOLOR; border-radius: 2px;"
        " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #STYLE_BACKGROUND+1,"
        " stop:0.5 #STYLE_BACKGROUND+5, stop:1 #STYLE_BACKGROUND+9); }"
        "QSlider::handle:horizontal { width: 11px; margin: -5px 0; border-radius: 5px;"
        " background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #STYLE_MAINCOLOR-2,"
        " stop:0.5 #STYLE_MAINCOLOR, stop:1 #STYLE_MAINCOLOR-2); }"
        "QSpinBox { background: #STYLE_BACKGROUND+3; border: 1px solid #STYLE_BORDERCOLOR; }")));
    const QString themedPath =
        QDir(hdrtest::artefactDir(QStringLiteral("widgets"))).filePath(QStringLiteral("toolkit_themed.png"));
    // Only the style sheet has changed since the first picture, so any difference between the two
    // files comes from the theme rules.
    ASSERT_TRUE(window.grab().toImage().save(themedPath)) << themedPath.toStdString();

    // The modified spin box paints its number in the modified colour.
    const QImage spinPicture = modifiedSpin->grab().toImage();
    int reddish = 0;
    for (int y = 0; y < spinPicture.height(); ++y)
        for (int x = 0; x < spinPicture.width(); ++x)
        {
            const QColor c = spinPicture.pixelColor(x, y);
            // The condition adds 1 for a match and 0 otherwise. A pixel of (200, 40, 40) counts,
            // while (200, 120, 40) does not because its green is not below 100, and neither does
            // grey or white text.
            reddish += c.red() > 150 && c.green() < 100 && c.blue() < 100;
        }
    // At least four matching pixels are needed, so a few stray ones are not taken for a number.
    // Apart from the saving, this is the only result the test checks by itself; the rest is left
    // to the eye.
    EXPECT_GT(reddish, 3);
}
