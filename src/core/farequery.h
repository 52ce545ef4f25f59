#pragma once

#include "stoprecord.h"

#include <QString>

#include <cstdint>
#include <vector>

// What a rider pays from one stop to a later one, as the board shows it at the later stop for the
// ticket number issued at the first, and the child fare of it.
namespace FareQuery {

// Half the fare rounded up to the next unit (1, 5 or 10); 0 and the blank -1 stay as they are.
int16_t childFare(int16_t fare, int unit);

// The 1-based row of the stop called text from after + 1 on: the first of that name, else a stop
// number; 0 with *error when there is none.
int findStop(const std::vector<StopRecord>& stops, const QString& text, int after, QString* error);

struct Answer
{
    int ticket = 0;    // issued at the boarding stop
    int16_t fare = 0;  // at the alighting stop, for that ticket
    int16_t child = 0; // childFare of it
    QString error;     // empty when there is a fare
};
// From row from to the later row to (1-based).
Answer between(const std::vector<StopRecord>& stops, int from, int to, int childUnit);

} // namespace FareQuery
