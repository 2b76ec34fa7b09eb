// The stencil editor window: showing only on a usable picture, the stencil
// group's title, limits and editing threshold, the two display pictures,
// the size and move shortcuts from the shipped shortcut file, the delete-all
// question, recalculating all stencils, and a picture of the editor over a
// real photograph.
#include "tests/painter/stencil/stencilrecord.h"
#include "appwindows/ShortcutHelper.h"
#include "engine/render/RV_display.h"
#include "engine/render/RV_stencilcopy.h"
#include "model/stencildata.h"
#include "model/stencilrawdata.h"
#include "painter/hdrstencil.h"
#include "painter/hdrstencillabel.h"
#include "painter/hdrstencilpainter.h"
#include "painter/hdrstencilradarlabel.h"
#include "tests/support/diagnostics_capture.h"
#include "tests/support/harness.h"
#include "widgets/GUI_Slider.h"
#include "widgets/TW_Global.h"
#include "widgets/hdricons.h"
#include "widgets/hdrdialogservice.h"
#include "widgets/hdrslider.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QGroupBox>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <regex>
#include <vector>

namespace
{
const char* const kShippedShortcuts = "resources/settings/shortcuts.ini";

// Tells the window that the pointer has entered it, without moving a real pointer. The size and
// move shortcuts act on a stencil only after this, so tests also use its absence to stand for a
// pointer outside.
void enter(QWidget* w)
{
    QEnterEvent e(QPointF(10, 10), QPointF(10, 10), QPointF(w->mapToGlobal(QPoint(10, 10))));
    QApplication::sendEvent(w, &e);
}

// The editor on a textured 300 x 200 picture, its canvas measured on a
// 1000 x 800 screen (700 x 560).
struct Editor
{
    Editor() : picture(hdrtest::makeTexture(300, 200, 5))
    {
        // The canvas gets 0.7 of the given screen size, hence 700 x 560. The picture is not passed
        // here; it is lent to the window for the length of one Show call.
        painter = std::make_unique<CStencilPainter>(nullptr, QSize(1000, 800));
    }
    CStencilLabel* canvas() const { return painter->Canvas(); }

    // Runs Show() and calls `act` once the dialog is up; the cap only
    // guards against a hang.
    bool showAndDo(const std::function<void()>& act)
    {
        // Show blocks until the dialog closes, so the work has to run from a timer inside its
        // event loop. The poll retries every 10 ms until the window is visible, then runs `act`
        // and closes the dialog. The result stays false if `act` was not reached, so callers
        // assert it. A failing ASSERT inside `act` leaves just that function; the dialog is still
        // closed and the test goes on after Show.
        bool done = false;
        std::function<void()> poll;
        poll = [&] {
            if (painter->isVisible())
            {
                act();
                done = true;
                if (painter->isVisible())
                    painter->OnFinish();
                return;
            }
            QTimer::singleShot(10, poll);
        };
        QTimer::singleShot(0, poll);
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, painter.get(), [&] { painter->reject(); });
        // After two minutes the guard rejects the dialog, which makes Show return and turns a hang
        // into a failed test.
        guard.start(120000);
        painter->Show(picture.data(), (unsigned int)picture.width, (unsigned int)picture.height);
        return done;
    }

    hdrtest::Image picture;
    std::unique_ptr<CStencilPainter> painter;
};

// The ARGB words the editor shows for an RGB16 picture.
QImage displayed(const hdrtest::Image& image)
{
    // Uses the converter directly to get the words for comparison. They are packed without gaps,
    // while a QImage has its own line layout, so the rows are copied one by one.
    QImage out(image.width, image.height, QImage::Format_ARGB32);
    std::vector<uint32_t> words((size_t)image.width * image.height);
    RV_UI_ConvertRGB48toARGB8888(image.width, image.height, image.data(), words.data());
    for (int y = 0; y < image.height; ++y)
        std::memcpy(out.scanLine(y), words.data() + (size_t)y * image.width, (size_t)image.width * 4);
    return out;
}

bool samePixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return false;
    // A pixmap may come back in another 32-bit format than the expected image, so both are brought
    // to ARGB32 first. Comparing row by row over the used width leaves out padding at the line
    // ends.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    for (int r = 0; r < x.height(); ++r)
        if (std::memcmp(x.constScanLine(r), y.constScanLine(r), (size_t)x.width() * 4) != 0)
            return false;
    return true;
}
}  // namespace

TEST(StencilPainterWindow, ShowReturnsAtOnceWithoutAPictureOrSize)
{
    Editor ed;
    bool shown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, ed.painter.get(), [&] {
        shown = shown || ed.painter->isVisible();
        ed.painter->reject();
    });
    // With an interval of 0 the timer fires as soon as an event loop runs. If Show opened the
    // dialog after all, the timer would note it and reject it at once, so the test fails instead
    // of blocking.
    watch.start(0);
    struct Case
    {
        bool null;
        unsigned int w, h;
    };
    // Each case spoils one argument and keeps the other two usable, so the three checks in Show
    // are tested separately.
    for (const Case& c : {Case{true, 300, 200}, Case{false, 0, 200}, Case{false, 300, 0}})
    {
        ed.painter->Show(c.null ? nullptr : ed.picture.data(), c.w, c.h);
        EXPECT_FALSE(shown) << c.null << " " << c.w << "x" << c.h;
        EXPECT_FALSE(ed.painter->AreResourcesValid());
        EXPECT_EQ(nullptr, ed.painter->GetPixmap(0));
    }
    EXPECT_EQ(QStringLiteral("Stencil Painter"), ed.painter->windowTitle());
    EXPECT_EQ(700, ed.painter->Canvas()->width());
    EXPECT_EQ(560, ed.painter->Canvas()->height());
    // 226 / 181 = 1.249 against the canvas's 700 / 560 = 1.25; the size is in whole pixels.
    EXPECT_EQ(QSize(226, 181), ed.painter->Radar()->size());  // the canvas's aspect
}

TEST(StencilPainterWindow, TitleCountsTheStencilsAndTheGroupFollowsTheLimitAndTheEditingThreshold)
{
    Editor ed;
    // Stencils set before Show are kept when the window opens, which the title checked below
    // confirms.
    for (unsigned int i = 0; i < 3; ++i)
        ed.painter->SetStencilData(i, Record(0.2 + 0.25 * i, 0.5, 0.1, 0.1, 0.02f));
    ASSERT_TRUE(ed.showAndDo([&] {
        enter(ed.painter.get());
        ASSERT_TRUE(ed.canvas()->IsStencilEditEnabled()) << "opens just past the editing threshold";
        EXPECT_EQ(QStringLiteral("Korrektureinheiten ( 3/200 )"), ed.painter->StencilGroup()->title());
        EXPECT_FLOAT_EQ(1.0f, ed.painter->StencilGroup()->GetOpacity());
        EXPECT_TRUE(ed.painter->NewStencilButton()->isEnabled());
        EXPECT_TRUE(ed.painter->RecalcAllButton()->isEnabled());
        EXPECT_TRUE(ed.painter->DeleteAllButton()->isEnabled());
        // Without a selection the selection's controls wait.
        EXPECT_FALSE(ed.painter->DeleteButton()->isEnabled());
        EXPECT_FALSE(ed.painter->SelectedSizeSlider()->GetSlider()->isEnabled());
        // A stencil whose search is off offers the search again.
        ed.canvas()->Select(1);
        ed.painter->OnUpdate();
        EXPECT_TRUE(ed.painter->DeleteButton()->isEnabled());
        EXPECT_TRUE(ed.painter->BestMatchButton()->isEnabled());
        EXPECT_TRUE(ed.painter->SelectedSizeSlider()->GetSlider()->isEnabled());

        // Slots 3 to 198 bring the count to 199, which leaves one place, so the button must still
        // work. Slot 199 then takes the last one.
        for (unsigned int i = 3; i < 199; ++i)
            ed.painter->SetStencilData(i, Record(0.5, 0.5, 0.1, 0.1, 0.02f));
        ed.painter->OnUpdate();
        EXPECT_TRUE(ed.painter->NewStencilButton()->isEnabled()) << "199 stencils";
        ed.painter->SetStencilData(199, Record(0.5, 0.5, 0.1, 0.1, 0.02f));
        ed.painter->OnUpdate();
        EXPECT_EQ(QStringLiteral("Korrektureinheiten ( 200/200 )"), ed.painter->StencilGroup()->title());
        EXPECT_FALSE(ed.painter->NewStencilButton()->isEnabled());
        // Qt ignores click() on a disabled button, so the full list cannot be bypassed this way
        // and the mode stays off.
        ed.painter->NewStencilButton()->click();  // what the "newStencil" shortcut does
        EXPECT_FALSE(ed.painter->IsNewStencilMode());

        // Zoomed out below the threshold: the group fades and waits, the view
        // controls stay usable.
        ed.painter->ZoomSlider()->SetValueFloat(0.0f, false);
        ASSERT_FALSE(ed.canvas()->IsStencilEditEnabled());
        EXPECT_FLOAT_EQ(0.25f, ed.painter->StencilGroup()->GetOpacity());
        EXPECT_FLOAT_EQ(0.25f, ed.painter->SelectionLabel()->GetOpacity());
        EXPECT_FALSE(ed.painter->NewStencilButton()->isEnabled());
        EXPECT_FALSE(ed.painter->DeleteButton()->isEnabled());
        EXPECT_FALSE(ed.painter->BestMatchButton()->isEnabled());
        EXPECT_FALSE(ed.painter->NewSizeSlider()->GetSlider()->isEnabled());
        EXPECT_FALSE(ed.painter->SelectedSizeSlider()->GetSlider()->isEnabled());
        EXPECT_TRUE(ed.painter->ZoomSlider()->GetSlider()->isEnabled());
        EXPECT_TRUE(ed.painter->VariationButton()->isEnabled());
        EXPECT_TRUE(ed.painter->StencilsActiveButton()->isEnabled());
        EXPECT_TRUE(ed.painter->ShowSourcesButton()->isEnabled());
    }));
}

TEST(StencilPainterWindow, TheMainPictureCopiesFromTheUntouchedSourceAndTheOverviewNeverShowsStencils)
{
    Editor ed;
    // Stencil 1's source lies inside stencil 0's destination: copied from the
    // untouched picture it brings the original pixels, not stencil 0's patch.
    ed.painter->SetStencilData(0, Record(0.30, 0.50, 0.70, 0.30, 0.05f));
    ed.painter->SetStencilData(1, Record(0.60, 0.70, 0.31, 0.52, 0.03f));
    const SStencilRawData raw = ed.painter->CopyStencilRawData();
    hdrtest::Image expected = ed.picture;
    RV_UI_StencilCopyAll(raw.iCount, raw.afDestinationX, raw.afDestinationY, raw.afRadius, raw.afSourceX,
                         raw.afSourceY, 300, 200, expected.data(), ed.picture.data());
    // A second copy, so that after the showing the lent buffer itself can be compared byte for
    // byte.
    const hdrtest::Image untouched = ed.picture;
    ASSERT_TRUE(ed.showAndDo([&] {
        EXPECT_EQ(nullptr, ed.painter->GetPixmap(2));
        const QPixmap* main = ed.painter->GetPixmap(0);
        ASSERT_TRUE(GUI::IsPixmapValid(main));
        EXPECT_TRUE(samePixels(main->toImage(), displayed(expected)));
        EXPECT_FALSE(samePixels(main->toImage(), displayed(untouched)));
        EXPECT_TRUE(samePixels(ed.painter->GetPixmap(1)->toImage(), displayed(untouched)));

        // Stencils off: the plain picture, and the marks stay.
        ed.painter->StencilsActiveButton()->click();
        EXPECT_FALSE(ed.painter->AreStencilsEnabled());
        EXPECT_TRUE(samePixels(ed.painter->GetPixmap(0)->toImage(), displayed(untouched)));
        EXPECT_EQ(2u, ed.painter->GetNumStencils());
        // The variation view changes the main picture only.
        ed.painter->StencilsActiveButton()->click();
        ed.painter->VariationButton()->click();
        EXPECT_TRUE(ed.painter->IntensitySlider()->isEnabled());
        EXPECT_FALSE(samePixels(ed.painter->GetPixmap(0)->toImage(), displayed(expected)));
        EXPECT_TRUE(samePixels(ed.painter->GetPixmap(1)->toImage(), displayed(untouched)));
    }));
    EXPECT_EQ(0, std::memcmp(untouched.data(), ed.picture.data(), untouched.bytes())) << "never written";
    EXPECT_EQ(nullptr, ed.painter->GetPixmap(0)) << "the pictures live for one showing";
    EXPECT_FALSE(ed.painter->StencilPicture().IsValid()) << "the lent buffer is not kept";
    // The view switches survive until Clear.
    EXPECT_TRUE(ed.painter->IsVariationEnabled());
    // Clear empties the list and puts the switches back to their defaults: variation off, stencils
    // active.
    ed.painter->Clear();
    EXPECT_FALSE(ed.painter->IsVariationEnabled());
    EXPECT_TRUE(ed.painter->AreStencilsEnabled());
    EXPECT_EQ(0u, ed.painter->GetNumStencils());
}

TEST(StencilPainterWindow, ShippedShortcutsResizeAndMoveOnlyWithThePointerOverTheWindow)
{
    CShortcutHelper helper(hdrtest::sourcePath(QString::fromUtf8(kShippedShortcuts)));
    Editor ed;
    EXPECT_EQ(nullptr, ed.painter->Shortcut(0));
    ed.painter->CreateShortcuts(&helper);
    for (int i = 0; i < CStencilPainter::iSHORTCUTS; ++i)
        ASSERT_NE(nullptr, ed.painter->Shortcut(i)) << i;
    // The move shortcuts start at index 9. The three samples fit groups of four for the steps 1, 5
    // and 10, with right at offset 1, up at 2 and down at 3 in a group: 9 + 4 + 2 is Shift+Up.
    EXPECT_EQ(QKeySequence(Qt::Key_Right), ed.painter->Shortcut(9 + 1)->key());
    EXPECT_EQ(QKeySequence(Qt::SHIFT | Qt::Key_Up), ed.painter->Shortcut(9 + 6)->key());
    EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_Down), ed.painter->Shortcut(9 + 11)->key());

    // A radius whose slider fraction is exact (0.40): one step is 5 of 100.
    const float radius = SStencilData::PercentToRadiusRel(0.40f);
    ed.painter->SetStencilData(0, Record(0.5, 0.5, 0.2, 0.2, radius));
    ASSERT_TRUE(ed.showAndDo([&] {
        // Qt matches shortcuts against the active window, so key clicks would have no effect
        // before the window is active.
        QApplication::setActiveWindow(ed.painter.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(ed.painter.get(), 60000));
        auto dst = [&] { return QPointF(ed.canvas()->GetStencilData(0).m_dDstX, ed.canvas()->GetStencilData(0).m_dDstY); };
        ed.canvas()->Select(0);
        // Gives the template the same radius as the selected stencil, since the plus key changes
        // both and both are compared with the same value.
        ed.painter->NewSizeSlider()->SetValueFloat(0.40f, false);
        ASSERT_FLOAT_EQ(radius, ed.painter->NewStencilTemplate().m_fRadius);
        ed.painter->OnUpdate();

        // Outside the window only the zoom keys act.
        const QPointF start = dst();
        QTest::keyClick(ed.painter.get(), Qt::Key_Right);
        QTest::keyClick(ed.painter.get(), Qt::Key_Plus);
        EXPECT_EQ(start, dst());
        EXPECT_FLOAT_EQ(radius, ed.canvas()->GetStencilData(0).m_fRadius);
        const float zoom = ed.canvas()->GetZoomFactor();
        // Emits the shortcut's signal directly instead of pressing its key, which tests the action
        // whatever key the file assigns. Shortcut 1 zooms back out afterwards.
        ed.painter->Shortcut(0)->activated();
        EXPECT_FLOAT_EQ(zoom * 1.1f, ed.canvas()->GetZoomFactor());
        ed.painter->Shortcut(1)->activated();

        enter(ed.painter.get());
        ASSERT_TRUE(ed.canvas()->IsStencilEditEnabled());
        QTest::keyClick(ed.painter.get(), Qt::Key_Plus);
        EXPECT_NEAR(radius + 0.00205f, ed.canvas()->GetStencilData(0).m_fRadius, 1e-6f);
        EXPECT_NEAR(radius + 0.00205f, ed.painter->NewStencilTemplate().m_fRadius, 1e-6f);
        EXPECT_TRUE(ed.canvas()->GetStencilData(0).m_bFindBestMatch) << "a resized stencil looks for a new source";
        QTest::keyClick(ed.painter.get(), Qt::Key_Minus);
        EXPECT_NEAR(radius, ed.canvas()->GetStencilData(0).m_fRadius, 1e-6f);

        struct Move
        {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            int dx, dy;
        };
        // The steps are picture pixels, so they are divided by the picture's 300 x 200: one step
        // right adds 0.0033 to x, and ten up take 0.05 from y. The zoom does not enter into it.
        const Move moves[] = {{Qt::Key_Right, Qt::NoModifier, 1, 0},     {Qt::Key_Left, Qt::NoModifier, -1, 0},
                              {Qt::Key_Down, Qt::ShiftModifier, 0, 5},   {Qt::Key_Up, Qt::ShiftModifier, 0, -5},
                              {Qt::Key_Right, Qt::ControlModifier, 10, 0}, {Qt::Key_Up, Qt::ControlModifier, 0, -10}};
        for (const Move& m : moves)
        {
            const QPointF before = dst();
            QTest::keyClick(ed.painter.get(), m.key, m.modifiers);
            EXPECT_NEAR(before.x() + m.dx / 300.0, dst().x(), 1e-6) << m.key << " " << m.modifiers;
            EXPECT_NEAR(before.y() + m.dy / 200.0, dst().y(), 1e-6) << m.key << " " << m.modifiers;
            // A held key's repeats do not move it again.
            QTest::simulateEvent(ed.painter.get(), true, m.key, m.modifiers, QString(), true);
            QTest::simulateEvent(ed.painter.get(), false, m.key, m.modifiers, QString(), true);
            EXPECT_NEAR(before.x() + m.dx / 300.0, dst().x(), 1e-6) << "repeat " << m.key;
            EXPECT_NEAR(before.y() + m.dy / 200.0, dst().y(), 1e-6) << "repeat " << m.key;
        }

        // Next and previous wrap; delete removes the selected stencil.
        ed.painter->SetStencilData(1, Record(0.2, 0.8, 0.7, 0.2, 0.02f));
        ed.canvas()->Deselect();
        // With nothing selected, next starts at the first stencil and previous at the last, so the
        // delete below removes slot 1.
        QTest::keyClick(ed.painter.get(), Qt::Key_PageDown);
        EXPECT_EQ(0u, ed.canvas()->SelectedIdx());
        ed.canvas()->Deselect();
        QTest::keyClick(ed.painter.get(), Qt::Key_PageUp);
        EXPECT_EQ(1u, ed.canvas()->SelectedIdx());
        QTest::keyClick(ed.painter.get(), Qt::Key_Delete);
        EXPECT_EQ(1u, ed.painter->GetNumStencils());
    }));
}

TEST(StencilPainterWindow, DeleteAllAsksAndNeinKeepsEverything)
{
    Editor ed;
    ed.painter->SetStencilData(0, Record(0.3, 0.4, 0.7, 0.6, 0.03f));
    ed.painter->SetStencilData(1, Record(0.6, 0.4, 0.2, 0.6, 0.02f));
    std::vector<HDRDialogService::SQuestionRequest> asked;
    // The answerer reads this variable by reference, so the same handler first says no and later
    // yes.
    bool answer = false;
    HDRDialogService::SetQuestionAnswerer([&](const HDRDialogService::SQuestionRequest& r) {
        asked.push_back(r);
        return answer;
    });
    ASSERT_TRUE(ed.showAndDo([&] {
        // Switches the sources on before anything is deleted, so the check at the end can tell a
        // kept setting from one that was reset.
        ed.painter->ShowSourcesButton()->click();
        const SStencilRawData before = ed.painter->CopyStencilRawData();
        const float zoom = ed.canvas()->GetZoomFactor();
        ed.painter->DeleteAllButton()->click();
        ASSERT_EQ(1u, asked.size());
        EXPECT_EQ(QStringLiteral("Alle Korrekturen löschen"), asked[0].title);
        EXPECT_EQ(QStringLiteral("Sollen alle Korrekturen wirklich gelöscht werden?"), asked[0].text);
        EXPECT_EQ(QStringLiteral("Ja"), asked[0].yesText);
        EXPECT_EQ(QStringLiteral("Nein"), asked[0].noText);
        EXPECT_FALSE(asked[0].yesIsDefault);
        const SStencilRawData after = ed.painter->CopyStencilRawData();
        EXPECT_EQ(0, std::memcmp(&before, &after, sizeof(SStencilRawData)));
        EXPECT_EQ(2u, ed.painter->GetNumStencils());

        answer = true;
        ed.painter->DeleteAllButton()->click();
        EXPECT_EQ(0u, ed.painter->GetNumStencils());
        EXPECT_EQ(QStringLiteral("Korrektureinheiten ( 0/200 )"), ed.painter->StencilGroup()->title());
        EXPECT_FALSE(ed.painter->DeleteAllButton()->isEnabled());
        // The view settings stay.
        EXPECT_TRUE(ed.painter->ShowSources());
        EXPECT_FLOAT_EQ(zoom, ed.canvas()->GetZoomFactor());
    }));
    // The answerer is global and refers to locals of this test, so it has to be removed before
    // they go out of scope.
    HDRDialogService::SetQuestionAnswerer(nullptr);
}

TEST(StencilPainterWindow, RecalcAllSearchesEveryStencilAndReportsItsTime)
{
    Editor ed;
    hdrtest::DiagnosticsCapture capture;
    ASSERT_TRUE(ed.showAndDo([&] {
        // Called on an empty list. The final count of exactly one line proves that this call
        // printed nothing, because the button below accounts for the one that is found.
        ed.painter->OnRecalcAll();  // nothing to do, nothing printed
        ed.painter->SetStencilData(0, Record(0.3, 0.4, 0.9, 0.9, 0.03f, true));
        ed.painter->SetStencilData(1, Record(0.7, 0.6, 0.1, 0.1, 0.02f, false));
        ed.painter->OnUpdate();
        ed.painter->RecalcAllButton()->click();
        const SStencilData& searched = ed.painter->GetStencilData(0);
        EXPECT_TRUE(searched.m_dSrcX != 0.9 || searched.m_dSrcY != 0.9) << "the search moved the source";
        EXPECT_NEAR(0.1, ed.painter->GetStencilData(1).m_dSrcX, 1e-6) << "a stencil without search keeps its source";
    }));
    const std::regex line("OnRecalcAll: [0-9]+ ms");
    // regex_match needs the entire text to fit, so a message with anything before or after the
    // time would not be counted.
    int count = 0;
    for (const std::string& text : capture.texts())
        count += std::regex_match(text, line) ? 1 : 0;
    EXPECT_EQ(1, count);
}

// The editor over the first exposure of a real series with three stencils,
// the pointer over the window: written as PNG for a person to look at.
TEST(StencilPainterWindow, PictureOfTheEditorOnARealSeries)
{
    HDR_SKIP_WITHOUT_SERIES("desktop");
    const QString dir = hdrtest::sharedSeriesDir(QStringLiteral("desktop"));
    const QStringList files = QDir(dir).entryList({QStringLiteral("*.png"), QStringLiteral("*.jpg")}, QDir::Files,
                                                  QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    // Takes the middle entry of the list sorted by name, for instance index 2 of 5.
    hdrtest::Image picture = hdrtest::readImageFile(QDir(dir).filePath(files.value(files.size() / 2)));
    ASSERT_GT(picture.width, 0);
    HDRIcons::InitTheme();  // the program's icons, as the main window sets them
    CStencilPainter painter(nullptr, QSize(1400, 1000));
    // The first two records have (0, 0) as a mere starting value for the source; UpdateAllStencils
    // finds the real one while the window is open. The third has its search off and keeps the
    // source given here.
    painter.SetStencilData(0, Record(0.30, 0.40, 0.0, 0.0, 0.04f, true));
    painter.SetStencilData(1, Record(0.55, 0.55, 0.0, 0.0, 0.025f, true));
    painter.SetStencilData(2, Record(0.70, 0.30, 0.62, 0.22, 0.015f, false));
    QString written;
    bool done = false;
    std::function<void()> poll;
    poll = [&] {
        if (!painter.isVisible())
        {
            QTimer::singleShot(10, poll);
            return;
        }
        // The order matters for the picture. The search needs the window's picture, the enter
        // event makes the canvas draw its circles, and OnUpdate brings the controls in line with
        // the selection before the window is grabbed.
        painter.Canvas()->UpdateAllStencils();
        painter.Canvas()->Select(1);
        enter(&painter);
        painter.OnUpdate();
        EXPECT_EQ(QStringLiteral("Korrektureinheiten ( 3/200 )"), painter.StencilGroup()->title());
        // Lets pending layout and paint events run, so the grabbed picture shows the final state.
        QApplication::processEvents();
        written = QDir(hdrtest::artefactDir(QStringLiteral("stencilpainter"))).filePath(QStringLiteral("editor.png"));
        EXPECT_TRUE(painter.grab().save(written));
        done = true;
        painter.OnFinish();
    };
    QTimer::singleShot(0, poll);
    painter.Show(picture.data(), (unsigned int)picture.width, (unsigned int)picture.height);
    // Fails if Show returned without the poll having found the window visible, in which case no
    // picture was written.
    EXPECT_TRUE(done);
    std::printf("stencil editor picture: %s\n", qPrintable(written));
}
