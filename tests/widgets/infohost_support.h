// A main window stand-in for the widget tests: records what docks and info
// dialogs hand to the information dock and the show-information action.
#pragma once

#include "widgets/hdrinfohost.h"

#include <QList>
#include <QStringList>

namespace widgetstest
{
// Installed for its lifetime.
class RecordingInfoHost : public IHDRInfoHost
{
public:
    RecordingInfoHost() { HDRInfoHost::Install(this); }
    ~RecordingInfoHost() override { HDRInfoHost::Install(nullptr); }

    void UpdateInfoText(const QString& html) override
    {
        texts << html;
        text = html;
    }
    QString InfoTextHtml() const override { return text; }
    void SetInfoDockVisible(bool visible) override { dockVisible = visible; }
    bool IsShowInfoActChecked() const override { return checked; }
    void SetShowInfoActChecked(bool c) override
    {
        checked = c;
        dockVisible = c;
        silentSets << c;
    }
    void ShowInfoClickedExternal(bool c) override
    {
        checked = c;
        externalClicks << c;
    }

    QStringList texts;
    QString text;
    bool dockVisible = true;
    bool checked = false;
    QList<bool> silentSets;
    QList<bool> externalClicks;
};

}  // namespace widgetstest
