#pragma once

#include "sound/pcmstream.h"

#include <QByteArray>
#include <QString>

#include <memory>

// A RIFF WAVE file in any format SDL reads, at a rate of PcmConverter::MinRate..MaxRate. Its samples
// are kept as they are in the file and converted to the mixer's form while they play. Nothing on
// any failure.
std::shared_ptr<const PcmSource> loadWavFile(const QString& path);
std::shared_ptr<const PcmSource> loadWav(const QByteArray& bytes);
