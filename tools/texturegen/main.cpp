// hdrtexturegen <package folder> [<texture folder>]: writes the base texture
// package (the package file into the package folder, the 455 texture files
// into the texture folder, by default the package's "textures" sub-folder).
#include "tools/texturegen/basetextures.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <thread>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2)
    {
        std::fprintf(stderr, "usage: hdrtexturegen <package folder> [<texture folder>]\n");
        return 2;
    }
    const int threads = (int)std::max(1u, std::thread::hardware_concurrency());
    const int written = HDRBaseTextures::WritePackage(args[1], args.size() > 2 ? args[2] : QString(), nullptr, threads);
    if (written < 0)
    {
        std::fprintf(stderr, "hdrtexturegen: a file could not be written\n");
        return 1;
    }
    std::printf("hdrtexturegen: %d texture files\n", written);
    return 0;
}
