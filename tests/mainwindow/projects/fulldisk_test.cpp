// A full disk (ENOSPC) or a file size limit (EFBIG) during a project save,
// at every stage of it, and during an undo point: the earlier project and
// the earlier undo points stay byte for byte, nothing of the failed save is
// left, the progress display names the file and the reason and has ended, and
// the caller is told. Stages: the buffer files (raw and compressed), a preset
// section's file, the undo-point copies and "timeline.ini", the project file,
// the generation files and the commit's marker; one run under a real size
// limit (RLIMIT_FSIZE, SIGXFSZ ignored).
#include "tests/mainwindow/projects/projectwindow.h"

#include "model/postprocessing.h"
#include "model/project.h"
#include "model/projectfiles.h"
#include "services/hdrsafefile.h"
#include "operators/hdrpresetgroupbox.h"
#include "operators/hdrpresetsdockwidget.h"
#include "settings/hdroptionswindow.h"
#include "views/hdrtimelinedockwidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>

#include <csignal>

#include <sys/resource.h>

using namespace projecttest;

namespace
{
// The process's file size limit, put back on leaving; SIGXFSZ is ignored
// meanwhile, so that a write beyond it fails with EFBIG.
struct FileSizeLimit
{
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
    }
    rlimit m_previous{};
    void (*m_handler)(int) = nullptr;
};

// A window with a small merged series, two undo points to copy into the
// project and a changed preset tile, whose copy the presets section writes.
struct SavingWindow : Window
{
    SavingWindow()
    {
        loadSmallSeries();
        for (int i = 0; i < 2; ++i)
        {
            writeFile(userData() + QStringLiteral("temp%1/undo.dat").arg(i), QByteArray(200, (char)('a' + i)));
            writeFile(userData() + QStringLiteral("temp%1/datetime.ini").arg(i), "[General]\ndatetime=x\n");
        }
        window->setUndoLevel(1);
        const QVector<HDRPresetGroupBox*>& tiles = window->PresetsDock()->Tiles();
        EXPECT_FALSE(tiles.isEmpty());
        if (!tiles.isEmpty())
        {
            tiles[0]->ResetButton()->setEnabled(true);
            presetCopy = QFileInfo(tiles[0]->PostProcessing()->m_sSettingsPath).fileName();
        }
    }
    QString presetCopy;
};
}  // namespace

TEST(FullDisk, AProjectSaveThatFailsAtAnyStageLeavesTheEarlierProjectAsItWas)
{
    SavingWindow w;
    const QString path = w.save(QStringLiteral("Abend.hdrTessaly"));
    ASSERT_TRUE(w.window->LastProjectSaveSucceeded()) << qPrintable(errors());
    ASSERT_FALSE(w.presetCopy.isEmpty());
    ASSERT_TRUE(QFileInfo::exists(w.dir.filePath(QStringLiteral("Abend.data/")) + w.presetCopy));
    changePixels(*w.window);

    struct Case
    {
        QString file;    // the file whose writes fail
        qint64 after;    // bytes written before they fail
        int error;
        bool compressed;
        bool earlier;    // the earlier project was written by an earlier version (no generation)
        QString shown;   // the file the message names, in the project folder
    };
    const Case cases[] = {
        {"CMap0001.dat", 0, ENOSPC, true, false, "Abend.data/CMap0001.dat"},
        {"MWMap0002.dat", 10, EFBIG, true, false, "Abend.data/MWMap0002.dat"},
        {"CMap0000.dat", 5000, ENOSPC, false, false, "Abend.data/CMap0000.dat"},
        {w.presetCopy, 50, ENOSPC, true, false, "Abend.data/" + w.presetCopy},
        {"temp1/undo.dat", 10, ENOSPC, true, false, "Abend.data/temp1/undo.dat"},
        {"timeline.ini", 5, EFBIG, true, false, "Abend.data/timeline.ini"},
        {".Abend.saving.hdrTessaly", 200, ENOSPC, true, false, "Abend.hdrTessaly"},
        {".generation", 0, ENOSPC, true, false, "Abend.data/.generation"},
        {"Abend.data/.generation", 0, EFBIG, true, true, "Abend.data/.generation"},
        {".Abend.commit", 10, EFBIG, true, true, ".Abend.commit"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file.toStdString());
        hdrtest::BufferCompression compression(c.compressed ? 1 : 0, 6);
        if (c.earlier)
            QFile::remove(w.dir.filePath(QStringLiteral("Abend.data/.generation")));
        const QStringList before = folderListing(w.dir.path());
        clearRecorded();
        HDRSafeFile::FailWritesForTests(c.after, c.error, c.file);
        w.save(QStringLiteral("Abend.hdrTessaly"));
        HDRSafeFile::FailWritesForTests(-1, 0);

        EXPECT_FALSE(w.window->LastProjectSaveSucceeded());
        EXPECT_EQ(HDRProgressThread::Instance(), nullptr);
        EXPECT_EQ(folderListing(w.dir.path()).join('\n').toStdString(), before.join('\n').toStdString());
        const QString reported = errors();
        EXPECT_TRUE(reported.contains(QDir::toNativeSeparators(w.dir.filePath(c.shown)) + QStringLiteral(": ") +
                                      HDRSafeFile::ReasonText(c.error)))
            << qPrintable(reported);
        EXPECT_TRUE(reported.contains(QStringLiteral("die frühere Projektdatei bleibt unverändert")))
            << qPrintable(reported);
    }
    // Without the fault the same save goes through.
    w.save(QStringLiteral("Abend.hdrTessaly"));
    EXPECT_TRUE(w.window->LastProjectSaveSucceeded()) << qPrintable(errors());
    EXPECT_EQ(QDir(w.dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"Abend.data", "Abend.hdrTessaly", "shortcuts.ini"}));
}

namespace
{
// A section whose keys make the project file larger than its buffer files.
struct BulkySection : IProject
{
    void SaveProject(QSettings& settings, const QString&) const override
    {
        settings.setValue(QStringLiteral("Bulky/Text"), QString(40000, QLatin1Char('x')));
    }
    void LoadProject(QSettings&, const QString&) override {}
};
}  // namespace

// The same under a real size limit of the process: first so low that the
// buffer files fail, then just below the project file's size (larger than
// the buffer files), where Qt's ini writer cuts the file short and reports
// success.
TEST(FullDisk, AProjectSaveUnderAFileSizeLimitLeavesTheEarlierProjectAsItWas)
{
    SavingWindow w;
    const BulkySection bulky;
    const QString path = w.save(QStringLiteral("Abend.hdrTessaly"));
    ASSERT_TRUE(w.window->LastProjectSaveSucceeded()) << qPrintable(errors());
    changePixels(*w.window);
    const QStringList before = folderListing(w.dir.path());
    const struct
    {
        rlim_t limit;
        QString shown;
    } cases[] = {{1000, QStringLiteral("Abend.data/CMap000")},
                 {(rlim_t)QFileInfo(path).size() - 1, QStringLiteral("Abend.hdrTessaly")}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.limit);
        clearRecorded();
        {
            const FileSizeLimit scope(c.limit);
            w.save(QStringLiteral("Abend.hdrTessaly"));
        }
        EXPECT_FALSE(w.window->LastProjectSaveSucceeded());
        EXPECT_EQ(HDRProgressThread::Instance(), nullptr);
        EXPECT_EQ(folderListing(w.dir.path()).join('\n').toStdString(), before.join('\n').toStdString());
        EXPECT_TRUE(errors().contains(QDir::toNativeSeparators(w.dir.filePath(c.shown))));
        EXPECT_TRUE(errors().contains(QStringLiteral(": ") + HDRSafeFile::ReasonText(EFBIG))) << qPrintable(errors());
    }
    // The crash guard is told when its save failed.
    {
        const FileSizeLimit scope(1000);
        EXPECT_FALSE(w.window->SaveProjectFromFilePath(w.dir.filePath(QStringLiteral("Recover.hdrTessaly"))));
    }
    EXPECT_FALSE(QFileInfo::exists(w.dir.filePath(QStringLiteral("Recover.hdrTessaly"))));
    EXPECT_FALSE(QFileInfo::exists(w.dir.filePath(QStringLiteral("Recover.data"))));
}
