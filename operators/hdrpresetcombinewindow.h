// HDRPresetCombineWindow: the modal "Voreinstellungen kombinieren" dialog.
// It joins two presets of the presets dock, A and B, into a new user preset
// that runs all operators of A and then all operators of B. The user picks
// A and B from two lists (the dock's tiles whose preset loaded), sees
// previews of A, of B and of the joined preset on the current image, and
// confirms under a name of their choice (proposed: A's name + " + " + B's
// name); the dock then adds the new preset as a tile and applies it.
//
// Files, all in the user data folder:
//   "_tempA.ini", "_tempB.ini"  the current state of A and B (unsaved
//                               changes included), rewritten on every change
//                               of a picker, deleted when the dialog closes;
//   "_tempAB.ini"               the joined preset (category "user", time
//                               stamp 0) that the result tile shows while the
//                               dialog is open, deleted when it closes;
//                               all three also go when the dialog is
//                               hidden or destroyed without closing;
//   the result file             a new user preset file under the dock's
//                               naming, written only once the user has
//                               confirmed the name: until then (and after a
//                               cancel, or a kill) the user presets hold
//                               nothing of the combiner.
// The dialog deletes only files it wrote itself.
//
// The presets dock's preview timer is paused by the main window while the
// dialog runs; the three previews are rendered on the GUI thread. Settings
// keys owned: none.
#pragma once

#include "widgets/hdrinfodialog.h"

#include <QString>

class HDRPresetGroupBox;
class HDRPresetsDockWidget;
class QComboBox;
class QPushButton;
class QTabWidget;

class HDRPresetCombineWindow : public HDRInfoDialog
{
    Q_OBJECT

public:
    HDRPresetCombineWindow(QWidget* parent, HDRPresetsDockWidget* dock);
    ~HDRPresetCombineWindow() override;

    // Closes the dialog like "Abbrechen" (a new project starts).
    void CloseControlled();

    // The temporary files of A and B.
    static QString TempPathA();
    static QString TempPathB();
    static QString TempPathJoined();

    // Controls and state (tests and the screenshot).
    QComboBox* PickerA() const { return m_pPickerA; }
    QComboBox* PickerB() const { return m_pPickerB; }
    HDRPresetGroupBox* TileA() const { return m_pTileA; }
    HDRPresetGroupBox* TileB() const { return m_pTileB; }
    HDRPresetGroupBox* ResultTile() const { return m_pResultTile; }
    QPushButton* ConfirmButton() const { return m_pConfirmButton; }
    QPushButton* CancelButton() const { return m_pCancelButton; }
    QTabWidget* TabWidget() const { return m_pTabWidget; }
    // The new user preset's file: empty until the user has confirmed (then
    // the confirmed preset's until the next showing).
    QString ResultPath() const { return m_sResultPath; }
    bool IsCreated() const { return m_bCreated; }

public Q_SLOTS:
    void confirmClicked();
    void cancelClicked();
    void tabChanged(int index);
    void presetSelected(int index);
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    HDRPresetGroupBox* tileAt(const QComboBox* picker) const;
    void removeOwnFiles();

    HDRPresetsDockWidget* m_pDock = nullptr;
    QPushButton* m_pConfirmButton = nullptr;
    QPushButton* m_pCancelButton = nullptr;
    QTabWidget* m_pTabWidget = nullptr;
    QComboBox* m_pPickerA = nullptr;
    QComboBox* m_pPickerB = nullptr;
    HDRPresetGroupBox* m_pTileA = nullptr;
    HDRPresetGroupBox* m_pTileB = nullptr;
    HDRPresetGroupBox* m_pResultTile = nullptr;
    QString m_sResultPath;
    bool m_bCreated = false;
    // Whether this opening wrote the temporary files (only those are deleted).
    bool m_bWroteTempA = false;
    bool m_bWroteTempB = false;
    bool m_bWroteTempJoined = false;
    // The information dock's text when the dialog was shown.
    QString m_sRestoreInfoText;
};
