// HDRRAWDevelopmentWindow: the RAW development dialog "RAW-Entwicklung",
// the settings a series is loaded with: image type, scale, colour space,
// white balance, EXIF rotation, denoise, exposure optimisation, alignment and
// de-ghosting. The main window shows it modally before a series is loaded
// (when "Fenster immer anzeigen" is on) and from its menu; the batch window
// shows it without blocking and listens to closed().
//
// Record it fills: SRAWDevelopmentState (model/rawdevelopmentstate.h), the
// one the window that builds the dialog hands in (the record the load,
// alignment, de-ghosting and merge read; without one the dialog keeps its own).
// The dialog fills it after reading its settings file, at every close
// (confirm, close box, Escape) and whenever the HDR operator dock hands it
// new de-ghosting values.
//
// Settings file: "rawdev.ini" in the user data folder, 47 keys in the general
// section, each named after the control it stores: Typ1Button .. Typ9Button,
// m_pColorspaceGroupBox, m_pColorspaceComboBox, m_pOrientationCheckBox,
// m_pScaleSpinBox, m_pScaleComboBox, m_pWhiteBalanceGroupBox,
// m_pDenoiseGroupBox, m_pDenoiseQualityButton1..3, m_pDenoiseSlider,
// m_pDenoiseDarkCheckBox, m_pDenoiseHotPixelCheckBox, m_pOptimizeGroupBox,
// m_pOptimizeExposureCheckBox, m_pOptimizeDarkGreyCheckBox,
// m_pOptimizeLightsCheckBox, m_pOptimizeUseSensorDataCheckBox,
// m_pAlignmentGroupBox, m_pAlignmentQualityButton1..4,
// m_pAlignmentAutoCropCheckBox, m_pAlignmentReduceArtifactsComboBox,
// m_pAlignmentDisplacementCheckBox, m_pAlignmentRotateCheckBox,
// m_pAlignmentZoomCheckBox, m_pAlignmentDetailCheckBox,
// m_pAlignmentMicroDetailsCheckBox, m_pAlignmentAlignGeneticCheckBox,
// m_pDeGhostGroupBox, m_pDeGhostLocalCheckBox, m_pDeGhostLocalComboBox,
// m_pDeGhostBlendSlider, m_pDeGhostSlider, m_pDeGhostPanoramaCheckBox,
// m_pShowAgainCheckBox. Read once at construction (a missing key keeps its
// default, a value that does not parse or lies outside a list is ignored),
// written at every close. Sliders are stored as fractions of their range.
// The white balance and the two hidden alignment sliders are not stored.
//
// De-ghost mirror with the HDR operator dock: the dialog sends its de-ghost
// values with deGhostValuesForOperatorDock() on confirm and at every close
// (and on request, MirrorDeGhostToOperatorDock()); the dock connects that
// signal to its own setter, which must set its controls with their signals
// blocked, and connects its change signal to SetDeGhostValuesFromHDROperator,
// which sets this dialog's controls without signals.
#pragma once

#include "model/rawdevelopmentstate.h"
#include "widgets/hdrinfodialog.h"

#include <QMetaType>
#include <QString>

#include <cstdint>
#include <vector>

class HDRSlider;
class HDRWhiteBalanceLabel;
class HDRWhiteBalanceSpinBox;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QVBoxLayout;

// The de-ghosting settings the dialog shares with the HDR operator dock.
struct SRAWDeGhostValues
{
    bool m_bGroup = false;         // de-ghosting on
    bool m_bLocal = true;          // local mode ("use local MTB")
    int m_iLocalMethod = 2;        // 0 landscape/sky .. 3 sports cars/fire
    float m_fIntensity = 0.5f;     // intensity slider as a fraction of 0..200
    float m_fStrength = 49.0f / 99.0f;  // strength slider as a fraction of 1..100
    bool m_bPanorama = false;      // painter panorama mode
};
Q_DECLARE_METATYPE(SRAWDeGhostValues)

class HDRRAWDevelopmentWindow : public HDRInfoDialog
{
    Q_OBJECT

public:
    // `state` is the record the dialog fills (null: one of its own); it
    // outlives the dialog.
    HDRRAWDevelopmentWindow(QWidget* parent, SRAWDevelopmentState* state);
    ~HDRRAWDevelopmentWindow() override;

    // "rawdev.ini" in the user data folder.
    static QString SettingsPath();
    // Lowest and highest colour temperature of the white-balance controls.
    static constexpr int iMIN_KELVIN = 1000;
    static constexpr int iMAX_KELVIN = 16500;

    // 3 if quality button 4 is on, else 2 if button 3, else 1 if button 2,
    // else 0 if button 1, else 1.
    int GetAlignQualityByCheckdState() const;
    // 2 if denoise button 3 is on, else 1 if button 2, else 0 if button 1, else 1.
    int GetDenoiseQualityByCheckdState() const;
    // 1..9 for the first type button that is on, 0 when none is.
    int getImageTypeIndex() const;

    // Around loads of files handed over from outside: copy, uncheck and
    // restore the six checkable groups (colour space, white balance,
    // denoise, optimisation, alignment, de-ghosting). Each updates the record.
    void rememberGroupboxStates();
    void disableAllGroupboxStates();
    void recoverGroupboxStates();

    // The controls as a record; FillState() stores it in the handed record.
    SRAWDevelopmentState CurrentState() const;
    void FillState() const;

    SRAWDeGhostValues DeGhostValues() const;
    // Sends the de-ghost values to the operator dock (deGhostValuesForOperatorDock).
    void MirrorDeGhostToOperatorDock();

    // Set by the confirm button, cleared whenever the dialog is shown.
    bool IsConfirmed() const { return m_ucConfirmed != 0; }
    // Current colour temperature in kelvin; negative = measure from the picture.
    float WhiteBalanceTemperature() const { return m_fWhiteBalanceTemperature; }

public Q_SLOTS:
    void imageTypeClicked();
    void denoiseQualityClicked();
    void alignQualityClicked();
    void alignmentAlgorithmSelected();
    void deGhostLocalClicked();
    void whiteBalanceSelected(int row);
    void whiteBalanceSelected(float kelvin);
    void whiteBalanceSpinboxUpdated();
    void whiteBalanceSpinboxChanged();
    void defaultClicked();
    void confirmClicked();
    // The operator dock's de-ghost controls changed: take them over without
    // signals and update the record.
    void SetDeGhostValuesFromHDROperator(const SRAWDeGhostValues& values);
    void done(int result) override;

Q_SIGNALS:
    void closed();
    // The de-ghost values for the operator dock's controls.
    void deGhostValuesForOperatorDock(const SRAWDeGhostValues& values);
    // The painter panorama mode was set (confirm) or mirrored from the dock.
    void painterPanoramaChanged(bool on);

protected:
    void showEvent(QShowEvent* e) override;

public:
    QGroupBox* m_pImageTypeGroupBox = nullptr;
    QPushButton* m_pTypButton[9] = {};

    QGroupBox* m_pScaleGroupBox = nullptr;
    QDoubleSpinBox* m_pScaleSpinBox = nullptr;
    QComboBox* m_pScaleComboBox = nullptr;

    QGroupBox* m_pColorspaceGroupBox = nullptr;
    QComboBox* m_pColorspaceComboBox = nullptr;

    QGroupBox* m_pWhiteBalanceGroupBox = nullptr;
    QListWidget* m_pWhiteBalanceListWidget = nullptr;
    QLabel* m_pWhiteBalanceMinLabel = nullptr;
    QLabel* m_pWhiteBalanceTextLabel = nullptr;
    HDRWhiteBalanceSpinBox* m_pWhiteBalanceSpinBox = nullptr;
    QLabel* m_pWhiteBalanceMaxLabel = nullptr;
    HDRWhiteBalanceLabel* m_pWhiteBalanceColorLabel = nullptr;

    QGroupBox* m_pOrientationGroupBox = nullptr;
    QCheckBox* m_pOrientationCheckBox = nullptr;

    QGroupBox* m_pDenoiseGroupBox = nullptr;
    QPushButton* m_pDenoiseQualityButton[3] = {};
    HDRSlider* m_pDenoiseSlider = nullptr;
    QCheckBox* m_pDenoiseDarkCheckBox = nullptr;
    QCheckBox* m_pDenoiseHotPixelCheckBox = nullptr;

    QGroupBox* m_pOptimizeGroupBox = nullptr;
    QCheckBox* m_pOptimizeExposureCheckBox = nullptr;
    QCheckBox* m_pOptimizeDarkGreyCheckBox = nullptr;
    QCheckBox* m_pOptimizeLightsCheckBox = nullptr;
    QCheckBox* m_pOptimizeUseSensorDataCheckBox = nullptr;

    QGroupBox* m_pAlignmentGroupBox = nullptr;
    QPushButton* m_pAlignmentQualityButton[4] = {};
    QCheckBox* m_pAlignmentAutoCropCheckBox = nullptr;
    QLabel* m_pAlignmentReduceArtifactsLabel = nullptr;
    QComboBox* m_pAlignmentReduceArtifactsComboBox = nullptr;
    QCheckBox* m_pAlignmentDisplacementCheckBox = nullptr;
    QCheckBox* m_pAlignmentRotateCheckBox = nullptr;
    QCheckBox* m_pAlignmentZoomCheckBox = nullptr;
    QCheckBox* m_pAlignmentDetailCheckBox = nullptr;
    QCheckBox* m_pAlignmentMicroDetailsCheckBox = nullptr;
    HDRSlider* m_pAlignmentAccuracySlider = nullptr;
    HDRSlider* m_pAlignmentSearchRadiusSlider = nullptr;
    QCheckBox* m_pAlignmentAlignGeneticCheckBox = nullptr;

    QGroupBox* m_pDeGhostGroupBox = nullptr;
    QCheckBox* m_pDeGhostLocalCheckBox = nullptr;
    QComboBox* m_pDeGhostLocalComboBox = nullptr;
    HDRSlider* m_pDeGhostBlendSlider = nullptr;
    HDRSlider* m_pDeGhostSlider = nullptr;
    QCheckBox* m_pDeGhostPanoramaCheckBox = nullptr;

    QPushButton* m_pDefaultButton = nullptr;
    QCheckBox* m_pShowAgainCheckBox = nullptr;
    QPushButton* m_pConfirmButton = nullptr;

private:
    enum class EKind
    {
        Bool,
        Combo,
        Spin,
        Slider
    };
    struct SSetting
    {
        QString key;
        EKind kind;
        QWidget* widget;
    };

    void buildImageTypes(QVBoxLayout* layout);
    void buildLeftColumn(QVBoxLayout* column);
    void buildRightColumn(QVBoxLayout* column);
    void buildSettingsTable();
    QListWidgetItem* createListWidgetItem(const QString& text, int kelvin);
    void updateWhiteBalanceColorLabel(float kelvin);
    void selectHiddenWhiteBalanceRow();
    void FromSettings();
    void ToSettings() const;

    std::vector<SSetting> m_vSettings;  // in file order
    std::vector<uint32_t> m_vColorBuffer;
    SRAWDevelopmentState m_sOwnState;
    SRAWDevelopmentState* m_pState;
    float m_fWhiteBalanceTemperature = -1.0f;
    unsigned char m_ucConfirmed = 0;
    bool m_abRememberedGroups[6] = {};
    QString m_sPreviousInfoText;
    bool m_bShowing = false;
};

// The one dialog of the program, set by its constructor.
extern HDRRAWDevelopmentWindow* g_pRAWDevelopment;
