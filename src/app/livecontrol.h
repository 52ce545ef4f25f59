#pragma once

#include "core/routerunner.h"
#include "realtime/consolefollower.h"
#include "realtime/feedfollower.h"
#include "realtime/realtimeserver.h"

#include <QHostAddress>
#include <QObject>
#include <QString>

#include <memory>

class ConsoleController;
class HostPort;
class LiveFollower;
class RunControl;
class frmCtl;
struct DataIo;
struct TimetableTrip;

// Following a real bus and serving the console's own, wired to the console. The feed's places become
// presses of データ送り and データ戻し through the console's own commands, as a person's keys; the
// live mark shows on the run's strip and each change of its cause is said on stderr. The served bus
// is the console's, whether stepped by hand, by the timetable run or by following.
class LiveControl : public RunnerListener, private LiveConsole, public BusSource
{
  public:
    static constexpr const char* vehicleId = "482";

    LiveControl(ConsoleController& console, frmCtl& panel, DataIo& data, RunControl& run, HostPort& host);
    ~LiveControl() override;

    // Follows the feed onto the rows of the route now on the board, by the trips of its timetable. False
    // and a message when the timetable gives no GTFS stops or the feed's files cannot be used.
    bool follow(const FollowConfig& config, QString* error);
    // The port bound, or 0 and a message.
    quint16 serve(const QHostAddress& address, quint16 port, const ServerTls& tls, QString* error);

    const ConsoleFollower* consoleFollower() const { return m_consoleFollower.get(); }
    BusSnapshot busNow() const override;

    // RunnerListener
    void routeSet(const QString& fareFolder, qint64 route) override;
    void stepped(int row) override;
    void cleared() override;
    void pressDropped();

  private:
    // LiveConsole
    bool pressStep(bool forward) override;
    void showLiveMark(const QString& mark) override;

    void placed(const FeedMatch& match);
    void said(const LiveStatus& status);
    const TimetableTrip* servedTrip() const;

    ConsoleController& m_console;
    frmCtl& m_panel;
    DataIo& m_data;
    RunControl& m_run;
    HostPort& m_host;
    QObject m_context; // the receiver of the follower's queued signals, gone with this
    std::unique_ptr<ConsoleFollower> m_consoleFollower;
    std::unique_ptr<LiveFollower> m_follower;
    std::unique_ptr<RealtimeServer> m_server;
    qint64 m_followedRoute = -1;
    qint64 m_routeOnBoard = -1;
    QString m_followedTrip;   // the trip_id the feed last placed the bus by
    qint64 m_changedAt = 0;   // POSIX seconds of the last reset or step
    qint64 m_cameUpAtMs = -1; // the run's clock when the row shown came up, -1 outside a run
};
