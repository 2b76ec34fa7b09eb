// The diagnostics sink: every console line of the engine and the model.
//
// The engine and the model print what they do (timings, chosen values, steps
// of a merge or an alignment, a kernel that does not exist) as console
// lines. All of them go through RV_Diag with the exact text and format they
// always had, plus a level:
//
//   RV_Diag(RV_DIAG_TIMING, "%11.4f ms RV_UI_calcHistogram\n", ms);
//
// Levels, most important first:
//   RV_DIAG_ERROR    a request that cannot be served (unknown kernel); stderr
//   RV_DIAG_WARNING  something fell back or was skipped (out of memory for an
//                    optional copy, a rectangle outside the image); stdout
//   RV_DIAG_INFO     values and decisions (weights, sizes, chosen exposure)
//   RV_DIAG_TIMING   timings and step banners, the bulk of the output
// A message is printed when its level is at or below the threshold. The
// default threshold is RV_DIAG_TIMING: everything is printed, as it always
// was. The environment variable HDR_DIAGNOSTICS, read on the first message,
// sets another one: "off", "error", "warning", "info", "timing" (or -1..3).
// RV_DiagSetThreshold changes it at run time.
//
// Capturing: RV_DiagSetHandler puts a handler in place of the console. It
// receives every message that passes the threshold, formatted, with its
// level, one call per RV_Diag (a message need not be a whole line); the test
// harness collects them as lines (hdrtest::DiagnosticsCapture). Handler
// calls are serialised, so messages from several threads never interleave.
//
// Engine stripe tasks run on the task pool; a message from there is fine but
// its order among other threads' messages is not fixed.
#pragma once

enum RV_DiagLevel
{
    RV_DIAG_OFF = -1,  // threshold only: nothing is printed
    RV_DIAG_ERROR = 0,
    RV_DIAG_WARNING = 1,
    RV_DIAG_INFO = 2,
    RV_DIAG_TIMING = 3
};

// Prints (or hands to the handler) one message in printf format.
void RV_Diag(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The threshold: messages of a level above it are dropped. Returns the
// previous one. Values are held to RV_DIAG_OFF..RV_DIAG_TIMING.
int RV_DiagSetThreshold(int level);
int RV_DiagThreshold();
// The threshold that a value of HDR_DIAGNOSTICS names; `fallback` for an
// empty or unknown value.
int RV_DiagParseThreshold(const char* text, int fallback);

// A handler in place of the console; null restores the console. Returns the
// handler that was in place.
using RV_DiagHandler = void (*)(int level, const char* text, void* user);
RV_DiagHandler RV_DiagSetHandler(RV_DiagHandler handler, void* user);
