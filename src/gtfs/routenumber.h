#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace Gtfs {

constexpr int MaxRouteNumber = 99999;

// The first run of digits of the route's name ("川56" is 56, "線２" 2), which operators put on the
// bus; 0 when there is none or it does not fit.
int routeNumberFrom(const QString& name);

// The number an imported route is saved under: the name's number, else 1, or when that one is taken
// the lowest number after it that is not (the number itself when all are).
int proposedRouteNumber(const QString& name, const std::function<bool(int number)>& taken);

// The numbers of many routes saved at once, in the order of names: each route whose name's number
// is not taken keeps it (the first of routes of one number), then the others take proposed numbers
// in turn, the numbers given before counted as taken.
QList<int> proposedRouteNumbers(const QStringList& names, const std::function<bool(int number)>& taken);

// Whether the fare folder holds the route's fare file.
bool fareFileExists(const QString& fareFolder, int number);

} // namespace Gtfs
