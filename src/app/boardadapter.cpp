#include "boardadapter.h"

#include "board/form1.h"
#include "controls/chimeictl_dx.h"
#include "controls/m_degit.h"

void BoardAdapter::setFareValue(int cell, const QVariant& value)
{
    if (M_Degit* digit = m_board.Degit(cell))
        digit->setValue(value);
}

void BoardAdapter::resetFareCell(int cell, bool lampTest)
{
    if (M_Degit* digit = m_board.Degit(cell))
        digit->ResetDegit(lampTest ? int16_t(-1) : int16_t(0));
}

int BoardAdapter::tsugiwaMode() const
{
    return m_board.ChimeiCtl()->TsugiwaMode();
}

void BoardAdapter::setTsugiwaMode(int mode)
{
    m_board.ChimeiCtl()->setTsugiwaMode(int16_t(mode));
}

void BoardAdapter::setChimei(const QString& text)
{
    m_board.ChimeiCtl()->SetChimei(text);
}

void BoardAdapter::setScrollSpeed(int speed)
{
    m_board.ChimeiCtl()->setSpeed(int16_t(speed));
}

void BoardAdapter::setScrollStartWait(int ms)
{
    m_board.ChimeiCtl()->setScrollStartWait(ms);
}

void BoardAdapter::setClockRunning(bool running)
{
    if (running)
        m_board.Timer1()->start();
    else
        m_board.Timer1()->stop();
}

bool BoardAdapter::clockVisible() const
{
    return m_board.TimeDegit(0)->isVisibleTo(&m_board);
}

void BoardAdapter::setClockValue(int index, const QString& value)
{
    m_board.TimeDegit(index)->setValue(value);
}

void BoardAdapter::setBoardEnabled(bool enabled)
{
    m_board.setEnabled(enabled);
}

void BoardAdapter::setBoardCaption(const QString& caption)
{
    m_board.setWindowTitle(caption);
}
