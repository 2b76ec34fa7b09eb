// FileDownloader: fetches one file over HTTP into memory and signals once
// when the transfer has ended, whether it succeeded or not.
//
// The request starts at construction. The received bytes are kept only when
// the reply finished without error, with HTTP status 200, within the size
// cap and the transfer timeout; otherwise downloadedData() stays empty. The
// bytes are untrusted outside input: the consumer checks their content. An
// empty or non-http(s) address makes no request; the signal still comes
// once, from the event loop.
#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

class QNetworkReply;

class FileDownloader : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 iDEFAULT_MAX_BYTES = 1024 * 1024;  // 1 MiB
    static constexpr int iDEFAULT_TIMEOUT_MS = 15000;

    FileDownloader(QUrl url, QObject* parent, qint64 maxBytes = iDEFAULT_MAX_BYTES,
                   int timeoutMs = iDEFAULT_TIMEOUT_MS);
    ~FileDownloader() override;

    // A copy of the bytes received; empty before downloaded() and after a failure.
    QByteArray downloadedData() const;
    // Whether the transfer has ended (downloaded() was emitted).
    bool isFinished() const { return m_bFinished; }

Q_SIGNALS:
    void downloaded();

private Q_SLOTS:
    void fileDownloaded(QNetworkReply* pReply);

private:
    void finish();

    QNetworkAccessManager m_NetworkManager;
    QByteArray m_Data;
    QNetworkReply* m_pReply = nullptr;
    qint64 m_iMaxBytes;
    bool m_bFinished = false;
};
