// Writes the files of one earlier state of the program for the corpus in
// tests/data/corpus (see its README.md). make-corpus builds this source in a
// temporary work tree of that state's commit, as the test program
// tests/mainwindow/corpusgen of that tree (so it uses that state's own code
// and test harness), and runs it with HDR_CORPUS_OUT naming the folder to
// fill; the program's own build never compiles it (its name ends in ".cc").
// It uses only what every state of the corpus has.
//
// What it writes below HDR_CORPUS_OUT:
//   projects/Abend.hdrTessaly, Abend.data/   a project saved with its three
//       undo points: point 0 made before there was a result, points 1 and 2
//       after one (the second after the pictures changed);
//   killed/first/<k>/, killed/later/<k>/     a save of the project "Abend"
//       into an empty folder or over the project of this state, killed before
//       its k-th step (a rename or removal in the project folder; "done": it
//       ran to its end, "before": the project it was saved over). "<k>-lost":
//       the state k with its staged project file lost as well;
//   home/                                    a home folder after a start of
//       the program and a session that changed options and kept a user
//       preset;
//   corpus.ini                               what this state read back: the
//       pixels of each project and restored undo point, and what opening
//       each killed save in place (where its markers' inodes still hold)
//       gave.
#include "tests/mainwindow/projects/projectwindow.h"

#include "engine/core/RV_settings.h"
#include "model/exposureseries.h"
#include "model/postprocessing.h"
#include "operators/hdrpresetsdockwidget.h"
#include "settings/hdroptionswindow.h"
#include "views/hdrtimelinedockwidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace projecttest;

// ---------------------------------------------------------------------------
// The kill: every rename and removal of the program passes here; while a
// save is watched, the k-th one in the project's folder (its own entries,
// the data folder's generation file, the first two removals in the earlier
// data folder moved aside) ends the process before it happens, as a kill
// would.

namespace
{
QByteArray s_watched;  // the project folder, while a save is watched
int s_killAt = 0;
int s_steps = 0;
int s_asideSteps = 0;

bool inProjectFolder(const char* path)
{
    if (s_watched.isEmpty() || !path)
        return false;
    const QByteArray p(path);
    if (!p.startsWith(s_watched + '/'))
        return false;
    const QByteArray rest = p.mid(s_watched.size() + 1);
    if (!rest.contains('/'))
        return true;
    if (rest == "Abend.data/.generation")
        return true;
    if (rest.startsWith(".Abend.old.data/"))
        return ++s_asideSteps <= 2;
    return false;
}

void step(const char* a, const char* b)
{
    if (s_killAt <= 0)
        return;
    const bool first = inProjectFolder(a);
    if ((first || inProjectFolder(b)) && ++s_steps == s_killAt)
        _exit(3);
}
}  // namespace

extern "C" int rename(const char* from, const char* to) noexcept
{
    step(from, to);
    return (int)::syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0);
}

extern "C" int renameat(int fromDir, const char* from, int toDir, const char* to) noexcept
{
    step(from, to);
    return (int)::syscall(SYS_renameat2, fromDir, from, toDir, to, 0);
}

extern "C" int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags) noexcept
{
    step(from, to);
    return (int)::syscall(SYS_renameat2, fromDir, from, toDir, to, flags);
}

extern "C" int unlink(const char* path) noexcept
{
    step(path, nullptr);
    return (int)::syscall(SYS_unlinkat, AT_FDCWD, path, 0);
}

extern "C" int rmdir(const char* path) noexcept
{
    step(path, nullptr);
    return (int)::syscall(SYS_unlinkat, AT_FDCWD, path, AT_REMOVEDIR);
}

namespace
{
// ---------------------------------------------------------------------------
// Helpers

QString env(const char* name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

// The pixels of every exposure of the window's series, as one digest;
// "none" without a series.
QString pixelDigest(HDRMainWindow& window)
{
    CExposureSeries* series = window.ExposureSeries();
    if (!series || series->m_vExposures.isEmpty())
        return QStringLiteral("none");
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const CExposure* e : series->m_vExposures)
    {
        const quint32 size[2] = {e->m_uiWidth, e->m_uiHeight};
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(size), sizeof size));
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(e->m_pusBuffer),
                                    (qsizetype)e->m_uiWidth * e->m_uiHeight * 3 * 2));
    }
    return QString::number(series->m_vExposures.size()) + QLatin1Char(':') +
           QString::fromLatin1(hash.result().toHex().left(32));
}

// Changes the pictures, and the exposures' weights, so that the project
// file differs as well (and in its length).
void changeThePixels(HDRMainWindow& window)
{
    for (CExposure* e : window.ExposureSeries()->m_vExposures)
    {
        for (size_t p = 0; p < (size_t)e->m_uiWidth * e->m_uiHeight * 3; p += 7)
            e->m_pusBuffer[p] ^= 0x0F0F;
        e->m_fGlobalWeight = 0.625f;
    }
}

void copyTree(const QString& from, const QString& to)
{
    QProcess cp;
    cp.start(QStringLiteral("cp"), {QStringLiteral("-a"), from, to});
    ASSERT_TRUE(cp.waitForFinished(-1));
    ASSERT_EQ(cp.exitCode(), 0) << cp.readAllStandardError().toStdString();
}

// Every entry below a folder with its size (not its bytes: a generation
// file holds a random number), to tell states apart.
QString shapeOf(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        const QString path = it.next();
        const QFileInfo info(path);
        out << QDir(folder).relativeFilePath(path) + QLatin1Char(' ') +
                   (info.isDir() ? QStringLiteral("/") : QString::number(info.size()));
    }
    out.sort();
    return out.join(QLatin1Char('\n'));
}

// A window of this state that opens the project at path and says what it
// read: the pixels, or "none" with what it was told.
QString openedPixels(const QString& path)
{
    Window w;
    w.window->openProject(path);
    const QString pixels = pixelDigest(*w.window);
    if (pixels != QLatin1String("none"))
        return pixels;
    QString said = w.messages.join(QLatin1Char('|')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    said.replace(QFileInfo(path).path(), QStringLiteral("<folder>"));
    return QStringLiteral("none: ") + said;
}

// ---------------------------------------------------------------------------
// The killed saves: a child (this program again) per kill point.

void killedSaveChild()
{
    const QString project = env("HDR_CORPUS_PROJECT");
    const int killAt = env("HDR_CORPUS_KILL_AT").toInt();
    Window w;
    w.loadSmallSeries();
    w.window->SetProjectFilePath(project);
    if (env("HDR_CORPUS_KIND") == QLatin1String("later"))
    {
        w.window->Actions().saveProjectAct->setEnabled(true);
        w.window->saveProjectFile();
        if (!w.window->LastProjectSaveSucceeded())
            _exit(1);
    }
    if (killAt < 0)
        _exit(0);
    changeThePixels(*w.window);
    w.window->Actions().saveProjectAct->setEnabled(true);
    s_watched = QFile::encodeName(QFileInfo(project).path());
    s_killAt = killAt;
    w.window->saveProjectFile();
    s_killAt = 0;
    std::fflush(nullptr);
    _exit(w.window->LastProjectSaveSucceeded() ? 0 : 1);
}

// 0 the save ended, 3 it was killed, anything else a failure.
int runKilledSave(const QString& folder, const QString& kind, int killAt)
{
    QDir().mkpath(folder);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HDR_CORPUS_ROLE"), QStringLiteral("kill"));
    environment.insert(QStringLiteral("HDR_CORPUS_PROJECT"), folder + QStringLiteral("/Abend.hdrTessaly"));
    environment.insert(QStringLiteral("HDR_CORPUS_KIND"), kind);
    environment.insert(QStringLiteral("HDR_CORPUS_KILL_AT"), QString::number(killAt));
    environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=Corpus.Write")});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit)
        return -1;
    return child.exitCode();
}

void writeKilledSaves(const QString& out, QSettings& manifest)
{
    for (const QString& kind : {QStringLiteral("first"), QStringLiteral("later")})
    {
        const QString base = out + QStringLiteral("/killed/") + kind;
        QString before = QStringLiteral("none");
        if (kind == QLatin1String("later"))
        {
            ASSERT_EQ(runKilledSave(base + QStringLiteral("/before"), kind, -1), 0);
            QTemporaryDir scratch;
            copyTree(base + QStringLiteral("/before"), scratch.filePath(QStringLiteral("p")));
            before = openedPixels(scratch.filePath(QStringLiteral("p/Abend.hdrTessaly")));
        }
        manifest.setValue(QStringLiteral("killed/%1/before").arg(kind), before);
        QStringList states;
        QString lastShape;
        for (int k = 1; k < 100; ++k)
        {
            const QString folder = base + QStringLiteral("/%1").arg(k);
            const int result = runKilledSave(folder, kind, k);
            ASSERT_TRUE(result == 0 || result == 3) << kind.toStdString() << " " << k << ": " << result;
            if (result == 0)
            {
                ASSERT_TRUE(QDir().rename(folder, base + QStringLiteral("/done")));
                break;
            }
            const QString shape = shapeOf(folder);
            if (shape == lastShape)
            {
                QDir(folder).removeRecursively();
                continue;
            }
            lastShape = shape;
            states << QString::number(k);
            // The new data in place and the staged project file lost.
            const QString stagedFile = folder + QStringLiteral("/.Abend.saving.hdrTessaly");
            if (QFileInfo::exists(folder + QStringLiteral("/.Abend.commit")) && QFileInfo::exists(stagedFile) &&
                !QFileInfo::exists(folder + QStringLiteral("/.Abend.saving.data")) &&
                QFileInfo::exists(folder + QStringLiteral("/Abend.data")))
            {
                const QString lost = folder + QStringLiteral("-lost");
                copyTree(folder, lost);
                ASSERT_TRUE(QFile::remove(lost + QStringLiteral("/.Abend.saving.hdrTessaly")));
                states << QString::number(k) + QStringLiteral("-lost");
            }
        }
        // Of the kills before the commit's marker was first there (the
        // staging on its way) the first and the last are kept.
        QStringList staging;
        for (const QString& state : states)
        {
            if (QFileInfo::exists(base + QLatin1Char('/') + state + QStringLiteral("/.Abend.commit")))
                break;
            staging << state;
        }
        for (int i = 1; i + 1 < staging.size(); ++i)
        {
            QDir(base + QLatin1Char('/') + staging[i]).removeRecursively();
            states.removeAll(staging[i]);
        }
        {
            QTemporaryDir scratch;
            copyTree(base + QStringLiteral("/done"), scratch.filePath(QStringLiteral("p")));
            manifest.setValue(QStringLiteral("killed/%1/done").arg(kind),
                              openedPixels(scratch.filePath(QStringLiteral("p/Abend.hdrTessaly"))));
        }
        manifest.setValue(QStringLiteral("killed/%1/states").arg(kind), states.join(QLatin1Char(' ')));
        // What this state makes of each, opened in place (its own markers
        // may name inodes, which only the place itself keeps); the corpus
        // keeps the state as the kill left it.
        for (const QString& state : states)
        {
            const QString folder = base + QLatin1Char('/') + state;
            const QString kept = folder + QStringLiteral(".kept");
            copyTree(folder, kept);
            const QString opened = openedPixels(folder + QStringLiteral("/Abend.hdrTessaly"));
            const QString done = manifest.value(QStringLiteral("killed/%1/done").arg(kind)).toString();
            const QString outcome = opened == done       ? QStringLiteral("new")
                                    : opened == before   ? QStringLiteral("old")
                                    : opened.startsWith(QLatin1String("none")) ? opened
                                                                                 : QStringLiteral("other ") + opened;
            manifest.setValue(QStringLiteral("killed/%1/%2").arg(kind, state), outcome);
            ASSERT_TRUE(QDir(folder).removeRecursively());
            ASSERT_TRUE(QDir().rename(kept, folder));
        }
    }
}

// ---------------------------------------------------------------------------
// A project with undo points before and after a result.

void writeProjects(const QString& out, QSettings& manifest)
{
    HDRTimelineDockWidget::SetFreeSpaceQuery([](const QString&) { return 500.0; });
    HDRMainWindow::SetScreenWidthForTimeline(1920);
    const unsigned int timelineMode = RV_UI_GetSaveTimeLineMode();
    RV_UI_SetSaveTimeLineMode(1);
    const QString folder = out + QStringLiteral("/projects");
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/Abend.hdrTessaly");
    {
        Window w;
        w.window->OptionsWindow()->m_pUndoMaxAmount->setCurrentIndex(5);
        w.loadSmallSeries();
        // Before there is a result: the merge stage is not shown and nothing
        // was post-processed yet.
        w.window->setUndo();
        manifest.setValue(QStringLiteral("projects/point0/thumbnail"),
                          QFileInfo::exists(w.userData() + QStringLiteral("temp0/undo.dat")));
        w.window->updateDockWidgets(1);
        w.window->UpdateHDRForced(true);
        w.window->setUndo();
        changeThePixels(*w.window);
        w.window->UpdateHDRForced(true);
        w.window->setUndo();
        manifest.setValue(QStringLiteral("projects/level"), w.window->UndoLevel());
        w.window->SetProjectFilePath(path);
        w.window->Actions().saveProjectAct->setEnabled(true);
        w.window->saveProjectFile();
        ASSERT_TRUE(w.window->LastProjectSaveSucceeded()) << qPrintable(errors());
        w.window->clearUndo();
    }
    // What this state reads back, from a copy: the project, its points and
    // each point restored.
    QTemporaryDir scratch;
    copyTree(folder, scratch.filePath(QStringLiteral("p")));
    Window w;
    w.window->OptionsWindow()->m_pUndoMaxAmount->setCurrentIndex(5);
    w.window->openProject(scratch.filePath(QStringLiteral("p/Abend.hdrTessaly")));
    manifest.setValue(QStringLiteral("projects/pixels"), pixelDigest(*w.window));
    HDRTimelineDockWidget* timeline = w.window->TimelineWindow();
    manifest.setValue(QStringLiteral("projects/points"), timeline->ItemCount());
    for (int i = 0; i < timeline->ItemCount(); ++i)
    {
        manifest.setValue(QStringLiteral("projects/point%1/caption").arg(i), timeline->ItemCaption(i));
        timeline->SetRestoring(true);
        w.window->RestoreTimeline(i);
        manifest.setValue(QStringLiteral("projects/point%1/pixels").arg(i), pixelDigest(*w.window));
    }
    w.window->clearUndo();
    RV_UI_SetSaveTimeLineMode(timelineMode);
    HDRTimelineDockWidget::SetFreeSpaceQuery(nullptr);
    HDRMainWindow::SetScreenWidthForTimeline(0);
}

// ---------------------------------------------------------------------------
// A home folder: the program started, then a session that changed options
// and kept a user preset.

void writeHome(const QString& out, QSettings& manifest)
{
    const QString home = out + QStringLiteral("/home");
    QDir().mkpath(home);
    {
        QTemporaryDir shot;
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        environment.remove(QStringLiteral("XDG_DATA_HOME"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HDR_SCREENSHOT"), shot.filePath(QStringLiteral("window.png")));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../app"))
                          .filePath(QStringLiteral("hdrtessaly3")),
                      {});
        ASSERT_TRUE(program.waitForFinished(-1));
        ASSERT_EQ(program.exitCode(), 0);
    }
    const QByteArray previousHome = qgetenv("HOME");
    const QByteArray previousData = qgetenv("XDG_DATA_HOME");
    qputenv("HOME", QFile::encodeName(home));
    qunsetenv("XDG_DATA_HOME");
    HDRDialogService::SetMessageAnswerer([](const HDRDialogService::SMessageRequest&) { return QMessageBox::Cancel; });
    HDRDialogService::SetQuestionAnswerer([](const HDRDialogService::SQuestionRequest&) { return false; });
    HDRDialogService::SetFileAnswerer([](const HDRDialogService::SFileRequest&) { return QStringList(); });
    {
        auto window = std::make_unique<HDRMainWindow>(HDRProgramRecords(), QString(), QStringLiteral("test system"));
        HDROptionsWindow* options = window->OptionsWindow();
        options->m_pUndoMaxAmount->setCurrentIndex(3);
        options->applyClicked();
        manifest.setValue(QStringLiteral("home/undoMaximumIndex"), 3);
        // A user preset: the first tile copied under a name of the user's,
        // as the tile's copy command does it.
        HDRPresetsDockWidget* presets = window->PresetsDock();
        ASSERT_FALSE(presets->Tiles().isEmpty());
        presets->copyPresetClicked(presets->Tiles().first(), QStringLiteral("Korpus-Vorlage"));
        const QStringList user =
            QDir(HDRMainWindow::UserDataPath()).entryList({QStringLiteral("pp_vu_*.ini")}, QDir::Files, QDir::Name);
        ASSERT_EQ(user.size(), 1);
        const QSettings preset(HDRMainWindow::UserDataPath() + user.first(), QSettings::IniFormat);
        manifest.setValue(QStringLiteral("home/preset/file"), user.first());
        manifest.setValue(QStringLiteral("home/preset/name"), preset.value(QStringLiteral("DisplayName")).toString());
        manifest.setValue(QStringLiteral("home/preset/operators"),
                          preset.childGroups().filter(QStringLiteral("Operator_")).size());
        window->close();
    }
    HDRDialogService::SetMessageAnswerer(nullptr);
    HDRDialogService::SetQuestionAnswerer(nullptr);
    HDRDialogService::SetFileAnswerer(nullptr);
    qputenv("HOME", previousHome);
    if (!previousData.isEmpty())
        qputenv("XDG_DATA_HOME", previousData);
    // The start-up log and pictures the program makes at every start are no
    // settings.
    QDirIterator logs(home, {QStringLiteral("startup.log")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (logs.hasNext())
        QFile::remove(logs.next());
}
}  // namespace

TEST(Corpus, Write)
{
    if (env("HDR_CORPUS_ROLE") == QLatin1String("kill"))
    {
        killedSaveChild();
        return;
    }
    const QString out = env("HDR_CORPUS_OUT");
    ASSERT_FALSE(out.isEmpty()) << "HDR_CORPUS_OUT names the folder to fill";
    QDir().mkpath(out);
    QSettings manifest(out + QStringLiteral("/corpus.ini"), QSettings::IniFormat);
    manifest.setValue(QStringLiteral("state/commit"), env("HDR_CORPUS_COMMIT"));
    writeProjects(out, manifest);
    writeKilledSaves(out, manifest);
    writeHome(out, manifest);
    manifest.sync();
}
