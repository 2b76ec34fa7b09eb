// IOperatorDocksHost: what the merge dock, the post-processing dock, the
// presets dock and its preview tiles need of the main window and its series.
// The main window installs itself as the host; until one is installed (tool
// windows, tests) every call-out answers with the defaults below and does
// nothing.
#pragma once

#include <QString>

#include <functional>

class CAddons;
class CExposureSeries;
class CGeometryPainter;
class CStencilPainter;
class CTextureSelector;
class HDRAlgorithmBrowser;
class HDRImagePreview;
class HDRRAWDevelopmentWindow;
class HDRStatistic;

class IOperatorDocksHost
{
public:
    virtual ~IOperatorDocksHost() = default;

    // The series shown; null without one.
    virtual CExposureSeries* DocksSeries() const { return nullptr; }
    // The merged 16-bit picture the merge operators work on, null without one.
    virtual unsigned short* DocksHDRBuffer(int* width, int* height)
    {
        *width = 0;
        *height = 0;
        return nullptr;
    }
    // Runs the merge again (forced: even when nothing changed).
    virtual void DocksMergeAgain(bool /*forced*/) {}
    // De-ghosting: the whole road, only the merge, or erasing the painted map.
    virtual void DeGhostFull() {}
    virtual void DeGhostHDROnly() {}
    virtual void DeGhostErase() {}
    // Whether a merge or post-processing run is going on.
    virtual bool IsCalculationBusy() const { return false; }
    // While a run is going on: keeps `request` to run once it has ended (a
    // waiting request with the same key is replaced) and answers true.
    // Idle: false, and the caller goes on at once.
    virtual bool DeferWhileCalculating(const QString& key, std::function<void()> request)
    {
        (void)key;
        (void)request;
        return false;
    }
    // Opens the program's home page.
    virtual void OpenHomepage() {}
    // Whether the settings ask before a step that loses work (the options
    // window's safety queries); off without a host.
    virtual bool SafetyQueriesOn() const { return false; }
    // The presets folder of the settings; empty without one.
    virtual QString PresetsFolder() const { return QString(); }
    // Sets the settings' automatic-luminance switches the post-processing
    // dock's SCA entries stand for (whether it is on, per pixel or not).
    virtual void SetLuminanceAutoMode(bool /*sca*/, bool /*superSampling*/) {}
    // The folder the file dialogs used last; empty when none is known.
    virtual QString LastDialogFolder() const { return QString(); }

    // Windows and services of the main window the docks hand work to; null
    // where the host has none.
    virtual HDRImagePreview* DocksImagePreview() const { return nullptr; }
    virtual HDRRAWDevelopmentWindow* DocksRawDevelopmentWindow() const { return nullptr; }
    virtual CTextureSelector* DocksTextureSelector() const { return nullptr; }
    // The local-geometry editor that an operator page's geometry "Edit" opens.
    virtual CGeometryPainter* DocksGeometryPainter() const { return nullptr; }
    virtual HDRStatistic* DocksStatistic() const { return nullptr; }
    virtual const CAddons* DocksAddons() const { return nullptr; }
    virtual QString DocksUserDataPath() const { return QString(); }
    // The variants browser the film comparison opens.
    virtual HDRAlgorithmBrowser* DocksAlgorithmBrowser() const { return nullptr; }
    // The clone-stamp editor that the post-processing dock's stencil area
    // opens, and the post-processed picture it opens on (null without one).
    virtual CStencilPainter* DocksStencilPainter() const { return nullptr; }
    virtual unsigned short* DocksPPBuffer(int* width, int* height)
    {
        *width = 0;
        *height = 0;
        return nullptr;
    }
    // Sets an undo point before the stencil editor opens, when the settings
    // ask for one.
    virtual void DocksStencilUndoPoint() {}
    // Records a change of the project: the save-project action enabled, the
    // change count raised, the window title refreshed.
    virtual void DocksMarkProjectChanged() {}
    // Usage counter (only when the host keeps usage statistics).
    virtual void CountUsage(const QString& /*key*/, int /*value*/) {}
    // The animation exports of the post-processing dock's web animation area:
    // metadata flag, one value not read, JPEG quality, frame width, focal-length,
    // light and rotation flags, stereo mode, author, title.
    virtual void CalcWebAnim(bool, int, int, int, int, int, int, int, const QString& /*author*/,
                             const QString& /*title*/) {}
    virtual void CalcVideoAnim(bool, int, int, int, int, int, int, int, const QString& /*author*/,
                               const QString& /*title*/) {}
    // Saves the series' depth map (the merge dock's depth-map group).
    virtual void SaveDepthMap() {}
    // Sends the result to the application that handed the images over and
    // starts a new project (the post-processing dock's export buttons).
    virtual void DocksSendToImportApplication() {}
};

namespace HDROperatorDocksHost
{
// The installed host, else one with the defaults above; never null.
IOperatorDocksHost* Get();
// The installed host or null.
IOperatorDocksHost* Installed();
// Null uninstalls. The caller keeps ownership and uninstalls a host before
// destroying it.
void Install(IOperatorDocksHost* host);
}  // namespace HDROperatorDocksHost
