// Writes the seed corpora of the fuzz targets with the program's own
// writers: fuzz_seeds <folder> fills <folder>/<target>/ for every target.
#include "fuzz/fuzz_common.h"

#include "engine/RV_engine.h"
#include "engine/core/RV_compress.h"
#include "model/exposureseries.h"
#include "model/memorybudget.h"
#include "model/postprocessing.h"
#include "platform/filehandover.h"
#include "services/hdrstatistic.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
// Root of the corpora. main() sets it before the first seed is written.
QString s_out;

// Creates the target's folder when needed and replaces a seed of the same name, so the tool can be
// run again over an existing corpus.
void seed(const char* target, const QString& name, const QByteArray& data)
{
    const QString folder = s_out + QLatin1Char('/') + QLatin1String(target);
    QDir().mkpath(folder);
    QFile f(folder + QLatin1Char('/') + name);
    if (f.open(QIODevice::WriteOnly))
        f.write(data);
}

// A file that cannot be opened yields an empty array, which then becomes an empty part of the
// seed.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Builds an exposure with reproducible content. The four sizes are set before CreateBuffer(),
// which takes no arguments. The object is allocated with new and handed to the caller, who puts it
// into a series.
CExposure* exposure(unsigned w, unsigned h, unsigned pw, unsigned ph, int seedValue, bool master)
{
    auto* e = new CExposure();
    e->m_uiWidth = w;
    e->m_uiHeight = h;
    e->m_uiWidthPrev = pw;
    e->m_uiHeightPrev = ph;
    e->CreateBuffer();
    // Unsigned arithmetic wraps by definition, so the pattern is the same on every run. seedValue
    // shifts it: the first value is 977 >> 8 = 3 for 1 and 1954 >> 8 = 7 for 2.
    for (unsigned i = 0; i < w * h * 3; ++i)
        e->m_pusBuffer[i] = (unsigned short)((i * 2654435761u + (unsigned)seedValue * 977u) >> 8);
    for (unsigned i = 0; i < w * h; ++i)
        e->m_pusMWeight[i] = (unsigned short)(i * 37u);
    e->m_sFileName = QStringLiteral("Bild%1.tif").arg(seedValue);
    e->m_sFilePath = QStringLiteral("/fotos/Bild%1.tif").arg(seedValue);
    e->m_bActive = true;
    e->m_bMaster = master;
    e->m_fGlobalWeight = 0.5f;
    e->m_fExposureValue = 0.5f;
    e->m_fAvgLuminance = 0.2f * (float)seedValue;
    return e;
}

// Saves a small series per variant with the program's own writer, reads the files back and joins
// them in the order fuzz_project splits them: the project file first, then a CMap and an MWMap for
// each exposure.
void projects()
{
    struct Variant
    {
        const char* name;
        int compression;
        int saveMode;
        bool synthetic;
    };
    const Variant variants[] = {{"raw", 0, 8, false}, {"packed_blocks", 1, 8, true}, {"packed_planes", 1, 3, false}};
    for (const Variant& v : variants)
    {
        RV_UI_SetBufferCompressionMode(v.compression);
        RV_UI_SetCompressionLevel(1);
        // Starts from an empty folder: QSettings merges into an ini file that already exists, so
        // keys of the three-exposure variant would otherwise survive into the two-exposure one
        // after it.
        QDir(hdrfuzz::Scratch()).removeRecursively();
        QDir().mkpath(hdrfuzz::Scratch() + QStringLiteral("/p.data"));
        CExposureSeries series;
        series.m_uiWidth = 12;
        series.m_uiHeight = 9;
        series.m_uiWidthPrev = 6;
        series.m_uiHeightPrev = 4;
        series.m_vExposures.append(exposure(12, 9, 6, 4, 1, false));
        CExposure* master = exposure(12, 9, 6, 4, 2, true);
        series.m_vExposures.append(master);
        // The master is the same object as the one in the list, not a copy.
        series.m_pMaster = master;
        if (v.synthetic)
        {
            // Needs the finished master, from which Synthetic() is called to derive it; the
            // content filled in before is only a start.
            CExposure* synthetic = exposure(12, 9, 6, 4, 3, false);
            synthetic->Synthetic(master, 0.75f);
            series.m_vExposures.append(synthetic);
        }
        const QString file = hdrfuzz::Scratch() + QStringLiteral("/p.hdrTessaly");
        {
            // The inner block matters: QSettings writes its file at the latest when it is
            // destroyed, and the file is read right after the block.
            QSettings settings(file, QSettings::IniFormat);
            series.SaveProject(settings, hdrfuzz::Scratch() + QStringLiteral("/p.data"));
        }
        QList<QByteArray> parts{readFile(file)};
        // The index names the files and fixes the order of the parts. Two exposures make 5 parts,
        // three make 7.
        for (int i = 0; i < series.m_vExposures.size(); ++i)
        {
            parts << readFile(CExposureSeries::BufferFilePath(hdrfuzz::Scratch() + QStringLiteral("/p.data"),
                                                              "CMap%04i.dat", i));
            parts << readFile(CExposureSeries::BufferFilePath(hdrfuzz::Scratch() + QStringLiteral("/p.data"),
                                                              "MWMap%04i.dat", i));
        }
        seed("fuzz_project", QString::fromLatin1(v.name), hdrfuzz::Join(parts));
    }
    // Leaves the engine at mode 0, so that the last variant's mode does not carry over to the
    // seeds written afterwards.
    RV_UI_SetBufferCompressionMode(0);
}

void presets()
{
    CPostProcessing preset;
    preset.SetDisplayName(QStringLiteral("Samen"));
    preset.SetCategory(QStringLiteral("user"));
    for (const char* kernel : {"RV_calcPixelReExposePicture", "RV_calcPixelColorSpaceConversion"})
    {
        SOperator op;
        op.Kernel = QString::fromLatin1(kernel);
        for (int kind : {0, 2, 3, 5})
        {
            SParameter p;
            p.eType = kind;
            // Kind 3 starts at 0.125 - 1 = -0.875 while the other kinds start at 0.125, so the
            // seed holds negative values too, for the sign comparison in fuzz_preset.
            for (int k = 0; k < SParameter::ValueCount(kind); ++k)
                p.pfValues[k] = 0.125f * (float)(k + 1) - (kind == 3 ? 1.0f : 0.0f);
            op.vParameters.append(p);
        }
        preset.m_vOperators.push_back(op);
    }
    const QString path = hdrfuzz::Scratch() + QStringLiteral("/preset.ini");
    preset.ToSettings(path, false);
    seed("fuzz_preset", QStringLiteral("two_operators"), readFile(path));
}

void buffers()
{
    // The target keeps only the low four bits of its flag byte, so values here must stay below 16.
    for (unsigned flags : {0u, 1u, 3u, 8u})
    {
        const int w = 10, h = 7;
        // 210 values are 420 bytes. The target divides by 6 to get 70 pixels and, at width 10,
        // height 7, so the seed gets as far as the inverse transform.
        std::vector<uint16_t> image((size_t)w * h * 3);
        for (size_t i = 0; i < image.size(); ++i)
            image[i] = (uint16_t)(i * 811u);
        // Transforms the image in place, before it is packed; the target undoes the two steps in
        // reverse order with the same flags.
        RV_UI_ConvertToCompress(image.data(), w, h, flags);
        const QString path = hdrfuzz::Scratch() + QStringLiteral("/buffer.dat");
        CExposureSeries::SaveDataBuffer(reinterpret_cast<const char*>(image.data()), image.size() * 2, path, true, 3);
        QByteArray input;
        input.append((char)flags);
        // The target adds 1 to this byte: 9 is read as 1 + 9 % 64 = 10.
        input.append((char)(w - 1));
        input.append(readFile(path));
        seed("fuzz_buffer", QStringLiteral("flags%1").arg(flags), input);
    }
}

// The first byte of each seed is the mode fuzz_picture switches on: 0 Radiance, 1 PFM, 2 portable
// map, 3 header check, 4 raw pixels. A change to that switch has to be repeated here.
void pictures()
{
    FIBITMAP* floats = FreeImage_AllocateT(FIT_RGBF, 20, 6);
    for (int y = 0; y < 6; ++y)
    {
        auto* line = reinterpret_cast<FIRGBF*>(FreeImage_GetScanLine(floats, y));
        // Blue alternates between 0 and 50 and green climbs to 10, so the float files hold values
        // far above 1 next to zeros.
        for (int x = 0; x < 20; ++x)
            line[x] = FIRGBF{0.01f * (float)x, 2.0f * (float)y, (x + y) % 2 ? 50.0f : 0.0f};
    }
    const QString hdr = hdrfuzz::Scratch() + QStringLiteral("/f.hdr");
    const QString pfm = hdrfuzz::Scratch() + QStringLiteral("/f.pfm");
    FreeImage_Save(FIF_HDR, floats, QFile::encodeName(hdr).constData(), 0);
    FreeImage_Save(FIF_PFM, floats, QFile::encodeName(pfm).constData(), 0);
    seed("fuzz_picture", QStringLiteral("radiance"), QByteArray(1, '\0') + readFile(hdr));
    seed("fuzz_picture", QStringLiteral("pfm"), QByteArray(1, '\1') + readFile(pfm));
    // FreeImage returns null for a type conversion it does not offer; tone mapping then supplies
    // the 24-bit picture. If that gives null as well, the header seeds below are skipped.
    FIBITMAP* rgb = FreeImage_ConvertToType(floats, FIT_BITMAP, TRUE);
    if (!rgb)
        rgb = FreeImage_ToneMapping(floats, FITMO_DRAGO03, 0, 0);
    const struct
    {
        FREE_IMAGE_FORMAT fif;
        int index;  // in the target's list of header formats
        const char* name;
    } headers[] = {{FIF_PNG, 0, "png"}, {FIF_JPEG, 1, "jpeg"}, {FIF_TIFF, 2, "tiff"}, {FIF_BMP, 3, "bmp"},
                   {FIF_PPMRAW, 7, "ppm"}};
    for (const auto& h : headers)
    {
        const QString path = hdrfuzz::Scratch() + QStringLiteral("/f.") + QLatin1String(h.name);
        if (rgb && FreeImage_Save(h.fif, rgb, QFile::encodeName(path).constData(), 0))
        {
            seed("fuzz_picture", QLatin1String(h.name), QByteArray(1, '\3') + QByteArray(1, (char)h.index) +
                                                            readFile(path));
            // The same file serves mode 2 as well, without an index byte, because that mode passes
            // everything after the mode byte to CheckPnm().
            if (h.fif == FIF_PPMRAW)
                seed("fuzz_picture", QStringLiteral("pnm"), QByteArray(1, '\2') + readFile(path));
        }
    }
    if (rgb)
        FreeImage_Unload(rgb);
    FreeImage_Unload(floats);
    // Bitmaps of every type: 4 x 3 pixels of a ramp.
    for (int type = 0; type < 14; ++type)
    {
        QByteArray input;
        input.append('\4');
        input.append((char)type);
        // Read as width 1 + 3 = 4; the byte after it is the striped flag.
        input.append('\3');
        input.append('\1');
        // 192 bytes fill exactly 3 rows of the widest pixels (16 bytes each). Narrower types get
        // more rows out of them, 48 at 8 bits.
        for (int i = 0; i < 4 * 3 * 16; ++i)
            input.append((char)(i * 29));
        seed("fuzz_picture", QStringLiteral("type%1").arg(type), input);
    }
}

void handovers()
{
    // Both paths are absolute, as the target demands. The first has a space and letters that take
    // two bytes in UTF-8, so its byte and character counts differ.
    seed("fuzz_handover", QStringLiteral("two"),
         CFileHandOver::EncodeMessage({QStringLiteral("/tmp/Bild äöü.tif"), QStringLiteral("/home/a/b.jpg")}));
}

void statistics()
{
    // The slash at the end is needed, since the file name is appended directly below.
    const QString folder = hdrfuzz::Scratch() + QStringLiteral("/stat/");
    QDir().mkpath(folder);
    HDRStatistic statistic(folder);
    statistic.HandleValue(QStringLiteral("m_iProgramStarted"), 3);
    statistic.HandleValue(QStringLiteral("m_iLargestImageLoaded"), 24000000);
    // The statistic object still exists here, so the seed relies on HandleValue() having written
    // the file already.
    seed("fuzz_statistic", QStringLiteral("written"), readFile(folder + QStringLiteral("statistic.ini")));
}
}  // namespace

// An add-on package with a catalogue and a file list, as an import writes them.
void addons()
{
    const QByteArray package =
        "[Addon]\nname=Seed\nfamily=0\nhash=1414742340\nmajorversion=3\nminorversion=34\nbuildversion=2375\n"
        "ppxml=pack.xml\nxml=xml\ntextures=tex\ntextures_an=true\n";
    QByteArray catalogue =
        "<operators><operator name=\"A\" kernel=\"k_a\" visible=\"1\" version=\"1\" type=\"enhance\">"
        "<slider name=\"s\" min=\"0\" max=\"100\" default=\"50\" visible=\"1\"/><combo/></operator></operators>";
    const QByteArray list = "[General]\nAmount=2\nname0=/home/u/HDR Tessaly 3/Addons/other.tsaddon\nsize0=10\n"
                            "remove0=true\nchecksize0=true\nname1=/x/Addons/textures/an_a.dat\nremove1=true\n";
    seed("fuzz_addons", QStringLiteral("package"), hdrfuzz::Join({package, catalogue, list}));
    // Twenty nested elements, all closed again, so depth is the only unusual thing about this
    // catalogue.
    seed("fuzz_addons", QStringLiteral("nested"),
         hdrfuzz::Join({package, QByteArray("<a>").repeated(20) + QByteArray("</a>").repeated(20), list}));
    // Beyond the node limit in comments and texts, and beyond the name length.
    seed("fuzz_addons", QStringLiteral("comments"),
         hdrfuzz::Join({package, "<operators>" + QByteArray("<!---->t").repeated(9000) + "</operators>", list}));
    seed("fuzz_addons", QStringLiteral("longname"),
         hdrfuzz::Join({package,
                        "<operators><operator name=\"" + QByteArray(5000, 'n') +
                            "\" kernel=\"k_a\" visible=\"1\" version=\"1\"/></operators>",
                        list}));
}

void lists()
{
    // Count and entries agree (3, Image0000 to Image0002), the import path is absolute and the
    // names have no separators, which is what fuzz_list checks on the paths it gets.
    seed("fuzz_list", QStringLiteral("three"),
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ListImport><SourceApplication>Lightroom</SourceApplication>"
         "<ImageCount>3</ImageCount><ImportPath>/fotos/in</ImportPath><SourcePath>NA</SourcePath>"
         "<Image0000>DSC_0001.jpg</Image0000><Image0001>DSC_0002.jpg</Image0001><Image0002>DSC_0003.jpg</Image0002>"
         "</ListImport>");
}

void presetImports()
{
    CPostProcessing preset;
    SOperator op;
    op.Kernel = QStringLiteral("RV_calcPixelReExposePicture");
    SParameter p;
    p.eType = 0;
    p.pfValues[0] = 0.5f;
    op.vParameters.append(p);
    preset.m_vOperators.push_back(op);
    preset.SetDisplayName(QStringLiteral("Seed"));
    preset.SetCategory(QStringLiteral("enhance"));
    // Written to the output root for a moment and removed once read, so that only the target
    // folders remain there.
    const QString path = QDir(s_out).filePath(QStringLiteral("seed_import.ini"));
    preset.ToSettings(path, false);
    const QByteArray written = readFile(path);
    QFile::remove(path);
    // The first part is the file chosen for import, the second the preset already present. Here
    // both are the same bytes; the next seed pairs the file with a different preset.
    seed("fuzz_presetimport", QStringLiteral("known"), hdrfuzz::Join({written, written}));
    seed("fuzz_presetimport", QStringLiteral("new"),
         hdrfuzz::Join({written, "TimeStamp=1\nDisplayName=other\nCategory=x\n"}));
}

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: fuzz_seeds <folder>\n");
        return 2;
    }
    hdrfuzz::Initialise();
    // Must come after Initialise(), which sets this override to 256 MiB.
    MemoryBudget::SetAvailableOverride(0);
    s_out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(s_out);
    // Deletes and recreates the scratch folder, which the later writers use; each of them reads
    // its files back before it returns.
    projects();
    presets();
    buffers();
    pictures();
    handovers();
    statistics();
    addons();
    lists();
    presetImports();
    return 0;
}
