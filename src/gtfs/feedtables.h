#pragma once

#include "feedarchive.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

namespace Gtfs {

struct FeedStop
{
    QString id;
    QString name;
    QString zone;
    int parent = -1; // index of the parent station
    int line = 0;
};

struct FeedRoute
{
    QString id;
    QString shortName;
    QString longName;
    std::vector<int> trips; // trips.txt order
};

struct FeedStopTime
{
    qint64 sequence = 0;
    int stop = 0;
    int line = 0;
};

struct FeedTrip
{
    QString id;
    QString headsign;
    int route = 0;
    std::vector<FeedStopTime> stopTimes; // stop_sequence order
};

struct FeedFare
{
    QString id;
    double price = 0;
    int line = 0;
};

struct FeedFareRule
{
    int fare = 0;
    QString route;
    QString origin;
    QString destination;
    int line = 0;
};

struct FeedTables
{
    std::vector<FeedStop> stops;
    QHash<QString, int> stopIndex;
    std::vector<FeedRoute> routes;
    QHash<QString, int> routeIndex;
    std::vector<FeedTrip> trips;
    QHash<QString, int> tripIndex;
    std::vector<FeedFare> fares;
    QHash<QString, int> fareIndex;
    std::vector<FeedFareRule> fareRules; // file order; rules with a contains_id are left out
    // ja-Hrkt readings of stop names, by stop_id and by the written form.
    QHash<QString, QString> readingByStop;
    QHash<QString, QString> readingByText;
};

// The files a feed is read from; the first ones must be present.
const QStringList& feedFileNames();

// The tables of a feed's files; error "FILE:LINE: reason" or "FILE: reason".
std::unique_ptr<FeedTables> parseFeedTables(const FeedFiles& files, QString* error);

} // namespace Gtfs
