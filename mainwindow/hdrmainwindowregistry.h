// IMainWindowRegistry: the one that keeps track of the main window while it
// lives. The program's application object is one: open-file events and
// hand-overs go to the window it keeps, and its crash guard saves that
// window's work. The window announces itself to the running application
// object when that is a registry; under another application object (tests,
// tools) nobody keeps it.
#pragma once

class HDRMainWindow;

class IMainWindowRegistry
{
public:
    virtual ~IMainWindowRegistry() = default;

    // The window that receives the events from now on; null when it goes.
    virtual void SetMainWindow(HDRMainWindow* window) = 0;
    virtual HDRMainWindow* MainWindow() const = 0;
};
