#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

class Form1;
class VbError;

// The model module of the 482 board: fare cells, ticket-number label schemes.
namespace mdl482_000 {

// Value 0 into fare cells 1..70.
void ClearFareCells(Form1& form);

// Writes the ticket-number labels for scheme 0..11; leadingZero non-zero gives one-digit numbers a 0.
// Another scheme changes only label 1's font. Errors are reported in the board's error box.
void SeirikenNumSet(Form1& form, int16_t scheme, int16_t leadingZero);

// A label number in full-width digits.
QString seirikenNumberText(int number, bool leadingZero);

QString seirikenErrorText(const VbError& error);

} // namespace mdl482_000
