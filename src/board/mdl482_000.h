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

// The labels of page 1..3 of ticket numbers in the scheme last set; page 1 is SeirikenNumSet itself, the
// others number on from the scheme (cell k of page p is number 70 (p - 1) + k) and leave past 150 blank.
void SeirikenPageSet(Form1& form, int page);

// A label number in full-width digits.
QString seirikenNumberText(int number, bool leadingZero);

QString seirikenErrorText(const VbError& error);

} // namespace mdl482_000
