#include "mqttlink.h"

#include "certificateprobe.h"

#include "platform/filereading.h"

#include <QFile>
#include <QHostAddress>
#include <QHostInfo>
#include <QTimer>

#include <mosquitto.h>
#include <mqtt_protocol.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr int keepAliveSeconds = 5;
// Every message is sent and subscribed at least once: a refusal comes back in the broker's answer.
constexpr int qos = 1;
// A broker that takes the connection but never answers (TLS to a plain port) is said after this.
constexpr int answerMs = 5000;
// Subscriptions name exact topics; this only bounds a broker that sends others.
constexpr qsizetype maxPendingTopics = 64;

void initLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] { mosquitto_lib_init(); });
}

} // namespace

MqttLink::MqttLink(QObject* parent) : QObject(parent)
{
    initLibrary();
}

MqttLink::~MqttLink()
{
    if (m_lookupId >= 0)
        QHostInfo::abortHostLookup(m_lookupId);
    if (!m_mosq)
        return;
    if (m_running) {
        mosquitto_disconnect(m_mosq);
        mosquitto_loop_stop(m_mosq, true);
    }
    mosquitto_destroy(m_mosq);
}

void MqttLink::open(const MirrorAddress& address)
{
    m_address = address;
    QHostAddress literal;
    if (literal.setAddress(address.host)) {
        start(literal.toString());
        return;
    }
    m_lookupId = QHostInfo::lookupHost(address.host, this, [this](const QHostInfo& info) {
        m_lookupId = -1;
        if (info.error() != QHostInfo::NoError || info.addresses().isEmpty()) {
            report(QStringLiteral("%1: %2").arg(m_address.host, info.errorString()));
            return;
        }
        // TLS checks the certificate against the name, so it connects by name; the lookup above only
        // made sure that the name resolves.
        start(m_address.secure ? m_address.host : info.addresses().constFirst().toString());
    });
}

bool MqttLink::start(const QString& connectHost)
{
    m_mosq = mosquitto_new(nullptr, true, this);
    if (!m_mosq) {
        report(QStringLiteral("MQTT: out of memory"));
        return false;
    }
    mosquitto_int_option(m_mosq, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
    mosquitto_connect_v5_callback_set(m_mosq, &MqttLink::onConnect);
    mosquitto_disconnect_v5_callback_set(m_mosq, &MqttLink::onDisconnect);
    mosquitto_publish_v5_callback_set(m_mosq, &MqttLink::onPublish);
    mosquitto_subscribe_v5_callback_set(m_mosq, &MqttLink::onSubscribe);
    mosquitto_message_callback_set(m_mosq, &MqttLink::onMessage);
    mosquitto_log_callback_set(m_mosq, &MqttLink::onLog);
    mosquitto_reconnect_delay_set(m_mosq, 1, 2, false);
    if (m_address.secure && !setUpSecurity())
        return false;
    if (!m_will.topic.isEmpty())
        mosquitto_will_set(m_mosq, m_will.topic.constData(), int(m_will.payload.size()),
                           m_will.payload.constData(), qos, true);
    // A refused first attempt is retried by the network thread like any later loss; it is said.
    const int rc =
        mosquitto_connect_async(m_mosq, connectHost.toUtf8().constData(), m_address.port, keepAliveSeconds);
    if (rc == MOSQ_ERR_ERRNO)
        report(QStringLiteral("MQTT: %1:%2: %3")
                   .arg(m_address.host)
                   .arg(m_address.port)
                   .arg(QString::fromLocal8Bit(std::strerror(errno))));
    else if (rc == MOSQ_ERR_TLS)
        report(QStringLiteral("MQTT: %1:%2: TLS").arg(m_address.host).arg(m_address.port));
    if (rc != MOSQ_ERR_SUCCESS && rc != MOSQ_ERR_ERRNO && rc != MOSQ_ERR_TLS) {
        report(QStringLiteral("MQTT: %1").arg(QString::fromUtf8(mosquitto_strerror(rc))));
        return false;
    }
    const int loop = mosquitto_loop_start(m_mosq);
    if (loop != MOSQ_ERR_SUCCESS) {
        report(QStringLiteral("MQTT: %1").arg(QString::fromUtf8(mosquitto_strerror(loop))));
        return false;
    }
    m_running = true;
    QTimer::singleShot(answerMs, this, [this] {
        if (!m_connected && m_lastError.isEmpty())
            report(QStringLiteral("MQTT: %1:%2: no answer from the broker%3")
                       .arg(m_address.host)
                       .arg(m_address.port)
                       .arg(m_address.secure ? QStringLiteral(" over TLS") : QString()));
    });
    return true;
}

bool MqttLink::setUpSecurity()
{
    int rc = MOSQ_ERR_SUCCESS;
    // libmosquitto opens the file itself: nothing but a regular file of a sane size is handed to it.
    if (const FileRead::Status status = checkRegularFile(m_address.caFile, maxCaBytes);
        !m_address.caFile.isEmpty() && (status == FileRead::NotRegular || status == FileRead::TooLarge)) {
        report(tr("MQTT: 認証局 (CA) %1 を使えません: %2")
                   .arg(m_address.caFile, fileReadError(m_address.caFile, status, maxCaBytes)));
        return false;
    }
    if (m_address.caFile.isEmpty())
        rc = mosquitto_int_option(m_mosq, MOSQ_OPT_TLS_USE_OS_CERTS, 1);
    else
        rc = mosquitto_tls_set(m_mosq, QFile::encodeName(m_address.caFile).constData(), nullptr, nullptr,
                               nullptr, nullptr);
    if (rc != MOSQ_ERR_SUCCESS) {
        report(tr("MQTT: 認証局 (CA) %1 を使えません: %2")
                   .arg(m_address.caFile.isEmpty() ? QStringLiteral("(system)") : m_address.caFile,
                        QString::fromUtf8(mosquitto_strerror(rc))));
        return false;
    }
    if (m_address.user.isEmpty())
        return true;
    rc = mosquitto_username_pw_set(m_mosq, m_address.user.toUtf8().constData(),
                                   m_address.password.isEmpty() ? nullptr : m_address.password.constData());
    if (rc != MOSQ_ERR_SUCCESS) {
        report(QStringLiteral("MQTT: %1").arg(QString::fromUtf8(mosquitto_strerror(rc))));
        return false;
    }
    return true;
}

void MqttLink::report(const QString& reason)
{
    if (reason == m_lastError || (!m_certificateHint.isEmpty() && reason == m_lastError.left(reason.size())))
        return;
    m_lastError = reason;
    Q_EMIT failed(reason);
    if (!m_address.secure || !reason.contains(QLatin1String("certificate verify failed")) || m_probing)
        return;
    // The probe's hint is added to the same reason once it is known.
    m_probing = true;
    auto* probe = new CertificateProbe(this);
    connect(probe, &CertificateProbe::finished, this, [this, probe, reason](const QString& hint) {
        probe->deleteLater();
        m_probing = false;
        if (hint.isEmpty() || m_lastError != reason)
            return;
        m_certificateHint = hint;
        m_lastError = reason + QStringLiteral(" (") + hint + QLatin1Char(')');
        Q_EMIT failed(m_lastError);
    });
    probe->start(m_address.host, quint16(m_address.port), m_address.caFile);
}

void MqttLink::publish(const QByteArray& topic, const QByteArray& payload, bool retain)
{
    if (!m_running || !m_connected)
        return;
    int mid = 0;
    const std::lock_guard lock(m_sentMutex);
    if (mosquitto_publish(m_mosq, &mid, topic.constData(), int(payload.size()), payload.constData(), qos,
                          retain) == MOSQ_ERR_SUCCESS)
        m_sent[mid] = topic;
}

// The callbacks below run on the network thread.

void MqttLink::reportLater(const QString& reason)
{
    QMetaObject::invokeMethod(
        this, [this, reason] { report(reason); }, Qt::QueuedConnection);
}

void MqttLink::onConnect(mosquitto* mosq, void* self, int rc, int, const mosquitto_property*)
{
    auto* link = static_cast<MqttLink*>(self);
    link->m_refused = rc != 0;
    if (rc != 0) {
        link->reportLater(tr("MQTT: ブローカーが接続を拒否しました: %1")
                              .arg(QString::fromUtf8(mosquitto_reason_string(rc))));
        return;
    }
    {
        const std::lock_guard lock(link->m_sentMutex);
        link->m_sent.clear(); // messages of an earlier connection are not answered now
        for (const QByteArray& topic : link->m_subscriptions) {
            int mid = 0;
            if (mosquitto_subscribe(mosq, &mid, topic.constData(), qos) == MOSQ_ERR_SUCCESS)
                link->m_sent[mid] = topic;
        }
    }
    link->m_connected = true;
    QMetaObject::invokeMethod(
        link,
        [link] {
            link->m_lastError.clear();
            link->m_certificateHint.clear();
            Q_EMIT link->connected();
        },
        Qt::QueuedConnection);
}

// libmosquitto says why a TLS handshake failed only in its log.
void MqttLink::onLog(mosquitto*, void* self, int level, const char* text)
{
    if (level != MOSQ_LOG_ERR)
        return;
    auto* link = static_cast<MqttLink*>(self);
    const QString reason = QStringLiteral("MQTT: %1").arg(QString::fromUtf8(text));
    QMetaObject::invokeMethod(
        link, [link, reason] { link->report(reason); }, Qt::QueuedConnection);
}

void MqttLink::onPublish(mosquitto*, void* self, int mid, int reason, const mosquitto_property*)
{
    auto* link = static_cast<MqttLink*>(self);
    QByteArray topic;
    {
        const std::lock_guard lock(link->m_sentMutex);
        topic = link->m_sent.take(mid);
    }
    if (reason >= 0x80)
        link->reportLater(
            tr("MQTT: ブローカーが %1 の配信を拒否しました: %2")
                .arg(QString::fromUtf8(topic), QString::fromUtf8(mosquitto_reason_string(reason))));
}

void MqttLink::onSubscribe(mosquitto*, void* self, int mid, int count, const int* granted,
                           const mosquitto_property*)
{
    auto* link = static_cast<MqttLink*>(self);
    QByteArray topic;
    {
        const std::lock_guard lock(link->m_sentMutex);
        topic = link->m_sent.take(mid);
    }
    for (int i = 0; i < count; ++i)
        if (granted[i] >= 0x80)
            link->reportLater(
                tr("MQTT: ブローカーが %1 の購読を拒否しました: %2")
                    .arg(QString::fromUtf8(topic), QString::fromUtf8(mosquitto_reason_string(granted[i]))));
}

void MqttLink::onDisconnect(mosquitto*, void* self, int rc, const mosquitto_property*)
{
    auto* link = static_cast<MqttLink*>(self);
    // Unasked: a lost broker, or one that closed before it answered (TLS to a plain port).
    if (rc != 0 && !link->m_refused)
        link->reportLater(QStringLiteral("MQTT: %1:%2: %3")
                              .arg(link->m_address.host)
                              .arg(link->m_address.port)
                              .arg(QString::fromUtf8(mosquitto_strerror(rc))));
    link->m_connected = false;
    QMetaObject::invokeMethod(
        link, [link] { Q_EMIT link->disconnected(); }, Qt::QueuedConnection);
}

void MqttLink::onMessage(mosquitto*, void* self, const mosquitto_message* message)
{
    auto* link = static_cast<MqttLink*>(self);
    QByteArray topic(message->topic);
    QByteArray payload(static_cast<const char*>(message->payload), message->payloadlen);
    const std::lock_guard lock(link->m_pendingMutex);
    auto same = std::find_if(link->m_pending.begin(), link->m_pending.end(),
                             [&topic](const Pending& pending) { return pending.topic == topic; });
    if (same != link->m_pending.end())
        same->payload = std::move(payload);
    else if (link->m_pending.size() < maxPendingTopics)
        link->m_pending.append({std::move(topic), std::move(payload)});
    if (link->m_deliveryQueued)
        return;
    link->m_deliveryQueued = true;
    QMetaObject::invokeMethod(link, &MqttLink::deliverPending, Qt::QueuedConnection);
}

void MqttLink::deliverPending()
{
    QList<Pending> pending;
    {
        const std::lock_guard lock(m_pendingMutex);
        pending.swap(m_pending);
        m_deliveryQueued = false;
    }
    for (const Pending& message : pending)
        Q_EMIT messageReceived(message.topic, message.payload);
}
