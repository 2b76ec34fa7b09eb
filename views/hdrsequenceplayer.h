// CSequencePlayer: the modal "Sequence Player" dialog. It plays the exposures
// of the current series as one continuous cross-fade: a play position 0..1
// runs over the whole series, and at every position the picture shows two
// neighbouring exposures blended by the share of the way from the first to
// the second. Below the picture a strip shows all exposures with a white
// line at the position; pressing and dragging on it scrubs. The user chooses
// the play mode (ping-pong, forward, backward), the speed, a smooth
// cross-fade or a cut at the midpoint, and a weight blend with which the
// engine brightens or darkens the picture by the exposures' weight maps.
// While the mouse is over the picture or the strip the file name of the
// exposure that dominates the picture is written over it.
//
// SPlayParam holds the play parameters, SSequenceMetric maps the position
// onto a pair of exposures and their blend fraction. A 10 ms timer advances
// the position by the real elapsed time of the clock (the engine clock,
// replaceable for tests); the picture is rendered at most once per 50 ms of
// accumulated tick time, on the GUI thread under the engine run lock.
//
// The series comes from the host (IViewWindowHost).
#pragma once

#include "services/TW_Helper.h"
#include "views/hdrviewwindowhost.h"
#include "widgets/GUI_BaseLabel.h"

#include <QDialog>
#include <QRectF>
#include <QString>

#include <functional>

class CExposureSeries;
class CSequencePlayer;
class HDRSlider;
class QButtonGroup;
class QPushButton;
class QTimer;

struct SPlayParam
{
    enum EPlayMode : int32_t
    {
        ePM_PINGPONG = 0,
        ePM_FORWARD = 1,
        ePM_BACKWARD = 2,
        ePM_NONE = 3,
    };

    static constexpr float fREFRESH_INTERVAL = 10.0f;  // ms between timer ticks
    static constexpr float fIMAGE_INTERVAL = 50.0f;    // ms of tick time between two pictures
    static constexpr float fDEFAULT_WEIGHT_BLEND_REL = 0.75f;
    static constexpr float fSPEED_MIN = 0.2f;
    static constexpr float fSPEED_MAX = 500.0f;
    static constexpr EPlayMode eDEFAULT_MODE = ePM_PINGPONG;
    static constexpr bool bDEFAULT_IMAGE_BLEND = true;

    SPlayParam() { Reset(); }
    void Reset();
    void SetDefault();
    bool IsDefault() const;
    void SetPlayMode(EPlayMode mode);
    // The speed range for n exposures; n <= 1 resets.
    void Init(int n);
    float SpeedToPercent(float speed) const;
    float PercentToSpeed(float percent) const;
    static QString ToString(EPlayMode mode);
    static EPlayMode FromString(const QString& text);

    EPlayMode m_eMode = ePM_PINGPONG;
    bool m_bImageBlend = true;
    float m_fSpeed = 0.0f;      // exposures per second
    float m_fDirection = 1.0f;  // +1 towards 1, -1 towards 0
    float m_fPosition = 0.0f;   // 0..1 over the whole series
    float m_fWeightBlend = 0.75f;
    float m_fSpeedMin = fSPEED_MIN;
    float m_fSpeedMax = fSPEED_MAX;
    float m_fSpeedDefault = 0.0f;
};

struct SSequenceMetric
{
    SSequenceMetric() { Reset(); }
    void Reset();
    void Init(int n);
    bool IsIdxValid(unsigned int index) const { return index < m_uiCount; }
    bool IsValid() const;
    void SetImageIdx(unsigned int index);
    // The pair and fraction of a play position.
    void Update(float position);

    uint32_t m_uiFirst = 0;
    uint32_t m_uiSecond = 0;
    float m_fFraction = 0.0f;
    float m_fStepPerMs = 0.0f;
    uint32_t m_uiTotalSteps = 0;
    uint32_t m_uiCount = 0;  // exposures of the series
};

class CSequenceImageLabel : public GUI::CBaseLabel
{
    Q_OBJECT

public:
    static constexpr float fBORDER_SIZE = 3.0f;

    explicit CSequenceImageLabel(CSequencePlayer* player);
    void Reset();
    void Update();
    bool IsShowingFileName() const { return m_bShowFileName; }
    const QRectF& PictureRect() const { return m_PictureRect; }
    // The text written over the picture (empty without a valid pair).
    QString FileNameText() const;

public Q_SLOTS:
    void OnShowFileName(bool bState);

protected:
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void DrawFileName(QPainter& painter);

    CSequencePlayer* m_pPlayer;
    bool m_bShowFileName = false;
    QRectF m_PictureRect;
    Helper::CGrowingBuffer<unsigned int> m_Buffer;
};

class CSequenceTimelineLabel : public GUI::CBaseLabel
{
    Q_OBJECT

public:
    static constexpr float fBORDER_SIZE = 3.0f;

    explicit CSequenceTimelineLabel(CSequencePlayer* player);
    void Reset();
    void Update();
    float GetTimelinePosRel(const QPoint& p) const;
    float GetTimelinePos() const;
    bool IsHitting(const QPoint& p) const;
    bool IsDragging() const { return m_bDragging; }
    const QRectF& PictureRect() const { return m_PictureRect; }

Q_SIGNALS:
    void SigShowFileName(bool);
    void SigSequencePosRel(float);

public Q_SLOTS:
    void OnUpdateTimeline();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    CSequencePlayer* m_pPlayer;
    bool m_bUpdatePending = false;
    bool m_bDragging = false;
    QRectF m_PictureRect;
    Helper::CGrowingBuffer<unsigned int> m_Buffer;
};

class CSequencePlayer : public QDialog
{
    Q_OBJECT

public:
    static constexpr float fWINDOW_SCALE = 0.5f;

    // The screen size decides the picture's size (half of it); an empty size
    // takes the primary screen's.
    explicit CSequencePlayer(QWidget* parent, QSize screen = QSize());
    ~CSequencePlayer() override;

    void SetHost(IViewWindowHost* host) { m_pHost = host; }
    // Milliseconds of a steady clock; the engine clock unless replaced.
    void SetClock(std::function<double()> clock) { m_fnClock = std::move(clock); }

    int Show();
    void Clear();
    void Reset();
    bool IsEnabled() const;
    void Update(bool bControls, bool bPicture);
    void UpdateControls();

    CExposureSeries* Series() const;
    // The working size of the series' pictures (preview or full).
    QSize WorkingSize() const;
    int ExposureCount() const;

    const SPlayParam& PlayParam() const { return m_Param; }
    const SSequenceMetric& Metric() const { return m_Metric; }
    bool IsPlaying() const { return m_bPlaying; }
    QTimer* Timer() const { return m_pTimer; }
    CSequenceImageLabel* ImageLabel() const { return m_pImageLabel; }
    CSequenceTimelineLabel* TimelineLabel() const { return m_pTimelineLabel; }
    QPushButton* ModeButton(int i) const { return (i >= 0 && i < 3) ? m_pModeButtons[i] : nullptr; }
    QPushButton* PlayButton() const { return m_pPlayButton; }
    QPushButton* DefaultButton() const { return m_pDefaultButton; }
    QPushButton* ImageBlendButton() const { return m_pImageBlendButton; }
    HDRSlider* SpeedSlider() const { return m_pSpeedSlider; }
    HDRSlider* WeightSlider() const { return m_pWeightSlider; }
    // Pictures rendered since construction.
    int PictureCount() const { return m_iPictures; }
    void CountPicture() { ++m_iPictures; }

Q_SIGNALS:
    void SigUpdateTimeline();

public Q_SLOTS:
    void OnTimer();
    void OnDefault();
    void OnFinish();
    void OnPlay();
    void OnEnableImageBlend(bool bState);
    void OnWeightBlendUpdated();
    void OnModeChanged(int iButtonIdx);
    void OnSpeedUpdated();
    void OnSequencePosRel(float fPosRel);

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void CreateTimer();
    void StartTimer();
    void StopTimer();
    void CreateUpperControls(class QVBoxLayout* layout);
    void CreateImage(QVBoxLayout* layout);
    void CreatePlayControls(QVBoxLayout* layout);
    void CreateTimeline(QVBoxLayout* layout);
    void CreatePageControls(QVBoxLayout* layout);
    void InitSequence();
    double now() const;

    int m_iHalfScreenWidth = 0;
    int m_iHalfScreenHeight = 0;
    bool m_bPlaying = false;
    double m_dLastTick = 0.0;
    float m_fSinceLastPicture = 0.0f;
    SPlayParam m_Param;
    SSequenceMetric m_Metric;
    QTimer* m_pTimer = nullptr;
    CSequenceImageLabel* m_pImageLabel = nullptr;
    CSequenceTimelineLabel* m_pTimelineLabel = nullptr;
    QButtonGroup* m_pModeGroup = nullptr;
    QPushButton* m_pImageBlendButton = nullptr;
    QPushButton* m_pPlayButton = nullptr;
    QPushButton* m_pDefaultButton = nullptr;
    QPushButton* m_pCloseButton = nullptr;
    QPushButton* m_pModeButtons[3] = {nullptr, nullptr, nullptr};
    HDRSlider* m_pWeightSlider = nullptr;
    HDRSlider* m_pSpeedSlider = nullptr;
    IViewWindowHost* m_pHost = nullptr;
    std::function<double()> m_fnClock;
    int m_iPictures = 0;
};
