#pragma once

#include "boardstate.h"
#include "boardstatesummary.h"
#include "mirroraddress.h"

#include <QImage>
#include <QObject>
#include <QThread>

#include <algorithm>
#include <optional>

class Form1;
class MqttLink;

// Makes a board follow a published one. The board keeps its last picture while the broker or the
// console is gone; online() says whether it is current. Panel pictures are decoded on a thread of
// their own, one at a time, the newest waiting one next.
class BoardMirror : public QObject
{
    Q_OBJECT

  public:
    BoardMirror(Form1& form, MirrorAddress address, QObject* parent = nullptr);
    ~BoardMirror() override;

    const MirrorAddress& address() const { return m_address; }
    bool online() const { return m_online; }
    int statesApplied() const { return m_statesApplied; }
    int picturesApplied() const { return m_picturesApplied; }
    // The last running state received; none before the first one.
    const std::optional<BoardStateSummary>& summary() const { return m_summary; }
    // A payload version this mirror does not know, on the look or the running state; 0 when both are known.
    int unknownVersion() const { return std::max(m_unknownLook, m_unknownSummary); }
    // "offline" (with why the broker refused this mirror's login or certificate, if it did), "unknown
    // version N" or empty while the board is current.
    QString mark() const;

  Q_SIGNALS:
    void onlineChanged(bool online);
    void markChanged();
    // After each state or picture drawn, and each running state taken.
    void updated();
    void failed(const QString& reason);
    void pictureToDecode(const QByteArray& payload);

  private:
    void received(const QByteArray& topic, const QByteArray& payload);
    void pictureDecoded(const QImage& picture, const QString& error, bool ok);
    void noteVersion(int& unknown, bool decoded, int version, int known);
    void updateOnline();

    Form1& m_form;
    MirrorAddress m_address;
    MqttLink* m_link;
    QThread m_pictureThread;
    bool m_decoding = false;
    std::optional<QByteArray> m_waitingPicture;
    std::optional<BoardState> m_state;
    std::optional<BoardStateSummary> m_summary;
    bool m_consoleOnline = false;
    bool m_online = false;
    int m_unknownLook = 0;
    int m_unknownSummary = 0;
    int m_statesApplied = 0;
    int m_picturesApplied = 0;
};
