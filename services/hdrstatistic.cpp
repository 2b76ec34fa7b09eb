/*
 * Keeps usage counters in memory, mirrors them to an ini file and renders them as HTML. One list
 * macro is expanded for zeroing, reading, writing, comparing and updating, so a counter's name
 * serves as member, ini key and report key alike. Construction loads the file and writes it back;
 * after that HandleValue changes a counter under the mutex and saves at once, or queues
 * WritePending while the engine's run lock is held. A snapshot of the last written values,
 * together with the file's size and time, lets reports that change nothing skip the disk.
 * CreateText works from the counters in memory, not from the file.
 */
#include "services/hdrstatistic.h"

#include "services/hdrprogressthread.h"
#include "services/hdrqueuedcall.h"
#include "services/hdrsafefile.h"

#include "engine/core/RV_runlock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QObject>
#include <QSettings>

#include <cstdint>

const char* const HDRStatistic::pcFILE_NAME = "statistic.ini";
// Shown in the heading of CreateText only. ToSettings holds the same version as separate numbers
// (3, 34 and 2375), so a version change has to touch both places.
const char* const HDRStatistic::pcVERSION_TEXT = "V3.34.02375";

namespace
{
// Sum adds each reported value, Max keeps the highest one. The enumerator names are also pasted
// into the cast types (Sum becomes SumCounter), so renaming one breaks the macros below.
enum ECounterKind
{
    Sum,
    Max
};

// Each list entry expands to +1, so the assertion adds up the list at compile time and stops the
// build when the list and iCOUNTER_COUNT disagree.
#define HDR_STATISTIC_COUNT_ONE(name, kind) +1
static_assert(0 HDR_STATISTIC_COUNTERS(HDR_STATISTIC_COUNT_ONE) == HDRStatistic::iCOUNTER_COUNT,
              "the statistics file holds 75 counters");
#undef HDR_STATISTIC_COUNT_ONE

// Sum counters wrap around in 32-bit two's complement instead of overflowing.
int addWrapping(int counter, int value)
{
    // Signed overflow would be undefined, so the addition is done unsigned: 2147483647 plus 1
    // becomes 2147483648 and converts back to -2147483648.
    return (int)(int32_t)((uint32_t)counter + (uint32_t)value);
}
}  // namespace

HDRStatistic::HDRStatistic(QString folder)
{
    // Writes that a calculation asks for are done later on this thread.
    if (QCoreApplication::instance())
        m_pWriteContext = std::make_unique<QObject>();
    SetIniPath(folder);
// Zeroing has to come before FromSettings, which assigns only the counters whose keys it finds and
// leaves the others as they are.
#define HDR_STATISTIC_ZERO(name, kind) name = 0;
    HDR_STATISTIC_COUNTERS(HDR_STATISTIC_ZERO)
#undef HDR_STATISTIC_ZERO
    FromSettings();
    // Writing straight after reading adds missing keys and the current version to the file, and
    // takes the snapshot that fileIsUpToDate compares with from then on.
    ToSettings();
}

HDRStatistic::~HDRStatistic() = default;  // a write still pending is dropped with its context

// Only redirects later reads and writes: the counters in memory stay as they are and nothing is
// loaded from the new folder. Without its snapshot the next report counts as unsaved, so it writes
// the counters there even if it changes none.
void HDRStatistic::SetIniPath(QString folder)
{
    m_sIniPath = folder;
    m_vWrittenCounters.clear();
}

// The values come in list order, widened to one type, so that two snapshots can be compared as
// whole vectors.
std::vector<qint64> HDRStatistic::counterValues() const
{
    std::vector<qint64> values;
    values.reserve(iCOUNTER_COUNT);
#define HDR_STATISTIC_VALUE(name, kind) values.push_back((qint64)name);
    HDR_STATISTIC_COUNTERS(HDR_STATISTIC_VALUE)
#undef HDR_STATISTIC_VALUE
    return values;
}

// True only when the counters equal the last written ones and the file still has the size and time
// noted then. A report of 8 to a Max counter standing at 12 therefore costs no write, while a file
// deleted or edited from outside is written again at the next report.
bool HDRStatistic::fileIsUpToDate() const
{
    // An empty snapshot means that no write has succeeded for this path yet; a real one holds one
    // value per counter and is not empty.
    if (m_vWrittenCounters.empty() || m_vWrittenCounters != counterValues())
        return false;
    const QFileInfo file(filePath());
    return file.exists() && file.size() == m_iWrittenSize && file.lastModified() == m_WrittenTime;
}

QString HDRStatistic::filePath() const
{
    // The folder is used as a plain prefix and needs its trailing separator: "data/" gives
    // "data/statistic.ini", but "data" gives "datastatistic.ini".
    return m_sIniPath + pcFILE_NAME;
}

// The file is read only when it is a regular file of at most 1 MB, opened
// without blocking; a link in the data folder is read through, and its
// target is what a report changes (services/hdrsettingsfile.h). A FIFO,
// device or larger file under its name is never replaced: the counters
// start from zero and the first report says why it cannot be written.
constexpr qint64 iMAX_FILE_BYTES = qint64(1) << 20;

// Leaves the counters untouched when the file was not read, and never commits its settings object,
// so loading cannot change the file.
void HDRStatistic::FromSettings()
{
    HDRSafeFile::CSettingsFile file(filePath(), iMAX_FILE_BYTES, HDRSafeFile::ELinks::Follow);
    if (!file.WasRead())
        return;
    const QSettings& settings = *file;
// The member's name is the stored key, so renaming a counter loses its saved value. Text that is
// not a number reads as 0.
#define HDR_STATISTIC_READ(name, kind)                 \
    if (settings.contains(QStringLiteral(#name)))      \
        name = (kind##Counter)settings.value(QStringLiteral(#name)).toLongLong();
    HDR_STATISTIC_COUNTERS(HDR_STATISTIC_READ)
#undef HDR_STATISTIC_READ
}

// Writes all counters and refreshes the snapshot. HandleValue and WritePending call it with the
// mutex held, and it does not lock by itself. Other keys in the file survive, because the commit
// merges its changes into what is there.
void HDRStatistic::ToSettings()
{
    // This write covers whatever a queued one would have saved, so a WritePending still in the
    // queue finds the flag cleared and does nothing.
    m_bWritePending = false;
    HDRSafeFile::CSettingsFile file(filePath(), iMAX_FILE_BYTES, HDRSafeFile::ELinks::Follow);
    QSettings& settings = *file;
    settings.setValue("Title", "This values are generated for support and debug purposes.");
    settings.setValue("VERSION_FAMILY", "HDR Tessaly");
    settings.setValue("VERSION", 200);
    settings.setValue("VERSION_MAJOR", 3);
    settings.setValue("VERSION_MINOR", 34);
    settings.setValue("VERSION_BUILD", 2375);
#define HDR_STATISTIC_WRITE(name, kind) settings.setValue(QStringLiteral(#name), name);
    HDR_STATISTIC_COUNTERS(HDR_STATISTIC_WRITE)
#undef HDR_STATISTIC_WRITE
    const HDRSafeFile::SResult written = file.Commit();
    // Dropped before the result is looked at, so a failed commit leaves no snapshot and the next
    // report tries again.
    m_vWrittenCounters.clear();
    if (written)
    {
        // Size and time are taken after the commit, when the new file is in place; values from
        // before it would make the next check fail.
        const QFileInfo info(filePath());
        if (info.exists())
        {
            m_vWrittenCounters = counterValues();
            m_iWrittenSize = info.size();
            m_WrittenTime = info.lastModified();
        }
    }
    // A file that cannot be written (a folder of that name, no rights, a
    // full disk) stops the statistics: the user is told once, with the
    // reason, not on every report.
    if (!written && !m_bWriteErrorReported)
    {
        // Silences the message only; later reports still try to write.
        m_bWriteErrorReported = true;
        HDRProgressThread::AddMessage(
            0,
            QCoreApplication::translate("Statistic", "Die Nutzungsstatistik kann nicht gespeichert werden:") +
                QStringLiteral(" ") + QDir::toNativeSeparators(filePath()) + QStringLiteral(" (") +
                HDRSafeFile::ReasonText(written.iError) + QLatin1Char(')'),
            1);
    }
}

// Applies one report to the counter whose name equals the key. An unknown key changes no counter,
// but the file is still checked and rewritten if it is not up to date.
void HDRStatistic::HandleValue(QString key, qint64 value)
{
    // Held through the write as well, so that the values saved and the snapshot taken afterwards
    // belong together.
    QMutexLocker lock(&m_mutex);
// Sum uses only the low 32 bits of the value: 4294967297 adds 1, and -1 subtracts 1. Max compares
// in 64 bits before it narrows, so 900 replaces 750 and an equal or smaller value changes nothing.
#define HDR_STATISTIC_APPLY(name, kind)                     \
    if (key == QLatin1String(#name))                        \
    {                                                       \
        if (kind == Sum)                                    \
            name = (kind##Counter)addWrapping((int)name, (int)(uint32_t)(uint64_t)value); \
        else if (value > (qint64)name)                      \
            name = (kind##Counter)value;                    \
    }
    HDR_STATISTIC_COUNTERS(HDR_STATISTIC_APPLY)
#undef HDR_STATISTIC_APPLY
    if (fileIsUpToDate())
        return;
    // A calculation holding the engine's run lock (the post-processing
    // worker reporting its duration) does not wait for the disk: the file is
    // written on this object's thread once it is free.
    if (RV_EngineRunHeld() && m_pWriteContext)
    {
        // One queued call is enough for many reports, since it saves the counters as they stand
        // when it runs: three reports during one calculation lead to one write.
        if (!m_bWritePending)
        {
            m_bWritePending = true;
            HDRQueueCall(m_pWriteContext.get(), [this] { WritePending(); });
        }
        return;
    }
    // Also taken under the run lock when no application object existed at construction, because
    // there is then no context to queue the write on.
    ToSettings();
}

// Runs later from the queue, so it takes the mutex anew and checks again whether a direct write
// has already done the work.
void HDRStatistic::WritePending()
{
    QMutexLocker lock(&m_mutex);
    if (m_bWritePending && !fileIsUpToDate())
        ToSettings();
    // Must be cleared even when nothing was written; a flag left set would keep HandleValue from
    // queueing another write.
    m_bWritePending = false;
}

namespace
{
// The context must be the one given to QT_TRANSLATE_NOOP below, which only marks a text for the
// translation tools and passes it on unchanged.
QString label(const char* text)
{
    return QCoreApplication::translate("Statistic", text);
}

// "label: value<br/>" with the value as a plain decimal integer.
QString line(const char* text, qint64 value)
{
    return label(text) + QStringLiteral(": ") + QString::number(value) + QStringLiteral("<br/>");
}

QString title(const char* text)
{
    return QStringLiteral("<b>") + label(text) + QStringLiteral("</b><br/>");
}

// A computed line: the single-precision quotient, formatted printf-style.
QString quotientLine(const char* text, const char* format, float quotient)
{
    // Nothing is put between label and number here; a colon has to be part of the format, as in ":
    // %.2f".
    return label(text) + QString::asprintf(format, (double)quotient) + QStringLiteral("<br/>");
}

const QString kBreak = QStringLiteral("<br/>");
}  // namespace

// Rebuilds the text from the current counters and translations at each call. The reference
// returned is to the member, so the next call changes what an earlier caller holds.
QString& HDRStatistic::CreateText()
{
    QString& t = m_sText;
    t.clear();
    t += QStringLiteral("<center>");
    t += QStringLiteral("<font size=\"5\">");
    t += QCoreApplication::translate("Program", "VERSION_NAME") + QStringLiteral(" ") +
         QCoreApplication::translate("Program", "VERSION_VIREO") + QStringLiteral(" - ") +
         QLatin1String(pcVERSION_TEXT) + QStringLiteral(" - ") + label(QT_TRANSLATE_NOOP("Statistic", "Statistik")) + kBreak + kBreak;
    t += QStringLiteral("</font>");
    t += QStringLiteral("<font size=\"4\">");
    // line() already ends its own row, so an added kBreak leaves an empty row; this is how groups
    // are set apart below.
    t += line(QT_TRANSLATE_NOOP("Statistic", "Programmstarts"), m_iProgramStarted) + kBreak;

    // Loading and saving.
    t += title(QT_TRANSLATE_NOOP("Statistic", "Laden & Speichern")) + kBreak;
    t += line(QT_TRANSLATE_NOOP("Statistic", "Einzelbilder eingeladen"), m_iSingleImagesLoaded);
    t += line(QT_TRANSLATE_NOOP("Statistic", "Belichtungsreihen eingeladen"), m_iExposureSeriesLoaded);
    t += line(QT_TRANSLATE_NOOP("Statistic", "Ergebnisbilder gespeichert"), m_iImagesSaved) + kBreak;
    t += line(QT_TRANSLATE_NOOP("Statistic", "Bestehende Projekte eingeladen"), m_iProjectsLoaded);
    t += line(QT_TRANSLATE_NOOP("Statistic", "Neue Projekte angelegt"), m_iProjectsSaved) + kBreak;
    t += line(QT_TRANSLATE_NOOP("Statistic", "In Belichtungsreihen geladene Bilddateien"), m_iExposureSeriesImagesLoaded);
    // Guards the division: the average is left out until a series has been loaded. With 17 files
    // in 5 series it is 3.40.
    if (m_iExposureSeriesLoaded > 0)
        t += quotientLine(QT_TRANSLATE_NOOP("Statistic", "Durchschnittliche Anzahl Bilddateien pro Belichtungsreihe"), "%6.2f",
                          (float)m_iExposureSeriesImagesLoaded / (float)m_iExposureSeriesLoaded);
    // Labels with umlauts need this source to stay in UTF-8, because translate() reads its source
    // text as UTF-8 and looks the translation up by it.
    t += line(QT_TRANSLATE_NOOP("Statistic", "Höchste Anzahl von Bilddateien in einer Belichtungsreihe"), m_iSeriesHighestImageAmount);
    // Scaled for display only: a stored 24160256 is shown as 24.16.
    t += quotientLine(QT_TRANSLATE_NOOP("Statistic", "Größte geladene Bilddatei (in Megapixel)"), ": %6.2f",
                      (float)m_iLargestImageLoaded / 1000000.0f) + kBreak;
    t += line(QT_TRANSLATE_NOOP("Statistic", "An Externe Programme übertragene Bilddateien"), m_iImagesExported);
    t += line(QT_TRANSLATE_NOOP("Statistic", "Vom Plugin importierte Bilddateien"), m_iImagesFromPlugin) + kBreak;
    t += line(QT_TRANSLATE_NOOP("Statistic", "Gesicherte Wiederherstellungspunkte"), m_iUndoSaved);
    t += line(QT_TRANSLATE_NOOP("Statistic", "Geladene Wiederherstellungspunkte"), m_iUndoLoaded) + kBreak;
    t += line(QT_TRANSLATE_NOOP("Statistic", "Einzelbilder per Drag & Drop geladen"), m_iDragDropLoadImage);
    t += line(QT_TRANSLATE_NOOP("Statistic", "Belichtungsreihen per Drag & Drop geladen"), m_iDragDropLoadSeries);
    t += line(QT_TRANSLATE_NOOP("Statistic", "Projekte per Drag & Drop geladen"), m_iDragDropLoadProject);
    t += line(QT_TRANSLATE_NOOP("Statistic", "Ordner per Drag & Drop geladen"), m_iDragDropLoadFolder) + kBreak + kBreak;

    // Post-processing and presets.
    t += title(QT_TRANSLATE_NOOP("Statistic", "Post-Processing & Voreinstellungen")) + kBreak;
    // The counter is divided by 1000 to give seconds, so 2500 is shown as 2.50.
    t += quotientLine(QT_TRANSLATE_NOOP("Statistic", "Aufwendigste Berechnung (in Sekunden)"), ": %.2f", (float)m_iHighestPPCalcTime / 1000.0f);
    t += line(QT_TRANSLATE_NOOP("Statistic", "Echtzeit Animationsmodus"), m_iAnimModeUsed) + kBreak;
    t += line(QT_TRANSLATE_NOOP("Statistic", "Voreinstellungen erzeugt"), m_iPresetCreated);
    t += line(QT_TRANSLATE_NOOP("Statistic", "Voreinstellungen gelöscht"), m_iPresetDeleted);
    t += line(QT_TRANSLATE_NOOP("Statistic", "Voreinstellungen importiert"), m_iPresetsImported);
    t += line(QT_TRANSLATE_NOOP("Statistic", "Voreinstellungen exportiert"), m_iPresetsExported);
    t += line(QT_TRANSLATE_NOOP("Statistic", "Voreinstellungen umbenannt"), m_iPresetRenamed) + kBreak;
    t += line(QT_TRANSLATE_NOOP("Statistic", "Preset-Combiner"), m_iPresetCombinerOpened) + kBreak + kBreak;

    // Use of the modules.
    t += title(QT_TRANSLATE_NOOP("Statistic", "Modulnutzung")) + kBreak;
    t += line(QT_TRANSLATE_NOOP("Statistic", "Bilddaten-Browser geöffnet"), m_iImageBrowserOpened);
    t += line(QT_TRANSLATE_NOOP("Statistic", "Stapelverarbeitung geöffnet"), m_iBatchProcessingOpened);
    t += line(QT_TRANSLATE_NOOP("Statistic", "HDR-Painter aktiviert"), m_iHDRPainterOpened);
    t += line(QT_TRANSLATE_NOOP("Statistic", "Panoramaviewer geöffnet"), m_iPanoramaViewerOpened);
    t += line(QT_TRANSLATE_NOOP("Statistic", "EXIF-Informationen geöffnet"), m_iExifViewed);
    t += line(QT_TRANSLATE_NOOP("Statistic", "RAW-Entwicklung geöffnet"), m_iRawWindowOpened);
    t += line(QT_TRANSLATE_NOOP("Statistic", "Kratzer & Sensorfehlerkorrektur geöffnet"), m_iStencilWindowOpened) + kBreak;
    t += line(QT_TRANSLATE_NOOP("Statistic", "Grenzpixelanzeige angesehen"), m_iBorderPixelViewed) + kBreak;
    t += line(QT_TRANSLATE_NOOP("Statistic", "Einstellungen geöffnet"), m_iOptionsOpened);
    t += line(QT_TRANSLATE_NOOP("Statistic", "Benchmark geöffnet"), m_iBenchmarkOpened);
    t += line(QT_TRANSLATE_NOOP("Statistic", "Hilfe geöffnet"), m_iHelpOpened);
    t += line(QT_TRANSLATE_NOOP("Statistic", "Homepage aufgerufen"), m_iHomepageOpened);
    t += line(QT_TRANSLATE_NOOP("Statistic", "Updatepage aufgerufen"), m_iUpdatepageOpened);
    t += line(QT_TRANSLATE_NOOP("Statistic", "About Fenster angezeigt"), m_iAboutOpened) + kBreak;
    t += line(QT_TRANSLATE_NOOP("Statistic", "Fenster zurückgesetzt"), m_iWindowsResetted) + kBreak + kBreak;

    // Further functions (the last section).
    t += title(QT_TRANSLATE_NOOP("Statistic", "Zusatzfunktionen")) + kBreak;
    t += line(QT_TRANSLATE_NOOP("Statistic", "Belichtungsreihe horizontal gespiegelt"), m_iHMirrorClicked);
    t += line(QT_TRANSLATE_NOOP("Statistic", "Belichtungsreihe vertikal gespiegelt"), m_iVMirrorClicked);
    t += line(QT_TRANSLATE_NOOP("Statistic", "Belichtungsreihe nach links rotiert"), m_iRotateLeftClicked);
    t += line(QT_TRANSLATE_NOOP("Statistic", "Belichtungsreihe nach rechts rotiert"), m_iRotateRightClicked) + kBreak;
    t += line(QT_TRANSLATE_NOOP("Statistic", "Verschiebungen nachträglich ausgerichtet"), m_iAlignScrollClicked);
    t += line(QT_TRANSLATE_NOOP("Statistic", "Rotation nachträglich ausgerichtet"), m_iAlignRotateClicked);
    t += line(QT_TRANSLATE_NOOP("Statistic", "Zoom nachträglich ausgerichtet"), m_iAlignZoomClicked);

    // Closes the second font tag; the heading's larger one was closed before this began, so the
    // tags stay properly nested inside the centre tag.
    t += QStringLiteral("</font>");
    t += QStringLiteral("</center>");
    return t;
}
