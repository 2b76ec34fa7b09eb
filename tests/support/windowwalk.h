// Every window and dock of the main window, each shown in turn the way the
// program shows it, for the tests that look at all of them (readability of
// every text, nothing cut off). The walk drives the window through its own
// actions: the start page; the tool windows a command opens modally (each is
// visited from inside its own event loop and closed again); a generated
// two-exposure series in the exposure stage and in the tone-mapping stage
// with the docks those stages show, the docks the view menu switches on and
// the tool windows that need a picture; the progress window with messages of
// every type; the menus of the menu bar. A window with tab pages is visited
// once per page.
#pragma once

#include <QString>

#include <functional>

class HDRMainWindow;
class QWidget;

namespace hdrtest
{
// `window` is the shown top-level window (the main window for the docks it
// holds, with `dock` the dock that was switched on) or a shown menu.
struct SWalkedWindow
{
    QString name;
    QWidget* window = nullptr;
    QWidget* dock = nullptr;
};
using WindowVisitor = std::function<void(const SWalkedWindow&)>;

// Walks a main window made by makeTestWindow and shown; the pictures of its
// series are written into `folder`. The walk ends with a new project (the
// start page). Returns the number of windows visited.
int walkWindows(HDRMainWindow& w, const QString& folder, const WindowVisitor& visit);
}  // namespace hdrtest
