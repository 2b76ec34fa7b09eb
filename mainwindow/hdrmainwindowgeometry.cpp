// The main window's geometry commands: turning, mirroring and flipping the
// exposure series from the preview's tool bar, cropping it in the series
// crop window, the crop-rectangle conversion with its minimum extent, and the
// recompute step after a change of the series' geometry.
#include "mainwindow/hdrmainwindow.h"

#include "engine/core/RV_settings.h"
#include "mainwindow/hdrcalculationrunner.h"
#include "model/cropdata.h"
#include "model/exposureseries.h"
#include "model/seriesalignment.h"
#include "model/mainwindowstate.h"
#include "raw/hdrrawdevelopmentwindow.h"
#include "services/hdrstatistic.h"
#include "widgets/hdrslider.h"
#include "painter/hdrcropwindow.h"
#include "services/hdrprogressthread.h"
#include "views/hdrimagepreview.h"
#include "widgets/hdrdialogservice.h"
#include "operators/hdrpresetsdockwidget.h"

#include <QComboBox>
#include <QCoreApplication>

#include <algorithm>

// A crop rectangle refers to the geometry it was drawn on, so geometryClicked and AlignSeries call
// this before they recompute. Either window may be missing.
void HDRMainWindow::ResetCropWindows()
{
    if (m_pCropWindow)
        m_pCropWindow->Reset();
    if (m_pCropWindowSeries)
        m_pCropWindowSeries->Reset();
}

namespace
{
// One of the four turns of the whole series: every exposure (full-size and
// preview picture and the painted weight maps) is transformed in place, then
// the merge and what follows it are recomputed. Clicks that arrive while a
// calculation runs are all kept, in order (no key: a second turn is never
// folded into the first).
struct STurn
{
    unsigned int category;
    // Holds the untranslated source text. QT_TRANSLATE_NOOP only marks it for extraction;
    // TurnSeries translates it at run time, and both must name the same context, "HDRMainWindow".
    const char* title;
    const char* counter;
    // The member function that does the work on the series, which lets all four commands share
    // TurnSeries.
    void (CExposureSeries::*transform)();
};

// These four descriptions must keep static lifetime, because a deferred turn holds only a
// reference to its description and may run long after the click.
const STurn kRotateLeft = {25, QT_TRANSLATE_NOOP("HDRMainWindow", "Bilddaten werden gedreht"), "m_iRotateLeftClicked",
                           &CExposureSeries::RotateLeft};
const STurn kRotateRight = {25, QT_TRANSLATE_NOOP("HDRMainWindow", "Bilddaten werden gedreht"),
                            "m_iRotateRightClicked", &CExposureSeries::RotateRight};
const STurn kMirror = {26, QT_TRANSLATE_NOOP("HDRMainWindow", "Bilddaten werden gespiegelt"), "m_iHMirrorClicked",
                       &CExposureSeries::Mirror};
const STurn kFlip = {26, QT_TRANSLATE_NOOP("HDRMainWindow", "Bilddaten werden gespiegelt"), "m_iVMirrorClicked",
                     &CExposureSeries::Flip};

void TurnSeries(HDRMainWindow* w, const STurn& turn)
{
    HDRCalculationRunner* runner = w->CalculationRunner();
    // Defer returns true when it has taken the request, which then calls TurnSeries again from the
    // start. Nothing may be counted or shown before this test, or a postponed click would count
    // twice.
    if (runner && runner->Defer(QString(), [w, &turn] { TurnSeries(w, turn); }))
        return;
    HDRProgressThread progress(1, 0);
    HDRProgressThread::OpenCategory(turn.category, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("HDRMainWindow", turn.title));
    HDRProgressThread::AddMessage(turn.category, 0.01f);
    if (w->Statistic())
        w->Statistic()->HandleValue(QLatin1String(turn.counter), 1);
    CExposureSeries* series = w->ExposureSeries();
    // An empty series skips the transformation, but the progress and the call of geometryClicked
    // still follow.
    if (series && !series->m_vExposures.isEmpty())
    {
        auto work = [series, &turn] { (series->*turn.transform)(); };
        // The work goes through the runner when there is one and is called directly otherwise. The
        // recompute below needs the turned pictures, so Run has to be finished with the work when
        // it returns.
        if (runner)
            runner->Run(work, false);
        else
            work();
    }
    HDRProgressThread::AddMessage(turn.category, 0.5f);
    HDRProgressThread::AddMessage(turn.category, 1.0f);
    w->geometryClicked();
}
}  // namespace

void HDRMainWindow::RotateLeft()
{
    TurnSeries(this, kRotateLeft);
}

void HDRMainWindow::RotateRight()
{
    TurnSeries(this, kRotateRight);
}

void HDRMainWindow::Mirror()
{
    TurnSeries(this, kMirror);
}

void HDRMainWindow::Flip()
{
    TurnSeries(this, kFlip);
}

void HDRMainWindow::OnImageCrop()
{
    // Unlike the turns this request has a key, as opening the crop window once is enough however
    // often the button was clicked during a calculation.
    if (m_recompute.Defer(QStringLiteral("OnImageCrop"), [this] { OnImageCrop(); }))
        return;
    countUse("m_iOriginalImageCropOpened");
    if (!m_pCropWindowSeries)
        return;
    // The preset previews would render on the engine while the window renders
    // its view; they start again with the recompute or after a cancel.
    const bool previews = m_pPresetsDockWidget && m_pPresetsDockWidget->isVisibleTo(this);
    if (previews)
        m_pPresetsDockWidget->StopAllPreviews();
    SCropResult result = m_pCropWindowSeries->Show();
    // A cancel leaves the series untouched, so only the previews stopped above need a restart; if
    // none were stopped, none are started.
    if (result.bCancelled)
    {
        if (previews)
            m_pPresetsDockWidget->CreateAllPreviews(true);
        return;
    }
    {
        HDRProgressThread progress(1, 0);
        HDRProgressThread::OpenCategory(24, false);
        HDRProgressThread::SetTitle(tr("Bilddaten werden zugeschnitten"));
        HDRProgressThread::AddMessage(24, 0.0f);
        HDRProgressThread::AddMessage(24, 0.01f);
        CropExposureSeriesFromCropData(&result.CropData);
        HDRProgressThread::AddMessage(24, 0.5f);
        HDRProgressThread::AddMessage(24, 1.0f);
        // Runs even if CropExposureSeriesFromCropData gave up early, so the merge and the display
        // are always refreshed after a confirmed crop.
        geometryClicked();
    }
}

void HDRMainWindow::CropExposureSeriesFromCropData(SCropData* CropData)
{
    if (!CropData || !m_pExposureSeries)
        return;
    int x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    // Mind the order of the outputs: x1, x2, y1, y2 here, but x1, y1, x2, y2 in the call of Resize
    // below.
    const int result = CalcCropRectCoordsFromCropData(CropData, &x1, &x2, &y1, &y2);
    if (result == -2)
        return;
    // -9 is a notice, not a failure: the rectangle has already been enlarged to the minimum
    // extent. The box offers only "Ok", its answer is not read, and the crop goes on.
    if (result == -9)
    {
        HDRDialogService::SQuestionRequest box;
        box.parent = this;
        box.icon = QMessageBox::Warning;
        box.title = tr("Warnung");
        QString text = tr("Gewählter Ausschnitt unterschreitet die Mindestgröße. Ausschnitt wird anpasst");
        // A translation may lack the placeholder, and QString::arg prints a warning when there is
        // nothing to replace.
        if (text.contains(QLatin1String("%1")))
            text = text.arg(iMIN_CROP_EXTENT);
        box.text = text;
        box.noText = tr("Ok");
        box.styleSheet = QStringLiteral("QPushButton{min-width:50px; min-height: 20px}");
        HDRDialogService::Ask(box);
    }
    // Any result other than 0 ends the crop here, so the synthetic exposures and the preview
    // button keep their state.
    if (m_pExposureSeries->Resize(x1, y1, x2, y2, true) != 0)
        return;
    m_pExposureSeries->UpdateSynthetics();
    if (m_pImagePreview)
        m_pImagePreview->SetPreviewButtonVisible(RV_UI_GetPreviewScalingFactor() < 1.0f);
}

// Turns the relative rectangle into pixel edges, where the width is r - l and the right and bottom
// edges are exclusive. Returns 0 for a rectangle used as it is, -9 for an enlarged one and -2
// without crop data or series. Each output pointer may be null.
int HDRMainWindow::CalcCropRectCoordsFromCropData(SCropData* CropData, int* x1, int* x2, int* y1, int* y2)
{
    auto write = [&](int a, int b, int c, int d) {
        if (x1)
            *x1 = a;
        if (x2)
            *x2 = b;
        if (y1)
            *y1 = c;
        if (y2)
            *y2 = d;
    };
    if (!CropData || !m_pExposureSeries)
    {
        write(0, iMIN_CROP_EXTENT, 0, iMIN_CROP_EXTENT);
        return -2;
    }
    const int W = (int)m_pExposureSeries->m_uiWidth;
    const int H = (int)m_pExposureSeries->m_uiHeight;
    const float fw = (float)W, fh = (float)H;
    // The cast cuts off the fraction: with a width of 4001, a left edge of 0.25 gives 1000.25 and
    // so pixel 1000. A right edge of 1.0 gives the full width.
    int l = (int)(CropData->RectRel.Left() * fw);
    int r = (int)(fw * CropData->RectRel.Right());
    int t = (int)(CropData->RectRel.Top() * fh);
    int b = (int)(fh * CropData->RectRel.Bottom());
    l = std::max(l, 0);
    r = std::min(r, W);
    t = std::max(t, 0);
    b = std::min(b, H);
    int result = 0;
    // One pixel more on both sides per pass, only on the free side at an edge;
    // a picture smaller than the minimum ends at its own extent.
    const int minWidth = std::min(iMIN_CROP_EXTENT, W), minHeight = std::min(iMIN_CROP_EXTENT, H);
    // If the minimum were 10, an inner rectangle 50..53 would grow to 49..54, 48..55, 47..56 and
    // 46..57, ending one pixel over the minimum. At the left edge 0..4 grows only to the right and
    // stops at 0..10. The loop ends because minWidth never exceeds W, and 0..W is the widest it
    // can reach.
    while (r - l < minWidth)
    {
        l = std::max(l - 1, 0);
        r = std::min(r + 1, W);
        result = -9;
    }
    while (b - t < minHeight)
    {
        t = std::max(t - 1, 0);
        b = std::min(b + 1, H);
        result = -9;
    }
    write(l, r, t, b);
    return result;
}

void HDRMainWindow::geometryClicked()
{
    // TurnSeries and OnImageCrop have their own deferral, but this method can also be reached
    // while a calculation is running, so it tests again.
    if (m_recompute.Defer(QStringLiteral("geometryClicked"), [this] { geometryClicked(); }))
        return;
    if (!m_pExposureSeries)
        return;
    ResetCropWindows();
    // The stage is read once, before the merge, so the step count, the display update and the
    // early return all agree on it.
    const bool exposureStage = IsExposureStage();
    HDRProgressThread progress(exposureStage ? 1 : 4, getProgressThreadDelay());
    m_pExposureSeries->HasStateChanged(true);
    // Must come before RunMerge, since it applies to the merge that follows.
    m_recompute.ForceNextMerge();
    m_recompute.RunMerge(true);
    updateExposureDisplay(true, exposureStage, true);
    // The exposure stage shows the merge itself and is done here. The tone-mapping stage goes on
    // to recreate all preset previews from the new merge.
    if (exposureStage)
        return;
    HDRProgressThread::OpenCategory(5, false);
    HDRProgressThread::OpenCategory(12, false);
    HDRProgressThread::OpenCategory(13, false);
    HDRProgressThread::AddMessage(5, tr("Berechne Post Processing"), 0);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Tonemapping"));
    m_pCurrentPostProcessing = nullptr;
    if (m_pPresetsDockWidget)
        m_pPresetsDockWidget->CreateAllPreviews(true);
    if (m_pImagePreview)
        m_pImagePreview->SetRefreshButtonEnabled(false);
}

// ---------------------------------------------------------------------------
// Alignment commands of the preview's tool bar: one alignment of the series
// with one correction and the RAW development dialog's alignment settings,
// then a fresh merge.

namespace
{
enum EAlignCorrection
{
    eALIGN_SHIFT,
    eALIGN_ROTATE,
    eALIGN_ZOOM,
    eALIGN_DETAIL
};

// Slider values below 0.5 are lifted onto 0.2..0.5, so that even the lowest
// setting searches and refines a little (the stacking reads them alike).
float AlignmentSliderValue(const HDRSlider* slider)
{
    // A missing slider counts as 0.5, the value at which the lifting ends.
    return HDRSeriesAlignment::DialogSliderValue(slider ? slider->GetValueF() : 0.5f);
}

void AlignSeries(HDRMainWindow* w, EAlignCorrection correction, const char* counter)
{
    HDRCalculationRunner* runner = w->CalculationRunner();
    // The key contains the correction, "align0" for a shift up to "align3" for detail, so waiting
    // requests for different corrections stay apart. The lambda keeps counter as a bare pointer,
    // so callers must pass a string literal.
    if (runner && runner->Defer(QStringLiteral("align") + QString::number(int(correction)),
                                [w, correction, counter] { AlignSeries(w, correction, counter); }))
        return;
    CExposureSeries* series = w->ExposureSeries();
    if (!series)
        return;
    w->ResetCropWindows();
    if (w->Statistic())
        w->Statistic()->HandleValue(QLatin1String(counter), 1);
    const bool exposureStage = w->IsExposureStage();
    HDRProgressThread progress(exposureStage ? 2 : 5, 0);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Bildausrichtung"));
    const HDRRAWDevelopmentWindow* raw = w->RAWDevelopmentWindow();
    // Without a development window both sliders take their default and the artefact choice is
    // index 0.
    const float radius = AlignmentSliderValue(raw ? raw->m_pAlignmentSearchRadiusSlider : nullptr);
    const float accuracy = AlignmentSliderValue(raw ? raw->m_pAlignmentAccuracySlider : nullptr);
    const int artefacts = (raw && raw->m_pAlignmentReduceArtifactsComboBox)
                              ? raw->m_pAlignmentReduceArtifactsComboBox->currentIndex()
                              : 0;
    w->WindowState().m_bPostProcessingDockVisible = !exposureStage;
    // The merge settings are taken over before the work is handed to the runner, so the alignment
    // and the merge inside it already use them.
    series->TakeMergeSettings();
    // Captures locals by reference, so the runner must have finished the work before this function
    // goes on or returns.
    auto work = [&] {
        // The four comparisons set exactly one correction flag: eALIGN_ZOOM gives false, false,
        // true, false.
        series->Align(1, correction == eALIGN_SHIFT, correction == eALIGN_ROTATE, correction == eALIGN_ZOOM,
                      correction == eALIGN_DETAIL, false, radius, accuracy, false, artefacts, false, nullptr, false);
        // The series is marked as changed after the alignment and before the merge, so that the
        // merge starts from the moved pictures.
        series->HasStateChanged(true);
        series->HDR(true, false);
    };
    if (runner)
        runner->Run(work, false);
    else
        work();
    w->updateExposureDisplay(true, exposureStage, true);
    if (exposureStage)
        return;
    HDRProgressThread::OpenCategory(5, false);
    HDRProgressThread::OpenCategory(12, false);
    HDRProgressThread::OpenCategory(13, false);
    HDRProgressThread::AddMessage(5, QCoreApplication::translate("HDRMainWindow", "Berechne Post Processing"), 0);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Tonemapping"));
    // The current post-processing belongs to the result before the alignment and is dropped before
    // new previews are created.
    w->SetCurrentPostProcessing(nullptr);
    if (w->PresetsDock())
        w->PresetsDock()->CreateAllPreviews(true);
    if (w->ImagePreview())
        w->ImagePreview()->SetRefreshButtonEnabled(false);
}
}  // namespace

void HDRMainWindow::alignScrollClicked()
{
    AlignSeries(this, eALIGN_SHIFT, "m_iAlignScrollClicked");
}

void HDRMainWindow::alignRotateClicked()
{
    AlignSeries(this, eALIGN_ROTATE, "m_iAlignRotateClicked");
}

void HDRMainWindow::alignZoomClicked()
{
    AlignSeries(this, eALIGN_ZOOM, "m_iAlignZoomClicked");
}

void HDRMainWindow::alignDetailClicked()
{
    AlignSeries(this, eALIGN_DETAIL, "m_iAlignDetailClicked");
}

void HDRMainWindow::alignMikroClicked() {}
