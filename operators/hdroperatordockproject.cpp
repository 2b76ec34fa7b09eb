// The merge operator dock's section of a project file: the keys
// "OperatorDock/...". Saving only reads the controls; loading restores them
// with the dock's own signals blocked, so it never starts a merge; the main
// window reads the kernel name and parameter block afterwards.
#include "operators/hdroperatordockwidget.h"

#include "operators/hdroperatordockshost.h"
#include "raw/hdrrawdevelopmentwindow.h"
#include "widgets/hdrslider.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

#include <cmath>

namespace
{
// Saving and loading build the same key, so a changed format would no longer find values stored
// earlier. Row 3, slot 7 gives "OperatorDock/Operator0003/Parameter0007"; the padding is a minimum
// width, so larger numbers are not cut.
QString parameterKey(unsigned int row, int slot)
{
    return QString::asprintf("OperatorDock/Operator%04u/Parameter%04i", row, slot);
}

// A stored fraction, held to 0..1; a value that is no finite number gives
// the fallback (project files come from outside).
float fraction(const QVariant& value, float fallback)
{
    // toFloat() also accepts texts such as "nan" and "inf", so ok alone is not enough: a NaN would
    // fail both comparisons of the clamp and come out unchanged. 1.7 gives 1, -0.2 gives 0, "abc"
    // gives the fallback.
    bool ok = false;
    const float f = value.toFloat(&ok);
    if (!ok || !std::isfinite(f))
        return fallback;
    return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
}

// A stored index, or -1 when it is not a number.
int index(const QVariant& value)
{
    // -1 fails the lower bound that LoadProject() tests before it selects anything, so a damaged
    // index leaves the control as it is.
    bool ok = false;
    const int i = value.toInt(&ok);
    return ok ? i : -1;
}
}  // namespace

// Slider values go out as fractions, the form in which fraction() takes them back. The two fusion
// combo boxes are not written; LoadProject() puts both to entry 0.
void HDROperatorDockWidget::SaveProject(QSettings& settings, const QString& /*path*/) const
{
    settings.setValue(QStringLiteral("OperatorDock/Preset"), m_pPresetComboBox->currentIndex());
    settings.setValue(QStringLiteral("OperatorDock/Operator"), m_pOperatorListWidget->currentRow());
    for (unsigned int r = 0; r < m_uiOperatorCount; ++r)
        for (int s = 0; s < iSLOTS; ++s)
            if (const HDRSlider* p = m_pppParameterSliders[r][s])
                settings.setValue(parameterKey(r, s), p->GetValueF());
    settings.setValue(QStringLiteral("OperatorDock/Sigmoid"), m_pSigmoidSlider->GetValueF());
    settings.setValue(QStringLiteral("OperatorDock/DepthSmooth"), m_pDepthmapSmoothSlider->GetValueF());
    settings.setValue(QStringLiteral("OperatorDock/DepthInverted"), m_pDepthmapInvertButton->isChecked());
    settings.setValue(QStringLiteral("OperatorDock/BWMode"), m_pBWCheckBox->isChecked());
    settings.setValue(QStringLiteral("OperatorDock/m_pDeGhostGroupBox"), m_pDeGhostGroupBox->isChecked());
    settings.setValue(QStringLiteral("OperatorDock/m_pDeGhostLocalCheckBox"), m_pDeGhostLocalCheckBox->isChecked());
    settings.setValue(QStringLiteral("OperatorDock/m_pDeGhostLocalComboBox"), m_pDeGhostLocalComboBox->currentIndex());
    settings.setValue(QStringLiteral("OperatorDock/m_pDeGhostBlendSlider"), m_pDeGhostBlendSlider->GetValueF());
    settings.setValue(QStringLiteral("OperatorDock/m_pDeGhostSlider"), m_pDeGhostSlider->GetValueF());
    settings.setValue(QStringLiteral("OperatorDock/m_pDeGhostPanoramaCheckBox"),
                      m_pDeGhostPanoramaCheckBox->isChecked());
}

void HDROperatorDockWidget::LoadProject(QSettings& settings, const QString& /*path*/)
{
    // Blocks what the dock emits, not what its controls emit: their handlers still run, so a
    // restored row still switches page, title and smoothing grades. The earlier state is put back
    // at the end, so a caller's own blocking survives.
    const bool wasBlocked = blockSignals(true);

    for (unsigned int r = 0; r < m_uiOperatorCount; ++r)
        for (int s = 0; s < iSLOTS; ++s)
            if (HDRSlider* p = m_pppParameterSliders[r][s])
            {
                // A missing or damaged value restores the catalogue default.
                const QString key = parameterKey(r, s);
                if (settings.contains(key))
                    p->SetValueF(fraction(settings.value(key), p->GetCenterValueF()));
                else
                    p->SetToCenterValue();
            }

    // A row or preset beyond the lists selects nothing: the current one stays.
    const int row = index(settings.value(QStringLiteral("OperatorDock/Operator"), 0));
    // The row comes before the preset: selecting a row runs operatorSelected(), which drops the
    // preset to entry 0 when row or values differ from it, so in the other order a restored preset
    // could be lost again.
    if (row >= 0 && row < m_pOperatorListWidget->count())
        m_pOperatorListWidget->setCurrentRow(row);
    const int preset = index(settings.value(QStringLiteral("OperatorDock/Preset"), 0));
    // A new preset index runs comboBoxIndexChanged(), which writes the preset's slider values and
    // selects its row over what was restored above. Entry 0 has row -1 and changes nothing.
    if (preset >= 0 && preset < m_pPresetComboBox->count())
        m_pPresetComboBox->setCurrentIndex(preset);

    const QString sigmoid = QStringLiteral("OperatorDock/Sigmoid");
    if (settings.contains(sigmoid))
        m_pSigmoidSlider->SetValueF(fraction(settings.value(sigmoid), m_pSigmoidSlider->GetCenterValueF()));
    else
        m_pSigmoidSlider->SetToCenterValue();
    UpdateHDRSigmoidLabel();

    const QString depthSmooth = QStringLiteral("OperatorDock/DepthSmooth");
    if (settings.contains(depthSmooth))
        m_pDepthmapSmoothSlider->SetValueF(
            fraction(settings.value(depthSmooth), m_pDepthmapSmoothSlider->GetCenterValueF()));
    else
        m_pDepthmapSmoothSlider->SetToCenterValue();
    m_pDepthmapInvertButton->setChecked(settings.value(QStringLiteral("OperatorDock/DepthInverted"), false).toBool());

    {
        const QSignalBlocker blocker(m_pBWCheckBox);
        const QString bw = QStringLiteral("OperatorDock/BWMode");
        // Without the key the check box keeps its present state.
        if (settings.contains(bw))
            m_pBWCheckBox->setChecked(settings.value(bw).toBool());
    }
    {
        const QSignalBlocker b1(m_pFusionMetricComboBox);
        const QSignalBlocker b2(m_pFusionComboBox);
        m_pFusionMetricComboBox->setCurrentIndex(0);
        m_pFusionComboBox->setCurrentIndex(0);
    }
    // The mode buttons and the metric row do not follow the combo box by themselves.
    SetHdrFusionButtonState();

    {
        // The handlers of these controls call the host directly, which blocking the dock's signals
        // would not stop, so the controls are silenced too. The group box needs no blocker: its
        // handler hangs on clicked, which setChecked() does not emit.
        const QSignalBlocker b1(m_pDeGhostLocalCheckBox);
        const QSignalBlocker b2(m_pDeGhostLocalComboBox);
        const QSignalBlocker b3(m_pDeGhostBlendSlider);
        const QSignalBlocker b4(m_pDeGhostSlider);
        const QSignalBlocker b5(m_pDeGhostPanoramaCheckBox);
        // Defaults first, stored values over them: a project without these keys ends with the
        // group off, local on and method 2.
        m_pDeGhostGroupBox->setChecked(false);
        m_pDeGhostLocalCheckBox->setChecked(true);
        m_pDeGhostLocalComboBox->setCurrentIndex(2);
        m_pDeGhostBlendSlider->SetToCenterValue();
        m_pDeGhostSlider->SetToCenterValue();
        auto key = [](const char* name) { return QStringLiteral("OperatorDock/") + QLatin1String(name); };
        if (settings.contains(key("m_pDeGhostGroupBox")))
            m_pDeGhostGroupBox->setChecked(settings.value(key("m_pDeGhostGroupBox")).toBool());
        if (settings.contains(key("m_pDeGhostLocalCheckBox")))
            m_pDeGhostLocalCheckBox->setChecked(settings.value(key("m_pDeGhostLocalCheckBox")).toBool());
        const int method = index(settings.value(key("m_pDeGhostLocalComboBox"), 2));
        if (method >= 0 && method < m_pDeGhostLocalComboBox->count())
            m_pDeGhostLocalComboBox->setCurrentIndex(method);
        if (settings.contains(key("m_pDeGhostBlendSlider")))
            m_pDeGhostBlendSlider->SetValueF(
                fraction(settings.value(key("m_pDeGhostBlendSlider")), m_pDeGhostBlendSlider->GetCenterValueF()));
        if (settings.contains(key("m_pDeGhostSlider")))
            m_pDeGhostSlider->SetValueF(
                fraction(settings.value(key("m_pDeGhostSlider")), m_pDeGhostSlider->GetCenterValueF()));
        if (settings.contains(key("m_pDeGhostPanoramaCheckBox")))
            m_pDeGhostPanoramaCheckBox->setChecked(settings.value(key("m_pDeGhostPanoramaCheckBox")).toBool());
        // The handlers that mirror to the RAW window were silenced, so the final values are passed
        // on once here.
        if (HDRRAWDevelopmentWindow* raw = HDROperatorDocksHost::Get()->DocksRawDevelopmentWindow())
            raw->SetDeGhostValuesFromHDROperator(DeGhostValues());
    }
    FillState();
    blockSignals(wasBlocked);
}
