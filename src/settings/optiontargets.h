#pragma once

#include "core/backlight.h"
#include "settings/record/settingsrecord.h"

#include <cstdint>
#include <optional>
#include <vector>

class QObject;
class QVariant;

// What the options apply routine (frmOption::SetProp) drives on the fare board and reads from the control
// panel. The application's board adapter implements it; SetProp walks the settings fields in file order
// and sets each field's property on the objects of its target (settingsrecord.h).
class OptionTargets
{
  public:
    virtual ~OptionTargets() = default;

    // The objects a field's property is set on: the board Form1 (Board and Labels), the fare cells
    // Degit(1..70) then the clock cells TimeDegit(0..1) (Cells), the stop-name display ChimeiCtl (Strip).
    virtual std::vector<QObject*> boardObjects(BoardTarget target) = 0;

    // The steps of the board's own: the 70 ticket-number labels' numbers and their color.
    virtual void SeirikenNumSet(int16_t scheme, int16_t leadingZero) = 0;
    virtual void setSeiriLabelsColor(int32_t color) = 0;

    // The control panel's selected backlight button Option4(0..2), none when none is.
    virtual std::optional<Backlight> backlightState() const = 0;

    // The backlight routine Option4_Click(state) of the control panel; it reports its own errors.
    virtual void applyBacklight(Backlight state) = 0;
};

class OptionFields;

// Sets every field of the options dialog that the board shows on the objects of its target, as the
// fields' rows say, with the backlight state shown.
void applyToBoard(const OptionFields& fields, OptionTargets& targets, std::optional<Backlight> state);

// Sets the rows marked atLoad on the objects of their targets straight from record, as the file is
// read: a check box's bool property is true for any mark.
void applyLoadedToBoard(const SettingsRecord& record, OptionTargets& targets);

// Calls object's slot set<Property> (property's first letter in upper case) with value, converted to
// the slot's parameter; false when object has no such slot.
bool setOn(QObject& object, const char* property, const QVariant& value);
