#include "timetablerun.h"

#include <algorithm>

namespace {
constexpr int64_t kMinute = 60000;
constexpr int64_t kLeadMs = 20000;      // the first stop before its departure
constexpr int64_t kRefreshMs = 250;     // the clock's display at x1, in wall time
constexpr int64_t kFastRefreshMs = 500; // faster, where its seconds could not be read anyway
constexpr int64_t kOverdueLeadMs = 150; // a step is overdue this long before the next departure, wall time
constexpr int64_t kOverdueMs = 50;      // a step overdue on its way, in wall time
} // namespace

TimetableRun::TimetableRun(TimetableRunPort& port) : m_port(port) {}

void TimetableRun::setTimetable(const Timetable& timetable, int stopCount)
{
    end();
    const size_t rows = size_t(std::max(stopCount, 0));
    m_departures.assign(rows, -1);
    m_arrivals.assign(rows, -1);
    for (const TimetableStop& stop : timetable.stops)
        if (stop.row >= 1 && size_t(stop.row) <= rows) {
            m_departures[size_t(stop.row - 1)] = int64_t(stop.departure) * 1000;
            m_arrivals[size_t(stop.row - 1)] = int64_t(stop.arrival) * 1000;
        }
    for (size_t i = rows; i-- > 1;)
        if (m_departures[i - 1] < 0)
            m_departures[i - 1] = m_departures[i];
    // Rows leaving at one time leave one after another over the rest of that minute.
    for (size_t first = 0; first < rows;) {
        size_t last = first;
        while (last + 1 < rows && m_departures[last + 1] == m_departures[first])
            ++last;
        const int64_t time = m_departures[first];
        const int64_t span = kMinute - time % kMinute;
        const int64_t count = int64_t(last - first + 1);
        for (size_t i = first; time >= 0 && i <= last; ++i)
            m_departures[i] = time + span * int64_t(i - first) / count;
        first = last + 1;
    }
    if (std::all_of(m_departures.begin(), m_departures.end(), [](int64_t d) { return d < 0; })) {
        m_departures.clear();
        m_arrivals.clear();
    }
    m_baseMs = hasTimetable() ? cameUpMs(m_port.currentRow()) : 0;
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

int64_t TimetableRun::endMs() const
{
    const size_t last = m_departures.size() - 1;
    return m_arrivals[last] >= 0 ? m_arrivals[last] : m_departures[last];
}

int64_t TimetableRun::clockMs() const
{
    if (m_state != State::Running)
        return m_baseMs;
    return m_baseMs + (m_port.wallMs() - m_wallBase) * m_speed;
}

void TimetableRun::setClockMs(int64_t ms)
{
    m_baseMs = ms;
    m_wallBase = m_port.wallMs();
}

void TimetableRun::start()
{
    if (!hasTimetable() || m_state == State::Running)
        return;
    if (m_state == State::Stopped) {
        m_pendingRow = 0;
        setClockMs(cameUpMs(m_port.currentRow()));
    } else {
        m_wallBase = m_port.wallMs();
    }
    m_state = State::Running;
    update();
}

void TimetableRun::pause()
{
    if (m_state != State::Running)
        return;
    m_baseMs = clockMs();
    m_state = State::Paused;
    m_pendingRow = 0;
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
    if (row == m_pendingRow && m_state == State::Running) {
        m_pendingRow = 0;
    } else if (hasTimetable()) {
        m_pendingRow = 0;
        setClockMs(cameUpMs(row));
    }
    if (m_state == State::Running)
        update();
    else
        notify();
}

void TimetableRun::departureDropped()
{
    m_pendingRow = 0;
    if (m_state == State::Running)
        update();
}

void TimetableRun::update()
{
    if (m_state == State::Running) {
        const int row = m_port.currentRow();
        const int64_t now = clockMs();
        const int64_t departure = departureMs(row);
        if (m_pendingRow != 0) {
            // The next departure is due and the step is still on its way: the console is held.
            if (departureMs(m_pendingRow) >= 0 && now >= overdueMs())
                m_port.overdue();
        } else if (row >= int(m_departures.size()) || departure < 0) {
            // The last row, or the rows left have no times: the trip is over at the terminus.
            if (row < int(m_departures.size()) || now >= endMs()) {
                end();
                return;
            }
        } else if (now >= departure) {
            m_pendingRow = row + 1;
            // The timer goes on while the console carries the press out (a synchronous sound).
            schedule();
            if (!m_port.depart()) {
                pause();
                return;
            }
            if (m_state != State::Running)
                return;
        }
    }
    schedule();
    notify();
}

void TimetableRun::schedule()
{
    if (m_state != State::Running) {
        m_port.scheduleUpdate(-1);
        return;
    }
    const int row = m_port.currentRow();
    const int64_t due = m_pendingRow != 0                 ? (departureMs(m_pendingRow) < 0 ? -1 : overdueMs())
                        : row >= int(m_departures.size()) ? endMs()
                                                          : departureMs(row);
    const int64_t refresh = m_speed > 1 ? kFastRefreshMs : kRefreshMs;
    if (due < 0) {
        m_port.scheduleUpdate(refresh);
        return;
    }
    const int64_t wall = (due - clockMs() + m_speed - 1) / m_speed;
    // An overdue step on its way is looked at again soon, not at once.
    const int64_t least = m_pendingRow != 0 ? kOverdueMs : 0;
    m_port.scheduleUpdate(std::clamp<int64_t>(wall, least, refresh));
}

int64_t TimetableRun::overdueMs() const
{
    return std::max<int64_t>(0, departureMs(m_pendingRow) - kOverdueLeadMs * m_speed);
}

void TimetableRun::notify()
{
    m_port.runChanged();
}
