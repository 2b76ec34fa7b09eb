#include "model/imagemetadata.h"

#include <FreeImage.h>

#include <QFile>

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
}  // namespace

bool ImageMetadataWritable(int freeImageFormat)
{
    return freeImageFormat == FIF_TIFF || freeImageFormat == FIF_PNG || freeImageFormat == FIF_JP2;
}

bool WriteImageMetadata(const QString& path, const SImageMetadata& metadata, QString* error)
{
    initialiseOnce();
    try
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

        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
        if (!image.get() || !image->good())
        {
            if (error)
                *error = QStringLiteral("cannot open ") + path;
            return false;
        }
        image->readMetadata();
        Exiv2::ExifData& target = image->exifData();
        for (const Exiv2::Exifdatum& d : exif)
        {
            Exiv2::ExifData::iterator old = target.findKey(Exiv2::ExifKey(d.key()));
            if (old != target.end())
                target.erase(old);
            target.add(d);
        }
        Exiv2::IptcData& iptc = image->iptcData();
        iptc["Iptc.Application2.Program"] = std::string(metadata.program.constData());
        iptc["Iptc.Application2.ProgramVersion"] = std::string(metadata.version.constData());
        image->writeMetadata();
        return true;
    }
    catch (const std::exception& e)
    {
        if (error)
            *error = fromExiv2(e);
        return false;
    }
}
#pragma GCC diagnostic pop
}  // namespace HDRMainWindowServices
