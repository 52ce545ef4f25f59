#include "httpgate.h"

#include "requesthead.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <algorithm>

namespace {

constexpr qint64 readBufferBytes = 64 * 1024;
constexpr int acceptRetryMs = 200;

// One connection's watch: the heads of the requests it sends, and the time each may take.
class HeadWatch : public QObject
{
  public:
    HeadWatch(QTcpSocket* socket, const QByteArray& upgradePath)
        : QObject(socket), m_socket(socket), m_heads(upgradePath)
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(HttpGate::headSeconds * 1000);
        connect(&m_timer, &QTimer::timeout, this, &HeadWatch::timedOut);
        connect(socket, &QTcpSocket::readyRead, this, &HeadWatch::look);
        m_timer.start();
    }

    bool isUpgraded() const { return m_heads.verdict() == RequestHeads::Verdict::Upgraded; }

  private:
    // Runs before the server reads: it sees the new bytes without taking them.
    void look()
    {
        if (m_closing) {
            m_socket->readAll();
            return;
        }
        if (m_heads.verdict() != RequestHeads::Verdict::Waiting)
            return;
        const int allowed = m_heads.headsAllowed();
        switch (m_heads.add(m_socket->peek(m_socket->bytesAvailable()))) {
        case RequestHeads::Verdict::Waiting:
            // Each request has the time again from the end of the one before.
            if (m_heads.headsAllowed() != allowed)
                m_timer.start();
            break;
        case RequestHeads::Verdict::Upgraded:
            // From here on the WebSocket bounds what it reads.
            m_timer.stop();
            break;
        case RequestHeads::Verdict::Refused:
            refuse(m_heads.status());
            break;
        }
    }

    // A head not finished in time is refused; a connection idle between requests is closed.
    void timedOut()
    {
        if (m_heads.pending() > 0)
            return refuse("408 Request Timeout");
        close();
    }

    void refuse(const char* status)
    {
        // Taken before the server reads, so it sees nothing of this request.
        m_socket->readAll();
        m_socket->write(QByteArray("HTTP/1.1 ") + status +
                        "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        close();
    }

    void close()
    {
        m_closing = true;
        m_timer.stop();
        m_socket->disconnectFromHost();
        // A client that reads nothing back is not waited for.
        QTimer::singleShot(1000, m_socket, [socket = m_socket] { socket->abort(); });
    }

    QTcpSocket* m_socket;
    RequestHeads m_heads;
    QTimer m_timer;
    bool m_closing = false;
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
