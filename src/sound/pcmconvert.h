#pragma once

#include "sound/pcmbuffer.h"

#include <cstdint>
#include <optional>

// Converts raw samples of an SDL audio format (AUDIO_S16SYS, AUDIO_F32SYS, ...) to the mixer's form.
// Gives nothing when SDL cannot convert the format or the input is empty.
std::optional<PcmBuffer> convertToMixFormat(const uint8_t* data, std::size_t bytes, uint16_t sdlFormat,
                                            int channels, int rate);
