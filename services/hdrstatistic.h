// Local usage statistics: 75 named counters kept in memory and in
// "statistic.ini" in the user data folder. Callers report an event with the
// counter's name and a value; sum counters add the value, the three maximum
// counters keep the largest value reported. Every report brings the file up
// to date at once; keys of other names in the file are kept. A report that
// leaves every counter as it was, while the file is still the one this object
// wrote last, does not write it again (the post-processing pipeline reports
// its duration after every run, the tile renders of a slider drag included).
//
// The file is read only when it is a regular file (not through a link, never
// a FIFO: reading does not block) and written all or nothing through
// services/hdrsafefile.h, which renames a new file over the name and so never
// writes through a link or into a FIFO. A report from a thread that holds the
// engine's run lock is written later on the object's own thread (the
// object's counters are up to date at once), so a slow disk never holds up a
// calculation.
#pragma once

#include <QDateTime>
#include <QMutex>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

class QObject;

// The counters in declaration order, each with its kind. A member is named
// exactly like its key in "statistic.ini".
#define HDR_STATISTIC_COUNTERS(X)                                                           \
    X(m_iProgramStarted, Sum) X(m_iExposureSeriesLoaded, Sum) X(m_iSingleImagesLoaded, Sum)  \
    X(m_iLIFImports, Sum) X(m_iLIFImagesLoaded, Sum) X(m_iSCPImports, Sum)                    \
    X(m_iSCPImagesLoaded, Sum) X(m_iImagesSaved, Sum) X(m_iProjectsLoaded, Sum)               \
    X(m_iProjectsSaved, Sum) X(m_iUndoLoaded, Sum) X(m_iUndoSaved, Sum)                       \
    X(m_iImagesExported, Sum) X(m_iExposureSeriesExported, Sum)                               \
    X(m_iPanoramaViewerOpened, Sum) X(m_iHDRPainterOpened, Sum) X(m_iImageBrowserOpened, Sum) \
    X(m_iBatchProcessingOpened, Sum) X(m_iDragDropLoadProject, Sum)                           \
    X(m_iDragDropLoadImage, Sum) X(m_iDragDropLoadSeries, Sum) X(m_iDragDropLoadFolder, Sum)  \
    X(m_iImagesFromPlugin, Sum) X(m_iBenchmarkOpened, Sum) X(m_iHomepageOpened, Sum)          \
    X(m_iHelpOpened, Sum) X(m_iUpdatepageOpened, Sum) X(m_iAboutOpened, Sum)                  \
    X(m_iOptionsOpened, Sum) X(m_iWindowsResetted, Sum) X(m_iHMirrorClicked, Sum)             \
    X(m_iVMirrorClicked, Sum) X(m_iRotateLeftClicked, Sum) X(m_iRotateRightClicked, Sum)      \
    X(m_iAlignScrollClicked, Sum) X(m_iAlignRotateClicked, Sum) X(m_iAlignZoomClicked, Sum)   \
    X(m_iAlignDetailClicked, Sum) X(m_iAlignMikroDetailClicked, Sum)                          \
    X(m_iPresetCombinerOpened, Sum) X(m_iPresetCreated, Sum) X(m_iPresetDeleted, Sum)         \
    X(m_iPresetsImported, Sum) X(m_iPresetsExported, Sum) X(m_iExifViewed, Sum)               \
    X(m_iBorderPixelViewed, Sum) X(m_iLuminanceMapViewed, Sum) X(m_iLargestImageLoaded, Max)  \
    X(m_iExposureSeriesImagesLoaded, Sum) X(m_iSeriesHighestImageAmount, Max)                 \
    X(m_iAnimModeUsed, Sum) X(m_iHDRDynamicHighUsed, Sum) X(m_iHDRDynamicOptimalUsed, Sum)    \
    X(m_iHDRDynamicCompressedUsed, Sum) X(m_iHighestPPCalcTime, Max) X(m_iPresetRenamed, Sum) \
    X(m_iPresetResorted, Sum) X(m_iRawDevMotiv0, Sum) X(m_iRawDevMotiv1, Sum)                 \
    X(m_iRawDevMotiv2, Sum) X(m_iRawDevMotiv3, Sum) X(m_iRawDevMotiv4, Sum)                   \
    X(m_iRawDevMotiv5, Sum) X(m_iRawDevMotiv6, Sum) X(m_iRawDevMotiv7, Sum)                   \
    X(m_iRawDevMotiv8, Sum) X(m_iRawDevMotiv9, Sum) X(m_iWebAnimCreated, Sum)                 \
    X(m_iVideoCreated, Sum) X(m_iVrmlCreated, Sum) X(m_iRawWindowOpened, Sum)                 \
    X(m_iStencilWindowOpened, Sum) X(m_iSelectivePaintWindowOpened, Sum)                      \
    X(m_iHistoryBrowserOpened, Sum) X(m_iOriginalImageCropOpened, Sum)

class HDRStatistic
{
public:
    // `folder` ends with a path separator; the file is folder + "statistic.ini".
    // Loads the stored counters and writes the file back at once.
    explicit HDRStatistic(QString folder);
    virtual ~HDRStatistic();  // writes nothing

    void SetIniPath(QString folder);       // neither reads nor writes the file
    // Applies the value to the counter named exactly `key` and rewrites the
    // file (also when no counter has that name), unless the counters are those
    // this object wrote last and the file still has the size and time it had
    // then. Sum counters add the value
    // in 32 bits (wrapping); the maximum counters are 64-bit, so an image of
    // more than 2^31 pixels stays the largest.
    void HandleValue(QString key, qint64 value);
    void FromSettings();
    void ToSettings();
    // Rebuilds the usage report and returns it.
    QString& CreateText();

    // The file name inside the folder.
    static const char* const pcFILE_NAME;
    // The program version as the report shows it.
    static const char* const pcVERSION_TEXT;
    static constexpr int iCOUNTER_COUNT = 75;

    QString m_sIniPath;
    QString m_sText;
    using SumCounter = int;
    using MaxCounter = qint64;
#define HDR_STATISTIC_MEMBER(name, kind) kind##Counter name;
    HDR_STATISTIC_COUNTERS(HDR_STATISTIC_MEMBER)
#undef HDR_STATISTIC_MEMBER

private:
    QString filePath() const;
    std::vector<qint64> counterValues() const;
    bool fileIsUpToDate() const;
    // The write asked for under the run lock, on the object's thread.
    void WritePending();

    // Serialises reports from the GUI thread and the batch thread.
    QMutex m_mutex;
    // Whether the user has been told that the file cannot be written.
    bool m_bWriteErrorReported = false;
    // The counters of the last successful write and the file's size and
    // modification time right after it (empty: no write to rely on).
    std::vector<qint64> m_vWrittenCounters;
    qint64 m_iWrittenSize = -1;
    QDateTime m_WrittenTime;
    // A write waits for the object's thread (a report under the run lock).
    bool m_bWritePending = false;
    // The object's thread's context of pending writes (null without an
    // application object: every write is done at once then).
    std::unique_ptr<QObject> m_pWriteContext;
};
