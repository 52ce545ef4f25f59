#pragma once

#include "realtime/bussnapshot.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>

#include <deque>

class QTcpServer;
class QTcpSocket;

// The PEM files of a TLS server; both empty: plain HTTP.
struct ServerTls
{
    QString certificateFile;
    QString keyFile;

    bool enabled() const { return !certificateFile.isEmpty() || !keyFile.isEmpty(); }
};

// Where the bus is at the moment it is asked for.
class BusSource
{
  public:
    virtual ~BusSource() = default;
    virtual BusSnapshot busNow() const = 0;
};

// Serves the console's bus as GTFS-Realtime: GET /vehicle-positions and /trip-updates, each a whole
// FeedMessage made from the bus's snapshot at the moment it is asked for. Requests are small and
// bounded: a GET or HEAD without a body, its head within maxRequestBytes and requestTimeoutMs, then the
// connection closes. At most maxConnections wait for their heads, maxPerAddress from one address: the
// oldest of them makes room for a new one, so idle connections cannot keep a client out.
class RealtimeServer : public QObject
{
    Q_OBJECT

  public:
    static constexpr int maxConnections = 64;
    static constexpr int maxPerAddress = 8;
    static constexpr int maxRequestBytes = 16 * 1024;
    static constexpr int requestTimeoutMs = 5000;
    static constexpr const char* vehiclePositionsPath = "/vehicle-positions";
    static constexpr const char* tripUpdatesPath = "/trip-updates";

    explicit RealtimeServer(const BusSource& bus, RealtimeClock clock = systemClock(),
                            QObject* parent = nullptr);
    ~RealtimeServer() override;

    // Plain HTTP listens only on a loopback address; any other address needs TLS. The port bound (a free
    // one for port 0), or 0 and a message.
    quint16 listen(const QHostAddress& address, quint16 port, const ServerTls& tls, QString* error);
    bool secure() const { return m_secure; }
    // How long a connection may take to send its head (requestTimeoutMs unless set).
    void setRequestTimeout(int ms) { m_requestTimeoutMs = ms; }

  Q_SIGNALS:
    // After each answer written, with its status.
    void answered(const QByteArray& path, int status);

  private:
    bool setUpTls(const ServerTls& tls, QString* error);
    void accept();
    void read(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const QByteArray& method, const QByteArray& path);
    void reply(QTcpSocket* socket, const QByteArray& path, int status, const QByteArray& type,
               const QByteArray& body, bool headOnly = false);
    void drop(QTcpSocket* socket);
    void forget(QTcpSocket* socket);
    void makeRoom(const QString& peer);

    struct Waiting
    {
        QTcpSocket* socket;
        QString peer;
        QByteArray head;
    };

    const BusSource& m_bus;
    RealtimeClock m_clock;
    QTcpServer* m_server = nullptr;
    bool m_secure = false;
    int m_requestTimeoutMs = requestTimeoutMs;
    std::deque<Waiting> m_waiting; // oldest first
};
