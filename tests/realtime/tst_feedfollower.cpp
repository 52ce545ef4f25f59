/*
 * Hands FeedFollower encoded feeds and failure texts directly, with no network, and compares the
 * rows it places and the status marks it reports. Time comes from a lambda that reads a local
 * variable, so a test moves the clock by assigning to it. The signals arrive while take() or
 * fail() is still running, so results can be checked right after the calls, without an event loop.
 */
#include "realtimetesting.h"

#include "realtime/feedcodec.h"
#include "realtime/feedfollower.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The route stays 12 whatever trip is given, so a feed for another trip tells matching by trip
// from matching by route.
QByteArray feedAt(quint32 sequence, quint64 timestamp, const QString& tripId = u"12_0800"_s)
{
    RealtimeFeed feed;
    feed.timestamp = timestamp;
    feed.vehicles.push_back(vehicleAt(tripId, u"12"_s, u"101"_s, sequence, {}, VehicleStopStatus::StoppedAt));
    return FeedCodec::encode(feed);
}

} // namespace

class FeedFollowerTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void rowByRowThroughBadFeeds();
    void staleAfterTheLimit();
};

// Feeds one after another, as polls bring them: good ones move the row, bad ones leave it and change only
// the status, which is said once per change of cause.
void FeedFollowerTest::rowByRowThroughBadFeeds()
{
    qint64 now = 1767571200;
    FollowConfig config;
    config.target = {u"12"_s, u"12_0800"_s};
    FeedFollower follower(config, route12(), [&now] { return now; });
    QSignalSpy placed(&follower, &FeedFollower::placed);
    QSignalSpy said(&follower, &FeedFollower::statusChanged);
    QList<int> rows;
    connect(&follower, &FeedFollower::placed, this,
            [&rows](const FeedMatch& match) { rows.append(match.row); });
    QStringList marks;
    connect(&follower, &FeedFollower::statusChanged, this,
            [&marks](const LiveStatus& status) { marks.append(status.mark()); });

    const QByteArray good = feedAt(2, quint64(now));
    follower.take(good);
    follower.take(feedAt(3, quint64(now)));
    follower.take("garbage");
    // Half of a valid feed fails to decode just as plain garbage does, and as the cause is the
    // same, no second mark follows.
    follower.take(good.left(good.size() / 2));
    follower.take(feedAt(3, quint64(now), u"30_0805"_s));
    follower.take(feedAt(3, quint64(now), u"30_0805"_s));
    follower.fail(u"HTTP 503 Service Unavailable"_s);
    follower.fail(u"HTTP 503 Service Unavailable"_s);
    follower.take(feedAt(4, quint64(now)));
    follower.take(feedAt(4, quint64(now)));

    // Ten calls give four rows: the six bad ones add none, and the repeated 4 shows that placed
    // comes per usable feed, not per change of row.
    QCOMPARE(rows, (QList<int>{2, 3, 4, 4}));
    QCOMPARE(marks, (QStringList{u"live"_s, u"live: offline: GTFS-Realtime のフィードではありません。"_s,
                                 u"live: no vehicle: 便 12_0800 の車両がフィードにありません。"_s,
                                 u"live: offline: HTTP 503 Service Unavailable"_s, u"live"_s}));
    QCOMPARE(follower.status().cause(), LiveStatus::Cause::Online);
}

void FeedFollowerTest::staleAfterTheLimit()
{
    qint64 now = 1767571200;
    FollowConfig config;
    config.target = {u"12"_s, {}};
    config.staleSeconds = 60;
    FeedFollower follower(config, route12(), [&now] { return now; });
    QSignalSpy placed(&follower, &FeedFollower::placed);
    follower.take(feedAt(2, quint64(now - 60)));
    QCOMPARE(follower.status().mark(), u"live"_s);
    now += 1;
    // This is the same absolute second as in the first feed, since now has moved on by one: an age
    // of 60 is still live, 61 is stale.
    follower.take(feedAt(3, quint64(now - 61)));
    QCOMPARE(follower.status().cause(), LiveStatus::Cause::Stale);
    QCOMPARE(follower.status().mark(), u"live: stale: フィードの時刻が 60 秒より前です。"_s);
    // A stale feed still places the bus: it is the latest word there is.
    QCOMPARE(placed.size(), 2);
    QCOMPARE(placed.last().at(0).value<FeedMatch>().row, 3);
    // No timestamp at all is never stale.
    follower.take(feedAt(4, 0));
    QCOMPARE(follower.status().cause(), LiveStatus::Cause::Online);
}

QTEST_APPLESS_MAIN(FeedFollowerTest)
#include "tst_feedfollower.moc"
