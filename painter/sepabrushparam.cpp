// The selective painter's brush settings.
#include "painter/sepabrushparam.h"

#include "painter/sepabuffercontainer.h"
#include "services/TW_Helper.h"

namespace
{
// Keeps a relative setting within 0..1 so that the interpolation in the getters cannot leave its
// range: 1.7 becomes 1 and -0.2 becomes 0.
float rel(float f)
{
    // Not a number gives 0.
    return f > 0.0f ? (f < 1.0f ? f : 1.0f) : 0.0f;
}
}  // namespace

void CSePa_BrushParam::Reset()
{
    m_iSizeMin = 2;
    // Equal to the minimum, so every relative size yields 2 pixels until Init() raises it. A later
    // Reset() undoes that, and Init() must run again.
    m_iSizeMax = 2;
    m_fOpacityMin = 0.0f;
    m_fOpacityMax = 1.0f;
    m_fEdgeDetectMin = 0.0f;
    m_fEdgeDetectMax = 1.0f;
    m_fSoftnessMin = 0.0f;
    m_fSoftnessMax = 1.0f;
    m_bRayCast = false;
    m_fSizeRel = 0.5f;
    m_fOpacityRel = 0.5f;
    m_fEdgeDetectRel = 0.5f;
    m_fSoftnessRel = 0.5f;
}

void CSePa_BrushParam::SetSizeRel(float f)
{
    m_fSizeRel = rel(f);
}

void CSePa_BrushParam::SetOpacityRel(float f)
{
    m_fOpacityRel = rel(f);
}

void CSePa_BrushParam::SetEdgeDetectRel(float f)
{
    m_fEdgeDetectRel = rel(f);
}

void CSePa_BrushParam::SetSoftnessRel(float f)
{
    m_fSoftnessRel = rel(f);
}

void CSePa_BrushParam::Init(float fRatio)
{
    // A ratio that is not a number keeps the smallest maximum.
    const float pixels = fRatio == fRatio ? Helper::MathClamp(fRatio * 1024.0f, 0.0f, 1024.0f) : 0.0f;
    // The lower bound matches m_iSizeMin, so the range never inverts: 0.25 gives 256, while 0.001
    // rounds to 1 and is lifted to 2.
    m_iSizeMax = Helper::MathClamp(Helper::MathRound(pixels), 2, 1024);
    SePa_Print(QStringLiteral("CSePa_BrushParam::Init() -> Brush size: %1 - %2").arg(m_iSizeMin).arg(m_iSizeMax));
}

int CSePa_BrushParam::GetSize() const
{
    // With a maximum of 256, the relative size 0.5 gives 2 + 0.5 * 254 = 129 pixels.
    return Helper::MathLerp<int>(m_iSizeMin, m_iSizeMax, m_fSizeRel);
}

CSePa_BrushParam::SGenerateParam CSePa_BrushParam::GetGenerateParam() const
{
    SGenerateParam p;
    p.iMode = m_bRayCast ? 1 : 2;
    // The factor is 1 / 1024, so a brush of 129 pixels becomes about 0.126.
    p.fSizeRel = Helper::MathClamp((float)GetSize() * 0.0009765625f, 0.0f, 1.0f);
    p.fOpacity = Helper::MathLerp<float>(m_fOpacityMin, m_fOpacityMax, m_fOpacityRel);
    p.fEdgeDetect = Helper::MathLerp<float>(m_fEdgeDetectMin, m_fEdgeDetectMax, m_fEdgeDetectRel);
    p.fSoftness = Helper::MathLerp<float>(m_fSoftnessMin, m_fSoftnessMax, m_fSoftnessRel);
    return p;
}
