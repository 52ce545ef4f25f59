#pragma once

#include <QString>

#include <array>
#include <cstdint>

// One stop of a route: its name, the ticket number issued there and the fares of ticket numbers 1..150.
struct StopRecord
{
    static constexpr int FareCount = 150;

    QString Chimei;
    int16_t SeiriNum = 0;
    std::array<int16_t, FareCount> fares{};

    // Fare of ticket number i, 1..150.
    int16_t Fare(int i) const { return fares[std::size_t(i - 1)]; }
    int16_t& Fare(int i) { return fares[std::size_t(i - 1)]; }

    bool operator==(const StopRecord&) const = default;
};
