#pragma once

#include "feedarchive.h"
#include "gtfsimport.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Gtfs {

struct FeedStop
{
    QString id;
    QString name;
    QString zone;
    int zoneKey = -1; // zone in FeedTables::keyOf; -1: none
    int parent = -1;  // index of the parent station
    int line = 0;
};

struct FeedRoute
{
    QString id;
    QString shortName;
    QString longName;
    QString jpName;         // routes_jp.txt: origin, via and destination stops
    std::vector<int> trips; // trips.txt order
};

struct FeedStopTime
{
    qint64 sequence = 0;
    int stop = 0;
    int line = 0;
    int arrival = -1;     // seconds from the service day's start; -1: not given
    int departure = -1;   // the same
    double distance = -1; // shape_dist_traveled; -1: not given
};

struct FeedTrip
{
    QString id;
    QString headsign;
    QString stopHeadsign; // stop_headsign of the trip's first row
    int route = 0;
    QString service;          // service_id
    int stopCount = 0;        // rows in stop_times.txt
    qint64 lastSequence = -1; // of the trip's last row read
    qint64 firstSequence = 0; // the lowest read
};

// A service of calendar.txt.
struct FeedService
{
    uint8_t weekdays = 0; // bit 0 Monday .. bit 6 Sunday
    QDate start, end;
};

struct FeedFare
{
    QString id;
    double price = 0;
    int line = 0;
};

// Route, origin and destination as keys of FeedTables::keyOf; -1: not given.
struct FeedFareRule
{
    int fare = 0;
    int route = -1;
    int origin = -1;
    int destination = -1;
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
    QHash<QString, FeedService> services; // calendar.txt, when the feed has it
    std::vector<FeedFare> fares;
    QHash<QString, int> fareIndex;
    // File order; rules with a contains_id are left out. Many: grown without copies.
    std::deque<FeedFareRule> fareRules;
    // The zone and route ids of the stops and the fare rules, each as one number.
    QHash<QString, int> keyOf;
    std::vector<QString> idOfKey;
    int key(const QString& id);
    QString id(int key) const { return key >= 0 ? idOfKey[std::size_t(key)] : QString(); }
    // The rows of stop_times.txt by trip, in stop_sequence order, when the file is small enough.
    bool stopTimesKept = false;
    std::vector<std::vector<FeedStopTime>> stopTimes;
    // ja-Hrkt readings of stop names, by stop_id and by the written form.
    QHash<QString, QString> readingByStop;
    QHash<QString, QString> readingByText;
};

// The files a feed is read from; the first ones must be present.
const QStringList& feedFileNames();

// The error of a reading the progress cancelled.
QString cancelledText();

// The tables of a feed's files; error "FILE:LINE: reason" or "FILE: reason". Of a stop_times.txt
// larger than keptStopTimesBytes only the number of rows of each trip is kept.
std::unique_ptr<FeedTables> parseFeedTables(const FeedArchive& archive, const FeedProgress& progress,
                                            qint64 keptStopTimesBytes, QString* error);

// The stop times of the given trips, in stop_sequence order, by trip index; a stop_sequence given
// twice in a trip is an error.
std::optional<QHash<int, std::vector<FeedStopTime>>>
readStopTimes(const FeedArchive& archive, const FeedTables& tables, const QSet<int>& trips, QString* error);

} // namespace Gtfs
