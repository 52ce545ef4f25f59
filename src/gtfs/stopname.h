#pragma once

#include <QString>
#include <QStringList>

namespace Gtfs {

struct StopName
{
    QString text;
    QStringList replaced; // "X -> Y" for every character code page 932 cannot hold
};

// The name with each character code page 932 cannot hold replaced by its compatibility form where
// that form can be held, else by "？".
StopName toCp932Name(const QString& name);

} // namespace Gtfs
