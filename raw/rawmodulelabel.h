// The preview pictures of the RAW adjust window: every picture that shows the
// current settings applied (the large image view and each exposure
// thumbnail) is a CRawModuleLabel.
//
// A label wants a new preview (SetNeedsCalc), starts the one background
// calculation of the whole program when none runs (StartCalc), shows a
// turning ring of 16 dots once it has waited 500 ms, and shows the result as
// its pixmap when the calculation ends. The calculation (CRawModuleCalcThread)
// develops a copy of an exposure with the record's 200-byte adjustment part
// through CExposureSeries::CalcRAWAdjustOnBuffer, which holds the engine run
// lock; it works only on what StartCalc copied into its parameter (the
// series, the two buffers, the record), never on the window's state.
//
// While a calculation runs the window is in busy mode without an abort
// receiver (CRawModule::DisableControls), so no setting can change and no
// second request can start; each finished calculation sends
// SigUpdate(false, false), and during the refresh that follows the next
// waiting label starts (the image view first, then the visible thumbnails
// from top to bottom).
//
// Work buffers: the image view's and the thumbnails' calculation buffers
// (GetCalcBuffer of the subclasses) and the class-wide ARGB buffer that every
// label converts through; all only grow.
#pragma once

#include "engine/core/RV_records.h"
#include "raw/rawmoduledata.h"
#include "widgets/GUI_BaseLabel.h"

#include <QSize>
#include <QThread>

#include <functional>

class CExposureSeries;
class QTimer;

// The tool tip form of every control of the RAW adjust window: the translated
// key wrapped as "<H3><p>" + text + "</p></H3><p></p>".
inline QString RawModuleToolTip(const QString& text)
{
    return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>");
}

// A 16-bit RGB picture (three samples a pixel, rows packed), not owned.
struct SRawModuleImageParam
{
    SRawModuleImageParam() = default;
    SRawModuleImageParam(unsigned short* buffer, const QSize& size) : pusBuffer(buffer), Size(size) {}
    void Clr()
    {
        pusBuffer = nullptr;
        Size = QSize(0, 0);
    }
    bool IsValid() const { return pusBuffer && Size.width() >= 1 && Size.height() >= 1; }

    unsigned short* pusBuffer = nullptr;
    QSize Size = QSize(0, 0);
};

// What one calculation works on: the series (for its development chain),
// source and target (may be one buffer) and a copy of the settings.
struct SRawModuleCalcThreadParam
{
    bool IsValid() const { return Source.IsValid() && Target.IsValid(); }

    CExposureSeries* pSeries = nullptr;
    SRawModuleImageParam Source;
    SRawModuleImageParam Target;
    SRawModuleData Data;
};

class CRawModuleCalcThread : public QThread
{
    Q_OBJECT

public:
    // The development of one picture; tests install a stand-in (null: the
    // series' chain). Set only while no calculation runs.
    using Calculation = std::function<void(const SRawModuleCalcThreadParam&)>;
    static void SetCalculation(Calculation calculation);

    explicit CRawModuleCalcThread(const SRawModuleCalcThreadParam& param, QObject* parent = nullptr);

protected:
    void run() override;

private:
    const SRawModuleCalcThreadParam m_Param;
};

class CRawModuleLabel : public GUI::CBaseLabel
{
    Q_OBJECT

public:
    static constexpr int iSTART_DELAY_MS = 500;
    static constexpr int iANIMATION_MS = 100;

    CRawModuleLabel(bool thumbnail, QWidget* parent = nullptr);
    ~CRawModuleLabel() override;

    void Init();
    bool NeedsCalc() const { return m_bNeedsCalc; }
    void SetNeedsCalc(bool needsCalc);
    bool IsCalculating() const { return m_bCalculating; }
    bool IsProgressVisible() const { return m_bProgressVisible; }
    int GetProgressPhase() const { return m_iProgressPhase; }
    int GetExposureIdx() const { return m_iExposureIdx; }
    // 0 nothing, 1 the source picture, 2 the calculated picture.
    int GetShownPicture() const { return m_iShownPicture; }
    const SRawModuleImageParam& GetSource() const { return m_Source; }
    const SRawModuleImageParam& GetCalculated() const { return m_Calculated; }

    // Prepares source and target of exposure `exposureIdx` of the window's
    // series and starts the calculation; keeps waiting when one runs, the
    // exposure is missing or busy mode cannot be entered.
    void StartCalc(unsigned int exposureIdx, const SRawModuleData& data);
    void StartCalcThread(const SRawModuleCalcThreadParam& param);
    void ShowCalcImage();
    void ShowSourceImage();
    void ShowImageBuffer(const SRawModuleImageParam& param);

    // Whether a calculation runs anywhere; WaitForCalculation blocks until it
    // has ended and its label has taken the result (GUI thread).
    static bool IsAnyCalculationRunning() { return g_pCalcThread != nullptr; }
    static void WaitForCalculation();

Q_SIGNALS:
    void SigUpdate(bool bUpdateImage, bool bUpdateThumbnails);

public Q_SLOTS:
    void OnProgressTimeout();
    void OnCalcFinished();

protected:
    virtual Helper::CGrowingBuffer<unsigned short>* GetCalcBuffer() = 0;
    virtual void SpecialUpdate(const SRawModuleImageParam& param) = 0;
    void paintEvent(QPaintEvent* e) override;
    // The progress ring inside the dots (image view only).
    void DrawInnerProgress(QPainter& painter, int radius);
    // The busy indicator over whatever the subclass painted.
    void DrawProgress(QPainter& painter);

private:
    const bool m_bThumbnail;
    bool m_bNeedsCalc = false;
    bool m_bCalculating = false;
    bool m_bProgressVisible = false;
    int m_iProgressPhase = 0;
    int m_iExposureIdx = -1;
    int m_iShownPicture = 0;
    SRawModuleImageParam m_Source;
    SRawModuleImageParam m_Calculated;
    QTimer* m_pStartDelayTimer = nullptr;
    QTimer* m_pAnimationTimer = nullptr;

    static CRawModuleCalcThread* g_pCalcThread;
    static CRawModuleLabel* g_pCalcLabel;
    static Helper::CGrowingBuffer<unsigned int> g_uiBitmapBuffer;
};
