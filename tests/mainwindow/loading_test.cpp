// Loading pictures and series into the real main window: the 19 cap, the
// loader's check and its message, drag and drop, received messages with
// their engine switches, the picture file functions, and the whole road
// from a received message to a saved JPEG.
#include "app/hdrprogramrecords.h"
#include "mainwindow/hdrmainwindow.h"

#include "engine/core/RV_records.h"
#include "batch/hdrbatchwindow.h"
#include "model/exposure.h"
#include "model/exposureseries.h"
#include "model/mainwindowservices.h"
#include "model/postprocessing.h"
#include "services/hdrfolders.h"
#include "services/hdrprogressthread.h"
#include "services/options.h"
#include "settings/hdroptionswindow.h"
#include "tests/support/harness.h"
#include "tests/support/modal.h"
#include "tests/support/rawdevelopment_scope.h"
#include "views/hdrimagepreview.h"
#include "widgets/hdrdialogservice.h"

#include "engine/core/RV_settings.h"
#include "mainwindow/hdrinfodock.h"
#include "operators/hdrpresetsdockwidget.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCheckBox>
#include <QDialog>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QMutex>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
// Records every message posted to a progress display, with its type and the
// display's overall progress then.
QMutex g_messageMutex;
QStringList g_messages;
QList<unsigned int> g_messageTypes;
QList<float> g_progress;

struct SilentWindow : IProgressWindow
{
    unsigned int HighestType() const override { return 0; }
    void EnableContinueButton() override {}
};

IProgressWindow* recordingWindow(HDRProgressThread* display, const QString&)
{
    QObject::connect(display, &HDRProgressThread::sendMessage, [](SMessage m, f32 progress) {
        QMutexLocker lock(&g_messageMutex);
        g_messages << m.sText;
        g_messageTypes << m.uiType;
        g_progress << progress;
    });
    return new SilentWindow;
}

int countMessages(const QString& text)
{
    QMutexLocker lock(&g_messageMutex);
    return (int)std::count_if(g_messages.begin(), g_messages.end(), [&](const QString& m) { return m.contains(text); });
}

// Drops reach the window's handler directly (no drag is in progress offscreen).
class DropWindow : public HDRMainWindow
{
public:
    using HDRMainWindow::HDRMainWindow;
    using HDRMainWindow::dropEvent;
};

// A window in a temporary home; dialogs are answered and recorded, the RAW
// development dialog is not shown before loads, the first view is the
// exposure stage, real-time mode is on and preview mode off.
struct Loading
{
    Loading()
    {
        const QString ini = dir.filePath(QStringLiteral("shortcuts.ini"));
        QFile f(ini);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        HDRMainWindow::SetShortcutsIniPath(ini);
        HDRDialogService::SetQuestionAnswerer([this](const HDRDialogService::SQuestionRequest& q) {
            boxes << q.title + QStringLiteral(": ") + q.text;
            return false;
        });
        HDRDialogService::SetMessageAnswerer([this](const HDRDialogService::SMessageRequest& r) {
            boxes << r.title + QStringLiteral(": ") + r.text;
            return messageAnswer;
        });
        HDRDialogService::SetFileAnswerer([this](const HDRDialogService::SFileRequest& r) {
            dialogs << r.caption;
            return chosen;
        });
        HDRProgressThread::SetWindowFactory(recordingWindow);
        {
            QMutexLocker lock(&g_messageMutex);
            g_messages.clear();
            g_messageTypes.clear();
            g_progress.clear();
        }
        savedRawDev = RV_UI_GetRawDevOnLoadMode();
        savedAsk = RV_UI_GetAskForSaveProjectMode();
        savedSuppress = RV_UI_GetSuppressAutoSyntheticsMode();
        COptions::getInstance()->m_bPreviewMode = false;
        COptions::getInstance()->m_bRealTimeMode = true;
        window = std::make_unique<DropWindow>(HDRProgramRecords(), QString(), QStringLiteral("test system"));
        // The RAW development dialog (which the window has just read) is not shown before loads.
        raw.state().m_bShowAgainCheckBox = false;
    }
    ~Loading()
    {
        if (window)
            window->newProject();  // frees the series
        window.reset();
        HDRProgressThread::SetWindowFactory(nullptr);
        HDRMainWindow::SetShortcutsIniPath(QString());
        HDRDialogService::SetQuestionAnswerer(nullptr);
        HDRDialogService::SetMessageAnswerer(nullptr);
        HDRDialogService::SetFileAnswerer(nullptr);
        RV_UI_SetRawDevOnLoadMode(savedRawDev);
        RV_UI_SetAskForSaveProjectMode(savedAsk);
        RV_UI_SetSuppressAutoSyntheticsMode(savedSuppress);
    }
    HDRMainWindow& w() { return *window; }
    int counter(const char* key) const
    {
        return QSettings(HDRFolders::UserDataFolder() + QStringLiteral("statistic.ini"), QSettings::IniFormat)
            .value(QLatin1String(key))
            .toInt();
    }
    // Whether an exposure of the current series came from this file.
    bool holds(const QString& path) const
    {
        if (!window->ExposureSeries())
            return false;
        for (const CExposure* e : window->ExposureSeries()->m_vExposures)
            if (e->m_sFilePath == path)
                return true;
        return false;
    }
    int exposures() const
    {
        return window->ExposureSeries() ? (int)window->ExposureSeries()->m_vExposures.size() : 0;
    }
    // A 520 x 520 textured picture at the given brightness.
    QString picture(const QString& name, float gain)
    {
        hdrtest::Image img = hdrtest::makeTexture(520, 520, 11);
        for (uint16_t& v : img.pixels)
            v = (uint16_t)std::min(65535.0f, v * gain);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(hdrtest::writeImageFile(img, path, 8));
        return path;
    }
    QString notAPicture(const QString& name)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("this is no picture");
        return path;
    }
    void drop(const QList<QUrl>& urls)
    {
        QMimeData data;
        data.setUrls(urls);
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        window->dropEvent(&event);
    }

    hdrtest::TempHome home;
    QTemporaryDir dir;
    hdrtest::RAWDevelopmentScope raw;
    unsigned int savedRawDev = 0, savedAsk = 0, savedSuppress = 0;
    QStringList boxes;
    QMessageBox::StandardButton messageAnswer = QMessageBox::Ok;
    QStringList dialogs;
    QStringList chosen;
    std::unique_ptr<DropWindow> window;
};
}  // namespace

TEST(MainWindowLoading, CapAtNineteenChecksFirstAndKeepsTheSeriesWhenNothingIsReadable)
{
    Loading t;
    // A series is loaded; the dialog then returns 25 files of which the
    // first 19 are no pictures and the rest are.
    t.w().loadExposureLatitude({t.picture("a.png", 0.5f), t.picture("b.png", 1.0f)}, true);
    const int loaded = t.exposures();
    ASSERT_GE(loaded, 2);
    CExposureSeries* before = t.w().ExposureSeries();
    for (int i = 0; i < 25; ++i)
        t.chosen << (i < 19 ? t.notAPicture(QStringLiteral("n%1.jpg").arg(i)) : t.picture(QStringLiteral("p%1.png").arg(i), 1.0f));
    t.boxes.clear();
    t.w().Actions().loadExposureLatitudeAct->trigger();

    EXPECT_EQ(t.dialogs, QStringList{QStringLiteral("Belichtungsreihe laden")});
    EXPECT_EQ(t.boxes, QStringList{QStringLiteral("Hinweis: Es können maximal 19 Bilder geladen werden.")});
    EXPECT_EQ(t.counter("m_iExposureSeriesLoaded"), 1);  // the first load came without dialog
    EXPECT_EQ(t.counter("m_iExposureSeriesImagesLoaded"), 25);
    EXPECT_EQ(t.counter("m_iSeriesHighestImageAmount"), 25);
    // Only the first 19 were checked, each reported as no picture.
    EXPECT_EQ(countMessages(QStringLiteral(": Datei ist kein Bild")), 19);
    EXPECT_EQ(countMessages(QStringLiteral("n18.jpg: Datei ist kein Bild")), 1);
    // Nothing readable: the loaded series stays.
    EXPECT_EQ(t.w().ExposureSeries(), before);
    EXPECT_EQ(t.exposures(), loaded);

    // A cancelled dialog keeps it too.
    t.chosen.clear();
    t.w().Actions().loadImageAct->trigger();
    EXPECT_EQ(t.w().ExposureSeries(), before);
    EXPECT_EQ(t.dialogs.last(), QStringLiteral("Einzelbild laden"));
}

// A damaged picture loaded over unsaved, tone-mapped work (the single-picture
// command, "Nein" to the save question): the picture is named as damaged,
// and the series, its result and the preview stay as they were, the work
// still unsaved; an intact picture then replaces them.
TEST(MainWindowLoading, ADamagedPictureKeepsTheWorkItWouldReplace)
{
    Loading t;
    RV_UI_SetAskForSaveProjectMode(1);
    const QString a = t.picture("a.png", 0.6f), b = t.picture("b.png", 1.4f);
    t.w().loadExposureLatitude({a, b}, true);
    ASSERT_TRUE(t.holds(a) && t.holds(b));
    t.w().Actions().postProcessingAct->trigger();
    ASSERT_FALSE(t.w().IsExposureStage());
    t.w().EnableSaveProjectAction();  // an edit since
    CExposureSeries* work = t.w().ExposureSeries();
    const int exposures = t.exposures();
    int width = 0, height = 0;
    const unsigned short* shown = t.w().GetActualResultBuffer(&width, &height);
    ASSERT_NE(shown, nullptr);
    const std::vector<unsigned short> result(shown, shown + size_t(width) * size_t(height) * 3);
    const QImage preview = t.w().ImagePreview()->PreviewLabel()->pixmap().toImage();
    ASSERT_FALSE(preview.isNull());

    const QString cut = t.picture("cut.png", 1.0f), intact = t.picture("intact.png", 1.0f);
    {
        QFile f(cut);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(f.size() / 2));
    }
    t.messageAnswer = QMessageBox::No;
    t.chosen = {cut};
    t.boxes.clear();
    t.w().Actions().loadImageAct->trigger();

    EXPECT_EQ(t.boxes, QStringList{QStringLiteral("Warnung: Projekt nicht gespeichert. Speichern?")});
    EXPECT_EQ(countMessages(QStringLiteral("cut.png: Die Bilddatei ist beschädigt oder unvollständig und wird nicht "
                                           "geladen.")),
              1);
    ASSERT_EQ(t.w().ExposureSeries(), work);
    EXPECT_EQ(t.exposures(), exposures);
    EXPECT_TRUE(t.holds(a) && t.holds(b));
    EXPECT_FALSE(t.holds(cut));
    EXPECT_FALSE(t.w().IsExposureStage());
    EXPECT_TRUE(t.w().Actions().saveProjectAct->isEnabled()) << "still unsaved";
    EXPECT_FALSE(t.w().InfoDockStart()->isVisibleTo(&t.w())) << "not the start page";
    shown = t.w().GetActualResultBuffer(&width, &height);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(std::equal(result.begin(), result.end(), shown));
    EXPECT_EQ(t.w().ImagePreview()->PreviewLabel()->pixmap().toImage(), preview);

    // An intact picture replaces the work, asked once more.
    t.chosen = {intact};
    t.boxes.clear();
    t.w().Actions().loadImageAct->trigger();
    EXPECT_EQ(t.boxes.size(), 1);
    EXPECT_TRUE(t.holds(intact));
    EXPECT_FALSE(t.holds(a));
}

TEST(MainWindowLoading, ASeriesReplacesTheProjectAndShowsTheExposureStage)
{
    Loading t;
    const QStringList files = {t.picture("dark.png", 0.4f), t.picture("mid.png", 1.0f), t.notAPicture("x.jpg"),
                               t.picture("bright.png", 1.8f)};
    t.chosen = files;
    t.w().Actions().loadExposureLatitudeAct->trigger();
    ASSERT_EQ(t.exposures(), 3);
    EXPECT_EQ(HDRMainWindow::pathfromFolderSettings(QStringLiteral("lastDialogPath")), t.dir.path());
    EXPECT_TRUE(t.w().IsExposureStage());
    EXPECT_TRUE(t.w().ImagePreview()->isVisibleTo(&t.w()));
    EXPECT_FALSE(t.w().InfoDockStart()->isVisibleTo(&t.w()));
    for (QAction* a : {t.w().Actions().saveProjectAsAct, t.w().Actions().frameColorAct, t.w().Actions().setUndoAct, t.w().Actions().timelineWindowAct,
                       t.w().Actions().showInfoAct})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    int width = 0, height = 0;
    EXPECT_NE(t.w().GetActualHDRBuffer(&width, &height), nullptr);
    EXPECT_EQ(t.counter("m_iRawDevMotiv0") + t.counter("m_iRawDevMotiv1") + t.counter("m_iRawDevMotiv2"), 1);

    // A single picture replaces it, in the tone-mapping stage when the settings say so.
    t.w().OptionsWindow()->m_pAutoFirstImageComboBox->setCurrentIndex(1);
    // (A new series is told by what it holds: its address may be the old one's.)
    t.w().loadImage(files[1], true);
    ASSERT_NE(t.w().ExposureSeries(), nullptr);
    EXPECT_TRUE(t.holds(files[1]));
    EXPECT_FALSE(t.holds(files[0]));
    EXPECT_GE(t.exposures(), 1);
    EXPECT_FALSE(t.w().IsExposureStage());
    EXPECT_TRUE(t.w().PresetsDock()->isVisibleTo(&t.w()));
    EXPECT_EQ(t.counter("m_iSingleImagesLoaded"), 1);
}

TEST(MainWindowLoading, DropCases)
{
    Loading t;
    const QString a = t.picture("a.png", 0.6f), b = t.picture("b.png", 1.4f);
    // Two or more items: one series, whatever they are.
    t.drop({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b), QUrl::fromLocalFile(t.notAPicture("p.hdrTessaly"))});
    EXPECT_EQ(t.counter("m_iDragDropLoadSeries"), 1);
    EXPECT_EQ(t.counter("m_iExposureSeriesImagesLoaded"), 3);
    EXPECT_GE(t.exposures(), 2);
    // One picture: a new project with that picture.
    t.drop({QUrl::fromLocalFile(a)});
    EXPECT_EQ(t.counter("m_iDragDropLoadImage"), 1);
    ASSERT_NE(t.w().ExposureSeries(), nullptr);
    EXPECT_TRUE(t.holds(a));
    EXPECT_FALSE(t.holds(b));
    // One project file: counted and handed to the project opener; the series stays.
    CExposureSeries* series = t.w().ExposureSeries();
    t.drop({QUrl::fromLocalFile(t.dir.filePath("p.hdrTessaly"))});
    EXPECT_EQ(t.counter("m_iDragDropLoadProject"), 1);
    EXPECT_EQ(t.w().ExposureSeries(), series);
    // One folder: the series browser command runs 10 ms later, after the drop.
    hdrtest::ModalAnswerer closer([&](QWidget* window) {
        EXPECT_EQ(window, t.w().BatchWindow()) << hdrtest::modalName(window).toStdString();
        hdrtest::closeModal(window);
    });
    t.drop({QUrl::fromLocalFile(t.dir.path())});
    EXPECT_EQ(t.counter("m_iDragDropLoadFolder"), 1);
    EXPECT_EQ(t.counter("m_iImageBrowserOpened"), 0);
    EXPECT_TRUE(hdrtest::waitUntil([&] { return t.counter("m_iImageBrowserOpened") == 1; },
                                   QStringLiteral("the series browser")));
    // The browser starts a new project first; closed without a choice, it
    // leaves the new, empty project.
    EXPECT_TRUE(hdrtest::waitUntil([&] { return t.w().ExposureSeries() != series; }, QStringLiteral("a new project")));
    EXPECT_EQ(t.w().ExposureSeries(), nullptr);
    EXPECT_EQ(closer.Answered(), 1);
}

TEST(MainWindowLoading, ReceivedMessagesRestoreTheSwitchesAndWaitForTheBatch)
{
    Loading t;
    const QString a = t.picture("a.png", 0.6f), b = t.picture("b.png", 1.4f);
    const QString ppm = t.dir.filePath("plugin.ppm");
    ASSERT_TRUE(hdrtest::writeImageFile(hdrtest::makeTexture(520, 520, 3), ppm, 8));
    RV_UI_SetRawDevOnLoadMode(1);
    RV_UI_SetAskForSaveProjectMode(1);
    RV_UI_SetSuppressAutoSyntheticsMode(0);
    t.w().OptionsWindow()->m_pImportPreparationCheckBox->setChecked(false);

    t.w().InterpretReceivedMessage(a + QLatin1Char(' ') + b);
    EXPECT_EQ(t.exposures(), 2);  // no synthetic exposures for a received series
    EXPECT_EQ(t.w().WelcomeWindowShown(), 1);
    EXPECT_EQ(RV_UI_GetRawDevOnLoadMode(), 1u);
    EXPECT_EQ(RV_UI_GetAskForSaveProjectMode(), 1u);
    EXPECT_EQ(RV_UI_GetSuppressAutoSyntheticsMode(), 0u);

    t.w().InterpretReceivedMessage(ppm);
    EXPECT_EQ(t.counter("m_iImagesFromPlugin"), 1);
    EXPECT_TRUE(t.holds(ppm));

    // A list import: loaded, then the source folder and program are kept.
    const QString lif = t.dir.filePath("import.lif");
    {
        QFile f(lif);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("<LIF><SourceApplication>Lightroom</SourceApplication><ImportPath>%1</ImportPath>"
                               "<SourcePath>/Volumes/x</SourcePath><Image0000>a.png</Image0000>"
                               "<Image0001>b.png</Image0001></LIF>")
                    .arg(t.dir.path())
                    .toUtf8());
    }
    t.w().InterpretReceivedMessage(lif);
    EXPECT_EQ(t.exposures(), 2);
    EXPECT_EQ(t.w().LastSendToPath(), QStringLiteral("/Volumes/x/"));
    EXPECT_EQ(t.w().ImportApplication(), QStringLiteral("Lightroom"));
    EXPECT_EQ(t.counter("m_iLIFImports"), 1);
    EXPECT_EQ(t.counter("m_iLIFImagesLoaded"), 2);

    // While the batch window is open a message is refused, kept, and loaded
    // once the window has closed.
    CExposureSeries* series = t.w().ExposureSeries();
    t.boxes.clear();
    t.w().BatchWindow()->show();
    t.w().InterpretReceivedPaths({a});
    EXPECT_EQ(t.boxes, QStringList{QStringLiteral(
                           "Ladevorgang abgelehnt: Der Ladevorgang konnte nicht während des Batch ausgeführt werden.")});
    EXPECT_EQ(t.w().ExposureSeries(), series);
    t.w().BatchWindow()->done(0);
    EXPECT_TRUE(hdrtest::waitUntil([&] { return t.holds(a) && !t.holds(b); }, QStringLiteral("the held message")));
    EXPECT_TRUE(t.w().HeldMessages().isEmpty());
}

// Hostile list-import files handed over: what they cannot give is said in
// one box, the pictures they do give load, and a list without a loadable
// picture loads nothing and opens no picture dialog.
TEST(MainWindowLoading, HostileListsSayWhatTheyCouldNotGive)
{
    Loading t;
    const QString a = t.picture("a.png", 0.6f), b = t.picture("b.png", 1.4f);
    RV_UI_SetAskForSaveProjectMode(0);
    struct Case
    {
        const char* name;
        QByteArray text;
        QStringList loaded;
        QStringList said;  // parts of the box, in order; empty: no box
    };
    const QByteArray folder = t.dir.path().toUtf8();
    const Case cases[] = {
        {"clean", "<r><ImportPath>" + folder + "</ImportPath><Image0000>a.png</Image0000><Image0001>b.png</Image0001></r>",
         {a, b}, {}},
        {"escapes",
         "<r><Image0000>a.png</Image0000><ImportPath>" + folder +
             "</ImportPath><Image0001>../b.png</Image0001><Image0002>a.png</Image0002><Image0003>b.png</Image0003></r>",
         {a, b}, {"Listenimport: Bilder ohne Importordner oder außerhalb davon wurden nicht geladen: a.png, ../b.png"}},
        {"nothing", "<r><Image0000>" + folder + "/a.png</Image0000></r>", {},
         {"Listenimport: Bilder ohne Importordner", "Die Listendatei nennt kein Bild, das geladen werden kann."}},
        {"relative folder", "<r><ImportPath>photos</ImportPath><Image0000>a.png</Image0000></r>", {},
         {"Listenimport: Der Importordner ist kein absoluter Pfad und wurde abgelehnt: \"photos\"",
          "Bilder ohne Importordner oder außerhalb davon wurden nicht geladen: a.png",
          "Die Listendatei nennt kein Bild, das geladen werden kann."}},
        // Refused before the reader reads the document type or builds the
        // text of a thousand references to an entity of 4 000 characters:
        // nothing loads, the box says why.
        {"document type",
         "<!DOCTYPE r [<!ENTITY e \"" + QByteArray(4000, '1') + "\">]><r><ImportPath>" + folder +
             "</ImportPath><Image0000>a.png</Image0000><ImageCount>" + QByteArray("&e;").repeated(1000) +
             "</ImageCount></r>",
         {}, {"Listenimport: Die Listendatei hat eine Dokumenttypdeklaration und wurde nicht gelesen."}},
        {"entity", "<r><ImportPath>" + folder + "</ImportPath><Image0000>&auml;.png</Image0000></r>", {},
         {"Listenimport: Die Listendatei verwendet die Entität \"auml\" und wurde nicht gelesen."}},
        // Reading ends before a start tag of a thousand attributes, keeping
        // what came before; the box says where.
        {"beyond the reader's limits",
         "<r><ImportPath>" + folder + "</ImportPath><Image0000>a.png</Image0000>\n<b" +
             QByteArray(" a=\"\"").repeated(1000) + "/><Image0001>b.png</Image0001></r>",
         {a},
         {"Listenimport: Die Listendatei überschreitet in Zeile 2 die Grenzen des Lesers: nur, was davor steht, "
          "wurde gelesen."}},
        {"late folder",
         "<r><ImportPath>" + folder + "</ImportPath><Image0000>a.png</Image0000><ImportPath>/elsewhere</ImportPath>"
                                      "<Image0001>b.png</Image0001></r>",
         {a, b}, {"Listenimport: Nur die erste Angabe vor den Bildern zählt; nicht beachtet: ImportPath"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        t.w().newProject();
        t.boxes.clear();
        t.dialogs.clear();
        const QString lif = t.dir.filePath(QLatin1String(c.name) + ".lif");
        {
            QFile f(lif);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.text);
        }
        t.w().InterpretReceivedMessage(lif);
        for (const QString& path : {a, b})
            EXPECT_EQ(t.holds(path), c.loaded.contains(path)) << path.toStdString();
        if (c.loaded.isEmpty())
        {
            EXPECT_EQ(t.exposures(), 0);
        }
        EXPECT_TRUE(t.dialogs.isEmpty());
        if (c.said.isEmpty())
        {
            EXPECT_TRUE(t.boxes.isEmpty()) << t.boxes.join('|').toStdString();
        }
        else
        {
            ASSERT_EQ(t.boxes.size(), 1) << t.boxes.join('|').toStdString();
            int from = 0;
            for (const QString& part : c.said)
            {
                from = t.boxes[0].indexOf(part, from);
                EXPECT_GE(from, 0) << part.toStdString() << " in " << t.boxes[0].toStdString();
            }
        }
    }

    // 100 MB of one repeated image: the pictures of its first megabyte load,
    // the box says the file was cut.
    t.w().newProject();
    t.boxes.clear();
    const QString big = t.dir.filePath("big.lif");
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<r><ImportPath>" + folder + "</ImportPath><Image0001>b.png</Image0001>");
        const QByteArray chunk = QByteArray("<Image0000>a.png</Image0000>").repeated(1 << 15);
        while (f.size() < (100 << 20))
            f.write(chunk);
        f.write("</r>");
    }
    t.w().InterpretReceivedMessage(big);
    EXPECT_TRUE(t.holds(a) && t.holds(b));
    EXPECT_EQ(t.boxes, QStringList{QStringLiteral("Listenimport: Die Listendatei ist größer als 1 MB: nur ihr Anfang wurde gelesen.")});
}

TEST(MainWindowLoading, UnsavedWorkIsAskedAboutBeforeQuitOrAHandOver)
{
    Loading t;
    const QString a = t.picture("a.png", 0.6f), b = t.picture("b.png", 1.4f);
    const QString c = t.picture("c.png", 0.8f), d = t.picture("d.png", 1.2f);
    RV_UI_SetAskForSaveProjectMode(1);
    t.w().InterpretReceivedPaths({a, b});
    ASSERT_TRUE(t.holds(a));
    t.w().EnableSaveProjectAction();  // an edit since
    CExposureSeries* edited = t.w().ExposureSeries();
    const QString question = QStringLiteral("Warnung: Projekt nicht gespeichert. Speichern?");
    auto quit = [&t] {
        QCloseEvent close;
        QApplication::sendEvent(&t.w(), &close);
        return close.isAccepted();
    };

    // "Abbrechen" keeps the series, for a hand-over and for quitting.
    t.messageAnswer = QMessageBox::Cancel;
    t.boxes.clear();
    t.w().InterpretReceivedPaths({c, d});
    EXPECT_EQ(t.boxes, QStringList{question});
    EXPECT_EQ(t.w().ExposureSeries(), edited);
    EXPECT_TRUE(t.holds(a));
    EXPECT_FALSE(t.holds(c));
    t.boxes.clear();
    EXPECT_FALSE(quit());
    EXPECT_EQ(t.boxes, QStringList{question});
    EXPECT_EQ(t.w().ExposureSeries(), edited);

    // "Ja" whose save dialog is cancelled saves nothing and keeps it too.
    t.messageAnswer = QMessageBox::Yes;
    t.chosen.clear();
    EXPECT_FALSE(quit());
    EXPECT_EQ(t.w().ExposureSeries(), edited);

    // "Nein" followed by a cancelled RAW development dialog keeps it as well.
    t.messageAnswer = QMessageBox::No;
    RV_UI_SetRawDevOnLoadMode(1);
    t.raw.state().m_bShowAgainCheckBox = true;
    {
        hdrtest::ModalAnswerer rejecter(hdrtest::closeModal);
        t.boxes.clear();
        t.w().InterpretReceivedPaths({c, d});
        EXPECT_EQ(rejecter.Answered(), 1) << rejecter.Names().join(QLatin1Char(' ')).toStdString();
    }
    t.raw.state().m_bShowAgainCheckBox = false;
    EXPECT_EQ(t.boxes.count(question), 1);
    EXPECT_EQ(t.w().ExposureSeries(), edited);
    EXPECT_TRUE(t.holds(a));
    EXPECT_FALSE(t.holds(c));

    // "Nein": the handed-over pictures replace it, asked once.
    t.messageAnswer = QMessageBox::No;
    t.boxes.clear();
    t.w().InterpretReceivedPaths({c, d});
    EXPECT_EQ(t.boxes.count(question), 1);
    EXPECT_TRUE(t.holds(c));

    // Saved since (nothing left to save): quitting asks nothing.
    t.w().Actions().saveProjectAct->setEnabled(false);
    t.boxes.clear();
    EXPECT_TRUE(quit());
    EXPECT_FALSE(t.boxes.contains(question));
}

// A series with damaged pictures loads through the window's load action
// without them: every picture that is not loaded is named with its reason
// (damaged, no permission), no console line reaches the progress display,
// and the display ends with the merge at its end.
TEST(MainWindowLoading, FailedPicturesAreNamedWithTheirReasonAndTheProgressEnds)
{
    Loading t;
    const QString dark = t.picture("dark.jpg", 0.4f), bright = t.picture("bright.jpg", 1.8f);
    const QString cut = t.picture("cut.jpg", 1.0f), head = t.picture("head.jpg", 1.0f);
    const QString locked = t.picture("locked.jpg", 1.2f);
    for (const auto& [path, size] : {std::pair<QString, qint64>{cut, -1}, {head, 200}})
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(size < 0 ? f.size() / 2 : size));
    }
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
    // The system administrator reads every file whatever its permissions.
    const bool permissionsHold = !QFile(locked).open(QIODevice::ReadOnly);
    t.chosen = {dark, cut, head, locked, bright};
    t.w().Actions().loadExposureLatitudeAct->trigger();

    EXPECT_TRUE(t.holds(dark));
    EXPECT_TRUE(t.holds(bright));
    EXPECT_FALSE(t.holds(cut));
    EXPECT_FALSE(t.holds(head));
    EXPECT_EQ(t.holds(locked), !permissionsHold);
    const QString damaged = QStringLiteral(": Die Bilddatei ist beschädigt oder unvollständig und wird nicht geladen.");
    EXPECT_EQ(countMessages(QStringLiteral("cut.jpg") + damaged), 1);
    EXPECT_EQ(countMessages(QStringLiteral("head.jpg") + damaged), 1);
    if (permissionsHold)
    {
        EXPECT_EQ(countMessages(QStringLiteral("locked.jpg: Die Datei darf nicht gelesen werden (keine Berechtigung).")),
                  1);
    }

    QMutexLocker lock(&g_messageMutex);
    const QRegularExpression internal(QStringLiteral("RV_|_size|Megapixel/s|\\d ms\\b|\\*\\*\\*|Premature|JPEG"));
    for (int i = 0; i < g_messages.size(); ++i)
    {
        EXPECT_FALSE(internal.match(g_messages[i]).hasMatch()) << g_messages[i].toStdString();
        // An error names its file.
        if (g_messageTypes[i] == 2)
        {
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^(cut|head|locked)\\.jpg: ")).match(g_messages[i]).hasMatch())
                << g_messages[i].toStdString();
        }
    }
    // The merge ends the display's progress, and the display is gone.
    ASSERT_FALSE(g_messages.isEmpty());
    EXPECT_EQ(g_messages.last(), QStringLiteral("HDR-Berechnung abgeschlossen"));
    EXPECT_FLOAT_EQ(g_progress.last(), 1.0f);
    EXPECT_EQ(HDRProgressThread::Instance(), nullptr);
}

TEST(MainWindowPictures, LoadImageToRGB48BufferCodesInOrder)
{
    Loading t;
    const QString file = t.picture("p.png", 1.0f);
    std::vector<unsigned short> buffer(40 * 30 * 3, 7);
    int fw = -5, fh = -5;
    struct Case
    {
        QString path;
        int width;
        unsigned short* buffer;
        int code;
    } cases[] = {
        {QString(), 0, nullptr, -2},
        {QString(), 0, buffer.data(), -7},
        {QString(), 40, buffer.data(), -8},
        {t.notAPicture("n.xyz"), 40, buffer.data(), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(t.w().LoadImageToRGB48Buffer(c.path, c.width, 30, c.buffer, &fw, &fh), c.code) << c.code;
    // Failures leave the buffer and the out-values alone.
    EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](unsigned short v) { return v == 7; }));
    EXPECT_EQ(fw, -5);
    ASSERT_EQ(t.w().LoadImageToRGB48Buffer(file, 40, 30, buffer.data(), &fw, &fh), 0);
    EXPECT_EQ(fw, 520);
    EXPECT_EQ(fh, 520);
    EXPECT_GT(std::count_if(buffer.begin(), buffer.end(), [](unsigned short v) { return v != 7; }), 3000);
}

TEST(MainWindowPictures, RightSideTopTurnsClockwiseWhenTheBoxIsChecked)
{
    Loading t;
    const hdrtest::Image img = hdrtest::makeTexture(8, 5, 4);
    for (bool on : {true, false})
    {
        t.raw.state().m_bOrientationCheckBox = on;
        FIBITMAP* bitmap = HDRMainWindowServices::CreateBitmapFromRGB16(img.data(), img.width, img.height, 16);
        ASSERT_NE(bitmap, nullptr);
        FITAG* tag = FreeImage_CreateTag();
        const unsigned short six = 6;
        FreeImage_SetTagKey(tag, "Orientation");
        FreeImage_SetTagID(tag, 0x0112);
        FreeImage_SetTagType(tag, FIDT_SHORT);
        FreeImage_SetTagCount(tag, 1);
        FreeImage_SetTagLength(tag, 2);
        FreeImage_SetTagValue(tag, &six);
        FreeImage_SetMetadata(FIMD_EXIF_MAIN, bitmap, "Orientation", tag);
        EXPECT_STREQ(FreeImage_TagToString(FIMD_EXIF_MAIN, tag), "right side, top");
        FreeImage_DeleteTag(tag);
        // The top-left pixel (FreeImage's last scan line, first pixel).
        const FIRGB16 corner = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(bitmap, 4))[0];
        FIBITMAP* result = t.w().RotateFreeImageByExifOrientation(bitmap);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(FreeImage_GetWidth(result), on ? 5u : 8u);
        if (on)
        {
            // Turned upright clockwise: the top-left pixel is now the top-right one.
            const FIRGB16 topRight = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(result, 7))[4];
            EXPECT_EQ(topRight.red, corner.red);
            EXPECT_EQ(topRight.green, corner.green);
        }
        FreeImage_Unload(result);
    }
}

// The whole road in the window: three exposures of a real series arrive as a
// received message, are merged and shown, tone-mapped by the presets dock's
// preset and saved as a JPEG by the window's image writer.
TEST(MainWindowWholeRoad, ReceivedSeriesToSavedJpeg)
{
    HDR_SKIP_WITHOUT_SERIES("living_room1");
    Loading t;
    const QDir series(hdrtest::sharedSeriesDir(QStringLiteral("living_room1")));
    QStringList files;
    for (const char* name : {"DSC_0070.png", "DSC_0073.png", "DSC_0076.png"})
        files << series.absoluteFilePath(QLatin1String(name));
    t.w().OptionsWindow()->m_pImportPreparationCheckBox->setChecked(false);

    t.w().InterpretReceivedMessage(files.join(QLatin1Char(' ')));
    ASSERT_NE(t.w().ExposureSeries(), nullptr);
    EXPECT_EQ(t.exposures(), 3);
    for (const QString& f : files)
        EXPECT_TRUE(t.holds(f)) << f.toStdString();
    EXPECT_TRUE(t.w().IsExposureStage());
    int width = 0, height = 0;
    ASSERT_NE(t.w().GetActualHDRBuffer(&width, &height), nullptr);
    EXPECT_GE(width, 900);
    EXPECT_GE(height, 600);

    // The presets dock's tone-mapping preset becomes the result.
    t.w().Actions().postProcessingAct->trigger();
    EXPECT_FALSE(t.w().IsExposureStage());
    const unsigned short* result = t.w().GetActualResultBuffer(&width, &height);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result, t.w().GetActualPPBuffer(&width, &height));

    QTemporaryDir out;
    const QString jpeg = out.filePath(QStringLiteral("Wohnzimmer.jpg"));
    HDRMainWindow::SaveImageFile(jpeg, result, 92, false, width, height, files[1], nullptr);
    const hdrtest::Image saved = hdrtest::readImageFile(jpeg);
    ASSERT_EQ(saved.width, width);
    ASSERT_EQ(saved.height, height);
    QFile::copy(jpeg, QDir(hdrtest::artefactDir(QStringLiteral("MainWindowWholeRoad"))).filePath(
                          QStringLiteral("living_room1.jpg")));

    // Spread over the tonal range, and few clipped pixels.
    const size_t pixels = (size_t)saved.width * saved.height;
    std::vector<size_t> histogram(256, 0);
    size_t clipped = 0;
    for (size_t i = 0; i < pixels; ++i)
    {
        const uint16_t* p = &saved.pixels[i * 3];
        clipped += (p[0] >= 65000 && p[1] >= 65000 && p[2] >= 65000) || (p[0] <= 300 && p[1] <= 300 && p[2] <= 300);
        ++histogram[std::min(255u, (unsigned)(0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) >> 8)];
    }
    EXPECT_LE((double)clipped / (double)pixels, 0.03);
    size_t sum = 0;
    int low = -1, high = -1;
    for (int bin = 0; bin < 256; ++bin)
    {
        sum += histogram[bin];
        if (low < 0 && sum >= pixels / 50)
            low = bin;
        if (high < 0 && sum >= pixels - pixels / 50)
            high = bin;
    }
    EXPECT_GE(high - low, 96) << low << ".." << high;
}
