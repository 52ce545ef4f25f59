#include "farelookup.h"

#include "feedtables.h"

#include <array>

namespace Gtfs {

FareLookup::FareLookup(const FeedTables& tables, const QString& routeId) : m_tables(tables)
{
    for (std::size_t i = 0; i < tables.fareRules.size(); ++i) {
        const FeedFareRule& rule = tables.fareRules[i];
        if (!rule.route.isEmpty() && rule.route != routeId)
            continue;
        // An origin or a destination narrows a rule more than the route does.
        const int score = (rule.route.isEmpty() ? 0 : 1) + (rule.origin.isEmpty() ? 0 : 2) +
                          (rule.destination.isEmpty() ? 0 : 2);
        Best& best = m_best[key(rule.origin, rule.destination)];
        if (score > best.score) {
            best = Best{score, Match{int(i), -1}};
        } else if (score == best.score && best.match.conflicting < 0 &&
                   tables.fares[std::size_t(rule.fare)].price !=
                       tables.fares[std::size_t(tables.fareRules[std::size_t(best.match.rule)].fare)].price) {
            best.match.conflicting = int(i);
        }
    }
}

QString FareLookup::key(const QString& origin, const QString& destination)
{
    return origin + QChar(0) + destination;
}

FareLookup::Match FareLookup::find(const QString& origin, const QString& destination) const
{
    const std::array<QString, 4> keys{key(origin, destination), key(origin, QString()),
                                      key(QString(), destination), key(QString(), QString())};
    const Best* chosen = nullptr;
    for (const QString& k : keys) {
        const auto it = m_best.constFind(k);
        if (it == m_best.constEnd())
            continue;
        if (!chosen || it->score > chosen->score ||
            (it->score == chosen->score && it->match.rule < chosen->match.rule))
            chosen = &*it;
    }
    return chosen ? chosen->match : Match{};
}

} // namespace Gtfs
