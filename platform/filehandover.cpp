/*
 * Hands file paths from a newly started program to one already running, over a local socket. The
 * sender writes each path followed by a NUL and disconnects; the disconnect marks the end of the
 * message. The receiver, once Listen() has succeeded, buffers each connection separately, decodes
 * the paths when it closes, emits pathsReceived and sends the application an event. m_iPending
 * counts the bytes buffered over all connections, so that their sum stays limited as well as each
 * message.
 */
#include "platform/filehandover.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include <memory>


CFileHandOver::CFileHandOver(const QString& serverName, QObject* parent)
    : QObject(parent), m_sServerName(serverName), m_pServer(new QLocalServer(this))
{
    connect(m_pServer, &QLocalServer::newConnection, this, &CFileHandOver::AcceptConnection);
}

CFileHandOver::~CFileHandOver() = default;

// Hashing the home folder gives each user a separate name, with no path separators and a fixed
// short length of 12 hex digits.
QString CFileHandOver::DefaultServerName()
{
    const QByteArray home = QDir::homePath().toUtf8();
    return QStringLiteral("HDRTessaly3-") +
           QString::fromLatin1(QCryptographicHash::hash(home, QCryptographicHash::Sha1).toHex().left(12));
}

QStringList CFileHandOver::PathsFromArguments(const QStringList& arguments)
{
    QStringList paths;
    // Index 0 is the program itself.
    for (int i = 1; i < arguments.size(); ++i)
    {
        const QString& a = arguments[i];
        if (a.startsWith(QLatin1Char('-')))
            continue;
        // Made absolute here because the running program may have another current folder.
        paths << QFileInfo(a).absoluteFilePath();
    }
    return paths;
}

// NUL cannot occur in a file path, so it separates entries without escaping.
QByteArray CFileHandOver::EncodeMessage(const QStringList& paths)
{
    QByteArray message;
    for (const QString& p : paths)
    {
        message += p.toUtf8();
        message += '\0';
    }
    return message;
}

QStringList CFileHandOver::DecodeMessage(const QByteArray& message)
{
    QStringList paths;
    qsizetype start = 0;
    for (;;)
    {
        const qsizetype end = message.indexOf('\0', start);
        // Data after the last NUL is an entry that never ended.
        if (end < 0)
            break;
        const QByteArray entry = message.mid(start, end - start);
        start = end + 1;
        // Skips only this entry; later ones are still read.
        if (entry.isEmpty() || entry.size() > iMAX_PATH_BYTES)
            continue;
        // Bytes that are not valid UTF-8 become replacement characters, so encoding the text again
        // gives different bytes.
        const QString path = QString::fromUtf8(entry);
        // Not UTF-8: the text would not name the file that was meant.
        if (path.toUtf8() != entry || !QDir::isAbsolutePath(path) || !path.startsWith(QLatin1Char('/')))
            continue;
        paths << CleanAbsolutePath(path);
    }
    return paths;
}

// Works on the text alone and does not resolve symbolic links. For example, /a/./b/../../../x
// gives /x.
QString CFileHandOver::CleanAbsolutePath(const QString& path)
{
    // QDir::cleanPath keeps a ".." that climbs above the root ("/a/../../x"
    // gives "/../x"); at the root ".." names the root itself.
    QStringList kept;
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
    {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String(".."))
        {
            if (!kept.isEmpty())
                kept.removeLast();
            continue;
        }
        kept << part;
    }
    return QLatin1Char('/') + kept.join(QLatin1Char('/'));
}

// Blocks the caller, and each of the three waits may take up to timeoutMs. True means the bytes
// were written, not that the receiver accepted the paths.
bool CFileHandOver::SendToRunning(const QStringList& paths, const QString& serverName, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(EncodeMessage(paths));
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    socket.disconnectFromServer();
    // The socket may already be closed, and then there is nothing to wait for.
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}

QEvent::Type CFileHandOverEvent::EventType()
{
    // registerEventType() hands out a new number at each call, so the first one is kept.
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void CFileHandOver::Deliver(const QStringList& paths, bool message)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || paths.isEmpty())
        return;
    // A single path that did not come from another program is sent as the standard file open
    // event.
    if (paths.size() == 1 && !message)
    {
        QFileOpenEvent event(paths.first());
        QCoreApplication::sendEvent(app, &event);
        return;
    }
    CFileHandOverEvent event(paths, message && paths.size() == 1);
    // sendEvent() returns only after the event is handled, so it can live on the stack.
    QCoreApplication::sendEvent(app, &event);
}

bool CFileHandOver::Listen()
{
    // Must be set before listen(). It restricts the socket to the current user.
    m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (m_pServer->listen(m_sServerName))
        return true;
    // A socket left behind by a program that ended abnormally.
    QLocalServer::removeServer(m_sServerName);
    return m_pServer->listen(m_sServerName);
}

void CFileHandOver::AcceptConnection()
{
    while (QLocalSocket* socket = m_pServer->nextPendingConnection())
    {
        // Shared by the handlers below, because it has to outlive this function.
        auto buffer = std::make_shared<QByteArray>();
        auto* idle = new QTimer(socket);
        idle->setSingleShot(true);
        QPointer<QLocalSocket> guard(socket);
        // Drops the connection and what it sent.
        auto drop = [this, guard, buffer, idle] {
            // Subtracted before the buffer is cleared, while its size is still known.
            m_iPending -= buffer->size();
            buffer->clear();
            idle->stop();
            if (guard)
            {
                // abort() can emit disconnected, which would run finish, so the handlers are
                // detached first.
                guard->disconnect(this);
                guard->abort();
                guard->deleteLater();
            }
        };
        auto take = [this, socket, buffer, idle, drop] {
            const QByteArray data = socket->readAll();
            if (data.isEmpty())
                return;
            // Checked before appending, so neither limit is ever exceeded.
            if (buffer->size() + data.size() > iMAX_MESSAGE_BYTES || m_iPending + data.size() > iMAX_PENDING_BYTES)
            {
                drop();
                return;
            }
            buffer->append(data);
            m_iPending += data.size();
            // Each arrival of data restarts the timer, so it limits silence and not the total
            // time.
            idle->start(m_iIdleTimeoutMs);
        };
        auto finish = [this, socket, buffer, idle, take] {
            // Collects bytes that came in together with the disconnect. If this drops the
            // connection, the buffer is empty afterwards, so nothing is delivered or subtracted
            // twice.
            take();
            const QStringList paths = DecodeMessage(*buffer);
            m_iPending -= buffer->size();
            buffer->clear();
            idle->stop();
            socket->disconnect(this);
            socket->deleteLater();
            if (!paths.isEmpty())
            {
                Q_EMIT pathsReceived(paths);
                Deliver(paths, true);
            }
        };
        connect(idle, &QTimer::timeout, this, drop);
        connect(socket, &QLocalSocket::readyRead, this, take);
        // Started before any data arrives, so a connection that sends nothing is dropped too.
        idle->start(m_iIdleTimeoutMs);
        // The sender may be gone already when the connection is taken.
        if (socket->state() == QLocalSocket::UnconnectedState)
            finish();
        else
            connect(socket, &QLocalSocket::disconnected, this, finish);
    }
}
