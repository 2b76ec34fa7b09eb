// The program's application object: open-file events, input blocking during
// real-time playback, and the crash guard around every event handler.
#pragma once

#include "mainwindow/hdrmainwindowregistry.h"

#include <QApplication>
#include <QString>
#include <QStringList>

class HDRMainWindow;

class HDRApplication : public QApplication, public IMainWindowRegistry
{
    Q_OBJECT

public:
    // Exit code of a run that a fatal error ended.
    static constexpr int iCRASH_EXIT_CODE = 3;

    HDRApplication(int& argc, char** argv, const QString& programId);
    ~HDRApplication() override;

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool notify(QObject* receiver, QEvent* event) override;

    bool isRunning() const { return false; }
    bool sendMessage(const QString&) { return false; }

    // The paths of the open-file events that arrived before the main window
    // existed, in their order, and the last of them.
    QStringList PendingPaths() const { return m_vPendingPaths; }
    QString PendingMessage() const { return m_vPendingPaths.isEmpty() ? QString() : m_vPendingPaths.last(); }
    // The paths of the last hand-over before the main window existed: one
    // path, or the paths handed over together (one series).
    QStringList PendingGroup() const { return m_vPendingGroup; }
    QString OperatingSystemLine() const { return m_sOperatingSystem; }

    // The main window the open-file events and hand-overs go to and whose
    // work the crash guard saves; the window hands itself in while it lives
    // (null: the events are kept as pending paths).
    // (IMainWindowRegistry).
    void SetMainWindow(HDRMainWindow* window) override { m_pMainWindow = window; }
    HDRMainWindow* MainWindow() const override { return m_pMainWindow; }
    // The running HDRApplication, null when the application object is
    // another one (tests).
    static HDRApplication* Instance();

    // The text of the crash message (CR LF line ends).
    QString ComposeCrashText(bool memoryError, bool projectSaved, const QString& detail) const;

public Q_SLOTS:
    void checkForMessage() {}

Q_SIGNALS:
    void messageAvailable(QString message);

private:
    void HandleFatalError(bool memoryError, const QString& detail);

    HDRMainWindow* m_pMainWindow = nullptr;
    QStringList m_vPendingPaths;
    QStringList m_vPendingGroup;
    QString m_sOperatingSystem;
};
