#pragma once

#include "routetable.h"

#include <QString>

#include <cstdint>

// The route table and the running state, one instance for the whole program.
struct DataIo
{
    RouteTable table;
    QString RouteCode;        // as entered, leading zeros kept
    int16_t StartSection = 0; // 1..300 after a reset
    int16_t CurrentStop = 0;  // 0-based; the row shown is CurrentStop + 1
    int16_t StopCount = 0;
    QString TicketDate; // captured by the last reset
};
