#include "services/filedownloader.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

FileDownloader::FileDownloader(QUrl url, QObject* parent, qint64 maxBytes, int timeoutMs)
    : QObject(parent), m_iMaxBytes(maxBytes)
{
    connect(&m_NetworkManager, &QNetworkAccessManager::finished, this, &FileDownloader::fileDownloaded);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
    {
        // No server configured: no traffic, one signal with no data.
        QTimer::singleShot(0, this, &FileDownloader::finish);
        return;
    }
    QNetworkRequest request(url);
    // Redirects only to the same or a safer scheme.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // Qt counts the timeout from the moment the transfer starts and restarts it
    // with every arriving byte, so a busy start of the program (the request
    // waits for the event loop) does not eat it.
    request.setTransferTimeout(timeoutMs);
    m_pReply = m_NetworkManager.get(request);
    // A reply larger than the cap is aborted as soon as it announces or delivers too much.
    connect(m_pReply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        if (m_pReply && (received > m_iMaxBytes || total > m_iMaxBytes))
            m_pReply->abort();
    });
}

FileDownloader::~FileDownloader()
{
    // A downloader that goes reports nothing: aborting the reply makes the
    // manager emit finished, which must not reach fileDownloaded and, through
    // downloaded(), a receiver that is being destroyed with this object.
    m_NetworkManager.disconnect(this);
    if (m_pReply)
    {
        m_pReply->disconnect(this);
        m_pReply->abort();
    }
}

QByteArray FileDownloader::downloadedData() const
{
    return m_Data;
}

void FileDownloader::fileDownloaded(QNetworkReply* pReply)
{
    if (pReply != m_pReply)
        return;
    m_pReply = nullptr;
    const int status = pReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (pReply->error() == QNetworkReply::NoError && status == 200)
    {
        const QByteArray data = pReply->readAll();
        if (data.size() <= m_iMaxBytes)
            m_Data = data;
    }
    pReply->deleteLater();
    finish();
}

void FileDownloader::finish()
{
    if (m_bFinished)
        return;
    m_bFinished = true;
    emit downloaded();
}
