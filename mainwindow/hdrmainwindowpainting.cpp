// Weight-map painting of the main window: the mode around the strokes (the
// paint actions and tool bar, entering and leaving, colour, tool and brush,
// what the preview is told so that it collects strokes) and the strokes
// themselves (one stroke changes the exposures' manual weight maps and merges
// again, off the GUI thread), with the two whole-series commands of the paint
// tool bar (clear every manual weight, automatic ghost removal).
//
// Invariants the slots keep: at most one colour and at most one of the tools
// brush, soften, flat and erase is checked; the stamp is enabled only beside
// brush, soften or flat; exactly one of the five size presets is checked;
// editWeightMapsAct is checked exactly while painting is on.
#include "mainwindow/hdrmainwindow.h"

#include "mainwindow/hdrcalculationrunner.h"
#include "model/exposureseries.h"
#include "model/mainwindowstate.h"
#include "model/rawdevelopmentstate.h"
#include "model/weightmapstroke.h"
#include "operators/hdrpostprocessingdockwidget.h"
#include "services/hdrprogressthread.h"
#include "services/options.h"
#include "settings/hdroptionswindow.h"
#include "views/hdrexposuredockwidget.h"
#include "views/hdrimagepreview.h"
#include "widgets/hdrcursor.h"
#include "widgets/hdrdialogservice.h"
#include "widgets/hdrslider.h"

#include "engine/core/RV_diagnostics.h"
#include "engine/core/RV_settings.h"

#include <QAction>
#include <QCheckBox>
#include <QSignalBlocker>
#include <QToolBar>

#include <algorithm>
#include <sstream>

namespace
{
// Keeps the paint mode in the checked states of the actions, with no second copy. The slots for
// tool, colour and size first change those states and then call startWeightmapPainting, which
// reads them and sets up the preview. A finished stroke arrives in weightDrawEnded, which reads
// them again, finds the exposure through the series dock and runs the stroke and the merge on a
// worker. editWeightMapsFrom enters and leaves the mode, while weightColorSelected brings colours
// and tools into line with the exposures that carry a weight colour.
constexpr float kSizeStep = 1.0f / 33.0f;  // three of the brush slider's 99 steps

// The checked paint colour, 0 red, 1 green, 2 blue; -1 none.
int checkedColour(const QAction* red, const QAction* green, const QAction* blue)
{
    // The numbers match the order of the colour arrays below and are what GetExposureByWeightColor
    // is asked with. Were two colours checked, red would win over green and green over blue.
    return red->isChecked() ? 0 : green->isChecked() ? 1 : blue->isChecked() ? 2 : -1;
}
}  // namespace

// ---------------------------------------------------------------------------
// The brush handed to the preview

void HDRMainWindow::startWeightmapPainting(bool bStart)
{
    // Everything handed to the preview is read afresh from actions and sliders, so callers must
    // change their action first and call this last.
    if (!m_pImagePreview)
        return;
    const bool brush = m_act.paintBrushAct->isChecked(), soften = m_act.paintSoftenAct->isChecked();
    const bool flat = m_act.paintFlatAct->isChecked(), erase = m_act.paintEraseAct->isChecked();
    // A start without a checked tool switches painting off. That is why the colour, size and
    // slider slots can pass true without looking at the tools.
    if (!bStart || !(brush || soften || flat || erase))
    {
        m_pImagePreview->EnablePaintMode(false, QCursor(), 1.0f, 1.0f, 0, 0, 0);
        return;
    }
    const bool stamp = m_act.paintStampAct->isChecked();
    // The eraser has a single cursor because it has no stamp form.
    const QCursor cursor = brush    ? (stamp ? HDRCursor::PaintStamp : HDRCursor::Paint)
                           : soften ? (stamp ? HDRCursor::SmoothStamp : HDRCursor::Smooth)
                           : flat   ? (stamp ? HDRCursor::ClearStamp : HDRCursor::Clear)
                                    : HDRCursor::DeGhost;
    const float size = WeightBrushSize(m_pImagePreview->GetBrushSliderValue());
    const float opacity = WeightBrushOpacity(m_pImagePreview->GetBrushOpacitySliderValue());
    // The colour goes over as three components: green checked gives 0, 255, 0, and no colour gives
    // 0, 0, 0.
    m_pImagePreview->EnablePaintMode(true, cursor, size, opacity, m_act.paintColorRedAct->isChecked() ? 255 : 0,
                                     m_act.paintColorGreenAct->isChecked() ? 255 : 0,
                                     m_act.paintColorBlueAct->isChecked() ? 255 : 0);
}

void HDRMainWindow::brushSliderUpdated()
{
    startWeightmapPainting(true);
}

void HDRMainWindow::brushOpacitySliderUpdated()
{
    startWeightmapPainting(true);
}

void HDRMainWindow::weightSliderUpdated()
{
    // Redraws the result and leaves the preview's brush setup alone, unlike the two sliders above.
    showResultImage();
}

// ---------------------------------------------------------------------------
// Tools

namespace
{
// The other tools off; the stamp enabled when the tool allows it, else unchecked and disabled.
void chooseTool(std::initializer_list<QAction*> others, QAction* stamp, bool stampAllowed)
{
    // setChecked does not emit triggered, so slots connected to that signal do not run while the
    // other tools are cleared.
    for (QAction* a : others)
        a->setChecked(false);
    // A disabled action can stay checked, and the code that picks the cursor and builds the stroke
    // looks at the check. It therefore has to be cleared as well as disabled.
    if (!stampAllowed)
        stamp->setChecked(false);
    stamp->setEnabled(stampAllowed);
}
}  // namespace

void HDRMainWindow::paintBrush()
{
    // The click has already toggled the action when this runs. Switched on, it displaces the other
    // tools; switched off, no tool remains, so the list is empty and just the stamp is disabled.
    if (m_act.paintBrushAct->isChecked())
        chooseTool({m_act.paintSoftenAct, m_act.paintFlatAct, m_act.paintEraseAct}, m_act.paintStampAct, true);
    else
        chooseTool({}, m_act.paintStampAct, false);
    // Passes the tool's own state: switching the brush off also ends stroke collection in the
    // preview.
    startWeightmapPainting(m_act.paintBrushAct->isChecked());
}

void HDRMainWindow::paintSoften()
{
    // weightColorSelected also calls this directly to apply a tool that is still checked, so it
    // must give the same result when repeated.
    if (m_act.paintSoftenAct->isChecked())
        chooseTool({m_act.paintBrushAct, m_act.paintFlatAct, m_act.paintEraseAct}, m_act.paintStampAct, true);
    else
        chooseTool({}, m_act.paintStampAct, false);
    startWeightmapPainting(m_act.paintSoftenAct->isChecked());
}

void HDRMainWindow::paintFlat()
{
    if (m_act.paintFlatAct->isChecked())
        chooseTool({m_act.paintBrushAct, m_act.paintSoftenAct, m_act.paintEraseAct}, m_act.paintStampAct, true);
    else
        chooseTool({}, m_act.paintStampAct, false);
    // Comes after chooseTool, because the cursor depends on the stamp state set there.
    startWeightmapPainting(m_act.paintFlatAct->isChecked());
}

void HDRMainWindow::paintErase()
{
    // The eraser works on the target alone: never with the stamp.
    if (m_act.paintEraseAct->isChecked())
        chooseTool({m_act.paintBrushAct, m_act.paintSoftenAct, m_act.paintFlatAct}, m_act.paintStampAct, false);
    else
        chooseTool({}, m_act.paintStampAct, false);
    startWeightmapPainting(m_act.paintEraseAct->isChecked());
}

void HDRMainWindow::paintStamp()
{
    // The stamp modifies a tool and is none itself. It changes the cursor here, and
    // weightDrawEnded copies it into the stroke.
    startWeightmapPainting(true);
}

void HDRMainWindow::weightDrawQuit()
{
    // Clears the tools but leaves the colour and editWeightMapsAct alone, so the paint mode stays
    // on with nothing selected. endPaintMode is the way to leave the mode.
    m_act.paintBrushAct->setChecked(false);
    m_act.paintStampAct->setChecked(false);
    m_act.paintStampAct->setEnabled(false);
    m_act.paintSoftenAct->setChecked(false);
    m_act.paintFlatAct->setChecked(false);
    m_act.paintEraseAct->setChecked(false);
    startWeightmapPainting(false);
}

// ---------------------------------------------------------------------------
// Colour and brush size

void HDRMainWindow::paintColorSelect()
{
    // sender() is null when no signal led here. The checks then stay as they are and just the
    // preview is refreshed.
    auto* clicked = qobject_cast<QAction*>(sender());
    QAction* const colours[] = {m_act.paintColorRedAct, m_act.paintColorGreenAct, m_act.paintColorBlueAct};
    if (clicked && std::find(std::begin(colours), std::end(colours), clicked) != std::end(colours))
    {
        // A colour cannot be switched off by clicking it.
        if (clicked->isChecked())
        {
            // With red checked, a click on green arrives with both checked, and red is cleared
            // here. A second click on green arrives with it unchecked, and the branch below checks
            // it again.
            for (QAction* a : colours)
                if (a != clicked)
                    a->setChecked(false);
        }
        else
            clicked->setChecked(true);
    }
    startWeightmapPainting(true);
}

void HDRMainWindow::paintSizePlusMinus()
{
    HDRSlider* slider = m_pImagePreview ? m_pImagePreview->BrushSlider() : nullptr;
    if (slider)
    {
        // The value stays between 0 and 1: from 0.50 one step up gives about 0.53, from 0.99 it
        // stops at 1, and from 0.02 one step down stops at 0. Another sender leaves the slider
        // unchanged.
        const float now = slider->GetValueF();
        if (sender() == m_act.paintSizeMinusAct)
            slider->SetValueF(std::max(now - kSizeStep, 0.0f));
        else if (sender() == m_act.paintSizePlusAct)
            slider->SetValueF(std::min(now + kSizeStep, 1.0f));
    }
    startWeightmapPainting(true);
}

void HDRMainWindow::paintSizeSelect()
{
    QAction* const presets[] = {m_act.paintSizeSmallAct, m_act.paintSizeSmallMediumAct, m_act.paintSizeMediumAct,
                                m_act.paintSizeMediumLargeAct, m_act.paintSizeLargeAct};
    auto* clicked = qobject_cast<QAction*>(sender());
    if (clicked && std::find(std::begin(presets), std::end(presets), clicked) != std::end(presets))
    {
        // Checks the preset again if the click has just unchecked it, so one preset stays
        // selected.
        clicked->setChecked(true);
        for (QAction* a : presets)
            if (a != clicked)
                a->setChecked(false);
    }
    startWeightmapPainting(true);
}

// The painter panorama mode is the engine's setting (the RAW development
// window changes it); the strokes read it. These hooks have nothing to show.
void HDRMainWindow::paintPanoramaClicked() {}
void HDRMainWindow::SetPaintPanoramaActionByMode() {}
void HDRMainWindow::SetPaintPanoramaButtonState(bool) {}

// ---------------------------------------------------------------------------
// Entering and leaving

void HDRMainWindow::editWeightMaps()
{
    editWeightMapsFrom(sender(), true);
}

void HDRMainWindow::editWeightMaps(bool bToolBarPaintVisible)
{
    // When called directly, as from weightColorSelected, sender() is the sender of the slot now
    // running, or null. Such a source counts as entering the mode below.
    editWeightMapsFrom(sender(), bToolBarPaintVisible);
}

void HDRMainWindow::editWeightMapsFrom(QObject* source, bool bToolBarPaintVisible)
{
    RV_UI_SetDisplayGammaHDRMode(1);
    // isVisibleTo asks whether the bar would show if this window were shown, so a main window that
    // is itself hidden does not distort the answer.
    const bool shown = m_act.toolBarPaint->isVisibleTo(this);
    if (source == m_act.toolBarPaint)
    {
        // Hiding the tool bar by code (full screen, hiding all sub-windows)
        // leaves the mode as it is; showing it again re-applies it.
        if (shown != bToolBarPaintVisible)
            return;
    }
    else if (shown != bToolBarPaintVisible)
    {
        // The undo step is taken before anything changes. The action's slot passes true: on
        // entering, the bar is still hidden, so the values differ and the step and the count are
        // made; on leaving, the bar is still shown, the values agree and both are skipped.
        const QCheckBox* undo = m_pOptionsWindow ? m_pOptionsWindow->m_pAutoUndoHDRpaintCheckBox : nullptr;
        if (undo && undo->isChecked())
            setUndo();
        countUse("m_iHDRPainterOpened");
    }
    m_pImagePreview->DisableShowLimits();
    m_pImagePreview->EnableShowHeatmap();
    updateExposureDisplay(false, true, false);

    // Only editWeightMapsAct can leave the mode, when it is unchecked. Any other source, including
    // null, enters or applies it again.
    const bool enter = source == m_act.editWeightMapsAct ? m_act.editWeightMapsAct->isChecked() : true;
    if (enter)
    {
        // Switches to the exposure stage before the colours are dealt with.
        if (!IsExposureStage())
            editExposureLatitude();
        // Must precede weightColorSelected, which enables a colour only if an exposure carries it.
        if (source == m_act.editWeightMapsAct && m_pExposureSeriesDock)
            m_pExposureSeriesDock->AutoSelectWeightColors();
        // With true, weightColorSelected could call editWeightMaps again when the action is
        // unchecked; false rules out that recursion.
        weightColorSelected(false);
    }
    else
        startWeightmapPainting(false);

    {
        // Without the blocker, the bar's visibility signal could lead back into this function with
        // the bar as source. The inner braces end the blocking right after the change.
        const QSignalBlocker blocker(m_act.toolBarPaint);
        // Visibility follows the action and not the parameter, which is used above to detect a
        // change.
        m_act.toolBarPaint->setVisible(m_act.editWeightMapsAct->isChecked());
    }
    // Has to follow setVisible, since it tests the new state: once the bar is hidden, the
    // exposures lose their weight colours.
    if (!m_act.toolBarPaint->isVisibleTo(this) && m_pExposureSeriesDock)
        m_pExposureSeriesDock->ClearAllWeightColors();
    if (!m_act.postProcessingAct->isChecked())
        updateExposureDisplay(true, true, false);
    if (m_pExposureSeriesDock)
    {
        m_pExposureSeriesDock->raise();
        m_pExposureSeriesDock->show();
    }
    UpdateCompareWindow();
}

void HDRMainWindow::endPaintMode()
{
    // A trigger toggles the check and emits triggered, as a click does, whereas setChecked would
    // just clear the check. The test for checked is needed because a trigger on an unchecked
    // action would switch it on.
    if (m_act.editWeightMapsAct && m_act.editWeightMapsAct->isChecked())
        m_act.editWeightMapsAct->activate(QAction::Trigger);
}

void HDRMainWindow::weightColorSelected(bool bStartPaintMode)
{
    if (!m_pExposureSeriesDock)
        return;
    QAction* const colours[] = {m_act.paintColorRedAct, m_act.paintColorGreenAct, m_act.paintColorBlueAct};
    // A colour that no exposure carries cannot be picked, since a stroke in it would have no
    // target.
    for (int c = 0; c < 3; ++c)
        colours[c]->setEnabled(m_pExposureSeriesDock->GetExposureByWeightColor(c) != nullptr);

    // Stays true when no colour is checked, and becomes true when the checked one has just been
    // disabled. With red checked but no longer assigned and green and blue available, green is
    // chosen.
    bool choose = true;
    for (QAction* a : colours)
        if (a->isChecked())
            choose = !a->isEnabled();
    // Takes the first enabled colour in the order red, green, blue. That one is unchecked at this
    // point, so the trigger toggles it on.
    if (choose)
        for (QAction* a : colours)
            if (a->isEnabled())
            {
                a->activate(QAction::Trigger);  // checks it; paintColorSelect unchecks the others
                break;
            }

    const bool anyColour = std::any_of(std::begin(colours), std::end(colours), [](QAction* a) { return a->isEnabled(); });
    // Without a colour there is no exposure to paint on, so the tools are cleared along with being
    // disabled. The return comes before the mode is started below; editWeightMapsAct keeps its
    // state.
    if (!anyColour)
    {
        for (QAction* a : {m_act.paintBrushAct, m_act.paintStampAct, m_act.paintSoftenAct, m_act.paintFlatAct, m_act.paintEraseAct})
        {
            a->setChecked(false);
            a->setEnabled(false);
        }
        startWeightmapPainting(false);
        showResultImage();
        return;
    }
    // The tools are enabled again here. This suffices after the branch above, because it unchecked
    // them too and the next call with a colour therefore arrives here.
    if (!m_act.paintBrushAct->isChecked() && !m_act.paintSoftenAct->isChecked() && !m_act.paintFlatAct->isChecked() &&
        !m_act.paintEraseAct->isChecked())
    {
        for (QAction* a : {m_act.paintBrushAct, m_act.paintSoftenAct, m_act.paintFlatAct, m_act.paintEraseAct})
            a->setEnabled(true);
        m_act.paintStampAct->setEnabled(false);
    }
    else if (m_act.paintBrushAct->isChecked())
        paintBrush();
    else if (m_act.paintSoftenAct->isChecked())
        paintSoften();
    else if (m_act.paintEraseAct->isChecked())
        paintErase();
    else
        paintFlat();

    // The action must be checked first, because editWeightMaps sets the bar's visibility from it.
    // The nested call back to this function passes false and so ends there.
    if (bStartPaintMode && !m_act.editWeightMapsAct->isChecked())
    {
        m_act.editWeightMapsAct->setChecked(true);
        editWeightMaps(true);
    }
    showResultImage();
}

// ---------------------------------------------------------------------------
// Strokes

void HDRMainWindow::weightDrawEnded(QVarLengthArray<QPoint> PointList, f32 fBrushSize, f32 fBrushOpacity)
{
    // A stroke that ends while a merge runs waits for it; strokes are never merged into one another.
    if (m_recompute.Defer(QString(), [=] { weightDrawEnded(PointList, fBrushSize, fBrushOpacity); }))
        return;
    // Collects what the worker needs on the GUI thread, so the job itself reads no widget. A
    // deferred stroke carries just its points, size and opacity; colour, tool and zoom are read
    // when it finally runs.
    SWeightStroke stroke;
    stroke.fPreviewScale = RV_UI_GetPreviewScalingFactor();
    const float zoom = m_pImagePreview->ZoomSlider() ? m_pImagePreview->ZoomSlider()->GetValueF() : 0.0f;
    stroke.fZoom = WeightStrokeZoom(zoom, RV_UI_GetImageSizeMode());
    {
        std::ostringstream line;
        line << "Size: " << fBrushSize << " - Opacity: " << fBrushOpacity << "\n";
        RV_Diag(RV_DIAG_INFO, "%s", line.str().c_str());
    }
    const int colour = checkedColour(m_act.paintColorRedAct, m_act.paintColorGreenAct, m_act.paintColorBlueAct);
    CExposure* target =
        (m_pExposureSeries && m_pExposureSeriesDock) ? m_pExposureSeriesDock->GetExposureByWeightColor(colour) : nullptr;
    // Tested before anything changes. The dock may give no exposure, as for a colour nobody
    // carries, and one it does give must still belong to the series before the worker uses the
    // pointer.
    if (!target || !m_pExposureSeries->Exists(target))
        return;
    if (m_act.paintBrushAct->isChecked())
        stroke.eTool = EWeightTool::Brush;
    else if (m_act.paintSoftenAct->isChecked())
        stroke.eTool = EWeightTool::Soften;
    else if (m_act.paintFlatAct->isChecked())
        stroke.eTool = EWeightTool::Flat;
    else if (m_act.paintEraseAct->isChecked())
        stroke.eTool = EWeightTool::Erase;
    else
        return;
    // The eraser ignores the stamp even if it were checked, in line with paintErase.
    stroke.bStamp = m_act.paintStampAct->isChecked() && stroke.eTool != EWeightTool::Erase;
    stroke.vPoints.reserve(PointList.size());
    for (const QPoint& p : PointList)
        stroke.vPoints.append(p);
    stroke.fBrushSize = fBrushSize;
    stroke.fOpacity = fBrushOpacity;
    stroke.bPreviewMode = COptions::getInstance()->m_bPreviewMode;
    stroke.bPanorama = RV_UI_GetPainterPanoramaMode() == 1;

    // One run per stroke: the dabs, then the merge, both on the worker.
    CExposureSeries* series = m_pExposureSeries;
    // The dock's visibility and the merge settings are taken here, before the worker starts.
    m_records.window.m_bPostProcessingDockVisible = m_pPostProcessingDockWidget->isVisibleTo(this);
    series->TakeMergeSettings();
    bool merged = false;
    {
        // The progress object lives until the closing brace, so it is gone before the display is
        // updated.
        HDRProgressThread progress(1, getProgressThreadDelay());
        series->HasStateChanged(true);
        const bool force = m_recompute.ForcedMergePending();
        // The job captures locals by reference and merged is read right afterwards, so Run must
        // not return before the job has ended.
        m_recompute.Runner()->Run(
            [&] {
                // The stroke has to change the weights before HDR runs, or the merge would show
                // the result without it.
                ApplyWeightStroke(*series, target, stroke);
                merged = series->HDR(force, true);
            },
            false);
    }
    // The controller hears of a finished merge only when HDR returned true. The display is updated
    // in both cases.
    if (merged)
        m_recompute.MergeDone();
    updateExposureDisplay(true, true, true);
}

// ---------------------------------------------------------------------------
// Whole-series commands

namespace
{
bool confirmed(HDRMainWindow* w, const QString& title, const QString& text)
{
    // Without an options window, or with the safety queries switched off, the answer is yes and no
    // box appears.
    const QCheckBox* safety = w->OptionsWindow() ? w->OptionsWindow()->m_pSafetyQueriesCheckBox : nullptr;
    if (!safety || !safety->isChecked())
        return true;
    HDRDialogService::SQuestionRequest q;
    q.parent = w;
    q.icon = QMessageBox::Question;
    q.title = title;
    q.text = text;
    q.yesText = HDRMainWindow::tr("Ja");
    q.noText = HDRMainWindow::tr("Nein");
    // No is the default button, so confirming the box without choosing does not discard the
    // weights.
    q.yesIsDefault = false;
    q.styleSheet = QStringLiteral("QPushButton{min-width:50px; min-height: 20px}");
    return HDRDialogService::Ask(q);
}
}  // namespace

void HDRMainWindow::paintEraseFull()
{
    // Capturing this alone is enough, because the function reads its state when it runs; a stroke
    // has to capture its data.
    if (m_recompute.Defer(QStringLiteral("paintEraseFull"), [this] { paintEraseFull(); }))
        return;
    // The check marks a pending request. It is cleared on each way out below, so a later call
    // without a new click does nothing.
    if (!m_act.paintFullEraseAct->isChecked())
        return;
    if (!confirmed(this, tr("Weightmaps löschen"), tr("Sollen die aktuellen Gewichte wirklich gelöscht werden?")))
    {
        m_act.paintFullEraseAct->setChecked(false);
        return;
    }
    if (m_pExposureSeries)
    {
        HDRProgressThread progress(1, 0);
        // The weights are cleared before the forced update, so the new result is calculated
        // without them. The progress object spans both steps.
        m_pExposureSeries->ClearManualWeightmaps();
        operatorUpdatedForced();
    }
    m_act.paintFullEraseAct->setChecked(false);
}

void HDRMainWindow::paintDeGhostFull()
{
    if (m_recompute.Defer(QStringLiteral("paintDeGhostFull"), [this] { paintDeGhostFull(); }))
        return;
    // The same check as in paintEraseFull: it is read after any deferral, so a request that has
    // been unchecked meanwhile is dropped.
    if (!m_act.paintFullDeGhostAct->isChecked())
        return;
    if (!confirmed(this, tr("automatische Geisterbildkorrektur"),
                   tr("Sollen die aktuellen Gewichte wirklich gelöscht und durch eine automatische "
                      "Geisterbildkorrektur ersetzt werden?")))
    {
        m_act.paintFullDeGhostAct->setChecked(false);
        return;
    }
    m_series.RunFullDeGhost();
    // Unchecked again so that the next click checks the action and passes the test above.
    m_act.paintFullDeGhostAct->setChecked(false);
}
