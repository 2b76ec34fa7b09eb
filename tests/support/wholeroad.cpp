/*
 * Takes image files through loading, alignment, merging, a preset and saving, and reports the time
 * of each stage. runWholeRoad() switches preview mode off for the run and sets the merge operator
 * before the files are added, because adding them already merges. runPreset() leaves its result in
 * the static buffer of CPostProcessing, so its callers read the buffer first and free it
 * afterwards. The remaining functions write test inputs, keep the stored picture hashes and read
 * the process's peak memory.
 */
#include "tests/support/wholeroad.h"

#include "services/hdrprogressthread.h"
#include "services/options.h"
#include "model/exposureseries.h"
#include "model/imageloader.h"
#include "model/mainwindowservices.h"
#include "model/postprocessing.h"
#include "tests/support/expectedpictures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPair>
#include <QSize>
#include <QVector>

#include <algorithm>
#include <cstring>
#include <future>

namespace hdrtest
{
namespace
{
double elapsedMs(const QElapsedTimer& timer)
{
    return (double)timer.nsecsElapsed() / 1.0e6;
}

// The merge operator the program starts with: "Entropie" with the catalogue
// defaults of its five sliders.
void setStartMergeOperator(CExposureSeries& series)
{
    series.m_sHDRKernel = QStringLiteral("RV_calcPixelFastHDRentropy");
    // Clears the whole array first, so slots and entries the defaults do not cover hold 0 and not
    // an earlier operator's values.
    std::memset(series.m_afHDRParams, 0, sizeof(series.m_afHDRParams));
    const float defaults[5] = {0.01f, 0.5f, 0.0f, 0.5f, 0.5f};
    for (int slot = 0; slot < 5; ++slot)
        series.m_afHDRParams[slot][0] = defaults[slot];
}

// Splits the time of adding a series into its stages by the titles its
// progress display shows: alignment, de-ghosting and optimisation count as
// alignment, "HDR Erzeugung" as merging, everything else as loading.
class CStageClock
{
public:
    // The direct connection runs the lambda inside the emitting call, so a stage ends at the
    // moment its title is set. A queued call would wait for an event loop and charge the time to
    // the wrong stage.
    explicit CStageClock(HDRProgressThread& display)
    {
        m_Timer.start();
        QObject::connect(&display, &HDRProgressThread::updateWindowTitle, &display,
                         [this](const QString& title) { Switch(StageOf(title)); }, Qt::DirectConnection);
    }
    // Closes the running stage; the times are then complete.
    void Stop() { Switch(eLoad); }
    // Indexed by EStage, so the enumerators must stay 0 to 2. The running stage's share is missing
    // until Stop() is called.
    double m_afMs[3] = {0.0, 0.0, 0.0};
    enum EStage
    {
        eLoad,
        eAlign,
        eMerge
    };

private:
    static EStage StageOf(const QString& title)
    {
        if (title == QLatin1String("HDR Erzeugung"))
            return eMerge;
        if (title == QLatin1String("Bildausrichtung") || title == QLatin1String("Geisterbildkorrektur") ||
            title == QLatin1String("Belichtungsoptimierung"))
            return eAlign;
        return eLoad;
    }
    // Charges the time since the last switch to the stage that is ending, then starts the new one.
    // With an alignment title at 120 ms and a merge title at 200 ms, loading gets 120 and
    // alignment 80. A stage entered twice adds up.
    void Switch(EStage stage)
    {
        const double now = elapsedMs(m_Timer);
        m_afMs[m_eStage] += now - m_fSince;
        m_fSince = now;
        m_eStage = stage;
    }
    QElapsedTimer m_Timer;
    EStage m_eStage = eLoad;
    double m_fSince = 0.0;
};

// A raw EXIF block ("Exif\0\0" and a little-endian TIFF structure) holding
// only the exposure time numerator / denominator seconds, the way FreeImage's
// JPEG writer stores it as the APP1 segment.
std::vector<BYTE> exposureTimeExif(uint32_t numerator, uint32_t denominator)
{
    std::vector<BYTE> block;
    block.reserve(52);
    for (const char c : {'E', 'x', 'i', 'f', '\0', '\0', 'I', 'I', '\x2a', '\0'})
        block.push_back(BYTE(c));
    // Low byte first, as the "II" mark in the header announces: 0x8769 is stored as 69 87.
    auto put16 = [&](uint32_t v) {
        block.push_back(BYTE(v));
        block.push_back(BYTE(v >> 8));
    };
    auto put32 = [&](uint32_t v) {
        put16(v & 0xffff);
        put16(v >> 16);
    };
    // Offsets count from the TIFF header: IFD0 at 8 with one entry pointing
    // to the EXIF IFD at 26, whose one entry points to the rational at 44.
    put32(8);
    // A directory with one entry takes 18 bytes: 2 for the count, 12 for the entry and 4 for the
    // link to the next directory, 0 meaning none. Hence 8 + 18 = 26 and 26 + 18 = 44. Another
    // entry would shift the offsets of what follows it.
    put16(1);
    put16(0x8769);  // ExifIFDPointer, LONG
    put16(4);
    put32(1);
    put32(26);
    put32(0);
    put16(1);
    put16(0x829a);  // ExposureTime, RATIONAL
    put16(5);
    put32(1);
    put32(44);
    put32(0);
    put32(numerator);
    put32(denominator);
    return block;
}

// Takes each channel's low byte before its high byte by arithmetic, not by reading memory, so the
// result does not depend on the machine's byte order. Changing that order would invalidate the
// stored hashes.
uint64_t fnv1a(const uint16_t* channels, size_t count)
{
    uint64_t hash = 14695981039346656037ull;
    for (size_t i = 0; i < count; ++i)
    {
        hash = (hash ^ (channels[i] & 0xff)) * 1099511628211ull;
        hash = (hash ^ (channels[i] >> 8)) * 1099511628211ull;
    }
    return hash;
}

// The stored hashes, road name to hash text, in file order.
QVector<QPair<QString, QString>> readRoadHashes()
{
    QVector<QPair<QString, QString>> hashes;
    QFile file(storedRoadHashesPath());
    // A missing file counts as an empty list, which lets storeRoadHash() create the first one.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return hashes;
    for (const QByteArray& line : file.readAll().split('\n'))
    {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // Blank lines give one field and are dropped by the size test; comment lines are dropped
        // by either test.
        if (fields.size() == 2 && !fields[0].startsWith('#'))
            hashes.append({QString::fromUtf8(fields[0]), QString::fromLatin1(fields[1])});
    }
    return hashes;
}

// Runs the preset file on the merged image of the series into the
// post-processing buffer (CPostProcessing::GetBuffer).
void runPreset(const CExposureSeries& series, const QString& presetPath)
{
    const int w = (int)series.m_uiWidth, h = (int)series.m_uiHeight;
    CPostProcessing preset;
    preset.SetSettingsPath(presetPath);
    preset.FromSettings();
    // The pipeline reads the series (its exposures for the blends with the
    // original), never changes it.
    preset.SetAccordingExposureSeries(const_cast<CExposureSeries*>(&series));
    // When InitBuffer() fails, nothing is processed and no error is returned. The callers notice
    // by checking the buffer's pointer and size.
    if (preset.InitBuffer(series.m_pusBuffer, QSize(w, h), QSize(), false))
        preset.Process((unsigned int)w, (unsigned int)h, false);
}

// The values fill pfValues from index 0 without a bounds check, so a list must not be longer than
// that array.
SParameter parameter(int kind, std::initializer_list<float> values)
{
    SParameter p;
    p.eType = kind;
    int i = 0;
    for (float v : values)
        p.pfValues[i++] = v;
    return p;
}
}  // namespace

// The operator and its parameters have to be in place before AddSeries(), which merges with them.
void addSeriesWithEntropyMerge(CExposureSeries& series, const QString& folder)
{
    series.m_sHDRKernel = QStringLiteral("RV_calcPixelFastHDRentropy");
    std::memset(series.m_afHDRParams, 0, sizeof(series.m_afHDRParams));
    const float defaults[5] = {0.01f, 0.5f, 0.0f, 0.5f, 0.5f};
    for (int slot = 0; slot < 5; ++slot)
        series.m_afHDRParams[slot][0] = defaults[slot];
    QVector<SExposure> records;
    for (const QString& file : seriesImageFiles(folder))
    {
        SExposure record;
        record.m_sFilePath = file;
        records.append(record);
    }
    series.AddSeries(records);
}

// The name filters ignore case, QDir's default, so "A.JPG" is found too. A folder that does not
// exist gives an empty list.
QStringList seriesImageFiles(const QString& folder)
{
    QDir dir(folder);
    const QStringList names =
        dir.entryList({QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.tif"),
                       QStringLiteral("*.tiff")},
                      QDir::Files, QDir::Name);
    QStringList files;
    for (const QString& name : names)
        files << dir.filePath(name);
    return files;
}

bool saveCameraJpeg(FIBITMAP* bitmap, const QString& path, uint32_t numerator, uint32_t denominator)
{
    if (!bitmap)
        return false;
    const std::vector<BYTE> exif = exposureTimeExif(numerator, denominator);
    FITAG* tag = FreeImage_CreateTag();
    if (!tag)
        return false;
    FreeImage_SetTagKey(tag, "ExifRaw");
    // Type, length and count must be set before the value: FreeImage checks them against each
    // other and copies that many bytes.
    FreeImage_SetTagType(tag, FIDT_BYTE);
    FreeImage_SetTagLength(tag, (DWORD)exif.size());
    FreeImage_SetTagCount(tag, (DWORD)exif.size());
    FreeImage_SetTagValue(tag, exif.data());
    FreeImage_SetMetadata(FIMD_EXIF_RAW, bitmap, "ExifRaw", tag);
    // The bitmap keeps its own copy of the tag, so this one is still ours to delete.
    FreeImage_DeleteTag(tag);
    return FreeImage_Save(FIF_JPEG, bitmap, QFile::encodeName(path).constData(), 95) != 0;
}

bool writeToneMappingPreset(const QString& path)
{
    CPostProcessing preset;
    preset.SetDisplayName(QStringLiteral("Tonemapping Fattal"));
    SOperator op;
    op.Kernel = QStringLiteral("RV_calcPixelTMfattal");
    op.sDisplayName = QStringLiteral("Tonemapping Fattal");
    op.eType = 0;  // tonemapping
    op.bCalcGradation = true;
    // Parameters are told apart by position, so the sliders, the curve and the blend entries must
    // keep this order.
    for (float slider : {1.0f, 0.65f, 0.25f, 0.0f, 0.0f})
        op.vParameters.append(parameter(0, {slider}));
    op.vParameters.append(parameter(2, {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 1.0f, 1.0f, 1.0f}));
    op.vParameters.append(parameter(5, {0.0f, 100.0f}));
    op.vParameters.append(parameter(6, {}));
    preset.m_vOperators.push_back(op);
    preset.SetSettingsPath(path);
    return preset.ToSettings(false).Ok();
}

WholeRoadResult runWholeRoad(const QStringList& files, const QString& presetPath, const QString& base,
                             bool timeAlignment, WholeRoadKind kind, const WholeRoadMergedHook& merged)
{
    WholeRoadResult result;
    COptions* options = COptions::getInstance();
    // Process-wide option, put back on both ways out of the function.
    const bool previewMode = options->m_bPreviewMode;
    options->m_bPreviewMode = false;  // the full-size road

    CExposureSeries series;
    setStartMergeOperator(series);
    QVector<SExposure> records;
    for (const QString& file : files)
    {
        SExposure record;
        record.m_sFilePath = file;
        records.append(record);
    }

    QElapsedTimer timer;
    timer.start();
    if (kind == WholeRoadKind::AsUser)
    {
        // The display shows nothing here (no window factory) and never waits.
        HDRProgressThread display(8, 3600 * 1000);
        // Created before AddSeries(), since titles set earlier would go unseen.
        CStageClock clock(display);
        series.AddSeries(records);
        clock.Stop();
        result.times.load = clock.m_afMs[CStageClock::eLoad];
        result.times.align = clock.m_afMs[CStageClock::eAlign];
        result.times.merge = clock.m_afMs[CStageClock::eMerge];
        result.merged = series.GetNumActive() > 0 && series.m_pusBuffer;
    }
    else
    {
        series.AddSeries(records);
        const double added = elapsedMs(timer);
        if (timeAlignment && series.GetNumActive() > 0)
        {
            timer.restart();
            series.AlignAndOptimizeFromDialog(nullptr, true);
            result.times.align = elapsedMs(timer);
        }
        timer.restart();
        // HDR() is reached only with at least one active exposure; its result decides whether the
        // road goes on.
        result.merged = series.GetNumActive() > 0 && series.HDR(true, true) && series.m_pusBuffer;
        result.times.merge = elapsedMs(timer);
        // AddSeries() gives one total, so loading is what remains after the separately timed
        // stages: 1000 ms added, 300 aligned and 200 merged leave 500. Without `timeAlignment` the
        // alignment stays in the loading time. The repeated runs can take longer than the first
        // ones, hence the floor at 0.
        result.times.load = std::max(0.0, added - (timeAlignment ? result.times.align : 0.0) - result.times.merge);
    }
    if (!result.merged)
    {
        options->m_bPreviewMode = previewMode;
        return result;
    }

    // The hook runs between two timings, so its work counts in no stage.
    if (merged)
        merged(series);
    const int w = (int)series.m_uiWidth, h = (int)series.m_uiHeight;
    timer.restart();
    runPreset(series, presetPath);
    result.times.postProcess = elapsedMs(timer);

    const unsigned short* image = CPostProcessing::GetBuffer();
    // If the preset did not run, this fails and the result keeps merged = true with saved = false
    // and size 0 x 0.
    if (image && CPostProcessing::GetBufferSize() == QSize(w, h))
    {
        result.width = w;
        result.height = h;
        const size_t channels = (size_t)w * (size_t)h * 3;
        if (kind == WholeRoadKind::Measured)
            result.pixels.assign(image, image + channels);
        result.pictureHash = fnv1a(image, channels);
        timer.restart();
        // The two encoders run one file each, at the same time.
        std::future<bool> tiff;
        if (kind == WholeRoadKind::Measured)
            tiff = std::async(std::launch::async, [&] {
                return HDRMainWindowServices::SaveTiff16ImageFile(base + QStringLiteral(".tif"), image, w, h);
            });
        const bool jpeg = HDRMainWindowServices::SaveJpgImageFileSimple(base + QStringLiteral(".jpg"), image, w, h, 95);
        // After a failed JPEG the TIFF's result is not asked for, but the future's destructor
        // still waits for its thread at the end of this block. The encoder is therefore done with
        // `image` before DeleteBuffer() below.
        result.saved = jpeg && (!tiff.valid() || tiff.get());
        result.times.save = elapsedMs(timer);
    }
    CPostProcessing::DeleteBuffer();
    options->m_bPreviewMode = previewMode;
    return result;
}

// The pixels are copied out before the shared buffer is freed, so the result stays valid when
// another preset runs.
std::vector<uint16_t> postProcessMerged(const CExposureSeries& series, const QString& presetPath)
{
    std::vector<uint16_t> pixels;
    runPreset(series, presetPath);
    const unsigned short* image = CPostProcessing::GetBuffer();
    const QSize size((int)series.m_uiWidth, (int)series.m_uiHeight);
    if (image && CPostProcessing::GetBufferSize() == size)
        pixels.assign(image, image + (size_t)size.width() * (size_t)size.height() * 3);
    CPostProcessing::DeleteBuffer();
    return pixels;
}

QString storedRoadHashesPath()
{
    return expectedPicturesDir() + QStringLiteral("/wholeroad/hashes.txt");
}

bool storedRoadHash(const QString& road, uint64_t* hash)
{
    for (const auto& entry : readRoadHashes())
        if (entry.first == road)
        {
            // Text that is not a hexadecimal number counts as not stored; *hash is then 0.
            bool ok = false;
            *hash = entry.second.toULongLong(&ok, 16);
            return ok;
        }
    return false;
}

// Rewrites the whole file: the other roads' entries are read first and written back, while comment
// lines are replaced by the fixed heading.
bool storeRoadHash(const QString& road, uint64_t hash)
{
    QVector<QPair<QString, QString>> hashes = readRoadHashes();
    // Padded to 16 digits: 255 becomes 00000000000000ff.
    const QString text = QStringLiteral("%1").arg(hash, 16, 16, QLatin1Char('0'));
    bool found = false;
    for (auto& entry : hashes)
        if (entry.first == road)
        {
            entry.second = text;
            found = true;
        }
    if (!found)
        hashes.append({road, text});
    // Sorting by road name keeps the file the same whatever order the roads are stored in.
    std::sort(hashes.begin(), hashes.end());
    QByteArray out = "# The FNV-1a hashes of the default road's full-size pictures (Tonemapping Fattal),\n"
                     "# written by: cmake --build <build> --target expected-pictures\n";
    for (const auto& entry : hashes)
        out += entry.first.toUtf8() + ' ' + entry.second.toLatin1() + '\n';
    // Opening a file does not create its folder, so that comes first.
    QDir().mkpath(QFileInfo(storedRoadHashesPath()).absolutePath());
    QFile file(storedRoadHashesPath());
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(out) == out.size();
}

uint64_t peakResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
    {
        // The line reads like "VmHWM:   2048 kB": the label's 6 characters are cut off, the first
        // field is taken, and 2048 * 1024 gives 2097152 bytes.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toULongLong() * 1024;
    }
    return 0;
}

// On Linux, writing 5 here resets the peak to the current resident size. Where the file cannot be
// opened nothing happens, and the peak still includes everything before this call.
void resetPeakResident()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}
}  // namespace hdrtest
