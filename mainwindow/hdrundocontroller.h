// CUndoController: the main window's undo points. A point is a project of
// the work written into the folder temp<n> of the user data folder with the
// preview picture "undo.png" (8-bit), the 160 x 120 thumbnail "undo.dat"
// and "datetime.ini"; the timeline dock shows them. A point is written whole
// into its staging folder ".temp<n>.saving" and renamed into place only
// then, so a kill leaves it whole or absent; otherwise nothing of it stays,
// the level does not rise and a progress display names the file and the
// reason. A point that is not whole is never opened. The controller saves the
// next point, restores one (the project path, the points and the level
// stay), takes the newest back, thins out old points by the settings'
// maximum count and minimum free space, and removes them all when the
// window closes.
//
// Private state: the undo level (the newest point's number, -1 without
// one), which the get-undo action and its icon follow, and the flag that is
// set only while a point's project is written (the project then records
// itself as an undo point). The window's slots of these commands stay and
// forward here.
#pragma once

#include <functional>

class HDRMainWindow;

class CUndoController
{
public:
    explicit CUndoController(HDRMainWindow& window) : m_w(window) {}
    CUndoController(const CUndoController&) = delete;
    CUndoController& operator=(const CUndoController&) = delete;

    int Level() const { return m_iLevel; }
    // Stores max(level, -1) and keeps the get-undo action and its icon in step.
    void SetLevel(int level);
    // True only while an undo point's project is written.
    bool WritingPoint() const { return m_bWritingPoint; }

    // Saves the next point; the level rises only when all of it was written.
    void Save();
    // Saves a point, then thins out the old ones (asking first).
    void Set();
    // Restores the newest point and consumes it once restored.
    void Get();
    // Replaces the working state by point n; true when its project was read.
    bool Restore(int n);
    // Thins out the oldest points, asking first when ask and the safety
    // prompts are on.
    void AutoDelete(bool ask);
    // Removes the points' folders ("temp" + number) and what interrupted
    // writes left, and empties the timeline.
    void Clear();

    // The steps of a point's writing after its project was written into the
    // staging folder. Tests: the hook is called after each one (null: none);
    // the project's own commit steps have HDRProjectFiles::SetCommitStepHook.
    enum class EUndoStep
    {
        ProjectWritten,
        PictureWritten,
        ThumbnailWritten,
        DateWritten,
        PointInPlace,
    };
    static void SetStepHookForTests(std::function<void(EUndoStep)> hook);

private:
    HDRMainWindow& m_w;
    int m_iLevel = -1;
    bool m_bWritingPoint = false;
};
