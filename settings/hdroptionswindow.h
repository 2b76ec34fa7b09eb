// HDROptionsWindow: the settings window "Einstellungen" with the tabs
// "Programm" and "Export", and three pages that are built but never shown
// (calculation, file formats, automatics) whose controls are working
// settings of the rest of the program.
//
// The controls are the settings: the main window owns the one window and
// hands what the docks and windows need of it (its queries GetPath,
// GetExternal, ..., its switches) to them through their host interfaces. The values that the model and worker threads
// need are copied into the SOptionsWindowState record (services/) whenever a
// control changes; the model reads only that record.
//
// Owns "options.ini" in the user data folder, 23 keys:
//   paths/projects, paths/series, paths/single, paths/results, paths/presets,
//   external/useoriginalpath, external/saveformat, external/editor,
//   external/editor_cs6, external/editor_lr4, external/editor_ele11,
//   external/index, external/exportprefix, external/exportsuffix,
//   gamma/value, gamma/view, OpenCL/activated, compression/undosave,
//   compression/undoamountindex, compression/undosafetymem,
//   previewsize/value, previewsize/mode, ToolTips/enabled.
// The language is stored through COptions ("language.ini").
//
// Construction applies the five groups of defaults, writes the file when it
// is missing, loads it and saves it again (so unknown keys vanish and the
// engine and COptions get the settings at every start). "Übernehmen" saves
// and applies, "OK" saves and closes, "Abbrechen" reloads the file and
// closes; any other way of closing counts as "Abbrechen".
#pragma once

#include "widgets/hdrinfodialog.h"

#include <QString>

#include <cstdint>
#include <functional>

class HDRSlider;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

class HDROptionsWindow : public HDRInfoDialog
{
    Q_OBJECT

public:
    enum EPaths
    {
        PATH_PROJECTS = 0,
        PATH_SERIES = 1,
        PATH_SINGLE = 2,
        PATH_RESULTS = 3,
        PATH_PRESETS = 4,
        PATH_COUNT = 5
    };
    enum EExternals
    {
        EXTERNAL_EDITOR = 0,
        EXTERNAL_EDITOR_CS6 = 1,
        EXTERNAL_EDITOR_LR4 = 2,
        EXTERNAL_EDITOR_ELE11 = 3,
        EXTERNAL_COUNT = 4
    };

    static constexpr int iLOCALE_COUNT = 6;
    static const char* const LOCALE_NAMES[iLOCALE_COUNT];
    // The 68 characters allowed in the export prefix and suffix.
    static const char* const pcALLOWED_NAME_CHARS;
    // The per-pixel adaptive luminance mode passed to the engine when on.
    static constexpr int iADAPTIVE_LUM_PER_PIXEL_ON = 4641;

    explicit HDROptionsWindow(QWidget* parent);
    ~HDROptionsWindow() override;

    // "options.ini" in the user data folder.
    static QString OptionsIniPath();

    // Which translations count as present (COptions::IsLocaleAvailable unless
    // a test installs its own; null restores it). Read while the language
    // list is built.
    using LocaleAvailability = std::function<bool(const QString& locale)>;
    static void SetLocaleAvailability(LocaleAvailability availability);

    // Queries of the other subsystems.
    // The folder entry; the current directory when it names no existing
    // folder (an empty entry stays empty).
    QString GetPath(EPaths path) const;
    QString GetExternal(EExternals external) const;
    // Index 0..3: that program box on, the others off; larger: nothing.
    void SetExternalCheckboxByIndex(unsigned int index);
    void SetLuminanceRGBBySliderValues();
    void SetLuminanceRGBSliderValues(float r, float g, float b);
    // The post-processing dock's luminance choice; no slot runs.
    void SetLuminanceAutoMode(bool sca, bool superSampling);
    void CloseControlled();

    // Options file and defaults.
    void FromSettings();
    void defaultClickedSelective(bool program, bool exportPage, bool calc, bool fileFormats, bool automatics);
    void FromLocale();
    void SetLuminanceElementsEnabled();

    // Cleans a name part: every character outside the allowed set becomes "_".
    static QString CleanNamePart(const QString& text);
    // "-> <b>[prefix_]Dateiname[_suffix].ext</b>"
    QString ExampleFileName() const;
    // Copies the values that the model reads into SOptionsWindowState.
    void FillState() const;

public Q_SLOTS:
    void selectPathClicked();
    void selectExternalCheckboxClicked();
    void selectExternalClicked();
    void defaultClicked();
    void confirmClicked();
    void cancelClicked();
    void applyClicked();
    void CompressionLevelChanged();
    void UndoSaveChanged();
    void previewSizeClicked();
    void sampleRateClicked();
    void qualityChanged();
    void optimizeChanged();
    void TM3dChanged();
    void luminancePresetSelected();
    void luminanceSliderUpdated();
    void luminanceUpdated();
    void tabChanged(int index);
    void luminanceAutoCheckBoxClicked();
    void luminanceAutoPerPixelCheckBoxClicked();
    void anythingChanged();
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

public:
    bool m_bSettingsApplied = false;

    QWidget* m_pProgramWidget = nullptr;
    QWidget* m_pExportWidget = nullptr;
    QWidget* m_pCalcWidget = nullptr;
    QWidget* m_pFileformatWidget = nullptr;
    QWidget* m_pAutomaticsWidget = nullptr;

    QLabel* m_pPathLabel[PATH_COUNT] = {};
    QLineEdit* m_pPathLineEdit[PATH_COUNT] = {};
    QPushButton* m_pPathButton[PATH_COUNT] = {};

    unsigned int m_uiExternalIndex = 0;
    QCheckBox* m_pUseOriginalPathCheckBox = nullptr;
    QLabel* m_pExportFormatLabel = nullptr;
    QComboBox* m_pExportFormatComboBox = nullptr;

    QString m_strExternalName[EXTERNAL_COUNT];
    QCheckBox* m_pExternalCheckBox[EXTERNAL_COUNT] = {};
    QLineEdit* m_pExternalLineEdit[EXTERNAL_COUNT] = {};
    QPushButton* m_pExternalButton[EXTERNAL_COUNT] = {};

    QLabel* m_pExportPrefixLabel = nullptr;
    QLineEdit* m_pExportPrefixLineEdit = nullptr;
    QLabel* m_pExportSuffixLabel = nullptr;
    QLineEdit* m_pExportSuffixLineEdit = nullptr;
    QLabel* m_pExportExampleLabel = nullptr;

    QDoubleSpinBox* m_pGammaSpinBox = nullptr;
    QCheckBox* m_pGammaViewCheckBox = nullptr;

    QDoubleSpinBox* m_pPreviewSizeSpinBox = nullptr;
    QPushButton* m_pPreviewFullButton = nullptr;
    QPushButton* m_pPreviewFastButton = nullptr;

    QLabel* m_pLanguageLabel = nullptr;
    QComboBox* m_pLanguageComboBox = nullptr;
    QLabel* m_pRestartLabel = nullptr;

    QCheckBox* m_pOpenCLCheckBox = nullptr;
    HDRSlider* m_pCompressionSlider = nullptr;

    QCheckBox* m_pUndoSaveCheckBox = nullptr;
    QComboBox* m_pUndoMaxAmount = nullptr;
    QDoubleSpinBox* m_pUndoSafetyMemSpinBox = nullptr;

    QCheckBox* m_pToolTipsCheckBox = nullptr;

    HDRSlider* m_pQualitySlider = nullptr;
    HDRSlider* m_pSuperquadricSlider = nullptr;
    QLabel* m_pQualityLabel = nullptr;
    QPushButton* m_pSampleRateLowButton = nullptr;
    QPushButton* m_pSampleRateNormalButton = nullptr;
    QPushButton* m_pSampleRateHighButton = nullptr;
    QPushButton* m_pSampleRateUltraButton = nullptr;
    QPushButton* m_pSampleRateExtremeButton = nullptr;
    QPushButton* m_pSampleRateUltimateButton = nullptr;
    QLabel* m_pBlurModeLabel = nullptr;
    QComboBox* m_pBlurModeComboBox = nullptr;
    HDRSlider* m_pOptimizeSlider = nullptr;
    QLabel* m_pOptimizeLabel = nullptr;
    HDRSlider* m_pTM3dRSlider = nullptr;

    QCheckBox* m_pLuminanceAutoCheckBox = nullptr;
    QCheckBox* m_pLuminanceAutoPerPixelCheckBox = nullptr;
    QLabel* m_pLuminancePresetsLabel = nullptr;
    QComboBox* m_pLuminancePresetsComboBox = nullptr;
    HDRSlider* m_pLuminanceRSlider = nullptr;
    HDRSlider* m_pLuminanceGSlider = nullptr;
    HDRSlider* m_pLuminanceBSlider = nullptr;
    QLabel* m_pLuminanceColorLabel = nullptr;
    QLabel* m_pLuminanceArrowLabel = nullptr;
    QLabel* m_pLuminanceGrayLabel = nullptr;
    uint32_t* m_puiLuminanceColorBuffer = nullptr;

    HDRSlider* m_pJpegQualitySlider = nullptr;
    QCheckBox* m_pJpegProgressiveCheckBox = nullptr;
    QCheckBox* m_pJpegOptimizeCheckBox = nullptr;
    QLabel* m_pTiffCompressionLabel = nullptr;
    QComboBox* m_pTiffCompressionComboBox = nullptr;
    QLabel* m_pPngCompressionLabel = nullptr;
    QComboBox* m_pPngCompressionComboBox = nullptr;
    QCheckBox* m_pPngInterlacedCheckBox = nullptr;

    QLabel* m_pAutoFirstImageLabel = nullptr;
    QComboBox* m_pAutoFirstImageComboBox = nullptr;
    QCheckBox* m_pSafetyQueriesCheckBox = nullptr;
    QCheckBox* m_pAutoUndoRAWCheckBox = nullptr;
    QCheckBox* m_pAutoUndoHDRpaintCheckBox = nullptr;
    QCheckBox* m_pAutoUndoStencilCheckBox = nullptr;
    QCheckBox* m_pAutoUndoSelectivePaintCheckBox = nullptr;
    QCheckBox* m_pImportPreparationCheckBox = nullptr;

    QPushButton* m_pDefaultButton = nullptr;
    QPushButton* m_pOKButton = nullptr;
    QPushButton* m_pCancelButton = nullptr;
    QPushButton* m_pApplyButton = nullptr;

    QTabWidget* m_pTabWidget = nullptr;

private:
    void buildProgramPage();
    void buildExportPage();
    void buildCalcPage();
    void buildFileformatPage();
    void buildAutomaticsPage();
    void setPicture(QLabel* label, const uint32_t* pixels, int w, int h);

    QString m_sKeptInfoText;       // the info dock's text while the window is open
    bool m_bClosedByButton = false; // OK or Abbrechen closed the window
};

extern HDROptionsWindow* g_pOptionsWindow;
