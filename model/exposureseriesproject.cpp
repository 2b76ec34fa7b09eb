// The exposure series' project section and its buffer files.
#include "model/exposureseries.h"

#include "engine/RV_engine.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cstring>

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
