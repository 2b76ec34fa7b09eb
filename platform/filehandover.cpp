#include "platform/filehandover.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QLocalServer>
#include <QLocalSocket>

namespace
{
// A hand-over is a list of paths, one per line; anything longer is not ours.
constexpr qint64 iMAX_MESSAGE_BYTES = 1 << 20;
}  // namespace

CFileHandOver::CFileHandOver(const QString& serverName, QObject* parent)
    : QObject(parent), m_sServerName(serverName), m_pServer(new QLocalServer(this))
{
    connect(m_pServer, &QLocalServer::newConnection, this, &CFileHandOver::AcceptConnection);
}

CFileHandOver::~CFileHandOver() = default;

QString CFileHandOver::DefaultServerName()
{
    const QByteArray home = QDir::homePath().toUtf8();
    return QStringLiteral("HDRTessaly3-") +
           QString::fromLatin1(QCryptographicHash::hash(home, QCryptographicHash::Sha1).toHex().left(12));
}

QStringList CFileHandOver::PathsFromArguments(const QStringList& arguments)
{
    QStringList paths;
    for (int i = 1; i < arguments.size(); ++i)
    {
        const QString& a = arguments[i];
        if (a.startsWith(QLatin1Char('-')))
            continue;
        paths << QFileInfo(a).absoluteFilePath();
    }
    return paths;
}

bool CFileHandOver::SendToRunning(const QStringList& paths, const QString& serverName, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray message;
    for (const QString& p : paths)
        message += p.toUtf8() + '\n';
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}

void CFileHandOver::Deliver(const QStringList& paths)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    for (const QString& p : paths)
    {
        QFileOpenEvent event(p);
        QCoreApplication::sendEvent(app, &event);
    }
}

bool CFileHandOver::Listen()
{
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
        auto buffer = std::make_shared<QByteArray>();
        auto take = [socket, buffer] {
            buffer->append(socket->readAll());
            if (buffer->size() > iMAX_MESSAGE_BYTES)
            {
                buffer->clear();
                socket->abort();
            }
        };
        auto finish = [this, socket, buffer, take] {
            take();
            QStringList paths;
            for (const QByteArray& line : buffer->split('\n'))
                if (!line.isEmpty())
                    paths << QString::fromUtf8(line);
            buffer->clear();
            socket->deleteLater();
            if (!paths.isEmpty())
            {
                Q_EMIT pathsReceived(paths);
                Deliver(paths);
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, take);
        // The sender may be gone already when the connection is taken.
        if (socket->state() == QLocalSocket::UnconnectedState)
            finish();
        else
            connect(socket, &QLocalSocket::disconnected, this, finish);
    }
}
