// HDROperatorDockWidget: the merge operator dock "HDR Algorithmen". The user
// chooses the operator that weights and fuses a series into one HDR image
// and sets its parameters; the main window copies the kernel name
// (GetKernelName) and the 10 x 256 parameter block (GetParameterValues) into
// the series before every merge.
//
// Operators come from the merge catalogue ":/operators/HDROperators_hdr_2vireo.xml"
// (an "operators" document of "operator" elements with "parameter"
// children), read twice at construction: the first pass fills the operator
// list, the second builds one page of sliders per listed operator. An
// operator is listed when visible is "1" and version at most 200; a parameter
// gets a slider when visible is "1" and type "slider". Slider slot k is the
// k-th parameter element (document order, visible or not; at most 10), its
// place on the page follows "order". Missing visible attributes count as
// "1" (the document type's default). A catalogue that does not parse prints
// "ERROR in HDROperators.xml: <message> at line L column C" and leaves the
// dock empty.
//
// Further controls: the 36 merge presets (hidden group) and the smoothing
// grades of slot 4; the weighted black-and-white point (shown); fusion,
// de-ghosting and depth map (built, hidden); the compression curve with its
// three automatic buttons and the dynamic-range label (built, hidden).
//
// Signals: operatorUpdated() for a change that merges only when the merge
// input changed, operatorUpdatedForced() for one that always merges (fusion,
// black-and-white point, depth map, compression). The main window connects
// both to its slots of the same names.
//
// Record it fills: SHDROperatorDockState (model/hdroperatordockstate.h), what
// the series' merge and the image writer read of the dock (black-and-white
// point, depth-map inversion, compression fraction). The window that builds
// the dock hands in the record the merge reads (without one the dock keeps
// its own); MergeState() shows it to the batch window. It is refreshed on
// every change of those controls and whenever the parameter block is read.
//
// Project section (IProject): the keys "OperatorDock/..." (preset, operator,
// every parameter slider, compression, depth map, black-and-white point and
// the six de-ghost settings). Loading blocks the dock's own signals, so it
// never merges by itself.
//
// GUI thread only.
#pragma once

#include "model/hdroperatordockstate.h"
#include "model/project.h"
#include "widgets/hdrdockwidget.h"

#include <QListWidget>
#include <QString>

class HDRSlider;
class QAction;
class QCheckBox;
class QComboBox;
class QContextMenuEvent;
class QDomDocument;
class QGroupBox;
class QLabel;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
struct SRAWDeGhostValues;

// The merge presets: operator row (-1 for the custom entry) and the values of
// parameter slots 0 to 4 as fractions of the slider ranges.
constexpr int iHDR_PRESET_COUNT = 36;
extern const float HDRpresets[iHDR_PRESET_COUNT][6];
// The preset texts (translation keys in the context "HDROperatorDockWidget").
extern const char* const HDRpresetNames[iHDR_PRESET_COUNT];

// The operator list: its context menu holds only the reset entry, shown over
// an item; choosing it reports that item.
class HDRContextMenuListWidget : public QListWidget
{
    Q_OBJECT

public:
    explicit HDRContextMenuListWidget(QWidget* parent);

    QAction* m_pResetAction = nullptr;
    QListWidgetItem* m_pListWidgetItem = nullptr;

Q_SIGNALS:
    void itemContextResetClicked(QListWidgetItem* item);

public Q_SLOTS:
    void contextClick();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
};

class HDROperatorDockWidget : public HDRDockWidget, public IProject
{
    Q_OBJECT

public:
    static constexpr int iSLOTS = 10;
    static constexpr int iSLOT_FLOATS = 256;
    // Operators of a version above this are not listed.
    static constexpr int iMAX_VERSION = 200;

    // `mergeState` is the record the dock fills (null: one of its own); it
    // outlives the dock.
    HDROperatorDockWidget(const QString& title, QWidget* parent, SHDROperatorDockState* mergeState,
                          Qt::WindowFlags flags = Qt::WindowFlags());
    ~HDROperatorDockWidget() override;

    void GetInfoText(QString& text) override;
    void SaveProject(QSettings& settings, const QString& path) const override;
    void LoadProject(QSettings& settings, const QString& path) override;

    // The catalogue the constructor reads; tests point it at a file of their
    // own (empty: the shipped one).
    static QString CataloguePath();
    static void SetCataloguePath(const QString& path);

    // The current operator's kernel name; empty when nothing is listed.
    QString GetKernelName() const;
    // 10 x 256 floats: slot k's slider fraction at k * 256, everything else 0.
    void GetParameterValues(float* block) const;
    void GetParameterValues(float values[iSLOTS][iSLOT_FLOATS]) const { GetParameterValues(&values[0][0]); }

    void ResetValues(unsigned int row);
    void ResetAllValues();
    void SetOperatorStackedWidgetStylesheet();
    void SetOperatorByIndex(int row);
    QString GetOperatorName(int row) const;
    QString GetHDRAlgorithmText(int row) const;
    int GetHDRAlgorithmAmount() const;
    int GetCurrentHDRAlgorithmIndex() const;

    // Merge presets and smoothing.
    void ResetPreset();
    bool IsChangedToPreset() const;

    // Fusion, de-ghosting, depth map.
    void SetHdrFusionButtonState();
    void SetDepthmapGroupboxVisible(bool visible);
    // Copies the RAW development window's six de-ghost values (through the
    // main window) into the dock's controls, without their signals.
    void SetDeGhostValuesFromRAWDevelopment();
    void SetDeGhostValuesFromRAWDevelopment(const SRAWDeGhostValues& values);
    SRAWDeGhostValues DeGhostValues() const;
    void SetDeGhostPanoramaByState(bool checked);

    // Compression curve and dynamic-range label.
    void UpdateHDRSigmoidLabel();
    void UpdateHDRContrastLabel();
    void optimizeSigmoidByValue(float exponent);

    // Writes the black-and-white point, depth-map inversion and compression
    // fraction into the record the merge reads.
    void FillState() const;
    // The record FillState() fills.
    const SHDROperatorDockState& MergeState() const { return *m_pMergeState; }

Q_SIGNALS:
    void operatorUpdated();
    void operatorUpdatedForced();

public Q_SLOTS:
    void deGhostGroupBoxClicked();
    void deGhostLocalCheckBoxClicked();
    void deGhostLocalComboBoxIndexChanged(int index);
    void deGhostPanoramaCheckBoxClicked();
    void deGhostSliderValueChanged();
    void deGhostBlendSliderValueChanged();
    void hdrFusionButtonClicked();
    void fusionMetricComboBoxIndexChanged(int index);
    void fusionComboBoxIndexChanged(int index);
    void comboBoxIndexChanged(int index);
    void operatorSelected(int row);
    void parameterSliderValueChanged();
    void depthmapSmoothSliderValueChanged();
    void depthmapInvertButtonClicked();
    void depthmapSaveButtonClicked();
    void sigmoidSliderValueChanged();
    void sigmoidDarkButtonClicked();
    void sigmoidOptimalButtonClicked();
    void sigmoidBrightButtonClicked();
    void bwCheckBoxChanged();
    void itemDoubleClicked(QListWidgetItem* item);
    void listItemEntered(QListWidgetItem* item);
    void smoothingSelected(int index);
    void updateSmoothingComboBox();

protected:
    // The merged image the automatic compression buttons measure (the main
    // window's current HDR buffer); null and 0 x 0 without a series.
    virtual const unsigned short* ActualHDRBuffer(int* width, int* height) const;
    // The current series' dynamic-range figure; false without a series.
    virtual bool SeriesDynamicRange(float* dynamicRange) const;
    // Counts a usage key when the main window keeps statistics.
    virtual void CountUsage(const QString& key) const;

public:
    QGroupBox* m_pPresetGroupBox = nullptr;
    QComboBox* m_pPresetComboBox = nullptr;
    HDRContextMenuListWidget* m_pOperatorListWidget = nullptr;
    QGroupBox* m_pSmoothingGroupBox = nullptr;
    QComboBox* m_pSmoothingComboBox = nullptr;
    QGroupBox* m_pOperatorGroupBox = nullptr;
    QStackedWidget* m_pOperatorStackedWidget = nullptr;
    HDRSlider*** m_pppParameterSliders = nullptr;
    QGroupBox* m_pBWGroupBox = nullptr;
    QCheckBox* m_pBWCheckBox = nullptr;
    QGroupBox* m_pFusionGroupBox = nullptr;
    QComboBox* m_pFusionComboBox = nullptr;
    QPushButton* m_pHDRMode1Button = nullptr;
    QPushButton* m_pHDRMode2Button = nullptr;
    QLabel* m_pFusionMetricLabel = nullptr;
    QComboBox* m_pFusionMetricComboBox = nullptr;
    QGroupBox* m_pSigmoidGroupBox = nullptr;
    HDRSlider* m_pSigmoidSlider = nullptr;
    QLabel* m_pSigmoidLabel = nullptr;
    QPushButton* m_pSigmoidDarkButton = nullptr;
    QPushButton* m_pSigmoidOptimalButton = nullptr;
    QPushButton* m_pSigmoidBrightButton = nullptr;
    QLabel* m_pHDRContrastLabel = nullptr;
    QGroupBox* m_pDeGhostGroupBox = nullptr;
    QCheckBox* m_pDeGhostLocalCheckBox = nullptr;
    QComboBox* m_pDeGhostLocalComboBox = nullptr;
    HDRSlider* m_pDeGhostBlendSlider = nullptr;
    HDRSlider* m_pDeGhostSlider = nullptr;
    QCheckBox* m_pDeGhostPanoramaCheckBox = nullptr;
    QGroupBox* m_pDepthmapGroupBox = nullptr;
    HDRSlider* m_pDepthmapSmoothSlider = nullptr;
    QPushButton* m_pDepthmapInvertButton = nullptr;
    QPushButton* m_pDepthmapSaveButton = nullptr;
    unsigned int m_uiOperatorCount = 0;

private:
    SHDROperatorDockState m_sOwnMergeState;
    SHDROperatorDockState* m_pMergeState;

    void buildFusionGroup();
    void buildPresetGroup();
    void buildSmoothingGroup();
    void buildBWGroup();
    void buildDeGhostGroup();
    void buildDepthmapGroup();
    void buildSigmoidGroup();
    void readOperatorList(const QDomDocument& doc);
    void readOperatorPages(const QDomDocument& doc);
    HDRSlider* slider(int row, int slot) const;
    void presetToCustomWhenChanged();
    void mirrorDeGhostToRAW() const;
};

// The one merge operator dock (set by its constructor, cleared by its destructor).
extern HDROperatorDockWidget* g_pHDROperatorDockWidget;
