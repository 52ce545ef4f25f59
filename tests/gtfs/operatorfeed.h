#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// The files of a whole operator: routes R01..R74 named "<k>系統", each with two trips over its own
// stops, every stop its own zone, fares of 150 for any ride but the ones below. Among them:
// - R04 is named "3系統" like R03;
// - R20..R23 are loops: the trip ends where it started, zone A to zone B costs 100 or 200;
// - R30..R32 run over 80 stops at one fare of 200;
// - R40's trips stop once only, so it cannot be imported;
// - R74 is "循環線", with no number in its name.
namespace OperatorFeed {

constexpr int RouteCount = 74;
constexpr int LongStops = 80;
constexpr int ShortStops = 6;

inline QString routeId(int k)
{
    return QStringLiteral("R%1").arg(k, 2, 10, QLatin1Char('0'));
}

inline bool isLoop(int k)
{
    return k >= 20 && k <= 23;
}

inline bool isLong(int k)
{
    return k >= 30 && k <= 32;
}

inline int stopCount(int k)
{
    return k == 40 ? 1 : isLong(k) ? LongStops : ShortStops;
}

inline QHash<QString, QByteArray> files()
{
    QString stops = QStringLiteral("stop_id,stop_name,zone_id\n");
    QString routes = QStringLiteral("route_id,route_short_name,route_long_name\n");
    QString trips = QStringLiteral("route_id,trip_id,trip_headsign\n");
    QString times = QStringLiteral("trip_id,stop_id,stop_sequence,arrival_time,departure_time\n");
    QString rules = QStringLiteral("fare_id,route_id,origin_id,destination_id\nF150,,,\n");
    for (int k = 1; k <= RouteCount; ++k) {
        const QString id = routeId(k);
        const QString name = k == 74  ? QString()
                             : k == 4 ? QStringLiteral("3系統")
                                      : QStringLiteral("%1系統").arg(k);
        routes += QStringLiteral("%1,%2,%3\n").arg(id, name, k == 74 ? QStringLiteral("循環線") : QString());
        const int count = stopCount(k);
        for (int s = 0; s < count; ++s) {
            // A loop's zones: A B C B A, its last stop the first one again.
            const QString zone = isLoop(k) ? QString(QStringLiteral("ABCBA").at(s % 5)) + id
                                           : QStringLiteral("Z%1_%2").arg(id).arg(s);
            if (!(isLoop(k) && s == count - 1))
                stops += QStringLiteral("%1_%2,%3の停留所%2,%4\n").arg(id).arg(s).arg(id, zone);
        }
        for (int t = 1; t <= 2; ++t) {
            const QString trip = QStringLiteral("%1_T%2").arg(id).arg(t);
            trips += QStringLiteral("%1,%2,%3の終点\n").arg(id, trip, id);
            for (int s = 0; s < count; ++s) {
                const int stop = isLoop(k) && s == count - 1 ? 0 : s;
                const int minute = 6 * 60 + t * 30 + s;
                const QString time = QStringLiteral("%1:%2:00")
                                         .arg(minute / 60, 2, 10, QLatin1Char('0'))
                                         .arg(minute % 60, 2, 10, QLatin1Char('0'));
                times += QStringLiteral("%1,%2_%3,%4,%5,%5\n").arg(trip, id).arg(stop).arg(s + 1).arg(time);
            }
        }
        if (isLoop(k))
            rules += QStringLiteral("F200,%1,A%1,B%1\nF100,%1,A%1,B%1\n").arg(id);
        if (isLong(k))
            rules += QStringLiteral("F200,%1,,\n").arg(id);
    }
    return {
        {QStringLiteral("stops.txt"), stops.toUtf8()},
        {QStringLiteral("routes.txt"), routes.toUtf8()},
        {QStringLiteral("trips.txt"), trips.toUtf8()},
        {QStringLiteral("stop_times.txt"), times.toUtf8()},
        {QStringLiteral("fare_attributes.txt"), QByteArray("fare_id,price\nF100,100\nF150,150\nF200,200\n")},
        {QStringLiteral("fare_rules.txt"), rules.toUtf8()},
    };
}

} // namespace OperatorFeed
