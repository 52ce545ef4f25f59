#include "webmirror.h"

#include "httpgate.h"

#include "mirror/boardpublisher.h"
#include "mirror/mqttlink.h"

#include <QCoreApplication>
#include <QFile>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWebSocket>

#include <algorithm>

// The page lives in this static library; its resource needs an explicit start.
static void initWebResources()
{
    Q_INIT_RESOURCE(web);
}

namespace {

// A page that stops reading is dropped rather than buffered for without end.
constexpr qint64 maxUnsentBytes = 1 << 20;
// The page sends nothing but the WebSocket's own control frames.
constexpr qint64 maxIncomingBytes = 4096;

QHttpServerResponse resource(const char* name, const char* mimeType)
{
    QFile file(QStringLiteral(":/web/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound);
    QHttpServerResponse response(QByteArray(mimeType), file.readAll());
    response.setHeader("Content-Security-Policy",
                       "default-src 'self'; connect-src 'self' ws: wss:; img-src 'self' data:");
    response.setHeader("X-Content-Type-Options", "nosniff");
    response.setHeader("Cache-Control", "no-cache");
    return response;
}

} // namespace

WebMirror::WebMirror(MirrorAddress address, QObject* parent)
    : QObject(parent), m_address(std::move(address)), m_link(new MqttLink(this))
{
    // The WebSocket answer's "Server: name/version" is made of these when the server is built.
    if (QCoreApplication::applicationVersion().isEmpty())
        QCoreApplication::setApplicationVersion(QStringLiteral(NUBARA_VERSION));
    m_server = std::make_unique<QHttpServer>();
    initWebResources();
    m_server->route(QStringLiteral("/"), [] { return resource("index.html", "text/html; charset=utf-8"); });
    m_server->route(QStringLiteral("/board.css"),
                    [] { return resource("board.css", "text/css; charset=utf-8"); });
    m_server->route(QStringLiteral("/board.js"),
                    [] { return resource("board.js", "text/javascript; charset=utf-8"); });
    // A WebSocket upgrade is taken only on a path that a route handles; it must write no answer then.
    m_server->route(QStringLiteral("/live"),
                    [](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
                        if (request.value("upgrade").compare("websocket", Qt::CaseInsensitive) != 0)
                            responder.write(QHttpServerResponder::StatusCode::BadRequest);
                    });
    connect(m_server.get(), &QHttpServer::newWebSocketConnection, this, &WebMirror::acceptClients);

    m_link->setSubscriptions(
        {m_address.topic(BoardPublisher::summaryLeaf), m_address.topic(BoardPublisher::consoleLeaf)});
    connect(m_link, &MqttLink::connected, this, &WebMirror::updateOnline);
    connect(m_link, &MqttLink::disconnected, this, &WebMirror::updateOnline);
    connect(m_link, &MqttLink::failed, this, &WebMirror::failed);
    connect(m_link, &MqttLink::failed, this, &WebMirror::broadcast);
    connect(m_link, &MqttLink::messageReceived, this, &WebMirror::received);
    m_link->open(m_address);
}

WebMirror::~WebMirror()
{
    m_clients.clear();
}

quint16 WebMirror::listen(const QHostAddress& address, quint16 port, QString* error)
{
    // Every connection passes the gate, which the server reads behind.
    auto* gate = new HttpGate("/live", m_server.get());
    quint16 bound = 0;
    if (gate->listen(address, port)) {
        m_server->bind(gate);
        bound = gate->serverPort();
    } else {
        delete gate;
    }
    if (bound == 0)
        *error = tr("%1:%2 で待ち受けられません。").arg(address.toString()).arg(port);
    return bound;
}

void WebMirror::received(const QByteArray& topic, const QByteArray& payload)
{
    if (topic == m_address.topic(BoardPublisher::consoleLeaf)) {
        m_consoleOnline = payload == "online";
        updateOnline();
        return;
    }
    QString error;
    int version = 0;
    std::optional<BoardStateSummary> state = BoardStateSummary::decode(payload, &error, &version);
    m_unknownVersion = !state && version != 0 && version != BoardStateSummary::version ? version : 0;
    if (!state) {
        qWarning("web mirror %s: %s", qPrintable(m_address.toString()), qPrintable(error));
        broadcast();
        return;
    }
    if (m_state && *m_state == *state)
        return;
    m_state = std::move(state);
    broadcast();
}

void WebMirror::updateOnline()
{
    const bool online = m_link->isConnected() && m_consoleOnline;
    if (online == m_online)
        return;
    m_online = online;
    broadcast();
}

QString WebMirror::mark() const
{
    if (!m_online) {
        const QString refusal = m_link->lastError();
        return refusal.isEmpty() ? QStringLiteral("offline") : QStringLiteral("offline: ") + refusal;
    }
    if (m_unknownVersion != 0)
        return QStringLiteral("unknown version %1").arg(m_unknownVersion);
    return {};
}

QByteArray WebMirror::message() const
{
    QJsonObject message{{QStringLiteral("online"), m_online}, {QStringLiteral("mark"), mark()}};
    message.insert(QStringLiteral("state"),
                   m_state ? QJsonValue(QJsonDocument::fromJson(m_state->encode()).object()) : QJsonValue());
    return QJsonDocument(message).toJson(QJsonDocument::Compact);
}

void WebMirror::acceptClients()
{
    while (m_server->hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> client = m_server->nextPendingWebSocketConnection();
        if (!client)
            continue;
        if (int(m_clients.size()) >= maxClients) {
            client->close(QWebSocketProtocol::CloseCodeTooMuchData, QStringLiteral("too many pages"));
            continue;
        }
        QWebSocket* socket = client.get();
        socket->setMaxAllowedIncomingFrameSize(maxIncomingBytes);
        socket->setMaxAllowedIncomingMessageSize(maxIncomingBytes);
        connect(socket, &QWebSocket::disconnected, this, [this, socket] {
            const auto gone = std::find_if(m_clients.begin(), m_clients.end(),
                                           [socket](const auto& client) { return client.get() == socket; });
            if (gone != m_clients.end()) {
                gone->release()->deleteLater();
                m_clients.erase(gone);
            }
        });
        socket->sendTextMessage(QString::fromUtf8(message()));
        m_clients.push_back(std::move(client));
    }
    Q_EMIT sent();
}

void WebMirror::broadcast()
{
    const QString text = QString::fromUtf8(message());
    std::vector<QWebSocket*> stalled;
    for (const auto& client : m_clients) {
        if (client->bytesToWrite() > maxUnsentBytes)
            stalled.push_back(client.get());
        else
            client->sendTextMessage(text);
    }
    for (QWebSocket* client : stalled)
        client->abort(); // its disconnected() removes it
    Q_EMIT sent();
}
