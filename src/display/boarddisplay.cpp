/*
 * Keeps the board's displayed state and tells its readers of changes through one changed() signal.
 * The setters pass through store(), which drops equal values, stamps the time and marks the state
 * dirty; a zero-length single-shot timer then gathers the changes of one event-loop turn. While
 * m_holds is above zero the timer is not started, and the last release() emits instead.
 */
#include "boarddisplay.h"

#include <QDateTime>

namespace {

// Indexed by the value of DisplayPhase, so the order must follow the enum: Shown is 2 and gives
// "shown".
constexpr const char* phaseNames[] = {"off", "lampTest", "shown", "cleared"};

} // namespace

QString phaseName(DisplayPhase phase)
{
    return QLatin1String(phaseNames[int(phase)]);
}

DisplayPhase phaseFromName(const QString& name, bool* ok)
{
    for (int i = 0; i < int(std::size(phaseNames)); ++i) {
        if (name == QLatin1String(phaseNames[i])) {
            if (ok)
                *ok = true;
            return DisplayPhase(i);
        }
    }
    if (ok)
        *ok = false;
    return DisplayPhase::Off;
}

BoardDisplay::BoardDisplay(QObject* parent) : QObject(parent)
{
    m_soon.setSingleShot(true);
    m_soon.setInterval(0);
    connect(&m_soon, &QTimer::timeout, this, [this] {
        // The timer may have been started before a hold began; then nothing is emitted here, and
        // m_dirty stays set for the last release().
        if (m_holds == 0)
            emitChanged();
    });
}

template <class T> void BoardDisplay::store(T& field, const T& value)
{
    if (field == value)
        return;
    field = value;
    m_changedAt = QDateTime::currentMSecsSinceEpoch();
    m_dirty = true;
    if (m_holds == 0 && !m_soon.isActive())
        m_soon.start();
}

void BoardDisplay::setFareCell(int k, const DisplayCell& cell)
{
    if (k >= 0 && k < fareCellCount)
        store(m_fareCells[size_t(k)], cell);
}

void BoardDisplay::setClockCell(int i, const DisplayCell& cell)
{
    if (i >= 0 && i < clockCellCount)
        store(m_clockCells[size_t(i)], cell);
}

void BoardDisplay::setLabel(int k, const QString& shown)
{
    if (k >= 1 && k <= labelCount)
        store(m_labels[size_t(k - 1)], shown);
}

void BoardDisplay::setLabelColor(int32_t color)
{
    store(m_labelColor, color);
}

void BoardDisplay::setStrip(const DisplayStrip& strip)
{
    store(m_strip, strip);
}

void BoardDisplay::setStopRequest(bool lit)
{
    store(m_stopRequest, lit);
}

void BoardDisplay::setPage(int page)
{
    store(m_page, page);
}

void BoardDisplay::setPhase(DisplayPhase phase)
{
    store(m_phase, phase);
}

void BoardDisplay::setBacklight(int state)
{
    store(m_backlight, state);
}

void BoardDisplay::setFares(const Fares& fares)
{
    store(m_fares, fares);
}

void BoardDisplay::hold()
{
    ++m_holds;
}

void BoardDisplay::release()
{
    if (m_holds > 0 && --m_holds == 0 && m_dirty)
        emitChanged();
}

void BoardDisplay::touch()
{
    m_dirty = true;
    if (m_holds == 0 && !m_soon.isActive())
        m_soon.start();
}

void BoardDisplay::flush()
{
    if (m_dirty)
        emitChanged();
}

void BoardDisplay::emitChanged()
{
    // The timer and the flag are reset before the signal, so a slot that changes the display marks
    // it dirty anew and gets its own changed() later.
    m_soon.stop();
    m_dirty = false;
    Q_EMIT changed();
}
