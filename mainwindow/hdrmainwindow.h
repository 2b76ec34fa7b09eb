// The main window. For now the frame that the application object talks to:
// files handed over from outside and the recovery project of the crash guard.
#pragma once

#include <QMainWindow>
#include <QString>

class HDRMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit HDRMainWindow(const QString& receivedMessage = QString(), QWidget* parent = nullptr);
    ~HDRMainWindow() override;

    // A file handed to the program from outside (image, project, RAW or list-import file).
    virtual void InterpretReceivedMessage(const QString& path);
    // Saves the current work as a project; false when there is nothing that can be saved.
    virtual bool SaveProjectFromFilePath(const QString& path);
    // The user data folder "HDR Tessaly 3" in the home folder, with a trailing "/".
    static QString UserDataPath();

    QString LastReceivedMessage() const { return m_sLastReceived; }

private:
    QString m_sLastReceived;
};

extern HDRMainWindow* g_pHDRMainWindow;
