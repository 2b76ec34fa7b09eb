// HDRPostProcessingDockWidget: the post-processing dock ("Expertenmodus").
// It shows the operator catalogue in two lists (tone-mapping operators, and
// the other operators filtered by six categories, a panorama filter and a
// text search), the current preset as a chosen-operator list with check
// boxes, one parameter page per catalogue operator on a page stack, and the
// column of assistant areas. Two modes decide what is shown: "Finalisieren"
// (the assistant areas) and "Experte" (catalogue lists, chosen list, pages).
//
// The dock never owns its preset: the main window hands it over with
// SetCurrentPostProcessing. Every edit of the preset sets the preset's first
// change flag when it alters the result and ends in updateCurrentPostProcessing(),
// on which the main window recomputes; slider playback sets both flags.
//
// The catalogue (items, templates, pages and their widget sets, index-
// aligned) is HDROperatorCatalogue, read from ":/operators/PPOperators.xml"
// and then from each valid add-on's catalogue under "Addons/xml/".
//
// The dock is the IPostProcessingDock the pipeline asks whether a kernel is
// in the catalogue. The assistant areas of hdrppassistants.cpp (structure
// detection, light effect, SCA, colour tones, film types, grey conversion)
// answer the pipeline's film, colour-tone and SCA questions; the stencil
// area (hdrppstencilarea.cpp) opens the host's stencil editor and switches
// the stencils on and off; the optimizer (hdrppoptimizer.cpp) answers the
// optimiser passes' questions and learns its trends in "optimizer.ini"; the
// expert information area (hdrppexpertinfo.cpp) and the export buttons
// (hdrppexportarea.cpp) complete the column; the loupe (hdrpploupe.cpp)
// compares the merged picture with the result around the pointer; the web
// animation area is an empty place and answers with the interface's defaults.
//
// Project section (IProject, hdrppproject.cpp): the keys
// "PostProcessingDock/..." hold the assistant areas' and switches' state that
// is not part of a preset (open groups, category filters, panorama and radius
// display, grey conversion, film, light effect, structure detection,
// optimizer, clone stencils, loupe, SCA). Loading reads back only part of
// it: film type, structure detection and loupe return to their starting
// state.
//
// The film list is "filmtypes.xml" in the "settings" folder of the
// application base folder, read once when the dock is built.
//
// Settings: "collapsibles.ini" in the user data folder, keys
// "PostProcessingDock/ToneMapping", "PostProcessingDock/PostProcess" and
// "PostProcessingDock/Radar" (open state of the three folding groups).
// GUI thread only.
#pragma once

#include "model/ppdockstate.h"
#include "model/project.h"
#include "widgets/hdrdockwidget.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class CPostProcessing;
class HDRCollapsible;
class HDRSlider;
class QComboBox;
class HDROperatorCatalogue;
class HDRPostProcessListWidget;
class HDRTonemappingListWidget;
class QCheckBox;
class QDomDocument;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidgetItem;
class QPushButton;
class QSettings;
class QSpacerItem;
class QStackedWidget;
class HDRChosenListWidget;
struct HDROperatorParameterSet;

class HDRPostProcessingDockWidget : public HDRDockWidget, public IPostProcessingDock, public IProject
{
    Q_OBJECT
public:
    // Category buttons, in their row order.
    enum ECategoryButton
    {
        eFilterAll = 0,
        eFilterEnhance,
        eFilterGeometry,
        eFilterExposure,
        eFilterColorize,
        eFilterSmooth,
        eFilterArtistic,
        eFilterPanorama,
        eFilterNone,
        eFilterButtons
    };

    HDRPostProcessingDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());
    ~HDRPostProcessingDockWidget() override;

    // --- catalogue
    // Reads one catalogue document (see HDROperatorCatalogue).
    void AddToStackedWidgetFromDoc(QDomDocument doc);
    // Reads the add-on catalogues of slots 0..127: `fileForSlot` gives the
    // catalogue file name of a valid add-on, empty for none; the file lies in
    // userPath + "Addons/xml/". A damaged catalogue, or one beyond the
    // reader's limits (model/cataloguedocument.h), prints "ERROR in <path>:
    // <message> at line L column C" and gives what was read before the damage
    // or the limit; one larger than the reader's byte limit, a link or no
    // plain file prints "ERROR in <path>: <reason>" and is not read. The
    // add-on's presets and textures stay in use either way.
    void LoadAddonCatalogues(const QString& userPath, const std::function<QString(int)>& fileForSlot);
    // Fills the two catalogue lists, each category sorted by name.
    void AddEffectsToListWidgets();
    bool IsKernelInWidgetList(const QString& kernel) const override;
    int FindOperatorListItemIdx(unsigned int id) const;
    QListWidgetItem* FindOperatorListItem(unsigned int id) const;
    int FindOperatorListItemIdxByRow(unsigned int row) const;
    static bool caseInsensitiveLessThan(const QString& a, const QString& b);

    // --- current preset and the chosen list
    void SetCurrentPostProcessing(CPostProcessing* preset);
    CPostProcessing* CurrentPostProcessing() const { return m_pCurrentPostProcessing; }
    QListWidgetItem* addOperator(QListWidgetItem* item, bool bSelect = true);
    void clearOperatorList();
    void updateListHeader();

    // --- modes, groups and services
    void SetupDockWidgetByMode();
    void SetInitialUserPath(const QString& path);
    void CollapsiblesFromSettings();
    void CollapsiblesToSettings();
    void GetInfoText(QString& text) override;
    void SetDynamicStyleSheets();
    void ResetAllFilterButtons();
    void Resize();
    bool IsExpertMode() const;
    QPushButton* CategoryButton(int index) const;

    // --- loupe (hdrpploupe.cpp): a window of 262 x 196 picture pixels around
    // a relative position, the merged picture left of its middle column and
    // the result from it on. It follows the preview's pointer unless locked
    // and is drawn again after every run; (-1, -1) only draws.
    enum { iRADAR_WIDTH = 262, iRADAR_HEIGHT = 196 };
    void UpdateRadarTooltip(const QString& key);
    QString RadarTooltipKey() const { return m_sRadarKey; }
    void UpdateRadarLabel(float x, float y);
    void SetRadarPosition(float x, float y);
    // Back to (0.5, 0.5), unlocked; draws nothing.
    void ResetRadarLabel();
    // Shows the empty loupe picture.
    void ClearRadarLabel();
    QLabel* m_pRadarLabel = nullptr;
    float m_fRadarX = 0.5f;
    float m_fRadarY = 0.5f;
    bool m_bRadarLocked = false;
    // The unchanged arguments of the last UpdateRadarLabel call.
    float m_fRadarLastX = 0.5f;
    float m_fRadarLastY = 0.5f;
    // Whether the pointer is over the preview's picture (the lock acts only
    // then); null: asks the host's preview. Replaceable for tests.
    std::function<bool()> m_fnRadarPointerInside;

    // --- project section (hdrppproject.cpp)
    void SaveProject(QSettings& settings, const QString& path) const override;
    void LoadProject(QSettings& settings, const QString& path) override;

    // The user data folder (with a trailing separator).
    QString m_sInitialUserPath;

    // Catalogue: items, templates, pages, widget sets (index-aligned).
    std::unique_ptr<HDROperatorCatalogue> m_pCatalogue;
    QStackedWidget* m_pParameterStack = nullptr;
    // The gap above the parameter pages: they overlap the list's end by 14
    // pixels; none while they are hidden.
    static constexpr int iPARAMETER_STACK_GAP = -14;
    QSpacerItem* m_pParameterStackGap = nullptr;
    // One flag per chosen row: whether its box was checked when last seen.
    QVarLengthArray<bool, 256> m_ActiveFlags;
    // 32 geometries of 8 values, filled by a geometry copy button.
    float m_GeometryValues[256] = {};
    CPostProcessing* m_pCurrentPostProcessing = nullptr;

    // Sections.
    QPushButton* m_pFinishModeButton = nullptr;
    QPushButton* m_pExpertModeButton = nullptr;
    HDRCollapsible* m_pRadarCollapsible = nullptr;
    HDRCollapsible* m_pTonemappingCollapsible = nullptr;
    HDRCollapsible* m_pPostProcessCollapsible = nullptr;
    HDRTonemappingListWidget* m_pTonemappingListWidget = nullptr;
    HDRPostProcessListWidget* m_pPostProcessListWidget = nullptr;
    QHBoxLayout* m_pFilterButtonLayout = nullptr;
    QPushButton* m_apCategoryButtons[eFilterButtons] = {};
    QLineEdit* m_pSearchLineEdit = nullptr;
    QGroupBox* m_pChosenFilterGroupBox = nullptr;
    HDRChosenListWidget* m_pStackList = nullptr;
    int m_iStackListMaxRows = 10;
    QPushButton* m_pStackAllActiveButton = nullptr;
    QPushButton* m_pStackUpToThisButton = nullptr;
    QPushButton* m_pStackOnlyThisButton = nullptr;
    QPushButton* m_pStackAllInActiveButton = nullptr;
    QCheckBox* m_pPanoramaModeCheckBox = nullptr;
    QPushButton* m_pRadiusDisplayButton = nullptr;
    // Places of the assistant areas (built by their own builders later).
    QWidget* m_pExportArea = nullptr;
    QWidget* m_pExpertInfoArea = nullptr;
    QWidget* m_pSCAArea = nullptr;
    QWidget* m_pGreyConversionArea = nullptr;
    QWidget* m_pFilmTypeArea = nullptr;
    QWidget* m_pMultipleTonemappingArea = nullptr;
    QWidget* m_pStructureArea = nullptr;
    QWidget* m_pOptimizerArea = nullptr;
    QWidget* m_pColorTonesArea = nullptr;
    QWidget* m_pStencilArea = nullptr;
    QWidget* m_pWebAnimArea = nullptr;
    // The web animation area (hdrpostprocessingwebanim.cpp), inside
    // m_pWebAnimArea: title, author, JPEG quality and the save button. Built
    // hidden and hidden in both modes; nothing stores its fields.
    QGroupBox* m_pWebAnimGroupBox = nullptr;
    QLineEdit* m_pWebAnimTitleEdit = nullptr;
    QLineEdit* m_pWebAnimAuthorEdit = nullptr;
    HDRSlider* m_pWebAnimQualitySlider = nullptr;
    QPushButton* m_pWebAnimSaveButton = nullptr;
    // The JPEG quality the slider gives the export: int(clamp(q x 90 + 10,
    // 1, 100)) of its fraction q, 10..100.
    int WebAnimQuality() const;

    // --- stencil area (hdrppstencilarea.cpp): "Korrekturfenster Öffnen"
    // opens the host's stencil editor on the result computed without
    // stencils; the on/off button (checked: the run applies the stencils)
    // sets the engine's post-processing stencil copy mode. Shown in the
    // finish mode; the editor's closing switches the stencils on.
    QWidget* InitializeStencilPainter();
    void SetStencilActiveModefromButton();
    QGroupBox* m_pStencilGroupBox = nullptr;
    QPushButton* m_pStencilOpenButton = nullptr;
    QPushButton* m_pStencilActiveButton = nullptr;

    // --- optimizer (hdrppoptimizer.cpp): five channels (noise reduction,
    // tonal value, clarity, colour dynamics, sharpness) in the order of
    // EOptimizeChannel. A channel is on while its button is checked; its
    // slider shows optimum + offset. The offsets of the channels that are on
    // are recorded in "optimizer.ini" (user data folder) at every saving of
    // the result; the recorded offsets give each channel's trend, which
    // becomes its starting offset. A worker thread reads the switches, the
    // offsets and the type as last set on the GUI thread; optima set from a
    // worker reach the sliders through the event loop.
    struct SOptimizerChannel
    {
        QPushButton* pButton = nullptr;
        HDRSlider* pSlider = nullptr;
        float fOptimum = 0.5f;
        float fOffset = 0.0f;
        float fTrend = 0.0f;
        bool bBatchActive = false;
        float fBatchOffset = 0.0f;
        float fBatchTrend = 0.0f;
    };
    SOptimizerChannel m_aOptimizerChannels[eOptimizeChannels];
    QGroupBox* m_pOptimizerGroupBox = nullptr;
    QPushButton* m_pOptimizeTypBrowserButton = nullptr;
    QComboBox* m_pOptimizeTypComboBox = nullptr;
    QPushButton* m_pOptimizerResetButton = nullptr;
    QPushButton* m_pOptimizeAllActiveButton = nullptr;
    QPushButton* m_pOptimizeAllInActiveButton = nullptr;
    // Runs the optimisation types' browser (replaceable for tests); null: the
    // host's variants browser.
    std::function<void(class HDRAlgorithmBrowser*)> m_fnRunOptimizerBrowser;

    bool IsOptimizeChannelOn(EOptimizeChannel channel) const override;
    float GetOptimizeOffset(EOptimizeChannel channel) const override;
    int GetOptimizeType() const override;
    // Shows the optima a run found on their channels' sliders.
    void ShowOptimizerOptima(const SOptimizerOptima& optima);
    void SetOptimizeDenoiseSliderValueF(float optimum);
    void SetOptimizeGammaSliderValueF(float optimum);
    void SetOptimizeContrastSliderValueF(float optimum);
    void SetOptimizeColorSliderValueF(float optimum);
    void SetOptimizeSharpenSliderValueF(float optimum);
    // The groove's gradient stops: dark grey with a band from the optimum to
    // the value (light above it, mid grey below, a light line when equal).
    static QString CalcOptimizeSliderStylesheet(float optimum, float value);
    // Enabled while some channel's offset or trend reaches 0.01 in magnitude.
    void EnableOptimizerResetButton();
    void SetupOptimizeSlidersByButtons();
    // "Alle aktivieren" checked while a channel is on, "Alle abschalten" otherwise.
    void SetAllActiveInactiveButtonState();
    void SetAllOptimizerButtonsActive();
    void SetAllOptimizerButtonsInActive();
    void RememberOptimizerForBatchProcessing();
    void RecoverOptimizerForBatchProcessing();
    // The learned trend of one channel ("DeNoise", "Gamma", "Contrast",
    // "Color", "Sharpen"): the newest 30 recorded offsets weighted by age
    // (the newest 1, the oldest of the window 1/e); entries without a time
    // or dated after now are left out; 0 without entries.
    float GetSingleTrendFromSettings(const QString& channelKey) const;
    void OptimizerAllTrendsFromSettings();
    // Appends one entry per channel that is on, then reads the trends again.
    void OptimizerDataToSettings();
    QString OptimizerIniPath() const;
    // The ten "PostProcessingDock/Optimizer…" project keys: the five
    // channels' checked states, then their trends.
    void SaveOptimizerProject(QSettings& settings) const;
    // Trends when present, then checked states when present (setChecked),
    // then sliders, reset button and the all-on/all-off pair follow.
    void LoadOptimizerProject(QSettings& settings);

    // --- expert information (hdrppexpertinfo.cpp): shown in the expert mode;
    // one row per special function in force (film type, optimizer) with a
    // button back to the finish mode and a clear button, else "keine
    // Sonderfunktionen aktiv". Refreshed only by RecalcExpertInfoArea().
    void RecalcExpertInfoArea();
    QGroupBox* m_pInfoAreaGroupBox = nullptr;
    QPushButton* m_pInfoAreaColorFilterButton = nullptr;
    QLabel* m_pInfoAreaColorFilterLabel = nullptr;
    QPushButton* m_pInfoAreaColorFilterClearButton = nullptr;
    QPushButton* m_pInfoAreaFilmTypeButton = nullptr;
    QLabel* m_pInfoAreaFilmTypeLabel = nullptr;
    QPushButton* m_pInfoAreaFilmTypeClearButton = nullptr;
    QPushButton* m_pInfoAreaOptimizerButton = nullptr;
    QLabel* m_pInfoAreaOptimizerLabel = nullptr;
    QPushButton* m_pInfoAreaOptimizerClearButton = nullptr;
    QPushButton* m_pInfoAreaHSLBlendButton = nullptr;
    QLabel* m_pInfoAreaHSLBlendLabel = nullptr;
    QPushButton* m_pInfoAreaHSLBlendClearButton = nullptr;
    QPushButton* m_pInfoAreaColorToneButton = nullptr;
    QLabel* m_pInfoAreaColorToneLabel = nullptr;
    QPushButton* m_pInfoAreaColorToneClearButton = nullptr;
    QLabel* m_pInfoAreaNoneLabel = nullptr;

    // --- export (hdrppexportarea.cpp): one button per application that can
    // hand images over ("Lightroom", "Photoshop", "Photoshop Elements"); the
    // one of the remembered application is shown, any other name hides all.
    void SetExportAreaByImportApplication(const QString& name);
    QPushButton* m_pExportLRButton = nullptr;
    QPushButton* m_pExportPSButton = nullptr;
    QPushButton* m_pExportPSEButton = nullptr;

    // --- assistant areas (hdrppassistants.cpp)
    // IPostProcessingDock: answered from the areas' controls on the GUI
    // thread; a worker gets the film table (fixed after construction), the
    // colour tones and the SCA view switch as last set, and no film choice
    // (its run record already holds the one taken when the run started).
    bool GetFilmTypeRecord(int index, float values[iFILMTYPE_VALUES]) const override;
    bool GetFilmTypeSelection(int* filmType, float* intensity, float* graining) const override;
    void GetColorTonesColors(float* r1, float* g1, float* b1, float* r2, float* g2, float* b2) const override;
    void SaturateColorTones(float r, float g, float b, float saturation, float* outR, float* outG,
                            float* outB) const override;
    bool IsSCAViewOn() const override;

    // Structure detection: type 0 (none) .. 10.
    enum { iSTRUCTURE_TYPES = 11, iSTRUCTURE_VALUES = 4 };
    int getStructureType() const;
    void setStructureType(int type);
    void setStructureSliderValues(float smoothing, float value1, float value2, float value3, float value4);
    const int* StructureColors() const { return m_aiStructureColors; }
    // Row `type` of the per-type memory: the four values last used with it.
    float m_afStructureMemory[iSTRUCTURE_TYPES][iSTRUCTURE_VALUES];
    QPushButton* m_apStructureTypeButtons[iSTRUCTURE_TYPES] = {};
    QPushButton* m_pStructureShowButton = nullptr;
    QPushButton* m_pStructureZeroButton = nullptr;
    QPushButton* m_pStructureFullButton = nullptr;
    QWidget* m_apStructureSeparators[2] = {};
    HDRSlider* m_apStructureSliders[iSTRUCTURE_VALUES] = {};
    HDRSlider* m_pStructureSmoothSlider = nullptr;

    // Light effect ("Lichtwirkung"): how often tone mapping runs.
    void setTonemappingMultipleModeByButtonState();
    void setTonemappingMultipleButtonStateByMode();
    QPushButton* m_apTonemappingMultipleButtons[3] = {};
    HDRSlider* m_pTMEdgeProtectSlider = nullptr;

    // SCA: the combo box drives the engine's per-pixel luminance mode and
    // the settings window's two SCA boxes.
    void SetSCAByComboBoxIndex();
    QComboBox* m_pSCAComboBox = nullptr;
    QPushButton* m_pSCAActiveButton = nullptr;

    // Colour tones.
    int GetColorTonesMode() const;
    float GetColorTonesAngle() const;
    float GetColorTonesSaturation() const;
    float GetColorTonesIntensity() const;
    void UpdateColorTonesArea();
    void SetColorTonesSaturationSliderStylesheet();
    QPushButton* m_pColorTonesResetButton = nullptr;
    QPushButton* m_pColorTonesButtons[8] = {};
    HDRSlider* m_pColorTonesIntensitySlider = nullptr;
    HDRSlider* m_pColorTonesSaturationSlider = nullptr;
    HDRSlider* m_pColorTonesAngleSlider = nullptr;

    // Film types: record n of the table is film index n of the combo box.
    float m_afFilmTypes[iMAX_FILMTYPES][iFILMTYPE_VALUES] = {};
    int m_iFilmTypeCount = 0;
    // The film list read at construction; empty: the application base
    // folder's "settings/filmtypes.xml" (tests point it elsewhere).
    static void SetFilmTypesPath(const QString& path);
    static QString FilmTypesPath();
    QComboBox* m_pFilmTypComboBox = nullptr;
    QPushButton* m_pFilmTypBrowserButton = nullptr;
    QPushButton* m_pFilmTypResetButton = nullptr;
    QPushButton* m_pFilmTypPreButton = nullptr;
    QPushButton* m_pFilmTypPostButton = nullptr;
    HDRSlider* m_pFilmTypIntensitySlider = nullptr;
    HDRSlider* m_pFilmTypGrainingSlider = nullptr;
    // Runs the film comparison's browser (replaceable for tests); null: the
    // host's variants browser.
    std::function<void(class HDRAlgorithmBrowser*)> m_fnRunFilmBrowser;

    // Grey conversion: filter hue and intensity.
    void SetGreyScaleResetEnabled();
    void SetFarbSpektrumSliderVisibility() {}
    void SetFarbSpektrumResetEnabled() {}
    void FarbSpectrumResetSlider() {}
    void InitializeHSLBlendArea() {}
    void InitializeEmotionArea() {}
    void GetFarbSpektrumColorValues(float* a, float* b, float* c, float* d, float* e, float* f, float* g,
                                    float* h) const;
    QPushButton* m_pGreyResetButton = nullptr;
    QPushButton* m_apGreyFilterButtons[8] = {};
    HDRSlider* m_pGreyHueSlider = nullptr;
    HDRSlider* m_pGreyIntensitySlider = nullptr;

public Q_SLOTS:
    QListWidgetItem* addNewOperator(QListWidgetItem* catalogueItem);
    QListWidgetItem* copyOperator(QListWidgetItem* row);
    void removeOperator(QListWidgetItem* row);
    void removeAllOperators();
    void resetOperator(QListWidgetItem* row);
    void operatorItemChanged(QListWidgetItem* item);
    void operatorOrderChanged();
    void selectOperator(int row);
    void choosenFilterButtonClicked();
    void panoramaModeClicked();
    void radiusDisplayClicked();
    void updateFilterList();
    void filterButtonClicked();
    void removeFilterButtonMargins();
    void listItemEntered(QListWidgetItem* item);
    void parameterValueChanged();
    void opactiySpinBoxValueChanged();
    void sliderButtonPressed();
    void textureButtonPressed();
    void geometryButtonPressed();
    void modeButtonClicked();
    void finishModeButtonClicked();
    // The web animation area: the web animation (the save button) and the
    // movie (connected to no control) with the area's values; the other
    // animation and VRML slots are empty.
    void webAnimSaveButtonClicked();
    void webAnimVideoSaveButtonClicked();
    void webAnimResetButtonClicked() {}
    void webAnimDetailsButtonClicked() {}
    void webAnimAnaglyphButtonClicked() {}
    void webAnim3DButtonClicked() {}
    void webAnimLightButtonClicked() {}
    void webAnimFocusButtonClicked() {}
    void vrmlResetButtonClicked() {}
    void vrmlExportButtonClicked() {}
    void updateAllLayerIcons() {}
    void PPIntensityChanged() {}
    // Loupe: the lock (only while the dock is shown and the pointer is over
    // the preview's picture) and a redraw.
    void OnRadarLock();
    void radarTypIndexChanged();
    // Optimizer.
    void optimizeDenoiseButtonClicked();
    void optimizeGammaButtonClicked();
    void optimizeContrastButtonClicked();
    void optimizeColorButtonClicked();
    void optimizeSharpenButtonClicked();
    void optimizeDenoiseSliderChanged();
    void optimizeGammaSliderChanged();
    void optimizeContrastSliderChanged();
    void optimizeColorSliderChanged();
    void optimizeSharpenSliderChanged();
    void optimizeAllActiveButtonClicked();
    void optimizeAllInActiveButtonClicked();
    void optimizeResetButtonClicked();
    void optimizeTypComboBoxChanged(int index);
    void optimizeTypBrowserButtonClicked();
    // Expert information and export.
    void infoAreaClearButtonClicked();
    void exportLRButtonClicked();
    void exportPSButtonClicked();
    void exportPSEButtonClicked();
    // Stencil area.
    void stencilOpenButtonClicked();
    void stencilActiveButtonClicked();
    // Assistant areas.
    void structureTypButtonClicked();
    void structureTypToZeroButtonClicked();
    void structureTypToFullButtonClicked();
    void structureSliderChanged();
    void tonemappingMultipleButtonClicked();
    void tonemappingEdgeProtectSliderClicked();
    void SCAComboBoxClicked();
    void SCAActiveButtonClicked();
    void colortonesButtonClicked();
    void ColorTonesChanged();
    void filmTypIndexChanged();
    void handleFilmTypIndexChanged();
    void filmTypResetButtonClicked();
    void filmTypPreButtonClicked();
    void filmTypPostButtonClicked();
    void SetFilmTypPrePost();
    void filmTypIntensitySliderChanged();
    void filmTypGrainingSliderChanged();
    void filmTypeTypBrowserButtonClicked();
    void farbfilterButtonClicked();
    void GreyScaleChanged();
    void farbspektrumSliderChanged() {}
    void farbspectrumButtonClicked() {}
    void farbspectrumResetButtonClicked() {}

Q_SIGNALS:
    void updateCurrentPostProcessing();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void InitializeEditingMode();
    void InitializeRadarLabel();
    QWidget* InitializeAreaPlace(const char* objectName);
    void InitializeWebAnimArea();
    QWidget* InitializeStructureDetection();
    QWidget* InitializeMultipleTonemapping();
    QWidget* InitializeSCAArea();
    QWidget* InitializeColorTones();
    QWidget* InitializeFilmtypes();
    QWidget* InitializeGreyConversion();
    QWidget* InitializeOptimizerArea();
    QWidget* InitializeExpertInfoArea();
    QWidget* InitializeExportArea();
    void OptimizerChannelButtonClicked(int channel);
    void OptimizerChannelSliderChanged(int channel);
    void SetOptimizeChannelValueF(int channel, float optimum);
    // Copies the switches, offsets and type for a worker's reading.
    void PublishOptimizerState();
    void ReadFilmTypes();
    void PushStructure(bool restartPreviews);
    // Sets both change flags and asks for a recomputation, the presets'
    // previews stopped around it when asked.
    void RequestSharedChange(bool restartPreviews);
    bool OnGuiThread() const;
    void InitializeTonemappingPostprocessList(QWidget* mainWindow);
    void InitializeFilterStack(QWidget* mainWindow);
    void LoadShippedCatalogue();
    void RebuildActiveFlags();
    void ShowParameterStackByRows();
    bool AskSafety(const QString& title, const QString& text) const;
    // Writes `value` into parameter `index` of the current row's operator
    // (bounded), the change test as parameterValueChanged describes.
    const HDROperatorParameterSet* CurrentPage(int* catalogueIndex) const;
    bool IsCurrentRowChecked() const;
    void SetChanged();

    QString m_sRadarKey;
    QString m_sInfoText;
    bool m_bGeometryClipboardFilled = false;
    int m_aiStructureColors[iSTRUCTURE_VALUES] = {0xffffff, 0xffffff, 0xffffff, 0xffffff};
    // What a worker reads of the areas (set on the GUI thread).
    std::atomic<float> m_fColorTonesAngleSeen{0.0f};
    std::atomic<bool> m_bSCAViewSeen{false};
    std::atomic<bool> m_abOptimizeOnSeen[eOptimizeChannels] = {};
    std::atomic<float> m_afOptimizeOffsetSeen[eOptimizeChannels] = {};
    std::atomic<int> m_iOptimizeTypeSeen{0};
};

extern HDRPostProcessingDockWidget* g_pHDRPostProcessingDockWidget;
