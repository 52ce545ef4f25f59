#pragma once

#include <cstddef>
#include <vector>

// Sound ready for the mixer: interleaved stereo float frames at the mixer's rate.
struct PcmBuffer
{
    static constexpr int SampleRate = 48000;
    static constexpr int Channels = 2;

    std::vector<float> samples;

    std::size_t frames() const { return samples.size() / Channels; }
    bool empty() const { return samples.empty(); }
    double seconds() const { return double(frames()) / SampleRate; }
};
