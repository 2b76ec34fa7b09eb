// Engine settings: process-wide values behind getter/setter pairs. Values that
// worker threads read while the GUI thread writes them are atomics.
#pragma once

void RV_UI_SetIdealThreadCount(int count);   // values below 1 become 1
int RV_UI_GetIdealThreadCount();

void RV_UI_SetIsCalculatingCancelRequest(unsigned int flag);
unsigned int RV_UI_GetIsCalculatingCancelRequest();
