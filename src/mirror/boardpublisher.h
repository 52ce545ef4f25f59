#pragma once

#include "boardstate.h"
#include "boardstatesummary.h"
#include "mirroraddress.h"

#include <QByteArray>
#include <QObject>

#include <functional>

class BoardWatcher;
class Form1;
class MqttLink;

// Publishes a board for its mirrors and other programs: the board's look, its panel picture and the
// running state as retained messages, each only when it changed and all of them again after every
// (re)connection (which also replaces whatever someone else retained there), and "online" under a
// will of "offline".
class BoardPublisher : public QObject
{
    Q_OBJECT

  public:
    static constexpr const char* lookLeaf = "board";
    static constexpr const char* pictureLeaf = "panel";
    static constexpr const char* consoleLeaf = "console";
    static constexpr const char* summaryLeaf = "state";
    using SummarySource = std::function<BoardStateSummary()>;

    BoardPublisher(Form1& form, MirrorAddress address, SummarySource summary, QObject* parent = nullptr);
    ~BoardPublisher() override;

    const MirrorAddress& address() const { return m_address; }
    bool isConnected() const;
    // Publishes what changed now, without waiting for the event loop.
    void publishChanges();
    int statesPublished() const { return m_statesPublished; }

  Q_SIGNALS:
    void connectionChanged(bool connected);
    void failed(const QString& reason);

  private:
    void publishAll();

    Form1& m_form;
    MirrorAddress m_address;
    MqttLink* m_link;
    BoardWatcher* m_watcher;
    SummarySource m_summary;
    BoardState m_state;
    QByteArray m_statePayload;
    QByteArray m_summaryPayload;
    QByteArray m_picturePayload;
    qint64 m_pictureKey = 0;
    bool m_havePicture = false;
    int m_statesPublished = 0;
};
