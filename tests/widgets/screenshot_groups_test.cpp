// Renders the collapsible groups in a highlighted dock, exposure labels, a
// message box, an info dialog with its help column and the cursors into
// pictures under <temp>/hdrtessaly-tests/widgets/ for a person to look at
// (offscreen, or QT_QPA_PLATFORM=xcb xvfb-run ...).
#include "tests/widgets/widgetartefacts.h"
#include "tests/support/harness.h"
#include "tests/widgets/infohost_support.h"

#include "views/hdrexposurelabel.h"
#include "widgets/GUI_Slider.h"
#include "widgets/TW_Global.h"
#include "widgets/hdrcollapsible.h"
#include "widgets/hdrcursor.h"
#include "widgets/hdrdialogs.h"
#include "widgets/hdrdockwidget.h"
#include "widgets/hdricons.h"
#include "widgets/hdrinfodialog.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace
{
// The #STYLE_ codes, with their +3 or -2 suffixes, are no colours that Qt can parse, so this
// template has to go through GUI::ReplaceStyleSheetCodes before it reaches setStyleSheet, as both
// uses below do.
const char* const kThemeStyle =
    "QWidget { background: #STYLE_BACKGROUND; color: #STYLE_TEXTCOLOR; }"
    "QGroupBox { border: 1px solid #STYLE_BORDERCOLOR+3; border-radius: 4px; margin-top: 2px; }"
    "QDockWidget::title { background: #STYLE_MAINCOLOR-2; padding: 4px; }";

// Gives the dock a help text of its own. GetInfoText appends to the string instead of assigning
// it, so whatever the caller has already put there is kept.
class PictureDock : public HDRDockWidget
{
public:
    explicit PictureDock(QWidget* parent) : HDRDockWidget(QStringLiteral("Belichtungsreihe"), parent) {}
    void GetInfoText(QString& text) override
    {
        text += QStringLiteral("<h3>Belichtungsreihe</h3><p>Wählen Sie die Belichtungen, die in das HDR-Bild "
                               "eingehen. Ein Klick auf ein Vorschaubild zeigt es in der Vorschau.</p>");
    }
};

// Builds a ramp from left to right: red follows the ramp, green is the ramp brightened by one per
// row and blue runs the opposite way. A negative shift darkens the ramp, a positive one brightens
// it, and the clamps keep shifted values from wrapping round.
QPixmap gradientThumb(int w, int h, int shift)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // Multiplying before dividing keeps the integer ramp smooth, as x / w alone would be 0
            // in every column. With w = 96 and shift 0 the last column gives 95 * 255 / 96 = 252.
            const int v = std::clamp(x * 255 / w + shift, 0, 255);
            image.setPixel(x, y, qRgb(v, std::clamp(v + y, 0, 255), std::clamp(255 - v, 0, 255)));
        }
    return QPixmap::fromImage(image);
}

// The picture format follows from the suffix in name. ASSERT_TRUE needs a function returning void
// and leaves only this helper, so after a failed save the test is marked as failed but goes on to
// the next picture.
void saveGrab(QWidget* w, const char* name)
{
    const QString path = artefact(name);
    ASSERT_TRUE(w->grab().toImage().save(path)) << path.toStdString();
}
}  // namespace

TEST(ToolkitScreenshot, GroupsDockLabelsDialogsAndCursors)
{
    HDRIcons::InitTheme();
    // Must come before the cursor sheet at the end of the test, which reads the pixmaps and hot
    // spots of the static HDRCursor members.
    HDRCursor::Init();
    // Declared ahead of the window and the dialogs, so it is destroyed after them and is there for
    // as long as they live.
    widgetstest::RecordingInfoHost host;

    // A highlighted dock with an open modified group, a closed group and a
    // group whose folding is off, over exposure labels.
    QMainWindow window;
    window.setStyleSheet(GUI::ReplaceStyleSheetCodes(QLatin1String(kThemeStyle)));
    auto* dock = new PictureDock(&window);
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    auto* central = new QLabel(QStringLiteral("Vorschau"));
    central->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(central);

    // Each group is a child of the dock's content widget and is filled before it joins the content
    // layout. The order of the addWidget calls is the order in the picture.
    auto* open = new HDRCollapsible(dock->ContentWidget());
    open->SetHeader(QStringLiteral("Rauschminderung"));
    auto* strength = new GUI::CSlider(open, QStringLiteral("Stärke"), QStringLiteral("schwach"),
                                      QStringLiteral("stark"), QStringLiteral("%"), 0, 100);
    strength->SetValue(35, true);
    open->AddWidget(strength, true, true);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(4, 4, 4, 4);
    auto* checked = new HDRExposureLabel(open);
    checked->setPixmap(gradientThumb(96, 52, 0));
    checked->SetChecked(true);
    auto* unchecked = new HDRExposureLabel(open);
    // With a shift of -80 the columns 0 to 30 are clamped to a ramp value of 0 and the last one
    // reaches 252 - 80 = 172, so this thumb is clearly darker than the checked one.
    unchecked->setPixmap(gradientThumb(96, 52, -80));
    unchecked->SetChecked(false);
    auto* swatch = new HDRExposureLabelWeightColor(open);
    swatch->setStyleSheet(QStringLiteral("background: #c04040;"));
    row->addWidget(checked);
    row->addWidget(unchecked);
    row->addWidget(swatch);
    open->InsertLayout(row, true);
    open->SetModified(true);
    dock->ContentLayout()->addWidget(open);

    auto* closed = new HDRCollapsible(dock->ContentWidget());
    closed->SetHeader(QStringLiteral("Geisterbilder"));
    closed->AddWidget(new QLabel(QStringLiteral("versteckt")), true, true);
    closed->Collapse(false);
    dock->ContentLayout()->addWidget(closed);

    auto* fixed = new HDRCollapsible(dock->ContentWidget());
    fixed->SetHeader(QStringLiteral("Immer offen"));
    fixed->AddWidget(new QLabel(QStringLiteral("Faltung aus")), true, true);
    fixed->EnableCollapse(false);
    dock->ContentLayout()->addWidget(fixed);
    // The stretch takes up the spare height, so that the groups stay together at the top instead
    // of being spread over the dock.
    dock->ContentLayout()->addStretch();
    dock->SetHighlighted(true);

    window.resize(760, 520);
    window.show();
    // Lets the pending layout and paint events run, so that the grab shows the settled window.
    QApplication::processEvents();
    saveGrab(&window, "groups_dock.png");

    // A question box and an info dialog with its help column.
    HDRMessageBox box(&window, QMessageBox::Question, QStringLiteral("Undo-Speicherplatz"),
                      QStringLiteral("Wollen Sie die Undo-Punkte automatisch bereinigen lassen?"),
                      QStringLiteral("Ja"), QStringLiteral("Nein"));
    // Uses show, which returns at once. A modal exec would wait for a click that nobody makes in
    // an unattended run.
    box.show();
    QApplication::processEvents();
    saveGrab(&box, "messagebox.png");
    box.hide();

    // Set before the dialog and its info area are built, so that anything they ask the host
    // meanwhile already finds it checked.
    host.checked = true;
    HDRInfoDialog dialog(&window);
    auto* content = new QVBoxLayout;
    content->addWidget(new GUI::CSlider(&dialog, QStringLiteral("Radius"), QStringLiteral("klein"),
                                                QStringLiteral("groß"), QStringLiteral("px"), 1, 50));
    content->addWidget(new QPushButton(QStringLiteral("OK"), &dialog));
    content->addStretch();
    dialog.MainLayout()->addLayout(content);
    dialog.CreateInfoArea();
    dialog.setStyleSheet(GUI::ReplaceStyleSheetCodes(QLatin1String(kThemeStyle)));
    dialog.show();
    QApplication::processEvents();
    saveGrab(&dialog, "infodialog.png");
    dialog.done(QDialog::Accepted);

    // The cursors, three times enlarged over light and dark grounds, each hot
    // spot marked with a red square.
    const QCursor* cursors[] = {&HDRCursor::Arrow, &HDRCursor::Pipette, &HDRCursor::ClosedHand,
                                &HDRCursor::OpenHand, &HDRCursor::Cross, &HDRCursor::Paint,
                                &HDRCursor::PaintStamp, &HDRCursor::Smooth, &HDRCursor::SmoothStamp,
                                &HDRCursor::DeGhost, &HDRCursor::Clear, &HDRCursor::ClearStamp,
                                &HDRCursor::DragDirection};
    // A cursor takes 32 * 3 = 96 pixels and the other 8 leave a margin of 4 on each side, which
    // makes a cell of 104 and a sheet of 1352 by 208.
    const int cell = 32 * 3 + 8;
    // A new QImage has undefined pixels. The two fillRect calls below cover both rows completely,
    // so none of them reach the file.
    QImage sheet(cell * 13, cell * 2, QImage::Format_RGB32);
    {
        // The inner block ends the painter before the sheet is saved.
        QPainter p(&sheet);
        p.fillRect(0, 0, sheet.width(), cell, QColor(225, 225, 225));
        p.fillRect(0, cell, sheet.width(), cell, QColor(50, 50, 50));
        // The 13 here and in the sheet width must match the number of entries in cursors. A
        // further cursor needs all three changed.
        for (int i = 0; i < 13; ++i)
            for (int ground = 0; ground < 2; ++ground)
            {
                const QPoint at(i * cell + 4, ground * cell + 4);
                p.drawPixmap(QRect(at, QSize(96, 96)), cursors[i]->pixmap());
                p.setPen(Qt::red);
                p.setBrush(Qt::NoBrush);
                // The hot spot is scaled like the pixmap, so (16, 16) lands at (48, 48) in the
                // enlarged picture. A 2 by 2 outline covers 3 by 3 pixels, just the area of one
                // enlarged cursor pixel. This fits only pixmaps of 32 by 32, since others are
                // still stretched to 96.
                p.drawRect(QRect(at + cursors[i]->hotSpot() * 3, QSize(2, 2)));
            }
    }
    ASSERT_TRUE(sheet.save(artefact("cursors.png")));
}
