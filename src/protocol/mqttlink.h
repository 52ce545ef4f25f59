#pragma once

#include "mirroraddress.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <mutex>

struct mosquitto;
struct mqtt5__property;

// One connection to an MQTT broker through libmosquitto, in MQTT 5 at QoS 1, so that the broker's
// refusal of a login, a subscription or a message comes back and is said by failed(). The network runs on
// libmosquitto's own thread: publishing only queues, a lost broker is reconnected to in the background, and
// the signals arrive on the thread this object lives in. Messages that arrive faster than that thread takes
// them are conflated: only the newest payload of each topic waits, so a flood neither grows the memory nor
// delays the latest.
class MqttLink : public QObject
{
    Q_OBJECT

  public:
    // The largest CA file taken: a bundle of every public authority is about 200 KB.
    static constexpr qint64 maxCaBytes = 4 * 1024 * 1024;

    struct Will
    {
        QByteArray topic;
        QByteArray payload;
    };

    explicit MqttLink(QObject* parent = nullptr);
    ~MqttLink() override;

    // Before open(): topics subscribed on every connection, and the retained message the broker
    // publishes when this client vanishes.
    void setSubscriptions(QList<QByteArray> topics) { m_subscriptions = std::move(topics); }
    void setWill(Will will) { m_will = std::move(will); }

    // Resolves the host without waiting, then connects, over TLS with the address's user when it is
    // secure; failures come as failed(), a refused login or certificate among them, each reason once
    // until the next connection.
    void open(const MirrorAddress& address);
    // Queues a message; dropped while there is no connection.
    void publish(const QByteArray& topic, const QByteArray& payload, bool retain);
    bool isConnected() const { return m_connected; }
    // Why the last attempt failed; empty while connected or when it only could not reach the broker.
    QString lastError() const { return m_lastError; }

  Q_SIGNALS:
    void connected();
    void disconnected();
    void failed(const QString& reason);
    void messageReceived(const QByteArray& topic, const QByteArray& payload);

  private:
    struct Pending
    {
        QByteArray topic;
        QByteArray payload;
    };

    bool start(const QString& connectHost);
    bool setUpSecurity();
    void deliverPending();
    void report(const QString& reason);
    void reportLater(const QString& reason); // from the network thread
    static void onConnect(mosquitto*, void* self, int rc, int flags, const mqtt5__property* properties);
    static void onLog(mosquitto*, void* self, int level, const char* text);
    static void onDisconnect(mosquitto*, void* self, int rc, const mqtt5__property* properties);
    static void onPublish(mosquitto*, void* self, int mid, int reason, const mqtt5__property* properties);
    static void onSubscribe(mosquitto*, void* self, int mid, int count, const int* granted,
                            const mqtt5__property* properties);
    static void onMessage(mosquitto*, void* self, const struct mosquitto_message* message);

    mosquitto* m_mosq = nullptr;
    MirrorAddress m_address;
    QString m_lastError;
    QString m_certificateHint; // why the certificate was refused, once a probe found it
    bool m_probing = false;
    QList<QByteArray> m_subscriptions;
    Will m_will;
    bool m_running = false;
    std::atomic<bool> m_connected = false;
    std::atomic<bool> m_refused = false; // the last CONNACK refused
    int m_lookupId = -1;
    std::mutex m_pendingMutex;
    QList<Pending> m_pending; // in the order the topics first arrived
    bool m_deliveryQueued = false;
    std::mutex m_sentMutex;
    QHash<int, QByteArray> m_sent; // message id -> topic, until the broker answers
};
