/*
 * Finds route numbers in route names and settles clashes between them. routeNumberFrom answers 0
 * for a name without a usable number, and both proposing functions start from it, asking the
 * caller's taken callback which numbers are in use. The batch version calls the single one with
 * that callback widened by the numbers it has given so far.
 */
#include "routenumber.h"

#include "core/routedatafiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace Gtfs {

int routeNumberFrom(const QString& name)
{
    QString digits;
    for (const QChar c : name) {
        const int value = c.digitValue();
        // digitValue also knows digits of other scripts; those end a run just as a letter does,
        // and full-width digits are stored as ASCII.
        if (value >= 0 && (c.unicode() < 0x80 || (c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19)))
            digits += QChar(u'0' + value);
        else if (!digits.isEmpty())
            break;
    }
    bool ok = false;
    const qint64 number = digits.toLongLong(&ok);
    // An empty or overlong run fails to convert, and 0 or 100000 is out of range; each gives 0.
    return ok && number >= 1 && number <= MaxRouteNumber ? int(number) : 0;
}

int proposedRouteNumber(const QString& name, const std::function<bool(int number)>& taken)
{
    const int start = std::max(routeNumberFrom(name), 1);
    for (int number = start; number <= MaxRouteNumber; ++number)
        if (!taken(number))
            return number;
    return start;
}

QList<int> proposedRouteNumbers(const QStringList& names, const std::function<bool(int number)>& taken)
{
    QList<int> numbers(names.size(), 0);
    QSet<int> given;
    // With names "A" and "1" and nothing taken, a single pass would give 1 to "A". This pass
    // reserves 1 for the second route, so "A" gets 2 below.
    for (qsizetype k = 0; k < names.size(); ++k) {
        const int named = routeNumberFrom(names[k]);
        if (named > 0 && !given.contains(named) && !taken(named)) {
            numbers[k] = named;
            given.insert(named);
        }
    }
    for (qsizetype k = 0; k < names.size(); ++k)
        if (numbers[k] == 0) {
            numbers[k] = proposedRouteNumber(names[k], [&](int n) { return given.contains(n) || taken(n); });
            given.insert(numbers[k]);
        }
    return numbers;
}

bool fareFileExists(const QString& fareFolder, int number)
{
    return QFileInfo::exists(QDir(fareFolder).filePath(RouteDataFiles::routeFileName(number)));
}

} // namespace Gtfs
