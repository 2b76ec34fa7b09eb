// Hands files to the program from outside, in place of the desktop's
// open-file events: paths given on the command line, and paths that a second
// start of the program passes to the running one over a local socket (the
// second start then exits). Every path reaches the application object as an
// ordinary open-file event.
#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;

class CFileHandOver : public QObject
{
    Q_OBJECT

public:
    explicit CFileHandOver(const QString& serverName = DefaultServerName(), QObject* parent = nullptr);
    ~CFileHandOver() override;

    // The socket name of this user's running program.
    static QString DefaultServerName();
    // The file arguments of a command line (everything that is not an option), made absolute.
    static QStringList PathsFromArguments(const QStringList& arguments);
    // Passes the paths to a running program. True when one took them.
    static bool SendToRunning(const QStringList& paths, const QString& serverName = DefaultServerName(),
                              int timeoutMs = 1000);
    // Delivers each path as an open-file event to the application object, at once.
    static void Deliver(const QStringList& paths);

    // Starts listening for later starts; false when the socket cannot be opened.
    bool Listen();

Q_SIGNALS:
    void pathsReceived(QStringList paths);

private:
    void AcceptConnection();

    QString m_sServerName;
    QLocalServer* m_pServer;
};
