/*
 * Wires a feed follower and a feed server to the console's board, timetable and run. A match from
 * the feed goes through placed() to the ConsoleFollower, which moves the board by calling back
 * into pressStep(). The runner's events (routeSet, stepped, cleared) tell that follower what the
 * board now shows, and also leave behind the route, time stamp and run clock that busNow() reads
 * for the served bus. Following and serving start independently, so the event handlers test for a
 * follower before they use it.
 */
#include "livecontrol.h"

#include "consolecontroller.h"
#include "runcontrol.h"

#include "core/dataio.h"
#include "core/ports.h"
#include "core/timetable.h"
#include "panel/frmctl.h"
#include "panel/runpanel.h"
#include "realtime/livefollower.h"
#include "realtime/rowmapping.h"

#include <QDateTime>

#include <cstdio>

namespace {

// Builds the table that turns a feed's stop into a board row, over every trip given. anyStop stays
// false when no stop of any trip has a usable sequence or id, an empty list included, and follow()
// then refuses to start.
std::shared_ptr<TripRowTable> rowsOf(const QList<TimetableTrip>& trips, bool* anyStop)
{
    auto rows = std::make_shared<TripRowTable>();
    *anyStop = false;
    for (const TimetableTrip& trip : trips) {
        for (const TimetableStop& stop : trip.timetable.stops) {
            // The range is checked before the cast because quint32 wraps: a stopSequence of -1
            // would become 4294967295 and look like a real one.
            const std::optional<quint32> sequence = stop.stopSequence >= 0 && stop.stopSequence <= 0xFFFFFFFF
                                                        ? std::optional(quint32(stop.stopSequence))
                                                        : std::nullopt;
            // One key is enough: a stop with sequence 5 and no id is still added, and so is one
            // with an id alone.
            if (!sequence && stop.stopId.isEmpty())
                continue;
            *anyStop = true;
            rows->addStop(trip.tripId, stop.row, sequence, stop.stopId);
        }
    }
    return rows;
}

// Null when the trip's timetable has no entry for the row. The result points into the trip's own
// list and lasts no longer than that.
const TimetableStop* stopAt(const TimetableTrip& trip, int row)
{
    for (const TimetableStop& stop : trip.timetable.stops)
        if (stop.row == row)
            return &stop;
    return nullptr;
}

} // namespace

LiveControl::LiveControl(ConsoleController& console, frmCtl& panel, DataIo& data, RunControl& run,
                         HostPort& host)
    : m_console(console), m_panel(panel), m_data(data), m_run(run), m_host(host)
{
}

// Defined here because the header only declares LiveFollower, and unique_ptr needs the whole type
// to delete it. Members go in reverse order, so the feed follower is gone before the console
// follower its signals are passed to.
LiveControl::~LiveControl() = default;

// The route's trips must be loaded before this call, since the row table is built from them once,
// here.
bool LiveControl::follow(const FollowConfig& config, QString* error)
{
    bool anyStop = false;
    std::shared_ptr<TripRowTable> rows = rowsOf(m_run.trips(), &anyStop);
    if (!anyStop) {
        *error = QCoreApplication::translate(
                     "LiveControl", "系統 %1 の時刻表に GTFS の stop_sequence も stop_id もありません: "
                                    "hy3tool gtfs … --timetable で書いた時刻表が要ります。")
                     .arg(config.target.routeId);
        return false;
    }
    // Routes are compared as numbers, so a routeId of 00012 agrees with route 12 on the board.
    m_followedRoute = config.target.routeId.toLongLong();
    // LiveConsole is a private base, so the conversion has to be made here, inside the class;
    // make_unique could not make it.
    m_consoleFollower = std::make_unique<ConsoleFollower>(static_cast<LiveConsole&>(*this));
    m_follower = std::make_unique<LiveFollower>(config, std::move(rows));
    QObject::connect(m_follower.get(), &LiveFollower::placed, &m_context,
                     [this](const FeedMatch& match) { placed(match); });
    QObject::connect(m_follower.get(), &LiveFollower::statusChanged, &m_context,
                     [this](const LiveStatus& status) { said(status); });
    m_panel.setRunPanelShown(true);
    // The new follower has seen none of the earlier events, so it is given the cleared state, the
    // route and the row before the feed starts. CurrentStop counts from 0 and rows from 1, hence
    // the + 1.
    m_consoleFollower->setCleared(m_panel.displayClearOn());
    m_consoleFollower->setOnRoute(m_routeOnBoard == m_followedRoute);
    m_consoleFollower->stepped(m_data.CurrentStop + 1);
    // On failure both followers are dropped, so the null tests elsewhere read as not following
    // again, and the live mark is emptied.
    if (!m_follower->start(error)) {
        m_follower.reset();
        m_consoleFollower.reset();
        m_panel.runPanel()->setLiveMark({});
        return false;
    }
    return true;
}

quint16 LiveControl::serve(const QHostAddress& address, quint16 port, const ServerTls& tls, QString* error)
{
    m_server = std::make_unique<RealtimeServer>(static_cast<const BusSource&>(*this));
    // 0 means that listening failed: the server is dropped and the message is left in error.
    const quint16 bound = m_server->listen(address, port, tls, error);
    if (bound == 0)
        m_server.reset();
    return bound;
}

void LiveControl::routeSet(const QString&, qint64 route)
{
    m_routeOnBoard = route;
    m_changedAt = m_host.now().toSecsSinceEpoch();
    // The clock reading belonged to a row of the previous route, so busNow() must not measure a
    // delay from it.
    m_cameUpAtMs = -1;
    if (m_consoleFollower) {
        m_consoleFollower->setOnRoute(route == m_followedRoute);
        m_consoleFollower->stepped(m_data.CurrentStop + 1);
    }
}

void LiveControl::stepped(int row)
{
    m_changedAt = m_host.now().toSecsSinceEpoch();
    const TimetableRun& run = m_run.run();
    // busNow() compares this reading with the clock at which the run planned to bring the row up.
    // Every state but Stopped counts as a run.
    m_cameUpAtMs = run.hasTimetable() && run.state() != TimetableRun::State::Stopped ? run.clockMs() : -1;
    if (m_follower)
        m_follower->setShownRow(row);
    if (m_consoleFollower)
        m_consoleFollower->stepped(row);
}

void LiveControl::cleared()
{
    // The event does not say whether the display was cleared or brought back, so the state is read
    // from the panel.
    m_changedAt = m_host.now().toSecsSinceEpoch();
    if (m_consoleFollower)
        m_consoleFollower->setCleared(m_panel.displayClearOn());
}

void LiveControl::pressDropped()
{
    if (m_consoleFollower)
        m_consoleFollower->pressDropped();
}

bool LiveControl::pressStep(bool forward)
{
    // A step that cannot move brings no row up: it is not pressed.
    const int row = m_data.CurrentStop + 1;
    // With 10 stops, row 10 refuses forward and row 1 refuses back. With no stops the row is 1 and
    // both ways are refused.
    if ((forward && row >= m_data.StopCount) || (!forward && row <= 1))
        return false;
    return m_console.pressStep(forward ? StepDirection::Forward : StepDirection::Back);
}

void LiveControl::showLiveMark(const QString& mark)
{
    m_panel.runPanel()->setLiveMark(mark);
}

void LiveControl::placed(const FeedMatch& match)
{
    // Stored before the row is passed on, so a step that place() brings about already finds the
    // new trip in busNow().
    m_followedTrip = match.tripId;
    if (m_consoleFollower)
        m_consoleFollower->place(match.row);
}

void LiveControl::said(const LiveStatus& status)
{
    std::fprintf(stderr, "482 --follow: %s\n", qPrintable(status.mark()));
    std::fflush(stderr);
    if (m_consoleFollower)
        m_consoleFollower->setStatus(status);
}

// While following, the trip the feed named is the only candidate: if the timetable lacks it the
// answer is null, not the run's trip. Before the first match the run's trip is used. The pointer
// is into the run's own list, and busNow() compares it by address.
const TimetableTrip* LiveControl::servedTrip() const
{
    const QList<TimetableTrip>& trips = m_run.trips();
    if (m_consoleFollower && !m_followedTrip.isEmpty()) {
        for (const TimetableTrip& trip : trips)
            if (trip.tripId == m_followedTrip)
                return &trip;
        return nullptr;
    }
    const int index = m_run.trip();
    return index >= 0 && index < trips.size() ? &trips[index] : nullptr;
}

// Fills the bus in stages and returns with what is known so far: nothing without a route or stops,
// the route and row status without a trip, and the delay only while this trip is being run.
BusSnapshot LiveControl::busNow() const
{
    BusSnapshot bus;
    if (m_routeOnBoard < 0 || m_data.StopCount == 0)
        return bus;
    bus.onRoute = true;
    bus.routeId = QString::number(m_routeOnBoard);
    bus.vehicleId = QLatin1String(vehicleId);
    // The time of the board's last change, not of the question, so the stamp of a bus that stands
    // still grows old.
    bus.timestamp = quint64(std::max<qint64>(0, m_changedAt));
    const int row = m_data.CurrentStop + 1;
    // Without a run there is no clock to judge by; -1 stands for no known arrival, as it does
    // below for a row without a stop.
    bus.status = BusTimes::status(row, 0, -1);
    const TimetableTrip* trip = servedTrip();
    // Keeps the feed's trip id even when the timetable has no such trip and servedTrip() gave
    // null.
    if (m_consoleFollower && !m_followedTrip.isEmpty())
        bus.trip.tripId = m_followedTrip;
    if (!trip)
        return bus;
    bus.trip.tripId = trip->tripId;
    const int first = trip->firstDeparture();
    if (first >= 0)
        bus.trip.startTime = TimetableFile::formatTime(first);
    bus.trip.startDate = m_host.now().date().toString(QStringLiteral("yyyyMMdd"));
    const TimetableStop* stop = stopAt(*trip, row);
    if (stop) {
        if (stop->stopSequence >= 0 && stop->stopSequence <= 0xFFFFFFFF)
            bus.stopSequence = quint32(stop->stopSequence);
        bus.stopId = stop->stopId;
    }
    // The run's clock against the timetable, while this trip is the one run.
    const TimetableRun& run = m_run.run();
    const int runIndex = m_run.trip();
    // The index is checked before it is used. The addresses differ when the feed has named another
    // trip than the one run, and that run's clock says nothing about this bus.
    const bool runningThis = run.hasTimetable() && run.state() != TimetableRun::State::Stopped &&
                             runIndex >= 0 && runIndex < m_run.trips().size() &&
                             &m_run.trips()[runIndex] == trip;
    if (runningThis) {
        const qint64 clock = run.clockMs();
        // Arrivals are in seconds and the clock in milliseconds: 28800 becomes 28800000, widened
        // to qint64 before the multiplication.
        bus.status = BusTimes::status(row, clock, stop ? qint64(stop->arrival) * 1000 : -1);
        bus.delay = BusTimes::delaySeconds(m_cameUpAtMs, run.cameUpMs(row), clock, run.departureMs(row));
    }
    return bus;
}
