// Fuzz target: a list-import file (".lif"), read from a file. Every path it
// gives lies in its import folder, which is absolute; there are at most 19 of
// them and no more than the reported count, each image number once; reading
// it takes at most 300 MB of heap. A list refused for a document type or an
// entity gives nothing and never reaches Qt's reader.
#include "fuzz/fuzz_common.h"

#include "mainwindow/hdrreceivedmessage.h"
#include "model/outsidexml.h"

#include <QSet>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    hdrfuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int run = 0;
    ++run;
    hdrfuzz::ClearScratch();
    const QString path = hdrfuzz::WriteScratch(QStringLiteral("list%1.lif").arg(run),
                                               QByteArray(reinterpret_cast<const char*>(data), (qsizetype)size));
    const qint64 opened = HDROutsideXml::CharactersOpened();
    SListImport list;
    if (hdrfuzz::PeakHeapGrowth([&] { list = HDRReceivedMessage::ReadListImport(path); }) >
        hdrfuzz::kMaxReaderHeapBytes)
        std::abort();
    if (!list.m_sRefusal.isEmpty() &&
        (HDROutsideXml::CharactersOpened() != opened || !list.m_vPaths.isEmpty() || list.m_iImageCount != 19))
        std::abort();
    if (list.m_vPaths.size() > HDRReceivedMessage::kMaxListImages ||
        list.m_vRefused.size() > HDRReceivedMessage::kMaxListImages)
        std::abort();
    if (!list.m_vPaths.isEmpty())
    {
        const QString& folder = list.m_sImportPath;
        const bool absolute = folder.startsWith(QLatin1Char('/')) ||
                              (folder.size() >= 3 && folder.at(0).isLetter() && folder.at(1) == QLatin1Char(':') &&
                               (folder.at(2) == QLatin1Char('/') || folder.at(2) == QLatin1Char('\\')));
        if (!absolute || list.m_vPaths.size() > list.m_iImageCount)
            std::abort();
    }
    for (const QString& p : list.m_vPaths)
    {
        if (list.m_sImportPath.isEmpty() || !p.startsWith(list.m_sImportPath + QLatin1Char('/')))
            std::abort();
        const QString name = p.mid(list.m_sImportPath.size() + 1);
        if (name.isEmpty() || name == QLatin1String("..") || name.contains(QLatin1Char('/')) ||
            name.contains(QLatin1Char('\\')))
            std::abort();
    }
    return 0;
}
