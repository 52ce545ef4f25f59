#pragma once

#include "core/ports.h"

class Form1;

// The fare board as the route core and the console drive it.
class BoardAdapter : public BoardPort
{
  public:
    explicit BoardAdapter(Form1& board) : m_board(board) {}

    void setFareValue(int cell, const QVariant& value) override;
    void resetFareCell(int cell, bool lampTest) override;
    int tsugiwaMode() const override;
    void setTsugiwaMode(int mode) override;
    void setChimei(const QString& text) override;
    void setScrollSpeed(int speed) override;
    void setScrollStartWait(int ms) override;
    void setClockRunning(bool running) override;
    bool clockVisible() const override;
    void setClockValue(int index, const QString& value) override;
    void setBoardEnabled(bool enabled) override;
    void setBoardCaption(const QString& caption) override;

  private:
    Form1& m_board;
};
