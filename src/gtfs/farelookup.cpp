#include "farelookup.h"

#include "feedtables.h"

#include <algorithm>
#include <array>

namespace Gtfs {

FareLookup::FareLookup(const FeedTables& tables, const QString& routeId) : m_tables(tables)
{
    // A route no rule names matches only the rules for any route.
    const int route = routeId.isEmpty() ? -2 : tables.keyOf.value(routeId, -2);
    bool flat = true;
    for (std::size_t i = 0; i < tables.fareRules.size(); ++i) {
        const FeedFareRule& rule = tables.fareRules[i];
        if (rule.route >= 0 && rule.route != route)
            continue;
        if (rule.route >= 0) {
            if (m_flatRule < 0)
                m_flatRule = int(i);
            else if (price(int(i)) != price(m_flatRule))
                flat = false;
        }
        // An origin or a destination narrows a rule more than the route does.
        const int score =
            (rule.route < 0 ? 0 : 1) + (rule.origin < 0 ? 0 : 2) + (rule.destination < 0 ? 0 : 2);
        const quint64 key = pairKey(rule.origin, rule.destination);
        Best& best = m_best[key];
        if (score > best.score) {
            if (best.conflicting >= 0)
                m_priced.remove(key);
            best = Best{score, int(i), -1};
        } else if (score == best.score && price(int(i)) != price(best.rule)) {
            std::vector<int>& priced = m_priced[key];
            if (priced.empty()) {
                best.conflicting = int(i);
                priced.push_back(best.rule);
            }
            if (std::none_of(priced.begin(), priced.end(),
                             [&](int other) { return price(other) == price(int(i)); }))
                priced.push_back(int(i));
        }
    }
    if (!flat)
        m_flatRule = -1;
}

double FareLookup::price(int rule) const
{
    return m_tables.fares[std::size_t(m_tables.fareRules[std::size_t(rule)].fare)].price;
}

FareLookup::Match FareLookup::find(int origin, int destination) const
{
    const std::array<quint64, 4> keys{pairKey(origin, destination), pairKey(origin, -1),
                                      pairKey(-1, destination), pairKey(-1, -1)};
    const Best* chosen = nullptr;
    const quint64* chosenKey = nullptr;
    for (const quint64& k : keys) {
        const auto it = m_best.constFind(k);
        if (it == m_best.constEnd())
            continue;
        if (!chosen || it->score > chosen->score || (it->score == chosen->score && it->rule < chosen->rule)) {
            chosen = &*it;
            chosenKey = &k;
        }
    }
    if (!chosen)
        return {};
    Match match{chosen->rule, chosen->conflicting, {}};
    if (chosen->conflicting >= 0)
        match.priced = m_priced.value(*chosenKey);
    return match;
}

} // namespace Gtfs
