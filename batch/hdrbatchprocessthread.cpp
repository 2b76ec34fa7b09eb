// The processing run of the batch window (see hdrbatchprocessthread.h).
#include "batch/hdrbatchprocessthread.h"

#include "model/batchrules.h"
#include "services/hdrprogressthread.h"
#include "services/hdrsafefile.h"
#include "engine/core/RV_random.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_system.h"
#include "services/hdrthreadjoin.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

// The shared pointer keeps the run record alive as long as this object, but the cancel flag is
// borrowed: run() dereferences it unchecked, so it must be non-null and outlive the run. There is
// no QObject parent to delete the thread.
HDRBatchProcessThread::HDRBatchProcessThread(std::shared_ptr<const SBatchRun> run, const std::atomic<bool>* cancel)
    : QThread(nullptr), m_pRun(std::move(run)), m_pCancel(cancel)
{
}

// Walking from the last index down keeps the emitted numbers usable while the receiver removes
// entries: with three series it emits 2, 1, 0, and taking out 2 leaves 0 and 1 where they were.
void HDRBatchProcessThread::run()
{
    // Being a local of run(), this object is destroyed on each return path, the early one
    // included.
    const HDRThreadJoin::CRunEnd end(this);
    const SBatchRun& r = *m_pRun;
    const int n = r.vSeries.size();
    int total = 0;
    // Counted ahead because the remaining-time estimate needs the number of active series, not the
    // length of the list.
    for (const SBatchSeriesJob& job : r.vSeries)
        total += job.bActive ? 1 : 0;
    RV_UI_SetAnimCount(0.0f);
    if (n == 0 || m_pCancel->load())
        return;

    int processed = 0;
    double elapsed = 0.0;
    for (int i = n - 1; i >= 0; --i)
    {
        const SBatchSeriesJob& job = r.vSeries[i];
        if (job.bActive)
        {
            RV_UI_SetLuminanzConvRGB(r.afLuminance[0], r.afLuminance[1], r.afLuminance[2]);
            RV_UI_SetNewRandomSeed();
            RV_UI_SetAnimCount(RV_UI_GetAnimCount() + 1.0f);
            const double t0 = RV_UI_GetActualTime();
            // A series that fails does not end the run; it counts as processed but not as saved.
            if (ProcessSeries(job))
                ++m_iSaved;
            ++processed;
            m_iProcessed = processed;
            elapsed += RV_UI_CalcTimeDifference(t0);
            // Average time per computed series times the active ones left: with 5 active and 2
            // done in 30 seconds, 3 * 30 / 2 = 45. The increment above keeps the divisor at 1 or
            // more.
            const double remaining = (double)(total - processed) * elapsed / (double)processed;
            HDRProgressThread::AddMessage(HDRBatchRun::uiCATEGORY,
                                          BatchRules::CompletionText(processed, total, remaining), 1);
        }
        Q_EMIT removeBatchExposure((quint32)i);
        // This fraction follows the list position, so inactive series advance it too: with n = 4,
        // i = 3 gives 0.25 and i = 0 gives 1.0.
        HDRProgressThread::AddMessage(HDRBatchRun::uiCATEGORY, 1.0f - (float)i / (float)n);
        if (i == 0 || m_pCancel->load())
            return;
    }
}

bool HDRBatchProcessThread::ProcessSeries(const SBatchSeriesJob& job)
{
    const SBatchRun& r = *m_pRun;
    HDRProgressThread::AddMessage(HDRBatchRun::uiCATEGORY, tr("HDR Berechnung") + QStringLiteral(": ") + job.sTitle,
                                  0);
    // Declared outside the block so that the result outlives the series, whose images are released
    // before the return.
    bool saved = false;
    {
        // The series lives only for this computation: one series' images at a time.
        CExposureSeries series;
        const bool merged = HDRBatchRun::LoadAndMerge(r, job, series);
        if (!merged)
        {
            HDRProgressThread::AddMessage(HDRBatchRun::uiCATEGORY, tr("Belichtungsreihe konnte nicht geladen werden."),
                                          1);
            if (r.iOutputMode != 0)
                HDRProgressThread::AddMessage(HDRBatchRun::uiCATEGORY, tr("Zu wenig Arbeitsspeicher"), 2);
        }
        else if (r.iOutputMode == 0)
        {
            HDRProgressThread::AddMessage(HDRBatchRun::uiCATEGORY,
                                          tr("Post Processing") + QStringLiteral(": ") + job.sTitle, 0);
            // A null image skips the save, leaving the series processed but not saved.
            const unsigned short* image = HDRBatchRun::PostProcess(r, series);
            if (image)
            {
                // Preset so that the message below has a defined reason even if no error code is
                // stored.
                int error = EIO;
                // With true the name is fresh and already reserved by an empty file, which the
                // failure branch below has to clear away.
                const QString path =
                    HDRBatchRun::OutputPath(r.sTargetFolder, job.sTitle, r.sExtension, true, &error);
                if (path.isEmpty())
                {
                    HDRProgressThread::AddMessage(
                        HDRBatchRun::uiCATEGORY,
                        tr("Dateifehler: %1 konnte nicht erstellt werden").arg(r.sTargetFolder + QLatin1Char('/') +
                                                                              HDRBatchRun::SafeComponent(job.sTitle) +
                                                                              r.sExtension) +
                            QStringLiteral(" (") + HDRSafeFile::ReasonText(error) + QLatin1Char(')'),
                        2);
                }
                else
                {
                    HDRProgressThread::AddMessage(HDRBatchRun::uiCATEGORY,
                                                  tr("Speichere") + QLatin1Char(' ') + QFileInfo(path).fileName(), 0);
                    const QString master = series.m_pMaster ? series.m_pMaster->m_sFilePath : QString();
                    saved = HDRMainWindowServices::SaveImageFile(path, image, 100, false, (int)series.m_uiWidth,
                                                                 (int)series.m_uiHeight, master, nullptr, r.sSave);
                    const HDRMainWindowServices::SImageFileFormat* format =
                        HDRMainWindowServices::ImageFileFormatForPath(path);
                    // The format can direct the output to a name other than path, so the record
                    // and the cleanup use the resulting target.
                    const QString written = format ? HDRMainWindowServices::ImageFileTarget(path, *format) : path;
                    if (saved)
                        HDRBatchRun::RememberResult(written);
                    else if (QFileInfo(written).size() == 0)
                        QFile::remove(written);  // the name was reserved by an empty file; a failed save leaves none
                }
            }
            // Must stay after the save, which still reads the image; it also runs when there was
            // no image or no output name.
            CPostProcessing::DeleteBuffer();
        }
        else
        {
            FIBITMAP* bitmap = HDRBatchRun::Merge32Bit(series);
            if (!bitmap)
            {
                HDRProgressThread::AddMessage(HDRBatchRun::uiCATEGORY, tr("Zu wenig Arbeitsspeicher"), 2);
            }
            else
            {
                // With false no name is reserved, so a failed save needs no cleanup here.
                const QString path = HDRBatchRun::OutputPath(r.sTargetFolder, job.sTitle, r.sExtension, false);
                HDRProgressThread::AddMessage(HDRBatchRun::uiCATEGORY,
                                              tr("Speichere") + QLatin1Char(' ') + QFileInfo(path).fileName(), 0);
                saved = HDRMainWindowServices::SaveImageFileFromFiBitmap(path, (int)series.m_uiWidth,
                                                                         (int)series.m_uiHeight, bitmap);
                // The bitmap belongs to this function and is released whether or not the save
                // succeeded.
                FreeImage_Unload(bitmap);
                if (saved)
                {
                    const HDRMainWindowServices::SImageFileFormat* format =
                        HDRMainWindowServices::ImageFileFormatForPath(path);
                    HDRBatchRun::RememberResult(format ? HDRMainWindowServices::ImageFileTarget(path, *format) : path);
                }
            }
        }
    }
    return saved;
}
