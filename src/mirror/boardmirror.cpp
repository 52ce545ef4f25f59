#include "boardmirror.h"

#include "boardpublisher.h"
#include "boardstatecodec.h"
#include "mqttlink.h"

#include "board/form1.h"

BoardMirror::BoardMirror(Form1& form, MirrorAddress address, QObject* parent)
    : QObject(parent), m_form(form), m_address(std::move(address)), m_link(new MqttLink(this))
{
    m_link->setSubscriptions({m_address.topic(BoardPublisher::stateLeaf),
                              m_address.topic(BoardPublisher::pictureLeaf),
                              m_address.topic(BoardPublisher::consoleLeaf)});
    connect(m_link, &MqttLink::connected, this, &BoardMirror::updateOnline);
    connect(m_link, &MqttLink::disconnected, this, &BoardMirror::updateOnline);
    connect(m_link, &MqttLink::failed, this, &BoardMirror::failed);
    connect(m_link, &MqttLink::messageReceived, this, &BoardMirror::received);
    m_link->open(m_address);
}

void BoardMirror::received(const QByteArray& topic, const QByteArray& payload)
{
    QString error;
    if (topic == m_address.topic(BoardPublisher::stateLeaf)) {
        std::optional<BoardState> state = BoardStateCodec::decode(payload, &error);
        if (!state) {
            qWarning("mirror %s: %s", qPrintable(m_address.toString()), qPrintable(error));
            return;
        }
        state->applyTo(m_form, m_state ? &*m_state : nullptr);
        m_state = std::move(state);
        ++m_statesApplied;
        Q_EMIT updated();
    } else if (topic == m_address.topic(BoardPublisher::pictureLeaf)) {
        std::optional<QImage> picture = BoardStateCodec::decodePicture(payload, &error);
        if (!picture) {
            qWarning("mirror %s: %s", qPrintable(m_address.toString()), qPrintable(error));
            return;
        }
        m_form.setPicture(*picture);
        Q_EMIT updated();
    } else if (topic == m_address.topic(BoardPublisher::consoleLeaf)) {
        m_consoleOnline = payload == "online";
        updateOnline();
    }
}

QString BoardMirror::refusal() const
{
    return m_link->lastError();
}

void BoardMirror::updateOnline()
{
    const bool online = m_link->isConnected() && m_consoleOnline;
    if (online == m_online)
        return;
    m_online = online;
    Q_EMIT onlineChanged(online);
}
