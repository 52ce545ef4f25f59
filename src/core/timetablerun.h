#pragma once

#include "timetable.h"

#include <cstdint>
#include <vector>

// What a timetable run needs of the console it drives.
class TimetableRunPort
{
  public:
    virtual ~TimetableRunPort() = default;
    virtual int64_t wallMs() const = 0; // wall milliseconds, any origin
    // update() is due after delayMs of wall time; -1: no update is due.
    virtual void scheduleUpdate(int64_t delayMs) = 0;
    virtual int currentRow() const = 0; // 1-based
    // Presses the step to the next row, now or once the console is free; rowShown() follows. False
    // when the console refuses the press (its button is disabled).
    virtual bool depart() = 0;
    // The press is still on its way as the next departure comes near (a synchronous sound holds the
    // console): the port ends what holds it.
    virtual void overdue() = 0;
    virtual void runChanged() = 0; // state or clock changed
};

// A trip run by its timetable. The row shown is the stop being approached; at the departure of that
// row from its stop the bus leaves, and depart() brings the next row up. Departures that fall on one
// time are spread over the rest of that minute. The run's clock is the timetable's time: it goes at
// speed times the wall clock while running, whatever the console does, and stands while paused;
// stopped, it shows when the row shown came up. The trip ends at the last row's arrival.
class TimetableRun
{
  public:
    enum class State { Stopped, Running, Paused };

    explicit TimetableRun(TimetableRunPort& port);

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
    // The row came up by a hand's step, an announcement or a departure: a run goes on from there.
    void rowShown(int row);
    // The console dropped the step depart() pressed: a running run presses again when it is due.
    void departureDropped();
    void update();

    // Departure of row 1..stopCount in milliseconds of the service day, -1 for none.
    int64_t departureMs(int row) const;
    // The run's clock at the moment row came up: the departure of the row before, or a little before
    // the departure of the first row.
    int64_t cameUpMs(int row) const;

  private:
    void setClockMs(int64_t ms);
    int64_t endMs() const; // the last row's arrival
    // When the step on its way is overdue: a little before the next departure, so that its row is up
    // by then.
    int64_t overdueMs() const;
    void schedule();
    void notify();

    TimetableRunPort& m_port;
    std::vector<int64_t> m_departures; // [row - 1]
    std::vector<int64_t> m_arrivals;   // [row - 1], -1 for none
    State m_state = State::Stopped;
    int m_speed = 1;
    int64_t m_baseMs = 0;   // the run's clock at m_wallBase
    int64_t m_wallBase = 0; // the wall clock when m_baseMs was taken
    int m_pendingRow = 0;   // the row depart() brings up, 0 when none is on its way
};
