/*
 * Drives a route by its timetable: picks a trip when a route is set, presses the console's buttons
 * when TimetableRun says a departure is due, and keeps the run strip, the board's clock and the
 * published state up to date. TimetableRun holds the run's state and reaches back through the port
 * this class implements, for the time, the timer and the presses. The runner reports routes, steps
 * and clears from the other side, whether the run or a person caused them. m_trip and m_offered
 * both hold indices into m_trips, so they change together with it.
 */
#include "runcontrol.h"

#include "core/dataio.h"
#include "core/ports.h"
#include "core/routedatafiles.h"
#include "panel/runpanel.h"
#include "platform/datafile.h"
#include "sound/announcementtape.h"

#include <QCoreApplication>
#include <QDateTime>

RunControl::RunControl(DataIo& data, AnnouncementTape& tape, SoundPort& sound, HostPort& host,
                       RunPanel& panel, RunConsole& console, RunSettings settings, QString settingsFile)
    : m_data(data), m_tape(tape), m_sound(sound), m_host(host), m_panel(panel), m_console(console),
      m_settings(std::move(settings)), m_settingsFile(std::move(settingsFile)),
      m_run(static_cast<TimetableRunPort&>(*this))
{
    // Single shot, because the run names the delay to its next update through scheduleUpdate.
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { m_run.update(); });
    m_chimeWait.setInterval(50);
    QObject::connect(&m_chimeWait, &QTimer::timeout, [this] {
        // Looks every 50 ms whether the chime is over, so that speech does not talk over it. If
        // the lamp has gone out meanwhile, nothing is spoken.
        if (m_console.chimePlaying())
            return;
        m_chimeWait.stop();
        if (m_stopRequested)
            m_console.speak(QStringLiteral("つぎ、とまります"));
    });
    m_run.setSpeed(m_settings.speed);

    // Shown as read back from the run, which may hold another speed than the settings gave.
    m_panel.setSpeed(m_run.speed());
    m_panel.setBoardClock(m_settings.boardClock);
    m_panel.setRunEnabled(false);
    QObject::connect(&m_panel, &RunPanel::runToggled, &m_panel, [this](bool run) {
        if (run)
            m_run.start();
        else
            m_run.pause();
        runChanged();
    });
    QObject::connect(&m_panel, &RunPanel::speedChosen, &m_panel, [this](int speed) {
        m_run.setSpeed(speed);
        m_settings.speed = m_run.speed();
        saveSettings();
    });
    QObject::connect(&m_panel, &RunPanel::tripChosen, &m_panel, [this](int index) {
        // The index counts the strip's entries, which are m_offered, and is turned into an index
        // of m_trips. The range check also drops the -1 of an empty choice.
        if (index >= 0 && index < m_offered.size())
            chooseTrip(m_offered[index]);
    });
    QObject::connect(&m_panel, &RunPanel::boardClockToggled, &m_panel, [this](bool on) {
        m_settings.boardClock = on;
        saveSettings();
        runChanged();
    });
    QObject::connect(&m_panel, &RunPanel::stopRequestClicked, &m_panel, [this] { requestStop(); });
    QObject::connect(&m_panel, &RunPanel::chimeSoundClicked, &m_panel, [this] {
        const QString file = m_console.chooseChime();
        // An empty name means that the file dialog was cancelled; the old chime stays.
        if (file.isEmpty())
            return;
        m_settings.chimeSound = file;
        saveSettings();
    });
}

int64_t RunControl::wallMs() const
{
    return m_host.now().toMSecsSinceEpoch();
}

// A negative delay means that no update is wanted. Starting a timer that is already running
// replaces its pending shot, so at most one update waits.
void RunControl::scheduleUpdate(int64_t delayMs)
{
    if (delayMs < 0)
        m_timer.stop();
    else
        m_timer.start(std::chrono::milliseconds(delayMs));
}

int RunControl::currentRow() const
{
    // CurrentStop counts from 0 and timetable rows from 1.
    return m_data.CurrentStop + 1;
}

int RunControl::today() const
{
    // Qt numbers the days from 1 for Monday to 7 for Sunday.
    return m_host.now().date().dayOfWeek();
}

// Drops the old route's run completely before looking for a new timetable. Without a file the
// strip is hidden; with an unusable one it is shown with the reason and the run stays disabled, so
// the route can still be worked by hand.
void RunControl::routeSet(const QString& fareFolder, qint64 route)
{
    unlightStopRequest();
    // The timetable goes before the trips, since summary indexes m_trips as long as a timetable is
    // set.
    m_run.clearTimetable();
    m_trips.clear();
    m_offered.clear();
    m_trip = -1;
    m_panel.setTrips({}, -1);
    const QString name = RouteDataFiles::timetableFileName(route);
    const QString found = findDataFile(fareFolder + name);
    if (found.isEmpty()) {
        m_panel.setRunEnabled(false);
        m_console.showStrip(false);
        return;
    }
    const TimetableFile::Parsed parsed = TimetableFile::read(found);
    m_console.showStrip(true);
    if (!parsed.error.isEmpty()) {
        m_panel.setRunEnabled(false);
        m_panel.setStatus(
            QCoreApplication::translate("RunControl", "時刻表 %1 は使えません（手動で運行）：%2")
                .arg(name, parsed.error));
        return;
    }
    m_trips = parsed.trips;
    m_offered = TimetableFile::tripsOfDay(m_trips, today());
    // The next trip to leave today, else the day's first.
    const int now = m_host.now().time().msecsSinceStartOfDay() / 1000;
    // At 09:00 with trips at 08:00, 09:30 and 11:00 the 09:30 one is chosen; at 12:00 none is left
    // and 08:00 stays. With no trip today the result is -1, which chooseTrip takes as none.
    int chosen = m_offered.isEmpty() ? -1 : m_offered.first();
    for (int index : std::as_const(m_offered))
        if (m_trips[index].firstDeparture() >= now) {
            chosen = index;
            break;
        }
    chooseTrip(chosen);
}

void RunControl::offerTrips()
{
    // A trip picked by its time may belong to another day. It is added to today's list and sorted
    // in by departure, so the strip can show it as chosen.
    if (m_trip >= 0 && !m_offered.contains(m_trip)) {
        m_offered << m_trip;
        std::stable_sort(m_offered.begin(), m_offered.end(), [this](int a, int b) {
            return m_trips[a].firstDeparture() < m_trips[b].firstDeparture();
        });
    }
    QStringList departures;
    for (int index : std::as_const(m_offered))
        departures << TimetableFile::formatTripTime(m_trips[index].firstDeparture());
    m_panel.setTrips(departures, int(m_offered.indexOf(m_trip)));
}

// The one place where the trip changes: it sets the run's timetable, the strip's list and the run
// button to match. The index is one of m_trips, or negative for no trip.
void RunControl::chooseTrip(int index)
{
    m_trip = index;
    if (index < 0)
        m_run.clearTimetable();
    else
        m_run.setTimetable(m_trips[index].timetable, m_data.StopCount);
    offerTrips();
    m_panel.setRunEnabled(m_run.hasTimetable());
    refreshTapeLine();
}

// Takes seconds after midnight, 29700 for 08:15. When no trip leaves then, the present choice is
// kept.
bool RunControl::chooseTripAt(int minuteSeconds)
{
    const int index = TimetableFile::tripAt(m_trips, minuteSeconds, today());
    if (index < 0) {
        // Without trips the status is left alone, so that routeSet's message about an unusable
        // timetable stays readable.
        if (!m_trips.isEmpty())
            m_panel.setStatus(QCoreApplication::translate("RunControl", "%1 に出る便はありません")
                                  .arg(TimetableFile::formatTripTime(minuteSeconds)));
        return false;
    }
    chooseTrip(index);
    return true;
}

void RunControl::stepped(int row)
{
    // A request made during a command outlives the step of that same command, and the next
    // command's step puts the lamp out. Pressed during command 7, it stays lit through 7's step
    // and goes out with 8's. A request noted with 0 goes out at the next step.
    if (m_requestedDuring == 0 || m_requestedDuring != m_console.commandUnderWay())
        unlightStopRequest();
    if (m_run.hasTimetable())
        followRow(row);
    m_run.rowShown(row);
    refreshTapeLine();
}

// Moves the tape to match a row reached without it, for example by the step button. With stepping
// entries at 2, 5 and 7, row 3 needs two steps and gives position 5; row 1 gives 0.
void RunControl::followRow(int row)
{
    // The tape's position for a row: the announcement that stepped to it, row - 1 steps in.
    int steps = 0;
    int position = 0;
    for (int i = 1; i <= m_tape.count() && steps < row - 1; ++i)
        if (m_tape.stepLink(i) == 1) {
            ++steps;
            position = i;
        }
    int shownSteps = 0;
    for (int i = 1; i <= m_tape.position(); ++i)
        shownSteps += m_tape.stepLink(i) == 1 ? 1 : 0;
    // Compares steps and not positions: a tape at 6 has also made two steps, and is left there so
    // that the announcements between two stops are not played again.
    if (shownSteps != row - 1)
        m_tape.setPosition(position);
}

void RunControl::cleared()
{
    unlightStopRequest();
    m_run.pause();
    // Display clear empties the clock cells: the run's clock is drawn again when it is turned off.
    if (m_boardMinute >= 0)
        m_boardMinute = -2;
    runChanged();
}

void RunControl::pressDropped()
{
    m_run.departureDropped();
}

void RunControl::unlightStopRequest()
{
    // Without a request the board is not touched, so callers need not check first.
    if (!m_stopRequested)
        return;
    m_stopRequested = false;
    m_console.lightStopRequest(false);
}

void RunControl::requestStop()
{
    m_sound.PlaySoundFile(m_settings.chimeSound, SoundSlot::StopRequest, false, 0);
    m_stopRequested = true;
    // Noted for stepped, which decides by it whether the next step ends the request.
    m_requestedDuring = m_console.commandUnderWay();
    m_console.lightStopRequest(true);
    if (m_settings.speakStopRequest)
        m_chimeWait.start();
}

void RunControl::refreshTapeLine()
{
    auto text = [this](int i) {
        // Positions without an entry, such as 0 before the first announcement, give an empty text.
        const AnnouncementEntry* entry = m_tape.entry(i);
        return entry ? entry->text : QString();
    };
    const int position = m_tape.position();
    m_panel.setTapeLine(text(position), position < m_tape.count() ? text(position + 1) : QString());
}

// Presses tape-next when the coming announcement also steps the board, so that both move together,
// and the plain step button otherwise. The result tells the run whether the press was taken.
bool RunControl::depart()
{
    const int next = std::min(m_tape.position() + 1, m_tape.count());
    const bool pressed = m_console.tapeNextEnabled() && m_tape.stepLink(next) == 1 ? m_console.pressTapeNext()
                                                                                   : m_console.pressStep();
    refreshTapeLine();
    return pressed;
}

void RunControl::overdue()
{
    m_console.endWaitingSound();
}

// Brings the strip, the board's clock and the published state in line with the run. It compares
// with what was last shown and published, so it can be called often at little cost.
void RunControl::runChanged()
{
    const TimetableRun::State state = m_run.state();
    m_panel.setRunning(state == TimetableRun::State::Running);
    const bool active = m_run.hasTimetable() && state != TimetableRun::State::Stopped;
    const int seconds = int(m_run.clockMs() / 1000);
    m_panel.setClockText(m_run.hasTimetable() ? TimetableFile::formatTime(seconds)
                                              : QStringLiteral("--:--:--"));
    // The board's cells only change with the minute shown.
    const int minute = active && m_settings.boardClock ? seconds / 60 % (24 * 60) : -1;
    if (minute != m_boardMinute && (minute >= 0 || m_boardMinute != -1))
        m_console.showBoardClock(minute >= 0, minute / 60, minute % 60);
    m_boardMinute = minute;
    // NAME/state hears of the run when it changes, and of its clock each minute of the trip.
    std::optional<StateRun> now = summary();
    // Cutting "13:45:30" to "13:45" keeps the seconds from making each update look like a change.
    if (now)
        now->clock = now->clock.left(5);
    if (now != m_published) {
        m_published = now;
        m_console.runStateChanged();
    }
}

// Empty without a timetable or trip, which also guards the index into m_trips. The clock keeps its
// seconds here; runChanged shortens its own copy for comparing.
std::optional<StateRun> RunControl::summary() const
{
    if (!m_run.hasTimetable() || m_trip < 0)
        return std::nullopt;
    return StateRun{TimetableFile::formatTime(int(m_run.clockMs() / 1000)),
                    m_run.state() == TimetableRun::State::Running, m_run.speed(),
                    TimetableFile::formatTripTime(m_trips[m_trip].firstDeparture())};
}

void RunControl::saveSettings()
{
    // With an empty path the settings hold for this session and are not written.
    if (!m_settingsFile.isEmpty())
        m_settings.save(m_settingsFile);
}
