// The selective painter's mask slots and their stored records.
//
// The painter keeps 30 mask slots: 10 standard effects, 4 composite pictures
// and 16 textures. CSePa_MaskDescription names one slot by type and sub-type
// and owns the tables of the sub-types that exist (standard 0..9, composite
// 100..103, texture 200..215, all enabled). SSePa_ParamBase is the base of
// every record the painter keeps in its settings file (kind, slot index,
// settings group); SSePa_BufferParam goes with every mask or image buffer;
// SSePa_MaskParam holds one slot's effect parameters as relative values 0..1
// within their ranges, each read back through the getter of the same stem.
//
// Settings keys: the field names ("bActive", "fIntensityRel", "strCOM_…",
// "fTXT_…", "bOccupied") inside the group "<Type|Mask|Image>_<Standard|
// Composite|Texture>_<slot, 2 digits>", or "FALLBACK" for slot index all ones.
#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

class QSettings;

class CSePa_MaskDescription
{
public:
    enum EType : quint32
    {
        eTYPE_STANDARD = 0,
        eTYPE_COMPOSITE = 1,
        eTYPE_TEXTURE = 2,
        eTYPE_UNSET = 0xFFFFFFFFu
    };

    // One enumeration for all three types; composite and texture values are
    // their lists' entries (slot index = position in the list).
    enum ESubType : quint32
    {
        eSUB_ORIGINAL_BLEND = 0,
        eSUB_EXPOSE_POS = 1,
        eSUB_EXPOSE_NEG = 2,
        eSUB_COLORIZE_POS = 3,
        eSUB_COLORIZE_NEG = 4,
        eSUB_HUE_SHIFT = 5,
        eSUB_SHARPEN = 6,
        eSUB_BLUR = 7,
        eSUB_DETAILS_POS = 8,
        eSUB_DETAILS_NEG = 9,
        eSUB_COMPOSITE_FIRST = 100,  // 100..103
        eSUB_TEXTURE_FIRST = 200,    // 200..215
        eSUB_UNSET = 0xFFFFFFFFu
    };

    static constexpr quint32 uiNONE = 0xFFFFFFFFu;  // "no index" of the index functions

    CSePa_MaskDescription();
    CSePa_MaskDescription(EType type, ESubType subType);
    CSePa_MaskDescription(EType type, unsigned slotIndex);

    // Unsets, then stores the pair only when it is enabled; returns that.
    bool Set(EType type, ESubType subType);
    void Reset();
    bool IsValid() const;
    unsigned SubTypeIdx() const;
    unsigned MaxSubTypes() const;
    EType Type() const { return m_eType; }
    ESubType SubType() const { return m_eSubType; }

    bool operator==(const CSePa_MaskDescription& other) const
    {
        return m_eType == other.m_eType && m_eSubType == other.m_eSubType;
    }
    bool operator!=(const CSePa_MaskDescription& other) const { return !(*this == other); }

    static unsigned sMaxSubTypes(EType type);
    static ESubType sSubType(EType type, unsigned slotIndex);
    static unsigned sSubTypeIdx(EType type, ESubType subType);
    static bool sIsEnabled(EType type, ESubType subType);
    static bool sIsEnabled(EType type, unsigned slotIndex);
    static unsigned sNumEnabled(EType type);
    static void sInitSubTypes();
    static void sInitEnable();

private:
    EType m_eType;
    ESubType m_eSubType;

    static QVector<ESubType> sm_vSubTypeStandard;
    static QVector<ESubType> sm_vSubTypeComposite;
    static QVector<ESubType> sm_vSubTypeTexture;
    static QVector<ESubType> sm_vEnabled;
    static bool sm_bSubTypesInitialised;
    static bool sm_bEnableInitialised;
};

Q_DECLARE_METATYPE(CSePa_MaskDescription)

// The base of the stored records: kind and slot index decide the group.
struct SSePa_ParamBase
{
    enum EType : quint32
    {
        ePARAM_NONE = 0,
        ePARAM_TYPE_STANDARD = 1,
        ePARAM_TYPE_COMPOSITE = 2,
        ePARAM_TYPE_TEXTURE = 3,
        ePARAM_MASK_STANDARD = 4,
        ePARAM_MASK_COMPOSITE = 5,
        ePARAM_MASK_TEXTURE = 6,
        ePARAM_IMAGE_COMPOSITE = 7
    };

    static constexpr quint32 uiFALLBACK = 0xFFFFFFFFu;

    SSePa_ParamBase(EType kind, quint32 slotIndex) : eKind(kind), uiSlotIdx(slotIndex) {}
    virtual ~SSePa_ParamBase() = default;

    // Begins the record's group (nested in the caller's); false, beginning
    // nothing, for a kind without a group.
    bool OpenGroup(QSettings& settings) const;
    void CloseGroup(QSettings& settings) const;
    // "FALLBACK" for slot index all ones, else "<first>_<second>_<slot, 2 digits>".
    QString GroupName(const QString& first, const QString& second) const;

    EType eKind;
    quint32 uiSlotIdx;
};

// The record of every mask or image buffer.
struct SSePa_BufferParam : SSePa_ParamBase
{
    SSePa_BufferParam(EType kind, quint32 slotIndex);
    void Reset();
    void Load(QSettings& settings);
    void Save(QSettings& settings) const;

    bool bOccupied;  // the buffer holds painted, pasted or loaded data
};

// One mask slot's effect parameters. Float fields are relative (0..1) within
// the range constants; their getters map them back, clamped to the range.
struct SSePa_MaskParam : SSePa_ParamBase
{
    static const float fINTENSITY_MIN, fINTENSITY_MAX, fINTENSITY_DEF;
    static const float fCOM_ZOOM_MIN, fCOM_ZOOM_MAX, fCOM_ZOOM_DEF;
    static const float fCOM_SCROLL_H_MIN, fCOM_SCROLL_H_MAX, fCOM_SCROLL_H_DEF;
    static const float fCOM_SCROLL_V_MIN, fCOM_SCROLL_V_MAX, fCOM_SCROLL_V_DEF;
    static const float fCOM_LUMINANCE_MIN, fCOM_LUMINANCE_MAX, fCOM_LUMINANCE_DEF;
    static const float fCOM_ASPECT_MIN, fCOM_ASPECT_MAX, fCOM_ASPECT_DEF;
    static const float fTXT_SCALE_MIN, fTXT_SCALE_MAX, fTXT_SCALE_DEF;
    static const float fTXT_SPECULARITY_MIN, fTXT_SPECULARITY_MAX, fTXT_SPECULARITY_DEF;
    static const float fTXT_LUMINANCE_MIN, fTXT_LUMINANCE_MAX, fTXT_LUMINANCE_DEF;
    static const float fTXT_IMAGE_STRUCTURE_MIN, fTXT_IMAGE_STRUCTURE_MAX, fTXT_IMAGE_STRUCTURE_DEF;
    static const float fTXT_DISTORT_H_MIN, fTXT_DISTORT_H_MAX, fTXT_DISTORT_H_DEF;
    static const float fTXT_DISTORT_V_MIN, fTXT_DISTORT_V_MAX, fTXT_DISTORT_V_DEF;
    static const float fTXT_COLOR_SOURCE_MIN, fTXT_COLOR_SOURCE_MAX, fTXT_COLOR_SOURCE_DEF;

    SSePa_MaskParam(EType kind, quint32 slotIndex);
    void Reset();
    void Load(QSettings& settings);
    void Save(QSettings& settings) const;

    float Intensity() const;
    float COM_Zoom() const;
    float COM_ScrollH() const;
    float COM_ScrollV() const;
    float COM_Luminance() const;
    float COM_Aspect() const;
    float TXT_Scale() const;
    float TXT_Specularity() const;
    float TXT_Luminance() const;
    float TXT_ImageStructure() const;
    float TXT_DistortH() const;
    float TXT_DistortV() const;
    float TXT_ColorSource() const;

    static float sDefaultIntensityRel();
    static float sCOM_DefaultZoomRel();
    static float sCOM_DefaultScrollHRel();
    static float sCOM_DefaultScrollVRel();
    static float sCOM_DefaultLuminanceRel();
    static float sCOM_DefaultAspectRel();
    static float sTXT_DefaultScaleRel();
    static float sTXT_DefaultSpecularityRel();
    static float sTXT_DefaultLuminanceRel();
    static float sTXT_DefaultImageStructureRel();
    static float sTXT_DefaultDistortHRel();
    static float sTXT_DefaultDistortVRel();
    static float sTXT_DefaultColorSourceRel();

    bool bActive;
    float fIntensityRel;
    QString strCOM_ImagePath;
    bool bCOM_Tiling;
    bool bCOM_AutoAspect;
    int iCOM_OriginalWidth;
    int iCOM_OriginalHeight;
    float fCOM_ZoomRel;
    float fCOM_ScrollHRel;
    float fCOM_ScrollVRel;
    float fCOM_LuminanceRel;
    float fCOM_AspectRel;
    int iTXT_TextureIdx;
    float fTXT_ScaleRel;
    float fTXT_SpecularityRel;
    float fTXT_LuminanceRel;
    float fTXT_ImageStructureRel;
    float fTXT_DistortHRel;
    float fTXT_DistortVRel;
    float fTXT_ColorSourceRel;
};
