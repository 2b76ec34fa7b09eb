// The main window as the host of the operator docks and as the toolkit's
// series picture: the docks and widgets reach the window and its series only
// through these two small interfaces.
#include "mainwindow/hdrmainwindow.h"

#include "mainwindow/hdrcalculationrunner.h"
#include "model/exposureseries.h"
#include "operators/hdroperatordockshost.h"
#include "settings/hdroptionswindow.h"
#include "widgets/hdrseriespicture.h"

#include <QCheckBox>

namespace
{
// Forwards the docks' requests to the window and holds no state of its own. Parts of the window
// are fetched anew on each call, so a runner or options window that appears or goes away later is
// taken into account; where one is missing, the methods that need it fall back to a neutral
// answer.
class CMainWindowDocksHost : public IOperatorDocksHost
{
public:
    explicit CMainWindowDocksHost(HDRMainWindow* window) : m_pWindow(window) {}

    CExposureSeries* DocksSeries() const override { return m_pWindow->ExposureSeries(); }
    unsigned short* DocksHDRBuffer(int* width, int* height) override
    {
        return m_pWindow->GetActualHDRBuffer(width, height);
    }
    void DocksMergeAgain(bool forced) override { m_pWindow->UpdateHDRForced(forced); }
    void DeGhostFull() override { m_pWindow->DeGhostFull(); }
    void DeGhostHDROnly() override { m_pWindow->DeGhostHDROnly(); }
    void DeGhostErase() override { m_pWindow->DeGhostErase(); }
    bool IsCalculationBusy() const override
    {
        // Without a runner nothing can be calculating, so the answer is false.
        return m_pWindow->CalculationRunner() && m_pWindow->CalculationRunner()->IsBusy();
    }
    // True means the runner has taken the request and the caller must stop. False means the caller
    // has to do the work itself now, which is also the answer without a runner; the request is
    // then not moved from.
    bool DeferWhileCalculating(const QString& key, std::function<void()> request) override
    {
        return m_pWindow->CalculationRunner() && m_pWindow->CalculationRunner()->Defer(key, std::move(request));
    }
    void OpenHomepage() override { m_pWindow->homepage(); }
    bool SafetyQueriesOn() const override
    {
        const QCheckBox* ask = m_pWindow->OptionsWindow() ? m_pWindow->OptionsWindow()->m_pSafetyQueriesCheckBox
                                                           : nullptr;
        // Without an options window the answer is no, so callers go ahead without a question.
        return ask && ask->isChecked();
    }
    QString PresetsFolder() const override
    {
        // An empty string means that there is no options window to ask, so callers have to expect
        // it.
        return m_pWindow->OptionsWindow() ? m_pWindow->OptionsWindow()->GetPath(HDROptionsWindow::PATH_PRESETS)
                                          : QString();
    }
    void SetLuminanceAutoMode(bool sca, bool superSampling) override
    {
        if (m_pWindow->OptionsWindow())
            m_pWindow->OptionsWindow()->SetLuminanceAutoMode(sca, superSampling);
    }
    QString LastDialogFolder() const override
    {
        // Comes from a static function of the window class, so it does not depend on m_pWindow.
        return HDRMainWindow::pathfromFolderSettings(QStringLiteral("lastDialogPath"));
    }
    HDRImagePreview* DocksImagePreview() const override { return m_pWindow->ImagePreview(); }
    HDRRAWDevelopmentWindow* DocksRawDevelopmentWindow() const override
    {
        return m_pWindow->RAWDevelopmentWindow();
    }
    CTextureSelector* DocksTextureSelector() const override { return m_pWindow->TextureSelector(); }
    CGeometryPainter* DocksGeometryPainter() const override { return m_pWindow->GeometryPainter(); }
    HDRStatistic* DocksStatistic() const override { return m_pWindow->Statistic(); }
    CStencilPainter* DocksStencilPainter() const override { return m_pWindow->StencilPainter(); }
    unsigned short* DocksPPBuffer(int* width, int* height) override
    {
        return m_pWindow->GetActualPPBuffer(width, height);
    }
    void DocksStencilUndoPoint() override
    {
        const QCheckBox* undo = m_pWindow->OptionsWindow() ? m_pWindow->OptionsWindow()->m_pAutoUndoStencilCheckBox
                                                            : nullptr;
        // The undo point is set only while the automatic undo option is checked. With the option
        // off, or without an options window, the call has no effect.
        if (undo && undo->isChecked())
            m_pWindow->SetUndo();
    }
    HDRAlgorithmBrowser* DocksAlgorithmBrowser() const override { return m_pWindow->AlgorithmBrowser(); }
    const CAddons* DocksAddons() const override { return m_pWindow->Addons(); }
    QString DocksUserDataPath() const override { return m_pWindow->UserDataPath(); }
    void CountUsage(const QString& key, int value) override { m_pWindow->CountUsage(key, value); }
    // Called after a dock has changed the project: saving becomes possible, the change is counted,
    // and the window title is refreshed last, when both are up to date.
    void DocksMarkProjectChanged() override
    {
        m_pWindow->EnableSaveProjectAction();
        // Returned counts of 1 and 2 leave the timeline selection alone; from 3 on each change
        // clears it. The count is raised by the test itself, so it must run once per change.
        if (m_pWindow->IncrementChangeCount() > 2)
            m_pWindow->ClearTimelineSelection();
        m_pWindow->updateWindowTitle();
    }
    void CalcWebAnim(bool metadata, int unused, int quality, int width, int focal, int light, int rotation,
                     int stereo, const QString& author, const QString& title) override
    {
        m_pWindow->CalcWebAnim(metadata, unused, quality, width, focal, light, rotation, stereo, author, title);
    }
    void CalcVideoAnim(bool metadata, int unused, int quality, int width, int focal, int light, int rotation,
                       int stereo, const QString& author, const QString& title) override
    {
        m_pWindow->CalcVideoAnim(metadata, unused, quality, width, focal, light, rotation, stereo, author, title);
    }
    void SaveDepthMap() override { m_pWindow->SaveDepthMap(); }
    void DocksSendToImportApplication() override { m_pWindow->SendToImportApplication(); }

private:
    // Not owned. The window owns this host and deletes it in releaseDockHosts.
    HDRMainWindow* m_pWindow;
};

// Gives widgets the series' preview and sizes without making them depend on the series class.
class CMainWindowSeriesPicture : public ISeriesPictureSource
{
public:
    explicit CMainWindowSeriesPicture(HDRMainWindow* window) : m_pWindow(window) {}

    SSeriesPicture SeriesPicture() const override
    {
        SSeriesPicture p;
        const CExposureSeries* series = m_pWindow->ExposureSeries();
        // Without a series the caller gets the structure as its defaults leave it.
        if (!series)
            return p;
        // Passes the series' own buffer, not a copy. The pointer is good only while the series
        // keeps that buffer, so widgets should ask again for each use and not store it.
        p.pusPreview = series->m_pusBufferPrev;
        p.iPreviewWidth = (int)series->m_uiWidthPrev;
        p.iPreviewHeight = (int)series->m_uiHeightPrev;
        // The full size travels with the preview size, so a widget can convert between preview and
        // picture coordinates.
        p.iWidth = (int)series->m_uiWidth;
        p.iHeight = (int)series->m_uiHeight;
        return p;
    }

private:
    HDRMainWindow* m_pWindow;
};
}  // namespace

// Called first in the construction, before any dock exists.
void HDRMainWindow::installDockHosts()
{
    m_pDocksHost = std::make_unique<CMainWindowDocksHost>(this);
    // The registry gets a bare pointer and the window keeps the ownership, so releaseDockHosts
    // must withdraw it before the host is deleted.
    HDROperatorDocksHost::Install(m_pDocksHost.get());
    m_pSeriesPicture = std::make_unique<CMainWindowSeriesPicture>(this);
    HDRSeriesPicture::Install(m_pSeriesPicture.get());
}

// Called by releaseDocks, first thing in the destruction.
void HDRMainWindow::releaseDockHosts()
{
    // Withdraws the host only if it is still the installed one, which leaves a host installed by
    // another window untouched. The reset follows afterwards, so the registry does not point to a
    // deleted host in between.
    if (m_pDocksHost && HDROperatorDocksHost::Installed() == m_pDocksHost.get())
        HDROperatorDocksHost::Install(nullptr);
    m_pDocksHost.reset();
    // Same order for the series picture: withdraw first, then delete. After releaseDockHosts both
    // pointers are null, so a second call does nothing.
    if (m_pSeriesPicture && HDRSeriesPicture::Installed() == m_pSeriesPicture.get())
        HDRSeriesPicture::Install(nullptr);
    m_pSeriesPicture.reset();
}
