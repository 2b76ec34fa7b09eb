// Camera EXIF, program tags and the colour profile in saved pictures (see
// imagemetadata.h).
#include "model/imagemetadata.h"

#include <FreeImage.h>

#include <QFile>

#include <limits>
#include <mutex>

// libexiv2 0.27 still speaks std::auto_ptr in its headers.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>
#pragma GCC diagnostic pop

namespace HDRMainWindowServices
{
namespace
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

void initialiseOnce()
{
    static std::once_flag s_once;
    std::call_once(s_once, [] {
        // The library prints its warnings on stderr unless told otherwise; a
        // file it cannot understand is reported through the return value.
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize();
    });
}

// Tags of the source that describe its own pixels, not the scene: the
// written picture has its own (FreeImage writes them).
bool describesSourcePixels(const Exiv2::Exifdatum& d)
{
    static const char* const kKeys[] = {
        "Exif.Image.ImageWidth",     "Exif.Image.ImageLength",    "Exif.Image.BitsPerSample",
        "Exif.Image.Compression",    "Exif.Image.PhotometricInterpretation", "Exif.Image.StripOffsets",
        "Exif.Image.SamplesPerPixel", "Exif.Image.RowsPerStrip",  "Exif.Image.StripByteCounts",
        "Exif.Image.PlanarConfiguration", "Exif.Image.XResolution", "Exif.Image.YResolution",
        "Exif.Image.ResolutionUnit", "Exif.Image.Predictor",      "Exif.Image.TileWidth",
        "Exif.Image.TileLength",     "Exif.Image.TileOffsets",    "Exif.Image.TileByteCounts",
        "Exif.Image.SampleFormat",   "Exif.Image.ExtraSamples",   "Exif.Image.InterColorProfile",
        "Exif.Image.JPEGInterchangeFormat", "Exif.Image.JPEGInterchangeFormatLength",
        "Exif.Image.NewSubfileType", "Exif.Image.SubIFDs"};
    if (d.groupName().rfind("Thumbnail", 0) == 0 || d.groupName() == "Image2")
        return true;
    const std::string key = d.key();
    for (const char* k : kKeys)
        if (key == k)
            return true;
    return false;
}

QString fromExiv2(const std::exception& e)
{
    return QString::fromLocal8Bit(e.what());
}

uint32_t bigEndian32(const QByteArray& d, qsizetype at)
{
    return uint32_t(uint8_t(d[at])) << 24 | uint32_t(uint8_t(d[at + 1])) << 16 | uint32_t(uint8_t(d[at + 2])) << 8 |
           uint32_t(uint8_t(d[at + 3]));
}

// Whether the EXIF holds camera tags (the EXIF sub-IFD), not only the
// layout tags every TIFF has.
bool hasCameraExif(const Exiv2::ExifData& exif)
{
    for (const Exiv2::Exifdatum& d : exif)
        if (d.groupName() == "Photo")
            return true;
    return false;
}

// The EXIF colour space and interoperability index that describe pixels in
// the profile `description`.
void followProfile(Exiv2::ExifData& exif, const QString& description)
{
    const bool srgb = description.contains(QLatin1String("sRGB"), Qt::CaseInsensitive);
    const bool adobe = description.contains(QLatin1String("Adobe RGB"), Qt::CaseInsensitive) ||
                       description.contains(QLatin1String("AdobeRGB"), Qt::CaseInsensitive);
    exif["Exif.Photo.ColorSpace"] = uint16_t(srgb ? 1 : 0xFFFF);
    const Exiv2::ExifKey index("Exif.Iop.InteroperabilityIndex");
    if (srgb || adobe)
    {
        exif[index.key()] = std::string(srgb ? "R98" : "R03");
    }
    else
    {
        Exiv2::ExifData::iterator old = exif.findKey(index);
        if (old != exif.end())
            exif.erase(old);
    }
}
}  // namespace

QByteArray ReadIccProfile(const QString& path)
{
    initialiseOnce();
    try
    {
        if (path.isEmpty() || !QFile::exists(path))
            return QByteArray();
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
        if (!image.get() || !image->good())
            return QByteArray();
        image->readMetadata();
        if (!image->iccProfileDefined())
            return QByteArray();
        const Exiv2::DataBuf* profile = image->iccProfile();
        if (!profile || !profile->pData_ || profile->size_ <= 0)
            return QByteArray();
        return QByteArray(reinterpret_cast<const char*>(profile->pData_), int(profile->size_));
    }
    catch (const std::exception&)
    {
        return QByteArray();
    }
}

QString IccProfileDescription(const QByteArray& profile)
{
    // Header of 128 bytes, tag count, then 12-byte entries (signature,
    // offset, size), all big-endian.
    if (profile.size() < 132)
        return QString();
    const uint32_t count = bigEndian32(profile, 128);
    if (count > uint32_t((profile.size() - 132) / 12))
        return QString();
    for (uint32_t i = 0; i < count; ++i)
    {
        const qsizetype entry = 132 + qsizetype(i) * 12;
        if (bigEndian32(profile, entry) != 0x64657363u)  // 'desc'
            continue;
        const qsizetype offset = bigEndian32(profile, entry + 4);
        const qsizetype size = bigEndian32(profile, entry + 8);
        if (offset < 0 || size < 12 || offset > profile.size() || size > profile.size() - offset)
            return QString();
        const QByteArray tag = profile.mid(offset, size);
        const uint32_t type = bigEndian32(tag, 0);
        if (type == 0x64657363u)  // 'desc': version 2 text, ASCII with its zero
        {
            const qsizetype length = bigEndian32(tag, 8);
            if (length <= 0 || length > size - 12)
                return QString();
            return QString::fromLatin1(tag.mid(12, length)).section(QChar(0), 0, 0).trimmed();
        }
        if (type == 0x6D6C7563u && size >= 28)  // 'mluc': version 4, the first record, UTF-16BE
        {
            const qsizetype length = bigEndian32(tag, 20);
            const qsizetype at = bigEndian32(tag, 24);
            if (bigEndian32(tag, 8) == 0 || at < 0 || length < 0 || at > size || length > size - at)
                return QString();
            QString text;
            for (qsizetype k = 0; k + 1 < length; k += 2)
                text.append(QChar(ushort(uint8_t(tag[at + k])) << 8 | ushort(uint8_t(tag[at + k + 1]))));
            return text.section(QChar(0), 0, 0).trimmed();
        }
        return QString();
    }
    return QString();
}

bool ImageMetadataWritable(int freeImageFormat)
{
    return freeImageFormat == FIF_TIFF || freeImageFormat == FIF_PNG || freeImageFormat == FIF_JP2 ||
           freeImageFormat == FIF_JPEG;
}

namespace
{
// The camera EXIF of the metadata source, without the tags that describe
// its own pixels, made to fit the written picture.
Exiv2::ExifData SourceExif(const SImageMetadata& metadata)
{
    Exiv2::ExifData exif;
    if (!metadata.sSourcePath.isEmpty() && QFile::exists(metadata.sSourcePath))
    {
        Exiv2::Image::AutoPtr source = Exiv2::ImageFactory::open(QFile::encodeName(metadata.sSourcePath).toStdString());
        if (source.get() && source->good())
        {
            source->readMetadata();
            for (const Exiv2::Exifdatum& d : source->exifData())
                if (!describesSourcePixels(d))
                    exif.add(d);
        }
    }
    if (!exif.empty())
    {
        if (metadata.bUpright)
            exif["Exif.Image.Orientation"] = uint16_t(1);
        if (metadata.iWidth > 0 && metadata.iHeight > 0)
        {
            exif["Exif.Photo.PixelXDimension"] = uint32_t(metadata.iWidth);
            exif["Exif.Photo.PixelYDimension"] = uint32_t(metadata.iHeight);
        }
    }
    return exif;
}

// Sets the tags in the opened picture and writes them into its medium (the
// file, or the memory it was opened from).
void TagImage(Exiv2::Image& image, const SImageMetadata& metadata)
{
    const Exiv2::ExifData exif = SourceExif(metadata);
    image.readMetadata();
    Exiv2::ExifData& target = image.exifData();
    for (const Exiv2::Exifdatum& d : exif)
    {
        Exiv2::ExifData::iterator old = target.findKey(Exiv2::ExifKey(d.key()));
        if (old != target.end())
            target.erase(old);
        target.add(d);
    }
    // Camera EXIF: copied here, or already in the file (the JPEG writer's).
    const bool cameraExif = !exif.empty() || hasCameraExif(target);
    if (metadata.iDpi > 0 && cameraExif)
    {
        // The resolution FreeImage wrote into the file's own header.
        target["Exif.Image.XResolution"] = Exiv2::Rational(metadata.iDpi, 1);
        target["Exif.Image.YResolution"] = Exiv2::Rational(metadata.iDpi, 1);
        target["Exif.Image.ResolutionUnit"] = uint16_t(2);
    }
    if (!metadata.iccProfile.isEmpty())
    {
        if (!image.iccProfileDefined())
        {
            Exiv2::DataBuf profile(reinterpret_cast<const Exiv2::byte*>(metadata.iccProfile.constData()),
                                   long(metadata.iccProfile.size()));
            image.setIccProfile(profile, false);
        }
        if (cameraExif)
            followProfile(target, IccProfileDescription(metadata.iccProfile));
    }
    Exiv2::IptcData& iptc = image.iptcData();
    iptc["Iptc.Application2.Program"] = std::string(metadata.program.constData());
    iptc["Iptc.Application2.ProgramVersion"] = std::string(metadata.version.constData());
    image.writeMetadata();
}
}  // namespace

bool TagImageInMemory(const uint8_t* file, size_t size, const SImageMetadata& metadata,
                      const std::function<void(const uint8_t*, size_t)>& tagged, QString* error)
{
    initialiseOnce();
    if (!file || size == 0 || size > size_t(std::numeric_limits<long>::max()))
    {
        if (error)
            *error = QStringLiteral("no picture in memory");
        return false;
    }
    // An exception out of `tagged` (the caller's write) is the caller's, not
    // a picture that cannot be tagged: it goes on.
    bool inTagged = false;
    try
    {
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(file, long(size));
        if (!image.get() || !image->good())
        {
            if (error)
                *error = QStringLiteral("cannot read the picture in memory");
            return false;
        }
        TagImage(*image, metadata);
        Exiv2::BasicIo& io = image->io();
        if (io.open() != 0)
        {
            if (error)
                *error = QStringLiteral("cannot read the tagged picture");
            return false;
        }
        const long written = io.size();
        const Exiv2::byte* data = written > 0 ? io.mmap() : nullptr;
        if (!data)
        {
            io.close();
            if (error)
                *error = QStringLiteral("the tagged picture is empty");
            return false;
        }
        inTagged = true;
        tagged(data, size_t(written));
        inTagged = false;
        io.munmap();
        io.close();
        return true;
    }
    catch (const std::exception& e)
    {
        if (inTagged)
            throw;
        if (error)
            *error = fromExiv2(e);
        return false;
    }
}
#pragma GCC diagnostic pop
}  // namespace HDRMainWindowServices
