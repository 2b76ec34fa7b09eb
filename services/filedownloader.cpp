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
    m_pReply = m_NetworkManager.get(request);
    // A reply larger than the cap is aborted as soon as it announces or delivers too much.
    connect(m_pReply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        if (m_pReply && (received > m_iMaxBytes || total > m_iMaxBytes))
            m_pReply->abort();
    });
    m_pTimeout = new QTimer(this);
    m_pTimeout->setSingleShot(true);
    connect(m_pTimeout, &QTimer::timeout, this, [this] {
        if (m_pReply)
            m_pReply->abort();
    });
    m_pTimeout->start(timeoutMs);
}

FileDownloader::~FileDownloader()
{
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
    if (m_pTimeout)
        m_pTimeout->stop();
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
