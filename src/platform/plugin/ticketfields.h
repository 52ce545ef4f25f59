#pragma once

#include "platform/plugin/tickettemplate.h"

#include <QString>

#include <cstdint>

// The values of one drawing: what the stop view passes for the current stop.
struct TicketValues
{
    QString stop;
    QString date; // "mm-dd-yyyy" or "yyyy/mm/dd"
    QString time; // "hh:mm:ss"
    int32_t route = 0;
    int16_t ticket = 0;
    int16_t position = 0;
    int16_t company = -1; // outside the list: the first company
};

// Empty when every placeholder of pattern is known and well formed; else what is wrong.
QString checkPlaceholders(const QString& pattern);

// pattern with {name} and {name:digits} replaced by the values; {{ and }} stand for { and }.
QString expandPlaceholders(const QString& pattern, const TicketValues& values,
                           const QList<TicketCompany>& companies);
