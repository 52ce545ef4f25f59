#pragma once

#include <QString>

// The names of a route's data files, without their folder.
namespace RouteDataFiles {

QString routeFileName(qint64 route);        // "<n>.hy3", in the fare folder
QString announcementFileName(qint64 route); // "<n>tp.csv", in the announcement folder
QString readingsFileName();                 // "readings.csv", in the announcement folder
QString timetableFileName(qint64 route);    // "<n>dia.csv", beside the route's .hy3
QString routeNameFileName(qint64 route);    // "<n>name.csv", beside the route's .hy3
QString fareSourceFileName(qint64 route);   // "<n>rules.csv", beside an imported route's .hy3

} // namespace RouteDataFiles
