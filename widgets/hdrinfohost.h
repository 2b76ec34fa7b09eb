// What the toolkit's docks and info dialogs need of the main window: its
// information dock (the help text of the current step) and its
// show-information action. The main window installs itself as the host;
// until one is installed a built-in host keeps the text and the action's
// state, so docks and dialogs also work alone (tool windows, tests).
#pragma once

#include <QString>

class IHDRInfoHost
{
public:
    virtual ~IHDRInfoHost() = default;

    // The information dock stores the text as its current text and shows it
    // as HTML.
    virtual void UpdateInfoText(const QString& html) = 0;
    // The information dock's current text as HTML.
    virtual QString InfoTextHtml() const = 0;
    // Shows or hides the information dock without touching the action
    // (info dialogs hide it while they are open).
    virtual void SetInfoDockVisible(bool visible) = 0;
    virtual bool IsShowInfoActChecked() const = 0;
    // Sets the show-information action with its own signals blocked, then
    // runs its handler, which shows or hides the information dock.
    virtual void SetShowInfoActChecked(bool checked) = 0;
    // Sets the show-information action with its signals (an info dialog's
    // help button was clicked).
    virtual void ShowInfoClickedExternal(bool checked) = 0;
};

namespace HDRInfoHost
{
// The installed host, else the built-in one; never null.
IHDRInfoHost* Get();
// Null returns to the built-in host. The caller keeps ownership and
// uninstalls a host before destroying it.
void Install(IHDRInfoHost* host);
}  // namespace HDRInfoHost
