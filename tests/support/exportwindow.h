// The main window as the saving and export tests build it: a three-exposure
// w x h series named n1..n3 (the master's file is n2.jpg in `dir`), merged and
// post-processed once with a 0.1-megapixel preview, and every dialog the
// exports raise answered by the test: the file dialog returns `answer` (and
// picks `chooseFilter` when one is set), questions `yes`, choices `choice`,
// message boxes "OK" (their texts are recorded, such as the warning about a
// settings file that could not be saved); opened URLs and launched programs
// are recorded, not started.
#pragma once

#include "platform/launcher.h"
#include "tests/support/harness.h"
#include "widgets/hdrdialogservice.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>
#include <vector>

class HDRMainWindow;

namespace hdrtest
{
class TestSeries;

struct ExportWindow
{
    explicit ExportWindow(int w = 600, int h = 400);
    ~ExportWindow();
    ExportWindow(const ExportWindow&) = delete;
    ExportWindow& operator=(const ExportWindow&) = delete;

    // The arguments of the last program launched, empty when none was.
    QStringList launchedFiles() const;

    TempHome home;
    QTemporaryDir dir;
    std::unique_ptr<HDRMainWindow> window;
    TestSeries* series = nullptr;
    float previewMegapixels = 1.0f;
    QString answer;
    QString chooseFilter;  // the filter the dialog's user picks (empty: the preselected one)
    bool yes = false;
    int choice = -1;
    std::vector<HDRDialogService::SFileRequest> fileRequests;
    std::vector<HDRDialogService::SChoiceRequest> choices;
    QStringList questions;
    QStringList messages;
    QList<QUrl> opened;
    std::vector<Platform::SLaunchRequest> launches;
};
}  // namespace hdrtest
