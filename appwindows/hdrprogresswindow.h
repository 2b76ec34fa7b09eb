// The window of a progress display: log, progress bar, wait icon and the
// continue and cancel buttons. Created once per display on the GUI thread.
#pragma once

#include "services/hdrprogressthread.h"

#include <QRect>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QTextEdit;

class HDRProgressWindow : public QWidget, public IProgressWindow
{
    Q_OBJECT

public:
    explicit HDRProgressWindow(const QString& title);
    ~HDRProgressWindow() override;

    // Installs the factory through which every progress display gets its window.
    static void Install();

    unsigned int HighestType() const override { return m_uiHighestType; }
    void EnableContinueButton() override;
    QPushButton* EnableCancelButton(bool showLog);
    void SetWindowTitle(const QString& title);
    void MoveToScreenPosition();
    static QLabel* CreateLabel(const QString& iconName);

    QTextEdit* Log() const { return m_pLog; }
    QProgressBar* ProgressBar() const { return m_pProgressBar; }
    QPushButton* ContinueButton() const { return m_pContinueButton; }
    QPushButton* CancelButton() const { return m_pCancelButton; }

    static QRect ProgressInitialPosition;
    static QRect ProgressScreenPosition;

public Q_SLOTS:
    void receiveMessage(SMessage sMessage, f32 fOverallProgress);
    void updateWindowTitle(QString WindowTitle);

protected:
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QTextEdit* m_pLog = nullptr;
    QProgressBar* m_pProgressBar = nullptr;
    QLabel* m_pWaitLabel = nullptr;
    QPushButton* m_pContinueButton = nullptr;
    QPushButton* m_pCancelButton = nullptr;
    unsigned int m_uiHighestType = 0;
    QString m_sTitle;
};
