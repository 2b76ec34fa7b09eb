// The web animation and the QuickTime movie (see animationexport.h).
#include "model/animationexport.h"

#include "engine/core/RV_diagnostics.h"
#include "engine/core/RV_memory.h"
#include "model/cropdata.h"
#include "services/hdrprogressthread.h"
#include "services/hdrsafefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace HDRAnimation
{
namespace
{
void PostFileError(const QString& path, int error)
{
    HDRProgressThread::AddMessage(uiPROGRESS_CATEGORY, HDRSafeFile::FileErrorText(path, error), 2);
}

// Frame f of a run reports (f + 1) / frames scaled to 0.995, so the first of four frames gives
// about 0.249 and the last one 0.995. The remainder is left for the page or the movie, after which
// the run itself posts 1.0.
void PostFrameProgress(int f, int frames)
{
    HDRProgressThread::AddMessage(uiPROGRESS_CATEGORY, (float)(f + 1) / (float)frames * 0.995f);
}

// Big-endian atom writer.
class CAtoms
{
public:
    void u8(quint32 v) { m_Bytes.append((char)(v & 0xFF)); }
    // Excess high bits need no masking here, because u8 keeps only the low byte of what it is
    // given.
    void u16(quint32 v)
    {
        u8(v >> 8);
        u8(v);
    }
    void u32(quint32 v)
    {
        u16(v >> 16);
        u16(v & 0xFFFF);
    }
    void type(const char* four) { m_Bytes.append(four, 4); }
    void raw(const char* bytes, int n) { m_Bytes.append(bytes, n); }
    void zeros(int n) { m_Bytes.append(n, '\0'); }
    // Starts an atom: 32-bit size, then the four-character type. The size is the caller's figure
    // and counts these 8 bytes plus everything nested in the atom. Nothing checks it against the
    // bytes that follow, so a field added or removed means correcting the size of its atom and of
    // each atom around it.
    void head(quint32 size, const char* four)
    {
        u32(size);
        type(four);
    }
    // The identity transform. The first two diagonal entries are 1.0 in 16.16 fixed point
    // (0x00010000), while the last column of a QuickTime matrix is 2.30, where 1.0 is 0x40000000.
    void matrix()
    {
        const quint32 m[9] = {0x00010000, 0, 0, 0, 0x00010000, 0, 0, 0, 0x40000000};
        for (quint32 v : m)
            u32(v);
    }
    // Writes one length byte, then the text without a terminator, so the text may have at most 255
    // characters and takes strlen + 1 bytes in the enclosing atom's size.
    void pascal(const char* text)
    {
        const int n = (int)std::strlen(text);
        u8((quint32)n);
        m_Bytes.append(text, n);
    }
    const QByteArray& bytes() const { return m_Bytes; }

private:
    QByteArray m_Bytes;
};

// The zero-padded name (0000.jpg for frame 0) is also built by hand in WebPage; both patterns have
// to change together or the page loses its images.
QString FramePath(const QString& folder, int f)
{
    return folder + QLatin1Char('/') + QString::asprintf("%04d.jpg", f);
}
}  // namespace

// With no requested width (0 or less) the image is only ever reduced: portrait to 1024 high,
// landscape and square to 1280 wide. 6000 x 4000 becomes 1280 x 853 and 4000 x 6000 becomes 682 x
// 1024, as the casts cut off fractions. A smaller image keeps its size.
void WebFrameSize(int width, int height, int requestedWidth, int* frameWidth, int* frameHeight)
{
    int tw = width, th = height;
    if (requestedWidth <= 0)
    {
        if (width < height && height > 1024)
        {
            tw = (int)((float)width * 1024.0f / (float)height);
            th = 1024;
        }
        else if (width >= height && width > 1280)
        {
            th = (int)((float)height * 1280.0f / (float)width);
            tw = 1280;
        }
    }
    else
    {
        // A requested width is taken as it is, even above the image's own width, and the height
        // follows the aspect ratio.
        tw = requestedWidth;
        th = (int)((float)height * (float)requestedWidth / (float)width);
    }
    *frameWidth = tw;
    *frameHeight = th;
}

// Fits the image into the fixed iVIDEO_WIDTH x iVIDEO_HEIGHT frame, width first and height second.
// RunVideoAnimation copies the result into a buffer of exactly that size, so neither limit may be
// exceeded.
void VideoFrameSize(int width, int height, int requestedWidth, int* frameWidth, int* frameHeight)
{
    int tw, th;
    if (requestedWidth <= 0)
    {
        tw = iVIDEO_WIDTH;
        th = (int)((float)height * (float)iVIDEO_WIDTH / (float)width);
    }
    else
    {
        tw = requestedWidth;
        th = (int)((float)height * (float)requestedWidth / (float)width);
        if (requestedWidth > iVIDEO_WIDTH)
        {
            // The height was computed for the requested width and shrinks by the same factor as
            // the width: a request of twice iVIDEO_WIDTH halves it.
            th = (int)((float)th * (float)iVIDEO_WIDTH / (float)requestedWidth);
            tw = iVIDEO_WIDTH;
        }
    }
    // This comes last because limiting the width can still leave a tall image too high. Reducing
    // the width here cannot break the width limit again.
    if (th > iVIDEO_HEIGHT)
    {
        tw = (int)((float)tw * (float)iVIDEO_HEIGHT / (float)th);
        th = iVIDEO_HEIGHT;
    }
    *frameWidth = tw;
    *frameHeight = th;
}

// Builds a stamp usable in file names: the date as eight digits, an underscore, then the time
// without its colons, so 14:07:09 becomes 140709. Windows does not allow colons in file names.
QString TimeStamp(const QDateTime& when)
{
    const QDate d = when.date();
    return QString::asprintf("%04d%02d%02d", d.year(), d.month(), d.day()) + QLatin1Char('_') +
           when.time().toString(Qt::TextDate).remove(QLatin1Char(':'));
}

// Creates a new folder under parent and returns its path. The names tried are name, name_2, name_3
// and so on up to name_999. The result is a null string when parent does not exist or when none of
// the names could be created.
QString ClaimFolder(const QString& parent, const QString& name)
{
    QDir dir(parent);
    if (!dir.exists())
        return QString();
    // mkdir fails on an existing folder, so each export gets its own.
    for (int n = 1; n < 1000; ++n)
    {
        // The number is formatted on its own and then appended, so a percent sign in name is never
        // taken for a placeholder.
        const QString candidate = n == 1 ? name : name + QStringLiteral("_%1").arg(n);
        if (dir.exists(candidate))
            continue;
        if (dir.mkdir(candidate))
            return dir.filePath(candidate);
    }
    return QString();
}

// ---------------------------------------------------------------------------
// The movie

QByteArray MovieHead(quint32 dataSize)
{
    // The head is 36 bytes: 20 for ftyp, 8 for wide and 8 for the mdat header. MovieIndex stores
    // that 36 as the position of the first frame, so anything added here must be added there too.
    CAtoms a;
    a.head(20, "ftyp");
    a.type("qt  ");
    a.u32(0x00000200);
    a.type("qt  ");
    // An empty wide atom before mdat is the QuickTime convention for reserving room for a 64-bit
    // size.
    a.head(8, "wide");
    // The atom size includes its own header. WriteMovie caps the data at 0xFFFFFFF0 bytes, so
    // adding 8 cannot wrap around.
    a.head(dataSize + 8, "mdat");
    return a.bytes();
}

// Builds the moov atom that follows the frame data. Sizes are written before their contents, so
// they are precomputed: 4 * n covers the one table that grows with the frames (stsz), and the
// constant is the sum of the rest. For moov that is 8 (header) + 108 (mvhd) + 531 (trak) + 33
// (udta) = 680.
QByteArray MovieIndex(const QVector<quint32>& frameSizes)
{
    const quint32 n = (quint32)frameSizes.size();
    const quint32 movieDuration = n * uiMOVIE_SAMPLE_DURATION;
    CAtoms a;
    a.head(4 * n + 680, "moov");

    a.head(108, "mvhd");
    a.u32(0);
    a.u32(0);
    a.u32(0);
    a.u32(uiMOVIE_TIMESCALE);
    a.u32(movieDuration);
    a.u32(0x00010000);
    a.u16(0x0100);
    a.zeros(10);
    a.matrix();
    a.zeros(24);
    // The next free track ID; the single track below uses 1.
    a.u32(2);

    // 8 + 92 (tkhd) + 36 (edts) + 395 (mdia) = 531, plus the size table inside mdia.
    a.head(4 * n + 531, "trak");
    a.head(92, "tkhd");
    a.u8(0);
    a.u8(0);
    // Track flags: 1 for enabled plus 2 for used in the movie.
    a.u16(3);
    a.u32(0);
    a.u32(0);
    a.u32(1);
    a.u32(0);
    a.u32(movieDuration);
    a.zeros(8);
    a.u16(0);
    a.u16(0);
    a.u16(0);
    a.u16(0);
    a.matrix();
    // Display width and height in 16.16 fixed point: 0x0320 is 800 and 0x0258 is 600. These are
    // literals and do not follow iVIDEO_WIDTH and iVIDEO_HEIGHT, unlike the sample description
    // below.
    a.u32(0x03200000);
    a.u32(0x02580000);

    a.head(36, "edts");
    a.head(28, "elst");
    a.u32(0);
    a.u32(1);
    a.u32(movieDuration);
    a.u32(0);
    a.u32(0x00010000);

    a.head(4 * n + 395, "mdia");
    a.head(32, "mdhd");
    a.u32(0);
    a.u32(0);
    a.u32(0);
    a.u32(uiMOVIE_TIMESCALE);
    a.u32(n * uiMOVIE_SAMPLE_DURATION);
    a.u16(0);
    a.u16(0);

    // 32 bytes of header and fields, one length byte and the 12 characters of the name make 45.
    // The second hdlr is 44 because its name is one character shorter, so renaming a handler
    // changes these sizes.
    a.head(45, "hdlr");
    a.u32(0);
    a.type("mhlr");
    a.type("vide");
    a.u32(0);
    a.u32(0);
    a.u32(0);
    a.pascal("VideoHandler");

    a.head(4 * n + 310, "minf");
    a.head(20, "vmhd");
    a.u8(0);
    a.u8(0);
    a.u16(1);
    a.zeros(8);

    a.head(44, "hdlr");
    a.u32(0);
    a.type("dhlr");
    a.type("url ");
    a.u32(0);
    a.u32(0);
    a.u32(0);
    a.pascal("DataHandler");

    a.head(36, "dinf");
    a.head(28, "dref");
    a.u32(0);
    a.u32(1);
    a.head(12, "url ");
    a.u8(0);
    a.u8(0);
    // Flag 1 on the url entry says that the media data is in this same file, so no address
    // follows.
    a.u16(1);

    a.head(4 * n + 202, "stbl");
    a.head(102, "stsd");
    a.u32(0);
    a.u32(1);
    a.head(86, "jpeg");
    a.zeros(6);
    a.u16(1);
    a.u16(0);
    a.u16(0);
    a.type("FFMP");
    a.u32(512);
    a.u32(512);
    // Each frame has to be a JPEG of exactly this size, which is why RunVideoAnimation pads the
    // pictures to the full video frame.
    a.u16(iVIDEO_WIDTH);
    a.u16(iVIDEO_HEIGHT);
    a.u32(0x00480000);
    a.u32(0x00480000);
    a.u32(0);
    a.u16(1);
    a.zeros(32);
    a.u16(24);
    a.u16(0xFFFF);

    // One run-length entry covers the movie: n samples, each lasting uiMOVIE_SAMPLE_DURATION.
    a.head(24, "stts");
    a.u32(0);
    a.u32(1);
    a.u32(n);
    a.u32(uiMOVIE_SAMPLE_DURATION);

    // All n frames form a single chunk, so one chunk offset is enough and a player finds frame k
    // by adding up the sizes of the frames before it.
    a.head(28, "stsc");
    a.u32(0);
    a.u32(1);
    a.u32(1);
    a.u32(n);
    a.u32(1);

    a.head(20 + 4 * n, "stsz");
    a.u32(0);
    a.u32(0);
    a.u32(n);
    for (quint32 s : frameSizes)
        a.u32(s);

    a.head(20, "stco");
    a.u32(0);
    a.u32(1);
    // Offset of that chunk from the start of the file: the length of MovieHead.
    a.u32(36);

    a.head(33, "udta");
    a.u32(25);
    a.u8(0xA9);
    a.raw("swr", 3);
    // The text length, which must match the 13 characters below. With the size, type, length and
    // language fields (4 + 4 + 2 + 2) it makes the 25 bytes given above.
    a.u16(13);
    a.u16(0x55C4);
    a.raw("Lavf55.16.102", 13);
    return a.bytes();
}

// Works in two passes. The first measures the frames, because the mdat size stands before the
// data; the second copies them, and the index goes last, where its length cannot shift the frame
// offset.
bool WriteMovie(const QString& path, const QStringList& frameFiles)
{
    QVector<quint32> sizes;
    quint64 total = 0;
    for (const QString& frame : frameFiles)
    {
        QFile f(frame);
        // A frame that cannot be opened counts as 0 bytes. Nothing is copied for it, but it keeps
        // a zero entry in the index, so the frame count and the duration stay the same.
        const quint64 size = f.open(QIODevice::ReadOnly) ? (quint64)f.size() : 0;
        sizes.append((quint32)size);
        total += size;
    }
    // Atom sizes are 32-bit. The sum is kept in 64 bits so that an oversized movie is noticed
    // here, before anything is written, and not after a wrap-around.
    if (total > 0xFFFFFFF0ull)
    {
        PostFileError(path, EFBIG);
        return false;
    }
    const HDRSafeFile::SResult written = HDRSafeFile::WriteStream(path, [&](FILE* out) {
        const QByteArray head = MovieHead((quint32)total);
        if (std::fwrite(head.constData(), 1, (size_t)head.size(), out) != (size_t)head.size())
            return false;
        for (int f = 0; f < frameFiles.size(); ++f)
        {
            if (sizes[f] == 0)
                continue;
            QFile in(frameFiles[f]);
            // If the file can no longer be opened, data stays empty, fails the size comparison and
            // ends the write.
            QByteArray data;
            if (in.open(QIODevice::ReadOnly))
                data = in.readAll();
            // A frame that changed since it was measured would break the index.
            if ((quint32)data.size() != sizes[f] ||
                std::fwrite(data.constData(), 1, (size_t)data.size(), out) != (size_t)data.size())
                return false;
        }
        const QByteArray index = MovieIndex(sizes);
        return std::fwrite(index.constData(), 1, (size_t)index.size(), out) == (size_t)index.size();
    });
    if (!written)
        PostFileError(path, written.iError);
    return written.Ok();
}

QString MoviePath(const QString& answer)
{
    return answer.endsWith(QStringLiteral(".mov"), Qt::CaseInsensitive) ? answer : answer + QStringLiteral(".mov");
}

// ---------------------------------------------------------------------------
// The web page

QString WebPage(const SWebPageTexts& t, int frames)
{
    const QString title = t.sPageTitle.toHtmlEscaped();
    QString address = t.sHomepage;
    // An address without a web scheme would be taken as a path relative to the page, so one is put
    // in front.
    if (!address.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) &&
        !address.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive))
        address = QStringLiteral("http://") + address;
    QStringList l;
    // The script keeps the frame count in [0][1], the current frame in [0][2] and the timer in
    // [0][3]. Next advances and wraps, so three frames run 0, 1, 2, 0. ShowImage swaps the
    // picture, and its onload starts the next delay, so a slow image is never skipped. As an
    // onload handler NextImage receives an event, not an index, hence its isNaN test falling back
    // to 0.
    l << QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">")
      << QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\">") << QStringLiteral("<head>")
      << QStringLiteral(" <title>%1</title>").arg(title) << QStringLiteral("<SCRIPT language=\"JavaScript\">;")
      << QStringLiteral("var DelayMs = 1000;") << QStringLiteral("var AnimationArr = new Array ();")
      << QStringLiteral("    AnimationArr[0] = new Array ();")
      << QStringLiteral("    AnimationArr[0][1] = %1;").arg(frames) << QStringLiteral("    AnimationArr[0][2] = 0;")
      << QStringLiteral("    AnimationArr[0][3] = null;") << QStringLiteral("function StartAnimation() {")
      << QStringLiteral("    for (var i = 0; i < AnimationArr.length; i++)")
      // The first frame stays a second like the others before the first step.
      << QStringLiteral("        AnimationArr[i][3] = window.setTimeout('Next(' + i + ')', DelayMs);")
      << QStringLiteral("}") << QStringLiteral("function ShowImage(idx) {")
      << QStringLiteral("    var ImageAnimator = window.document.getElementById(\"Animation\");")
      << QStringLiteral("    var CurrentImage = window.document.getElementById(\"FP\" + AnimationArr[0][2]);")
      << QStringLiteral("    ImageAnimator.onload = NextImage;") << QStringLiteral("    ImageAnimator.src = CurrentImage.src;")
      << QStringLiteral("}") << QStringLiteral("function Next(idx) {") << QStringLiteral("    AnimationArr[idx][2]++;")
      << QStringLiteral("    if (AnimationArr[idx][2] > AnimationArr[idx][1]-1)")
      << QStringLiteral("        AnimationArr[idx][2] = 0;") << QStringLiteral("    ShowImage(idx);") << QStringLiteral("}")
      << QStringLiteral("function NextImage(idx) {") << QStringLiteral("    if (isNaN(parseInt(idx)))")
      << QStringLiteral("        idx = 0;")
      << QStringLiteral("    AnimationArr[idx][3] = window.setTimeout('Next('+idx+')', DelayMs);") << QStringLiteral("}")
      << QStringLiteral("</SCRIPT>") << QStringLiteral("<style>") << QStringLiteral("    BR.clear {")
      << QStringLiteral("        height: 2px;") << QStringLiteral("        font-size: 2px;")
      << QStringLiteral("        clear: both;") << QStringLiteral("    }") << QStringLiteral("    #LoadAllImages {")
      << QStringLiteral("        display: none;") << QStringLiteral("    }") << QStringLiteral("    #ImageStart {")
      << QStringLiteral("        float: left;") << QStringLiteral("        margin: 0 0px;")
      << QStringLiteral("        padding: 3px;") << QStringLiteral("        border: 3px solid #808080;")
      << QStringLiteral("    }") << QStringLiteral("    #resolution {") << QStringLiteral("        float: left;")
      << QStringLiteral("        margin: 0 0px;") << QStringLiteral("        padding: 3px;")
      << QStringLiteral("        border: 3px solid #808080;") << QStringLiteral("        display: none;")
      << QStringLiteral("    }") << QStringLiteral("</style>") << QStringLiteral("</head>")
      << QStringLiteral("<body bgcolor=\"#272727\">") << QStringLiteral("<font face=Arial,Verdana>");
    if (!t.sHeading.isEmpty())
        l << QStringLiteral(" <font size=\"6\" color=\"#cfcfcf\"> %1</br>").arg(t.sHeading.toHtmlEscaped());
    // A hidden block loads all frames up front; ShowImage looks them up by the ids FP0, FP1 and so
    // on, which therefore carry no zero padding.
    QString images = QStringLiteral("<div id=\"LoadAllImages\">");
    for (int f = 0; f < frames; ++f)
        images += QStringLiteral(" <img src=\"ImageSequence/%1.jpg\" id=\"FP%2\"/>")
                      .arg(QString::asprintf("%04d", f))
                      .arg(f);
    images += QStringLiteral("</div>");
    l << QStringLiteral("<div id=\"frame\">") << QStringLiteral(" <br class=\"clear\" />")
      << QStringLiteral(" <div id=\"content\">") << QStringLiteral("  <br class=\"clear\"/>")
      << QStringLiteral("  <div id=\"images-container\">")
      << QStringLiteral("    <div id='ImageStart'><img src=\"ImageSequence/0000.jpg\" id=\"Animation\" align=\"left\" "
                        "valign=\"top\" /></div>")
      << QStringLiteral("    <div id='resolution'><img src=\"ImageSequence/0000.jpg\" /></div>")
      << QStringLiteral("    <br class=\"clear\"/>") << QStringLiteral("  </div>") << QStringLiteral(" <br class=\"clear\"/>")
      << QStringLiteral(" </div>") << QStringLiteral(" <br class=\"clear\"/>") << QStringLiteral("</div>") << images
      << QStringLiteral(" <font size=\"4\" color=\"#cfcfcf\">%1, %2</font></br></br>")
             .arg(t.sDate.toHtmlEscaped(), t.sTime.toHtmlEscaped())
      << QStringLiteral(" <font size=\"5\" color=\"#cfcfcf\">%1 <a href=\"%2\">%3</a></font></br>")
             .arg(t.sMadeWith.toHtmlEscaped(), address.toHtmlEscaped(), title)
      << QStringLiteral("</font>") << QStringLiteral("</body>") << QStringLiteral("<SCRIPT language=\"JavaScript\">")
      << QStringLiteral("    window.onload = function() \t{") << QStringLiteral("        StartAnimation();")
      << QStringLiteral("    }") << QStringLiteral("</SCRIPT>") << QStringLiteral("</html>");
    return l.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

HDRSafeFile::SResult WriteTextFileSafely(const QString& path, const QString& text)
{
    // The text starts with a UTF-8 byte order mark. WebPage declares no character set, so the mark
    // is what tells a browser how to read titles with non-ASCII characters.
    return HDRSafeFile::WriteBytes(path, QByteArray("\xEF\xBB\xBF") + text.toUtf8());
}

// ---------------------------------------------------------------------------
// The runs

QString RunWebAnimation(const SWebJob& job, CFrameRenderer& renderer)
{
    const int frames = FrameCount(renderer.Exposures());
    // The folder name is fixed because WebPage refers to the images by this relative path.
    const QString sequence = job.sFolder + QStringLiteral("/ImageSequence");
    QDir().mkpath(sequence);
    for (int f = 0; f < frames; ++f)
    {
        renderer.Render(f, frames, job.sArgs);
        HDRMainWindowServices::SaveImageFile(FramePath(sequence, f), renderer.Scaled(), job.sArgs.iQuality, false,
                                             renderer.FrameWidth(), renderer.FrameHeight(), job.sMetadataSource,
                                             nullptr, job.sSave);
        PostFrameProgress(f, frames);
    }
    SWebPageTexts texts = job.sTexts;
    const QDateTime now = QDateTime::currentDateTime();
    // Date and time are set here, after rendering, and replace whatever the job's texts held.
    texts.sDate = now.date().toString(Qt::TextDate);
    texts.sTime = now.time().toString(Qt::TextDate);
    const QString page = job.sFolder + QStringLiteral("/Web.html");
    const HDRSafeFile::SResult written = WriteTextFileSafely(page, WebPage(texts, frames));
    if (!written)
    {
        PostFileError(page, written.iError);
        // An empty result tells the caller that the page was not written; the frame images already
        // saved stay in the folder.
        return QString();
    }
    HDRProgressThread::AddMessage(uiPROGRESS_CATEGORY, 1.0f);
    return page;
}

bool RunVideoAnimation(const SVideoJob& job, CFrameRenderer& renderer)
{
    const int frames = FrameCount(renderer.Exposures());
    QDir().mkpath(job.sWorkFolder);
    // Three 16-bit values per pixel of the full video frame.
    const size_t frameValues = (size_t)iVIDEO_WIDTH * iVIDEO_HEIGHT * 3;
    RV_ScopedArray<uint16_t> frame(frameValues);
    if (!frame.get())
        return false;
    SCropData caption;
    caption.bSelection = true;
    caption.bBottom = true;
    caption.bBackground = true;
    caption.iSize = 0;
    // The caption is handed to SaveImageFile for every frame; the web run passes nullptr there.
    caption.strText = Heading(job.sArgs.sTitle, job.sArgs.sAuthor);
    const int tw = renderer.FrameWidth(), th = renderer.FrameHeight();
    const int column = VideoColumn(tw), row = VideoRow(th);
    QStringList files;
    for (int f = 0; f < frames; ++f)
    {
        renderer.Render(f, frames, job.sArgs);
        // Clears the whole frame, so the area around the picture is black.
        std::memset(frame.get(), 0, frameValues * sizeof(uint16_t));
        // Copies row by row because the picture and the video frame have different row lengths.
        // The picture must fit: column + tw within iVIDEO_WIDTH and row + th within iVIDEO_HEIGHT,
        // or the copy runs past a row or the buffer.
        for (int y = 0; y < th; ++y)
            std::memcpy(frame.get() + ((size_t)(row + y) * iVIDEO_WIDTH + column) * 3,
                        renderer.Scaled() + (size_t)y * tw * 3, (size_t)tw * 3 * sizeof(uint16_t));
        const QString path = FramePath(job.sWorkFolder, f);
        HDRMainWindowServices::SaveImageFile(path, frame.get(), job.sArgs.iQuality, false, iVIDEO_WIDTH,
                                             iVIDEO_HEIGHT, job.sMetadataSource, &caption, job.sSave);
        files << path;
        PostFrameProgress(f, frames);
    }
    const bool written = WriteMovie(job.sMoviePath, files);
    // The frame files are only intermediates and go whether or not the movie was written.
    // WriteMovie reads them, so this has to come after it. The work folder itself stays.
    for (const QString& path : files)
    {
        if (!QFileInfo::exists(path))
            continue;
        const bool removed = QFile::remove(path);
        RV_Diag(RV_DIAG_INFO, "Removed: %d - %s\n", removed ? 1 : 0, qPrintable(path));
    }
    HDRProgressThread::AddMessage(uiPROGRESS_CATEGORY, 1.0f);
    return written;
}
}  // namespace HDRAnimation
