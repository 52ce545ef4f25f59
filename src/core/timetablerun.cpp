/*
 * Runs a trip against its timetable: it keeps one departure and one arrival per row and steps to
 * the next row when the run's clock reaches the departure of the row shown. The clock is a base
 * value plus scaled wall time, so each change of state, speed or row must first settle that base.
 * update() decides whether to depart, then schedule() asks for the next wake-up and notify() tells
 * the listener. After depart() the run waits in m_pendingRow until rowShown() reports the row,
 * which leads back into update().
 */
#include "timetablerun.h"

#include <algorithm>

namespace {
constexpr int64_t kMinute = 60000;
constexpr int64_t kLeadMs = 20000;  // the first stop before its departure
constexpr int64_t kRefreshMs = 250; // the clock's display, in wall time
} // namespace

TimetableRun::TimetableRun(Clock clock, Hooks hooks) : m_clock(std::move(clock)), m_hooks(std::move(hooks)) {}

void TimetableRun::setScheduler(Scheduler scheduler)
{
    m_scheduler = std::move(scheduler);
}

void TimetableRun::setTimetable(const Timetable& timetable, int stopCount)
{
    end();
    // A negative stop count would become a huge size_t, so it counts as no rows.
    const size_t rows = size_t(std::max(stopCount, 0));
    m_departures.assign(rows, -1);
    m_arrivals.assign(rows, -1);
    for (const TimetableStop& stop : timetable.stops)
        if (stop.row >= 1 && size_t(stop.row) <= rows) {
            m_departures[size_t(stop.row - 1)] = int64_t(stop.departure) * 1000;
            m_arrivals[size_t(stop.row - 1)] = int64_t(stop.arrival) * 1000;
        }
    // Going backwards lets one time fill a whole gap above it: -1, -1, 500 becomes 500, 500, 500.
    // Rows after the last timed one stay -1.
    for (size_t i = rows; i-- > 1;)
        if (m_departures[i - 1] < 0)
            m_departures[i - 1] = m_departures[i];
    // Rows leaving at one time leave one after another over the rest of that minute.
    for (size_t first = 0; first < rows;) {
        size_t last = first;
        while (last + 1 < rows && m_departures[last + 1] == m_departures[first])
            ++last;
        const int64_t time = m_departures[first];
        // What is left of the minute: three rows at 28800000 get 0, 20000 and 40000 added, while
        // two rows at 28830000 share 30000 and get 0 and 15000.
        const int64_t span = kMinute - time % kMinute;
        const int64_t count = int64_t(last - first + 1);
        // The test on time skips groups of rows without a departure, which must stay -1.
        for (size_t i = first; time >= 0 && i <= last; ++i)
            m_departures[i] = time + span * int64_t(i - first) / count;
        first = last + 1;
    }
    // Without a single departure the vectors are emptied, so that hasTimetable() is false and
    // start() does nothing.
    if (std::all_of(m_departures.begin(), m_departures.end(), [](int64_t d) { return d < 0; })) {
        m_departures.clear();
        m_arrivals.clear();
    }
    notify();
}

void TimetableRun::clearTimetable()
{
    end();
    m_departures.clear();
    m_arrivals.clear();
    notify();
}

int64_t TimetableRun::departureMs(int row) const
{
    return row >= 1 && size_t(row) <= m_departures.size() ? m_departures[size_t(row - 1)] : -1;
}

int64_t TimetableRun::cameUpMs(int row) const
{
    if (row > 1 && departureMs(row - 1) >= 0)
        return departureMs(row - 1);
    const int64_t departure = departureMs(row);
    const int64_t arrival = row >= 1 && size_t(row) <= m_arrivals.size() ? m_arrivals[size_t(row - 1)] : -1;
    // An arrival counts only if it lies before the departure; otherwise the fixed lead is taken,
    // for example 28780000 for a departure at 28800000.
    if (arrival >= 0 && arrival < departure)
        return arrival;
    return std::max<int64_t>(0, departure - kLeadMs);
}

int64_t TimetableRun::clockMs() const
{
    if (m_state != State::Running)
        return m_baseMs;
    return m_baseMs + (m_clock() - m_wallBase) * m_speed;
}

void TimetableRun::setClockMs(int64_t ms)
{
    m_baseMs = ms;
    m_wallBase = m_clock();
}

void TimetableRun::start()
{
    if (!hasTimetable() || m_state == State::Running)
        return;
    if (m_state == State::Stopped) {
        m_pendingRow = 0;
        setClockMs(cameUpMs(m_hooks.currentRow()));
    } else {
        // Only the wall reference moves, so the time spent paused is not counted. A row still
        // pending stays pending.
        m_wallBase = m_clock();
    }
    m_state = State::Running;
    update();
}

void TimetableRun::pause()
{
    if (m_state != State::Running)
        return;
    // Read before the state changes, because clockMs() adds the elapsed time only while running.
    m_baseMs = clockMs();
    m_state = State::Paused;
    schedule();
    notify();
}

void TimetableRun::end()
{
    if (m_state == State::Stopped)
        return;
    m_baseMs = clockMs();
    m_state = State::Stopped;
    m_pendingRow = 0;
    schedule();
    notify();
}

void TimetableRun::setSpeed(int speed)
{
    // Taken at the old speed; otherwise the time already elapsed would be rescaled and the clock
    // would jump.
    const int64_t now = clockMs();
    m_speed = std::max(speed, 1);
    if (m_state == State::Running)
        setClockMs(now);
    schedule();
    notify();
}

void TimetableRun::rowShown(int row)
{
    // The awaited row leaves the clock running on; another row sets it to the time that row came
    // up.
    if (row == m_pendingRow) {
        m_pendingRow = 0;
    } else if (m_state != State::Stopped) {
        m_pendingRow = 0;
        setClockMs(cameUpMs(row));
    }
    if (m_state == State::Running)
        update();
}

void TimetableRun::update()
{
    if (m_state == State::Running && m_pendingRow == 0) {
        const int row = m_hooks.currentRow();
        const int64_t departure = departureMs(row);
        if (departure < 0 || row >= int(m_departures.size())) {
            // The last row, or the rows left have no times: the trip is over.
            end();
            return;
        }
        if (clockMs() >= departure) {
            // Set before the call, since depart() may report the row through rowShown() before it
            // returns.
            m_pendingRow = row + 1;
            m_hooks.depart();
            return; // rowShown goes on
        }
    }
    schedule();
    notify();
}

void TimetableRun::schedule()
{
    if (!m_scheduler)
        return;
    if (m_state != State::Running || m_pendingRow != 0) {
        m_scheduler(-1);
        return;
    }
    const int64_t untilDeparture = departureMs(m_hooks.currentRow()) - clockMs();
    // Rounded up so that the wake-up does not come before the departure: 1001 ms at speed 10 gives
    // 101, not 100.
    const int64_t wall = (untilDeparture + m_speed - 1) / m_speed;
    m_scheduler(std::clamp<int64_t>(wall, 0, kRefreshMs));
}

void TimetableRun::notify()
{
    if (m_hooks.changed)
        m_hooks.changed();
}
