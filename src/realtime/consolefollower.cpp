#include "consolefollower.h"

ConsoleFollower::ConsoleFollower(LiveConsole& console) : m_console(console)
{
    updateMark();
}

void ConsoleFollower::setOnRoute(bool onRoute)
{
    m_onRoute = onRoute;
    m_pressing = false;
    updateMark();
    advance();
}

void ConsoleFollower::setCleared(bool cleared)
{
    m_cleared = cleared;
    updateMark();
    advance();
}

void ConsoleFollower::stepped(int row)
{
    m_shown = row;
    m_pressing = false;
    advance();
}

void ConsoleFollower::pressDropped()
{
    m_pressing = false;
}

void ConsoleFollower::place(int row)
{
    m_target = row;
    advance();
}

void ConsoleFollower::setStatus(const LiveStatus& status)
{
    m_status = status;
    updateMark();
}

QString ConsoleFollower::mark() const
{
    if (paused())
        return QStringLiteral("live: paused");
    return m_status.mark();
}

void ConsoleFollower::updateMark()
{
    const QString now = mark();
    if (now == m_markShown)
        return;
    m_markShown = now;
    m_console.showLiveMark(now);
}

void ConsoleFollower::advance()
{
    if (m_pressing || paused() || m_target == 0 || m_shown == 0 || m_target == m_shown)
        return;
    // The press may bring its row up before it returns; stepped() then clears the flag itself. A
    // refused press (the button disabled) is not retried until the board or the place changes.
    m_pressing = true;
    if (!m_console.pressStep(m_target > m_shown))
        m_pressing = false;
}
