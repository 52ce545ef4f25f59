#include "boardfollower.h"

#include "mqttlink.h"
#include "topics.h"

#include <algorithm>

BoardFollower::BoardFollower(MirrorAddress address, QList<const char*> leaves, QObject* parent)
    : QObject(parent), m_address(std::move(address)), m_link(new MqttLink(this)), m_leaves(std::move(leaves))
{
    QList<QByteArray> topics{m_address.topic(Topic::state), m_address.topic(Topic::console)};
    for (const char* leaf : m_leaves)
        topics << m_address.topic(leaf);
    m_link->setSubscriptions(topics);
    connect(m_link, &MqttLink::connected, this, &BoardFollower::updateOnline);
    connect(m_link, &MqttLink::disconnected, this, &BoardFollower::updateOnline);
    connect(m_link, &MqttLink::failed, this, &BoardFollower::failed);
    connect(m_link, &MqttLink::failed, this, &BoardFollower::markChanged);
    connect(m_link, &MqttLink::messageReceived, this, &BoardFollower::take);
    m_link->open(m_address);
}

int BoardFollower::unknownVersion() const
{
    return std::max(m_unknownState, m_unknownOther);
}

QString BoardFollower::mark() const
{
    if (!m_online) {
        const QString why = m_link->lastError();
        if (!why.isEmpty())
            return QStringLiteral("offline: ") + why;
        return m_link->isConnected()
                   ? QStringLiteral("offline: the console is gone")
                   : QStringLiteral("offline: no broker at %1:%2").arg(m_address.host).arg(m_address.port);
    }
    if (unknownVersion() != 0)
        return QStringLiteral("unknown version %1").arg(unknownVersion());
    return {};
}

void BoardFollower::noteVersion(const char* leaf, bool decoded, int version, int known)
{
    // A payload without a readable version is malformed, not of another version.
    const int now = !decoded && version != 0 && version != known ? version : 0;
    int& unknown = qstrcmp(leaf, Topic::state) == 0 ? m_unknownState : m_unknownOther;
    if (now == unknown)
        return;
    unknown = now;
    Q_EMIT markChanged();
}

void BoardFollower::take(const QByteArray& topic, const QByteArray& payload)
{
    if (topic == m_address.topic(Topic::console)) {
        m_consoleOnline = payload == "online";
        updateOnline();
        return;
    }
    if (topic == m_address.topic(Topic::state)) {
        QString error;
        int version = 0;
        std::optional<StateMessage> state = StateMessage::decode(payload, &error, &version);
        noteVersion(Topic::state, state.has_value(), version, StateMessage::version);
        if (!state) {
            qWarning("mirror %s: %s", qPrintable(m_address.toString()), qPrintable(error));
            return;
        }
        if (m_state && *m_state == *state)
            return;
        m_state = std::move(state);
        Q_EMIT stateChanged();
        return;
    }
    for (const char* leaf : m_leaves)
        if (topic == m_address.topic(leaf))
            Q_EMIT received(QByteArray(leaf), payload);
}

void BoardFollower::updateOnline()
{
    const bool online = m_link->isConnected() && m_consoleOnline;
    if (online == m_online) {
        Q_EMIT markChanged(); // the reason may have changed
        return;
    }
    m_online = online;
    Q_EMIT onlineChanged(online);
    Q_EMIT markChanged();
}
