#pragma once

#include "sound/pcmbuffer.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A RIFF WAVE file in any format SDL reads, converted to the mixer's form. Nothing on any failure.
std::optional<PcmBuffer> decodeWavFile(const QString& path);
std::optional<PcmBuffer> decodeWav(const QByteArray& bytes);
