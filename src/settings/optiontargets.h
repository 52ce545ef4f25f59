#pragma once

#include "core/backlight.h"

#include <cstdint>
#include <optional>

// What the options apply routine (frmOption::SetProp) drives on the fare board and reads from the control
// panel. The application's board adapter implements it; SetProp calls it in its fixed order.
class OptionTargets
{
  public:
    virtual ~OptionTargets() = default;

    // The 70 ticket-number labels lblSeiriNum(1..70).
    virtual void setSeiriLabelsVisible(bool visible) = 0;
    virtual void SeirikenNumSet(int16_t scheme, int16_t leadingZero) = 0;
    virtual void setSeiriLabelsColor(int32_t color) = 0;

    // The control panel's selected backlight button Option4(0..2), none when none is.
    virtual std::optional<Backlight> backlightState() const = 0;

    // Fare cell Degit(cell), cell 1..70, and clock cell TimeDegit(index), index 0..1.
    virtual void setFareCellColors(int cell, int32_t back, int32_t base, int32_t lit) = 0;
    virtual void setClockCellColors(int index, int32_t back, int32_t base, int32_t lit) = 0;

    // The stop-name display ChimeiCtl, its look set in the order of the fields.
    struct ChimeiLook
    {
        int32_t backColor = 0;
        int32_t foreColor = 0;
        int fontMode = 0;
        bool fontBold = false;
        int tsugiwaMode = 0;
        int32_t tsugiwaColor = 0;
        int tsugiwaFontMode = 0;
        bool tsugiwaBold = false;
    };
    virtual void setChimeiLook(const ChimeiLook& look) = 0;

    // The backlight routine Option4_Click(state) of the control panel; it reports its own errors.
    virtual void applyBacklight(Backlight state) = 0;
};
