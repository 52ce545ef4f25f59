#pragma once

#include "sound/announcemententry.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QIODevice;

// Reads an announcement file: code page 932 text, one entry per line (CR LF, LF or CR), the fields
// text, step link and sound flag separated by commas. The text may be quoted ("" inside quotes is
// one quote) and must be when it holds a comma; blanks around fields are dropped; missing numbers
// are 0. A number that is not a whole number of -32768..32767, a fourth field, an unterminated
// quote or text after a closing quote makes the whole file unusable.
struct AnnouncementFileResult
{
    bool ok = false;
    QList<AnnouncementEntry> entries;
    QString error;
};

AnnouncementFileResult readAnnouncementFile(const QByteArray& bytes);
AnnouncementFileResult readAnnouncementFile(QIODevice& device);
AnnouncementFileResult readAnnouncementFile(const QString& path);
