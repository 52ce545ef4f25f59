#pragma once

#include "mirroraddress.h"
#include "statemessage.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <optional>

class MqttLink;

// Follows a published board: subscribes to the topics asked for (NAME/state and NAME/console always),
// decodes NAME/state, and keeps the online rule (connected and the console "online"), the versions
// and the mark every mirror shows. Payloads of the other topics are handed on as they come.
class BoardFollower : public QObject
{
    Q_OBJECT

  public:
    // leaves: further topics to follow (Topic::board, Topic::panel).
    BoardFollower(MirrorAddress address, QList<const char*> leaves, QObject* parent = nullptr);

    const MirrorAddress& address() const { return m_address; }
    bool online() const { return m_online; }
    // The last state that decoded; none before the first one.
    const std::optional<StateMessage>& state() const { return m_state; }
    // A payload version this follower does not know, on any topic; 0 while all are known.
    int unknownVersion() const;
    // "offline" or "offline: <why>", "unknown version N", or empty while the board is current.
    QString mark() const;
    // For a payload of another topic that carries a version: what its decoder made of it.
    void noteVersion(const char* leaf, bool decoded, int version, int known);

  Q_SIGNALS:
    void onlineChanged(bool online);
    void markChanged();
    // A new state that decoded, different from the last.
    void stateChanged();
    // A payload of one of the further leaves.
    void received(const QByteArray& leaf, const QByteArray& payload);
    void failed(const QString& reason);

  private:
    void take(const QByteArray& topic, const QByteArray& payload);
    void updateOnline();

    MirrorAddress m_address;
    MqttLink* m_link;
    QList<const char*> m_leaves;
    std::optional<StateMessage> m_state;
    bool m_consoleOnline = false;
    bool m_online = false;
    int m_unknownState = 0;
    int m_unknownOther = 0;
};
