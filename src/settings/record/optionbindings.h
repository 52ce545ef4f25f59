#pragma once

#include "settings/record/settingsrecord.h"

#include <array>
#include <cstdint>

// What kind of control holds a field, and so how its value reads and writes: a check box's value
// (0, 1, 2), a list's index (-1 for none), an option button's Boolean (-1, 0), a text box's or
// label's text, a color button's color.
enum class OptionKind { Check, List, Option, Text, Color };

// One field of the settings record and the control of the options dialog that holds it, found by
// the control's name (its objectName, the legacy name such as "Combo4(3)"). Exactly one of value,
// color and text is set.
struct OptionBinding
{
    OptionKind kind;
    const char* control;
    int16_t SettingsRecord::*value = nullptr; // check, list and option
    int32_t SettingsRecord::*color = nullptr;
    QString SettingsRecord::*text = nullptr;
};

constexpr int kOptionFieldCount = 65;

// Fields 1 to 65 of the settings file, in file order: entry i is field i + 1. The codec reads and
// writes these fields in this order, the options dialog shows them in these controls.
extern const std::array<OptionBinding, kOptionFieldCount> optionBindings;
