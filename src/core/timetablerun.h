#pragma once

#include "timetable.h"

#include <cstdint>
#include <functional>
#include <vector>

// A trip run by its timetable. The row shown is the stop being approached; at the departure of that
// row from its stop the bus leaves, and depart() brings the next row up. Departures that fall on one
// time are spread over the rest of that minute. The run's clock is the timetable's time: it goes at
// speed times the wall clock while running and stands while paused. The scheduler is told the wall
// time until the next update is due (-1: none), and calls update() then.
class TimetableRun
{
  public:
    enum class State { Stopped, Running, Paused };
    using Clock = std::function<int64_t()>; // wall milliseconds, any origin
    using Scheduler = std::function<void(int64_t delayMs)>;
    struct Hooks
    {
        std::function<int()> currentRow; // 1-based
        std::function<void()> depart;    // steps to the next row, now or once the console is free
        std::function<void()> changed;   // state or clock changed
    };

    TimetableRun(Clock clock, Hooks hooks);

    void setScheduler(Scheduler scheduler);
    // Ends any run; rows 1..stopCount take the timetable's departures, a row without one that of the
    // next row that has one.
    void setTimetable(const Timetable& timetable, int stopCount);
    void clearTimetable();
    bool hasTimetable() const { return !m_departures.empty(); }

    // Starts from the row shown, or goes on after a pause.
    void start();
    void pause();
    void end();
    void setSpeed(int speed);
    int speed() const { return m_speed; }
    State state() const { return m_state; }

    // The run's clock in milliseconds of the service day.
    int64_t clockMs() const;
    // The row came up by a hand's step or an announcement: a running run goes on from there.
    void rowShown(int row);
    void update();

    // Departure of row 1..stopCount in milliseconds of the service day, -1 for none.
    int64_t departureMs(int row) const;
    // The run's clock at the moment row came up: the departure of the row before, or a little before
    // the departure of the first row.
    int64_t cameUpMs(int row) const;

  private:
    void setClockMs(int64_t ms);
    void schedule();
    void notify();

    Clock m_clock;
    Hooks m_hooks;
    Scheduler m_scheduler;
    std::vector<int64_t> m_departures; // [row - 1]
    std::vector<int64_t> m_arrivals;   // [row - 1], -1 for none
    State m_state = State::Stopped;
    int m_speed = 1;
    int64_t m_baseMs = 0;   // the run's clock at m_wallBase
    int64_t m_wallBase = 0; // the wall clock when m_baseMs was taken
    int m_pendingRow = 0;   // the row depart() brings up, 0 when none is on its way
};
