// The two animation exports of the frames of model/animationframes.h:
//
// The web animation: a new folder "<program>_html_<yyyymmdd>_<hhmmss>" in
// the folder the user chose (a second export in the same second gets
// "..._2", "..._3", so it never mixes its frames with the first one's),
// holding ImageSequence/0000.jpg, 0001.jpg, ... (each frame at the web frame
// size) and "Web.html", whose script shows the frames one second apart in
// an endless loop (the first frame, too, stays a second before the first
// step) under the heading (title - author) and above a footer with
// the date and a link to the program's home page. Title, author and the
// other texts are HTML-escaped; the page is UTF-8 with a byte-order mark.
//
// The QuickTime movie: every frame at 800 x 600 (the scaled frame centred on
// black) with the heading as a small boxed caption, written as JPEG files
// "0000.jpg", ... into a work folder, then packed into a ".mov" file whose
// samples are these JPEG files (Motion-JPEG; ftyp, wide, mdat with the
// frames back to back from byte 36, moov). The movie plays one second per
// frame: the movie header, track header and edit list give N x 1000 in time
// scale 1000, the media header N x 1000 in time scale 1000 and the sample
// table 1000 units per sample. The frame files are deleted afterwards.
//
// Files are written safely: the page and the movie go through a temporary
// file that replaces the target only when complete, so a failed write
// leaves an earlier file as it was and posts "Dateifehler: <path> konnte
// nicht erstellt werden" as an error in the progress category 14; frames go
// through the image file writer, which does the same in its own category.
//
// The run functions read only their job record and the renderer prepared
// for it, so they can run on a worker thread while the GUI stays
// responsive; they post the frame progress to category 14.
#pragma once

#include "services/hdrsafefile.h"

#include "model/animationframes.h"
#include "model/imagefilewriter.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

namespace HDRAnimation
{
// The movie frame and the video caption.
constexpr int iVIDEO_WIDTH = 800;
constexpr int iVIDEO_HEIGHT = 600;
// Time scale and duration of one sample (one second per frame).
constexpr quint32 uiMOVIE_TIMESCALE = 1000;
constexpr quint32 uiMOVIE_SAMPLE_DURATION = 1000;

// Frame size of the web animation: the working size, fitted within 1280
// (landscape and square) or 1024 (portrait) pixels, or the requested width.
void WebFrameSize(int width, int height, int requestedWidth, int* frameWidth, int* frameHeight);
// Size of the scaled picture within the 800 x 600 movie frame.
void VideoFrameSize(int width, int height, int requestedWidth, int* frameWidth, int* frameHeight);
// Where the scaled picture lies in the movie frame.
inline int VideoColumn(int frameWidth) { return (iVIDEO_WIDTH - frameWidth) / 2; }
inline int VideoRow(int frameHeight) { return (iVIDEO_HEIGHT - frameHeight) / 2; }

// "<yyyymmdd>_<hhmmss>" of a moment.
QString TimeStamp(const QDateTime& when);
// Creates parent/name, or parent/name_2, _3, ... when that exists already;
// the created folder's path, empty when none could be created.
QString ClaimFolder(const QString& parent, const QString& name);

// The movie's first 36 bytes (ftyp, wide, mdat head) for `dataSize` bytes
// of frames, and its moov atom for the frame sizes.
QByteArray MovieHead(quint32 dataSize);
QByteArray MovieIndex(const QVector<quint32>& frameSizes);
// Packs the frame files (a missing one counts with size 0) into a movie at
// `path`, replacing it only when complete. False when it was not written.
bool WriteMovie(const QString& path, const QStringList& frameFiles);

// The filled-in texts of the web page (plain text; the page escapes them).
struct SWebPageTexts
{
    QString sPageTitle;  // "<name> <edition> - <version>"
    QString sHeading;    // title - author; empty: no heading line
    QString sDate;
    QString sTime;
    QString sMadeWith;   // "Erstellt mit", translated
    QString sHomepage;   // the home page's address, with or without "http://"
};
QString WebPage(const SWebPageTexts& texts, int frames);
// Writes UTF-8 text with a byte-order mark through a temporary file.
HDRSafeFile::SResult WriteTextFileSafely(const QString& path, const QString& text);

// What a run reads.
struct SExportJob
{
    SAnimationArguments sArgs;
    QString sMetadataSource;  // the master's file when the metadata flag is set
    SImageSaveSettings sSave = SImageSaveSettings::Current();
};

struct SWebJob : SExportJob
{
    QString sFolder;  // the claimed animation folder
    SWebPageTexts sTexts;  // date and time are filled in by the run
};
// Renders the frames into sFolder/ImageSequence/ and writes sFolder/Web.html.
// Returns the page's path when it was written, else empty.
QString RunWebAnimation(const SWebJob& job, CFrameRenderer& renderer);

struct SVideoJob : SExportJob
{
    QString sWorkFolder;  // where the frame files lie while the movie is made
    QString sMoviePath;   // ends in ".mov"
};
// Renders the frames, packs them into sMoviePath and deletes them. True when
// the movie was written.
bool RunVideoAnimation(const SVideoJob& job, CFrameRenderer& renderer);
// The dialog's answer with ".mov" appended unless it ends so (any case).
QString MoviePath(const QString& answer);
}  // namespace HDRAnimation
