// The program's records for its main window: the model's one window settings
// record, RAW development record, merge dock record and preview record. The
// program entry hands them to its main window; the window's other
// constructors (tests, tools, benchmarks) take them from here.
#pragma once

#include "mainwindow/hdrmainwindowrecords.h"

SMainWindowRecords HDRProgramRecords();
