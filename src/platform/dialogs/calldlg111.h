#pragma once

#include <QDate>

#include <cstdint>

class QWidget;

// A date and time record laid out like the Windows SYSTEMTIME: eight 16-bit fields.
struct SystemTime
{
    int16_t wYear = 0;
    int16_t wMonth = 0;
    int16_t wDayOfWeek = 0; // 0 = Sunday
    int16_t wDay = 0;
    int16_t wHour = 0;
    int16_t wMinute = 0;
    int16_t wSecond = 0;
    int16_t wMilliseconds = 0;
};
static_assert(sizeof(SystemTime) == 16);

// The date fields of date; the time fields are 0.
SystemTime systemTimeFromDate(const QDate& date);

// Modal date chooser starting at today. Returns non-zero and fills year, month, day and day of the week
// of date when a date was chosen; 0 and date unchanged when cancelled.
int Call_dlg111(QWidget* owner, SystemTime& date);
