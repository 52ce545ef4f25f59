#pragma once

#include <QHash>
#include <QString>

#include <utility>

namespace Gtfs {

struct FeedTables;

// The fare rules of one route: for a pair of zones the most specific rule whose route, origin and
// destination are the given ones or empty. Among equally specific rules the first in file order wins.
class FareLookup
{
  public:
    FareLookup(const FeedTables& tables, const QString& routeId);

    struct Match
    {
        int rule = -1;        // index into the feed's fare rules; -1: no rule
        int conflicting = -1; // a later, equally specific rule with another price
    };
    Match find(const QString& origin, const QString& destination) const;
    // The first rule naming the route when all rules naming it give one price (a flat fare); else -1.
    int flatFareRule() const { return m_flatRule; }

  private:
    struct Best
    {
        int score = -1;
        Match match;
    };
    double price(int rule) const;

    const FeedTables& m_tables;
    QHash<std::pair<QString, QString>, Best> m_best; // by origin and destination
    int m_flatRule = -1;
};

} // namespace Gtfs
