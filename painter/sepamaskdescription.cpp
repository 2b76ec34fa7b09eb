// The selective painter's mask slots, their sub-type tables and stored records.
#include "painter/sepamaskdescription.h"

#include "services/TW_Helper.h"

#include <QSettings>

// Maps between painter mask types, sub-types and slot indices, and moves parameter records to and
// from QSettings. The sub-type tables and the list of enabled sub-types are static, shared by all
// descriptions, and built on first use by the static functions that need them. A description is
// filled through Set, which consults the enabled list, and is judged by IsValid, which consults
// the table of its own type. The records share one path: the kind and slot index choose a settings
// group, the group is opened, the keys are moved, and the group is closed again.
QVector<CSePa_MaskDescription::ESubType> CSePa_MaskDescription::sm_vSubTypeStandard;
QVector<CSePa_MaskDescription::ESubType> CSePa_MaskDescription::sm_vSubTypeComposite;
QVector<CSePa_MaskDescription::ESubType> CSePa_MaskDescription::sm_vSubTypeTexture;
QVector<CSePa_MaskDescription::ESubType> CSePa_MaskDescription::sm_vEnabled;
// Each flag guards one lazy build and turns true once its tables are filled. They are separate
// because the index functions need the sub-type tables alone, without the enabled list.
bool CSePa_MaskDescription::sm_bSubTypesInitialised = false;
bool CSePa_MaskDescription::sm_bEnableInitialised = false;

CSePa_MaskDescription::CSePa_MaskDescription() : m_eType(eTYPE_UNSET), m_eSubType(eSUB_UNSET) {}

// Starts from the unset state and lets Set decide, so a refused pair leaves an unset object
// instead of reporting an error. Callers find out through IsValid.
CSePa_MaskDescription::CSePa_MaskDescription(EType type, ESubType subType) : CSePa_MaskDescription()
{
    Set(type, subType);
}

// Translates the slot index first: composite slot 2 becomes sub-type 102. An index beyond the
// type's table becomes eSUB_UNSET, which is not in the enabled list, so Set refuses it and the
// object stays unset.
CSePa_MaskDescription::CSePa_MaskDescription(EType type, unsigned slotIndex) : CSePa_MaskDescription()
{
    Set(type, sSubType(type, slotIndex));
}

bool CSePa_MaskDescription::Set(EType type, ESubType subType)
{
    // Clearing first means a refused pair also wipes the previous one; the old slot does not
    // survive a failed Set.
    Reset();
    if (!sIsEnabled(type, subType))
        return false;
    m_eType = type;
    m_eSubType = subType;
    return true;
}

void CSePa_MaskDescription::Reset()
{
    m_eType = eTYPE_UNSET;
    m_eSubType = eSUB_UNSET;
}

bool CSePa_MaskDescription::IsValid() const
{
    // SubTypeIdx gives uiNONE for a sub-type outside the type's own table, so the comparison also
    // checks that the two halves belong together. Standard with sub-type 100 fails because
    // 0xFFFFFFFF is not below 10, while composite with 103 passes as 3 < 4.
    return m_eType != eTYPE_UNSET && m_eSubType != eSUB_UNSET && SubTypeIdx() < MaxSubTypes();
}

unsigned CSePa_MaskDescription::SubTypeIdx() const
{
    return sSubTypeIdx(m_eType, m_eSubType);
}

unsigned CSePa_MaskDescription::MaxSubTypes() const
{
    return sMaxSubTypes(m_eType);
}

// These counts must agree with the loops in sInitSubTypes: IsValid uses them as the upper bound of
// an index and sNumEnabled as its loop limit. An unset type has 0 slots, so no index is valid for
// it.
unsigned CSePa_MaskDescription::sMaxSubTypes(EType type)
{
    switch (type)
    {
    case eTYPE_STANDARD: return 10;
    case eTYPE_COMPOSITE: return 4;
    case eTYPE_TEXTURE: return 16;
    default: return 0;
    }
}

// Fills the tables in ascending order, because the position in a table is the slot index. Later
// calls return at the flag, so references to the entries need no rebuild per lookup.
void CSePa_MaskDescription::sInitSubTypes()
{
    if (sm_bSubTypesInitialised)
        return;
    sm_vSubTypeStandard.clear();
    sm_vSubTypeComposite.clear();
    sm_vSubTypeTexture.clear();
    for (quint32 i = 0; i < 10; ++i)
        sm_vSubTypeStandard.append((ESubType)i);
    // Slot i holds 100 + i, so slot 3 is sub-type 103. The texture loop below does the same from
    // 200, ending with slot 15 as 215.
    for (quint32 i = 0; i < 4; ++i)
        sm_vSubTypeComposite.append((ESubType)(eSUB_COMPOSITE_FIRST + i));
    for (quint32 i = 0; i < 16; ++i)
        sm_vSubTypeTexture.append((ESubType)(eSUB_TEXTURE_FIRST + i));
    sm_bSubTypesInitialised = true;
}

// Joins the three tables into one list of 30 entries, 10 + 4 + 16. The sub-type tables have to be
// built first, otherwise the slices would be empty and the flag would keep them so.
void CSePa_MaskDescription::sInitEnable()
{
    if (sm_bEnableInitialised)
        return;
    sInitSubTypes();
    sm_vEnabled.clear();
    // Takes the leading part of the table up to the type's slot count. The cast gives both
    // arguments the type that size() returns.
    sm_vEnabled += sm_vSubTypeStandard.mid(0, Helper::MathMin(sm_vSubTypeStandard.size(), (qsizetype)10));
    sm_vEnabled += sm_vSubTypeComposite.mid(0, Helper::MathMin(sm_vSubTypeComposite.size(), (qsizetype)4));
    sm_vEnabled += sm_vSubTypeTexture.mid(0, Helper::MathMin(sm_vSubTypeTexture.size(), (qsizetype)16));
    sm_bEnableInitialised = true;
}

bool CSePa_MaskDescription::sIsEnabled(EType type, ESubType subType)
{
    sInitEnable();
    // The unsigned comparison lets 0, 1 and 2 through and turns away eTYPE_UNSET, which is the
    // largest 32-bit value.
    if ((quint32)type > eTYPE_TEXTURE)
        return false;
    // One list serves all types, which works because their value ranges 0..9, 100..103 and
    // 200..215 do not overlap. eSUB_UNSET is not in it, so an unset sub-type counts as not
    // enabled.
    return sm_vEnabled.contains(subType);
}

// An index out of range arrives as eSUB_UNSET and gives false, so callers may pass an index
// without checking it first.
bool CSePa_MaskDescription::sIsEnabled(EType type, unsigned slotIndex)
{
    return sIsEnabled(type, sSubType(type, slotIndex));
}

// Turns a slot index into a sub-type; sSubTypeIdx is the reverse. The result is eSUB_UNSET for an
// unset type or an index past the end.
CSePa_MaskDescription::ESubType CSePa_MaskDescription::sSubType(EType type, unsigned slotIndex)
{
    sInitSubTypes();
    switch (type)
    {
    // Standard sub-types are numbered 0..9 like their slots, so the index itself is the answer and
    // no table is read.
    case eTYPE_STANDARD: return slotIndex < 10 ? (ESubType)slotIndex : eSUB_UNSET;
    case eTYPE_COMPOSITE:
        // The bound has to be tested before the subscript, since QVector's operator[] must not be
        // given an index past the end.
        return slotIndex < (unsigned)sm_vSubTypeComposite.size() ? sm_vSubTypeComposite[slotIndex] : eSUB_UNSET;
    case eTYPE_TEXTURE:
        return slotIndex < (unsigned)sm_vSubTypeTexture.size() ? sm_vSubTypeTexture[slotIndex] : eSUB_UNSET;
    default: return eSUB_UNSET;
    }
}

// Finds the position of a sub-type in its type's table: texture 207 gives 7. A sub-type of another
// type gives uiNONE, which is what lets IsValid spot a mismatched pair.
unsigned CSePa_MaskDescription::sSubTypeIdx(EType type, ESubType subType)
{
    sInitSubTypes();
    qsizetype at = -1;
    switch (type)
    {
    case eTYPE_STANDARD: return (quint32)subType < 10 ? (unsigned)subType : uiNONE;
    case eTYPE_COMPOSITE: at = sm_vSubTypeComposite.indexOf(subType); break;
    case eTYPE_TEXTURE: at = sm_vSubTypeTexture.indexOf(subType); break;
    default: break;
    }
    // indexOf returns -1 when nothing matches, and an unset type leaves the initial -1 in place.
    // Both become uiNONE here, so the unsigned result has one "not found" value.
    return at < 0 ? uiNONE : (unsigned)at;
}

// Asks slot by slot, so the count follows the enabled list. With the list as built here it gives
// 10, 4 and 16, and 0 for an unset type.
unsigned CSePa_MaskDescription::sNumEnabled(EType type)
{
    unsigned count = 0;
    for (unsigned i = 0; i < sMaxSubTypes(type); ++i)
        if (sIsEnabled(type, i))
            ++count;
    return count;
}

// ---------------------------------------------------------------- records

QString SSePa_ParamBase::GroupName(const QString& first, const QString& second) const
{
    // The fallback name leaves out both words, so records of different kinds with this slot index
    // share a single group.
    if (uiSlotIdx == uiFALLBACK)
        return QStringLiteral("FALLBACK");
    // The slot is padded with zeros to two digits: "Type", "Composite" and 3 give
    // "Type_Composite_03", and slot 12 gives "12" at the end. Changing the format would cut off
    // settings already stored under the old names.
    return QStringLiteral("%1_%2_%3").arg(first, second).arg(uiSlotIdx, 2, 10, QLatin1Char('0'));
}

// Splits the kind into two words, one per switch: ePARAM_MASK_TEXTURE gives "Mask" and "Texture",
// so slot 7 opens "Mask_Texture_07". A new kind needs a case in both switches, or it has no group.
bool SSePa_ParamBase::OpenGroup(QSettings& settings) const
{
    QString first, second;
    switch (eKind)
    {
    case ePARAM_TYPE_STANDARD:
    case ePARAM_TYPE_COMPOSITE:
    case ePARAM_TYPE_TEXTURE: first = QStringLiteral("Type"); break;
    case ePARAM_MASK_STANDARD:
    case ePARAM_MASK_COMPOSITE:
    case ePARAM_MASK_TEXTURE: first = QStringLiteral("Mask"); break;
    case ePARAM_IMAGE_COMPOSITE: first = QStringLiteral("Image"); break;
    default: break;
    }
    switch (eKind)
    {
    case ePARAM_TYPE_STANDARD:
    case ePARAM_MASK_STANDARD: second = QStringLiteral("Standard"); break;
    case ePARAM_TYPE_COMPOSITE:
    case ePARAM_MASK_COMPOSITE:
    case ePARAM_IMAGE_COMPOSITE: second = QStringLiteral("Composite"); break;
    case ePARAM_TYPE_TEXTURE:
    case ePARAM_MASK_TEXTURE: second = QStringLiteral("Texture"); break;
    default: break;
    }
    // Tested before beginGroup, so a false result leaves the settings' group stack untouched. This
    // holds for the fallback slot too: ePARAM_NONE gets no group even there.
    if (first.isEmpty() || second.isEmpty())
        return false;
    settings.beginGroup(GroupName(first, second));
    return true;
}

// Call it once after each OpenGroup that returned true, and not after a false one; an unmatched
// endGroup would leave the caller's own group.
void SSePa_ParamBase::CloseGroup(QSettings& settings) const
{
    settings.endGroup();
}

SSePa_BufferParam::SSePa_BufferParam(EType kind, quint32 slotIndex) : SSePa_ParamBase(kind, slotIndex)
{
    Reset();
}

void SSePa_BufferParam::Reset()
{
    bOccupied = false;
}

// Resetting first means that a missing key, or a kind without a group, leaves the record
// unoccupied and not with its earlier state.
void SSePa_BufferParam::Load(QSettings& settings)
{
    Reset();
    if (!OpenGroup(settings))
        return;
    bOccupied = settings.value(QStringLiteral("bOccupied"), bOccupied).toBool();
    CloseGroup(settings);
}

void SSePa_BufferParam::Save(QSettings& settings) const
{
    if (!OpenGroup(settings))
        return;
    settings.setValue(QStringLiteral("bOccupied"), bOccupied);
    CloseGroup(settings);
}

// Limits and defaults are in the units the getters return, while the records store positions
// within them. Changing a MIN or MAX therefore changes the meaning of positions already saved: a
// stored zoom of 0.25 reads as 0.75 in the range 0.5..1.5.
const float SSePa_MaskParam::fINTENSITY_MIN = 0.0f;
const float SSePa_MaskParam::fINTENSITY_MAX = 1.0f;
const float SSePa_MaskParam::fINTENSITY_DEF = 1.0f;
const float SSePa_MaskParam::fCOM_ZOOM_MIN = 0.5f;
const float SSePa_MaskParam::fCOM_ZOOM_MAX = 1.5f;
const float SSePa_MaskParam::fCOM_ZOOM_DEF = 1.0f;
const float SSePa_MaskParam::fCOM_SCROLL_H_MIN = -1.0f;
const float SSePa_MaskParam::fCOM_SCROLL_H_MAX = 1.0f;
const float SSePa_MaskParam::fCOM_SCROLL_H_DEF = 0.0f;
const float SSePa_MaskParam::fCOM_SCROLL_V_MIN = -1.0f;
const float SSePa_MaskParam::fCOM_SCROLL_V_MAX = 1.0f;
const float SSePa_MaskParam::fCOM_SCROLL_V_DEF = 0.0f;
const float SSePa_MaskParam::fCOM_LUMINANCE_MIN = 0.1f;
const float SSePa_MaskParam::fCOM_LUMINANCE_MAX = 1.9f;
const float SSePa_MaskParam::fCOM_LUMINANCE_DEF = 1.0f;
const float SSePa_MaskParam::fCOM_ASPECT_MIN = 0.1f;
const float SSePa_MaskParam::fCOM_ASPECT_MAX = 1.9f;
const float SSePa_MaskParam::fCOM_ASPECT_DEF = 1.0f;
const float SSePa_MaskParam::fTXT_SCALE_MIN = 1.0f;
const float SSePa_MaskParam::fTXT_SCALE_MAX = 10.0f;
const float SSePa_MaskParam::fTXT_SCALE_DEF = 1.0f;
// The default equals the minimum here, as it does for the texture scale, so the relative default
// is 0 and not the middle of the range.
const float SSePa_MaskParam::fTXT_SPECULARITY_MIN = 1.0f;
const float SSePa_MaskParam::fTXT_SPECULARITY_MAX = 256.0f;
const float SSePa_MaskParam::fTXT_SPECULARITY_DEF = 1.0f;
const float SSePa_MaskParam::fTXT_LUMINANCE_MIN = 0.0f;
const float SSePa_MaskParam::fTXT_LUMINANCE_MAX = 2.0f;
const float SSePa_MaskParam::fTXT_LUMINANCE_DEF = 1.0f;
const float SSePa_MaskParam::fTXT_IMAGE_STRUCTURE_MIN = 0.0f;
const float SSePa_MaskParam::fTXT_IMAGE_STRUCTURE_MAX = 2.0f;
const float SSePa_MaskParam::fTXT_IMAGE_STRUCTURE_DEF = 1.0f;
const float SSePa_MaskParam::fTXT_DISTORT_H_MIN = -1.0f;
const float SSePa_MaskParam::fTXT_DISTORT_H_MAX = 1.0f;
const float SSePa_MaskParam::fTXT_DISTORT_H_DEF = 0.0f;
const float SSePa_MaskParam::fTXT_DISTORT_V_MIN = -1.0f;
const float SSePa_MaskParam::fTXT_DISTORT_V_MAX = 1.0f;
// Not the centre of its range: 0.5 within -1..1 lies at relative 0.75, whereas the horizontal
// default 0 lies at 0.5.
const float SSePa_MaskParam::fTXT_DISTORT_V_DEF = 0.5f;
const float SSePa_MaskParam::fTXT_COLOR_SOURCE_MIN = 0.0f;
const float SSePa_MaskParam::fTXT_COLOR_SOURCE_MAX = 1.0f;
const float SSePa_MaskParam::fTXT_COLOR_SOURCE_DEF = 0.5f;

// Generates a pair of functions per parameter: the getter maps the stored position into the range,
// and the default function maps DEF back to a position. Both take the same MIN and MAX, so a
// record that was just reset reads back its DEF.
#define SEPA_PARAM(getter, defaultFn, field, MIN, MAX, DEF)                          \
    float SSePa_MaskParam::getter() const { return Helper::MathLerp<float>(MIN, MAX, field); } \
    float SSePa_MaskParam::defaultFn() { return Helper::MathPos<float>(MIN, MAX, DEF); }

SEPA_PARAM(Intensity, sDefaultIntensityRel, fIntensityRel, fINTENSITY_MIN, fINTENSITY_MAX, fINTENSITY_DEF)
SEPA_PARAM(COM_Zoom, sCOM_DefaultZoomRel, fCOM_ZoomRel, fCOM_ZOOM_MIN, fCOM_ZOOM_MAX, fCOM_ZOOM_DEF)
SEPA_PARAM(COM_ScrollH, sCOM_DefaultScrollHRel, fCOM_ScrollHRel, fCOM_SCROLL_H_MIN, fCOM_SCROLL_H_MAX,
           fCOM_SCROLL_H_DEF)
SEPA_PARAM(COM_ScrollV, sCOM_DefaultScrollVRel, fCOM_ScrollVRel, fCOM_SCROLL_V_MIN, fCOM_SCROLL_V_MAX,
           fCOM_SCROLL_V_DEF)
SEPA_PARAM(COM_Luminance, sCOM_DefaultLuminanceRel, fCOM_LuminanceRel, fCOM_LUMINANCE_MIN, fCOM_LUMINANCE_MAX,
           fCOM_LUMINANCE_DEF)
SEPA_PARAM(COM_Aspect, sCOM_DefaultAspectRel, fCOM_AspectRel, fCOM_ASPECT_MIN, fCOM_ASPECT_MAX, fCOM_ASPECT_DEF)
SEPA_PARAM(TXT_Scale, sTXT_DefaultScaleRel, fTXT_ScaleRel, fTXT_SCALE_MIN, fTXT_SCALE_MAX, fTXT_SCALE_DEF)
SEPA_PARAM(TXT_Specularity, sTXT_DefaultSpecularityRel, fTXT_SpecularityRel, fTXT_SPECULARITY_MIN,
           fTXT_SPECULARITY_MAX, fTXT_SPECULARITY_DEF)
SEPA_PARAM(TXT_Luminance, sTXT_DefaultLuminanceRel, fTXT_LuminanceRel, fTXT_LUMINANCE_MIN, fTXT_LUMINANCE_MAX,
           fTXT_LUMINANCE_DEF)
SEPA_PARAM(TXT_ImageStructure, sTXT_DefaultImageStructureRel, fTXT_ImageStructureRel, fTXT_IMAGE_STRUCTURE_MIN,
           fTXT_IMAGE_STRUCTURE_MAX, fTXT_IMAGE_STRUCTURE_DEF)
SEPA_PARAM(TXT_DistortH, sTXT_DefaultDistortHRel, fTXT_DistortHRel, fTXT_DISTORT_H_MIN, fTXT_DISTORT_H_MAX,
           fTXT_DISTORT_H_DEF)
SEPA_PARAM(TXT_DistortV, sTXT_DefaultDistortVRel, fTXT_DistortVRel, fTXT_DISTORT_V_MIN, fTXT_DISTORT_V_MAX,
           fTXT_DISTORT_V_DEF)
SEPA_PARAM(TXT_ColorSource, sTXT_DefaultColorSourceRel, fTXT_ColorSourceRel, fTXT_COLOR_SOURCE_MIN,
           fTXT_COLOR_SOURCE_MAX, fTXT_COLOR_SOURCE_DEF)
#undef SEPA_PARAM

SSePa_MaskParam::SSePa_MaskParam(EType kind, quint32 slotIndex) : SSePa_ParamBase(kind, slotIndex)
{
    Reset();
}

// Gives every effect field a value, since the struct has no initialisers of its own; a new field
// must be added here as well. Kind and slot index are left alone, so the record still belongs to
// the same group.
void SSePa_MaskParam::Reset()
{
    bActive = false;
    fIntensityRel = sDefaultIntensityRel();
    strCOM_ImagePath.clear();
    bCOM_Tiling = false;
    bCOM_AutoAspect = false;
    iCOM_OriginalWidth = 0;
    iCOM_OriginalHeight = 0;
    fCOM_ZoomRel = sCOM_DefaultZoomRel();
    fCOM_ScrollHRel = sCOM_DefaultScrollHRel();
    fCOM_ScrollVRel = sCOM_DefaultScrollVRel();
    fCOM_LuminanceRel = sCOM_DefaultLuminanceRel();
    fCOM_AspectRel = sCOM_DefaultAspectRel();
    // -1 stands for no texture chosen, as 0 is already a usable index.
    iTXT_TextureIdx = -1;
    fTXT_ScaleRel = sTXT_DefaultScaleRel();
    fTXT_SpecularityRel = sTXT_DefaultSpecularityRel();
    fTXT_LuminanceRel = sTXT_DefaultLuminanceRel();
    fTXT_ImageStructureRel = sTXT_DefaultImageStructureRel();
    fTXT_DistortHRel = sTXT_DefaultDistortHRel();
    fTXT_DistortVRel = sTXT_DefaultDistortVRel();
    fTXT_ColorSourceRel = sTXT_DefaultColorSourceRel();
}

namespace
{
// One pass over the stored keys, in their order, for saving and loading.
template <class Visit>
void visitKeys(const SSePa_MaskParam& p, Visit&& visit)
{
    // The cast lets the const Save and the non-const Load share one key list. SaveKey merely reads
    // through the reference; a visitor that writes must be given a record that is not const, as
    // Load does.
    auto& r = const_cast<SSePa_MaskParam&>(p);
    const auto kind = p.eKind;
    // Relies on the three ePARAM_TYPE_ values being consecutive, 1 to 3. Records of mask and image
    // kinds have no effect keys and are passed over.
    if (kind < SSePa_ParamBase::ePARAM_TYPE_STANDARD || kind > SSePa_ParamBase::ePARAM_TYPE_TEXTURE)
        return;
    // The strings are the stored key names. Renaming one makes Load miss the old value and keep
    // the default.
    visit("bActive", r.bActive);
    visit("fIntensityRel", r.fIntensityRel);
    // A standard slot stores just the two common keys above; composite and texture slots add their
    // own, and the other type's fields are not written.
    if (kind == SSePa_ParamBase::ePARAM_TYPE_COMPOSITE)
    {
        visit("strCOM_ImagePath", r.strCOM_ImagePath);
        visit("bCOM_Tiling", r.bCOM_Tiling);
        visit("bCOM_AutoAspect", r.bCOM_AutoAspect);
        visit("iCOM_OriginalWidth", r.iCOM_OriginalWidth);
        visit("iCOM_OriginalHeight", r.iCOM_OriginalHeight);
        visit("fCOM_ZoomRel", r.fCOM_ZoomRel);
        visit("fCOM_ScrollHRel", r.fCOM_ScrollHRel);
        visit("fCOM_ScrollVRel", r.fCOM_ScrollVRel);
        visit("fCOM_LuminanceRel", r.fCOM_LuminanceRel);
        visit("fCOM_AspectRel", r.fCOM_AspectRel);
    }
    else if (kind == SSePa_ParamBase::ePARAM_TYPE_TEXTURE)
    {
        visit("iTXT_TextureIdx", r.iTXT_TextureIdx);
        visit("fTXT_ScaleRel", r.fTXT_ScaleRel);
        visit("fTXT_SpecularityRel", r.fTXT_SpecularityRel);
        visit("fTXT_LuminanceRel", r.fTXT_LuminanceRel);
        visit("fTXT_ImageStructureRel", r.fTXT_ImageStructureRel);
        visit("fTXT_DistortHRel", r.fTXT_DistortHRel);
        visit("fTXT_DistortVRel", r.fTXT_DistortVRel);
        visit("fTXT_ColorSourceRel", r.fTXT_ColorSourceRel);
    }
}

// The template accepts each field type in the list, as bool, float, int and QString all convert to
// the QVariant that setValue takes.
struct SaveKey
{
    QSettings& settings;
    template <class T>
    void operator()(const char* key, T& value) const
    {
        settings.setValue(QLatin1String(key), value);
    }
};

// Needs an overload per field type because the conversion from QVariant differs. The field's
// current value is passed as the default, so a missing key leaves it unchanged; a stored text that
// is no number, however, converts to 0 and not to the default.
struct LoadKey
{
    QSettings& settings;
    void operator()(const char* key, bool& value) const
    {
        value = settings.value(QLatin1String(key), value).toBool();
    }
    void operator()(const char* key, float& value) const
    {
        value = settings.value(QLatin1String(key), value).toFloat();
    }
    void operator()(const char* key, int& value) const
    {
        value = settings.value(QLatin1String(key), value).toInt();
    }
    void operator()(const char* key, QString& value) const
    {
        value = settings.value(QLatin1String(key), value).toString();
    }
};
}  // namespace

void SSePa_MaskParam::Save(QSettings& settings) const
{
    if (!OpenGroup(settings))
        return;
    visitKeys(*this, SaveKey{settings});
    CloseGroup(settings);
}

// Reset comes first because LoadKey falls back on the current field values: without it, keys
// missing from the group would keep data from an earlier load. Fields of the other types also end
// at their defaults.
void SSePa_MaskParam::Load(QSettings& settings)
{
    Reset();
    if (!OpenGroup(settings))
        return;
    visitKeys(*this, LoadKey{settings});
    CloseGroup(settings);
}
