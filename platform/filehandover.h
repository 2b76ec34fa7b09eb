// Hands files to the program from outside, in place of the desktop's
// open-file events: paths given on the command line, and paths that a second
// start of the program passes to the running one over a local socket (the
// second start then exits). Every path reaches the application object as an
// ordinary open-file event.
//
// A message on the socket is a list of paths, each in UTF-8 and ended by a
// NUL byte (which no path can hold); the sender then closes the connection.
// Only absolute paths are passed on. A connection that sends nothing for
// iIDLE_TIMEOUT_MS, or more than iMAX_MESSAGE_BYTES, is closed and its data
// dropped; all connections together hold at most iMAX_PENDING_BYTES.
#pragma once

#include <QEvent>
#include <QObject>
#include <QStringList>

class QLocalServer;

// Several paths handed over at once, or one text message from the socket.
class CFileHandOverEvent : public QEvent
{
public:
    CFileHandOverEvent(const QStringList& paths, bool message)
        : QEvent(EventType()), m_vPaths(paths), m_bMessage(message)
    {
    }
    static QEvent::Type EventType();
    QStringList m_vPaths;
    bool m_bMessage;
};

class CFileHandOver : public QObject
{
    Q_OBJECT

public:
    explicit CFileHandOver(const QString& serverName = DefaultServerName(), QObject* parent = nullptr);
    ~CFileHandOver() override;

    static constexpr qint64 iMAX_PATH_BYTES = 4096;
    static constexpr qint64 iMAX_MESSAGE_BYTES = 64 * 1024;
    static constexpr qint64 iMAX_PENDING_BYTES = 256 * 1024;
    static constexpr int iIDLE_TIMEOUT_MS = 5000;

    // The socket name of this user's running program.
    static QString DefaultServerName();
    // A message of the given paths, and the paths of a received message: the
    // complete NUL-ended entries that are valid UTF-8, absolute and at most
    // iMAX_PATH_BYTES long, cleaned of "." and ".." parts.
    static QByteArray EncodeMessage(const QStringList& paths);
    static QStringList DecodeMessage(const QByteArray& message);
    // An absolute path without "." and ".." parts or repeated separators; a
    // ".." at the root stays at the root, as the file system reads it.
    static QString CleanAbsolutePath(const QString& path);
    // The file arguments of a command line (everything that is not an option), made absolute.
    static QStringList PathsFromArguments(const QStringList& arguments);
    // Passes the paths to a running program. True when one took them.
    static bool SendToRunning(const QStringList& paths, const QString& serverName = DefaultServerName(),
                              int timeoutMs = 1000);
    // Delivers the paths to the application object, at once: one path as an
    // open-file event, several as one CFileHandOverEvent (they form one
    // series). With message set, a single entry is a one-string message
    // that the receiver may split into several paths (a sender on the socket).
    static void Deliver(const QStringList& paths, bool message = false);

    // Starts listening for later starts; false when the socket cannot be opened.
    bool Listen();

Q_SIGNALS:
    void pathsReceived(QStringList paths);

private:
    void AcceptConnection();

    QString m_sServerName;
    QLocalServer* m_pServer;
    // Bytes held by all open connections.
    qint64 m_iPending = 0;

public:
    // Changes the idle timeout (tests).
    void SetIdleTimeout(int milliseconds) { m_iIdleTimeoutMs = milliseconds; }

private:
    int m_iIdleTimeoutMs = iIDLE_TIMEOUT_MS;
};
