/*
 * Answers small HTTP requests on the event loop, over TLS or plain TCP. listen() builds the
 * server, accept() enters each connection in m_waiting under a deadline, and read() gathers the
 * request head there until its blank line arrives. answer() then encodes a fresh snapshot for the
 * path asked for, and reply() writes it and closes the connection. m_waiting holds just the
 * sockets that have not been answered yet: forget() takes a socket out, whether a reply follows or
 * drop() aborts it.
 */
#include "realtimeserver.h"

#include "feedcodec.h"
#include "platform/datafile.h"

#include <QCoreApplication>
#include <QFile>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace {

std::optional<QByteArray> readPem(const QString& path, QString* error)
{
    constexpr qint64 maxBytes = 1 << 20;
    QFile file(path);
    // The file type is asked first because opening a pipe could block the event loop.
    if (!isRegularFile(path) || !file.open(QIODevice::ReadOnly)) {
        *error = QCoreApplication::translate("RealtimeServer", "%1 を読めません。").arg(path);
        return std::nullopt;
    }
    // Asking for one byte over the limit tells a file of exactly 1 MiB, which passes, from a
    // longer one, without reading the latter whole.
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes) {
        *error = QCoreApplication::translate("RealtimeServer", "%1 が大きすぎます。").arg(path);
        return std::nullopt;
    }
    return bytes;
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 413:
        return "Content Too Large";
    case 431:
        return "Request Header Fields Too Large";
    default:
        return "Error";
    }
}

} // namespace

RealtimeServer::RealtimeServer(const BusSource& bus, RealtimeClock clock, QObject* parent)
    : QObject(parent), m_bus(bus), m_clock(std::move(clock))
{
}

RealtimeServer::~RealtimeServer() = default;

bool RealtimeServer::setUpTls(const ServerTls& tls, QString* error)
{
    // ServerTls::enabled() is true with either file given, so half a pair ends here with a message
    // instead of falling back to plain HTTP.
    if (tls.certificateFile.isEmpty() || tls.keyFile.isEmpty()) {
        *error =
            QCoreApplication::translate("RealtimeServer", "TLS には証明書と鍵の両方のファイルが要ります。");
        return false;
    }
    const std::optional<QByteArray> certificate = readPem(tls.certificateFile, error);
    if (!certificate)
        return false;
    const std::optional<QByteArray> keyPem = readPem(tls.keyFile, error);
    if (!keyPem)
        return false;
    const QList<QSslCertificate> chain = QSslCertificate::fromData(*certificate, QSsl::Pem);
    // QSslKey has to be told the algorithm, so RSA is tried first and EC second; a key that is
    // neither stays null and is refused below.
    QSslKey key(*keyPem, QSsl::Rsa, QSsl::Pem);
    if (key.isNull())
        key = QSslKey(*keyPem, QSsl::Ec, QSsl::Pem);
    if (chain.isEmpty() || key.isNull()) {
        *error = QCoreApplication::translate("RealtimeServer", "証明書 %1 か鍵 %2 を PEM として読めません。")
                     .arg(tls.certificateFile, tls.keyFile);
        return false;
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificateChain(chain);
    configuration.setPrivateKey(key);
    // On the server side this means that clients are not asked for a certificate of their own.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    auto* server = new QSslServer(this);
    server->setSslConfiguration(configuration);
    server->setHandshakeTimeout(requestTimeoutMs);
    // Set only after both files have been accepted; on an earlier return m_server stays null, as
    // listen() left it.
    m_server = server;
    return true;
}

quint16 RealtimeServer::listen(const QHostAddress& address, quint16 port, const ServerTls& tls,
                               QString* error)
{
    // A repeated call starts over: the old listener goes before the new address is checked, so a
    // failed call leaves nothing listening.
    delete m_server;
    m_server = nullptr;
    m_secure = tls.enabled();
    if (!m_secure && !address.isLoopback()) {
        *error =
            QCoreApplication::translate(
                "RealtimeServer",
                "%1 は TLS なしでは待ち受けません: ループバック (127.0.0.1) か、証明書と鍵を与えてください。")
                .arg(address.toString());
        return 0;
    }
    if (m_secure && !setUpTls(tls, error))
        return 0;
    if (!m_server)
        m_server = new QTcpServer(this);
    // Bounds Qt's own queue of connections not yet taken; those that accept() has taken are
    // counted by makeRoom().
    m_server->setMaxPendingConnections(maxConnections);
    // This signal comes once a connection can be taken from the queue, which under TLS is after
    // the handshake; newConnection could come too early for that.
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &RealtimeServer::accept);
    // Qt stops accepting when accept fails (out of descriptors); it tries again a little later.
    connect(m_server, &QTcpServer::acceptError, this, [server = m_server] {
        // With the server as the timer's context, a retry still pending when listen() deletes the
        // server is dropped with it.
        QTimer::singleShot(200, server, [server] { server->resumeAccepting(); });
    });
    if (!m_server->listen(address, port)) {
        *error = QCoreApplication::translate("RealtimeServer", "%1:%2 で待ち受けられません: %3")
                     .arg(address.toString())
                     .arg(port)
                     .arg(m_server->errorString());
        return 0;
    }
    return m_server->serverPort();
}

void RealtimeServer::accept()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        const QString peer = socket->peerAddress().toString();
        // Room is made before the new entry is added, so a newcomer cannot be the one that is
        // dropped and both limits hold afterwards.
        makeRoom(peer);
        m_waiting.push_back({socket, peer, {}});
        // The deadline covers the whole head and is not restarted by incoming bytes, so a client
        // sending one byte at a time is cut off too. As a child of the socket, the timer goes when
        // the socket does.
        auto* timeout = new QTimer(socket);
        timeout->setSingleShot(true);
        connect(timeout, &QTimer::timeout, this, [this, socket] { drop(socket); });
        timeout->start(m_requestTimeoutMs);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { drop(socket); });
        // Bytes that arrived before readyRead was connected raise no further signal, so they are
        // fetched here.
        read(socket);
    }
}

// As m_waiting runs oldest first, the search finds the peer's oldest connection: a ninth from one
// address replaces that address's first. This check precedes the total, so with 64 waiting, a peer
// that already has 8 gives up one of its own and nobody else's is dropped.
void RealtimeServer::makeRoom(const QString& peer)
{
    const auto fromPeer = [&peer](const Waiting& waiting) { return waiting.peer == peer; };
    if (std::count_if(m_waiting.begin(), m_waiting.end(), fromPeer) >= maxPerAddress)
        drop(std::find_if(m_waiting.begin(), m_waiting.end(), fromPeer)->socket);
    if (int(m_waiting.size()) >= maxConnections)
        drop(m_waiting.front().socket);
}

void RealtimeServer::forget(QTcpSocket* socket)
{
    const auto found = std::find_if(m_waiting.begin(), m_waiting.end(),
                                    [socket](const Waiting& w) { return w.socket == socket; });
    if (found != m_waiting.end())
        m_waiting.erase(found);
    // Cuts the socket's signals to this object; otherwise the abort() in drop() would emit
    // disconnected and enter drop() again.
    socket->disconnect(this);
}

void RealtimeServer::drop(QTcpSocket* socket)
{
    const bool waiting = std::any_of(m_waiting.begin(), m_waiting.end(),
                                     [socket](const Waiting& w) { return w.socket == socket; });
    // The deadline timer is not stopped by a reply and may still fire; its socket has left
    // m_waiting by then, and the answer being sent is not disturbed.
    if (!waiting)
        return;
    forget(socket);
    socket->abort();
    // Deletion is deferred because drop() can be running inside a signal of this very socket or of
    // its timer.
    socket->deleteLater();
}

void RealtimeServer::read(QTcpSocket* socket)
{
    const auto found = std::find_if(m_waiting.begin(), m_waiting.end(),
                                    [socket](const Waiting& w) { return w.socket == socket; });
    if (found == m_waiting.end())
        return;
    // A reference into m_waiting, which reply() invalidates through forget(); what is used later
    // is therefore copied out of it, and each refusal returns at once.
    QByteArray& request = found->head;
    // The buffer grows to 16385 bytes at most; reaching that size without a blank line is what
    // brings the 431 below.
    request += socket->read(maxRequestBytes + 1 - request.size());
    const qsizetype end = request.indexOf("\r\n\r\n");
    if (end < 0) {
        if (request.size() > maxRequestBytes)
            reply(socket, {}, 431, "text/plain", "request head too large\n");
        return;
    }
    const QList<QByteArray> lines = request.left(end).split('\n');
    const QList<QByteArray> words = lines.first().trimmed().split(' ');
    // "GET /trip-updates HTTP/1.1" gives three words; a doubled space would add an empty one and
    // be refused.
    if (words.size() != 3 || !words[2].startsWith("HTTP/1.")) {
        reply(socket, {}, 400, "text/plain", "bad request\n");
        return;
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed().toLower();
        // "Content-Length: 0" announces no body and passes, while a length of 5 or any
        // Transfer-Encoding gets 413. The 15 is the length of "content-length:".
        const bool body = line.startsWith("transfer-encoding:") ||
                          (line.startsWith("content-length:") && line.mid(15).trimmed() != "0");
        if (body) {
            reply(socket, {}, 413, "text/plain", "no request body is taken\n");
            return;
        }
    }
    QByteArray path = words[1];
    // The query is ignored: "/trip-updates?x=1" becomes "/trip-updates".
    path.truncate(path.indexOf('?') < 0 ? path.size() : path.indexOf('?'));
    answer(socket, words[0], path);
}

void RealtimeServer::answer(QTcpSocket* socket, const QByteArray& method, const QByteArray& path)
{
    const bool head = method == "HEAD";
    if (method != "GET" && !head) {
        reply(socket, path, 405, "text/plain", "GET only\n");
        return;
    }
    // A negative clock value would turn into a huge number as unsigned, so it is raised to 0.
    const quint64 now = quint64(std::max<qint64>(0, m_clock()));
    if (path == vehiclePositionsPath)
        reply(socket, path, 200, "application/x-protobuf",
              FeedCodec::encode(m_bus.busNow().vehiclePositions(now)), head);
    else if (path == tripUpdatesPath)
        reply(socket, path, 200, "application/x-protobuf", FeedCodec::encode(m_bus.busNow().tripUpdates(now)),
              head);
    else
        reply(socket, path, 404, "text/plain", "GTFS-Realtime: /vehicle-positions, /trip-updates\n", head);
}

void RealtimeServer::reply(QTcpSocket* socket, const QByteArray& path, int status, const QByteArray& type,
                           const QByteArray& body, bool headOnly)
{
    forget(socket); // nothing more is read from it
    QByteArray response = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    response += "Content-Type: " + type + "\r\n";
    response += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    response += "Cache-Control: no-cache\r\nConnection: close\r\n\r\n";
    // Content-Length above still counts the body, so HEAD reports the size that GET would send.
    if (!headOnly)
        response += body;
    socket->write(response);
    // forget() removed the link from disconnected to drop(), so the socket needs this one to be
    // freed. It is made before disconnectFromHost(), which may disconnect at once.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    socket->disconnectFromHost(); // after what is written has gone
    // A client that never reads its answer is not kept.
    QTimer::singleShot(m_requestTimeoutMs, socket, [socket] { socket->abort(); });
    // The path is empty when read() refused the request before reaching its path.
    Q_EMIT answered(path, status);
}
