#pragma once

#include "runsettings.h"

#include "core/timetablerun.h"

#include <QString>
#include <QTimer>

#include <functional>

class AnnouncementTape;
class HostPort;
class RunPanel;
class SoundPort;
struct DataIo;

// The timetable run wired to the console: the timetable read at each reset, the run's strip, the
// departures pressed as the operator's keys, the run's clock on the board, the stop request and the
// announcement line. Settings go to their own file.
class RunControl
{
  public:
    struct Parts
    {
        DataIo& data;
        AnnouncementTape& tape;
        SoundPort& sound;
        HostPort& host;
        RunPanel& panel;
        std::function<void()> pressStep;     // データ送り
        std::function<void()> pressTapeNext; // 音合 送り
        std::function<bool()> tapeUsable;    // the announcement buttons are enabled
        std::function<void(bool shown)> showPanel;
        std::function<void(bool lit)> lightStopRequest;
        // shown false hands the clock cells back; hours 0..23.
        std::function<void(bool shown, int hours, int minutes)> showBoardClock;
        std::function<QString()> chooseChime; // a file, or empty to keep the sound
    };

    RunControl(Parts parts, RunSettings settings, QString settingsFile);

    TimetableRun& run() { return m_run; }
    const RunSettings& settings() const { return m_settings; }

    // From the route runner.
    void routeSet(const QString& fareFolder, qint64 route);
    void stepped(int row);
    void cleared();

    // The chime and "つぎ とまります" until the next step, display clear or reset.
    void requestStop();
    // The announcement line, after anything that moves the tape.
    void refreshTapeLine();

  private:
    void depart();
    void unlightStopRequest();
    void changed();
    void saveSettings();

    Parts m_parts;
    RunSettings m_settings;
    QString m_settingsFile;
    TimetableRun m_run;
    QTimer m_timer;
    int m_boardMinute = -1; // the minute of the day on the board's clock cells, -1 when hidden
    bool m_stopRequested = false;
};
