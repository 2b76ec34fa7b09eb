// Progress reporting from the engine to the application.
//
// The dispatcher sets the progress statics for the kernel it runs; drivers
// report through C_AddMessage on their calling thread, between groups of
// stripes or passes, never from a stripe task.
#pragma once

struct RV_ProgressStatics
{
    int _category;          // below 0: no progress display is fed
    float _progressstart;
    float _progressdelta;
};

extern RV_ProgressStatics RV_progress;

// Reports `progress` (0..1 within the category). Forwards to the installed
// sink when the category is 0 or more, then raises the global calculation
// progress. Never fails.
void C_AddMessage(int category, float progress);

// The application's progress facility installs its sink here; null removes it.
using C_MessageSink = void (*)(int category, float progress);
void C_SetMessageSink(C_MessageSink sink);

// Global calculation progress: rises until the next reset.
void RV_UI_ResetGlobalCalculationProgress();
void RV_UI_SetGlobalCalculationProgress(float value);
float RV_UI_GetGlobalCalculationProgress();

// Report the end of a group or pass: _progressstart + fraction * _progressdelta
// under the current category.
void RV_ReportProgress(float fraction);
