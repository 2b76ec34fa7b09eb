// The program's records for its main window (hdrprogramrecords.h).
#include "app/hdrprogramrecords.h"

#include "model/hdroperatordockstate.h"
#include "model/imagepreviewstate.h"
#include "model/mainwindowstate.h"
#include "model/rawdevelopmentstate.h"

SMainWindowRecords HDRProgramRecords()
{
    return SMainWindowRecords{g_sMainWindowState, g_sRAWDevelopmentState, g_sHDROperatorDockState,
                              g_sImagePreviewState};
}
