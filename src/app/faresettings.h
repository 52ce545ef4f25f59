#pragma once

#include <QString>

// The child fare's unit, in a file of its own in the user's configuration folder (never in the
// settings file beside the executable).
struct FareSettings
{
    int childUnit = 10; // a child fare is half, rounded up to 1, 5 or 10 yen

    static QString defaultPath();
    static FareSettings load(const QString& path);
    bool save(const QString& path) const;
};
