/*
 * Turns elapsed time into whole scroll steps. advance feeds microseconds to advanceMicros, which
 * banks them and spends them first on a pending pause, then on steps; step moves the strip and
 * opens the next pause. microsUntilMove replays this on a copy, so asking changes nothing.
 */
#include "scrollmodel.h"

#include <algorithm>
#include <cmath>

void ScrollModel::start(int frameWidth, int stripWidth, int16_t speed, int32_t pauseMs)
{
    m_running = true;
    m_frameWidth = frameWidth;
    m_stripWidth = stripWidth;
    m_speed = speed;
    m_pauseMs = pauseMs;
    m_pos = frameWidth;
    m_left = frameWidth;
    m_bankMicros = 0;
    m_pauseLeftMicros = 0;
    m_steps = 0;
}

void ScrollModel::stop()
{
    m_running = false;
    m_left = 0;
    m_pauseLeftMicros = 0;
    m_bankMicros = 0;
}

void ScrollModel::step()
{
    // An int16_t over an int truncates, so speed 300 takes 1 here and 1.5 below, 2.5 in all;
    // m_left is floored between the two.
    m_pos -= m_speed / 200;
    m_left = int(std::floor(m_pos));
    if (m_left <= -m_stripWidth) {
        m_left = m_frameWidth;
        m_pos = m_frameWidth;
        m_pauseLeftMicros = int64_t(std::max<int32_t>(m_pauseMs, 0)) * 1000;
    }
    m_pos -= m_speed / 200.0;
    ++m_steps;
}

void ScrollModel::advanceMicros(int64_t micros)
{
    m_bankMicros += micros;
    for (;;) {
        if (m_pauseLeftMicros > 0) {
            const int64_t used = std::min(m_pauseLeftMicros, m_bankMicros);
            m_pauseLeftMicros -= used;
            m_bankMicros -= used;
            if (m_pauseLeftMicros > 0)
                break;
        }
        // Less than one step stays banked for the next call, so no time is lost between calls.
        if (m_bankMicros < stepMicros)
            break;
        m_bankMicros -= stepMicros;
        step();
    }
}

bool ScrollModel::advance(int64_t elapsedMs)
{
    if (!m_running || elapsedMs <= 0)
        return false;
    const int before = m_left;
    advanceMicros(elapsedMs * 1000);
    return m_left != before;
}

int64_t ScrollModel::microsUntilMove() const
{
    constexpr int64_t longest = 4000000; // a pixel at speed 1 takes 200 steps
    ScrollModel probe = *this;
    int64_t waited = 0;
    while (waited < longest) {
        // Time to the next step: what is left of the pause, then the rest of the step.
        const int64_t next = probe.m_pauseLeftMicros + stepMicros - probe.m_bankMicros;
        // This is exactly enough for one step, so no move is skipped over.
        probe.advanceMicros(next);
        waited += next;
        if (probe.m_left != m_left)
            return waited;
    }
    return longest;
}
