#pragma once

#include "mirror/boardstatesummary.h"
#include "mirror/mirroraddress.h"

#include <QHostAddress>
#include <QObject>

#include <memory>
#include <optional>
#include <vector>

class MqttLink;
class QHttpServer;
class QWebSocket;

// Follows a published board's running state (NAME/state) like a mirror and serves it as a web page:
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
    bool online() const { return m_online; }
    int clientCount() const { return int(m_clients.size()); }
    // What the pages are sent: {"online", "mark", "state"}.
    QByteArray message() const;

  Q_SIGNALS:
    void failed(const QString& reason);
    // After each message sent to the pages.
    void sent();

  private:
    void received(const QByteArray& topic, const QByteArray& payload);
    void acceptClients();
    void updateOnline();
    void broadcast();
    QString mark() const;

    MirrorAddress m_address;
    MqttLink* m_link;
    std::unique_ptr<QHttpServer> m_server;
    std::vector<std::unique_ptr<QWebSocket>> m_clients;
    std::optional<BoardStateSummary> m_state;
    bool m_consoleOnline = false;
    bool m_online = false;
    int m_unknownVersion = 0;
};
