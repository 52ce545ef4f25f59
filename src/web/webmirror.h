#pragma once

#include "protocol/boardfollower.h"

#include <QHostAddress>
#include <QObject>

#include <memory>
#include <optional>
#include <vector>

class QHttpServer;
class QWebSocket;

// Follows a published board's state (NAME/state) with a BoardFollower and serves it as a web page:
// the page at /, its script and style, and the live state on a WebSocket, sent to every page whenever
// it changes. Only states that decode are passed on, re-encoded.
class WebMirror : public QObject
{
    Q_OBJECT

  public:
    static constexpr int maxClients = 64;

    explicit WebMirror(MirrorAddress address, QObject* parent = nullptr);
    ~WebMirror() override;

    // The port actually bound (a free one for port 0), or 0 and a message.
    quint16 listen(const QHostAddress& address, quint16 port, QString* error);
    bool online() const { return m_follower.online(); }
    int clientCount() const { return int(m_clients.size()); }
    // What the pages are sent: {"online", "mark", "state"}.
    QByteArray message() const;

  Q_SIGNALS:
    void failed(const QString& reason);
    // After each message sent to the pages.
    void sent();

  private:
    void acceptClients();
    void broadcast();

    BoardFollower m_follower;
    std::unique_ptr<QHttpServer> m_server;
    std::vector<std::unique_ptr<QWebSocket>> m_clients;
};
