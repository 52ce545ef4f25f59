#pragma once

#include <QHash>
#include <QString>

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

  private:
    struct Best
    {
        int score = -1;
        Match match;
    };
    static QString key(const QString& origin, const QString& destination);

    const FeedTables& m_tables;
    QHash<QString, Best> m_best;
};

} // namespace Gtfs
