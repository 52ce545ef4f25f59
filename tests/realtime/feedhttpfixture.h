#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <optional>

class QTcpServer;
class QTcpSocket;

// An HTTP(S) server on 127.0.0.1 for tests, which answers each path as told, bad answers included.
class FeedHttpFixture : public QObject
{
    Q_OBJECT

  public:
    struct Answer
    {
        Answer(int status = 200, QByteArray body = {}, std::optional<qint64> declaredLength = {},
               bool chunked = false, bool silent = false)
            : status(status), body(std::move(body)), declaredLength(declaredLength), chunked(chunked),
              silent(silent)
        {
        }

        int status = 200;
        QByteArray body;
        std::optional<qint64> declaredLength; // the Content-Length sent, when it is to lie
        bool chunked = false;                 // no Content-Length: the body in chunks, then the end
        bool silent = false;                  // never answer
        QByteArray phrase;                    // the status line's reason; empty: OK or Refused
        int dripMs = 0;                       // the body a byte at a time, this far apart
    };

    // Plain HTTP on a free port; false when it cannot listen.
    bool start();
    // HTTPS with a server certificate for 127.0.0.1 signed by caFile(), made here by openssl.
    bool startSecure();
    QString caFile() const;

    QUrl url(const QString& path) const;
    void answer(const QString& path, const Answer& answer) { m_answers.insert(path, answer); }
    // The heads of the requests received, in order.
    const QList<QByteArray>& requests() const { return m_requests; }

  Q_SIGNALS:
    // A request has arrived and its answer is chosen; a new answer() now is for the next one.
    void requested(const QByteArray& head);

  private:
    bool makeCertificates();
    void accept();
    void read(QTcpSocket* socket);
    void drip(QTcpSocket* socket, QByteArray rest, int everyMs);

    QTcpServer* m_server = nullptr;
    bool m_secure = false;
    QTemporaryDir m_dir;
    QHash<QString, Answer> m_answers;
    QHash<QTcpSocket*, QByteArray> m_pending;
    QList<QByteArray> m_requests;
};
