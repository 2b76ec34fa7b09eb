// The post-processing dock's section of a project file: the keys
// "PostProcessingDock/...". It keeps what is not part of a preset: open
// groups, category filters, panorama and radius display, grey conversion,
// film, light effect, structure detection, optimizer, clone stencils, loupe
// and SCA. Saving writes everything; loading restores the groups, filters,
// switches, grey values, light effect, film before/after, optimizer,
// stencils and SCA, and puts film type, structure detection and loupe back to
// their starting state. Nothing goes into the project's data folder.
//
// A project saved before the dock had a section (no "PostProcessingDock/"
// key at all) shows every category again ("Alle") and leaves the groups as
// they are; everything else takes the defaults of absent keys.
#include "operators/hdrpostprocessingdockwidget.h"

#include "engine/core/RV_diagnostics.h"
#include "engine/core/RV_settings.h"
#include "model/postprocessing.h"
#include "model/stencildata.h"
#include "operators/hdroperatordockshost.h"
#include "operators/hdrpresetsdockwidget.h"
#include "painter/hdrstencilpainter.h"
#include "widgets/hdrcollapsible.h"
#include "widgets/hdrslider.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace
{
const QString pcPREFIX = QStringLiteral("PostProcessingDock/");

// The stencil editor keeps at most this many stencils.
constexpr int iMAX_STORED_STENCILS = 200;

QString key(const char* name)
{
    return pcPREFIX + QLatin1String(name);
}

QString stencilKey(int index, const char* field)
{
    return pcPREFIX + QStringLiteral("Stencil%1/").arg(index) + QLatin1String(field);
}

QString structureMemoryKey(int type, int value)
{
    return pcPREFIX + QStringLiteral("StructureDetectionRecoverTyp%1/Value%2").arg(type).arg(value + 1);
}

// A stored slider fraction, held to 0..1; a value that is no finite number
// gives the fallback (project files come from outside).
float fraction(const QVariant& value, float fallback)
{
    const float f = value.toFloat();
    if (!std::isfinite(f))
        return fallback;
    return std::clamp(f, 0.0f, 1.0f);
}

// A stored stencil number; the default when it is no finite number.
template <typename T>
T number(const QVariant& value, T fallback)
{
    const float f = value.toFloat();
    return std::isfinite(f) ? (T)f : fallback;
}

const char* const pcCATEGORY_KEYS[] = {"EnhanceButton", "GeometryButton", "ExposureButton",
                                       "ColorizeButton", "SmoothButton",   "ArtisticButton"};

bool hasSection(const QSettings& settings)
{
    const QStringList keys = settings.allKeys();
    return std::any_of(keys.begin(), keys.end(), [](const QString& k) { return k.startsWith(pcPREFIX); });
}
}  // namespace

void HDRPostProcessingDockWidget::SaveProject(QSettings& settings, const QString& /*path*/) const
{
    settings.setValue(key("ToneMapping"), m_pTonemappingCollapsible->IsOpened());
    settings.setValue(key("PostProcess"), m_pPostProcessCollapsible->IsOpened());
    settings.setValue(key("Radar"), m_pRadarCollapsible->IsOpened());
    for (int i = 0; i < 6; ++i)
        settings.setValue(key(pcCATEGORY_KEYS[i]), m_apCategoryButtons[eFilterEnhance + i]->isChecked());
    settings.setValue(key("PanoramaButton"), m_apCategoryButtons[eFilterPanorama]->isChecked());
    // The key's spelling is the one projects have always had.
    settings.setValue(key("ParnoramaMode"), m_pPanoramaModeCheckBox->isChecked());
    settings.setValue(key("RadiusDisplay"), m_pRadiusDisplayButton->isChecked());
    settings.setValue(key("GreyScaleColor"), m_pGreyHueSlider->GetValueF());
    settings.setValue(key("GreyScaleSaturation"), m_pGreyIntensitySlider->GetValueF());
    settings.setValue(key("FilmTyp"), m_pFilmTypComboBox->currentIndex());
    settings.setValue(key("FilmTypPrePost"), (int)RV_UI_GetFilmTypeAfterPPMode());
    settings.setValue(key("FilmTypIntensitySlider"), m_pFilmTypIntensitySlider->GetValueF());
    settings.setValue(key("FilmTypGrainingSlider"), m_pFilmTypGrainingSlider->GetValueF());
    settings.setValue(key("TonemappingMultipleMode"), (int)RV_UI_GetTonemappingMultipleMode());
    settings.setValue(key("TonemappingEdgeProtectExponent"), m_pTMEdgeProtectSlider->GetValueF());
    settings.setValue(key("StructureDetectionTyp"), getStructureType());
    settings.setValue(key("StructureDetectionValueSmooth"), m_pStructureSmoothSlider->GetValueF());
    for (int v = 0; v < iSTRUCTURE_VALUES; ++v)
        settings.setValue(pcPREFIX + QStringLiteral("StructureDetectionValue%1").arg(v + 1),
                          m_apStructureSliders[v]->GetValueF());
    for (int t = 0; t < iSTRUCTURE_TYPES; ++t)
        for (int v = 0; v < iSTRUCTURE_VALUES; ++v)
            settings.setValue(structureMemoryKey(t, v), m_afStructureMemory[t][v]);

    SaveOptimizerProject(settings);

    const CStencilPainter* editor = HDROperatorDocksHost::Get()->DocksStencilPainter();
    const unsigned int stencils = editor ? editor->GetNumStencils() : 0u;
    settings.setValue(key("StencilAmount"), stencils);
    for (unsigned int i = 0; i < stencils; ++i)
    {
        const SStencilData& d = editor->GetStencilData(i);
        settings.setValue(stencilKey((int)i, "srcx"), d.m_dSrcX);
        settings.setValue(stencilKey((int)i, "srcy"), d.m_dSrcY);
        settings.setValue(stencilKey((int)i, "radius"), d.m_fRadius);
        settings.setValue(stencilKey((int)i, "opacity"), d.m_fOpacity);
        settings.setValue(stencilKey((int)i, "dstx"), d.m_dDstX);
        settings.setValue(stencilKey((int)i, "dsty"), d.m_dDstY);
        settings.setValue(stencilKey((int)i, "findbestmatch"), d.m_bFindBestMatch);
    }
    settings.setValue(key("StencilActive"), m_pStencilActiveButton->isChecked());

    settings.setValue(key("RadarActualX"), m_fRadarX);
    settings.setValue(key("RadarActualY"), m_fRadarY);
    settings.setValue(key("RadarLastX"), m_fRadarLastX);
    settings.setValue(key("RadarLastY"), m_fRadarLastY);
    settings.setValue(key("RadarLocked"), m_bRadarLocked);
    settings.setValue(key("ScaSelectIndex"), m_pSCAComboBox->currentIndex());
}

void HDRPostProcessingDockWidget::LoadProject(QSettings& settings, const QString& /*path*/)
{
    const bool anyKey = hasSection(settings);
    auto present = [&settings](const char* name) { return settings.contains(key(name)); };
    auto flag = [&settings](const char* name) { return settings.value(key(name)).toBool(); };

    // Groups and category filters. The filters start from "all on", so
    // a click switches exactly the categories that were off.
    if (anyKey)
    {
        m_pTonemappingCollapsible->Collapse(flag("ToneMapping"));
        m_pPostProcessCollapsible->Collapse(flag("PostProcess"));
    }
    ResetAllFilterButtons();
    if (anyKey)
        for (int i = 0; i < 6; ++i)
            if (!flag(pcCATEGORY_KEYS[i]))
                m_apCategoryButtons[eFilterEnhance + i]->click();

    // Panorama filter, panorama switch and radius display.
    m_apCategoryButtons[eFilterPanorama]->setChecked(false);
    if (present("PanoramaButton") && flag("PanoramaButton"))
        m_apCategoryButtons[eFilterPanorama]->click();
    else
        updateFilterList();
    m_pPanoramaModeCheckBox->setChecked(present("ParnoramaMode") && flag("ParnoramaMode"));
    RV_UI_SetPanoramaMode(m_pPanoramaModeCheckBox->isChecked() ? 1u : 0u);
    m_pRadiusDisplayButton->setChecked(present("RadiusDisplay") && flag("RadiusDisplay"));
    RV_UI_SetRadiusDisplayMode(m_pRadiusDisplayButton->isChecked() ? 1u : 0u);

    // Grey conversion: both values or neither.
    {
        const QSignalBlocker hueBlock(m_pGreyHueSlider);
        const QSignalBlocker intensityBlock(m_pGreyIntensitySlider);
        if (present("GreyScaleColor") && present("GreyScaleSaturation"))
        {
            m_pGreyHueSlider->SetValueF(fraction(settings.value(key("GreyScaleColor")), 0.5f));
            m_pGreyIntensitySlider->SetValueF(fraction(settings.value(key("GreyScaleSaturation")), 0.0f));
        }
        else
        {
            m_pGreyHueSlider->SetValueF(0.5f);
            m_pGreyIntensitySlider->SetValueF(0.0f);
        }
        SetGreyScaleResetEnabled();
        const float hue = m_pGreyHueSlider->GetValueF();
        const float intensity = m_pGreyIntensitySlider->GetValueF();
        if (g_pHDRPresetsDockWidget)
            g_pHDRPresetsDockWidget->SetAllGreyScale(hue, intensity);
        if (m_pCurrentPostProcessing)
        {
            m_pCurrentPostProcessing->SetGreyScaleColor(hue);
            m_pCurrentPostProcessing->SetGreyScaleSaturation(intensity);
        }
    }

    // Film type to its starting state (entry 0).
    int film = 0;
    {
        const QSignalBlocker block(m_pFilmTypComboBox);
        m_pFilmTypComboBox->setCurrentIndex(0);
        film = m_pFilmTypComboBox->currentData(Qt::UserRole).toInt();
        if (g_pHDRPresetsDockWidget)
            g_pHDRPresetsDockWidget->SetAllFilmTypes(film);
        if (m_pCurrentPostProcessing)
            m_pCurrentPostProcessing->SetFilmTyp(film);
        m_pFilmTypResetButton->setEnabled(film != 0);
    }
    m_pFilmTypGrainingSlider->SetCenterValueF(film >= 0 && film < m_iFilmTypeCount ? m_afFilmTypes[film][6] : 0.0f);
    m_pFilmTypGrainingSlider->SetToCenterValue();

    // Light effect: the starting state, then the stored values.
    RV_UI_SetTonemappingMultipleMode(0);
    m_pTMEdgeProtectSlider->SetToCenterValue();
    if (present("TonemappingMultipleMode"))
    {
        const int mode = settings.value(key("TonemappingMultipleMode")).toInt();
        RV_UI_SetTonemappingMultipleMode(mode >= 0 && mode <= 2 ? (unsigned int)mode : 0u);
    }
    if (present("TonemappingEdgeProtectExponent"))
        m_pTMEdgeProtectSlider->SetValueF(fraction(settings.value(key("TonemappingEdgeProtectExponent")),
                                                   m_pTMEdgeProtectSlider->GetCenterValueF()));
    setTonemappingMultipleButtonStateByMode();
    RV_UI_SetTMEdgeProtectExponentBySliderValue(m_pTMEdgeProtectSlider->GetValueF());

    // Film before or after the chain (after when absent).
    RV_UI_SetFilmTypeAfterPPMode(present("FilmTypPrePost") && settings.value(key("FilmTypPrePost")).toInt() == 0 ? 0u
                                                                                                                 : 1u);
    {
        const QSignalBlocker preBlock(m_pFilmTypPreButton);
        const QSignalBlocker postBlock(m_pFilmTypPostButton);
        const bool before = RV_UI_GetFilmTypeAfterPPMode() == 0;
        m_pFilmTypPreButton->setChecked(before);
        m_pFilmTypPostButton->setChecked(!before);
    }

    // Structure detection to its starting state.
    setStructureType(0);
    setStructureSliderValues(0.25f, 1.0f, 1.0f, 1.0f, 1.0f);

    // Optimizer channels and trends.
    LoadOptimizerProject(settings);

    // Modes; exactly one of the two buttons stays checked.
    if (present("SplittedModeExpertChecked"))
        m_pExpertModeButton->setChecked(flag("SplittedModeExpertChecked"));
    if (present("SplittedModeFinishChecked"))
        m_pFinishModeButton->setChecked(flag("SplittedModeFinishChecked"));
    if (m_pExpertModeButton->isChecked() == m_pFinishModeButton->isChecked())
    {
        m_pFinishModeButton->setChecked(true);
        m_pExpertModeButton->setChecked(false);
    }
    SetupDockWidgetByMode();

    // Clone stencils: absent fields keep the defaults; the count is held
    // to what the editor can keep.
    if (CStencilPainter* editor = HDROperatorDocksHost::Get()->DocksStencilPainter())
    {
        editor->Clear();
        if (present("StencilAmount"))
        {
            const int n = std::clamp(settings.value(key("StencilAmount")).toInt(), 0, iMAX_STORED_STENCILS);
            for (int i = 0; i < n; ++i)
            {
                SStencilData d;
                auto read = [&](const char* field, auto& member) {
                    const QString k = stencilKey(i, field);
                    if (settings.contains(k))
                        member = number(settings.value(k), member);
                };
                read("srcx", d.m_dSrcX);
                read("srcy", d.m_dSrcY);
                read("radius", d.m_fRadius);
                read("opacity", d.m_fOpacity);
                read("dstx", d.m_dDstX);
                read("dsty", d.m_dDstY);
                // The editor keeps radii in its range; a stored one beyond it
                // would make every stencil run cover the whole picture.
                const float radius = std::clamp(d.m_fRadius, SStencilData::fRADIUS_MIN, SStencilData::fRADIUS_MAX);
                if (radius != d.m_fRadius)
                    RV_Diag(RV_DIAG_WARNING, "Stencil %d: radius %g held to %g\n", i, (double)d.m_fRadius,
                            (double)radius);
                d.m_fRadius = radius;
                const QString best = stencilKey(i, "findbestmatch");
                if (settings.contains(best))
                    d.m_bFindBestMatch = settings.value(best).toBool();
                editor->SetStencilData((unsigned int)i, d);
            }
        }
    }

    // Stencil switch.
    if (present("StencilActive"))
        m_pStencilActiveButton->setChecked(flag("StencilActive"));
    SetStencilActiveModefromButton();

    // SCA.
    if (present("ScaSelectIndex"))
    {
        const int index = settings.value(key("ScaSelectIndex")).toInt();
        if (index >= 0 && index < m_pSCAComboBox->count())
        {
            const QSignalBlocker block(m_pSCAComboBox);
            m_pSCAComboBox->setCurrentIndex(index);
            SetSCAByComboBoxIndex();
        }
    }

    RecalcExpertInfoArea();
}
