// HDRExposureDockWidget: the dock that lists the exposures of the current
// series: a weight-preset selector on top and below it up to 19 entries
// (HDRExposureGroupBox), one per exposure, plus the entry that adds a
// synthetic exposure (shown for series of up to 17 exposures). It passes the
// entries' user actions on as its own signals (the main window connects
// them), hands the actions that change the series to its host
// (IExposureDockHost, the parent), and assigns the three paint colours that
// mark exposures for weight-map painting.
//
// Project section (IProject): the weight preset's combo index under
// "ExposureDock/Preset"; a file without it selects "custom" (0). Loading
// only selects the entry: the stored weights come with the series' section.
#pragma once

#include "model/project.h"
#include "views/hdrexposuregroupbox.h"
#include "widgets/hdrdockwidget.h"

class CExposure;
class CExposureSeries;
class IExposureDockHost;
class QComboBox;

class HDRExposureDockWidget : public HDRDockWidget, public IProject
{
    Q_OBJECT

public:
    static constexpr int kEntries = 19;
    // Weight presets (combo indices); CExposureSeries::CalcGlobalHDRWeights takes the same numbers.
    enum EPreset
    {
        ePresetCustom = 0,
        ePresetEqual = 1,
        ePresetLuminance = 2,
        ePresetCongruence = 3,
        ePresetLuminanceCongruence = 4
    };

    HDRExposureDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());
    ~HDRExposureDockWidget() override;

    void GetInfoText(QString& text) override { text += tr("HDRExposureDockWidget"); }
    void SaveProject(QSettings& settings, const QString& path) const override;
    void LoadProject(QSettings& settings, const QString& path) override;

    // Fills the entries from the series; with thumbnailsOnly only the
    // thumbnails are rebuilt. Null or empty: all entries hidden.
    void UpdateDisplay(CExposureSeries* series, bool thumbnailsOnly);
    // Index 0..18 of the entry, -1 when it is none of them.
    int GetGroupboxIndexByPointer(const HDRExposureGroupBox* box) const;
    // The exposure of the first entry with that colour; null when none has it.
    CExposure* GetExposureByWeightColor(int color) const;
    void ClearAllWeightColors();
    // Green on the first active exposure at or after the master, red on the
    // nearest active one before it, blue on the nearest active one after it.
    void AutoSelectWeightColors();
    // Clears the entries' selection flags (entries 0..n-1 of the series; all
    // without one).
    void ClearAllSelectedStates(CExposureSeries* series = nullptr);
    void ScrollToCenter();

    int PresetIndex() const;
    QComboBox* PresetCombo() const { return m_pPresetCombo; }
    HDRExposureGroupBox* GroupBox(int i) const { return (i >= 0 && i < kEntries) ? m_apGroupBoxes[i] : nullptr; }
    // Entries shown by the last full update (exposures plus the add entry).
    int GroupBoxesInUse() const { return m_iGroupBoxesInUse; }
    IExposureDockHost* Host() const { return m_pHost; }

public Q_SLOTS:
    void resetLabelHighlights();
    void selectWeightColor();
    void comboBoxIndexChanged(int index);
    // Selects a preset without recomputing anything.
    void ResetPresetToIndex(int index);

Q_SIGNALS:
    void weightColorSelected();
    void displayExposureColour(CExposure* exposure);
    void displayExposureWeightmap(CExposure* exposure);
    void activateExposure(CExposure* exposure, bool active);
    void globalWeightChanged(CExposure* exposure, float weight);
    void synExposureValueChanged(CExposure* exposure, float value);
    void deleteExposure(CExposure* exposure);
    void syntheticExposure(CExposure* exposure);

private:
    CExposureSeries* CurrentSeries() const;
    void SetTitle(const QString& title);

    HDRExposureGroupBox* m_apGroupBoxes[kEntries] = {};
    int m_iGroupBoxesInUse = 0;
    QComboBox* m_pPresetCombo = nullptr;
    IExposureDockHost* m_pHost = nullptr;
};
