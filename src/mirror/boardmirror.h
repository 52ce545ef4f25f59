#pragma once

#include "boardstate.h"
#include "mirroraddress.h"

#include <QObject>

#include <optional>

class Form1;
class MqttLink;

// Makes a board follow a published one. The board keeps its last picture while the broker or the
// console is gone; online() says whether it is current.
class BoardMirror : public QObject
{
    Q_OBJECT

  public:
    BoardMirror(Form1& form, MirrorAddress address, QObject* parent = nullptr);

    const MirrorAddress& address() const { return m_address; }
    bool online() const { return m_online; }
    // Why the broker refused this mirror (its login or certificate), if it did.
    QString refusal() const;
    int statesApplied() const { return m_statesApplied; }

  Q_SIGNALS:
    void onlineChanged(bool online);
    // After each state or picture drawn.
    void updated();
    void failed(const QString& reason);

  private:
    void received(const QByteArray& topic, const QByteArray& payload);
    void updateOnline();

    Form1& m_form;
    MirrorAddress m_address;
    MqttLink* m_link;
    std::optional<BoardState> m_state;
    bool m_consoleOnline = false;
    bool m_online = false;
    int m_statesApplied = 0;
};
