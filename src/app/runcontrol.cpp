/*
 * Connects a timetable run to the panel, the announcement tape and the board through the callbacks
 * in Parts. routeSet() loads a timetable and decides whether the run can be started; the timer
 * then drives m_run.update(), and the run's hooks come back here as depart() and changed(). A
 * departure is made by pressing the operator's own step or tape key, and stepped() tells the run
 * which row is showing. Choices made on the panel go to the settings file at once.
 */
#include "runcontrol.h"

#include "timerscheduler.h"

#include "core/dataio.h"
#include "core/ports.h"
#include "core/routedatafiles.h"
#include "panel/runpanel.h"
#include "platform/datafile.h"
#include "sound/announcementtape.h"

#include <QCoreApplication>
#include <QFile>

RunControl::RunControl(Parts parts, RunSettings settings, QString settingsFile)
    : m_parts(std::move(parts)), m_settings(std::move(settings)), m_settingsFile(std::move(settingsFile)),
      m_run([this] { return m_parts.host.now().toMSecsSinceEpoch(); },
            TimetableRun::Hooks{[this] { return m_parts.data.CurrentStop + 1; }, [this] { depart(); },
                                [this] { changed(); }})
{
    m_run.setSpeed(m_settings.speed);
    m_run.setScheduler(timerScheduler(m_timer, [this] { m_run.update(); }));

    RunPanel& panel = m_parts.panel;
    panel.setSpeed(m_run.speed());
    panel.setBoardClock(m_settings.boardClock);
    panel.setRunEnabled(false);
    QObject::connect(&panel, &RunPanel::runToggled, &panel, [this](bool run) {
        if (run)
            m_run.start();
        else
            m_run.pause();
        changed();
    });
    QObject::connect(&panel, &RunPanel::speedChosen, &panel, [this](int speed) {
        m_run.setSpeed(speed);
        // The speed is read back from the run, so the file holds what the run took, not what was
        // asked for.
        m_settings.speed = m_run.speed();
        saveSettings();
    });
    QObject::connect(&panel, &RunPanel::boardClockToggled, &panel, [this](bool on) {
        m_settings.boardClock = on;
        saveSettings();
        changed();
    });
    QObject::connect(&panel, &RunPanel::stopRequestClicked, &panel, [this] { requestStop(); });
    QObject::connect(&panel, &RunPanel::chimeSoundClicked, &panel, [this] {
        const QString file = m_parts.chooseChime ? m_parts.chooseChime() : QString();
        if (file.isEmpty())
            return;
        m_settings.chimeSound = file;
        saveSettings();
    });
}

// fareFolder is joined to the file name as it stands, so it must already end with a separator.
void RunControl::routeSet(const QString& fareFolder, qint64 route)
{
    unlightStopRequest();
    // The old timetable goes before any early return, so a failed load cannot leave the previous
    // route's times in the run.
    m_run.clearTimetable();
    const QString name = RouteDataFiles::timetableFileName(route);
    const QString found = findDataFile(fareFolder + name);
    QFile file(found);
    if (found.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        m_parts.panel.setRunEnabled(false);
        // No file hides the panel without a message; a file that exists but cannot be opened shows
        // it with the reason.
        m_parts.showPanel(!found.isEmpty());
        if (!found.isEmpty())
            m_parts.panel.setStatus(QCoreApplication::translate("RunControl", "時刻表 %1 を読めません：%2")
                                        .arg(name, file.errorString()));
        return;
    }
    // One byte above the limit is read so that an oversized file reaches parse() as too long
    // instead of being cut to an allowed length.
    const TimetableFile::Parsed parsed = TimetableFile::parse(file.read(TimetableFile::MaxBytes + 1));
    m_parts.showPanel(true);
    if (!parsed.error.isEmpty()) {
        m_parts.panel.setRunEnabled(false);
        m_parts.panel.setStatus(
            QCoreApplication::translate("RunControl", "時刻表 %1 は使えません（手動で運行）：%2")
                .arg(name, parsed.error));
        return;
    }
    m_run.setTimetable(parsed.timetable, m_parts.data.StopCount);
    m_parts.panel.setRunEnabled(m_run.hasTimetable());
    refreshTapeLine();
}

void RunControl::stepped(int row)
{
    unlightStopRequest();
    m_run.rowShown(row);
    refreshTapeLine();
}

void RunControl::cleared()
{
    unlightStopRequest();
    // Only pauses: the timetable stays loaded.
    m_run.pause();
}

void RunControl::unlightStopRequest()
{
    // The lamp callback is skipped when no request is lit, so this can be called on every step.
    if (!m_stopRequested)
        return;
    m_stopRequested = false;
    m_parts.lightStopRequest(false);
}

void RunControl::requestStop()
{
    // The chime plays on each request, even when the lamp is already lit.
    m_parts.sound.PlaySoundFile(m_settings.chimeSound, SoundSlot::StopRequest, false, 0);
    m_stopRequested = true;
    m_parts.lightStopRequest(true);
}

void RunControl::refreshTapeLine()
{
    const AnnouncementTape& tape = m_parts.tape;
    auto text = [&tape](int i) {
        const AnnouncementEntry* entry = tape.entry(i);
        return entry ? entry->text : QString();
    };
    const int position = tape.position();
    // With 5 entries and position 5 there is no following entry, so the second text is empty.
    m_parts.panel.setTapeLine(text(position), position < tape.count() ? text(position + 1) : QString());
}

void RunControl::depart()
{
    const AnnouncementTape& tape = m_parts.tape;
    // Clamped so that the last position looks at its own link: at 5 of 5, next stays 5.
    const int next = std::min(tape.position() + 1, tape.count());
    if (m_parts.tapeUsable() && tape.stepLink(next) == 1) {
        m_parts.pressTapeNext();
        refreshTapeLine();
    } else {
        m_parts.pressStep();
    }
}

void RunControl::changed()
{
    const TimetableRun::State state = m_run.state();
    m_parts.panel.setRunning(state == TimetableRun::State::Running);
    // A run that is neither running nor stopped still counts as active and keeps its clock on the
    // board.
    const bool active = m_run.hasTimetable() && state != TimetableRun::State::Stopped;
    const int seconds = int(m_run.clockMs() / 1000);
    m_parts.panel.setClockText(m_run.hasTimetable() ? TimetableFile::formatTime(seconds)
                                                    : QStringLiteral("--:--:--"));
    // The board's cells only change with the minute shown.
    const int minute = active && m_settings.boardClock ? seconds / 60 % (24 * 60) : -1;
    // Minutes wrap at midnight: 90000 s is minute 1500, which becomes 60 and shows 01:00. When
    // hiding, minute is -1 and the hour and minute arguments mean nothing.
    if (minute != m_boardMinute)
        m_parts.showBoardClock(minute >= 0, minute / 60, minute % 60);
    m_boardMinute = minute;
}

void RunControl::saveSettings()
{
    // With an empty path the changes last only as long as this object.
    if (!m_settingsFile.isEmpty())
        m_settings.save(m_settingsFile);
}
