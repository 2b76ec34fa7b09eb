// The RAW adjust values: one set of photo-development settings for a whole
// exposure series, as the RAW adjust window edits it and a camera profile
// stores it.
//
// SRawModuleData holds the 48 values (each a fraction 0..1 of its control's
// range) and the two flags exactly as the engine receives them
// (RV_RAWADJUST_DATA, its first member), then the profile name, the profile's
// file-name hash and the record's version. Values are addressed by
// SRawModuleData::EValueFloat, whose order differs from the memory order for
// the denoise values only (quality is enumerator 4 but float 8). Every access
// clamps to 0..1 and ignores values outside the enumeration; nothing fails.
//
// The descriptor records (SRawModuleValueFloatDesc and its slider and spin-box
// forms) describe the control that edits one value: integer range, default,
// style, tool tip, group. CRawModuleDescContainer keeps a constant table of
// them (rawmoduledesc.h fills the two tables of the window).
//
// Camera-profile files: Store writes group "Header" (iVersionMajor,
// iVersionMinor, strName, strHash) and group "Param" (the 48 values as floats
// and the two flags as bools, each under its GetValueName); Restore reads them
// back with a fallback for every missing key.
#pragma once

#include "engine/core/RV_records.h"

#include <QObject>
#include <QString>
#include <QVarLengthArray>

#include <cstdint>

class QSettings;

struct SRawModuleData
{
    // The values in the order of the window's controls (memory order differs
    // for 4..8: eDENOISE_QUALITY is float 8, eDENOISE_NOISE..eDENOISE_SHARPEN
    // are floats 4..7).
    enum EValueFloat : int32_t
    {
        eWHITEBALANCE_TEMPERATURE = 0,
        eWHITEBALANCE_RED,
        eWHITEBALANCE_GREEN,
        eWHITEBALANCE_BLUE,
        eDENOISE_QUALITY,
        eDENOISE_NOISE,
        eDENOISE_SMOOTH,
        eDENOISE_HOTPIXEL,
        eDENOISE_SHARPEN,
        eCOLORBALANCE_MG,
        eCOLORBALANCE_CR,
        eCOLORBALANCE_YB,
        eEXPOSE_BRILLIANCE,
        eEXPOSE_GAMMA,
        eEXPOSE_CONTRAST,
        eEXPOSE_SHADOWS,
        eEXPOSE_LIGHTS,
        eEXPOSE_BLACKPOINT,
        eEXPOSE_WHITEPOINT,
        eDETAIL_CLARITY,
        eDETAIL_CLARITY_SHADOWS,
        eDETAIL_CLARITY_MIDTONES,
        eDETAIL_CLARITY_LIGHTS,
        eDETAIL_MICRODETAIL,
        eDETAIL_MICRODETAIL_SHADOWS,
        eDETAIL_MICRODETAIL_MIDTONES,
        eDETAIL_MICRODETAIL_LIGHTS,
        eCOLOR_ABERRATION,
        eCOLOR_INTENSITY,
        eCOLOR_SHADOWS,
        eCOLOR_LIGHTS,
        ePALETTE_RED,
        ePALETTE_ORANGE,
        ePALETTE_YELLOW,
        ePALETTE_GREEN,
        ePALETTE_CYAN,
        ePALETTE_BLUE,
        ePALETTE_PURPLE,
        ePALETTE_MAGENTA,
        eDISTORTION_VIGNETTE,
        eDISTORTION_LENS,
        eDISTORTION_ROTATE,
        eDISTORTION_VERTICAL,
        eDISTORTION_HORIZONTAL,
        eDISTORTION_ZOOM,
        eDISTORTION_ASPECT,
        eDISTORTION_SCROLLH,
        eDISTORTION_SCROLLV,
        eVALUE_FLOAT_COUNT
    };
    enum EValueBool : int32_t
    {
        eDISTORTION_AUTOFIT = 0,
        ePANORAMA_MODE,
        eVALUE_BOOL_COUNT
    };

    static constexpr const char* pcHEADER_SECTION = "Header";
    static constexpr const char* pcPARAM_SECTION = "Param";

    SRawModuleData() { Clr(); }

    // The value's float in the record, or null outside the enumeration.
    float* GetValuePtr(EValueFloat value);
    const float* GetValuePtr(EValueFloat value) const;
    int32_t* GetValuePtr(EValueBool value);
    const int32_t* GetValuePtr(EValueBool value) const;

    // Clamped to 0..1; 0 (false) outside the enumeration, where setting is ignored.
    float GetValue(EValueFloat value) const;
    void SetValue(EValueFloat value, float v);
    bool GetValue(EValueBool value) const;
    void SetValue(EValueBool value, bool v);

    // The 48 values and two flags of `source`; name, hash and version stay.
    void Copy(const SRawModuleData& source);
    void Copy(const RV_RAWADJUST_DATA& source);
    // The 200 bytes the engine receives.
    RV_RAWADJUST_DATA GetAdjustData() const { return m_sAdjust; }

    // Version 1.0, name and hash "___EMPTY___", every value 0, both flags off.
    void Clr();
    // Every value (clamped) within 1.1920929e-6 of the other's and equal
    // flags; name, hash and version are not compared.
    bool IsEqual(const SRawModuleData& other) const;
    // Major version at least 1, a name, and the hash `expectedHash`; each
    // failing test prints its console line.
    bool IsValid(const QString& expectedHash) const;

    // The enumerator's name ("eDETAIL_CLARITY_MIDTONES"), "___UNKNOWN___" outside.
    static QString GetValueName(EValueFloat value);
    static QString GetValueName(EValueBool value);

    // The record as a camera profile (see above).
    void Store(QSettings& settings) const;
    // Name and hash longer than iMAX_TEXT_LENGTH read as "___EMPTY___".
    void Restore(const QSettings& settings, const SRawModuleData& defaults);
    static constexpr int iMAX_TEXT_LENGTH = 256;

    RV_RAWADJUST_DATA m_sAdjust;  // first: the record's first 200 bytes are the engine's
    QString strName;
    QString strHash;
    int iVersionMajor = 1;
    int iVersionMinor = 0;
};

// The control of one value: integer range and default, the control's style
// (a slider's groove colour stops or a spin box's style sheet), the tool tip.
struct SRawModuleValueFloatDesc
{
    SRawModuleValueFloatDesc() = default;
    SRawModuleValueFloatDesc(SRawModuleData::EValueFloat value, int min, int max, int def, const QString& style,
                             const QString& toolTip)
        : eValue(value), iMin(min), iMax(max), iDefault(def), strStyle(style), strToolTip(toolTip)
    {
    }

    // The default's place within the range, 0..1; 0 for an empty range.
    float GetDefaultRel() const;

    SRawModuleData::EValueFloat eValue = (SRawModuleData::EValueFloat)-1;
    int32_t iMin = 0;
    int32_t iMax = 0;
    int32_t iDefault = 0;
    QString strStyle;
    QString strToolTip;
};

// A spin box of the colour row.
struct SRawModuleSpinBoxDesc : public SRawModuleValueFloatDesc
{
    SRawModuleSpinBoxDesc() = default;
    SRawModuleSpinBoxDesc(SRawModuleData::EValueFloat value, int min, int max, int def, const QString& style,
                          const QString& toolTip, uint32_t group)
        : SRawModuleValueFloatDesc(value, min, max, def, style, toolTip), uiGroup(group)
    {
    }

    uint32_t uiGroup = 0xFFFFFFFFu;
};

// A slider: the gap above it (unscaled pixels), its group, title, end
// captions and unit.
struct SRawModuleSliderDesc : public SRawModuleValueFloatDesc
{
    SRawModuleSliderDesc() = default;
    SRawModuleSliderDesc(SRawModuleData::EValueFloat value, int spacing, const QString& title, const QString& left,
                         const QString& right, const QString& unit, int min, int max, int def, const QString& style,
                         const QString& toolTip, uint32_t group)
        : SRawModuleValueFloatDesc(value, min, max, def, style, toolTip),
          iSpacing(spacing),
          uiGroup(group),
          strTitle(title),
          strLeft(left),
          strRight(right),
          strUnit(unit)
    {
    }

    int32_t iSpacing = 0;
    uint32_t uiGroup = 0xFFFFFFFFu;
    QString strTitle;
    QString strLeft;
    QString strRight;
    QString strUnit;
};

// A constant table of descriptors: the rows in the order they were added
// (the first 256 inside the object), and an empty row for any other index.
template <class T>
class CRawModuleDescContainer : public QObject
{
public:
    CRawModuleDescContainer() : QObject(nullptr) {}
    ~CRawModuleDescContainer() override = default;

    int GetCount() const { return (int)m_Items.size(); }
    const T& GetDesc(int i) const { return i >= 0 && i < GetCount() ? m_Items[i] : m_Empty; }

protected:
    void Add(const T& desc) { m_Items.append(desc); }

private:
    T m_Empty;
    QVarLengthArray<T, 256> m_Items;
};
