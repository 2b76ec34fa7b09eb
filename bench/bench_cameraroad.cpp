// The camera road as one process, for timing it as a whole beside another
// program (an open-source peer's command line) on the same files: three
// 24 MP camera JPEGs through load, align, merge and the tone-mapping preset to
// one JPEG, every stage once, exactly as the whole-road benchmark's camera
// road takes it (tests/support/wholeroad.h, WholeRoadKind::AsUser). Not a
// Google Benchmark table: the process is the measurement, from its start
// (the engine's tables, the large pages) to the written file.
//
//   bench_cameraroad --make <folder>          writes the three JPEGs there
//   bench_cameraroad <folder> <output base>   the road on them: <base>.jpg
//
// Prints one line with the stages' times, the peak memory and the picture's
// hash; exits with 1 when the road did not merge or save. HDR_BENCH_THREADS
// sets the engine's thread count (default: one per processor);
// HDR_BENCH_WIDE=0 takes the one-pixel paths.
#include "bench/bench_support.h"
#include "engine/RV_startup.h"
#include "engine/core/RV_settings.h"
#include "engine/core/RV_vector.h"
#include "platform/largepages.h"
#include "tests/support/wholeroad.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    Platform::UseLargePagesForAllocations(argv);
    if (argc == 3 && std::strcmp(argv[1], "--make") == 0)
    {
        QDir().mkpath(QString::fromLocal8Bit(argv[2]));
        const QStringList files = hdrbench::writeCameraJpegSeries(QString::fromLocal8Bit(argv[2]));
        std::printf("%s\n", qPrintable(files.join(QLatin1Char('\n'))));
        return files.size() == 3 ? 0 : 1;
    }
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: bench_cameraroad --make <folder> | bench_cameraroad <folder> <output base>\n");
        return 2;
    }
    QCoreApplication application(argc, argv);
    RV_UI_Init("", hdrbench::threadsFor(0));
    if (const char* wide = std::getenv("HDR_BENCH_WIDE"))
        RV_UI_SetWideLanesMode((unsigned int)std::atoi(wide));
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QStringList files;
    for (const char* name : {"DSC_0108.jpg", "DSC_0110.jpg", "DSC_0112.jpg"})
        files << folder.filePath(QLatin1String(name));
    const QString base = QString::fromLocal8Bit(argv[2]);
    const QString preset = base + QStringLiteral("_preset.ini");
    hdrtest::writeToneMappingPreset(preset);
    const hdrtest::WholeRoadResult result =
        hdrtest::runWholeRoad(files, preset, base, false, hdrtest::WholeRoadKind::AsUser);
    QFile::remove(preset);
    const hdrtest::WholeRoadTimes& t = result.times;
    std::printf("camera road, %d threads, %s%s: load %.1f ms  align %.1f ms  merge %.1f ms  post-process %.1f ms  "
                "save %.1f ms  peak %.1f MB  picture %016llx\n",
                RV_UI_GetIdealThreadCount(), RV_VectorTargetName(), RV_WideLanes() ? "" : " (one-pixel paths)", t.load,
                t.align, t.merge, t.postProcess, t.save, (double)hdrtest::peakResidentBytes() / 1048576.0,
                (unsigned long long)result.pictureHash);
    return result.merged && result.saved ? 0 : 1;
}
