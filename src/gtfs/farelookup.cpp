/*
 * Sorts a route's fare rules once, in the constructor, into the best rule for each pair of origin
 * and destination as the rules give them, and answers find with four hash lookups. The tables are
 * held by reference and must outlive the lookup.
 */
#include "farelookup.h"

#include "feedtables.h"

#include <algorithm>
#include <array>

namespace Gtfs {

FareLookup::FareLookup(const FeedTables& tables, const QString& routeId) : m_tables(tables)
{
    bool flat = true;
    for (std::size_t i = 0; i < tables.fareRules.size(); ++i) {
        const FeedFareRule& rule = tables.fareRules[i];
        if (!rule.route.isEmpty() && rule.route != routeId)
            continue;
        if (!rule.route.isEmpty()) {
            if (m_flatRule < 0)
                m_flatRule = int(i);
            else if (price(int(i)) != price(m_flatRule))
                flat = false;
        }
        // An origin or a destination narrows a rule more than the route does.
        const int score = (rule.route.isEmpty() ? 0 : 1) + (rule.origin.isEmpty() ? 0 : 2) +
                          (rule.destination.isEmpty() ? 0 : 2);
        Best& best = m_best[std::pair(rule.origin, rule.destination)];
        if (score > best.score) {
            // The list belongs to a less specific score. Left in place it would not be empty, and
            // a new conflict would then not be recorded in conflicting.
            if (best.conflicting >= 0)
                m_priced.remove(std::pair(rule.origin, rule.destination));
            best = Best{score, int(i), -1};
        } else if (score == best.score && price(int(i)) != price(best.rule)) {
            // With equally specific rules priced 200, 200, 250, 250 and 300, the list gets the
            // first, third and fifth, and conflicting is the third.
            std::vector<int>& priced = m_priced[std::pair(rule.origin, rule.destination)];
            if (priced.empty()) {
                best.conflicting = int(i);
                priced.push_back(best.rule);
            }
            if (std::none_of(priced.begin(), priced.end(),
                             [&](int other) { return price(other) == price(int(i)); }))
                priced.push_back(int(i));
        }
    }
    // Cleared after the loop, since the loop compares prices with the first rule's.
    if (!flat)
        m_flatRule = -1;
}

double FareLookup::price(int rule) const
{
    return m_tables.fares[std::size_t(m_tables.fareRules[std::size_t(rule)].fare)].price;
}

FareLookup::Match FareLookup::find(const QString& origin, const QString& destination) const
{
    const std::array<std::pair<QString, QString>, 4> keys{
        std::pair(origin, destination), std::pair(origin, QString()), std::pair(QString(), destination),
        std::pair(QString(), QString())};
    const Best* chosen = nullptr;
    const std::pair<QString, QString>* chosenKey = nullptr;
    for (const auto& k : keys) {
        const auto it = m_best.constFind(k);
        if (it == m_best.constEnd())
            continue;
        // Two keys can tie, such as a rule with an origin alone and one with a destination alone;
        // the earlier in the file then wins, whatever the order of the keys.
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
