// Loading history entries back through the main window.
#include "tests/mainwindow/projects/projectwindow.h"

#include "model/historystore.h"
#include "tests/support/rawdevelopment_scope.h"

#include "engine/core/RV_settings.h"

#include <QTest>

#include <functional>

using namespace projecttest;

namespace
{
// Gives 0 when no series is loaded, so callers can compare counts without a null check.
int exposures(const Window& w)
{
    return w.window->ExposureSeries() ? (int)w.window->ExposureSeries()->m_vExposures.size() : 0;
}

// Compares the whole path as a string. With no series it returns false, so it can be polled while
// a load is still under way.
bool holds(const Window& w, const QString& path)
{
    if (w.window->ExposureSeries())
        for (const CExposure* e : w.window->ExposureSeries()->m_vExposures)
            if (e->m_sFilePath == path)
                return true;
    return false;
}

// Clears the entry first, so no key of an earlier one survives. The settings object writes its
// file at the latest when it is destroyed on return, so the entry is on disk before anything loads
// it.
void writeEntry(const CHistoryStore& store, int n, const QVariantMap& keys)
{
    QSettings s(store.EntryPath(n), QSettings::IniFormat);
    s.clear();
    s.setValue(QStringLiteral("ProductFamily"), 0);
    for (auto it = keys.begin(); it != keys.end(); ++it)
        s.setValue(it.key(), it.value());
}
}  // namespace

TEST(History, EntriesLoadTheirProjectOrTheirPicturesWithHistoryMakingOffMeanwhile)
{
    hdrtest::RAWDevelopmentScope raw;
    Window w;
    raw.state().m_bShowAgainCheckBox = false;
    const unsigned int savedAsk = RV_UI_GetAskForSaveProjectMode();
    RV_UI_SetAskForSaveProjectMode(0);

    w.loadSmallSeries();
    const QString project = w.save(QStringLiteral("Earlier.hdrTessaly"));
    ASSERT_TRUE(w.window->LastProjectSaveSucceeded()) << qPrintable(errors());
    // Starts from an empty window, so the three exposures found later can only come from the
    // entry.
    ASSERT_TRUE(w.window->newProject());
    ASSERT_EQ(exposures(w), 0);

    const CHistoryStore store;
    ASSERT_TRUE(QDir().mkpath(store.GetHistoryPath()));
    writeEntry(store, 1, {{"IsProject", true}, {"ProjectPath", project}});
    QStringList pictures;
    for (int i = 0; i < 2; ++i)
    {
        hdrtest::Image img = hdrtest::makeTexture(64, 48, 3 + i);
        for (uint16_t& v : img.pixels)
            v = (uint16_t)(v / (i + 1));
        pictures << w.dir.filePath(QStringLiteral("h%1.png").arg(i));
        ASSERT_TRUE(hdrtest::writeImageFile(img, pictures.last(), 8));
    }
    // The picture keys count from zero with five digits, and "Images" gives their number: 2 goes
    // with 00000 and 00001.
    writeEntry(store, 2, {{"IsProject", false}, {"Images", 2}, {"ImagePath_00000", pictures[0]},
                          {"ImagePath_00001", pictures[1]}});
    // Entries that name nothing: no file dialog, the loaded work stays.
    writeEntry(store, 3, {{"IsProject", true}});
    writeEntry(store, 4, {{"IsProject", false}, {"Images", 0}});
    store.SetHistoryIndex(4);

    // Off beforehand, so the 1 expected after the load must have been set by the load itself.
    RV_UI_SetCreateHistoryMode(0);
    w.window->LoadFromHistoryEntry(1);
    EXPECT_EQ(w.window->ProjectFilePath(), project);
    EXPECT_EQ(exposures(w), 3);
    EXPECT_EQ(RV_UI_GetCreateHistoryMode(), 1u);

    // The project brought its own RAW development settings back.
    raw.state().m_bShowAgainCheckBox = false;
    // This time by the entry's path instead of its number. The pictures may arrive after the call
    // returns, hence the wait for both.
    w.window->LoadFromHistoryEntry(store.EntryPath(2));
    ASSERT_TRUE(waitFor([&] { return holds(w, pictures[0]) && holds(w, pictures[1]); }));
    const CExposureSeries* loaded = w.window->ExposureSeries();

    for (int n : {3, 4})
    {
        w.window->LoadFromHistoryEntry(n);
        // Gives a load that was wrongly started time to show before the series is compared.
        QTest::qWait(50);
        EXPECT_EQ(w.window->ExposureSeries(), loaded) << n;
        EXPECT_TRUE(holds(w, pictures[0])) << n;
    }
    EXPECT_TRUE(w.fileRequests.isEmpty());

    // The two history commands have no work in this version.
    w.window->HistoryCreateEntry(true);
    w.window->historyShow();
    // Still the index set above: neither command may add an entry.
    EXPECT_EQ(store.GetHistoryIndex(), 4);
    RV_UI_SetAskForSaveProjectMode(savedAsk);
}
