/*
 * Offers the first 65 rows of the settings table as the options dialog's bindings, and finds a
 * member's field number by searching the table.
 */
#include "settings/record/settingsfields.h"

#include <QtGlobal>

namespace {

using R = SettingsRecord;

} // namespace

const std::span<const SettingsField, kOptionFieldCount> optionBindings{settingsFields.data(),
                                                                       kOptionFieldCount};

namespace {

// The number of the field whose column is member, 0 for none.
template <class T> int numberOf(T R::*SettingsField::*column, T R::*member)
{
    // Rows of another type hold null in this column, so they never match a real member.
    for (size_t i = 0; i < settingsFields.size(); ++i)
        if (settingsFields[i].*column == member)
            return int(i) + 1;
    return 0;
}

int found(int number)
{
    // A member without a row ends the program, so callers never receive 0.
    if (number == 0)
        qFatal("a member of the settings record that is no field of the file");
    return number;
}

} // namespace

int fieldNumber(int16_t R::*member)
{
    return found(numberOf(&SettingsField::value, member));
}

int fieldNumber(int32_t R::*member)
{
    // 32-bit members lie in two columns: labelColorOff is found among the colors as 4, scrollSpeed
    // among the numbers as 67.
    const int color = numberOf(&SettingsField::color, member);
    return found(color ? color : numberOf(&SettingsField::number, member));
}

int fieldNumber(QString R::*member)
{
    return found(numberOf(&SettingsField::text, member));
}
