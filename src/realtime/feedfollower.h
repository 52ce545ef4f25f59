#pragma once

#include "realtime/feedmatcher.h"
#include "realtime/feedpoller.h"
#include "realtime/livestatus.h"

#include <QObject>

#include <memory>

class QTimer;
class RowMapping;

struct FollowConfig
{
    static constexpr int defaultPollSeconds = 10;
    static constexpr int defaultStaleSeconds = 120;

    FeedSource source;
    FollowTarget target;
    int pollSeconds = defaultPollSeconds;
    int staleSeconds = defaultStaleSeconds;
};

// Polls a feed and places the followed vehicle on a row of the route. Only a feed that decodes and
// names the vehicle at a row of the route gives placed(); anything else changes the status alone.
// Lives on any one thread (LiveFollower gives it its own).
class FeedFollower : public QObject
{
    Q_OBJECT

  public:
    FeedFollower(FollowConfig config, std::shared_ptr<const RowMapping> rows, RealtimeClock clock,
                 QObject* parent = nullptr);

    bool prepare(QString* error);
    // The first fetch at once, then one every pollSeconds.
    void start();
    void stop();
    // The row the board shows, which decides between the rows of a stop the route passes twice.
    void setShownRow(int row) { m_shownRow = row; }
    const LiveStatus& status() const { return m_status; }

    // One feed's bytes, as fetched.
    void take(const QByteArray& body);
    // A fetch that failed.
    void fail(const QString& reason);

  Q_SIGNALS:
    // Each time the vehicle is placed, on the same row as before or another.
    void placed(const FeedMatch& match);
    // On each change of cause or reason.
    void statusChanged(const LiveStatus& status);

  private:
    void setStatus(LiveStatus::Cause cause, const QString& reason = {});

    FollowConfig m_config;
    std::shared_ptr<const RowMapping> m_rows;
    RealtimeClock m_clock;
    FeedPoller* m_poller;
    QTimer* m_timer;
    FeedMatcher m_matcher;
    LiveStatus m_status;
    int m_shownRow = 1;
};
