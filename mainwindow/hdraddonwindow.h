// HDRAddonWindow: the user's side of the add-on packages, behind the main
// window's "Addons" menu ("Addon importieren", "Addon entfernen", "Addon
// Informationen") and its drop of one ".tsaddon" file.
//
// It asks for package files, imports and removes packages through the
// add-on table of this run (model/addons.h) and shows the outcome in
// HDRMessageBox boxes; every dialog goes through HDRDialogService. Import and
// removal change files and the two pending lists only: they take effect at
// the next start. An import that would replace files of another add-on or
// the user's own is refused with a box that names them. Reads "lastDialogPath" of "lastsaveformat.ini" and the
// settings window's results and presets folders; owns no settings keys.
//
// The main window keeps one instance and connects its three menu actions to
// importAddonClicked(), removeAddonClicked() and infoAddonClicked(), and calls
// AddonImport(path) for a dropped package.
#pragma once

#include <QObject>
#include <QString>

class CAddons;
class HDROptionsWindow;
class QWidget;

class HDRAddonWindow : public QObject
{
    Q_OBJECT

public:
    // parent: the main window, parent of every box and dialog. The table
    // and the settings window (which gives the import dialog its folder;
    // null: the last dialog folder) outlive this object.
    HDRAddonWindow(QWidget* parent, CAddons* addons, const HDROptionsWindow* options = nullptr);

    // The one filter of both file dialogs.
    static QString FileFilter();

public slots:
    void importAddonClicked();
    void removeAddonClicked();
    void infoAddonClicked();
    // Imports the package at path; an empty path does nothing.
    void AddonImport(const QString& path);

private:
    void showBox(int icon, const QString& title, const QString& text, const QString& yesText = QString(),
                 const QString& noText = QString(), bool* yes = nullptr);
    QString importStartFolder() const;

    QWidget* m_pParent;
    CAddons* m_pAddons;
    const HDROptionsWindow* m_pOptions;
};
