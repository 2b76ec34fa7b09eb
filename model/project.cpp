// The registry of project sections.
#include "model/project.h"

// Sections enter a fixed table on construction and leave it on destruction; Save and Load walk it,
// each raising its own flag until the walk ends.
IProject* IProject::s_ppPtr[IProject::iMAX_SECTIONS] = {};
bool IProject::s_bSaving = false;
bool IProject::s_bLoading = false;

IProject::IProject()
{
    for (IProject*& slot : s_ppPtr)
        if (!slot)
        {
            slot = this;
            return;
        }
}

IProject::~IProject()
{
    // Leaves a gap that a later section may fill, so slot order can differ from construction
    // order.
    for (IProject*& slot : s_ppPtr)
        if (slot == this)
            slot = nullptr;
}

void IProject::Save(QSettings& settings, const QString& path)
{
    s_bSaving = true;
    for (IProject* section : s_ppPtr)
        if (section)
            section->SaveProject(settings, path);
    s_bSaving = false;
}

void IProject::Load(QSettings& settings, const QString& path)
{
    s_bLoading = true;
    for (IProject* section : s_ppPtr)
        if (section)
            section->LoadProject(settings, path);
    s_bLoading = false;
}
