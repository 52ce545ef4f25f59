#pragma once

#include "sound/pcmstream.h"

#include <QByteArray>
#include <QString>

#include <vector>

// A mono 16-bit WAV holding one constant level, easy to find again in a mix.
QByteArray levelWav(double level, double seconds, int rate = 48000);
// A PCM WAV of the given samples (8-bit unsigned or 16-bit little-endian).
QByteArray pcmWav(const QByteArray& samples, int rate, int bits, int channels);
// Every frame of one play of sound, up to maxFrames.
PcmBuffer playedWhole(const PcmSource& sound, std::size_t maxFrames = 48000 * 60);
// A Standard MIDI File with one piano note of ms milliseconds.
QByteArray oneNoteMidi(int ms);
bool writeBytes(const QString& path, const QByteArray& bytes);

// Sends the mixer's output to a file: set before the mixer is created.
void captureAudioTo(const QString& path);
// The left channel of the captured float stereo stream.
std::vector<float> capturedLeft(const QString& path);
// Frames whose level is within 0.01 of level.
int framesAt(const std::vector<float>& left, double level);
int framesAbove(const std::vector<float>& left, double level);
