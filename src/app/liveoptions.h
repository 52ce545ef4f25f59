#pragma once

#include "realtime/feedfollower.h"
#include "realtime/realtimeserver.h"

#include <QCommandLineOption>
#include <QCoreApplication>
#include <QHostAddress>
#include <QList>
#include <QString>

#include <optional>

class QCommandLineParser;

// The command line's options of following a real bus over GTFS-Realtime (--follow URL --route ROUTE)
// and of serving the console's own bus (--gtfs-rt ADDR:PORT).
struct LiveOptions
{
    Q_DECLARE_TR_FUNCTIONS(LiveOptions)

  public:
    std::optional<FollowConfig> follow; // target.routeId is the console's route
    std::optional<QHostAddress> serveAddress;
    quint16 servePort = 0;
    ServerTls serveTls;

    static QList<QCommandLineOption> options();
    // Reads them from a parser that has parsed; running: --run is given as well. False and a message
    // for a bad value or a pair that does not go together.
    bool read(const QCommandLineParser& parser, bool running, QString* error);
};
