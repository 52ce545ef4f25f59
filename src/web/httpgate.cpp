#include "httpgate.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <algorithm>

namespace {

constexpr qint64 readBufferBytes = 64 * 1024;
constexpr int acceptRetryMs = 200;

QByteArray headerValue(const QList<QByteArray>& lines, const QByteArray& name)
{
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

bool hasHeader(const QList<QByteArray>& lines, const QByteArray& name)
{
    return std::any_of(lines.begin(), lines.end(), [&name](const QByteArray& line) {
        const qsizetype colon = line.indexOf(':');
        return colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0;
    });
}

// One connection's watch: the head of the request it is sending, and the time it may take.
class HeadWatch : public QObject
{
  public:
    HeadWatch(QTcpSocket* socket, const QByteArray& upgradePath)
        : QObject(socket), m_socket(socket), m_upgradePath(upgradePath)
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(HttpGate::headSeconds * 1000);
        connect(&m_timer, &QTimer::timeout, this, &HeadWatch::timedOut);
        connect(socket, &QTcpSocket::readyRead, this, &HeadWatch::look);
        m_timer.start();
    }

    bool isUpgraded() const { return m_upgraded; }
    bool isBetweenRequests() const { return m_head.isEmpty() && !m_refused; }

  private:
    // Runs before the server reads: it sees the new bytes without taking them.
    void look()
    {
        if (m_refused) {
            m_socket->readAll();
            return;
        }
        if (m_upgraded)
            return;
        const QByteArray fresh = m_socket->peek(m_socket->bytesAvailable());
        qsizetype pos = 0;
        while (pos < fresh.size() && !m_refused && !m_upgraded) {
            const qsizetype before = m_head.size();
            const qsizetype take = std::min(fresh.size() - pos, HttpGate::headBytes + 4 - before);
            m_head.append(fresh.constData() + pos, take);
            const qsizetype end = m_head.indexOf("\r\n\r\n", std::max<qsizetype>(0, before - 3));
            if (end < 0) {
                if (m_head.size() > HttpGate::headBytes)
                    refuse("431 Request Header Fields Too Large");
                return;
            }
            pos += end + 4 - before;
            const QByteArray head = m_head.left(end);
            m_head.clear();
            judge(head);
        }
    }

    // A head not finished in time is refused; a connection idle between requests is closed.
    void timedOut()
    {
        if (!m_head.isEmpty())
            return refuse("408 Request Timeout");
        m_refused = true;
        m_socket->disconnectFromHost();
        QTimer::singleShot(1000, m_socket, [socket = m_socket] { socket->abort(); });
    }

    void judge(const QByteArray& head)
    {
        const QList<QByteArray> lines = head.split('\n');
        const QList<QByteArray> request = lines.value(0).trimmed().split(' ');
        const QByteArray method = request.value(0);
        const QByteArray path = request.value(1);
        if (request.size() != 3 || !request[2].startsWith("HTTP/1."))
            return refuse("400 Bad Request");
        const QByteArray length = headerValue(lines, "content-length");
        if (hasHeader(lines, "transfer-encoding") || (!length.isEmpty() && length != "0"))
            return refuse("413 Content Too Large");
        if (method != "GET" && method != "HEAD")
            return refuse("405 Method Not Allowed");
        if (hasHeader(lines, "upgrade")) {
            if (path != m_upgradePath ||
                headerValue(lines, "upgrade").compare("websocket", Qt::CaseInsensitive) != 0)
                return refuse("400 Bad Request");
            const QByteArray origin = headerValue(lines, "origin");
            const QByteArray host = headerValue(lines, "host");
            if (!origin.isEmpty() && origin != "http://" + host && origin != "https://" + host)
                return refuse("403 Forbidden");
            // From here on the WebSocket bounds what it reads.
            m_upgraded = true;
            m_timer.stop();
            return;
        }
        m_timer.start();
    }

    void refuse(const char* status)
    {
        if (m_refused)
            return;
        m_refused = true;
        m_timer.stop();
        // Taken before the server reads, so it sees nothing of this request.
        m_socket->readAll();
        m_socket->write(QByteArray("HTTP/1.1 ") + status +
                        "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        m_socket->disconnectFromHost();
        // A client that reads nothing back is not waited for.
        QTimer::singleShot(1000, m_socket, [socket = m_socket] { socket->abort(); });
    }

    QTcpSocket* m_socket;
    QByteArray m_upgradePath;
    QByteArray m_head;
    QTimer m_timer;
    bool m_upgraded = false;
    bool m_refused = false;
};

HeadWatch* watchOf(const QTcpSocket* socket)
{
    return socket ? socket->findChild<HeadWatch*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

HttpGate::HttpGate(QByteArray upgradePath, QObject* parent)
    : QTcpServer(parent), m_upgradePath(std::move(upgradePath))
{
    m_acceptRetry.setSingleShot(true);
    m_acceptRetry.setInterval(acceptRetryMs);
    connect(&m_acceptRetry, &QTimer::timeout, this, &HttpGate::resumeAccepting);
    // Qt stops accepting when accept fails (out of descriptors): make room, then try again later
    // rather than at once, which would spin.
    connect(this, &QTcpServer::acceptError, this, &HttpGate::retryAccepting);
}

int HttpGate::openConnections() const
{
    return int(std::count_if(m_open.begin(), m_open.end(), [](const QPointer<QTcpSocket>& socket) {
        const HeadWatch* watch = watchOf(socket);
        return watch && !watch->isUpgraded();
    }));
}

void HttpGate::retryAccepting()
{
    makeRoom(nullptr);
    m_acceptRetry.start();
}

void HttpGate::forget(QTcpSocket* socket)
{
    m_open.erase(
        std::remove_if(m_open.begin(), m_open.end(),
                       [socket](const QPointer<QTcpSocket>& open) { return !open || open == socket; }),
        m_open.end());
}

// Closes the oldest connection still in the way of arriving: one over the cap of its address, else
// one over the cap in all. Upgraded connections are the pages', bounded elsewhere.
void HttpGate::makeRoom(const QTcpSocket* arriving)
{
    forget(nullptr);
    std::vector<QTcpSocket*> plain;
    int sameAddress = 0;
    for (const QPointer<QTcpSocket>& socket : m_open) {
        const HeadWatch* watch = watchOf(socket);
        if (!watch || watch->isUpgraded())
            continue;
        plain.push_back(socket);
        if (arriving && socket->peerAddress().isEqual(arriving->peerAddress()))
            ++sameAddress;
    }
    QTcpSocket* victim = nullptr;
    if (!arriving && !plain.empty())
        victim = plain.front();
    else if (arriving && sameAddress >= maxConnectionsPerAddress)
        victim = *std::find_if(plain.begin(), plain.end(), [arriving](QTcpSocket* socket) {
            return socket->peerAddress().isEqual(arriving->peerAddress());
        });
    else if (arriving && int(plain.size()) >= maxConnections)
        victim = plain.front();
    if (!victim)
        return;
    forget(victim);
    victim->abort();
}

void HttpGate::incomingConnection(qintptr descriptor)
{
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    socket->setReadBufferSize(readBufferBytes);
    makeRoom(socket);
    // Connected before the server's own, so the watch sees every byte first.
    new HeadWatch(socket, m_upgradePath);
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] { forget(socket); });
    m_open.emplace_back(socket);
    addPendingConnection(socket);
}
