// CSePa_BrushParam: the selective painter's brush settings (size, opacity,
// edge detection, softness, fill or ray cast). Each setting is stored as a
// relative value 0..1 and mapped into its range by the getters. The paint
// controls own one and write it; the painter only reads it when it builds a
// stamp.
#pragma once

class CSePa_BrushParam
{
public:
    // What the engine's brush generator takes.
    struct SGenerateParam
    {
        SGenerateParam() { Reset(); }
        void Reset()
        {
            iMode = 0;
            fSizeRel = 0.0f;
            fOpacity = 0.0f;
            fEdgeDetect = 0.0f;
            fSoftness = 0.0f;
        }
        int iMode;          // 1 ray cast, 2 fill
        float fSizeRel;     // brush size in pixels / 1024, 0..1
        float fOpacity;
        float fEdgeDetect;
        float fSoftness;
    };

    CSePa_BrushParam() { Reset(); }

    void Reset();
    void EnableRayCast(bool bEnable) { m_bRayCast = bEnable; }
    bool IsRayCast() const { return m_bRayCast; }

    // Each stored clamped to 0..1.
    void SetSizeRel(float f);
    void SetOpacityRel(float f);
    void SetEdgeDetectRel(float f);
    void SetSoftnessRel(float f);
    float GetSizeRel() const { return m_fSizeRel; }
    float GetOpacityRel() const { return m_fOpacityRel; }
    float GetEdgeDetectRel() const { return m_fEdgeDetectRel; }
    float GetSoftnessRel() const { return m_fSoftnessRel; }

    // The largest brush: round(fRatio x 1024) held to 2..1024 pixels.
    void Init(float fRatio);

    int GetSizeMin() const { return m_iSizeMin; }
    int GetSizeMax() const { return m_iSizeMax; }
    // The brush size in pixels for the relative size.
    int GetSize() const;
    SGenerateParam GetGenerateParam() const;

private:
    int m_iSizeMin;
    int m_iSizeMax;
    float m_fOpacityMin, m_fOpacityMax;
    float m_fEdgeDetectMin, m_fEdgeDetectMax;
    float m_fSoftnessMin, m_fSoftnessMax;
    bool m_bRayCast;
    float m_fSizeRel;
    float m_fOpacityRel;
    float m_fEdgeDetectRel;
    float m_fSoftnessRel;
};
