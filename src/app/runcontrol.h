#pragma once

#include "runsettings.h"

#include "core/routerunner.h"
#include "core/timetablerun.h"
#include "protocol/statemessage.h"

#include <QList>
#include <QString>
#include <QTimer>

class AnnouncementTape;
class HostPort;
class RunPanel;
class SoundPort;
struct DataIo;

// What the run needs of the console and the board around it: it presses the console's buttons as an
// operator does, through the same commands as a click.
class RunConsole
{
  public:
    virtual ~RunConsole() = default;
    // データ送り and 音合 送り as clicked: false when the button is disabled.
    virtual bool pressStep() = 0;
    virtual bool pressTapeNext() = 0;
    virtual bool tapeNextEnabled() const = 0;
    // Ends a synchronous sound that holds the console.
    virtual void endWaitingSound() = 0;
    // The console's command being carried out (a step waiting for its sound), 0 for none.
    virtual unsigned commandUnderWay() const = 0;
    virtual void showStrip(bool shown) = 0;
    virtual void lightStopRequest(bool lit) = 0;
    // shown false hands the clock cells back; hours 0..23.
    virtual void showBoardClock(bool shown, int hours, int minutes) = 0;
    // A file, or empty to keep the sound.
    virtual QString chooseChime() = 0;
    // The stop request's chime still sounds.
    virtual bool chimePlaying() const = 0;
    // Says text with the announcements' voice.
    virtual void speak(const QString& text) = 0;
    // The run's state for NAME/state changed: started, paused, ended, another speed or trip.
    virtual void runStateChanged() = 0;
};

// The timetable run wired to the console: the route's trips read at each reset, the run's strip, the
// departures pressed as the operator's keys, the run's clock on the board, the stop request and the
// announcement line. Settings go to their own file.
class RunControl : public RunnerListener, private TimetableRunPort
{
  public:
    RunControl(DataIo& data, AnnouncementTape& tape, SoundPort& sound, HostPort& host, RunPanel& panel,
               RunConsole& console, RunSettings settings, QString settingsFile);

    TimetableRun& run() { return m_run; }
    const RunSettings& settings() const { return m_settings; }

    // RunnerListener
    void routeSet(const QString& fareFolder, qint64 route) override;
    void stepped(int row) override;
    void cleared() override;

    // A departure the console dropped after a reset or display clear.
    void pressDropped();
    // The route's trips and the one run, -1 for none.
    const QList<TimetableTrip>& trips() const { return m_trips; }
    int trip() const { return m_trip; }
    // The trip leaving at that minute (seconds of the service day), one of today's first; false for none.
    bool chooseTripAt(int minuteSeconds);

    // The run for NAME/state; none without a timetable.
    std::optional<StateRun> summary() const;

    // The chime and "つぎ とまります" until the next step, display clear or reset. A step already
    // under way when it is pressed (its chime still sounding) does not put it out: it is for the stop
    // that step brings up.
    void requestStop();
    // The announcement line, after anything that moves the tape.
    void refreshTapeLine();

  private:
    // TimetableRunPort
    int64_t wallMs() const override;
    void scheduleUpdate(int64_t delayMs) override;
    int currentRow() const override;
    bool depart() override;
    void overdue() override;
    void runChanged() override;

    void chooseTrip(int index);
    void offerTrips();
    void followRow(int row);
    void unlightStopRequest();
    void saveSettings();
    int today() const;

    DataIo& m_data;
    AnnouncementTape& m_tape;
    SoundPort& m_sound;
    HostPort& m_host;
    RunPanel& m_panel;
    RunConsole& m_console;
    RunSettings m_settings;
    QString m_settingsFile;
    TimetableRun m_run;
    QTimer m_timer;
    QTimer m_chimeWait; // until the chime has sounded, then "つぎ、とまります"
    QList<TimetableTrip> m_trips;
    QList<int> m_offered; // the trips the strip offers, by index in m_trips
    int m_trip = -1;
    int m_boardMinute = -1;              // the minute of the day on the board's clock cells, -1 when hidden
    std::optional<StateRun> m_published; // the run as NAME/state said it last, its clock aside
    bool m_stopRequested = false;
    unsigned m_requestedDuring = 0; // the command under way when the stop was requested
};
