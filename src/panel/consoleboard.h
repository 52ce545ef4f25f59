#pragma once

#include <QString>

// What the control panel drives on the fare board besides the route core's BoardPort.
class ConsoleBoard
{
  public:
    virtual ~ConsoleBoard() = default;
    virtual void setChimei(const QString& text) = 0;
    // Degit(cell), cell 1..70; lampTest true lights every segment, false blanks the cell.
    virtual void resetDegit(int cell, bool lampTest) = 0;
    virtual void setTimer1Enabled(bool enabled) = 0;
    virtual bool timeDegitVisible() const = 0;                           // TimeDegit(0)
    virtual void setTimeDegitValue(int index, const QString& value) = 0; // TimeDegit(0..1)
    virtual void setSpeed(int speed) = 0;                                // ChimeiCtl.Speed
    virtual void setScrollStartWait(int ms) = 0;                         // ChimeiCtl.ScrollStartWait
    virtual void setBoardEnabled(bool enabled) = 0;
    virtual void setBoardCaption(const QString& caption) = 0;
};
