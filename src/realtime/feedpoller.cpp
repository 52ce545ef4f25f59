/*
 * Fetches the feed over HTTP, one request at a time, and ends each with either fetched() or
 * failed(). prepare() must run before the first fetch(), as it checks the URL and loads the
 * optional authorities and request header. While a reply runs, its signals fill m_body; a size or
 * time limit goes through cutOff(), which records the reason and aborts. finish() is the common
 * end, where the outcome is decided.
 */
#include "feedpoller.h"

#include "realtimefeed.h"

#include "platform/datafile.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QTimer>

#include <utility>

namespace {

// A small regular file whole; nothing and a message for anything else (a FIFO never blocks here).
std::optional<QByteArray> readSmallFile(const QString& path, qint64 maxBytes, QString* error)
{
    // Tested before the open, because opening a FIFO would wait for a writer.
    if (!isRegularFile(path)) {
        *error = QCoreApplication::translate("FeedPoller", "%1 はファイルではありません。").arg(path);
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error =
            QCoreApplication::translate("FeedPoller", "%1 を読めません: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    // Asking for one byte more than allowed shows that a file is too large without reading the
    // rest of it.
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes) {
        *error = QCoreApplication::translate("FeedPoller", "%1 が大きすぎます。").arg(path);
        return std::nullopt;
    }
    return bytes;
}

} // namespace

bool FeedSource::checkUrl(const QUrl& url, QString* error)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty()) {
        *error = QCoreApplication::translate("FeedPoller",
                                             "フィードの URL は http:// か https:// で始まります: %1")
                     .arg(url.toDisplayString());
        return false;
    }
    return true;
}

FeedPoller::FeedPoller(FeedSource source, QObject* parent)
    : QObject(parent), m_source(std::move(source)), m_network(new QNetworkAccessManager(this)),
      m_deadline(new QTimer(this))
{
    // Follows redirects from http to https but not from https down to http.
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    m_deadline->setSingleShot(true);
    // Limits the fetch as a whole. The request's own transfer timeout starts again whenever data
    // moves, so a server sending a few bytes at a time would never reach it.
    connect(m_deadline, &QTimer::timeout, this, [this] {
        if (m_reply)
            cutOff(timeoutText());
    });
}

// Dividing by 1000.0 keeps fractions: 1500 ms is shown as 1.5.
QString FeedPoller::timeoutText() const
{
    return QCoreApplication::translate("FeedPoller", "%1 秒で応答がありません。")
        .arg(m_source.timeoutMs / 1000.0);
}

FeedPoller::~FeedPoller()
{
    if (m_reply) {
        // Disconnected first, since abort() emits finished() before it returns and finish() would
        // then run on an object being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

bool FeedPoller::prepare(QString* error)
{
    if (!FeedSource::checkUrl(m_source.url, error))
        return false;
    if (!m_source.caFile.isEmpty()) {
        const std::optional<QByteArray> pem = readSmallFile(m_source.caFile, 1 << 20, error);
        if (!pem)
            return false;
        // Finding no certificate is an error here: fetch() takes an empty list to mean the
        // system's authorities, and the configured file would be ignored without notice.
        m_authorities = QSslCertificate::fromData(*pem, QSsl::Pem);
        if (m_authorities.isEmpty()) {
            *error = QCoreApplication::translate("FeedPoller", "認証局 (CA) %1 に PEM の証明書がありません。")
                         .arg(m_source.caFile);
            return false;
        }
    }
    if (!m_source.headerFile.isEmpty()) {
        std::optional<QByteArray> text = readSmallFile(m_source.headerFile, 16 * 1024, error);
        if (!text)
            return false;
        QByteArray line = text->left(text->indexOf('\n'));
        // A file with CRLF line ends leaves a \r here; it is dropped because the check below
        // refuses one.
        if (line.endsWith('\r'))
            line.chop(1);
        static const QRegularExpression header(
            QStringLiteral("^([!#$%&'*+.^_`|~0-9A-Za-z-]+):[ \\t]*(\\S.*)$"));
        // Latin-1 maps each byte to one character and back, so the value is sent with the bytes it
        // has in the file.
        const QRegularExpressionMatch match = header.match(QString::fromLatin1(line));
        if (!match.hasMatch() || line.contains('\0') || line.contains('\r')) {
            *error = QCoreApplication::translate(
                         "FeedPoller", "ヘッダーのファイル %1 の 1 行目が「名前: 値」ではありません。")
                         .arg(m_source.headerFile);
            return false;
        }
        m_headerName = match.captured(1).toLatin1();
        m_headerValue = match.captured(2).trimmed().toLatin1();
    }
    return true;
}

void FeedPoller::fetch()
{
    // A tick during a running fetch is dropped, not queued: m_reply, m_body and m_cutOff hold the
    // state of one request.
    if (m_reply)
        return;
    QNetworkRequest request(m_source.url);
    request.setTransferTimeout(m_source.timeoutMs);
    request.setMaximumRedirectsAllowed(5);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    if (!m_headerName.isEmpty())
        request.setRawHeader(m_headerName, m_headerValue);
    if (!m_authorities.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        // Replaces the default authorities rather than adding to them, so a server certified by a
        // public one is refused unless the file lists that authority too.
        tls.setCaCertificates(m_authorities);
        request.setSslConfiguration(tls);
    }
    m_body.clear();
    m_cutOff.clear();
    m_reply = m_network->get(request);
    m_deadline->start(m_source.timeoutMs);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &FeedPoller::checkLength);
    connect(m_reply, &QNetworkReply::readyRead, this, &FeedPoller::readBody);
    connect(m_reply, &QNetworkReply::finished, this, &FeedPoller::finish);
}

// Refuses an oversized feed by its announced length, before the body arrives. A reply without the
// header is left to readBody().
void FeedPoller::checkLength()
{
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > m_source.maxBytes)
        cutOff(QCoreApplication::translate("FeedPoller", "フィードが %1 バイトを超えています。")
                   .arg(m_source.maxBytes));
}

void FeedPoller::readBody()
{
    if (!m_cutOff.isEmpty())
        return;
    // Never holds more than one byte over the limit: with maxBytes at 10 and 8 bytes held, at most
    // 3 are read, and a total of 11 cuts the fetch off.
    m_body += m_reply->read(m_source.maxBytes + 1 - m_body.size());
    if (m_body.size() > m_source.maxBytes)
        cutOff(QCoreApplication::translate("FeedPoller", "フィードが %1 バイトを超えています。")
                   .arg(m_source.maxBytes));
}

// The first reason stays. It is stored before abort(), which runs finish() before returning;
// m_reply is null by then, so callers must not use it after this call.
void FeedPoller::cutOff(const QString& reason)
{
    if (!m_cutOff.isEmpty())
        return;
    m_cutOff = reason;
    m_body.clear();
    // Already finished when finish() itself reads the last bytes and finds them too many; that
    // finish() goes on to report the reason.
    if (!m_reply->isFinished())
        m_reply->abort(); // finished() follows
}

void FeedPoller::finish()
{
    // Collects what is still buffered in the reply.
    if (m_cutOff.isEmpty() && m_reply->error() == QNetworkReply::NoError)
        readBody();
    QNetworkReply* reply = m_reply;
    // Cleared before the signals below, since fetch() does nothing while m_reply is set.
    m_reply = nullptr;
    m_deadline->stop();
    // Deferred because this runs inside the reply's own signal and the code below still reads from
    // it.
    reply->deleteLater();
    const QByteArray body = std::exchange(m_body, {});
    if (!m_cutOff.isEmpty()) {
        Q_EMIT failed(m_cutOff);
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // cutOff() was dealt with above, so a cancellation that gets here comes from the transfer
    // timeout.
    if (reply->error() == QNetworkReply::OperationCanceledError) {
        Q_EMIT failed(timeoutText());
        return;
    }
    // Tested before the general error, because Qt also sets one for 4xx and 5xx replies and the
    // HTTP status says more. A failed connection has no status, which reads as 0 and passes on to
    // the next test.
    if (status >= 300) {
        const QString phrase = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        Q_EMIT failed(QStringLiteral("HTTP %1 %2").arg(status).arg(printableText(phrase)).trimmed());
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        // Qt's wording names the URL; a key in its query stays out of what is shown and printed.
        QString reason = reply->errorString();
        reason.replace(m_source.url.toString(),
                       m_source.url.adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo).toString());
        Q_EMIT failed(printableText(reason, 200));
        return;
    }
    // Other successes, such as 204, carry no feed to decode and count as failures.
    if (status != 200) {
        Q_EMIT failed(QStringLiteral("HTTP %1").arg(status));
        return;
    }
    Q_EMIT fetched(body);
}
