#include "model/imageloader.h"

#include "services/hdrprogressthread.h"
#include "model/decodermessages.h"
#include "model/exposure.h"
#include "model/mainwindowservices.h"
#include "model/tiffload.h"
#include "engine/core/RV_diagnostics.h"
#include "engine/core/kernelthreads.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

// ---------------------------------------------------------------- CLoadThread

CLoadThread::CLoadThread(const QString& path, bool load)
    : m_sFilePath(path), m_bLoad(load), m_pBitmap(nullptr), m_fLuminance(-1.0f)
{
}

CLoadThread::~CLoadThread() = default;

void CLoadThread::Join()
{
    wait();
    Published();
}

void CLoadThread::Work()
{
    using namespace HDRMainWindowServices;
    // A file that is gone or may not be read is said so, not called "no picture".
    const QFileInfo info(m_sFilePath);
    if (!info.exists())
    {
        Report(tr("Die Datei wurde nicht gefunden."));
        return;
    }
    if (info.isFile())
    {
        QFile probe(m_sFilePath);
        if (!probe.open(QIODevice::ReadOnly))
        {
            Report(probe.error() == QFileDevice::PermissionsError
                       ? tr("Die Datei darf nicht gelesen werden (keine Berechtigung).")
                       : tr("Die Datei kann nicht gelesen werden."));
            return;
        }
    }
    const QByteArray file = FreeImagePath(m_sFilePath);
    bool fromContents = false;
    const FREE_IMAGE_FORMAT fif = ReadableImageFormat(file, &fromContents);
    if (fif == FIF_UNKNOWN)
    {
        ReportNotAnImage();
        return;
    }
    if (!m_bLoad)
    {
        // Only the name told the format: the header must confirm it where
        // the format can be read without its pixels, so that a damaged or
        // misnamed file is no picture before any work is replaced by it.
        if (!fromContents && FreeImage_FIFSupportsNoPixels(fif))
        {
            FIBITMAP* header = TiffLoad::Load(fif, file, FIF_LOAD_NOPIXELS);
            if (!header)
            {
                ReportNotAnImage();
                return;
            }
            FreeImage_Unload(header);
        }
        m_pBitmap = CLOADTHREAD_READABLE_MARKER;
        return;
    }
    double milliseconds = 0.0;
    PictureFiles::ECheck refused = PictureFiles::ECheck::eOk;
    CDecoderMessages decoder;
    FIBITMAP* bitmap = LoadImageOfFormat(fif, file, &m_fLuminance, &milliseconds, &refused);
    RV_Diag(RV_DIAG_TIMING, "%6.2f ms Load: %s\n", milliseconds, file.constData());
    // The decoder made up part of the picture (a truncated file): refused by
    // name, so the rest of a series loads without it.
    if (bitmap && DecoderMessages::ReportDamage(decoder.Messages()))
    {
        FreeImage_Unload(bitmap);
        ReportDamaged();
        return;
    }
    // A picture larger than the memory allows.
    if (refused == PictureFiles::ECheck::eTooLarge)
    {
        Report(PictureFiles::Message(refused));
        return;
    }
    // Contents that FreeImage did not recognise and that do not load in the
    // format the name suggests are no picture (a text file named ".jpg");
    // contents it recognised that do not load are a damaged picture.
    if (!bitmap)
    {
        if (fromContents)
            ReportDamaged();
        else
            ReportNotAnImage();
        return;
    }
    // A picture of a kind the program cannot convert (complex numbers).
    if (!CExposure::IsConvertibleToRGB16(bitmap))
    {
        FreeImage_Unload(bitmap);
        bitmap = nullptr;
        ReportNotAnImage();
    }
    m_pBitmap = RotateFreeImageByExifOrientation(bitmap);
}

void CLoadThread::Report(const QString& reason) const
{
    HDRProgressThread::AddMessage(1, CExposure::ExtractFileName(m_sFilePath) + QStringLiteral(": ") + reason, 2);
}

void CLoadThread::ReportNotAnImage() const
{
    Report(tr("Datei ist kein Bild"));
}

void CLoadThread::ReportDamaged() const
{
    Report(tr("Die Bilddatei ist beschädigt oder unvollständig und wird nicht geladen."));
}

// ---------------------------------------------------------------- CImageLoader

CImageLoader::CImageLoader() : m_iMaxThreads(QThread::idealThreadCount()) {}

CImageLoader::~CImageLoader()
{
    DestroyThreads();
    m_vBitmaps.clear();
    m_vLuminances.clear();
}

void CImageLoader::Enqueue(const QString& path, bool load)
{
    m_vThreads.append(new CLoadThread(path, load));
}

bool CImageLoader::HasNext() const
{
    for (const CLoadThread* thread : m_vThreads)
        if (!thread->isRunning() && !thread->isFinished())
            return true;
    return false;
}

bool CImageLoader::AllFinished() const
{
    for (const CLoadThread* thread : m_vThreads)
        if (!thread->isFinished())
            return false;
    return true;
}

void CImageLoader::UpdateProgressBar() const
{
    if (m_vThreads.isEmpty())
        return;
    int finished = 0;
    for (const CLoadThread* thread : m_vThreads)
        if (thread->isFinished())
            ++finished;
    HDRProgressThread::AddMessage(1, (float)finished / (float)m_vThreads.size());
}

void CImageLoader::Load()
{
    HDRProgressThread::OpenCategory(1, false);
    HDRProgressThread::AddMessage(1, QCoreApplication::translate("CImageLoader", "Ladevorgang"), 0);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Bilder laden"));

    const auto announce = [](const CLoadThread* thread) {
        const QString text = thread->m_bLoad ? QCoreApplication::translate("CImageLoader", "Lade Bild")
                                             : QCoreApplication::translate("CImageLoader", "Prüfe Datei");
        HDRProgressThread::AddMessage(1, text + QStringLiteral(": ") + CExposure::ExtractFileName(thread->m_sFilePath),
                                      0);
    };
    // An engine without pool workers (HDR_POOL_THREADS=0, the fuzz targets)
    // loads here, one file after the other: one thread, one path.
    if (CKernelThreads::CallerRunsTasks())
    {
        for (CLoadThread* thread : m_vThreads)
        {
            announce(thread);
            thread->RunHere();
        }
    }
    while (!CKernelThreads::CallerRunsTasks() && !AllFinished())
    {
        QVector<CLoadThread*> wave;
        for (CLoadThread* thread : m_vThreads)
        {
            if (thread->isRunning() || thread->isFinished())
                continue;
            announce(thread);
            thread->start(QThread::InheritPriority);
            wave.append(thread);
            if (m_iMaxThreads >= 1 && wave.size() >= m_iMaxThreads)
                break;
        }
        for (CLoadThread* thread : wave)
        {
            thread->Join();
            UpdateProgressBar();
        }
    }

    for (const CLoadThread* thread : m_vThreads)
    {
        m_vBitmaps.append(thread->m_pBitmap);
        m_vLuminances.append(thread->m_fLuminance);
    }
    DestroyThreads();
}

void CImageLoader::DestroyThreads()
{
    for (CLoadThread* thread : m_vThreads)
    {
        thread->Join();
        delete thread;
    }
    m_vThreads.clear();
}
