// The user's notice of settings files that could not be saved: while a main
// window is installed here, every failed save that services/hdrsettingsfile.h
// tells the user about (once for each file) is shown in a warning box of the
// dialog service, on the window's thread once the failed save has returned.
#pragma once

class QObject;

namespace HDRSettingsNotice
{
// Shows the failures from now on, and those kept since the program's start.
void Install(QObject* window);
// Stops showing them (the window goes).
void Remove();
}  // namespace HDRSettingsNotice
