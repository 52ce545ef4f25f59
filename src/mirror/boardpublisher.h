#pragma once

#include "boardlook.h"

#include "protocol/mirroraddress.h"
#include "protocol/statemessage.h"

#include <QByteArray>
#include <QObject>

#include <functional>

class Form1;
class MqttLink;

// Publishes a board for its mirrors and other programs: NAME/state made from the board's display,
// the look of its cells and its panel picture, as retained messages, each as soon as the display
// changed and all of them again after every (re)connection (which also replaces whatever someone else
// retained there), and "online" under a will of "offline".
class BoardPublisher : public QObject
{
    Q_OBJECT

  public:
    using ExtrasSource = std::function<StateExtras()>;

    BoardPublisher(Form1& form, MirrorAddress address, ExtrasSource extras, QObject* parent = nullptr);
    ~BoardPublisher() override;

    const MirrorAddress& address() const { return m_address; }
    bool isConnected() const;
    // Publishes what changed now; the display's changes come here by themselves, the extras' are told.
    void publishChanges();
    int statesPublished() const { return int(m_seq); }
    int looksPublished() const { return m_looksPublished; }
    // The last state made, as published.
    const StateMessage& state() const { return m_state; }

  Q_SIGNALS:
    void connectionChanged(bool connected);
    // A refusal: the broker's of the login or of a message, or the certificate's.
    void failed(const QString& reason);

  private:
    void publishAll();

    Form1& m_form;
    MirrorAddress m_address;
    MqttLink* m_link;
    ExtrasSource m_extras;
    BoardLook m_look;
    QByteArray m_lookPayload;
    StateMessage m_state;
    QByteArray m_statePayload;
    QByteArray m_picturePayload;
    qint64 m_pictureKey = 0;
    bool m_havePicture = false;
    qint64 m_seq = 0;
    int m_looksPublished = 0;
};
