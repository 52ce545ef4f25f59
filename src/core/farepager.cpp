/*
 * Rotates the board through pages of values by clock time. showRow sets the page count and start
 * time, update derives the due page from the time elapsed, turnTo rewrites the cells and schedule
 * asks for the next call. A late update therefore still lands on the page due.
 */
#include "farepager.h"

#include <algorithm>

FarePager::FarePager(FarePageView& view, Clock clock) : m_view(view), m_clock(std::move(clock)) {}

void FarePager::setScheduler(Scheduler scheduler)
{
    m_scheduler = std::move(scheduler);
}

void FarePager::setPageMs(int ms)
{
    m_pageMs = std::max(ms, 500);
}

void FarePager::showRow(const Values& values, int highest)
{
    stop();
    m_values = values;
    const int numbers = std::clamp(highest, 0, int(values.size()) - 1);
    // Rounds up: 70 gives one page, 71 two and 150 three.
    m_pageCount = std::max(1, (numbers + PageSize - 1) / PageSize);
    m_start = m_clock();
    schedule();
}

void FarePager::stop()
{
    turnTo(1);
    m_pageCount = 1;
    schedule();
}

void FarePager::update()
{
    if (m_pageCount < 2)
        return;
    const int64_t elapsed = std::max<int64_t>(0, m_clock() - m_start);
    // With three pages of 4000 ms, 9000 ms gives 2 % 3 + 1, page 3, and schedule then asks for
    // 3000 ms.
    turnTo(int(elapsed / m_pageMs % m_pageCount) + 1);
    schedule();
}

void FarePager::turnTo(int page)
{
    if (page == m_page)
        return;
    // The cells of page 1 are saved before they are overwritten, for the turn back.
    if (m_page == 1)
        for (int cell = 1; cell <= PageSize; ++cell)
            m_firstPage[size_t(cell)] = m_view.fareValue(cell);
    m_page = page;
    for (int cell = 1; cell <= PageSize; ++cell) {
        const int number = (page - 1) * PageSize + cell;
        if (page == 1)
            m_view.setFareValue(cell, m_firstPage[size_t(cell)]);
        else if (number < int(m_values.size()))
            m_view.setFareValue(cell, m_values[size_t(number)]);
        else
            m_view.setFareValue(cell, QString());
    }
    m_view.showLabelPage(page);
}

void FarePager::schedule()
{
    if (!m_scheduler)
        return;
    if (m_pageCount < 2) {
        m_scheduler(-1);
        return;
    }
    const int64_t elapsed = std::max<int64_t>(0, m_clock() - m_start);
    m_scheduler(m_pageMs - elapsed % m_pageMs);
}
