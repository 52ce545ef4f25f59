#pragma once

#include "core/farepager.h"

#include <QTimer>

// The board's pages of ticket numbers: the pager over the board's cells and labels, turned by a timer
// that only prompts it; the pager reads the time from the clock.
class BoardPages
{
  public:
    BoardPages(FarePageView& board, FarePager::Clock clock);

    FarePager& pager() { return m_pager; }

  private:
    FarePager m_pager;
    QTimer m_timer;
};
