#pragma once

#include "settings/record/settingsrecord.h"

#include <QByteArray>
#include <QByteArrayView>

// The settings file's bytes: fields 1 to 77 back to back, little-endian, strings as a 16-bit byte
// count and code page 932 bytes. Field 76 is always written as 70. A string longer than 65535
// bytes keeps its first 65535 bytes (never half a character); characters code page 932 cannot
// hold are written as "?".
QByteArray encodeSettings(const SettingsRecord& record);

// Reads the fields in file order into record and returns how many were read (0 to 77). Reading
// stops at the first field the bytes do not hold completely (a string whose count runs past the
// end included); that field and the later ones keep the values record came in with. Field 76 is
// stored as read, but exactly 70 cell records follow whatever it says. Bytes after field 77 are
// ignored.
int decodeSettings(QByteArrayView bytes, SettingsRecord& record);
