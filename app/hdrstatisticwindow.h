// The usage statistics report in a small modal window: a read-only text
// browser and one exit button. The report is built anew each time the
// window is shown.
#pragma once

#include "widgets/hdrinfodialog.h"

class QPushButton;
class QTextBrowser;

class HDRStatisticWindow : public HDRInfoDialog
{
    Q_OBJECT

public:
    explicit HDRStatisticWindow(QWidget* parent);
    ~HDRStatisticWindow() override;

    QTextBrowser* m_pTextBrowser;
    QPushButton* m_pExitButton;

public Q_SLOTS:
    void exitClicked();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
};
