// SMainWindowRecords: the model's records the main window fills and hands on.
// The window settings record (the window is its one writer; the model's
// recompute and merge read it), the RAW development record (the RAW window
// writes it, the batch window and the loader read it), the merge dock's
// record and the preview's record (the dock and the preview the window
// builds write them). The program's start-up, its composition root, builds
// them from the model's globals and hands them to the window through its
// constructor; the window and its controllers name no global for them.
#pragma once

struct SHDROperatorDockState;
struct SImagePreviewState;
struct SMainWindowState;
struct SRAWDevelopmentState;

struct SMainWindowRecords
{
    SMainWindowState& window;
    SRAWDevelopmentState& rawDevelopment;
    SHDROperatorDockState& operatorDock;
    SImagePreviewState& preview;
};
