/*
 * Runs the polling cycle and turns each result into a status, a place or both. The timer and
 * start() ask the poller for a fetch, whose outcome comes back to take() or fail(). take() decodes
 * the body, lets the matcher look for the vehicle, and emits placed() only when a row was found.
 */
#include "feedfollower.h"

#include "feedcodec.h"
#include "rowmapping.h"

#include <QCoreApplication>
#include <QTimer>

FeedFollower::FeedFollower(FollowConfig config, std::shared_ptr<const RowMapping> rows, RealtimeClock clock,
                           QObject* parent)
    : QObject(parent), m_config(std::move(config)), m_rows(std::move(rows)), m_clock(std::move(clock)),
      m_poller(new FeedPoller(m_config.source, this)), m_timer(new QTimer(this)), m_matcher(m_config.target)
{
    // At least one second: an interval of 0 would make the timer fire on every turn of the event
    // loop.
    m_timer->setInterval(std::max(1, m_config.pollSeconds) * 1000);
    connect(m_timer, &QTimer::timeout, m_poller, &FeedPoller::fetch);
    connect(m_poller, &FeedPoller::fetched, this, &FeedFollower::take);
    connect(m_poller, &FeedPoller::failed, this, &FeedFollower::fail);
}

bool FeedFollower::prepare(QString* error)
{
    return m_poller->prepare(error);
}

void FeedFollower::start()
{
    m_timer->start();
    m_poller->fetch();
}

// Ends the ticks only; a fetch already under way still reports to take() or fail().
void FeedFollower::stop()
{
    m_timer->stop();
}

void FeedFollower::setStatus(LiveStatus::Cause cause, const QString& reason)
{
    if (m_status.set(cause, reason))
        Q_EMIT statusChanged(m_status);
}

void FeedFollower::fail(const QString& reason)
{
    setStatus(LiveStatus::Cause::Offline, reason);
}

void FeedFollower::take(const QByteArray& body)
{
    QString error;
    const std::optional<RealtimeFeed> feed = FeedCodec::decode(body, &error, m_config.source.maxBytes);
    if (!feed) {
        fail(error);
        return;
    }
    // The matcher remembers the vehicle between calls, so feeds must be passed in the order they
    // arrive.
    const FeedMatch match = m_matcher.match(*feed, *m_rows, m_shownRow);
    const FollowTarget& target = m_config.target;
    const QString followed = !target.tripId.isEmpty()
                                 ? QCoreApplication::translate("FeedFollower", "便 %1").arg(target.tripId)
                                 : QCoreApplication::translate("FeedFollower", "系統 %1").arg(target.routeId);
    switch (match.outcome) {
    case FeedMatch::Outcome::NoVehicle:
        setStatus(
            LiveStatus::Cause::NoVehicle,
            QCoreApplication::translate("FeedFollower", "%1 の車両がフィードにありません。").arg(followed));
        return;
    case FeedMatch::Outcome::NoRow:
        setStatus(LiveStatus::Cause::NoRow,
                  QCoreApplication::translate("FeedFollower", "便 %1 の停留所が系統の行にありません。")
                      .arg(printableText(match.tripId)));
        return;
    case FeedMatch::Outcome::Older:
        // An older report changes neither the place nor the status.
        return;
    case FeedMatch::Outcome::Row:
        break;
    }
    // With staleSeconds at 120 and a stamp of 1000, a clock of 1120 is still Online and 1121 is
    // Stale. A feed without any stamp counts as Online. A stale feed still places the bus.
    const quint64 stamp = feed->timestamp != 0 ? feed->timestamp : match.timestamp;
    if (stamp != 0 && m_clock() - qint64(stamp) > m_config.staleSeconds)
        setStatus(LiveStatus::Cause::Stale,
                  QCoreApplication::translate("FeedFollower", "フィードの時刻が %1 秒より前です。")
                      .arg(m_config.staleSeconds));
    else
        setStatus(LiveStatus::Cause::Online);
    Q_EMIT placed(match);
}
