#pragma once

#include <QPointer>
#include <QTcpServer>
#include <QTimer>

#include <deque>

class QTcpSocket;

// The listening side of the web mirror, in front of Qt HTTP Server: it sees every request head before
// the server does (RequestHeads judges them) and closes at once a connection that would make the
// server hold what a client sends. A head must arrive within headSeconds of the connection or of the
// request before. Connections are capped in all and per address: the oldest that is no WebSocket
// makes room for a new one, so a flood of idle connections cannot keep a page out.
class HttpGate : public QTcpServer
{
    Q_OBJECT

  public:
    static constexpr int headSeconds = 5;
    static constexpr int maxConnections = 256;
    static constexpr int maxConnectionsPerAddress = 32;

    explicit HttpGate(QByteArray upgradePath, QObject* parent = nullptr);

  protected:
    void incomingConnection(qintptr descriptor) override;

  private:
    void makeRoom(const QTcpSocket* arriving);
    void forget(QTcpSocket* socket);
    void retryAccepting();

    QByteArray m_upgradePath;
    std::deque<QPointer<QTcpSocket>> m_open; // oldest first
    QTimer m_acceptRetry;
};
