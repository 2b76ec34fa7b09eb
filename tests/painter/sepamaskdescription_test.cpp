// The selective painter's mask descriptions and stored mask records.
#include "painter/sepamaskdescription.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using D = CSePa_MaskDescription;

// Checks the mapping between a (type, slot) pair and its sub type value in both directions, then
// the description objects built on it. Slots count from 0 within a type, while the values of the
// types lie apart: composite slot 3 is 103 and texture slot 15 is 215. A failed lookup gives
// eSUB_UNSET in one direction and uiNONE in the other.
TEST(SePaMaskDescription, SlotsSubTypesAndValidity)
{
    EXPECT_EQ(10u, D::sMaxSubTypes(D::eTYPE_STANDARD));
    EXPECT_EQ(4u, D::sMaxSubTypes(D::eTYPE_COMPOSITE));
    EXPECT_EQ(16u, D::sMaxSubTypes(D::eTYPE_TEXTURE));
    // A type value outside the three known ones has no slots, so a loop bounded by this count does
    // not run.
    EXPECT_EQ(0u, D::sMaxSubTypes((D::EType)3));
    EXPECT_EQ(D::eSUB_DETAILS_NEG, D::sSubType(D::eTYPE_STANDARD, 9u));
    EXPECT_EQ(D::eSUB_UNSET, D::sSubType(D::eTYPE_STANDARD, 10u));
    EXPECT_EQ((D::ESubType)103, D::sSubType(D::eTYPE_COMPOSITE, 3u));
    EXPECT_EQ(D::eSUB_UNSET, D::sSubType(D::eTYPE_COMPOSITE, 4u));
    EXPECT_EQ((D::ESubType)215, D::sSubType(D::eTYPE_TEXTURE, 15u));
    EXPECT_EQ(15u, D::sSubTypeIdx(D::eTYPE_TEXTURE, (D::ESubType)215));
    // 103 is a real sub type, but of the composite type; the lookup has to test the range of the
    // type it was given.
    EXPECT_EQ(D::uiNONE, D::sSubTypeIdx(D::eTYPE_TEXTURE, (D::ESubType)103));
    EXPECT_EQ(D::uiNONE, D::sSubTypeIdx((D::EType)7, D::eSUB_BLUR));
    // Holds only while no sub type is disabled; disabling one makes the two counts differ.
    for (D::EType t : {D::eTYPE_STANDARD, D::eTYPE_COMPOSITE, D::eTYPE_TEXTURE})
        EXPECT_EQ(D::sMaxSubTypes(t), D::sNumEnabled(t));

    const D unset;
    EXPECT_FALSE(unset.IsValid());
    const D blur(D::eTYPE_STANDARD, D::eSUB_BLUR);
    EXPECT_TRUE(blur.IsValid());
    EXPECT_EQ(7u, blur.SubTypeIdx());
    // The constructor taking a slot and the one taking a sub type must give equal descriptions.
    EXPECT_EQ(blur, D(D::eTYPE_STANDARD, 7u));
    const D composite(D::eTYPE_COMPOSITE, 2u);
    EXPECT_TRUE(composite.IsValid());
    EXPECT_EQ(2u, composite.SubTypeIdx());
    EXPECT_NE(composite, blur);
    // A pair that is not enabled leaves the description unset.
    D d(D::eTYPE_TEXTURE, (D::ESubType)300);
    EXPECT_FALSE(d.IsValid());
    EXPECT_EQ(D::eTYPE_UNSET, d.Type());
    EXPECT_FALSE(d.Set((D::EType)3, D::eSUB_BLUR));
    // The refused Set leaves nothing half assigned: the description still equals a default one.
    EXPECT_EQ(unset, d);
    // The enabled test ignores the type, so a standard value under the
    // composite type is enabled but has no slot there: not valid.
    EXPECT_TRUE(d.Set(D::eTYPE_COMPOSITE, D::eSUB_BLUR));
    EXPECT_FALSE(d.IsValid());
}

// The Rel fields hold the stored value and the getters turn it into the working one. A stored
// vertical distortion of 0.75 reads as 0.5, which fits a map of 0..1 onto -1..1: 2 * 0.75 - 1.
TEST(SePaMaskParam, DefaultsRangesAndGroups)
{
    SSePa_MaskParam p(SSePa_ParamBase::ePARAM_TYPE_TEXTURE, 15);
    EXPECT_FLOAT_EQ(1.0f, p.Intensity());
    EXPECT_FLOAT_EQ(1.0f, p.COM_Zoom());
    EXPECT_FLOAT_EQ(0.0f, p.COM_ScrollH());
    EXPECT_FLOAT_EQ(1.0f, p.COM_Luminance());
    EXPECT_FLOAT_EQ(1.0f, p.TXT_Scale());
    EXPECT_FLOAT_EQ(1.0f, p.TXT_Specularity());
    EXPECT_FLOAT_EQ(0.0f, p.TXT_DistortH());
    EXPECT_FLOAT_EQ(0.5f, p.TXT_DistortV());
    EXPECT_FLOAT_EQ(0.75f, p.fTXT_DistortVRel);
    EXPECT_FLOAT_EQ(0.5f, p.TXT_ColorSource());
    EXPECT_EQ(-1, p.iTXT_TextureIdx);
    p.fTXT_ScaleRel = 1.7f;  // kept as read; the getter clamps
    EXPECT_FLOAT_EQ(10.0f, p.TXT_Scale());

    EXPECT_EQ("Type_Texture_15", p.GroupName("Type", "Texture"));
    SSePa_BufferParam fallback(SSePa_ParamBase::ePARAM_NONE, SSePa_ParamBase::uiFALLBACK);
    // The fallback index overrides both name parts passed in.
    EXPECT_EQ("FALLBACK", fallback.GroupName("Mask", "Composite"));
    SSePa_BufferParam mask(SSePa_ParamBase::ePARAM_MASK_COMPOSITE, 3);
    QTemporaryDir dir;
    QSettings settings(dir.filePath("painter.ini"), QSettings::IniFormat);
    ASSERT_TRUE(mask.OpenGroup(settings));
    EXPECT_EQ("Mask_Composite_03", settings.group());
    mask.CloseGroup(settings);
    EXPECT_FALSE(fallback.OpenGroup(settings));
    EXPECT_FALSE(SSePa_BufferParam((SSePa_ParamBase::EType)8, 1).OpenGroup(settings));
    // A refused OpenGroup must not have begun a group, or keys written afterwards would land
    // beneath it.
    EXPECT_EQ("", settings.group());
}

TEST(SePaMaskParam, SaveAndLoadPerKind)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath("painter.ini"), QSettings::IniFormat);
    struct Case
    {
        SSePa_ParamBase::EType kind;
        // Number of keys Save writes for the kind: the 2 general ones, plus 10 for composite (12)
        // or 8 for texture (10).
        int keys;
        const char* group;
    };
    const Case cases[] = {{SSePa_ParamBase::ePARAM_TYPE_STANDARD, 2, "Type_Standard_01"},
                          {SSePa_ParamBase::ePARAM_TYPE_COMPOSITE, 12, "Type_Composite_01"},
                          {SSePa_ParamBase::ePARAM_TYPE_TEXTURE, 10, "Type_Texture_01"},
                          {SSePa_ParamBase::ePARAM_NONE, 0, "FALLBACK"}};
    for (const Case& c : cases)
    {
        SSePa_MaskParam p(c.kind, 1);
        // Fields of both special kinds are filled whatever the kind, so a Save that wrote another
        // kind's fields would show in the key count.
        p.bActive = true;
        p.fIntensityRel = 0.25f;
        p.strCOM_ImagePath = "/p/composite.png";
        p.iCOM_OriginalWidth = 640;
        p.fCOM_AspectRel = 0.9f;
        p.iTXT_TextureIdx = 17;
        p.fTXT_DistortVRel = 0.1f;
        p.Save(settings);
        settings.beginGroup(c.group);
        EXPECT_EQ(c.keys, settings.childKeys().size()) << c.group;
        settings.endGroup();
        SSePa_MaskParam q(c.kind, 1);
        q.Load(settings);
        if (c.keys == 0)
        {
            EXPECT_FALSE(q.bActive);
            continue;
        }
        EXPECT_TRUE(q.bActive);
        EXPECT_FLOAT_EQ(0.25f, q.fIntensityRel);
        const bool composite = c.kind == SSePa_ParamBase::ePARAM_TYPE_COMPOSITE;
        const bool texture = c.kind == SSePa_ParamBase::ePARAM_TYPE_TEXTURE;
        // Fields foreign to the kind come back with their reset values: empty path, 0, 0.5, -1 and
        // 0.75.
        EXPECT_EQ(composite ? QString("/p/composite.png") : QString(), q.strCOM_ImagePath);
        EXPECT_EQ(composite ? 640 : 0, q.iCOM_OriginalWidth);
        EXPECT_FLOAT_EQ(composite ? 0.9f : 0.5f, q.fCOM_AspectRel);
        EXPECT_EQ(texture ? 17 : -1, q.iTXT_TextureIdx);
        EXPECT_FLOAT_EQ(texture ? 0.1f : 0.75f, q.fTXT_DistortVRel);
    }
    // A texture record read from a group holding only the general keys keeps
    // its texture fields at their reset values.
    settings.beginGroup("Type_Texture_05");
    settings.setValue("bActive", true);
    settings.setValue("fIntensityRel", 0.5f);
    settings.endGroup();
    SSePa_MaskParam t(SSePa_ParamBase::ePARAM_TYPE_TEXTURE, 5);
    // A value other than the default, so the -1 below proves that Load resets the record before
    // reading.
    t.iTXT_TextureIdx = 3;
    t.Load(settings);
    EXPECT_TRUE(t.bActive);
    EXPECT_EQ(-1, t.iTXT_TextureIdx);
    EXPECT_FLOAT_EQ(0.75f, t.fTXT_DistortVRel);

    SSePa_BufferParam b(SSePa_ParamBase::ePARAM_IMAGE_COMPOSITE, 2);
    b.bOccupied = true;
    b.Save(settings);
    SSePa_BufferParam c(SSePa_ParamBase::ePARAM_IMAGE_COMPOSITE, 2);
    c.Load(settings);
    EXPECT_TRUE(c.bOccupied);
    // No group was stored for this kind, so Load has to clear the flag set beforehand.
    SSePa_BufferParam other(SSePa_ParamBase::ePARAM_MASK_TEXTURE, 2);
    other.bOccupied = true;
    other.Load(settings);
    EXPECT_FALSE(other.bOccupied);
}
