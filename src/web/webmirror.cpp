#include "webmirror.h"

#include "httpgate.h"

#include "protocol/topics.h"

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
    // The macro declares a function of its own and cannot be used inside a namespace, so this
    // wrapper stays outside the one below.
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
    // Inline scripts and styles are blocked by 'self', so the page must keep them in its own
    // files; ws: and wss: are listed for the live socket.
    response.setHeader("Content-Security-Policy",
                       "default-src 'self'; connect-src 'self' ws: wss:; img-src 'self' data:");
    response.setHeader("X-Content-Type-Options", "nosniff");
    // The browser may keep a copy but has to ask again before using it, so a changed script is
    // noticed at the next load.
    response.setHeader("Cache-Control", "no-cache");
    return response;
}

} // namespace

WebMirror::WebMirror(MirrorAddress address, QObject* parent)
    : QObject(parent), m_follower(std::move(address), {})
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

    connect(&m_follower, &BoardFollower::failed, this, &WebMirror::failed);
    connect(&m_follower, &BoardFollower::markChanged, this, &WebMirror::broadcast);
    connect(&m_follower, &BoardFollower::stateChanged, this, &WebMirror::broadcast);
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

QByteArray WebMirror::message() const
{
    QJsonObject message{{QStringLiteral("online"), m_follower.online()},
                        {QStringLiteral("mark"), m_follower.mark()}};
    const std::optional<StateMessage>& state = m_follower.state();
    message.insert(QStringLiteral("state"),
                   state ? QJsonValue(QJsonDocument::fromJson(state->encode()).object()) : QJsonValue());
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
    // Stalled pages are collected first, because abort() can emit disconnected() at once; the
    // handler then erases from m_clients, which would break the loop over it.
    std::vector<QWebSocket*> stalled;
    for (const auto& client : m_clients) {
        // Looks at what is still unsent from earlier messages: exactly 1048576 bytes are still
        // accepted, one more drops the page.
        if (client->bytesToWrite() > maxUnsentBytes)
            stalled.push_back(client.get());
        else
            client->sendTextMessage(text);
    }
    for (QWebSocket* client : stalled)
        client->abort(); // its disconnected() removes it
    Q_EMIT sent();
}
