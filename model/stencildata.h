// SStencilData: one clone stencil as the stencil editor keeps it, hands it
// out and takes it back (the post-processing dock stores it in projects).
// Positions are fractions of the picture (x 0 left .. 1 right, y 0 top .. 1
// bottom); the radius is a fraction of the picture's smaller side, kept by
// the editor in 0.009 .. 0.05. The opacity is carried and stored but the
// engine form (SStencilRawData) leaves it out, so no copy applies it.
#pragma once

struct SStencilData
{
    static constexpr float fRADIUS_MIN = 0.009f;
    static constexpr float fRADIUS_MAX = 0.05f;
    static constexpr float fRADIUS_DEFAULT = 0.025f;

    SStencilData() { Reset(); }
    void Reset()
    {
        m_bFindBestMatch = true;
        m_fRadius = fRADIUS_DEFAULT;
        m_fOpacity = 1.0f;
        m_dDstX = m_dDstY = 0.5;
        m_dSrcX = m_dSrcY = 0.5;
    }

    // The slider fraction of a radius: (r - 0.009) / 0.041 with r clamped to
    // 0.009 .. 0.05 first, the result clamped to 0..1.
    static float RadiusRelToPercent(float radius);
    // The radius of a slider fraction (clamped to 0..1): f x 0.041 + 0.009,
    // clamped to 0.009 .. 0.05.
    static float PercentToRadiusRel(float fraction);

    // Set: each search overwrites the source with the best-matching place.
    // Clear: the source stays where the user put it.
    bool m_bFindBestMatch;
    float m_fRadius;
    float m_fOpacity;
    double m_dDstX, m_dDstY;  // centre of the replaced circle
    double m_dSrcX, m_dSrcY;  // centre of the copied circle
};
