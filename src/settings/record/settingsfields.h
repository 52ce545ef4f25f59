#pragma once

#include "settings/record/settingsrecord.h"

#include <array>
#include <cstdint>
#include <span>

constexpr int kOptionFieldCount = 65;

// Fields 1 to 65, the ones the options dialog shows in its controls.
extern const std::span<const SettingsField, kOptionFieldCount> optionBindings;

// The field's number in the file, 1 to 77, of the member that holds it.
int fieldNumber(int16_t SettingsRecord::*member);
int fieldNumber(int32_t SettingsRecord::*member);
int fieldNumber(QString SettingsRecord::*member);
