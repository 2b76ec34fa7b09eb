// Fuzz target: the usage statistics file "statistic.ini".
#include "fuzz/fuzz_common.h"

#include "services/hdrstatistic.h"

#include <QDir>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    hdrfuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    static int run = 0;
    ++run;
    hdrfuzz::ClearScratch();
    // A new folder every run: Qt keeps read settings files in a cache.
    const QString folder = QStringLiteral("s%1").arg(run);
    QDir(hdrfuzz::Scratch()).mkdir(folder);
    hdrfuzz::WriteScratch(folder + QStringLiteral("/statistic.ini"),
                          QByteArray(reinterpret_cast<const char*>(data), (qsizetype)size));
    HDRStatistic statistic(QDir(hdrfuzz::Scratch()).filePath(folder) + QLatin1Char('/'));
    statistic.HandleValue(QStringLiteral("m_iLargestImageLoaded"), (qint64)3000000000LL);
    if (statistic.m_iLargestImageLoaded < 3000000000LL)
        std::abort();
    statistic.CreateText();
    return 0;
}
