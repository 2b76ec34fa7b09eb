// CRawModule: the modal "Raw Adjust Window" in which the user develops the
// exposures of the current series with photo-development settings while a
// preview shows the result. The window changes no exposure itself: "Anwenden"
// hands the current record's 200-byte adjustment part to the host
// (IRawModuleHost::RawModuleApply), which applies it to every exposure.
//
// The window is the hub of its parts: the exposure strip (left), the profile
// bar over the image view (middle), and in the right column the options, the
// histogram and grid controls, the group selector and the slider panel. Its
// size is fixed at fWINDOW_SCALE of the screen (the default screen's, or the
// one given to the constructor), truncated. It owns the current
// record (the only copy the parts edit: the slider panel changes single
// values, only the window replaces the whole record) and the busy mode.
// g_pRawModule points at the one instance; the parts reach the record, the
// default record and each other through it.
//
// Busy mode (DisableControls / EnableControls): while a preview calculation
// runs or the white-balance pipette waits for a click, the window filters the
// whole application's input and shows the forbidden cursor. Keys, wheel,
// double clicks, focus, tool tips and hovering are swallowed; mouse presses,
// releases and moves reach only the abort receiver (the pipette's image
// view), and a press anywhere else sends SigAbort first. Escape cancels: it
// sends SigAbort when there is a receiver, and during a calculation it closes
// the window as soon as the calculation has ended. Leaving busy mode restores
// the cursor and removes the filter on every path (also when the window is
// destroyed busy).
//
// Settings keys: none; the window keeps nothing between program runs.
#pragma once

#include "engine/core/RV_records.h"
#include "raw/rawmoduledata.h"

#include <QDialog>
#include <QSize>

class CExposureSeries;
class CRawModuleControls;
class CRawModuleExposureSeries;
class CRawModuleImage;
class CRawModuleOptions;
class CRawModuleProfileControls;
class CRawModuleSelector;
class CRawModuleTopControls;
class CShortcutHelper;
class IRawModuleHost;
class QBoxLayout;
class QPushButton;

class CRawModule : public QDialog
{
    Q_OBJECT

public:
    static constexpr float fWINDOW_SCALE = 0.85f;

    // `screen`: the screen size the window is sized for; empty: the default
    // screen's geometry.
    explicit CRawModule(QWidget* parent, const QSize& screen = QSize());
    ~CRawModule() override;

    // The window size for a screen of `screen`: fWINDOW_SCALE times each
    // side, truncated.
    static QSize CalcWindowSize(const QSize& screen);

    void SetHost(IRawModuleHost* host) { m_pHost = host; }
    // The host's current series, null without one.
    CExposureSeries* GetSeries() const;

    // Runs the window modally over the host's series; on acceptance the
    // 200-byte record goes to the host.
    void Show();
    // What Show does before the modal loop: every part re-initialised over
    // the host's series; false (nothing done) without a series or exposure.
    bool InitParts();
    void CreateShortcuts(CShortcutHelper* shortcuts);
    void Update(bool bUpdateImage, bool bUpdateThumbnails);
    void UpdateControls();
    void CreatePageControls(QBoxLayout* row);

    bool DisableControls(QObject* receiver);
    void EnableControls();
    bool IsBusy() const { return m_bBusy; }

    SRawModuleData& GetCurrentData() { return m_CurrentData; }
    const SRawModuleData& GetCurrentData() const { return m_CurrentData; }

    CRawModuleExposureSeries* GetExposureSeries() const { return m_pExposureSeries; }
    CRawModuleOptions* GetOptions() const { return m_pOptions; }
    CRawModuleTopControls* GetTopControls() const { return m_pTopControls; }
    CRawModuleSelector* GetSelector() const { return m_pSelector; }
    CRawModuleControls* GetControls() const { return m_pControls; }
    CRawModuleProfileControls* GetProfileControls() const { return m_pProfileControls; }
    CRawModuleImage* GetImage() const { return m_pImage; }
    QPushButton* GetResetButton() const { return m_pResetButton; }
    QPushButton* GetApplyButton() const { return m_pApplyButton; }
    QPushButton* GetCloseButton() const { return m_pCloseButton; }

Q_SIGNALS:
    void SigAbort();

public Q_SLOTS:
    void OnUpdate(bool bUpdateImage, bool bUpdateThumbnails);
    void OnProfileDataSet(bool bOpenModifiedGroups, bool bUpdateImages);
    void OnResetToDefaults();
    void OnFinish();
    void OnClose();
    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

private:
    int m_iWindowWidth = 0;
    int m_iWindowHeight = 0;
    bool m_bBusy = false;
    // Escape arrived during a calculation: close when busy mode ends.
    bool m_bClosePending = false;
    CRawModuleExposureSeries* m_pExposureSeries = nullptr;
    CRawModuleOptions* m_pOptions = nullptr;
    CRawModuleTopControls* m_pTopControls = nullptr;
    CRawModuleSelector* m_pSelector = nullptr;
    CRawModuleProfileControls* m_pProfileControls = nullptr;
    CRawModuleControls* m_pControls = nullptr;
    CRawModuleImage* m_pImage = nullptr;
    QPushButton* m_pResetButton = nullptr;
    QPushButton* m_pApplyButton = nullptr;
    QPushButton* m_pCloseButton = nullptr;
    QObject* m_pAbortReceiver = nullptr;
    IRawModuleHost* m_pHost = nullptr;
    SRawModuleData m_CurrentData;
};

extern CRawModule* g_pRawModule;
