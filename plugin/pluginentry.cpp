// The one symbol the host looks up: PluginMain, with plain linkage.
#include "plugin/pluginmain.h"

extern "C" __attribute__((visibility("default"))) void PluginMain(const int16_t selector, void* record, long* data,
                                                                  int16_t* result)
{
    MainProc(selector, static_cast<ExportRecord*>(record), data, result);
}
