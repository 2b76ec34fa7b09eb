// The exposure series' project section and its buffer files.
#include "model/exposureseries.h"

#include "services/hdrprogressthread.h"
#include "engine/RV_engine.h"
#include "model/alignmentthread.h"
#include "model/mainwindowstate.h"
#include "engine/core/RV_diagnostics.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Qt's zlib framing holds the length in 4 bytes.
constexpr size_t uiMAX_COMPRESSED_INPUT = 0xFFFFFFFFu;
}  // namespace

bool CExposureSeries::SaveDataBuffer(const char* pData, size_t uiSize, const QString& path)
{
    return SaveDataBuffer(pData, uiSize, path, RV_UI_GetBufferCompressionMode() != 0, RV_UI_GetCompressionLevel());
}

bool CExposureSeries::SaveDataBuffer(const char* pData, size_t uiSize, const QString& path, bool bCompress,
                                     int iLevel)
{
    if (!pData && uiSize > 0)
        return true;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return true;
    bool written;
    if (bCompress)
    {
        if (uiSize > uiMAX_COMPRESSED_INPUT)
        {
            file.cancelWriting();
            return true;
        }
        const QByteArray packed =
            qCompress(reinterpret_cast<const uchar*>(pData), (qsizetype)uiSize, std::clamp(iLevel, 0, 9));
        written = !packed.isEmpty() && file.write(packed) == packed.size();
    }
    else
        written = uiSize == 0 || file.write(pData, (qint64)uiSize) == (qint64)uiSize;
    if (!written)
    {
        file.cancelWriting();
        return true;
    }
    return !file.commit();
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
    const QByteArray packed = file.readAll();
    if (packed.size() != length)
        return true;
    const auto* head = reinterpret_cast<const unsigned char*>(packed.constData());
    const quint64 stated = ((quint64)head[0] << 24) | ((quint64)head[1] << 16) | ((quint64)head[2] << 8) | head[3];
    if (stated != (quint64)uiSize)
        return true;
    const QByteArray unpacked = qUncompress(packed);
    if ((quint64)unpacked.size() != (quint64)uiSize)
        return true;
    if (uiSize > 0)
        std::memcpy(pData, unpacked.constData(), uiSize);
    return false;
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

// Whether a buffer file can hold exactly `bytes` bytes of data, checked from
// its length (and the stated length of a compressed file) before anything is
// allocated for it.
bool bufferFileFits(const QString& path, quint64 bytes, bool compressed)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return false;
    const quint64 length = (quint64)info.size();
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
    // zlib cannot expand a stream by more than about 1032 : 1.
    return stated == bytes && (length - 4) * 1100 + 1024 >= bytes;
}

struct SExposureKeys
{
    QString sFileName, sFilePath;
    bool bActive, bMaster, bDark, bFlat, bSynthetic;
    float fGlobalWeight, fExposureValue, fAvgLuminance;
};

SExposureKeys readExposureKeys(const QSettings& settings, int i)
{
    const QString g = group(i);
    SExposureKeys k;
    k.sFileName = settings.value(g + QStringLiteral("FileName")).toString();
    k.sFilePath = settings.value(g + QStringLiteral("FilePath")).toString();
    k.bActive = settings.value(g + QStringLiteral("Active")).toBool();
    k.bMaster = settings.value(g + QStringLiteral("Master")).toBool();
    k.bDark = settings.contains(g + QStringLiteral("Dark")) && settings.value(g + QStringLiteral("Dark")).toBool();
    k.bFlat = settings.contains(g + QStringLiteral("Flat")) && settings.value(g + QStringLiteral("Flat")).toBool();
    k.bSynthetic = settings.value(g + QStringLiteral("Synthetic")).toBool();
    k.fGlobalWeight = settings.value(g + QStringLiteral("GlobalWeight")).toFloat();
    k.fExposureValue = settings.value(g + QStringLiteral("ExposureValue")).toFloat();
    k.fAvgLuminance = settings.value(g + QStringLiteral("AvgLuminance")).toFloat();
    return k;
}

void postLoadRefused(const QString& detail)
{
    if (!detail.isEmpty())
        HDRProgressThread::AddMessage(uiLOAD_CATEGORY, tr("Dateifehler:") + QStringLiteral(" ") + detail, 2);
    HDRProgressThread::AddMessage(uiLOAD_CATEGORY, tr("Projekt could not be loaded"), 2);
}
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

    const QString fileError = tr("Dateifehler:") + QStringLiteral(" ") + tr("Eine Datei konnte nicht geschrieben werden");
    bool failed = false;
    for (const CAlignmentThread* job : scheduler.Threads())
        if (job->m_iResult != 0)
        {
            HDRProgressThread::AddMessage(uiSAVE_CATEGORY, fileError, 2);
            failed = true;
        }
    // The keys must reach the file too.
    settings.sync();
    if (settings.status() != QSettings::NoError)
    {
        HDRProgressThread::AddMessage(uiSAVE_CATEGORY, fileError, 2);
        failed = true;
    }
    if (!failed)
        HDRProgressThread::AddMessage(uiSAVE_CATEGORY, tr("Projekt gespeichert"), 0);
    RV_Diag(RV_DIAG_TIMING, "%11.4f ms Save Project time\n", RV_UI_GetTimeDifference());
}

void CExposureSeries::LoadProject(QSettings& settings, const QString& path)
{
    HDRProgressThread::AddMessage(uiLOAD_CATEGORY, tr("Lade Projektdatei."), 0);
    const int size = settings.value(QStringLiteral("ExposureSeries/Size")).toInt();
    const int width = settings.value(QStringLiteral("ExposureSeries/Width")).toInt();
    const int height = settings.value(QStringLiteral("ExposureSeries/Height")).toInt();
    const int widthPrev = settings.value(QStringLiteral("ExposureSeries/WidthPrev")).toInt();
    const int heightPrev = settings.value(QStringLiteral("ExposureSeries/HeightPrev")).toInt();
    const float scaling = settings.value(QStringLiteral("ExposureSeries/ScalingFactor")).toFloat();
    const bool compressed = settings.contains(sCOMPRESSION_KEY) ? settings.value(sCOMPRESSION_KEY).toInt() != 0
                                                                : RV_UI_GetBufferCompressionMode() != 0;
    const int saveMode =
        settings.contains(sSAVE_MODE_KEY) ? settings.value(sSAVE_MODE_KEY).toInt() : g_sMainWindowState.m_iSaveMode;
    const int count = std::min(size, (int)iMAX_EXPOSURES);

    // Check everything read against the buffer files before anything is
    // allocated or changed: a damaged section leaves this series as it was.
    if (size < 0 || (count > 0 && (width <= 0 || height <= 0 || widthPrev <= 0 || heightPrev <= 0)))
    {
        postLoadRefused(tr("Die Bildgröße im Projekt ist ungültig"));
        return;
    }
    const quint64 pixels = (quint64)std::max(width, 0) * (quint64)std::max(height, 0);
    std::vector<SExposureKeys> keys;
    for (int i = 0; i < count; ++i)
    {
        keys.push_back(readExposureKeys(settings, i));
        const QString imagePath = BufferFilePath(path, "CMap%04i.dat", i);
        const QString mapPath = BufferFilePath(path, "MWMap%04i.dat", i);
        if (!keys.back().bSynthetic && !bufferFileFits(imagePath, pixels * 6, compressed))
        {
            postLoadRefused(QDir::toNativeSeparators(imagePath));
            return;
        }
        if (!bufferFileFits(mapPath, pixels * 2, compressed))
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
                                              QStringLiteral(" ... %1/%2").arg(i + 1).arg(size),
                                          0, 0.8f * (float)(i + 1) / (float)size);
        }
        HDRProgressThread::AddMessage(uiLOAD_CATEGORY, tr("Bitte Geduld"), 1);
        scheduler.Process();
        for (const CAlignmentThread* job : scheduler.Threads())
            if (job->m_iResult != 0)
            {
                const QString failedFile = QDir::toNativeSeparators(job->m_sFileName);
                discard();
                postLoadRefused(failedFile);
                return;
            }
    }

    // Everything read: the series takes the sizes and the exposures (the
    // sizes of a series that holds exposures stay unless new ones come).
    if (count > 0 || m_vExposures.isEmpty())
    {
        m_uiWidth = (unsigned int)std::max(width, 0);
        m_uiHeight = (unsigned int)std::max(height, 0);
        m_uiWidthPrev = (unsigned int)std::max(widthPrev, 0);
        m_uiHeightPrev = (unsigned int)std::max(heightPrev, 0);
        RV_UI_SetPreviewScalingFactor(scaling);
    }
    for (CExposure* exposure : loaded)
    {
        m_vExposures.append(exposure);
        if (exposure->m_bMaster)
            m_pMaster = exposure;
    }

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
    HDRProgressThread::AddMessage(uiLOAD_CATEGORY, tr("Erzeuge synthetische Bilder"), 0, 0.92f);
    UpdateSynthetics();
    HDRProgressThread::AddMessage(uiLOAD_CATEGORY, tr("Projekt geladen"), 0, 1.0f);
    RV_Diag(RV_DIAG_TIMING, "%11.4f ms Zoom Previews\n", RV_UI_GetTimeDifference());
}
