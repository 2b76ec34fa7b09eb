// The RAW adjust values: access, comparison, validity and the camera-profile
// keys of SRawModuleData, and the descriptor's default position.
#include "raw/rawmoduledata.h"

#include "engine/core/RV_diagnostics.h"
#include "services/TW_Helper.h"
#include "services/TW_HelperMarks.h"

#include <QSettings>

#include <cstring>

// Gives checked access to the record the engine receives and carries it to and from a camera
// profile through QSettings. Access by enumerator goes through GetValuePtr, which refuses numbers
// outside the enumeration, and floats also pass clamp01, so comparing, storing and restoring work
// on floats within 0..1 and on plain true or false. Copy moves the raw bytes unclamped, and
// GetValue clamps them when they are read. Restore returns no result, so IsValid is what tells
// whether the header was usable. The assertion pins the flags to byte 192 (48 times 4), right
// behind the floats.
static_assert(offsetof(RV_RAWADJUST_DATA, flags) == 48 * sizeof(float), "48 floats, then the flags");

namespace
{
// The record's float of each enumerator.
constexpr int kMemoryIndex[SRawModuleData::eVALUE_FLOAT_COUNT] = {
    0,  1,  2,  3,  8,  4,  5,  6,  7,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
    24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47};

// Indexed by enumerator, not by memory position: entry 4 is eDENOISE_QUALITY although its float is
// number 8. The texts are also the keys in a profile, so changing one makes Restore miss that
// value in existing files and take the default.
const char* const kFloatNames[SRawModuleData::eVALUE_FLOAT_COUNT] = {"eWHITEBALANCE_TEMPERATURE",
                                                                     "eWHITEBALANCE_RED",
                                                                     "eWHITEBALANCE_GREEN",
                                                                     "eWHITEBALANCE_BLUE",
                                                                     "eDENOISE_QUALITY",
                                                                     "eDENOISE_NOISE",
                                                                     "eDENOISE_SMOOTH",
                                                                     "eDENOISE_HOTPIXEL",
                                                                     "eDENOISE_SHARPEN",
                                                                     "eCOLORBALANCE_MG",
                                                                     "eCOLORBALANCE_CR",
                                                                     "eCOLORBALANCE_YB",
                                                                     "eEXPOSE_BRILLIANCE",
                                                                     "eEXPOSE_GAMMA",
                                                                     "eEXPOSE_CONTRAST",
                                                                     "eEXPOSE_SHADOWS",
                                                                     "eEXPOSE_LIGHTS",
                                                                     "eEXPOSE_BLACKPOINT",
                                                                     "eEXPOSE_WHITEPOINT",
                                                                     "eDETAIL_CLARITY",
                                                                     "eDETAIL_CLARITY_SHADOWS",
                                                                     "eDETAIL_CLARITY_MIDTONES",
                                                                     "eDETAIL_CLARITY_LIGHTS",
                                                                     "eDETAIL_MICRODETAIL",
                                                                     "eDETAIL_MICRODETAIL_SHADOWS",
                                                                     "eDETAIL_MICRODETAIL_MIDTONES",
                                                                     "eDETAIL_MICRODETAIL_LIGHTS",
                                                                     "eCOLOR_ABERRATION",
                                                                     "eCOLOR_INTENSITY",
                                                                     "eCOLOR_SHADOWS",
                                                                     "eCOLOR_LIGHTS",
                                                                     "ePALETTE_RED",
                                                                     "ePALETTE_ORANGE",
                                                                     "ePALETTE_YELLOW",
                                                                     "ePALETTE_GREEN",
                                                                     "ePALETTE_CYAN",
                                                                     "ePALETTE_BLUE",
                                                                     "ePALETTE_PURPLE",
                                                                     "ePALETTE_MAGENTA",
                                                                     "eDISTORTION_VIGNETTE",
                                                                     "eDISTORTION_LENS",
                                                                     "eDISTORTION_ROTATE",
                                                                     "eDISTORTION_VERTICAL",
                                                                     "eDISTORTION_HORIZONTAL",
                                                                     "eDISTORTION_ZOOM",
                                                                     "eDISTORTION_ASPECT",
                                                                     "eDISTORTION_SCROLLH",
                                                                     "eDISTORTION_SCROLLV"};

// The flags are stored in the same section as the floats, so a name here must differ from those in
// kFloatNames, or one entry would overwrite the other.
const char* const kBoolNames[SRawModuleData::eVALUE_BOOL_COUNT] = {"eDISTORTION_AUTOFIT", "ePANORAMA_MODE"};

// The enumeration has a fixed 32-bit base, so a cast can give it any such integer, like the -1 of
// a default descriptor. 47 passes; 48, the count itself, does not.
bool inRange(SRawModuleData::EValueFloat value)
{
    return (int)value >= 0 && (int)value < SRawModuleData::eVALUE_FLOAT_COUNT;
}
bool inRange(SRawModuleData::EValueBool value)
{
    return (int)value >= 0 && (int)value < SRawModuleData::eVALUE_BOOL_COUNT;
}
// 1.7 gives 1 and -0.2 gives 0. The lower bound is tested with >= because a comparison with NaN is
// false; asking for v < 0 instead would let NaN through.
float clamp01(float v)
{
    // A NaN read from a file becomes 0.
    return v >= 0.0f ? (v <= 1.0f ? v : 1.0f) : 0.0f;
}
// QSettings takes the slash as its group separator, so "Param" and "eEXPOSE_GAMMA" give
// Param/eEXPOSE_GAMMA, an entry within the group Param.
QString key(const char* group, const QString& name)
{
    return QLatin1String(group) + QLatin1Char('/') + name;
}
}  // namespace

// The enumerator is first turned into a memory position: eDENOISE_QUALITY (4) leads to float 8,
// eDENOISE_NOISE (5) to float 4. The range test has to precede the table lookup. A number written
// through the pointer is not clamped and stays in the record as it is.
float* SRawModuleData::GetValuePtr(EValueFloat value)
{
    return inRange(value) ? &m_sAdjust.values[kMemoryIndex[value]] : nullptr;
}
const float* SRawModuleData::GetValuePtr(EValueFloat value) const
{
    return inRange(value) ? &m_sAdjust.values[kMemoryIndex[value]] : nullptr;
}
// Flags need no index table, since their enumerators serve directly as positions in the record.
int32_t* SRawModuleData::GetValuePtr(EValueBool value)
{
    return inRange(value) ? &m_sAdjust.flags[value] : nullptr;
}
const int32_t* SRawModuleData::GetValuePtr(EValueBool value) const
{
    return inRange(value) ? &m_sAdjust.flags[value] : nullptr;
}

// Clamps on reading as well, because Copy and GetValuePtr can leave any number in the record: a
// 1.5 there is returned as 1.
float SRawModuleData::GetValue(EValueFloat value) const
{
    const float* p = GetValuePtr(value);
    return p ? clamp01(*p) : 0.0f;
}
void SRawModuleData::SetValue(EValueFloat value, float v)
{
    if (float* p = GetValuePtr(value))
        *p = clamp01(v);
}
// Any non-zero integer counts as set, so a 2 that arrived through Copy reads as true.
bool SRawModuleData::GetValue(EValueBool value) const
{
    const int32_t* p = GetValuePtr(value);
    return p && *p != 0;
}
void SRawModuleData::SetValue(EValueBool value, bool v)
{
    if (int32_t* p = GetValuePtr(value))
        *p = v ? 1 : 0;
}

void SRawModuleData::Copy(const SRawModuleData& source)
{
    Copy(source.m_sAdjust);
}
void SRawModuleData::Copy(const RV_RAWADJUST_DATA& source)
{
    std::memcpy(&m_sAdjust, &source, sizeof(m_sAdjust));
}

// The constructor relies on this to give the record its first contents. Zero is the low end of a
// control, not its default: for eEXPOSE_GAMMA, whose slider runs from -100 to 100, it stands for
// -100.
void SRawModuleData::Clr()
{
    iVersionMajor = 1;
    iVersionMinor = 0;
    strName = QLatin1String(Helper::pcEMPTY);
    strHash = QLatin1String(Helper::pcEMPTY);
    std::memset(&m_sAdjust, 0, sizeof(m_sAdjust));
}

// Compares through GetValue, so numbers that clamp to the same result match: 1.5 equals 1, and a
// flag of 2 equals a flag of 1.
bool SRawModuleData::IsEqual(const SRawModuleData& other) const
{
    for (int i = 0; i < eVALUE_FLOAT_COUNT; ++i)
        if (!Helper::MathIsEqualFlt(GetValue((EValueFloat)i), other.GetValue((EValueFloat)i)))
            return false;
    for (int i = 0; i < eVALUE_BOOL_COUNT; ++i)
        if (GetValue((EValueBool)i) != other.GetValue((EValueBool)i))
            return false;
    return true;
}

// Runs all three tests instead of returning at the first failure, so one call reports everything
// that is wrong with a profile. The minor version is not tested.
bool SRawModuleData::IsValid(const QString& expectedHash) const
{
    bool valid = true;
    if (iVersionMajor < 1)
    {
        RV_Diag(RV_DIAG_WARNING, "iVersionMajor isn't valid: %d\n", iVersionMajor);
        valid = false;
    }
    if (strName == QLatin1String(Helper::pcEMPTY))
    {
        RV_Diag(RV_DIAG_WARNING, "strName isn't valid: %s\n", strName.toUtf8().constData());
        valid = false;
    }
    if (strHash != expectedHash)
    {
        RV_Diag(RV_DIAG_WARNING, "strHash isn't valid: %s\n", strHash.toUtf8().constData());
        valid = false;
    }
    return valid;
}

QString SRawModuleData::GetValueName(EValueFloat value)
{
    return QLatin1String(inRange(value) ? kFloatNames[value] : Helper::pcUNKNOWN);
}
QString SRawModuleData::GetValueName(EValueBool value)
{
    return QLatin1String(inRange(value) ? kBoolNames[value] : Helper::pcUNKNOWN);
}

// Values are written through GetValue, so the profile holds clamped numbers even where the record
// does not. setValue changes the QSettings object; the file follows when that object syncs or is
// destroyed.
void SRawModuleData::Store(QSettings& settings) const
{
    settings.setValue(key(pcHEADER_SECTION, QStringLiteral("iVersionMajor")), iVersionMajor);
    settings.setValue(key(pcHEADER_SECTION, QStringLiteral("iVersionMinor")), iVersionMinor);
    settings.setValue(key(pcHEADER_SECTION, QStringLiteral("strName")), strName);
    settings.setValue(key(pcHEADER_SECTION, QStringLiteral("strHash")), strHash);
    for (int i = 0; i < eVALUE_FLOAT_COUNT; ++i)
        settings.setValue(key(pcPARAM_SECTION, GetValueName((EValueFloat)i)), GetValue((EValueFloat)i));
    for (int i = 0; i < eVALUE_BOOL_COUNT; ++i)
        settings.setValue(key(pcPARAM_SECTION, GetValueName((EValueBool)i)), GetValue((EValueBool)i));
}

// Only the values come from `defaults`. A missing version reads as 0 and a missing name as the
// placeholder, which IsValid then refuses. `defaults` may be this same object, as each value is
// read before its slot is written.
void SRawModuleData::Restore(const QSettings& settings, const SRawModuleData& defaults)
{
    iVersionMajor = settings.value(key(pcHEADER_SECTION, QStringLiteral("iVersionMajor")), 0).toInt();
    iVersionMinor = settings.value(key(pcHEADER_SECTION, QStringLiteral("iVersionMinor")), 0).toInt();
    const QString empty = QLatin1String(Helper::pcEMPTY);
    // Texts beyond iMAX_TEXT_LENGTH are not taken (a name of a megabyte
    // would be measured and drawn in every list): the record is then not valid.
    const auto text = [&](const char* name) {
        const QString value = settings.value(key(pcHEADER_SECTION, QLatin1String(name)), empty).toString();
        // 256 characters are still accepted, 257 are not.
        if (value.size() <= iMAX_TEXT_LENGTH)
            return value;
        // QString::size is an int in Qt 5 and 64 bits wide in Qt 6; the cast makes it fit %lld in
        // both.
        RV_Diag(RV_DIAG_WARNING, "%s is longer than %d characters: %lld\n", name, iMAX_TEXT_LENGTH,
                (long long)value.size());
        return empty;
    };
    strName = text("strName");
    strHash = text("strHash");
    for (int i = 0; i < eVALUE_FLOAT_COUNT; ++i)
    {
        const EValueFloat value = (EValueFloat)i;
        bool ok = false;
        // A missing key gives an invalid QVariant, whose toFloat sets ok to false, as does text
        // that is no number; both take the default. A number outside the range is kept and clamped
        // by SetValue, so 3.5 becomes 1.
        const float v = settings.value(key(pcPARAM_SECTION, GetValueName(value))).toFloat(&ok);
        SetValue(value, ok ? v : defaults.GetValue(value));
    }
    for (int i = 0; i < eVALUE_BOOL_COUNT; ++i)
    {
        const EValueBool value = (EValueBool)i;
        // Here the default serves a missing key only. Text that is present is converted by
        // QVariant, which reads an empty text, 0 and false as false and other text as true.
        SetValue(value, settings.value(key(pcPARAM_SECTION, GetValueName(value)), defaults.GetValue(value)).toBool());
    }
}

// For the temperature slider, 1000 to 14500 with default 5700, this is 4700 / 13500, about 0.348.
// The scale is that of GetValue and SetValue.
float SRawModuleValueFloatDesc::GetDefaultRel() const
{
    return Helper::MathPos<int>(iMin, iMax, iDefault);
}
