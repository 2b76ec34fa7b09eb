// The dispatcher behind the exported PluginMain (pluginentry.cpp): one call
// per selector, the state block in the host's data word, the first failing
// step's code in the host's result word.
#pragma once

#include "plugin/hostinterface.h"
#include "plugin/plugintypes.h"

void MainProc(short selector, ExportRecord* record, long* data, short* result);
// Selector 0: shows the about text through the host's UI hooks; always 0.
int16_t ShowAboutDlg(AboutRecord* record);
