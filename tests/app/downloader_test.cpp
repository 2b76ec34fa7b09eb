// FileDownloader against a local server: the bytes arrive; a refused
// connection, an error status, an oversized reply, a stalled transfer and a
// missing address each give one signal and no data.
#include "services/filedownloader.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <functional>

namespace
{
// A one-shot HTTP server: answers every request with the given raw reply
// (or keeps the connection open without answering when it is empty).
class LocalServer
{
public:
    explicit LocalServer(QByteArray reply) : m_reply(std::move(reply))
    {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
            {
                ++requests;
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    socket->readAll();
                    if (m_reply.isEmpty())
                        return;
                    socket->write(m_reply);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QUrl url(const char* path = "/tessaly/int/versions.ini") const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(QLatin1String(path)));
    }
    int requests = 0;

private:
    QTcpServer m_server;
    QByteArray m_reply;
};

QByteArray httpReply(int status, const QByteArray& body)
{
    return "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: text/plain\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// Runs the downloader to its signal; returns the number of signals seen.
int runToEnd(FileDownloader& d, int waitMs = 5000)
{
    QSignalSpy spy(&d, &FileDownloader::downloaded);
    if (!d.isFinished())
        spy.wait(waitMs);
    QCoreApplication::processEvents();
    QTest::qWait(50);  // no second signal follows
    return spy.count();
}
}  // namespace

TEST(FileDownloader, DeliversTheBodyOfAnOkReply)
{
    LocalServer server(httpReply(200, "[General]\nversion=3.34.2375\n"));
    FileDownloader d(server.url(), nullptr);
    EXPECT_TRUE(d.downloadedData().isEmpty()) << "nothing before the signal";
    EXPECT_EQ(runToEnd(d), 1);
    EXPECT_EQ(d.downloadedData(), QByteArray("[General]\nversion=3.34.2375\n"));
    EXPECT_EQ(server.requests, 1);
}

TEST(FileDownloader, FailuresGiveOneSignalAndNoData)
{
    const QByteArray big(4096, 'x');
    struct Case
    {
        const char* name;
        QByteArray reply;
        qint64 maxBytes;
        int timeoutMs;
    } cases[] = {
        {"error status", httpReply(404, "<html>not found</html>"), 1024, 5000},
        {"larger than the cap", httpReply(200, big), 1024, 5000},
        {"stalled transfer", QByteArray(), 1024, 300},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LocalServer server(c.reply);
        FileDownloader d(server.url(), nullptr, c.maxBytes, c.timeoutMs);
        EXPECT_EQ(runToEnd(d), 1);
        EXPECT_TRUE(d.downloadedData().isEmpty());
    }
}

TEST(FileDownloader, RefusedConnectionGivesOneSignalWithEmptyData)
{
    quint16 port = 0;
    {
        QTcpServer probe;  // a port that was free a moment ago and is closed now
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    FileDownloader d(QUrl(QStringLiteral("http://127.0.0.1:%1/tessaly/int/versions.ini").arg(port)), nullptr);
    EXPECT_EQ(runToEnd(d), 1);
    EXPECT_TRUE(d.downloadedData().isEmpty());
}

TEST(FileDownloader, NoServerMeansNoTrafficButOneSignal)
{
    for (const QString& address : {QString(), QStringLiteral("/tessaly/int/versions.ini"),
                                   QStringLiteral("file:///etc/passwd"), QStringLiteral("ftp://127.0.0.1/x")})
    {
        SCOPED_TRACE(address.toStdString());
        FileDownloader d{QUrl(address), nullptr};
        EXPECT_FALSE(d.isFinished()) << "the signal comes from the event loop";
        EXPECT_EQ(runToEnd(d), 1);
        EXPECT_TRUE(d.downloadedData().isEmpty());
    }
}
