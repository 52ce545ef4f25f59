/*
 * Puts the route number's decimal digits, without padding, before a fixed ending, so route 12
 * gives 12.hy3 and 12tp.csv; the readings name takes no number, so routes with the same
 * announcement folder share it.
 */
#include "routedatafiles.h"

namespace RouteDataFiles {

QString routeFileName(qint64 route)
{
    return QString::number(route) + QStringLiteral(".hy3");
}

QString announcementFileName(qint64 route)
{
    return QString::number(route) + QStringLiteral("tp.csv");
}

QString readingsFileName()
{
    return QStringLiteral("readings.csv");
}

QString timetableFileName(qint64 route)
{
    return QString::number(route) + QStringLiteral("dia.csv");
}

QString routeNameFileName(qint64 route)
{
    return QString::number(route) + QStringLiteral("name.csv");
}

QString fareSourceFileName(qint64 route)
{
    return QString::number(route) + QStringLiteral("rules.csv");
}

} // namespace RouteDataFiles
