// The usage statistics report in a small modal window: a read-only text
// browser and one exit button. The report of the statistics handed in is
// built anew each time the window is shown.
#pragma once

#include "widgets/hdrinfodialog.h"

class HDRStatistic;
class QPushButton;
class QTextBrowser;

class HDRStatisticWindow : public HDRInfoDialog
{
    Q_OBJECT

public:
    // statistic: the main window's usage statistics (null: an empty report);
    // it outlives the window.
    HDRStatisticWindow(QWidget* parent, HDRStatistic* statistic);
    ~HDRStatisticWindow() override;

    QTextBrowser* m_pTextBrowser;
    QPushButton* m_pExitButton;

public Q_SLOTS:
    void exitClicked();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    HDRStatistic* m_pStatistic;
};
