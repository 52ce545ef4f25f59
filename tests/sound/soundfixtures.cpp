/*
 * Builds small WAV and MIDI files in memory for sound tests, and measures what comes back from
 * playing them. The byte-order helpers append fields at the end of a growing array, so the order
 * of calls is the file layout. Output is judged either from a source read straight into a
 * PcmBuffer, or from a capture file whose left channel is pulled out and counted by level.
 */
#include "soundfixtures.h"

#include <QFile>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

void le16(QByteArray& out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}
void le32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}
void be32(QByteArray& out, quint32 v)
{
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}

} // namespace

QByteArray levelWav(double level, double seconds, int rate)
{
    const quint32 frames = quint32(seconds * rate);
    QByteArray out("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of header follow, then 2 bytes for
    // each frame.
    le32(out, 36 + frames * 2);
    out += "WAVEfmt ";
    le32(out, 16);
    le16(out, 1);
    le16(out, 1);
    le32(out, quint32(rate));
    le32(out, quint32(rate) * 2);
    le16(out, 2);
    le16(out, 16);
    out += "data";
    le32(out, frames * 2);
    // A level of 0.25 is stored as 8192; the cast to unsigned keeps the bits of a negative level.
    const auto value = quint16(qint16(std::lround(level * 32768.0)));
    for (quint32 i = 0; i < frames; ++i)
        le16(out, value);
    return out;
}

QByteArray pcmWav(const QByteArray& samples, int rate, int bits, int channels)
{
    const int frameBytes = bits / 8 * channels;
    QByteArray out("RIFF");
    le32(out, quint32(36 + samples.size()));
    out += "WAVEfmt ";
    le32(out, 16);
    le16(out, 1);
    le16(out, quint16(channels));
    le32(out, quint32(rate));
    le32(out, quint32(rate * frameBytes));
    le16(out, quint16(frameBytes));
    le16(out, quint16(bits));
    out += "data";
    le32(out, quint32(samples.size()));
    return out + samples;
}

PcmBuffer playedWhole(const PcmSource& sound, std::size_t maxFrames)
{
    PcmBuffer pcm;
    const auto play = sound.play();
    constexpr std::size_t Piece = 1024;
    // The limit is tested between pieces, so 1500 allows two whole pieces, 2048 frames. A short
    // read marks the end of the sound, and the buffer is trimmed to the frames really read.
    while (pcm.frames() < maxFrames) {
        const std::size_t at = pcm.samples.size();
        pcm.samples.resize(at + Piece * PcmBuffer::Channels);
        const std::size_t n = play->read(pcm.samples.data() + at, Piece);
        pcm.samples.resize(at + n * PcmBuffer::Channels);
        if (n < Piece)
            break;
    }
    return pcm;
}

QByteArray oneNoteMidi(int ms)
{
    // 480 ticks per quarter at 120 BPM: one tick is 500/480 ms.
    const quint32 ticks = quint32(ms * 480 / 500);
    QByteArray track;
    track += QByteArray::fromHex("00C000"); // piano
    track += QByteArray::fromHex("00903C64");
    // The note's length is a variable-length number, seven bits a byte, high bits first, with the
    // top bit set on all but the last byte. 1000 ms is 960 ticks, written 87 40.
    for (int shift = 21; shift > 0; shift -= 7)
        if ((ticks >> shift) != 0)
            track += char(0x80 | ((ticks >> shift) & 0x7F));
    track += char(ticks & 0x7F);
    track += QByteArray::fromHex("803C00");
    track += QByteArray::fromHex("00FF2F00");
    QByteArray out("MThd");
    be32(out, 6);
    // Format 0, one track, 480 ticks per quarter; with no tempo event the standard 120 BPM holds.
    out += QByteArray::fromHex("000000010"
                               "1E0");
    out += "MTrk";
    be32(out, quint32(track.size()));
    return out + track;
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void captureAudioTo(const QString& path)
{
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(path));
}

std::vector<float> capturedLeft(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // A frame is two floats, 8 bytes; a partial frame at the end is dropped, so 20 bytes give 2.
    std::vector<float> left(std::size_t(bytes.size()) / (2 * sizeof(float)));
    for (std::size_t i = 0; i < left.size(); ++i)
        std::memcpy(&left[i], bytes.constData() + i * 2 * sizeof(float), sizeof(float));
    return left;
}

int framesAt(const std::vector<float>& left, double level)
{
    int n = 0;
    for (float v : left)
        n += std::fabs(v - level) < 0.01 ? 1 : 0;
    return n;
}

int framesAbove(const std::vector<float>& left, double level)
{
    int n = 0;
    for (float v : left)
        n += std::fabs(v) > level ? 1 : 0;
    return n;
}
