// The batch run's record and file work (see hdrbatchrun.h).
#include "batch/hdrbatchrun.h"

#include "model/imageloader.h"
#include "services/hdrsafefile.h"
#include "services/options.h"
#include "engine/core/RV_records.h"
#include "engine/core/RV_runlock.h"
#include "engine/fusion/RV_fusion.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <limits>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace
{
// Category of the 32-bit merge's progress.
constexpr unsigned int uiMERGE32_CATEGORY = 4;

QByteArray fileDigest(const QString& path, qint64* size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    *size = file.size();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return QByteArray();
    return hash.result();
}

// Copies source to a destination that must not exist yet (all or nothing,
// services/hdrsafefile.h: a full disk leaves no part of a copy), compares the
// copy with the source and deletes the source only when both are equal. 0 or
// the reason of the failure.
int copyVerifiedAndDelete(const QString& source, const QString& destination)
{
    const HDRSafeFile::SResult copied =
        HDRSafeFile::CopyFile(source, destination, std::numeric_limits<qint64>::max(), false);
    if (!copied)
        return copied.iError;
    qint64 a = -1, b = -2;
    const QByteArray da = fileDigest(source, &a);
    const QByteArray db = fileDigest(destination, &b);
    if (da.isEmpty() || da != db || a != b)
    {
        QFile::remove(destination);
        return EIO;
    }
    // A source that cannot be deleted leaves both files: nothing is lost.
    return QFile::remove(source) ? 0 : EACCES;
}

// The series' loading, merge and post-processing read the options' preview
// flag: with it on they load, align and merge only at preview size. The
// run's calculations are full-size ones whoever calls them (the run's worker,
// the series widget): the flag is off while they go on, as it was before.
class CFullSize
{
public:
    CFullSize() : m_bBefore(COptions::getInstance()->m_bPreviewMode) { COptions::getInstance()->m_bPreviewMode = false; }
    ~CFullSize() { COptions::getInstance()->m_bPreviewMode = m_bBefore; }
    CFullSize(const CFullSize&) = delete;
    CFullSize& operator=(const CFullSize&) = delete;

private:
    const bool m_bBefore;
};

bool insideFolder(const QString& canonicalFolder, const QString& canonicalPath)
{
    return !canonicalFolder.isEmpty() && !canonicalPath.isEmpty() &&
           canonicalPath.startsWith(canonicalFolder + QLatin1Char('/'));
}
}  // namespace

namespace HDRBatchRun
{
QString SafeComponent(const QString& title)
{
    QString out;
    out.reserve(title.size());
    for (const QChar c : title)
    {
        bool bad = c == QLatin1Char('/') || c.unicode() < 0x20 || c.unicode() == 0x7f;
#ifdef Q_OS_WIN
        bad = bad || c == QLatin1Char('\\') || c == QLatin1Char(':');
#endif
        out.append(bad ? QLatin1Char('_') : c);
    }
    if (out.isEmpty() || out == QLatin1String(".") || out == QLatin1String(".."))
        return QStringLiteral("_");
    return out;
}

QString OutputPath(const QString& folder, const QString& title, const QString& extension, bool unique, int* error)
{
    const QString base = folder + QLatin1Char('/');
    const QString name = SafeComponent(title);
    QString path = base + name + extension;
    if (!unique)
        return path;
    const HDRMainWindowServices::SImageFileFormat* format = HDRMainWindowServices::ImageFileFormatForPath(path);
    for (int k = -1; k < 100000; ++k)
    {
        if (k >= 0)
            path = base + QStringLiteral("%1_%2%3").arg(name).arg(k).arg(extension);
        const QString written = format ? HDRMainWindowServices::ImageFileTarget(path, *format) : path;
        QFile file(written);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        {
            file.close();
            return path;
        }
        // Taken: try the next name; anything else (no right to write) ends the search.
        if (!QFileInfo::exists(written) && !QFileInfo(written).isSymLink())
        {
            if (error)
                *error = QFileInfo(base).isDir() ? (file.error() == QFileDevice::ResourceError ? ENOSPC : EACCES)
                                                 : ENOENT;
            return QString();
        }
    }
    return QString();
}

bool LoadAndMerge(const SBatchRun& run, const SBatchSeriesJob& job, CExposureSeries& series)
{
    const CFullSize fullSize;
    series.m_sHDRKernel = run.sKernel;
    std::memcpy(series.m_afHDRParams, run.afParams, sizeof(series.m_afHDRParams));
    series.m_sMergeSettings = run.sMerge;
    series.m_sMergeSettings.bTaken = true;
    QVector<SExposure> files;
    for (const QString& path : job.vFiles)
    {
        if (files.size() >= CExposureSeries::iMAX_EXPOSURES)
            break;
        SExposure file;
        file.m_sFilePath = path;
        files.append(file);
    }
    series.AddSeries(files);
    return series.GetNumActive() > 0 && series.m_pusBuffer && series.m_uiWidth > 0 && series.m_uiHeight > 0;
}

unsigned short* PostProcessSeries(CPostProcessing& preset, CExposureSeries& series, bool preview)
{
    const unsigned short* source = preview ? series.m_pusBufferPrev : series.m_pusBuffer;
    const QSize size = preview ? QSize((int)series.m_uiWidthPrev, (int)series.m_uiHeightPrev)
                               : QSize((int)series.m_uiWidth, (int)series.m_uiHeight);
    if (!source || size.isEmpty())
        return nullptr;
    preset.SetAccordingExposureSeries(&series);
    const bool ready = preset.InitBuffer(source, size, size, preview);
    if (ready)
        preset.Process(series.m_uiWidth, series.m_uiHeight, preview);
    preset.SetAccordingExposureSeries(nullptr);
    if (!ready)
        return nullptr;
    unsigned short* result = preview ? CPostProcessing::_s_pusPreviewBuffer : CPostProcessing::GetBuffer();
    const QSize written = preview ? CPostProcessing::_s_PreviewSize : CPostProcessing::GetBufferSize();
    return result && written == size ? result : nullptr;
}

unsigned short* PostProcess(const SBatchRun& run, CExposureSeries& series)
{
    if (!run.pPreset)
        return nullptr;
    const CFullSize fullSize;
    CPostProcessing preset(*run.pPreset);
    return PostProcessSeries(preset, series, false);
}

FIBITMAP* Merge32Bit(CExposureSeries& series)
{
    const int width = (int)series.m_uiWidth;
    const int height = (int)series.m_uiHeight;
    if (width <= 0 || height <= 0)
        return nullptr;
    FIBITMAP* bitmap = FreeImage_AllocateT(FIT_RGBF, width, height);
    if (!bitmap)
        return nullptr;
    auto data = std::make_unique<RV_HDR_DATA>();  // zeroed
    data->width = width;
    data->height = height;
    int k = 0;
    uint16_t* master = nullptr;
    uint16_t* dark = nullptr;
    for (CExposure* exposure : series.m_vExposures)
    {
        if (!exposure->m_bActive || !exposure->m_pusBuffer || k >= RV_HDR_MAX_IMAGES)
            continue;
        data->images[k] = exposure->m_pusBuffer;
        data->weights[k] = exposure->m_pusAWeight;
        data->ghosts[k] = reinterpret_cast<int16_t*>(exposure->m_pusMWeight);
        data->averages[k] = exposure->m_fAvgLuminance;
        if (exposure->m_bMaster)
            master = exposure->m_pusBuffer;
        if (exposure->m_fAvgLuminance < 0.5f)
            dark = exposure->m_pusBuffer;
        ++k;
    }
    int result = -2;
    if (k > 0)
    {
        data->reference = master ? master : dark ? dark : data->images[k / 2];
        data->contrast = 0.5f;
        data->bitmap = bitmap;
        const RV_EngineRunLock lock;  // one engine calculation at a time
        result = RV_UI_calcHDRfusionIntegralf32toFiBitmap(data.get(), 0, height, uiMERGE32_CATEGORY);
    }
    if (result != 0)
    {
        FreeImage_Unload(bitmap);
        return nullptr;
    }
    return bitmap;
}

int RenameWithoutReplacing(const char* from, const char* to, bool linkOnly)
{
#ifdef RENAME_NOREPLACE
    if (!linkOnly)
    {
        if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
            return 0;
        // File systems without the flag say EINVAL, old kernels ENOSYS.
        if (errno != EINVAL && errno != ENOSYS)
            return -1;
    }
#else
    (void)linkOnly;
#endif
    // A hard link is made only under a free name; the source's name goes after.
    if (::link(from, to) != 0)
        return -1;
    if (::unlink(from) != 0)
    {
        const int error = errno;
        ::unlink(to);
        errno = error;
        return -1;
    }
    return 0;
}

SMoveResult MoveSeriesFiles(const QString& target, const QString& title, const QStringList& files,
                            const QString& sourceFolder)
{
    SMoveResult out;
    const QString sourceRoot = QFileInfo(sourceFolder).canonicalFilePath();
    const QString root = QFileInfo(target).canonicalFilePath();
    const QString folder = target + QLatin1Char('/') + SafeComponent(title);
    QDir().mkdir(folder);  // the last level only; an existing folder is fine
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const bool folderOk = QFileInfo(folder).isDir() && insideFolder(root, canonicalFolder);
    const int folderError = folderOk ? 0 : QFileInfo(folder).isDir() ? EXDEV : EACCES;
    auto fail = [&out](const QString& source, int error) {
        out.vFailed << source;
        out.vFailedErrors << error;
    };
    for (const QString& source : files)
    {
        if (!folderOk)
        {
            fail(source, folderError);
            continue;
        }
        const QFileInfo info(source);
        const QString name = info.fileName();
        const QString destination = canonicalFolder + QLatin1Char('/') + name;
        // The file itself, by its folder's real path and its own name: a
        // link's target is never what moves.
        const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
        const QString canonicalSource = parent.isEmpty() || name.isEmpty() ? QString() : parent + QLatin1Char('/') + name;
        struct stat st;
        if (canonicalSource.isEmpty() || ::lstat(QFile::encodeName(canonicalSource).constData(), &st) != 0)
        {
            fail(source, ENOENT);
            continue;
        }
        if (canonicalSource == destination)
            continue;  // already in place: nothing to move, nothing deleted
        if (!S_ISREG(st.st_mode) || (parent != sourceRoot && !insideFolder(sourceRoot, parent)))
        {
            out.vSkipped << source;
            continue;
        }
        if (QFileInfo::exists(destination) || QFileInfo(destination).isSymLink())
        {
            fail(source, EEXIST);
            continue;
        }
        const QByteArray from = QFile::encodeName(canonicalSource);
        const QByteArray to = QFile::encodeName(destination);
        // The destination is claimed by the move itself: a file made there
        // after any check of ours stays, and this source stays too.
        if (RenameWithoutReplacing(from.constData(), to.constData(), false) == 0)
        {
            out.vMoved << destination;
            continue;
        }
        // Another file system: a verified copy, then the source goes.
        int error = errno;
        if (error == EXDEV)
        {
            error = copyVerifiedAndDelete(canonicalSource, destination);
            if (error == 0)
            {
                out.vMoved << destination;
                continue;
            }
        }
        fail(source, error);
    }
    return out;
}
}  // namespace HDRBatchRun
