#pragma once

#include <QString>

#include <cstdint>

// One line of a route's announcement file.
struct AnnouncementEntry
{
    QString text;          // what the engine says
    int16_t stepLink = 0;  // 1: the announcement button steps the stop as well
    int16_t soundFlag = 0; // 1, 2, 3: the pre-announcement sound; others: none

    bool operator==(const AnnouncementEntry&) const = default;
};
