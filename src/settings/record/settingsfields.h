#pragma once

#include "settings/record/settingsrecord.h"

#include <array>
#include <cstdint>
#include <span>

// What kind of control of the options dialog holds a field, and so how its value reads and writes:
// a check box's value (0, 1, 2), a list's index (-1 for none), an option button's Boolean (-1, 0), a
// text box's or label's text, a color button's color. None: the field is not in the options dialog.
enum class OptionKind { Check, List, Option, Text, Color, None };

// One field of the settings file: the record's member that holds it (exactly one member pointer is
// set, and its type is how the field is written) and, for the options dialog's fields, its control,
// found by the control's name (its objectName, the legacy name such as "Combo4(3)").
struct SettingsField
{
    OptionKind kind = OptionKind::None;
    const char* control = nullptr;
    int16_t SettingsRecord::*value = nullptr; // check, list and option, and the other 16-bit numbers
    int32_t SettingsRecord::*color = nullptr;
    int32_t SettingsRecord::*number = nullptr; // 32-bit numbers other than colors
    QString SettingsRecord::*text = nullptr;
    std::array<int32_t, SettingsRecord::kCustomColorCount> SettingsRecord::*customColors = nullptr;
    std::array<CellRecord, SettingsRecord::kCellCount> SettingsRecord::*cells = nullptr;
};

// Every field of the settings file, in file order: entry i is field i + 1. The byte codec reads and
// writes the fields in this order.
extern const std::array<SettingsField, SettingsRecord::kFieldCount> settingsFields;

constexpr int kOptionFieldCount = 65;

// Fields 1 to 65, the ones the options dialog shows in its controls.
extern const std::span<const SettingsField, kOptionFieldCount> optionBindings;

// The field's number in the file, 1 to 77, of the member that holds it.
int fieldNumber(int16_t SettingsRecord::*member);
int fieldNumber(int32_t SettingsRecord::*member);
int fieldNumber(QString SettingsRecord::*member);
