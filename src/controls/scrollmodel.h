#pragma once

#include <cstdint>

// The position of a scrolling stop name as a function of elapsed time. Each step moves the strip left
// by the integer quotient of speed by 200 plus speed / 200; once it has left the frame it comes back at
// the right edge and the next pass waits the pause. Steps run at a fixed pace of elapsed time, so
// advancing by a + b or by a and then b ends in the same state.
class ScrollModel
{
  public:
    static constexpr int stepsPerSecond = 64;
    static constexpr int64_t stepMicros = 1000000 / stepsPerSecond;

    void start(int frameWidth, int stripWidth, int16_t speed, int32_t pauseMs);
    void stop();
    bool running() const { return m_running; }

    void setSpeed(int16_t speed) { m_speed = speed; }
    void setPause(int32_t pauseMs) { m_pauseMs = pauseMs; }

    // Runs the steps and pauses that fall in elapsedMs; true when the shown left edge moved.
    bool advance(int64_t elapsedMs);
    void step();
    // Time from now until the shown left edge next moves; at most 4 s when it never would.
    int64_t microsUntilMove() const;

    int left() const { return m_left; }
    double position() const { return m_pos; }
    bool pausing() const { return m_pauseLeftMicros > 0; }
    int64_t stepsTaken() const { return m_steps; }

  private:
    void advanceMicros(int64_t micros);

    bool m_running = false;
    int m_frameWidth = 0;
    int m_stripWidth = 0;
    int16_t m_speed = 0;
    int32_t m_pauseMs = 0;
    double m_pos = 0;
    int m_left = 0;
    int64_t m_bankMicros = 0;
    int64_t m_pauseLeftMicros = 0;
    int64_t m_steps = 0;
};
