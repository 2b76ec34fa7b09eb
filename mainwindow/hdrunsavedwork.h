// Guards of the main window's work: the save question before quitting or
// before pictures handed over replace the series, and the title held while
// an undo point is restored.
#pragma once

class HDRMainWindow;

// With unsaved changes of a series, the save question ("Projekt nicht
// gespeichert. Speichern?"); false when the work must stay (cancelled, or
// "Ja" but the save did not happen), true otherwise.
bool HDRMayLeaveUnsavedWork(HDRMainWindow& window);

// While held, updateWindowTitle leaves the title as it is (an undo point's
// project path is internal).
void HDRHoldWindowTitle(bool hold);
bool HDRWindowTitleHeld();
