#include "boardpages.h"

#include "board/form1.h"
#include "board/mdl482_000.h"
#include "controls/m_degit.h"

BoardPages::BoardPages(Form1& board, FarePager::Clock clock)
    : m_board(board), m_pager(*this, std::move(clock))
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

QVariant BoardPages::fareValue(int cell) const
{
    return m_board.Degit(cell)->Value();
}

void BoardPages::setFareValue(int cell, const QVariant& value)
{
    m_board.Degit(cell)->setValue(value);
}

void BoardPages::showLabelPage(int page)
{
    mdl482_000::SeirikenPageSet(m_board, page);
}
