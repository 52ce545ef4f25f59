/*
 * Answers HTTP or HTTPS requests on a loopback port, one request per connection, with what was
 * registered for the path. start() or startSecure() must succeed before url(), which asks the
 * server for its port. accept() takes in connections, read() gathers bytes in m_pending until the
 * request head is complete and then replies, and drip() sends a slow body by timer. All of it is
 * driven by signals, so the thread of the fixture has to run its event loop for an answer to go
 * out.
 */
#include "feedhttpfixture.h"

#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

// Relative file names in the arguments refer to dir. The result is false when openssl cannot be
// started, takes over 60 seconds, crashes or exits with an error; the exit status is checked first
// because the exit code means nothing after a crash.
bool run(const QString& dir, const QStringList& arguments)
{
    QProcess process;
    process.setWorkingDirectory(dir);
    process.start(QStringLiteral("openssl"), arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

bool FeedHttpFixture::start()
{
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &FeedHttpFixture::accept);
    // Port 0 lets the system pick a free port, so test programs running side by side do not
    // collide.
    return m_server->listen(QHostAddress::LocalHost, 0);
}

bool FeedHttpFixture::makeCertificates()
{
    const QString dir = m_dir.path();
    QFile extensions(m_dir.filePath(QStringLiteral("server.ext")));
    if (!extensions.open(QIODevice::WriteOnly))
        return false;
    // Clients connect by IP address, and they check it against subjectAltName; the name localhost
    // alone would not match.
    extensions.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n");
    // Closing flushes the text, which openssl reads by file name in the last step.
    extensions.close();
    // -nodes leaves the private keys unencrypted, so openssl does not stop to ask for a passphrase
    // and QSslKey reads the key without one.
    const QStringList key{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                          QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    // The order matters, as each step needs files of those before: first the self-signed CA, then
    // the server's key and signing request, then the certificate signed by the CA. The first
    // failure stops the rest.
    return run(dir,
               QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + key +
                   QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                               QStringLiteral("ca.pem"), QStringLiteral("-days"), QStringLiteral("2"),
                               QStringLiteral("-subj"), QStringLiteral("/CN=test-ca")}) &&
           run(dir, QStringList{QStringLiteral("req")} + key +
                        QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"),
                                    QStringLiteral("-out"), QStringLiteral("server.csr"),
                                    QStringLiteral("-subj"), QStringLiteral("/CN=localhost")}) &&
           run(dir, {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                     QStringLiteral("server.csr"), QStringLiteral("-CA"), QStringLiteral("ca.pem"),
                     QStringLiteral("-CAkey"), QStringLiteral("ca.key"), QStringLiteral("-CAcreateserial"),
                     QStringLiteral("-out"), QStringLiteral("server.pem"), QStringLiteral("-days"),
                     QStringLiteral("2"), QStringLiteral("-extfile"), QStringLiteral("server.ext")});
}

bool FeedHttpFixture::startSecure()
{
    if (!m_dir.isValid() || !makeCertificates())
        return false;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificateChain(QSslCertificate::fromPath(m_dir.filePath(QStringLiteral("server.pem"))));
    // The algorithm must be named and has to agree with the ec key made above, or the key is null.
    tls.setPrivateKey(QSslKey(fileBytes(m_dir.filePath(QStringLiteral("server.key"))), QSsl::Ec));
    // No certificate is asked of the client. The client's own check of the server is not affected.
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    auto* server = new QSslServer(this);
    server->setSslConfiguration(tls);
    m_server = server;
    m_secure = true;
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &FeedHttpFixture::accept);
    return m_server->listen(QHostAddress::LocalHost, 0);
}

QString FeedHttpFixture::caFile() const
{
    return m_dir.filePath(QStringLiteral("ca.pem"));
}

// The path is put straight after the port, so it must begin with a slash, and the same text has to
// be given to answer() for the lookup to find it.
QUrl FeedHttpFixture::url(const QString& path) const
{
    return QUrl(QStringLiteral("%1://127.0.0.1:%2%3")
                    .arg(m_secure ? QStringLiteral("https") : QStringLiteral("http"))
                    .arg(m_server->serverPort())
                    .arg(path));
}

void FeedHttpFixture::accept()
{
    // Several connections may be waiting by the time the signal is handled, so all are taken.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        // Having an entry here means that the request is still awaited. It must exist before
        // read(), which ignores sockets without one.
        m_pending.insert(socket, {});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_pending.remove(socket);
            // The socket is itself sending this signal, so it may only be deleted later.
            socket->deleteLater();
        });
        // Bytes that came before readyRead was connected would not be signalled again. With none
        // there, read() just finds no end of head and returns.
        read(socket);
    }
}

void FeedHttpFixture::read(QTcpSocket* socket)
{
    if (!m_pending.contains(socket))
        return;
    QByteArray& head = m_pending[socket];
    head += socket->readAll();
    const qsizetype end = head.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QByteArray request = head.left(end);
    // head refers into the hash and is invalid from here on; request was copied out before.
    // Removing the entry makes read() ignore whatever else arrives on this connection.
    m_pending.remove(socket);
    m_requests.append(request);
    // The second word of "GET /feed HTTP/1.1" is "/feed". A line without a second word gives an
    // empty path.
    const QByteArray path = request.split(' ').value(1);
    const auto found = m_answers.constFind(QString::fromLatin1(path));
    // Copied, because a slot connected to requested() may call answer(), which changes the hash
    // and invalidates the iterator.
    const Answer answer = found != m_answers.constEnd() ? *found : Answer{404, "not here\n"};
    Q_EMIT requested(request);
    if (answer.silent)
        return;
    QByteArray phrase = answer.phrase;
    if (phrase.isEmpty())
        phrase = answer.status < 400 ? "OK" : "Refused";
    QByteArray out = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + phrase +
                     "\r\nContent-Type: application/x-protobuf\r\nConnection: close\r\n";
    // Chunk sizes are in hexadecimal: a body of 5000 bytes goes as 4096 ("1000") and 904 ("388"),
    // then the closing chunk of size 0. An empty body sends only that last one. Chunking takes
    // precedence over declaredLength and dripMs.
    if (answer.chunked) {
        out += "Transfer-Encoding: chunked\r\n\r\n";
        for (qsizetype at = 0; at < answer.body.size(); at += 4096) {
            const QByteArray piece = answer.body.mid(at, 4096);
            out += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
        }
        out += "0\r\n\r\n";
    } else {
        out += "Content-Length: " + QByteArray::number(answer.declaredLength.value_or(answer.body.size())) +
               "\r\n\r\n";
        if (answer.dripMs > 0) {
            socket->write(out);
            // drip() closes the connection after the last byte, so the shared ending below must
            // not run.
            drip(socket, answer.body, answer.dripMs);
            return;
        }
        out += answer.body;
    }
    socket->write(out);
    // Qt sends what is still waiting to be written before it closes.
    socket->disconnectFromHost();
}

// Sends one byte and passes the remainder to itself by timer. Three bytes at 50 ms go out at about
// 0, 50 and 100 ms, and the connection closes at 150 ms.
void FeedHttpFixture::drip(QTcpSocket* socket, QByteArray rest, int everyMs)
{
    if (rest.isEmpty()) {
        socket->disconnectFromHost();
        return;
    }
    socket->write(rest.left(1));
    // With the socket as context, the timer is dropped when the client leaves and the socket is
    // deleted.
    QTimer::singleShot(everyMs, socket,
                       [this, socket, rest = rest.mid(1), everyMs] { drip(socket, rest, everyMs); });
}
