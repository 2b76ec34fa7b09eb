// Project sections: every object that stores a part of a project file
// implements IProject and registers itself at construction. The main window
// writes the project's head, then IProject::Save hands the settings file and
// the data folder to every registered section in slot order; loading does
// the same with IProject::Load.
#pragma once

#include <QSettings>
#include <QString>

class IProject
{
public:
    static constexpr int iMAX_SECTIONS = 8;

    // Registers in the first free slot; with all slots taken the object stays
    // unregistered (never saved or loaded).
    IProject();
    virtual ~IProject();
    IProject(const IProject&) = delete;
    IProject& operator=(const IProject&) = delete;

    virtual void SaveProject(QSettings& settings, const QString& path) const = 0;
    virtual void LoadProject(QSettings& settings, const QString& path) = 0;

    static void Save(QSettings& settings, const QString& path);
    static void Load(QSettings& settings, const QString& path);

    static IProject* s_ppPtr[iMAX_SECTIONS];
    static bool s_bSaving;
    static bool s_bLoading;
};
