// Writes the sample sounds of the program into a folder: a two-tone chime, a key click, a step
// chime (16-bit mono WAV) and a short jingle (Standard MIDI File, format 0).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int Rate = 22050;
constexpr double Pi = 3.14159265358979323846;

// Low byte first, as RIFF requires; higher bits of v are dropped, so put32 can pass each half
// separately.
void put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
void putTag(std::vector<uint8_t>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

// A failed open leaves the stream in an error state, so the write does nothing and the final test
// reports both kinds of failure.
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(file);
}

bool writeWav(const std::string& path, const std::vector<double>& samples)
{
    std::vector<uint8_t> out;
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    putTag(out, "RIFF");
    // Counts everything after this field: 4 bytes of WAVE, 24 of format chunk, 8 of data header,
    // then the samples. The 661-sample click gives 1322 data bytes and 1358 here.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, Rate);
    put32(out, Rate * 2);
    put16(out, 2);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (double s : samples) {
        // Overlapping bells add up and may pass 1.0; without the clamp the narrowing to 16 bits
        // would flip loud peaks to the opposite sign.
        const double clamped = std::fmax(-1.0, std::fmin(1.0, s));
        put16(out, uint16_t(int16_t(std::lround(clamped * 32767.0))));
    }
    return writeFile(path, out);
}

// A struck bell: a few inharmonic partials, each decaying.
void addBell(std::vector<double>& out, double start, double frequency, double seconds, double level)
{
    static const double ratios[] = {1.0, 2.0, 3.01, 4.2};
    static const double levels[] = {1.0, 0.45, 0.2, 0.08};
    const std::size_t first = std::size_t(start * Rate);
    const std::size_t count = std::size_t(seconds * Rate);
    // Only ever grows, with silence, so a later bell mixes into the tail of an earlier one. In the
    // two-tone chime the second bell starts at sample 9922 while the first rings until 24255.
    if (out.size() < first + count)
        out.resize(first + count, 0.0);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = double(i) / Rate;
        // A 4 ms ramp, about 88 samples, avoids an audible click at the onset.
        const double attack = std::fmin(1.0, t / 0.004);
        double s = 0.0;
        for (int p = 0; p < 4; ++p)
            s += levels[p] * std::exp(-t * (2.2 + p * 1.6)) * std::sin(2 * Pi * frequency * ratios[p] * t);
        out[first + i] += level * attack * s;
    }
}

std::vector<double> twoToneChime()
{
    std::vector<double> out;
    addBell(out, 0.0, 659.26, 1.1, 0.35);  // E5
    addBell(out, 0.45, 523.25, 1.3, 0.35); // C5
    return out;
}

std::vector<double> stepChime()
{
    std::vector<double> out;
    addBell(out, 0.0, 880.0, 0.6, 0.4);
    return out;
}

std::vector<double> keyClick()
{
    std::vector<double> out(std::size_t(Rate * 0.03));
    // The fixed seed makes every run produce the same click.
    uint32_t seed = 12345;
    for (std::size_t i = 0; i < out.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits become a value from -1 up to just below 1.
        const double noise = double(seed >> 8) / double(1u << 24) * 2.0 - 1.0;
        const double t = double(i) / Rate;
        out[i] = std::exp(-t * 300.0) * (0.5 * noise + 0.5 * std::sin(2 * Pi * 2000.0 * t));
    }
    return out;
}

// Seven bits per byte, highest group first, with the top bit set on all but the last. 240 becomes
// 0x81 0x70; zero still yields one byte.
void putVarLen(std::vector<uint8_t>& out, uint32_t v)
{
    uint8_t bytes[5];
    int n = 0;
    do {
        bytes[n++] = uint8_t(v & 0x7F);
        v >>= 7;
    } while (v != 0);
    while (n-- > 0)
        out.push_back(uint8_t(bytes[n] | (n > 0 ? 0x80 : 0)));
}

void put32be(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(v >> shift));
}

// A short vibraphone phrase: C E G C' with a closing chord.
std::vector<uint8_t> jingle()
{
    constexpr int Division = 480;
    std::vector<uint8_t> track;
    // The delta is the wait in ticks since the previous event, not an absolute time.
    const auto event = [&](uint32_t delta, std::initializer_list<uint8_t> bytes) {
        putVarLen(track, delta);
        track.insert(track.end(), bytes);
    };
    // 0x07A120 is 500000 microseconds per quarter note.
    event(0, {0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}); // 120 BPM
    event(0, {0xC0, 11});                           // vibraphone
    const uint8_t melody[] = {72, 76, 79, 84};
    for (uint8_t note : melody) {
        event(0, {0x90, note, 100});
        event(Division / 2, {0x80, note, 0});
    }
    for (uint8_t note : {72, 76, 79})
        event(0, {0x90, note, 90});
    // Only the first release carries the wait of 960 ticks, one second; the others follow at delta
    // 0, so the chord ends together.
    event(Division * 2, {0x80, 72, 0});
    event(0, {0x80, 76, 0});
    event(0, {0x80, 79, 0});
    event(0, {0xFF, 0x2F, 0x00});

    std::vector<uint8_t> out;
    putTag(out, "MThd");
    put32be(out, 6);
    out.insert(out.end(), {0, 0, 0, 1, uint8_t(Division >> 8), uint8_t(Division & 0xFF)});
    putTag(out, "MTrk");
    // The chunk length must precede the data, which is why the track is built in its own buffer
    // first.
    put32be(out, uint32_t(track.size()));
    out.insert(out.end(), track.begin(), track.end());
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen <folder>\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    // Evaluation stops at the first failure: later files are not attempted, earlier ones stay on
    // disk.
    const bool ok = writeWav(dir + "chime.wav", twoToneChime()) && writeWav(dir + "click.wav", keyClick()) &&
                    writeWav(dir + "step.wav", stepChime()) && writeFile(dir + "jingle.mid", jingle());
    if (!ok) {
        std::fprintf(stderr, "soundgen: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
