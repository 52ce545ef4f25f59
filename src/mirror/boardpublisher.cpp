/*
 * Compares the board with what was last published and sends only the parts that differ, keeping
 * each encoded payload. A new connection sends those kept payloads again without looking at the
 * board. The constructor therefore fills them before it opens the link.
 */
#include "boardpublisher.h"

#include "boardlookcodec.h"

#include "board/form1.h"
#include "protocol/mqttlink.h"
#include "protocol/topics.h"

#include <QDateTime>

BoardPublisher::BoardPublisher(Form1& form, MirrorAddress address, ExtrasSource extras, QObject* parent)
    : QObject(parent), m_form(form), m_address(std::move(address)), m_link(new MqttLink(this)),
      m_extras(std::move(extras))
{
    // The will is part of the MQTT connect request, so it has to be set before open().
    m_link->setWill({m_address.topic(Topic::console), QByteArrayLiteral("offline")});
    connect(m_link, &MqttLink::connected, this, [this] {
        publishAll();
        Q_EMIT connectionChanged(true);
    });
    connect(m_link, &MqttLink::disconnected, this, [this] { Q_EMIT connectionChanged(false); });
    connect(m_link, &MqttLink::failed, this, &BoardPublisher::failed);
    connect(&form.display(), &BoardDisplay::changed, this, &BoardPublisher::publishChanges);
    publishChanges();
    m_link->open(m_address);
}

BoardPublisher::~BoardPublisher()
{
    // A broker discards the will on a regular disconnect, so "offline" is sent by hand. The link
    // is a child object and still exists here.
    m_link->publish(m_address.topic(Topic::console), QByteArrayLiteral("offline"), true);
}

bool BoardPublisher::isConnected() const
{
    return m_link->isConnected();
}

void BoardPublisher::publishChanges()
{
    const qint64 key = m_form.picture().cacheKey();
    // The cache key spares encoding an unchanged picture. m_havePicture covers the first call,
    // where a null picture's key of 0 would equal the initial m_pictureKey.
    if (!m_havePicture || key != m_pictureKey) {
        m_havePicture = true;
        m_pictureKey = key;
        QByteArray payload = BoardLookCodec::encodePicture(m_form.picture());
        // A new key can still mean the same pixels, so the bytes decide whether to send.
        if (payload != m_picturePayload) {
            m_picturePayload = std::move(payload);
            m_link->publish(m_address.topic(Topic::panel), m_picturePayload, true);
        }
    }
    // The look before the state: a mirror that draws on the state has the look of it.
    BoardLook look = BoardLook::capture(m_form);
    if (m_looksPublished == 0 || look != m_look) {
        m_look = std::move(look);
        m_lookPayload = BoardLookCodec::encode(m_look);
        m_link->publish(m_address.topic(Topic::board), m_lookPayload, true);
        ++m_looksPublished;
    }
    // The number is only tried here: with m_seq at 4 the state is made as 5, and if it shows
    // nothing new it is dropped and the next one is 5 again. Published states thus count up
    // without gaps.
    StateMessage state = stateOf(m_form.display(), m_extras ? m_extras() : StateExtras(), m_seq + 1,
                                 QDateTime::currentMSecsSinceEpoch());
    if (m_seq > 0 && state.showsLike(m_state))
        return;
    m_state = std::move(state);
    ++m_seq;
    m_statePayload = m_state.encode();
    m_link->publish(m_address.topic(Topic::state), m_statePayload, true);
}

// Sends the state with its old number and time, as nothing new is made. An empty retained picture
// payload makes the broker forget the one it kept.
void BoardPublisher::publishAll()
{
    m_link->publish(m_address.topic(Topic::console), QByteArrayLiteral("online"), true);
    m_link->publish(m_address.topic(Topic::panel), m_picturePayload, true);
    m_link->publish(m_address.topic(Topic::board), m_lookPayload, true);
    m_link->publish(m_address.topic(Topic::state), m_statePayload, true);
}
