#pragma once

#include "realtime/livestatus.h"

#include <QString>

// What following needs of the console it drives: its step buttons, pressed as a person presses them.
class LiveConsole
{
  public:
    virtual ~LiveConsole() = default;
    // データ送り (forward) or データ戻し as clicked, through the console's own commands: false when the
    // button is disabled. The row it brings up comes back through ConsoleFollower::stepped().
    virtual bool pressStep(bool forward) = 0;
    virtual void showLiveMark(const QString& mark) = 0;
};

// Brings the board to the row where the followed bus is, one press at a time: each press waits for its
// row to come up before the next. Display clear, or another route on the board, pauses following; when
// it ends, the board catches up with the latest place.
class ConsoleFollower
{
  public:
    explicit ConsoleFollower(LiveConsole& console);

    // The followed route is on the board (after its reset), or it is not.
    void setOnRoute(bool onRoute);
    void setCleared(bool cleared);
    // The board shows row (a step, an announcement, a reset).
    void stepped(int row);
    // The console dropped a press after a reset or display clear.
    void pressDropped();

    void place(int row);
    void setStatus(const LiveStatus& status);

    int shownRow() const { return m_shown; }
    int target() const { return m_target; }
    bool paused() const { return m_cleared || !m_onRoute; }
    QString mark() const;

  private:
    void advance();
    void updateMark();

    LiveConsole& m_console;
    LiveStatus m_status;
    int m_shown = 0;
    int m_target = 0; // 0: no place yet
    bool m_pressing = false;
    bool m_cleared = false;
    bool m_onRoute = false;
    QString m_markShown;
};
