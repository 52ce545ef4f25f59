/*
 * Turns a live board into retained MQTT messages. The watcher's signal leads to publishChanges(),
 * which compares the picture, running state and look with the payloads last made and sends those
 * that differ. These stored payloads are also what publishAll() sends after each connection, so
 * they have to be filled before the link opens.
 */
#include "boardpublisher.h"

#include "boardstatecodec.h"
#include "boardwatcher.h"
#include "mqttlink.h"

#include "board/form1.h"

BoardPublisher::BoardPublisher(Form1& form, MirrorAddress address, SummarySource summary, QObject* parent)
    : QObject(parent), m_form(form), m_address(std::move(address)), m_link(new MqttLink(this)),
      m_watcher(new BoardWatcher(form, this)), m_summary(std::move(summary))
{
    // The will is part of the MQTT connect request, so it must be set before open().
    m_link->setWill({m_address.topic(consoleLeaf), QByteArrayLiteral("offline")});
    connect(m_link, &MqttLink::connected, this, [this] {
        publishAll();
        Q_EMIT connectionChanged(true);
    });
    connect(m_link, &MqttLink::disconnected, this, [this] { Q_EMIT connectionChanged(false); });
    connect(m_link, &MqttLink::failed, this, &BoardPublisher::failed);
    connect(m_watcher, &BoardWatcher::changed, this, &BoardPublisher::publishChanges);
    // Fills all three payloads before the link opens; publishAll() sends them as they are, without
    // capturing the board again.
    publishChanges();
    m_link->open(m_address);
}

BoardPublisher::~BoardPublisher()
{
    // A broker discards the will after a clean disconnect, so the retained "online" has to be
    // replaced by hand.
    m_link->publish(m_address.topic(consoleLeaf), QByteArrayLiteral("offline"), true);
}

bool BoardPublisher::isConnected() const
{
    return m_link->isConnected();
}

void BoardPublisher::publishChanges()
{
    // The cache key is a cheap first test that spares encoding an untouched picture. A new key can
    // still stand for the same pixels, so the encoded bytes are compared before anything is sent.
    const qint64 key = m_form.picture().cacheKey();
    if (!m_havePicture || key != m_pictureKey) {
        m_havePicture = true;
        m_pictureKey = key;
        QByteArray payload = BoardStateCodec::encodePicture(m_form.picture());
        if (payload != m_picturePayload) {
            m_picturePayload = std::move(payload);
            m_link->publish(m_address.topic(pictureLeaf), m_picturePayload, true);
        }
    }
    QByteArray summary = m_summary().encode();
    if (summary != m_summaryPayload) {
        m_summaryPayload = std::move(summary);
        m_link->publish(m_address.topic(summaryLeaf), m_summaryPayload, true);
    }
    BoardState state = BoardState::capture(m_form);
    // The count forces the first look out even if the board happens to equal a default-constructed
    // BoardState.
    if (m_statesPublished > 0 && state == m_state)
        return;
    m_state = std::move(state);
    m_statePayload = BoardStateCodec::encode(m_state);
    m_link->publish(m_address.topic(lookLeaf), m_statePayload, true);
    ++m_statesPublished;
}

void BoardPublisher::publishAll()
{
    m_link->publish(m_address.topic(consoleLeaf), QByteArrayLiteral("online"), true);
    m_link->publish(m_address.topic(pictureLeaf), m_picturePayload, true);
    m_link->publish(m_address.topic(lookLeaf), m_statePayload, true);
    m_link->publish(m_address.topic(summaryLeaf), m_summaryPayload, true);
}
