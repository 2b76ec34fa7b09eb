// The received-message grammar and the list-import reader.
#include "mainwindow/hdrreceivedmessage.h"
#include "tests/support/hostilexml.h"

#include <QFile>

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
using K = SReceivedMessage::EKind;
}

// Every row runs through Interpret with its own split flag, and kind, paths and raw flag are
// checked together, so a changed rule shows up as a wrong kind as well as a wrong path list. Rows
// with backslashes expect forward slashes back: C:\pics\a.tif becomes C:/pics/a.tif.
TEST(ReceivedMessage, GrammarTable)
{
    struct Case
    {
        const char* message;
        // Whether one text may hold several paths. With true, blank-separated pictures become
        // ePictures; with false, "/p/a.jpg /p/b.jpg" stays a single ePicture path, blank included.
        bool split;
        K kind;
        // Expected paths in message order. Rows of kind eNothing expect an empty list, so unusable
        // text is not handed on as a path.
        QStringList paths;
        // True when the token was found and cut out of the text. The match is case-sensitive:
        // -RAWDEVELOPMENT leaves this false and remains part of the path.
        bool raw;
    } cases[] = {
        {"/p/a.jpg /p/b.jpg /p/c.jpg", true, K::ePictures, {"/p/a.jpg", "/p/b.jpg", "/p/c.jpg"}, false},
        // ".jpg" stands once but does not end the text; ".tif" does.
        {"/p/photo.jpg copy.tif", true, K::ePicture, {"/p/photo.jpg copy.tif"}, false},
        {".JPG", true, K::ePicture, {".JPG"}, false},
        {"/p/A.Jpg /p/B.JPG", true, K::ePictures, {"/p/A.Jpg", "/p/B.JPG"}, false},
        {"C:\\pics\\a.tif", true, K::ePicture, {"C:/pics/a.tif"}, false},
        {"C:\\p\\a.tif C:\\p\\b.tif", true, K::ePictures, {"C:/p/a.tif", "C:/p/b.tif"}, false},
        // Project and list-import endings are case-sensitive.
        {".HDRTESSALY", true, K::eNothing, {}, false},
        {"/p/x.hdrTessaly", true, K::eProject, {"/p/x.hdrTessaly"}, false},
        {"C:\\p\\x.hdrTessaly", true, K::eProject, {"C:/p/x.hdrTessaly"}, false},
        {"/p/list.lif", true, K::eListImport, {"/p/list.lif"}, false},
        {"/p/list.LIF", true, K::eNothing, {}, false},
        {"/p/notes.txt", true, K::eNothing, {}, false},
        {"", true, K::eNothing, {}, false},
        // The token, anywhere and repeated, is removed.
        {"-rawdevelopment /p/a.cr2", true, K::ePicture, {"/p/a.cr2"}, true},
        {"/p/a.nef -rawdevelopment /p/b.nef-rawdevelopment ", true, K::ePictures, {"/p/a.nef", "/p/b.nef"}, true},
        {"-RAWDEVELOPMENT /p/a.cr2", true, K::ePicture, {"-RAWDEVELOPMENT /p/a.cr2"}, false},
        // A shorter extension never cuts a longer one, and a blank inside a
        // file name does not start a new path.
        {"/p/a.jpeg /p/b.jpeg", true, K::ePictures, {"/p/a.jpeg", "/p/b.jpeg"}, false},
        {"/p/a.tif32 /p/b.tif32", true, K::ePictures, {"/p/a.tif32", "/p/b.tif32"}, false},
        {"/p/photo.jpg copy.jpg", true, K::ePicture, {"/p/photo.jpg copy.jpg"}, false},
        // One path handed over alone is never split.
        {"/p/a.jpg /p/b.jpg", false, K::ePicture, {"/p/a.jpg /p/b.jpg"}, false},
    };
    for (const Case& c : cases)
    {
        // The checks below do not stop the loop, so a failure needs the message text to show which
        // row it belongs to.
        SCOPED_TRACE(c.message);
        const SReceivedMessage m = HDRReceivedMessage::Interpret(QString::fromUtf8(c.message), c.split);
        EXPECT_EQ(m.m_eKind, c.kind);
        EXPECT_EQ(m.m_vPaths, c.paths);
        EXPECT_EQ(m.m_bRawDevelopment, c.raw);
    }
    // Pins the size of the extension list: adding or dropping a picture extension must change this
    // number too.
    EXPECT_EQ(HDRReceivedMessage::PictureExtensions().size(), 44);
}

TEST(ReceivedMessage, ListImportFiles)
{
    // Builds elements for both ends of the range inclusive. The element number is padded to four
    // digits, the file number is not: images(0, 19) gives twenty elements, from Image0000 with
    // f0.jpg to Image0019 with f19.jpg.
    auto images = [](int from, int to) {
        QByteArray xml;
        // The first arg fills both %1 places, so the opening and closing tags agree; the second
        // fills %2.
        for (int i = from; i <= to; ++i)
            xml += QStringLiteral("<Image%1>f%2.jpg</Image%1>").arg(i, 4, 10, QLatin1Char('0')).arg(i).toUtf8();
        return xml;
    };
    {
        SCOPED_TRACE("no ImageCount: Image0000 to Image0018");
        // Twenty images go in, but the default count of 19 admits numbers 0 to 18, so f19.jpg is
        // left out.
        const SListImport l =
            HDRReceivedMessage::ParseListImport("<r><ImportPath>/in</ImportPath>" + images(0, 19) + "</r>");
        EXPECT_EQ(l.m_iImageCount, 19);
        // This must stop the test on a mismatch, because first() and last() below need a non-empty
        // list.
        ASSERT_EQ(l.m_vPaths.size(), 19);
        EXPECT_EQ(l.m_vPaths.first(), QStringLiteral("/in/f0.jpg"));
        EXPECT_EQ(l.m_vPaths.last(), QStringLiteral("/in/f18.jpg"));
        EXPECT_FALSE(l.m_bInvalidToken);
    }
    {
        SCOPED_TRACE("count and folder govern only what follows; document order; a repeat counts once; "
                     "no folder, no image");
        // Traced in order: Image0005 comes before any folder and is refused, its prefix
        // notwithstanding. The count then becomes 2, so Image0003 is out of range and is dropped
        // without being listed as refused. Image0001 is taken once, and Image1 lacks the four
        // digits and is no image element at all.
        const SListImport l = HDRReceivedMessage::ParseListImport(
            "<r><x:Image0005 xmlns:x='u'>e.jpg</x:Image0005><ImageCount>2</ImageCount><ImportPath>/b</ImportPath>"
            "<Image0003>d.jpg</Image0003><Image0001>b.jpg</Image0001><Image0001>b.jpg</Image0001>"
            "<Image1>no.jpg</Image1><SourceApplication>photoshop</SourceApplication>"
            "<SourcePath>/Volumes/x</SourcePath></r>");
        EXPECT_EQ(l.m_vPaths, QStringList({"/b/b.jpg"}));
        EXPECT_EQ(l.m_vRefused, QStringList({"e.jpg"}));
        EXPECT_EQ(l.m_sSourceApplication, QStringLiteral("photoshop"));
        // The source path comes back with a closing slash that the list did not have.
        EXPECT_EQ(l.m_sSourcePath, QStringLiteral("/Volumes/x/"));
    }
    {
        SCOPED_TRACE("NA, entities");
        // Values are decoded twice, first as XML and then as HTML. The text caf&amp;eacute;.jpg
        // becomes caf&eacute;.jpg and then café.jpg. In the folder, the CDATA section keeps &amp;
        // literally until the second pass, which also reduces the two blanks before it to one. The
        // source path NA stands for no path.
        const SListImport l = HDRReceivedMessage::ParseListImport(
            "<?xml version='1.0' encoding='ISO-8859-1'?><r><SourcePath>NA</SourcePath>"
            "<ImportPath>/P&#228;th  <![CDATA[&amp;]]> x</ImportPath><Image0000>caf&amp;eacute;.jpg</Image0000></r>");
        EXPECT_TRUE(l.m_sSourcePath.isEmpty());
        EXPECT_EQ(l.m_vPaths, QStringList({QString::fromUtf8("/Päth & x/café.jpg")}));
    }
    {
        // Only the first ImportPath and ImageCount count, and only before a
        // path is taken: every taken path lies in the reported folder and
        // below the reported count. A relative folder is refused.
        struct Case
        {
            const char* name;
            QByteArray xml;
            QString folder;
            // The count in force at the end. A first ImageCount of "two" is accepted as 0, which
            // blocks the later 3 and leaves no image number in range; an ImageCount after a taken
            // path is ignored, so the default 19 stays.
            int count;
            // The ignored list holds the element names of skipped headers, not their values, and
            // an empty second ImportPath is listed like a filled one.
            QStringList paths, ignored;
            // True for an empty folder as well as for "photos"; both leave the reported folder
            // empty. A drive letter counts as absolute, and its backslash is kept: C:\in is joined
            // to x.jpg as C:\in/x.jpg.
            bool relative;
        };
        const Case cases[] = {
            {"a second folder after the pictures",
             "<r><ImportPath>/a</ImportPath><Image0000>x.jpg</Image0000><ImportPath>/b</ImportPath>"
             "<Image0001>y.jpg</Image0001></r>",
             "/a", 19, {"/a/x.jpg", "/a/y.jpg"}, {"ImportPath"}, false},
            {"an empty second folder",
             "<r><ImportPath>/a</ImportPath><Image0000>x.jpg</Image0000><ImportPath/></r>", "/a", 19,
             {"/a/x.jpg"}, {"ImportPath"}, false},
            {"a second folder before the pictures",
             "<r><ImportPath>/a</ImportPath><ImportPath>/b</ImportPath><Image0000>x.jpg</Image0000></r>", "/a", 19,
             {"/a/x.jpg"}, {"ImportPath"}, false},
            {"a count after the pictures",
             "<r><ImportPath>/a</ImportPath><Image0000>x.jpg</Image0000><ImageCount>two</ImageCount>"
             "<Image0001>y.jpg</Image0001></r>",
             "/a", 19, {"/a/x.jpg", "/a/y.jpg"}, {"ImageCount"}, false},
            {"a count that is no number, then a second one",
             "<r><ImageCount>two</ImageCount><ImageCount>3</ImageCount><ImportPath>/a</ImportPath>"
             "<Image0000>x.jpg</Image0000></r>",
             "/a", 0, {}, {"ImageCount"}, false},
            {"a relative folder", "<r><ImportPath>photos</ImportPath><Image0000>x.jpg</Image0000></r>", "", 19, {},
             {}, true},
            {"an empty folder", "<r><ImportPath></ImportPath><Image0000>x.jpg</Image0000></r>", "", 19, {}, {}, true},
            {"a drive letter", "<r><ImportPath>C:\\in</ImportPath><Image0000>x.jpg</Image0000></r>", "C:\\in", 19,
             {"C:\\in/x.jpg"}, {}, false},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            const SListImport l = HDRReceivedMessage::ParseListImport(c.xml);
            EXPECT_EQ(l.m_sImportPath, c.folder);
            EXPECT_EQ(l.m_iImageCount, c.count);
            EXPECT_EQ(l.m_vPaths, c.paths);
            EXPECT_EQ(l.m_vIgnoredHeader, c.ignored);
            EXPECT_EQ(l.m_bRelativeImportPath, c.relative);
            // With a relative folder the row's image must land in the refused list. In the other
            // rows that list must stay empty, even where a count of 0 leaves the image out.
            EXPECT_EQ(l.m_vRefused.isEmpty(), !c.relative);
        }
    }
    {
        SCOPED_TRACE("malformed XML keeps what was read");
        // The error lies inside the end tag of Image0001, so b.jpg is not taken although its text
        // was complete, and c.jpg after it is not reached.
        const SListImport l = HDRReceivedMessage::ParseListImport(
            "<r><ImportPath>/i</ImportPath><Image0000>a.jpg</Image0000><Image0001>b.jpg</Image0001 <"
            "<Image0002>c.jpg</Image0002></r>");
        EXPECT_EQ(l.m_vPaths, QStringList({"/i/a.jpg"}));
        EXPECT_TRUE(l.m_bInvalidToken);
        // A child element inside an image value ends the reading too: neither b.jpg nor the
        // well-formed c.jpg after it is taken.
        const SListImport child = HDRReceivedMessage::ParseListImport(
            "<r><ImportPath>/i</ImportPath><Image0000>a.jpg</Image0000><Image0001><b/>b.jpg</Image0001>"
            "<Image0002>c.jpg</Image0002></r>");
        EXPECT_EQ(child.m_vPaths, QStringList({"/i/a.jpg"}));
    }
    {
        // Qt's reader would read a document type of the whole megabyte for
        // seconds, and build the whole text of the references first (here
        // 4 MB; a list of its full megabyte: 1 GB) and only then hand it over.
        SCOPED_TRACE("document types and entities refuse the list before it is read");
        const SListImport l = HDRReceivedMessage::ParseListImport(
            "<!DOCTYPE r [<!ENTITY e \"" + QByteArray(4000, '1') +
            "\">]>\n<r><ImportPath>/i</ImportPath><Image0000>a.jpg</Image0000><ImageCount>" +
            QByteArray("&e;").repeated(1000) + "</ImageCount></r>");
        // The refusal covers the whole list: a.jpg is well formed and stands before the
        // references, yet no path is returned.
        EXPECT_TRUE(l.m_vPaths.isEmpty());
        EXPECT_TRUE(l.m_bRefusedDocumentType);
        // The text also refers to e, which is not one of the five known entities, but the document
        // type comes first and is the one reported.
        EXPECT_TRUE(l.m_sRefusedEntity.isEmpty());
        EXPECT_EQ(l.m_sRefusal.toStdString(),
                  "declares the document type \"r\" at line 1 column 1: no document type is read");
        const SListImport undeclared = HDRReceivedMessage::ParseListImport(
            "<r><ImportPath>/i</ImportPath>\n<Image0000>&auml;.jpg</Image0000></r>");
        EXPECT_TRUE(undeclared.m_vPaths.isEmpty());
        EXPECT_FALSE(undeclared.m_bRefusedDocumentType);
        EXPECT_EQ(undeclared.m_sRefusedEntity, QStringLiteral("auml"));
        EXPECT_EQ(undeclared.m_sRefusal.toStdString(),
                  "refers to the entity \"auml\" at line 2 column 12: no entity but amp, lt, gt, quot and apos is read");
        // The five and character references are read.
        const SListImport five = HDRReceivedMessage::ParseListImport(
            "<r><ImportPath>/i</ImportPath><Image0000>a&amp;b&#233;.jpg</Image0000></r>");
        EXPECT_EQ(five.m_vPaths, QStringList({QStringLiteral("/i/a&b\u00e9.jpg")}));
        EXPECT_TRUE(five.m_sRefusal.isEmpty());
    }
    {
        // Reading ends, keeping what came before, at a start tag that Qt's
        // reader would take quadratic time for, and at HTML tags in values
        // beyond the budget (Qt's HTML reader takes tens of milliseconds for
        // some single tags); namespaces are not resolved.
        const auto attributes = [](int count) {
            // The names a0, a1 and so on must differ, because a repeated attribute name is
            // malformed XML and would end the reading for another reason.
            QByteArray text;
            for (int i = 0; i < count; ++i)
                text += " a" + QByteArray::number(i) + "=\"\"";
            return text;
        };
        struct Case
        {
            const char* what;
            QByteArray xml;
            QStringList paths;
            // The line at which reading was cut short, or 0 when it ran to the end. The rows put
            // line breaks before the deciding element so that its line differs from the first.
            int cutAtLine;
            const char* application;
        } cases[] = {
            {"a start tag of 65 attributes",
             "<r><ImportPath>/i</ImportPath><Image0000>a.jpg</Image0000>\n<b" +
                 attributes(HDRReceivedMessage::kMaxListAttributes + 1) +
                 "/><Image0001>b.jpg</Image0001></r>",
             {"/i/a.jpg"}, 2, ""},
            {"64 attributes",
             "<r><ImportPath>/i</ImportPath><Image0000>a.jpg</Image0000>\n<b" +
                 attributes(HDRReceivedMessage::kMaxListAttributes) +
                 "/><Image0001>b.jpg</Image0001></r>",
             {"/i/a.jpg", "/i/b.jpg"}, 0, ""},
            {"HTML tags within the budget",
             "<r><SourceApplication>&lt;b>Light&lt;/b>room</SourceApplication><ImportPath>/i</ImportPath>"
             "<Image0000><![CDATA[<i>a</i>.jpg]]></Image0000></r>",
             {"/i/a.jpg"}, 0, "Lightroom"},
            {"HTML tags beyond it",
             "<r><SourceApplication>&lt;b>Light&lt;/b>room</SourceApplication><ImportPath>/i</ImportPath>\n\n"
             "<Image0000><![CDATA[<i>a</i>.<i>jpg</i>]]></Image0000></r>",
             {}, 3, "Lightroom"},
            {"undeclared namespace prefixes",
             "<x:r xmlns:x=\"u\"><y:ImportPath>/i</y:ImportPath><z:Image0000>a.jpg</z:Image0000></x:r>",
             {"/i/a.jpg"}, 0, ""},
        };
        // The row within the budget has two tags in each of its two values. The row beyond it has
        // two and then four: the application name read earlier is kept, while the image holding
        // the four tags is dropped.
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            const SListImport l = HDRReceivedMessage::ParseListImport(c.xml);
            EXPECT_EQ(l.m_vPaths, c.paths);
            EXPECT_EQ(l.m_iCutAtLine, c.cutAtLine);
            // Stopping at a limit is reported through the line number alone and is not counted as
            // malformed XML.
            EXPECT_FALSE(l.m_bInvalidToken);
            EXPECT_EQ(l.m_sSourceApplication, QLatin1String(c.application));
        }
    }
    {
        SCOPED_TRACE("names that leave the import folder are refused");
        // Separators of both kinds are refused, so a subfolder is no more allowed than a parent
        // folder, and so is the bare name "..". Two dots inside a name are harmless: ok..jpg is
        // taken.
        const SListImport l = HDRReceivedMessage::ParseListImport(
            "<r><ImportPath>/i</ImportPath><Image0000>../etc.jpg</Image0000><Image0001>s/x.jpg</Image0001>"
            "<Image0002>s\\x.jpg</Image0002><Image0003>..</Image0003><Image0004>ok..jpg</Image0004></r>");
        EXPECT_EQ(l.m_vPaths, QStringList({"/i/ok..jpg"}));
        EXPECT_EQ(l.m_vRefused.size(), 4);
    }
    {
        SCOPED_TRACE("a hostile list: 100 MB of one repeated image, a list linked to a device");
        QTemporaryDir dir;
        const QString big = dir.filePath("big.lif");
        {
            // The inner block closes the file, which writes out its buffer, before the reader
            // opens it by name.
            QFile f(big);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("<r><ImportPath>/in</ImportPath><ImageCount>3</ImageCount>");
            // One element is 35 bytes, so a chunk of 32768 is 1146880 bytes, already more than the
            // 1 MiB the reader takes in. Whatever follows the first chunk lies beyond the cap.
            const QByteArray chunk = QByteArray("<Image0000>DSC_0002.jpg</Image0000>").repeated(1 << 15);
            while (f.size() < (100 << 20))
                f.write(chunk);
            // Number 1 is below the count of 3, so x.jpg would appear among the paths if the
            // reader got this far.
            f.write("<Image0001>x.jpg</Image0001></r>");
        }
        const SListImport l = HDRReceivedMessage::ReadListImport(big);
        EXPECT_EQ(l.m_vPaths, QStringList({"/in/DSC_0002.jpg"}));
        EXPECT_TRUE(l.m_bTooLarge);
        EXPECT_TRUE(l.m_vRefused.isEmpty());

        const QString device = dir.filePath("zero.lif");
        // The device never reports an end, so a reader that waited for one would hang here. The
        // test needs a system that has /dev/zero.
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), device));
        const SListImport z = HDRReceivedMessage::ReadListImport(device);
        EXPECT_TRUE(z.m_vPaths.isEmpty());
        // The device gives an empty list and is not reported as a file that was too long.
        EXPECT_FALSE(z.m_bTooLarge);

        // Many distinct images stop at 19.
        QByteArray many = "<r><ImportPath>/in</ImportPath><ImageCount>5000</ImageCount>";
        // All 5000 elements name f.jpg, so the 19 results also show that equal paths under
        // different image numbers are not merged. The stated count of 5000 does not raise the
        // limit.
        for (int i = 0; i < 5000; ++i)
            many += QStringLiteral("<Image%1>f.jpg</Image%1>").arg(i, 4, 10, QLatin1Char('0')).toUtf8();
        EXPECT_EQ(HDRReceivedMessage::ParseListImport(many + "</r>").m_vPaths.size(), 19);
    }
    {
        SCOPED_TRACE("a missing file is an empty document");
        QTemporaryDir dir;
        const SListImport l = HDRReceivedMessage::ReadListImport(dir.filePath("missing.lif"));
        EXPECT_TRUE(l.m_vPaths.isEmpty());
        // The default count is reported even when nothing could be read, and the absent text does
        // not count as malformed.
        EXPECT_EQ(l.m_iImageCount, 19);
        EXPECT_FALSE(l.m_bInvalidToken);
    }
}

// The worst list-import files we know at the reader's byte cap (1 MiB): each
// costs well under the bound in processor time and memory (once a document
// type of attribute declarations took 7 to 12 s, namespace declarations in
// scope 5 s, one start tag of all the attributes half a minute, HTML tags in
// a value an hour).
TEST(ReceivedMessage, TheWorstListsAtTheByteCapCostLittle)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hostile.lif"));
    using HDRReceivedMessage::kMaxListImportBytes;
    for (const hdrtest::SHostileText& c : hdrtest::HostileLists(kMaxListImportBytes, HDRReceivedMessage::kMaxListMarkup))
    {
        SCOPED_TRACE(c.name);
        ASSERT_LE(c.text.size(), kMaxListImportBytes);
        // A text over the cap would be cut before its costly part ended, and one much shorter
        // would cost less and prove little, so each must lie within 4096 bytes below the cap.
        ASSERT_GT(c.text.size(), kMaxListImportBytes - 4096);
        {
            // The same path serves every text, so Truncate must remove the previous one, and the
            // block closes the file before the measurement starts.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // A short write, for instance on a full disk, would leave a smaller file and make the
            // measured cost look too good.
            ASSERT_EQ(f.write(c.text), c.text.size());
        }
        SListImport list;
        // The list is declared outside the lambda so that the paths can still be checked after the
        // measurement, which covers reading the file as well as parsing it.
        const hdrtest::SCost cost = hdrtest::MeasureCost([&] { list = HDRReceivedMessage::ReadListImport(path); });
        EXPECT_LT(cost.cpuSeconds, hdrtest::kCostBoundSeconds);
        EXPECT_LT(cost.peakBytes, hdrtest::kCostBoundBytes);
        EXPECT_LE(list.m_vPaths.size(), HDRReceivedMessage::kMaxListImages);
    }
}
