/*
 * Reduces the rules that apply to one route to a sorted list with the best rule for each pair of
 * zones, so that a lookup needs at most four binary searches. The constructor filters, sorts and
 * scores the rules, and also finds out whether the route has a flat fare. find then compares the
 * exact pair with the pairs where one or both zones are open. Prices are read through the feed's
 * tables, which are held by reference and must outlive the lookup.
 */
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
    std::vector<std::pair<quint64, int>> rules; // the route's rules by zone pair, in file order
    for (std::size_t i = 0; i < tables.fareRules.size(); ++i) {
        const FeedFareRule& rule = tables.fareRules[i];
        // An unknown route is -2 here, so every rule that names a route is passed over.
        if (rule.route >= 0 && rule.route != route)
            continue;
        if (rule.route >= 0) {
            if (m_flatRule < 0)
                m_flatRule = int(i);
            else if (price(int(i)) != price(m_flatRule))
                flat = false;
        }
        rules.emplace_back(pairKey(rule.origin, rule.destination), int(i));
    }
    if (!flat)
        m_flatRule = -1;
    std::sort(rules.begin(), rules.end()); // by pair of zones, then in file order
    for (std::size_t at = 0; at < rules.size();) {
        const quint64 key = rules[at].first;
        Best best;
        for (; at < rules.size() && rules[at].first == key; ++at) {
            const int i = rules[at].second;
            const FeedFareRule& rule = tables.fareRules[std::size_t(i)];
            // An origin or a destination narrows a rule more than the route does.
            const int score =
                (rule.route < 0 ? 0 : 1) + (rule.origin < 0 ? 0 : 2) + (rule.destination < 0 ? 0 : 2);
            // Scores run from 0 to 5: route alone gives 1, origin alone 2, origin with destination
            // 4. Within one key only the route makes a difference; the zones count when find
            // compares keys.
            if (score > best.score) {
                // The conflicts listed for a less specific rule no longer apply.
                if (best.conflicting >= 0)
                    m_priced.remove(key);
                best = Best{score, i, -1};
            } else if (score == best.score && price(i) != price(best.rule)) {
                // Rules 3, 5, 7 and 9 at 200, 250, 250 and 300 give the list 3, 5, 9 with 5 as the
                // conflicting one.
                std::vector<int>& priced = m_priced[key];
                if (priced.empty()) {
                    best.conflicting = i;
                    priced.push_back(best.rule);
                }
                if (std::none_of(priced.begin(), priced.end(),
                                 [&](int other) { return price(other) == price(i); }))
                    priced.push_back(i);
            }
        }
        m_best.emplace_back(key, best);
        m_anyOrigin = m_anyOrigin || int(key >> 32) == -1;
        m_anyDestination = m_anyDestination || int(quint32(key)) == -1;
    }
}

void FareLookup::release()
{
    // Swapping with an empty vector frees the memory, which clear would keep as capacity. The flat
    // rule stays known.
    std::vector<std::pair<quint64, Best>>().swap(m_best);
    m_priced.clear();
}

const FareLookup::Best* FareLookup::bestOf(quint64 key) const
{
    const auto it =
        std::lower_bound(m_best.begin(), m_best.end(), key,
                         [](const std::pair<quint64, Best>& entry, quint64 k) { return entry.first < k; });
    return it != m_best.end() && it->first == key ? &it->second : nullptr;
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
    // Most feeds give every rule an origin and a destination: the other keys need no search.
    const std::array<bool, 4> searched{true, m_anyDestination, m_anyOrigin, m_anyOrigin && m_anyDestination};
    for (std::size_t n = 0; n < keys.size(); ++n) {
        if (!searched[n])
            continue;
        const quint64& k = keys[n];
        const Best* it = bestOf(k);
        if (!it)
            continue;
        // On equal scores, such as origin only against destination only, the rule earlier in the
        // file wins.
        if (!chosen || it->score > chosen->score || (it->score == chosen->score && it->rule < chosen->rule)) {
            chosen = it;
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
