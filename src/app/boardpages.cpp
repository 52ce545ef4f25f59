#include "boardpages.h"

BoardPages::BoardPages(FarePageView& board, FarePager::Clock clock) : m_pager(board, std::move(clock))
{
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { m_pager.update(); });
    m_pager.setScheduler([this](int64_t delayMs) {
        if (delayMs < 0)
            m_timer.stop();
        else
            m_timer.start(std::chrono::milliseconds(delayMs));
    });
}
