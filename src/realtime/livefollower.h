#pragma once

#include "realtime/feedfollower.h"

#include <QObject>
#include <QThread>

// A FeedFollower on a thread of its own, so that neither the network nor decoding ever holds the thread
// that owns this object. Its signals arrive queued on that thread.
class LiveFollower : public QObject
{
    Q_OBJECT

  public:
    LiveFollower(FollowConfig config, std::shared_ptr<const RowMapping> rows,
                 RealtimeClock clock = systemClock(), QObject* parent = nullptr);
    ~LiveFollower() override;

    // Reads the follower's files, then starts polling; false and a message when it cannot start.
    bool start(QString* error);
    void setShownRow(int row);

  Q_SIGNALS:
    void placed(const FeedMatch& match);
    void statusChanged(const LiveStatus& status);

  private:
    QThread m_thread;
    FeedFollower* m_follower;
};
