#pragma once

#include "boardlook.h"

#include "protocol/boardfollower.h"

#include <QImage>
#include <QObject>
#include <QThread>

#include <optional>

class Form1;

// Makes a board follow a published one, through a BoardFollower. The board keeps its last picture
// while the broker or the console is gone; online() says whether it is current. Panel pictures are
// decoded on a thread of their own, one at a time, the newest waiting one next.
class BoardMirror : public QObject
{
    Q_OBJECT

  public:
    BoardMirror(Form1& form, MirrorAddress address, QObject* parent = nullptr);
    ~BoardMirror() override;

    const MirrorAddress& address() const { return m_follower.address(); }
    bool online() const { return m_follower.online(); }
    int looksApplied() const { return m_looksApplied; }
    int picturesApplied() const { return m_picturesApplied; }
    // The last state received; none before the first one.
    const std::optional<StateMessage>& state() const { return m_follower.state(); }
    int unknownVersion() const { return m_follower.unknownVersion(); }
    QString mark() const { return m_follower.mark(); }

  Q_SIGNALS:
    void onlineChanged(bool online);
    void markChanged();
    // After each look or picture drawn, and each state taken.
    void updated();
    void failed(const QString& reason);
    void pictureToDecode(const QByteArray& payload);

  private:
    void received(const QByteArray& leaf, const QByteArray& payload);
    void takeState();
    void pictureDecoded(const QImage& picture, const QString& error, bool ok);

    Form1& m_form;
    BoardFollower m_follower;
    QThread m_pictureThread;
    bool m_decoding = false;
    std::optional<QByteArray> m_waitingPicture;
    std::optional<BoardLook> m_look;
    int m_looksApplied = 0;
    int m_picturesApplied = 0;
};
