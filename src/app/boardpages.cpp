/*
 * Joins the pager to its timer.
 */
#include "boardpages.h"

#include "timerscheduler.h"

BoardPages::BoardPages(FarePageView& board, FarePager::Clock clock) : m_pager(board, std::move(clock))
{
    // The callback captures this, so the object must stay where it was built.
    m_pager.setScheduler(timerScheduler(m_timer, [this] { m_pager.update(); }));
}
