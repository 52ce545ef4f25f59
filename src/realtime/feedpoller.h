#pragma once

#include "realtime/feedcodec.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// Where a feed is fetched from. The certificate authorities are the system's unless caFile names a PEM
// file; headerFile's first line, "Name: value", is sent with every request (an operator's API key, kept
// off the command line).
struct FeedSource
{
    static constexpr int defaultTimeoutMs = 10000;

    QUrl url;
    QString caFile;
    QString headerFile;
    int timeoutMs = defaultTimeoutMs;
    qsizetype maxBytes = FeedCodec::defaultMaxBytes;

    // An http or https URL with a host; else false and a message.
    static bool checkUrl(const QUrl& url, QString* error);
};

// Fetches a feed over HTTP(S) with Qt Network, one request at a time, never blocking: each fetch() ends in
// fetched() or failed(). A body over maxBytes (announced or arriving) is cut off at once, and so is a
// request still unfinished after timeoutMs, however slowly its bytes keep coming.
class FeedPoller : public QObject
{
    Q_OBJECT

  public:
    explicit FeedPoller(FeedSource source, QObject* parent = nullptr);
    ~FeedPoller() override;

    // Reads the CA and header files; false and a message when they cannot be used.
    bool prepare(QString* error);
    bool busy() const { return m_reply != nullptr; }
    // Ignored while a request is under way.
    void fetch();

  Q_SIGNALS:
    void fetched(const QByteArray& body);
    void failed(const QString& reason);

  private:
    void readBody();
    void checkLength();
    void finish();
    void cutOff(const QString& reason);
    QString timeoutText() const;

    FeedSource m_source;
    QNetworkAccessManager* m_network;
    QNetworkReply* m_reply = nullptr;
    QTimer* m_deadline;
    QList<QSslCertificate> m_authorities;
    QByteArray m_headerName;
    QByteArray m_headerValue;
    QByteArray m_body;
    QString m_cutOff;
};
