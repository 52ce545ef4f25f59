#pragma once

#include <QHash>
#include <QString>

#include <utility>
#include <vector>

namespace Gtfs {

struct FeedTables;

// The fare rules of one route: for a pair of zones the most specific rule whose route, origin and
// destination are the given ones or empty. Among equally specific rules the first in file order wins.
// Zones are keys of FeedTables::keyOf (-1: none).
class FareLookup
{
  public:
    FareLookup(const FeedTables& tables, const QString& routeId);

    struct Match
    {
        int rule = -1;        // index into the feed's fare rules; -1: no rule
        int conflicting = -1; // a later, equally specific rule with another price
        // With a conflicting rule: rule and every later, equally specific rule with a price not seen
        // before, in file order; else empty.
        std::vector<int> priced;
    };
    Match find(int origin, int destination) const;
    // The first rule naming the route when all rules naming it give one price (a flat fare); else -1.
    int flatFareRule() const { return m_flatRule; }
    // Gives back the memory of the rules once no more pairs are looked up; find finds none after it.
    void release();

  private:
    struct Best
    {
        int score = -1;
        int rule = -1;
        int conflicting = -1;
    };
    static quint64 pairKey(int origin, int destination)
    {
        return (quint64(quint32(origin)) << 32) | quint32(destination);
    }
    double price(int rule) const;
    const Best* bestOf(quint64 key) const;

    const FeedTables& m_tables;
    std::vector<std::pair<quint64, Best>> m_best; // by origin and destination, in their order
    QHash<quint64, std::vector<int>> m_priced;    // Match::priced of pairs with conflicts
    int m_flatRule = -1;
    bool m_anyOrigin = false;      // a rule without an origin
    bool m_anyDestination = false; // a rule without a destination
};

} // namespace Gtfs
