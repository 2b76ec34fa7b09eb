// What the batch window needs of the main window while it is open: the
// settings window's folders, the remembered dialog folder, the
// post-processing dock's structure type and its optimiser channels. The main
// window hands an implementation to the window for each opening; without one
// (tests, tools) the folders are empty and the dock calls do nothing.
#pragma once

#include <QString>

class IHDRBatchHost
{
public:
    virtual ~IHDRBatchHost() = default;

    // The settings window's folder of the kind (1 series, 3 results); may be empty.
    virtual QString SettingsFolder(int kind) const = 0;
    // The folder remembered under "lastDialogPath"; may be empty.
    virtual QString LastDialogFolder() const = 0;
    virtual void RememberDialogFolder(const QString& folder) = 0;
    // The post-processing dock's structure type.
    virtual int StructureType() const = 0;
    virtual void SetStructureType(int type) = 0;
    // The post-processing dock's optimiser channels: remembered at each
    // showing, switched by the window's optimiser check box, put back at closing.
    virtual void RememberOptimizerForBatchProcessing() = 0;
    virtual void RecoverOptimizerForBatchProcessing() = 0;
    virtual void SetAllOptimizerButtonsActive(bool active) = 0;
};
