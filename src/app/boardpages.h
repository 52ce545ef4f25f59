#pragma once

#include "core/farepager.h"

#include <QTimer>

class Form1;

// The board's pages of ticket numbers: the pager over Form1's cells and labels, turned by a timer that
// only prompts it; the pager reads the time from the clock.
class BoardPages : public FarePageView
{
  public:
    BoardPages(Form1& board, FarePager::Clock clock);

    FarePager& pager() { return m_pager; }

    QVariant fareValue(int cell) const override;
    void setFareValue(int cell, const QVariant& value) override;
    void showLabelPage(int page) override;

  private:
    Form1& m_board;
    FarePager m_pager;
    QTimer m_timer;
};
