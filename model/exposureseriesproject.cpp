// The exposure series' project section and its buffer files.
#include "model/exposureseries.h"

#include "services/hdrprogressthread.h"
#include "engine/RV_engine.h"
#include "engine/core/RV_memory.h"
#include "model/alignmentthread.h"
#include "model/mainwindowstate.h"
#include "engine/core/RV_diagnostics.h"
#include "model/memorybudget.h"
#include "model/projectfiles.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariant>

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <limits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Qt's zlib framing holds the length in 4 bytes.
constexpr size_t uiMAX_COMPRESSED_INPUT = 0xFFFFFFFFu;
}  // namespace

bool CExposureSeries::SaveDataBuffer(const char* pData, size_t uiSize, const QString& path, QString* pFailure)
{
    return SaveDataBuffer(pData, uiSize, path, RV_UI_GetBufferCompressionMode() != 0, RV_UI_GetCompressionLevel(),
                          pFailure);
}

bool CExposureSeries::SaveDataBuffer(const char* pData, size_t uiSize, const QString& path, bool bCompress,
                                     int iLevel, QString* pFailure)
{
    auto fail = [&](int error) {
        if (pFailure)
            *pFailure = HDRProjectFiles::FailureText(path, error);
        return true;
    };
    if (!pData && uiSize > 0)
        return fail(EINVAL);
    // Written whole or not at all: every write checked (a full disk or a
    // size limit stops it), synced, then renamed over the earlier file.
    if (!bCompress)
        return uiSize > (size_t)std::numeric_limits<qint64>::max() ||
               !HDRProjectFiles::WriteFileWhole(path, pData, (qint64)uiSize, pFailure);
    if (uiSize > uiMAX_COMPRESSED_INPUT)
        return fail(EFBIG);
    const QByteArray packed =
        qCompress(reinterpret_cast<const uchar*>(pData), (qsizetype)uiSize, std::clamp(iLevel, 0, 9));
    if (packed.isEmpty())
        return fail(ENOMEM);
    return !HDRProjectFiles::WriteFileWhole(path, packed, pFailure);
}

bool CExposureSeries::LoadDataBuffer(char* pData, size_t uiSize, const QString& path)
{
    return LoadDataBuffer(pData, uiSize, path, RV_UI_GetBufferCompressionMode() != 0);
}

bool CExposureSeries::LoadDataBuffer(char* pData, size_t uiSize, const QString& path, bool bCompressed)
{
    if (!pData && uiSize > 0)
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const qint64 length = file.size();
    if (!bCompressed)
    {
        // Exactly the expected bytes: a short or longer file is not this buffer.
        if (length < 0 || (quint64)length != (quint64)uiSize)
            return true;
        return uiSize > 0 && file.read(pData, (qint64)uiSize) != (qint64)uiSize;
    }
    if (uiSize > uiMAX_COMPRESSED_INPUT || length < 4)
        return true;
    unsigned char head[4];
    if (file.read(reinterpret_cast<char*>(head), 4) != 4)
        return true;
    const quint64 stated = ((quint64)head[0] << 24) | ((quint64)head[1] << 16) | ((quint64)head[2] << 8) | head[3];
    if (stated != (quint64)uiSize)
        return true;
    // Inflated into a block of exactly the expected size first, so that a
    // damaged stream leaves the destination as it was.
    RV_ScopedArray<char> block(std::max<size_t>(uiSize, 1));
    if (!block.get() || !InflateInto(file, block.get(), uiSize))
        return true;
    if (uiSize > 0)
        std::memcpy(pData, block.get(), uiSize);
    return false;
}

bool CExposureSeries::InflateInto(QIODevice& in, char* pData, size_t uiSize)
{
    // The stream is inflated straight into the destination, which caps the
    // output at exactly uiSize bytes: a stream that wants to write more, ends
    // early or is damaged is refused without anything larger being allocated.
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    if (inflateInit(&stream) != Z_OK)
        return false;
    unsigned char dummy = 0;
    stream.next_out = uiSize > 0 ? reinterpret_cast<Bytef*>(pData) : &dummy;
    stream.avail_out = (uInt)uiSize;
    constexpr qint64 chunk = 1 << 16;
    std::vector<unsigned char> input((size_t)chunk);
    int status = Z_OK;
    while (status == Z_OK)
    {
        if (stream.avail_in == 0)
        {
            const qint64 got = in.read(reinterpret_cast<char*>(input.data()), chunk);
            if (got <= 0)
                break;
            stream.next_in = input.data();
            stream.avail_in = (uInt)got;
        }
        // With the output full, only the end of the stream may follow.
        if (stream.avail_out == 0)
        {
            stream.next_out = &dummy;
            stream.avail_out = 0;
        }
        status = inflate(&stream, Z_NO_FLUSH);
        if (status == Z_BUF_ERROR && stream.avail_out == 0)
            break;  // more output than the buffer holds
    }
    const bool complete = status == Z_STREAM_END && (quint64)stream.total_out == (quint64)uiSize;
    inflateEnd(&stream);
    return complete;
}

// ---------------------------------------------------------------------------
// The project section.

namespace
{
QString tr(const char* text)
{
    return QCoreApplication::translate("CExposureSeries", text);
}

constexpr unsigned int uiSAVE_CATEGORY = 9;
constexpr unsigned int uiLOAD_CATEGORY = 10;

// Keys this section adds to what earlier versions wrote: how the buffer files
// were encoded, so that a later change of the options cannot misread them.
// Files without them are read with the settings in force (as written then).
const QString sCOMPRESSION_KEY = QStringLiteral("ExposureSeries/CompressionMode");
const QString sSAVE_MODE_KEY = QStringLiteral("ExposureSeries/SaveMode");

QString group(int i)
{
    return QString::asprintf("Exposure%04i/", i);
}

void printSeparator()
{
    RV_Diag(RV_DIAG_TIMING, "%s\n", std::string(61, '_').c_str());
}

// Whether `path` is an existing regular file that lies inside `folder` once
// links are resolved: a project never makes the program read elsewhere.
bool insideFolder(const QString& folder, const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return false;
    const QString canonical = info.canonicalFilePath();
    const QString root = QFileInfo(folder).canonicalFilePath();
    return !canonical.isEmpty() && !root.isEmpty() && canonical.startsWith(root + QLatin1Char('/'));
}

// The number of bytes a complete zlib stream from `in` inflates to, read in
// small pieces; UINT64_MAX for a damaged or unfinished stream.
quint64 inflatedLength(QIODevice& in)
{
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    if (inflateInit(&stream) != Z_OK)
        return UINT64_MAX;
    std::vector<unsigned char> input((size_t)1 << 16), window((size_t)1 << 16);
    quint64 total = 0;
    int status = Z_OK;
    while (status == Z_OK)
    {
        if (stream.avail_in == 0)
        {
            const qint64 got = in.read(reinterpret_cast<char*>(input.data()), (qint64)input.size());
            if (got <= 0)
                break;
            stream.next_in = input.data();
            stream.avail_in = (uInt)got;
        }
        stream.next_out = window.data();
        stream.avail_out = (uInt)window.size();
        status = inflate(&stream, Z_NO_FLUSH);
        total += window.size() - stream.avail_out;
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END ? total : UINT64_MAX;
}

// Whether a buffer file can hold exactly `bytes` bytes of data, checked from
// its length (and the stated length of a compressed file) before anything is
// allocated for it.
bool bufferFileFits(const QString& folder, const QString& path, quint64 bytes, bool compressed)
{
    if (!insideFolder(folder, path))
        return false;
    const quint64 length = (quint64)QFileInfo(path).size();
    if (!compressed)
        return length == bytes;
    if (length < 4 || bytes > 0xFFFFFFFFu)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(4);
    if (head.size() != 4)
        return false;
    const auto* h = reinterpret_cast<const unsigned char*>(head.constData());
    const quint64 stated = ((quint64)h[0] << 24) | ((quint64)h[1] << 16) | ((quint64)h[2] << 8) | h[3];
    // zlib cannot expand a stream by more than about 1032 : 1, nor does it
    // grow incompressible data by more than a few bytes per 16 KiB.
    if (stated != bytes || (length - 4) * 1100 + 1024 < bytes || length - 4 > bytes + bytes / 1000 + 1024)
        return false;
    // A stream that claims to expand more than pictures do (weight maps,
    // or a short stream behind a large declared size) is inflated once into
    // a small window first, so that a short or damaged stream is found
    // before the series allocates its buffers for it.
    if ((length - 4) * 8 < bytes)
        return inflatedLength(file) == bytes;
    return true;
}

// An integer key: false when it is there but no integer (a missing key reads 0).
bool readInt(const QSettings& settings, const QString& key, int* value)
{
    *value = 0;
    const QVariant v = settings.value(key);
    if (!v.isValid())
        return true;
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (!ok || n < INT_MIN || n > INT_MAX)
        return false;
    *value = (int)n;
    return true;
}

float readFloat(const QSettings& settings, const QString& key)
{
    bool ok = false;
    const float v = settings.value(key).toFloat(&ok);
    return ok ? v : std::numeric_limits<float>::quiet_NaN();
}

struct SExposureKeys
{
    QString sFileName, sFilePath;
    bool bActive, bMaster, bDark, bFlat, bSynthetic;
    bool bNameCleaned;
    float fGlobalWeight, fExposureValue, fAvgLuminance;
};

SExposureKeys readExposureKeys(const QSettings& settings, int i)
{
    const QString g = group(i);
    SExposureKeys k;
    k.sFileName = settings.value(g + QStringLiteral("FileName")).toString();
    k.bNameCleaned = false;
    const QString plain = CExposureSeries::PlainFileName(k.sFileName);
    if (plain != k.sFileName)
    {
        // A folder part or "..": the name alone stays, never a path.
        k.sFileName = plain;
        k.bNameCleaned = true;
    }
    k.sFilePath = settings.value(g + QStringLiteral("FilePath")).toString();
    k.bActive = settings.value(g + QStringLiteral("Active")).toBool();
    k.bMaster = settings.value(g + QStringLiteral("Master")).toBool();
    k.bDark = settings.contains(g + QStringLiteral("Dark")) && settings.value(g + QStringLiteral("Dark")).toBool();
    k.bFlat = settings.contains(g + QStringLiteral("Flat")) && settings.value(g + QStringLiteral("Flat")).toBool();
    k.bSynthetic = settings.value(g + QStringLiteral("Synthetic")).toBool();
    k.fGlobalWeight = readFloat(settings, g + QStringLiteral("GlobalWeight"));
    k.fExposureValue = readFloat(settings, g + QStringLiteral("ExposureValue"));
    k.fAvgLuminance = readFloat(settings, g + QStringLiteral("AvgLuminance"));
    return k;
}

// Replaces values the engine cannot work with; true when anything changed.
bool repairValues(SExposureKeys& k)
{
    bool repaired = false;
    // An exposure value lies in 0..1 (0.5 as shot).
    if (!std::isfinite(k.fExposureValue) || k.fExposureValue < 0.0f || k.fExposureValue > 1.0f)
    {
        k.fExposureValue = std::isfinite(k.fExposureValue) ? std::clamp(k.fExposureValue, 0.0f, 1.0f) : 0.5f;
        repaired = true;
    }
    if (!std::isfinite(k.fGlobalWeight))
    {
        k.fGlobalWeight = 1.0f;
        repaired = true;
    }
    if (!std::isfinite(k.fAvgLuminance) || k.fAvgLuminance < 0.0f || k.fAvgLuminance > 1.0f)
    {
        k.fAvgLuminance = std::isfinite(k.fAvgLuminance) ? std::clamp(k.fAvgLuminance, 0.0f, 1.0f) : 0.5f;
        repaired = true;
    }
    return repaired;
}

void postLoadRefused(const QString& detail)
{
    if (!detail.isEmpty())
        HDRProgressThread::AddMessage(uiLOAD_CATEGORY, QCoreApplication::translate("CExposureSeries", "Dateifehler:") + QStringLiteral(" ") + detail, 2);
    HDRProgressThread::AddMessage(uiLOAD_CATEGORY, QCoreApplication::translate("CExposureSeries", "Projekt konnte nicht geladen werden"), 2);
}

void postRepaired(const QString& text)
{
    HDRProgressThread::AddMessage(uiLOAD_CATEGORY, text, 1);
}

// The most pixels of one image: width x height x 6 bytes stay below 2^32, as
// for pictures added from files.
constexpr quint64 uiMAX_PIXELS = 715827882u;
// The flag word of the image transforms has four bits (see RV_compress.h).
constexpr int iMAX_SAVE_MODE = 15;
}  // namespace

QString CExposureSeries::BufferFilePath(const QString& folder, const char* pattern, int i)
{
    return folder + QDir::separator() + QString::asprintf(pattern, i);
}

void CExposureSeries::SaveProject(QSettings& settings, const QString& path) const
{
    HDRProgressThread::AddMessage(uiSAVE_CATEGORY, tr("Speichere Projektdatei."), 0);
    const int count = m_vExposures.size();
    const int compression = RV_UI_GetBufferCompressionMode() != 0 ? 1 : 0;
    const int saveMode = g_sMainWindowState.m_iSaveMode;
    settings.setValue(QStringLiteral("ExposureSeries/Size"), (unsigned int)count);
    settings.setValue(QStringLiteral("ExposureSeries/Width"), m_uiWidth);
    settings.setValue(QStringLiteral("ExposureSeries/Height"), m_uiHeight);
    settings.setValue(QStringLiteral("ExposureSeries/WidthPrev"), m_uiWidthPrev);
    settings.setValue(QStringLiteral("ExposureSeries/HeightPrev"), m_uiHeightPrev);
    settings.setValue(QStringLiteral("ExposureSeries/ScalingFactor"), RV_UI_GetPreviewScalingFactor());
    settings.setValue(sCOMPRESSION_KEY, compression);
    settings.setValue(sSAVE_MODE_KEY, saveMode);

    RV_UI_SetTime();
    printSeparator();
    RV_Diag(RV_DIAG_INFO, "Save Project\n");
    RV_ClearBuffer();
    const int threads = RV_UI_getPossibleThreadsFromMemorySize(m_uiWidth, m_uiHeight, 14);
    RV_Diag(RV_DIAG_INFO, "Using up to %d threads at 32BIT\n", threads);
    CAlignmentScheduler scheduler(threads);
    for (int i = 0; i < iMAX_EXPOSURES; ++i)
    {
        const QString imagePath = BufferFilePath(path, "CMap%04i.dat", i);
        const QString mapPath = BufferFilePath(path, "MWMap%04i.dat", i);
        QFile::remove(imagePath);
        QFile::remove(mapPath);
        if (i >= count)
            continue;
        CExposure* exposure = m_vExposures[i];
        const QString g = group(i);
        settings.setValue(g + QStringLiteral("FileName"), exposure->m_sFileName);
        settings.setValue(g + QStringLiteral("FilePath"), exposure->m_sFilePath);
        settings.setValue(g + QStringLiteral("Active"), exposure->m_bActive);
        settings.setValue(g + QStringLiteral("Master"), exposure->m_bMaster);
        settings.setValue(g + QStringLiteral("Dark"), exposure->m_bDark);
        settings.setValue(g + QStringLiteral("Flat"), exposure->m_bFlat);
        settings.setValue(g + QStringLiteral("Synthetic"), exposure->m_bSynthetic);
        settings.setValue(g + QStringLiteral("GlobalWeight"), exposure->m_fGlobalWeight);
        settings.setValue(g + QStringLiteral("ExposureValue"), exposure->m_fExposureValue);
        settings.setValue(g + QStringLiteral("AvgLuminance"), exposure->m_fAvgLuminance);

        CAlignmentThread* job = scheduler.Enqueue(eAlignSaveExposure);
        job->m_pExposure = exposure;
        job->m_iIndex = i;
        job->m_sFileName = imagePath;
        job->m_sMapFileName = mapPath;
        job->m_iCompression = compression;
        job->m_iSaveMode = saveMode;
        HDRProgressThread::AddMessage(uiSAVE_CATEGORY,
                                      tr("Belichtungsreihenbild wird komprimiert") +
                                          QStringLiteral(" ... %1/%2").arg(i + 1).arg(count),
                                      0, 0.75f * (float)(i + 1) / (float)count);
    }
    HDRProgressThread::AddMessage(uiSAVE_CATEGORY, tr("Bitte Geduld"), 1);
    scheduler.Process();

    // Each failed job names its file and the reason (a full disk, a size
    // limit, no permission, ...).
    const QString fileError = tr("Dateifehler:") + QStringLiteral(" ") + tr("Eine Datei konnte nicht geschrieben werden");
    bool failed = false;
    for (const CAlignmentThread* job : scheduler.Threads())
        if (job->m_iResult != 0)
        {
            HDRProgressThread::AddMessage(uiSAVE_CATEGORY,
                                          job->m_sFailure.isEmpty() ? fileError
                                                                    : fileError + QStringLiteral(": ") + job->m_sFailure,
                                          2);
            failed = true;
        }
    if (!failed)
        HDRProgressThread::AddMessage(uiSAVE_CATEGORY, tr("Projekt gespeichert"), 0);
    RV_Diag(RV_DIAG_TIMING, "%11.4f ms Save Project time\n", RV_UI_GetTimeDifference());
}

void CExposureSeries::LoadProject(QSettings& settings, const QString& path)
{
    HDRProgressThread::AddMessage(uiLOAD_CATEGORY, tr("Lade Projektdatei."), 0);
    int size = 0, width = 0, height = 0, widthPrev = 0, heightPrev = 0;
    const bool numbers = readInt(settings, QStringLiteral("ExposureSeries/Size"), &size) &&
                         readInt(settings, QStringLiteral("ExposureSeries/Width"), &width) &&
                         readInt(settings, QStringLiteral("ExposureSeries/Height"), &height) &&
                         readInt(settings, QStringLiteral("ExposureSeries/WidthPrev"), &widthPrev) &&
                         readInt(settings, QStringLiteral("ExposureSeries/HeightPrev"), &heightPrev);
    const float scaling = readFloat(settings, QStringLiteral("ExposureSeries/ScalingFactor"));
    const bool compressed = settings.contains(sCOMPRESSION_KEY) ? settings.value(sCOMPRESSION_KEY).toInt() != 0
                                                                : RV_UI_GetBufferCompressionMode() != 0;
    int saveMode = g_sMainWindowState.m_iSaveMode;
    const bool saveModeRead = !settings.contains(sSAVE_MODE_KEY) || readInt(settings, sSAVE_MODE_KEY, &saveMode);
    const int count = std::min(size, (int)iMAX_EXPOSURES);

    // Check everything read against the buffer files and the memory before
    // anything is allocated or changed: a damaged section leaves this series
    // as it was.
    if (!numbers || size < 0 ||
        (count > 0 && (width <= 0 || height <= 0 || widthPrev <= 0 || heightPrev <= 0 || widthPrev > width ||
                       heightPrev > height || (quint64)width * (quint64)height > uiMAX_PIXELS)))
    {
        postLoadRefused(tr("Die Bildgröße im Projekt ist ungültig"));
        return;
    }
    // An unknown flag word would decode the images with the wrong transforms.
    if (!saveModeRead || saveMode < 0 || saveMode > iMAX_SAVE_MODE)
    {
        postLoadRefused(tr("Das Speicherformat der Bilddaten im Projekt ist unbekannt"));
        return;
    }

    std::vector<SExposureKeys> keys;
    bool repairedValues = false;
    bool severalMasters = false;
    bool cleanedNames = false;
    int masters = 0;
    int real = 0;
    for (int i = 0; i < count; ++i)
    {
        keys.push_back(readExposureKeys(settings, i));
        SExposureKeys& k = keys.back();
        repairedValues |= repairValues(k);
        cleanedNames |= k.bNameCleaned;
        // Only a picture from a file can be the master, and only one.
        if (k.bMaster && (k.bSynthetic || masters > 0))
        {
            severalMasters |= !k.bSynthetic;
            repairedValues |= k.bSynthetic;
            k.bMaster = false;
        }
        masters += k.bMaster ? 1 : 0;
        real += k.bSynthetic ? 0 : 1;
    }
    // Synthetic exposures are computed from the master; without any picture
    // from a file there is nothing to compute them from.
    if (count > 0 && real == 0)
    {
        postLoadRefused(tr("Das Projekt enthält kein Originalbild für die synthetischen Bilder"));
        return;
    }

    const quint64 pixels = (quint64)std::max(width, 0) * (quint64)std::max(height, 0);
    const quint64 previewPixels = (quint64)std::max(widthPrev, 0) * (quint64)std::max(heightPrev, 0);
    // Per exposure: the image, the automatic and the manual weight map at
    // both sizes; for the series: the merged result at both sizes.
    const quint64 bytes = (quint64)count * (pixels + previewPixels) * 10u + (pixels + previewPixels) * 6u;
    if (!MemoryBudget::Fits(1, bytes))
    {
        postLoadRefused(tr("Für dieses Projekt steht nicht genug Arbeitsspeicher zur Verfügung"));
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        const QString imagePath = BufferFilePath(path, "CMap%04i.dat", i);
        const QString mapPath = BufferFilePath(path, "MWMap%04i.dat", i);
        if (!keys[(size_t)i].bSynthetic && !bufferFileFits(path, imagePath, pixels * 6, compressed))
        {
            postLoadRefused(QDir::toNativeSeparators(imagePath));
            return;
        }
        if (!bufferFileFits(path, mapPath, pixels * 2, compressed))
        {
            postLoadRefused(QDir::toNativeSeparators(mapPath));
            return;
        }
    }

    RV_UI_SetTime();
    printSeparator();
    RV_Diag(RV_DIAG_INFO, "Load Project\n");
    RV_ClearBuffer();
    QVector<CExposure*> loaded;
    auto discard = [&loaded] {
        qDeleteAll(loaded);
        loaded.clear();
    };
    for (int i = 0; i < count; ++i)
    {
        const SExposureKeys& k = keys[(size_t)i];
        auto* exposure = new CExposure();
        loaded.append(exposure);
        exposure->m_sFileName = k.sFileName;
        exposure->m_sFilePath = k.sFilePath;
        exposure->m_bActive = k.bActive;
        exposure->m_bMaster = k.bMaster;
        exposure->m_bDark = k.bDark;
        exposure->m_bFlat = k.bFlat;
        exposure->m_bSynthetic = k.bSynthetic;
        exposure->m_fGlobalWeight = k.fGlobalWeight;
        exposure->m_fExposureValue = k.fExposureValue;
        exposure->m_fAvgLuminance = k.fAvgLuminance;
        exposure->m_uiWidth = (unsigned int)width;
        exposure->m_uiHeight = (unsigned int)height;
        exposure->m_uiWidthPrev = (unsigned int)widthPrev;
        exposure->m_uiHeightPrev = (unsigned int)heightPrev;
        if (!exposure->CreateBuffer())
        {
            discard();
            postLoadRefused(QString());
            return;
        }
        exposure->ClearBuffer();
    }

    int threads = RV_UI_getPossibleThreadsFromMemorySize((unsigned int)width, (unsigned int)height, 14);
    RV_Diag(RV_DIAG_INFO, "Using up to %d threads at 32BIT\n", threads);
    {
        CAlignmentScheduler scheduler(threads);
        for (int i = 0; i < count; ++i)
        {
            CAlignmentThread* job = scheduler.Enqueue(eAlignLoadExposure);
            job->m_pExposure = loaded[i];
            job->m_iIndex = i;
            job->m_sFileName = BufferFilePath(path, "CMap%04i.dat", i);
            job->m_sMapFileName = BufferFilePath(path, "MWMap%04i.dat", i);
            job->m_iCompression = compressed ? 1 : 0;
            job->m_iSaveMode = saveMode;
            HDRProgressThread::AddMessage(uiLOAD_CATEGORY,
                                          tr("Belichtungsreihenbild wird dekomprimiert") +
                                              QStringLiteral(" ... %1/%2").arg(i + 1).arg(count),
                                          0, 0.8f * (float)(i + 1) / (float)count);
        }
        HDRProgressThread::AddMessage(uiLOAD_CATEGORY, tr("Bitte Geduld"), 1);
        scheduler.Process();
        for (const CAlignmentThread* job : scheduler.Threads())
            if (job->m_iResult != 0)
            {
                // The job tells which of its two files failed.
                const QString failedFile =
                    QDir::toNativeSeparators(job->m_iResult == 2 ? job->m_sMapFileName : job->m_sFileName);
                discard();
                postLoadRefused(failedFile);
                return;
            }
    }

    // Everything read: the loaded exposures replace the series' exposures,
    // and the merged result of the earlier ones is gone.
    qDeleteAll(m_vExposures);
    m_vExposures.clear();
    m_pMaster = nullptr;
    m_sState.Clear();
    RV_Free(m_pusBuffer);
    m_pusBuffer = nullptr;
    RV_Free(m_pusBufferPrev);
    m_pusBufferPrev = nullptr;
    m_uiWidth = (unsigned int)std::max(width, 0);
    m_uiHeight = (unsigned int)std::max(height, 0);
    m_uiWidthPrev = (unsigned int)std::max(widthPrev, 0);
    m_uiHeightPrev = (unsigned int)std::max(heightPrev, 0);
    if (std::isfinite(scaling) && scaling > 0.0f && scaling <= 1.0f)
        RV_UI_SetPreviewScalingFactor(scaling);
    else if (count > 0)
        postRepaired(tr("Der Skalierungsfaktor der Vorschau im Projekt ist ungültig und wurde nicht übernommen"));
    for (CExposure* exposure : loaded)
    {
        m_vExposures.append(exposure);
        if (exposure->m_bMaster)
            m_pMaster = exposure;
    }
    if (severalMasters)
        postRepaired(tr("Das Projekt nennt mehrere Masterbilder: das erste bleibt Master"));
    if (repairedValues)
        postRepaired(tr("Ungültige Werte der Belichtungen im Projekt wurden ersetzt"));
    if (cleanedNames)
        postRepaired(tr("Dateinamen im Projekt enthielten Ordnerangaben; nur die Namen wurden übernommen"));

    HDRProgressThread::AddMessage(uiLOAD_CATEGORY, tr("Erzeuge Previewbilder"), 0, 0.8f);
    RV_Diag(RV_DIAG_TIMING, "%11.4f ms time for Load\n", RV_UI_GetTimeDifference());

    RV_UI_SetTime();
    threads = RV_UI_getPossibleThreadsFromMemorySize((unsigned int)width, (unsigned int)height, 1);
    printSeparator();
    {
        CAlignmentScheduler scheduler(threads);
        for (CExposure* exposure : loaded)
            scheduler.Enqueue(eAlignRebuildPreviewAfterLoad)->m_pExposure = exposure;
        scheduler.Process();
    }
    // A project without a master: the usual choice among the pictures from
    // files (which also computes the synthetic ones).
    if (!m_pMaster && !m_vExposures.isEmpty())
    {
        postRepaired(tr("Das Projekt nennt kein Masterbild: ein Masterbild wurde gewählt"));
        UpdateMaster();
    }
    HDRProgressThread::AddMessage(uiLOAD_CATEGORY, tr("Erzeuge synthetische Bilder"), 0, 0.92f);
    UpdateSynthetics();
    HDRProgressThread::AddMessage(uiLOAD_CATEGORY, tr("Projekt geladen"), 0, 1.0f);
    RV_Diag(RV_DIAG_TIMING, "%11.4f ms Zoom Previews\n", RV_UI_GetTimeDifference());
}
