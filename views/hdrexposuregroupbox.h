// HDRExposureGroupBox: one entry of the exposure dock, the controls of one
// exposure of the current series: its picture and weight map as thumbnails,
// the weight-colour swatch that marks it for weight-map painting, the buttons
// that make it the master and remove it, the synthetic check box and the two
// sliders for its global merge weight and its synthetic exposure value. The
// title check box switches the exposure on or off for the merge.
//
// A box is hidden (no exposure), bound to an exposure (SetExposure) or the
// entry that adds a synthetic exposure (MakeSyntheticClickable); the dock
// moves boxes between these states on every display update. The box never
// owns its exposure and keeps no state beyond what the dock gave it, except
// its weight colour and selection flag.
//
// User actions leave as signals, which the dock passes on to its host; making
// the exposure the master and moving it go to the host directly
// (IExposureDockHost), which holds them back while a calculation runs.
#pragma once

#include <QGroupBox>

class CExposure;
class HDRExposureDockWidget;
class HDRExposureLabel;
class HDRExposureLabelWeightColor;
class HDRSlider;
class QCheckBox;
class QLabel;
class QPushButton;

// The paint colour of an exposure.
enum EWeightColor
{
    eWeightColorNone = -1,
    eWeightColorRed = 0,
    eWeightColorGreen = 1,
    eWeightColorBlue = 2
};

class HDRExposureGroupBox : public QGroupBox
{
    Q_OBJECT

public:
    // Empty and disabled.
    explicit HDRExposureGroupBox(QWidget* parent = nullptr);

    // thumbnailsOnly: rebuilds the two thumbnails of `e` and nothing else.
    // Otherwise binds the box to `e`, or clears and hides it when null.
    void SetExposure(CExposure* e, bool thumbnailsOnly);
    // The entry that adds a synthetic exposure: the check box above a blank.
    void MakeSyntheticClickable();
    void SetWeightColor(int color);
    int GetWeightColor() const { return m_eWeightColor; }
    void SetLabelHighlights(bool picture, bool weightmap);

    CExposure* Exposure() const { return m_pExposure; }
    // Whether the box is the add entry (its blank is shown).
    bool IsSyntheticClickable() const;
    bool IsSelected() const { return m_bSelected; }
    void SetSelected(bool selected) { m_bSelected = selected; }
    // The dock that holds the box (its host receives the direct actions).
    void SetDock(HDRExposureDockWidget* dock) { m_pDock = dock; }

    QPushButton* SetMasterButton() const { return m_pSetMasterButton; }
    QLabel* MasterLabel() const { return m_pMasterLabel; }
    QCheckBox* SyntheticCheck() const { return m_pSyntheticCheck; }
    QPushButton* DeleteButton() const { return m_pDeleteButton; }
    HDRExposureLabel* PictureLabel() const { return m_pPictureLabel; }
    HDRExposureLabel* WeightmapLabel() const { return m_pWeightmapLabel; }
    HDRExposureLabelWeightColor* WeightColorLabel() const { return m_pWeightColorLabel; }
    HDRSlider* WeightSlider() const { return m_pWeightSlider; }
    HDRSlider* ExposureValueSlider() const { return m_pExposureValueSlider; }
    QWidget* Placeholder() const { return m_pPlaceholder; }

Q_SIGNALS:
    void activateExposure(CExposure* exposure, bool active);
    void syntheticExposure(CExposure* exposure);
    void deleteExposure(CExposure* exposure);
    void displayExposureColour(CExposure* exposure);
    void displayExposureWeightmap(CExposure* exposure);
    void selectWeightColor();
    void globalWeightChanged(CExposure* exposure, float weight);
    void synExposureValueChanged(CExposure* exposure, float value);

public Q_SLOTS:
    void activateClicked(bool on);
    void setMasterClicked();
    void syntheticClicked();
    void deleteClicked();
    void labelClicked();
    void upButtonClicked();
    void downButtonClicked();
    void sliderWeightValueChanged();
    void sliderSynExposureValueChanged();

private:
    void ClearSelectionStates();
    void SetThumbnails(CExposure* e);

    CExposure* m_pExposure = nullptr;
    QPushButton* m_pSetMasterButton = nullptr;
    QLabel* m_pMasterLabel = nullptr;
    QCheckBox* m_pSyntheticCheck = nullptr;
    QPushButton* m_pDeleteButton = nullptr;
    HDRExposureLabel* m_pPictureLabel = nullptr;
    HDRExposureLabel* m_pWeightmapLabel = nullptr;
    HDRExposureLabelWeightColor* m_pWeightColorLabel = nullptr;
    int m_eWeightColor = eWeightColorNone;
    HDRSlider* m_pWeightSlider = nullptr;
    HDRSlider* m_pExposureValueSlider = nullptr;
    QWidget* m_pPlaceholder = nullptr;
    bool m_bSelected = false;
    HDRExposureDockWidget* m_pDock = nullptr;
};
