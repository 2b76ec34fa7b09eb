// The files that earlier states of the program wrote (tests/data/corpus, one
// folder per state, each with the corpus.ini of what that state read back;
// see the corpus's README.md): their projects open with their undo points,
// the points restore, and an edit saves and opens again; their killed saves
// are settled by their state's rule and then save again; their home folders
// keep every key through a start of the program and an edit of the options,
// and their user presets load. Each test works on a copy whose files carry a
// time long past (as files an earlier version left behind do).
#include "tests/mainwindow/projects/projectwindow.h"

#include "engine/core/RV_settings.h"
#include "model/exposureseries.h"
#include "model/postprocessing.h"
#include "operators/hdrpresetgroupbox.h"
#include "operators/hdrpresetsdockwidget.h"
#include "settings/hdroptionswindow.h"
#include "tests/support/harness.h"
#include "views/hdrtimelinedockwidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace projecttest;

namespace
{
// The states of the corpus: their folders below tests/data/corpus.
QStringList corpusStates()
{
    const QString root = hdrtest::sourcePath(QStringLiteral("tests/data/corpus"));
    QStringList states;
    for (const QString& name : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (QFileInfo::exists(root + QLatin1Char('/') + name + QStringLiteral("/corpus.ini")))
            states << root + QLatin1Char('/') + name;
    return states;
}

// Copies a tree; every file gets a time long past.
void copyAged(const QString& from, const QString& to)
{
    const QDateTime past(QDate(2026, 12, 1), QTime(12, 0), Qt::UTC);
    QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        const QString path = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(path);
        if (QFileInfo(path).isDir())
        {
            ASSERT_TRUE(QDir().mkpath(target));
            continue;
        }
        ASSERT_TRUE(QFile::copy(path, target)) << path.toStdString();
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(past, QFileDevice::FileModificationTime));
    }
}

// The pixels of every exposure of the window's series, as the corpus's
// generator records them; "none" without a series.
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

// Saves the window's work as the project at path; whether it succeeded.
bool saveAs(Window& w, const QString& path)
{
    w.window->SetProjectFilePath(path);
    w.window->Actions().saveProjectAct->setEnabled(true);
    w.window->saveProjectFile();
    return w.window->LastProjectSaveSucceeded();
}

// Every key of every ini file below a folder, by file.
QMap<QString, QStringList> keysBelow(const QString& folder)
{
    QMap<QString, QStringList> keys;
    QDirIterator it(folder, {QStringLiteral("*.ini")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        const QString path = it.next();
        QStringList all = QSettings(path, QSettings::IniFormat).allKeys();
        all.sort();
        keys.insert(QDir(folder).relativeFilePath(path), all);
    }
    return keys;
}
}  // namespace

// A project of each state with three undo points, one made before there was
// a result (the earlier states wrote no thumbnail and no date for it): it
// opens with the pictures that state read, all three points are listed and
// each restores the pictures that state restored; the work changed and saved
// opens again with its pictures and its three points.
TEST(Corpus, ProjectsOfEarlierStatesOpenWithTheirUndoPointsRestoreAndSaveAgain)
{
    const QStringList states = corpusStates();
    ASSERT_FALSE(states.isEmpty());
    HDRTimelineDockWidget::SetFreeSpaceQuery([](const QString&) { return 500.0; });
    const unsigned int timelineMode = RV_UI_GetSaveTimeLineMode();
    RV_UI_SetSaveTimeLineMode(1);
    for (const QString& state : states)
    {
        SCOPED_TRACE(state.toStdString());
        const QSettings read(state + QStringLiteral("/corpus.ini"), QSettings::IniFormat);
        Window w;
        copyAged(state + QStringLiteral("/projects"), w.dir.filePath(QStringLiteral("p")));
        const QString path = w.dir.filePath(QStringLiteral("p/Abend.hdrTessaly"));
        w.window->OptionsWindow()->m_pUndoMaxAmount->setCurrentIndex(5);
        w.window->openProject(path);
        ASSERT_NE(w.window->ExposureSeries(), nullptr) << qPrintable(w.messages.join('|'));
        EXPECT_EQ(pixelDigest(*w.window), read.value(QStringLiteral("projects/pixels")).toString());
        HDRTimelineDockWidget* timeline = w.window->TimelineWindow();
        const int points = read.value(QStringLiteral("projects/points")).toInt();
        ASSERT_EQ(points, 3);
        ASSERT_EQ(timeline->ItemCount(), points);
        EXPECT_EQ(w.window->UndoLevel(), points - 1);
        for (int i = 0; i < points; ++i)
        {
            SCOPED_TRACE(testing::Message() << "point " << i);
            // The time of day as that state showed it (the date's form
            // follows the language).
            const QString caption = read.value(QStringLiteral("projects/point%1/caption").arg(i)).toString();
            EXPECT_EQ(timeline->ItemCaption(i).right(8), caption.right(8));
            w.messages.clear();
            timeline->SetRestoring(true);
            EXPECT_TRUE(w.window->RestoreTimeline(i)) << qPrintable(w.messages.join('|'));
            EXPECT_EQ(pixelDigest(*w.window), read.value(QStringLiteral("projects/point%1/pixels").arg(i)).toString());
            EXPECT_EQ(w.window->ProjectFilePath(), path);
        }

        // An edit saved over the project, and opened again.
        changePixels(*w.window);
        const QString edited = pixelDigest(*w.window);
        ASSERT_TRUE(saveAs(w, path)) << qPrintable(errors());
        w.window->clearUndo();
        w.window->openProject(path);
        ASSERT_NE(w.window->ExposureSeries(), nullptr) << qPrintable(w.messages.join('|'));
        EXPECT_EQ(pixelDigest(*w.window), edited);
        ASSERT_EQ(w.window->TimelineWindow()->ItemCount(), points);
        timeline->SetRestoring(true);
        EXPECT_TRUE(w.window->RestoreTimeline(0));
        EXPECT_EQ(pixelDigest(*w.window), read.value(QStringLiteral("projects/point0/pixels")).toString());
        w.window->clearUndo();
    }
    RV_UI_SetSaveTimeLineMode(timelineMode);
    HDRTimelineDockWidget::SetFreeSpaceQuery(nullptr);
}

namespace
{
// The entries of a folder.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}
}  // namespace

// The saves of each state killed at each of their steps, into an empty
// folder and over a project, with the state's markers (and, where a commit
// had its data in place, with the staged project file lost as well): opened
// from a copy, each is settled as that state settled it in place, giving
// the earlier project, the new one or none (a first save that did not get
// far); and then the work changed saves there and opens again. Only a copy
// of the first staged state's commit whose staged file is gone while the
// earlier data is still aside cannot be told apart (its marker names the
// staged file's inode): it is refused and left as it is.
TEST(Corpus, KilledSavesOfEarlierStatesAreSettledByTheirRuleAndSaveAgain)
{
    const QStringList states = corpusStates();
    ASSERT_FALSE(states.isEmpty());
    for (const QString& state : states)
    {
        const QSettings read(state + QStringLiteral("/corpus.ini"), QSettings::IniFormat);
        for (const QString& kind : {QStringLiteral("first"), QStringLiteral("later")})
        {
            const QString base = state + QStringLiteral("/killed/") + kind;
            const QString before = read.value(QStringLiteral("killed/%1/before").arg(kind)).toString();
            const QString done = read.value(QStringLiteral("killed/%1/done").arg(kind)).toString();
            ASSERT_TRUE(done.startsWith(QLatin1String("3:"))) << qPrintable(done);
            Window w;
            const QStringList kills =
                read.value(QStringLiteral("killed/%1/states").arg(kind)).toString().split(QLatin1Char(' '));
            ASSERT_GE(kills.size(), 4);
            for (const QString& kill : kills)
            {
                SCOPED_TRACE(QStringLiteral("%1, %2 save killed at %3").arg(state, kind, kill).toStdString());
                const QString folder = w.dir.filePath(kind + QLatin1Char('-') + kill);
                copyAged(base + QLatin1Char('/') + kill, folder);
                const QString path = folder + QStringLiteral("/Abend.hdrTessaly");
                const QStringList listing = folderListing(folder);
                const QString settled = read.value(QStringLiteral("killed/%1/%2").arg(kind, kill)).toString();
                const QByteArray marker = readFile(folder + QStringLiteral("/.Abend.commit"));
                const bool undecidable = marker.startsWith("commit ") &&
                                         QFileInfo::exists(folder + QStringLiteral("/.Abend.old.data")) &&
                                         !QFileInfo::exists(folder + QStringLiteral("/.Abend.saving.hdrTessaly")) &&
                                         marker.trimmed().split(' ').value(3).toLongLong() == QFileInfo(path).size();
                ASSERT_TRUE(w.window->newProject());
                w.messages.clear();
                w.window->openProject(path);
                const QString opened = pixelDigest(*w.window);
                if (undecidable)
                {
                    EXPECT_EQ(opened, QStringLiteral("none"));
                    EXPECT_EQ(folderListing(folder), listing);
                    continue;
                }
                const QString outcome = opened == QLatin1String("none") ? opened
                                        : opened == done                ? QStringLiteral("new")
                                        : opened == before              ? QStringLiteral("old")
                                                                        : opened;
                EXPECT_EQ(outcome, settled.startsWith(QLatin1String("none")) ? QStringLiteral("none") : settled)
                    << qPrintable(w.messages.join('|'));
                // The work changed is saved there and opens again.
                if (!w.window->ExposureSeries())
                    w.loadSmallSeries();
                changePixels(*w.window);
                const QString edited = pixelDigest(*w.window);
                ASSERT_TRUE(saveAs(w, path)) << qPrintable(errors());
                w.window->openProject(path);
                EXPECT_EQ(pixelDigest(*w.window), edited);
                EXPECT_EQ(entriesOf(folder), QStringList({"Abend.data", "Abend.hdrTessaly"}));
            }
        }
    }
}

// The home folder of each state (the program started, options changed, a
// user preset kept): the program starts on it and keeps every key of every
// settings file; the options it holds are those of that state, and an edit
// of them keeps every key with the new value in place; the user preset
// loads as a tile with its name and its operators.
TEST(Corpus, HomeFoldersOfEarlierStatesKeepEveryKeyThroughAStartAndAnEdit)
{
    const QStringList states = corpusStates();
    ASSERT_FALSE(states.isEmpty());
    const QString program =
        QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../app")).filePath(QStringLiteral("hdrtessaly3"));
    ASSERT_TRUE(QFileInfo::exists(program)) << program.toStdString();
    for (const QString& state : states)
    {
        SCOPED_TRACE(state.toStdString());
        const QSettings read(state + QStringLiteral("/corpus.ini"), QSettings::IniFormat);
        QTemporaryDir scratch;
        const QString home = scratch.filePath(QStringLiteral("home"));
        copyAged(state + QStringLiteral("/home"), home);
        const QMap<QString, QStringList> written = keysBelow(home);
        ASSERT_FALSE(written.isEmpty());
        const QString data = home + QStringLiteral("/.local/share/HDR Tessaly 3/");
        const QString options = data + QStringLiteral("options.ini");
        const QMap<QString, QVariant> optionValues = [&] {
            QMap<QString, QVariant> values;
            const QSettings file(options, QSettings::IniFormat);
            for (const QString& key : file.allKeys())
                values.insert(key, file.value(key));
            return values;
        }();
        ASSERT_FALSE(optionValues.isEmpty());

        // The program's own start.
        {
            QTemporaryDir shot;
            QProcess start;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("HOME"), home);
            environment.remove(QStringLiteral("XDG_DATA_HOME"));
            environment.remove(QStringLiteral("HDR_DIAGNOSTICS"));
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
            environment.insert(QStringLiteral("HDR_SCREENSHOT"), shot.filePath(QStringLiteral("window.png")));
            start.setProcessEnvironment(environment);
            start.setProcessChannelMode(QProcess::MergedChannels);
            start.start(program, {});
            ASSERT_TRUE(start.waitForFinished(-1));
            EXPECT_EQ(start.exitCode(), 0) << start.readAll().toStdString();
        }
        const QMap<QString, QStringList> started = keysBelow(home);
        for (auto it = written.cbegin(); it != written.cend(); ++it)
        {
            SCOPED_TRACE(it.key().toStdString());
            const QStringList now = started.value(it.key());
            for (const QString& key : it.value())
                EXPECT_TRUE(now.contains(key)) << key.toStdString();
        }
        {
            // The options keep their values, but for the OpenCL switch, which
            // follows the machine's devices.
            const QSettings file(options, QSettings::IniFormat);
            for (auto it = optionValues.cbegin(); it != optionValues.cend(); ++it)
            {
                if (it.key() != QLatin1String("OpenCL/activated"))
                {
                    EXPECT_EQ(file.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
                }
            }
        }

        // The options and presets as the window has them, and an edit.
        Window w(home);
        HDROptionsWindow* optionsWindow = w.window->OptionsWindow();
        EXPECT_EQ(optionsWindow->m_pUndoMaxAmount->currentIndex(),
                  read.value(QStringLiteral("home/undoMaximumIndex")).toInt());
        optionsWindow->m_pUndoMaxAmount->setCurrentIndex(1);
        optionsWindow->applyClicked();
        {
            const QSettings file(options, QSettings::IniFormat);
            for (auto it = optionValues.cbegin(); it != optionValues.cend(); ++it)
                EXPECT_TRUE(file.contains(it.key())) << it.key().toStdString();
            EXPECT_EQ(file.value(QStringLiteral("compression/undoamountindex")).toInt(), 1);
        }
        const QString name = read.value(QStringLiteral("home/preset/name")).toString();
        ASSERT_FALSE(name.isEmpty());
        const HDRPresetGroupBox* tile = nullptr;
        for (const HDRPresetGroupBox* t : w.window->PresetsDock()->Tiles())
            if (t->PostProcessing()->m_sSettingsPath == data + read.value(QStringLiteral("home/preset/file")).toString())
                tile = t;
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->PostProcessing()->GetDisplayName(), name);
        EXPECT_EQ((int)tile->PostProcessing()->m_vOperators.size(),
                  read.value(QStringLiteral("home/preset/operators")).toInt());
    }
}
