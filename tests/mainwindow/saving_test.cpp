// Saving through the main window: the caption laid into a cropped picture,
// and the save action's dialog: which file a typed name writes, in which
// format, when the user is asked before a file is replaced, the filter it
// preselects and the folder it opens in.
#include "mainwindow/hdrmainwindow.h"
#include "mainwindow/hdrmainwindowactions.h"
#include "mainwindow/hdrsaveformats.h"
#include "model/cropdata.h"
#include "model/exposure.h"
#include "services/optionswindowstate.h"
#include "tests/support/exportwindow.h"
#include "tests/support/harness.h"
#include "tests/support/seriesfixture.h"
#include "widgets/hdrdialogservice.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <FreeImage.h>

#include <deque>
#include <vector>

namespace
{
constexpr uint16_t kGrey = 30000;

struct Saved
{
    hdrtest::Image image;
    int captionPixels = 0;   // pixels at the caption value
    int brighter = 0;        // pixels above the grey that are not caption pixels
    int darker = 0;          // pixels below the grey
};

// Saves a grey 400 x 300 picture with a caption through the main window and
// reads the cut-out back. `caption` is the value a caption pixel must have.
Saved SaveWithCaption(const QString& path, bool box, uint16_t caption)
{
    const hdrtest::Image grey = hdrtest::makeConstant(400, 300, kGrey, kGrey, kGrey);
    SCropData crop;
    crop.RectRel.Set(0.1f, 0.1f, 0.9f, 0.9f);
    crop.strText = QStringLiteral("Abendlicht");
    crop.iSize = 2;
    crop.bBottom = true;
    crop.bBackground = box;
    HDRMainWindow::SaveImageFile(path, grey.data(), 90, false, grey.width, grey.height, QString(), &crop);
    Saved s;
    s.image = hdrtest::readImageFile(path);
    for (size_t i = 0; i < s.image.pixels.size(); i += 3)
    {
        const uint16_t v = s.image.pixels[i];
        if (v == caption)
            ++s.captionPixels;
        else if (v > kGrey)
            ++s.brighter;
        else if (v < kGrey)
            ++s.darker;
    }
    return s;
}
}  // namespace

TEST(MainWindowSaving, CaptionIsLaidAt180Over76OfTheShadowedOrBoxedImage)
{
    QTemporaryDir dir;
    const QString art = hdrtest::artefactDir(QStringLiteral("MainWindowSaving"));
    // Without box: caption pixels sit on the unshadowed grey.
    const uint16_t plain = uint16_t((76u * kGrey + 180u * 65535u) >> 8);
    const Saved a = SaveWithCaption(dir.filePath("a.png"), false, plain);
    ASSERT_EQ(a.image.width, 320);
    ASSERT_EQ(a.image.height, 240);
    EXPECT_GT(a.captionPixels, 100);
    EXPECT_EQ(a.brighter, 0);
    EXPECT_GT(a.darker, 0);  // the shadow
    // At the bottom: the upper half is untouched grey.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 320; ++x)
            ASSERT_EQ(a.image.at(x, y, 0), kGrey) << x << "," << y;

    // With box: the box darkens the whole text area four times by 240/256
    // before the caption is laid over it.
    uint32_t boxed = kGrey;
    for (int pass = 0; pass < 4; ++pass)
        boxed = (boxed * 240u) >> 8;
    const Saved b = SaveWithCaption(dir.filePath("b.png"), true, uint16_t((76u * boxed + 180u * 65535u) >> 8));
    EXPECT_EQ(b.captionPixels, a.captionPixels);
    EXPECT_EQ(b.brighter, 0);
    EXPECT_GT(b.darker, a.darker);
    if (!art.isEmpty())
    {
        hdrtest::writeImageFile(a.image, QDir(art).filePath("caption.png"), 8);
        hdrtest::writeImageFile(b.image, QDir(art).filePath("caption_box.png"), 8);
    }
}

namespace
{
// The save action's dialog as a user meets it: the file dialog returns the
// queued names in turn (null: cancel) under the filter picked, the question
// whether to replace a file gets the queued replies, the preview question
// is answered "Nein" (the preview-size picture is quicker).
struct SaveDialog
{
    explicit SaveDialog(hdrtest::ExportWindow& w) : window(w)
    {
        HDRDialogService::SetFileAnswerer([this](const HDRDialogService::SFileRequest& r) {
            requests.push_back(r);
            if (!filter.isEmpty() && r.chosenFilter)
                *r.chosenFilter = filter;
            const char* name = names.empty() ? nullptr : names.front();
            if (!names.empty())
                names.pop_front();
            return name ? QStringList{QString::fromUtf8(name)} : QStringList();
        });
        HDRDialogService::SetQuestionAnswerer([this](const HDRDialogService::SQuestionRequest& q) {
            if (!q.text.contains(QStringLiteral("existiert bereits")))
                return false;
            replaceQuestions << q.text;
            const bool yes = !replies.empty() && replies.front();
            if (!replies.empty())
                replies.pop_front();
            return yes;
        });
    }
    // Triggers the window's save action with these answers.
    void Save(std::vector<const char*> typed, const QString& pickedFilter = QString(), std::deque<bool> answers = {})
    {
        names.assign(typed.begin(), typed.end());
        filter = pickedFilter;
        replies = std::move(answers);
        window.window->Actions().saveResultImageAct->trigger();
    }

    hdrtest::ExportWindow& window;
    std::deque<const char*> names;
    QString filter;
    std::deque<bool> replies;
    std::vector<HDRDialogService::SFileRequest> requests;
    QStringList replaceQuestions;
};

struct Read
{
    FREE_IMAGE_FORMAT format = FIF_UNKNOWN;
    FREE_IMAGE_TYPE type = FIT_UNKNOWN;
};

Read readBack(const QString& path)
{
    Read r;
    const QByteArray name = QFile::encodeName(path);
    r.format = FreeImage_GetFileType(name.constData(), 0);
    hdrtest::BitmapPtr b(FreeImage_Load(r.format, name.constData(), FIF_LOAD_NOPIXELS));
    if (b)
        r.type = FreeImage_GetImageType(b.get());
    return r;
}

QString replaceQuestion(const QString& path)
{
    return path + QStringLiteral(" existiert bereits. Möchten Sie die Datei ersetzen?");
}

const char* const kJpeg = "Jpeg 8-Bit (*.jpg)";
const char* const kTif = "TIF 8-Bit (*.tif)";
const char* const kTiff16 = "TIFF 16-Bit (*.tiff)";
}  // namespace

// Typed name x files already there: the file written, whether the user is
// asked (and about which file) and the format read back. The question is
// always about the file that will be written, never about the typed name.
TEST(SaveResultDialog, AsksAboutTheFileWrittenAndWritesTheTypedEndingsFormatInAnyCase)
{
    hdrtest::ExportWindow w;
    ASSERT_TRUE(w.window->Actions().saveResultImageAct->isEnabled());
    SaveDialog dialog(w);
    struct Case
    {
        const char* what;
        const char* there;                // a file in the folder before (null: none)
        std::vector<const char*> typed;   // the names given to the dialog in turn (null: cancel)
        const char* filter;               // the filter picked
        std::deque<bool> replies;         // "replace?" answered in turn
        const char* written;              // the file with the new picture (null: none)
        FREE_IMAGE_FORMAT format;
        FREE_IMAGE_TYPE type;
    } cases[] = {
        {"a typed .tif32 replaces its .tif only when asked", "victim.tif", {"victim.tif32"}, kTif, {true},
         "victim.tif", FIF_TIFF, FIT_RGBF},
        {"a typed .tif32 leaves a .tif32 file alone", "keep.tif32", {"keep.tif32"}, kTif, {}, "keep.tif", FIF_TIFF,
         FIT_RGBF},
        {"the filter's ending added over an existing file", "noending.jpg", {"noending"}, kJpeg, {true},
         "noending.jpg", FIF_JPEG, FIT_BITMAP},
        {"the typed name itself", "same.png", {"same.png"}, kJpeg, {true}, "same.png", FIF_PNG, FIT_RGB16},
        {"a bare name, nothing there", nullptr, {"plain"}, kTiff16, {}, "plain.tiff", FIF_TIFF, FIT_RGB16},
        {".EXR in capitals", nullptr, {"upper.EXR"}, kJpeg, {}, "upper.EXR", FIF_EXR, FIT_RGBF},
        {".JPG in capitals", nullptr, {"photo.JPG"}, kTif, {}, "photo.JPG", FIF_JPEG, FIT_BITMAP},
        {"a typed .jpeg", nullptr, {"photo2.jpeg"}, kTiff16, {}, "photo2.jpeg", FIF_JPEG, FIT_BITMAP},
        {".JPEG in capitals", nullptr, {"photo3.JPEG"}, kTif, {}, "photo3.JPEG", FIF_JPEG, FIT_BITMAP},
        {".TIFF in capitals", nullptr, {"scan.TIFF"}, kJpeg, {}, "scan.TIFF", FIF_TIFF, FIT_RGB16},
        {".TIF32 in capitals", nullptr, {"deep.TIF32"}, kJpeg, {}, "deep.TIF", FIF_TIFF, FIT_RGBF},
        {"a typed .hdr", nullptr, {"float.hdr"}, kJpeg, {}, "float.hdr", FIF_HDR, FIT_RGBF},
        {"a typed .pfm", nullptr, {"float.pfm"}, kJpeg, {}, "float.pfm", FIF_PFM, FIT_RGBF},
        {"Nein, then cancel: nothing written", "old.tiff", {"old", nullptr}, kTiff16, {false}, nullptr, FIF_UNKNOWN,
         FIT_UNKNOWN},
        {"Nein, then another name", "old.tiff", {"old", "new"}, kTiff16, {false}, "new.tiff", FIF_TIFF, FIT_RGB16},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const QString folder = w.dir.filePath(QStringLiteral("case%1").arg(n++));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QByteArray earlier("earlier picture");
        if (c.there)
            hdrtest::writeFile(folder + QLatin1Char('/') + QLatin1String(c.there), earlier);
        std::vector<QByteArray> typed;
        for (const char* name : c.typed)
            typed.push_back(name ? QFile::encodeName(folder + QLatin1Char('/') + QLatin1String(name)) : QByteArray());
        std::vector<const char*> answers;
        for (const QByteArray& name : typed)
            answers.push_back(name.isEmpty() ? nullptr : name.constData());
        dialog.replaceQuestions.clear();
        dialog.requests.clear();
        dialog.Save(answers, QLatin1String(c.filter), c.replies);

        // Asked exactly when a file stands under the name written, and about it.
        const QString there = c.there ? folder + QLatin1Char('/') + QLatin1String(c.there) : QString();
        const bool replaces = c.there && !c.replies.empty();
        EXPECT_EQ(dialog.replaceQuestions, replaces ? QStringList{replaceQuestion(there)} : QStringList());
        EXPECT_EQ(dialog.requests.size(), c.typed.size());
        if (c.typed.size() > 1)  // back to the dialog on the name declined
        {
            EXPECT_EQ(dialog.requests[1].directory, there);
        }

        QStringList expected;
        if (c.there)
            expected << QLatin1String(c.there);
        if (c.written && !expected.contains(QLatin1String(c.written)))
            expected << QLatin1String(c.written);
        expected.sort();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
        if (c.there && (!c.written || QLatin1String(c.written) != QLatin1String(c.there)))
        {
            EXPECT_EQ(hdrtest::readFile(there), earlier);
        }
        if (c.written)
        {
            const Read r = readBack(folder + QLatin1Char('/') + QLatin1String(c.written));
            EXPECT_EQ(r.format, c.format);
            EXPECT_EQ(r.type, c.type);
        }
    }
}

// The next dialog preselects a filter it offers: the format saved last, or,
// after a 32-bit format that no filter offers, the filter that save used.
TEST(SaveResultDialog, PreselectsAnOfferedFilterAlsoAfterA32BitSave)
{
    hdrtest::ExportWindow w;
    SaveDialog dialog(w);
    const QStringList offered = HDRSaveFormats::DialogFilters().split(QStringLiteral(";;"));
    const QByteArray exr = QFile::encodeName(w.dir.filePath(QStringLiteral("a.exr")));
    const QByteArray png = QFile::encodeName(w.dir.filePath(QStringLiteral("b.png")));
    struct Step
    {
        const char* typed;
        const char* picked;
        const char* next;  // the filter the following dialog preselects
    } steps[] = {
        {exr.constData(), "PNG 16-Bit (*.png)", "PNG 16-Bit (*.png)"},
        {png.constData(), kTif, "PNG 16-Bit (*.png)"},  // the ending's format, not the filter
        {exr.constData(), kTiff16, kTiff16},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.typed);
        dialog.Save({s.typed}, QLatin1String(s.picked), {true});
        dialog.Save({nullptr});
        ASSERT_FALSE(dialog.requests.empty());
        EXPECT_EQ(dialog.requests.back().selectedFilter, QLatin1String(s.next));
        EXPECT_TRUE(offered.contains(dialog.requests.back().selectedFilter));
    }
}

// On a fresh profile (no folder remembered, no results folder) the dialog
// opens where the series' pictures are; when their folder is gone, in the
// user's folder, never in the file system's root.
TEST(SaveResultDialog, OpensInTheSeriesFolderOrTheUsersFolder)
{
    hdrtest::ExportWindow w;
    SaveDialog dialog(w);
    ASSERT_FALSE(QFileInfo::exists(HDRMainWindow::UserDataPath() + QStringLiteral("lastsaveformat.ini")));
    const QString name = w.series->GetMergedFilename(100);
    dialog.Save({nullptr});
    ASSERT_EQ(dialog.requests.size(), 1u);
    EXPECT_EQ(dialog.requests[0].directory, w.dir.path() + QLatin1Char('/') + name);

    const QString gone = w.dir.filePath(QStringLiteral("gone/n2.jpg"));
    w.series->m_pMaster->m_sFilePath = gone;
    for (CExposure* e : w.series->m_vExposures)
        e->m_sFilePath = gone;
    dialog.Save({nullptr});
    ASSERT_EQ(dialog.requests.size(), 2u);
    EXPECT_EQ(dialog.requests[1].directory, HDRDialogService::UserFolder() + QLatin1Char('/') + name);
    EXPECT_TRUE(dialog.requests[1].directory.startsWith(QDir::homePath() + QLatin1Char('/')));
}

// The real save dialog (answered in place of a person): a typed "x.tif32"
// under the 16-bit TIFF filter with "x.tif" there, "Nein" to replacing it:
// the dialog comes back with the name as typed under the filter chosen, and
// "Speichern" then writes the 32-bit TIFF asked for, once replacing is agreed.
TEST(SaveResultDialog, AfterNeinTheDialogComesBackWithTheTypedNameAndFilter)
{
    hdrtest::ExportWindow w;
    HDRDialogService::SetFileAnswerer(nullptr);
    struct Scope
    {
        ~Scope() { HDRDialogService::SetFileDialogAnswerer(nullptr); }
    } scope;
    const QString there = w.dir.filePath(QStringLiteral("victim.tif"));
    const QString typed = w.dir.filePath(QStringLiteral("victim.tif32"));
    hdrtest::writeFile(there, "earlier picture");
    std::deque<bool> replies{false, true};
    QStringList questions;
    HDRDialogService::SetQuestionAnswerer([&](const HDRDialogService::SQuestionRequest& q) {
        if (!q.text.contains(QStringLiteral("existiert bereits")))
            return false;
        questions << q.text;
        const bool yes = !replies.empty() && replies.front();
        if (!replies.empty())
            replies.pop_front();
        return yes;
    });
    QStringList names, filters;
    HDRDialogService::SetFileDialogAnswerer([&](QFileDialog& dialog) {
        names << dialog.selectedFiles().value(0);
        filters << dialog.selectedNameFilter();
        if (names.size() == 1)
        {
            dialog.selectNameFilter(QLatin1String(kTiff16));
            dialog.selectFile(typed);
        }
        if (names.size() > 2)
            return int(QDialog::Rejected);
        static_cast<QDialog&>(dialog).accept();  // "Speichern": the dialog's own checks run
        return dialog.result();
    });
    w.window->Actions().saveResultImageAct->trigger();

    ASSERT_EQ(names.size(), 2);
    EXPECT_EQ(names[1].toStdString(), typed.toStdString());
    EXPECT_EQ(filters[1].toStdString(), kTiff16);
    EXPECT_EQ(questions.join(QLatin1Char('\n')).toStdString(),
              QStringList({replaceQuestion(there), replaceQuestion(there)}).join(QLatin1Char('\n')).toStdString());
    EXPECT_FALSE(QFileInfo::exists(w.dir.filePath(QStringLiteral("victim.tiff"))));
    const Read r = readBack(there);
    EXPECT_EQ(r.format, FIF_TIFF);
    EXPECT_EQ(r.type, FIT_RGBF);
}
