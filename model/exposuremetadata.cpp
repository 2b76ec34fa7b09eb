// Exposure metadata: HTML tables per metadata category for the EXIF dock and
// the parsed values (camera, ISO, exposure time, capture time, GPS).
#include "model/exposure.h"

#include "engine/RV_engine.h"
#include "engine/core/RV_diagnostics.h"
#include "model/tiffload.h"

#include <QFile>
#include <QStringList>

#include <cstdio>

namespace
{
struct SCategory
{
    FREE_IMAGE_MDMODEL model;
    const char* title;  // null: "<Make> Makernote"
};

// The order matters for the parsed values: ParseMetadata looks at the tag key only, not at the
// category, so a key found in two categories keeps the value of the later one. A model that is not
// listed gets no table from ParseExif.
const SCategory kCategories[] = {
    {FIMD_COMMENTS, "Comments"},
    {FIMD_EXIF_MAIN, "Exif - main info"},
    {FIMD_EXIF_EXIF, "Exif - advanced info"},
    {FIMD_EXIF_GPS, "Exif GPS"},
    {FIMD_EXIF_INTEROP, "Exif interoperability"},
    {FIMD_EXIF_MAKERNOTE, nullptr},
    {FIMD_IPTC, "IPTC/NAA"},
    {FIMD_GEOTIFF, "GEOTIFF"},
};

QString tagValue(FREE_IMAGE_MDMODEL model, FITAG* tag)
{
    const char* text = FreeImage_TagToString(model, tag, nullptr);
    return text ? QString::fromUtf8(text) : QString();
}

// Snaps a shutter reciprocal to the usual values.
int snapShutter(int r)
{
    struct SStage { int from, to, step, tolerance; };
    // Each tolerance is just under half its step, so at most one value of a stage can catch r. 58
    // is 2 away from 60 and becomes 60, while 105 lies 5 from both 100 and 110, beyond the
    // tolerance of 4, and stays.
    const SStage stages[] = {{10, 100, 5, 2}, {100, 200, 10, 4}, {200, 500, 25, 12}, {500, 1000, 50, 24},
                             {1000, 10000, 500, 249}};
    for (const SStage& s : stages)
        for (int v = s.from; v <= s.to; v += s.step)
            if (std::abs(r - v) <= s.tolerance)
                r = v;
    return r;
}
}  // namespace

// Splits a text such as "1/60 s" at the slash and the last blank. A text without a slash leaves n
// at 0 and puts its whole number in d, so "2 s" gives 2 seconds and is returned unchanged.
QString CExposure::ExposureTimeText(const QString& value, float* seconds)
{
    const int slash = value.indexOf(QLatin1Char('/'));
    const int blank = value.lastIndexOf(QLatin1Char(' '));
    int n = 0, d = 0;
    if (slash >= 0)
    {
        n = value.left(slash).toInt();
        d = value.mid(slash + 1, blank > slash ? blank - slash - 1 : -1).toInt();
    }
    else
    {
        d = value.left(blank >= 0 ? blank : value.size()).toInt();
    }
    const QString unit = blank >= 0 ? value.mid(blank + 1) : QString();
    if (seconds)
        *seconds = n == 0 ? (float)d : (d == 0 ? 0.0f : (float)n / (float)d);
    if (n > 0 && d > 0)
    {
        const float t = (float)n / (float)d;
        // "5/2 s" is shown as "2 s", cut to whole seconds, while the seconds handed back keep 2.5.
        if (n >= d)
            return QString::number((int)t) + QLatin1Char(' ') + unit;
        // Single precision makes 1 / (10/600) about 59.999996, which the cast cuts to 59;
        // snapShutter brings it back to 60, so the text reads 1/60.
        const int r = snapShutter((int)(1.0f / t));
        return QString::asprintf("1/%i ", r) + unit;
    }
    return value;
}

// Reads the file only while m_bExifLoaded is unset and returns a pointer to the member, valid as
// long as the exposure lives. Index 0 holds the titles and index 1 the tables, both under the
// model number.
CExposure::ExifMaps* CExposure::GetExif()
{
    if (!m_bExifLoaded)
        LoadExif();
    return &m_mapExif;
}

void CExposure::LoadExif()
{
    const double start = RV_UI_GetActualTime();
    const QByteArray file = QFile::encodeName(m_sFilePath);
    FREE_IMAGE_FORMAT fif = FreeImage_GetFileType(file.constData(), 0);
    if (fif == FIF_UNKNOWN)
        fif = FreeImage_GetFIFFromFilename(file.constData());
    if (fif != FIF_UNKNOWN && FreeImage_FIFSupportsReading(fif))
    {
        // -1 means do not open: a readable format without a branch below gets no metadata.
        int flags = -1;
        if (fif == FIF_JPEG || fif == FIF_TIFF || fif == FIF_PNG || fif == FIF_GIF)
            flags = 0;
        else if (fif == FIF_RAW)
            flags = 1;  // the embedded preview carries the metadata
        // Only the metadata is needed: formats that can skip their pixels do
        // (a 24 MP JPEG is otherwise decoded once more here).
        if (flags >= 0 && FreeImage_FIFSupportsNoPixels(fif))
            flags |= FIF_LOAD_NOPIXELS;
        if (flags >= 0)
        {
            if (FIBITMAP* bitmap = TiffLoad::Load(fif, file, flags))
            {
                ParseExif(bitmap);
                FreeImage_Unload(bitmap);
            }
        }
    }
    // Set on failure too, so a file that cannot be read is not opened again on each GetExif.
    m_bExifLoaded = true;
    RV_Diag(RV_DIAG_TIMING, "%11.4f ms LoadExif()\n", RV_UI_CalcTimeDifference(start));
}

void CExposure::ParseExif(FIBITMAP* bitmap)
{
    if (!bitmap)
        return;
    for (const SCategory& c : kCategories)
    {
        if (FreeImage_GetMetadataCount(c.model, bitmap) == 0)
            continue;
        QByteArray title;
        if (c.title)
        {
            title = c.title;
        }
        else
        {
            FITAG* make = nullptr;
            if (!FreeImage_GetMetadata(FIMD_EXIF_MAIN, bitmap, "Make", &make) || !make)
                continue;
            title = tagValue(FIMD_EXIF_MAIN, make).toUtf8() + " Makernote";
        }
        ParseMetadata(bitmap, title.constData(), c.model);
    }
}

void CExposure::ParseMetadata(FIBITMAP* bitmap, const char* title, FREE_IMAGE_MDMODEL model)
{
    QString table = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"0\">");
    FITAG* tag = nullptr;
    FIMETADATA* handle = FreeImage_FindFirstMetadata(model, bitmap, &tag);
    if (handle)
    {
        do
        {
            QString value = tagValue(model, tag);
            const char* keyText = FreeImage_GetTagKey(tag);
            const QString key = keyText ? QString::fromUtf8(keyText) : QString();
            // The value is replaced as well as parsed, so a table row with a description shows the
            // rounded text while m_fExposureTime keeps the unrounded seconds.
            if (key == QLatin1String("ExposureTime"))
                value = ExposureTimeText(value, &m_fExposureTime);
            else if (key == QLatin1String("ISOSpeedRatings") || key == QLatin1String("Tag 0x8832"))
                m_iISOSpeedRatings = value.toInt();
            else if (key == QLatin1String("Make"))
                m_sCameraMaker = value;
            else if (key == QLatin1String("Model"))
                m_sCameraModel = value;
            else if (key == QLatin1String("DateTime"))
                m_sDateTime = value;
            else if (key == QLatin1String("DateTimeOriginal"))
                m_sDateTimeOriginal = value;
            else if (key == QLatin1String("GPSLatitudeRef"))
                m_sGPSLatitudeRef = value;
            else if (key == QLatin1String("GPSLongitudeRef"))
                m_sGPSLongitudeRef = value;
            else if (key == QLatin1String("GPSLatitude"))
                m_sGPSLatitude = value;
            else if (key == QLatin1String("GPSLongitude"))
                m_sGPSLongitude = value;

            // The table is rich text: the file's texts go in escaped, so a
            // tag value cannot add markup (or a link) to the EXIF dock.
            const char* description = FreeImage_GetTagDescription(tag);
            // This form of arg fills all places in one pass, so a %1 or %2 inside a tag value is
            // not taken for a placeholder.
            if (description)
                table += QStringLiteral("<TR><TD width=\"125\">%1</TD><TD width=\"200\">%2</TD><TD "
                                        "width=\"200\">%3</TD></TR>")
                             .arg(key.toHtmlEscaped(), value.toHtmlEscaped(),
                                  QString::fromUtf8(description).toHtmlEscaped());
            else
                table += QStringLiteral("<TR><TD width=\"125\">%1</TD><TD width=\"200\">%2</TD><TD "
                                        "width=\"200\">&nbsp;</TD></TR>")
                             .arg(key.toHtmlEscaped(), tagValue(model, tag).toHtmlEscaped());
        } while (FreeImage_FindNextMetadata(handle, &tag));
        FreeImage_FindCloseMetadata(handle);
    }
    table += QStringLiteral("</table>");
    m_mapExif[0][(unsigned int)model] = QString::fromUtf8(title);
    m_mapExif[1][(unsigned int)model] = table;
}

// Month and day are not checked; the year alone decides on -1. 1 March 2000 counts 20 * 365 = 7300
// days, 5 leap days of 1980 to 1996, 1 for 2000 and 59 for January and February: 7365 days, or
// 636336000 seconds.
qint64 CExposure::SecondsSince1980(int year, int month, int day, int hour, int minute, int second)
{
    if (year < 1980 || year > 2054)
        return -1;
    static const int monthLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    qint64 days = 365LL * (year - 1980);
    // Dividing by 4 is enough within 1980..2054, since 2000 was a leap year and 2100 lies outside.
    for (int y = 1980; y < year; ++y)
        if (y % 4 == 0)
            ++days;
    if (year % 4 == 0 && month >= 3)
        ++days;
    for (int m = 1; m < month && m <= 12; ++m)
        days += monthLength[m - 1];
    return second + 60LL * minute + 3600LL * hour + 86400LL * (days + day - 1);
}

void CExposure::SetDateTime(FIBITMAP* bitmap)
{
    // Cleared first, so a picture without the tag ends as unknown and does not keep an earlier
    // time.
    m_iDateTime = -1;
    FITAG* tag = nullptr;
    if (!bitmap || !FreeImage_GetMetadata(FIMD_EXIF_MAIN, bitmap, "DateTime", &tag) || !tag)
        return;
    QString value = tagValue(FIMD_EXIF_MAIN, tag);
    value.replace(QLatin1Char(' '), QLatin1Char(':'));
    const QStringList f = value.split(QLatin1Char(':'));
    // "2012:05:14 10:30:00" splits into six fields, counted from the right: 1 is the second, 6 the
    // year. A text with fewer fields gives year 0, which SecondsSince1980 turns into -1.
    auto field = [&f](int fromRight) { return f.size() >= fromRight ? f[f.size() - fromRight].toInt() : 0; };
    m_iDateTime = SecondsSince1980(field(6), field(5), field(4), field(3), field(2), field(1));
}

namespace
{
QString decimalGPS(const QString& reference, const QString& coordinate)
{
    if (coordinate.isEmpty())
        return reference;
    const int c1 = coordinate.indexOf(QLatin1Char(':'));
    const int c2 = c1 >= 0 ? coordinate.indexOf(QLatin1Char(':'), c1 + 1) : -1;
    const int dot = c2 >= 0 ? coordinate.indexOf(QLatin1Char('.'), c2 + 1) : -1;
    // A part that is absent counts as 0. "48:51:29.52" gives 48 + 51/60 + 29/3600 + 52/360000,
    // about 48.8582; the digits after the point are read as a whole number of hundredths of a
    // second.
    const int deg = coordinate.left(c1 >= 0 ? c1 : coordinate.size()).toInt();
    const int min = c1 >= 0 ? coordinate.mid(c1 + 1, c2 >= 0 ? c2 - c1 - 1 : -1).toInt() : 0;
    const int sec = c2 >= 0 ? coordinate.mid(c2 + 1, dot >= 0 ? dot - c2 - 1 : -1).toInt() : 0;
    const int hundredths = dot >= 0 ? coordinate.mid(dot + 1).toInt() : 0;
    const float value = (float)deg + (float)min / 60.0f + (float)sec / 3600.0f + (float)hundredths / 360000.0f;
    return reference + QString::asprintf("%.8f", value);
}
}  // namespace

// Works from the strings as they stand and does not start LoadExif, so the metadata has to be
// there before. The result is the reference followed by decimal degrees, or the reference alone
// when the coordinate is empty.
QString CExposure::GetGPSNSvalue() const
{
    return decimalGPS(m_sGPSLatitudeRef, m_sGPSLatitude);
}

QString CExposure::GetGPSWEvalue() const
{
    return decimalGPS(m_sGPSLongitudeRef, m_sGPSLongitude);
}
