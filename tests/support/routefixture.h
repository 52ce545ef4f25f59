#pragma once

#include "core/routefile.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

// A stop named "停留所k" with SeiriNum k and Fare(i) = fare(k, i).
inline std::vector<StopRecord> makeStops(int count, const std::function<int16_t(int, int)>& fare)
{
    std::vector<StopRecord> stops(std::size_t(count > 0 ? count : 0));
    for (int k = 1; k <= count; ++k) {
        StopRecord& stop = stops[std::size_t(k - 1)];
        stop.Chimei = QStringLiteral("停留所%1").arg(k);
        stop.SeiriNum = int16_t(k);
        for (int i = 1; i <= StopRecord::FareCount; ++i)
            stop.Fare(i) = fare(k, i);
    }
    return stops;
}

inline int16_t distanceFare(int stop, int ticket)
{
    return ticket > stop ? int16_t(-1) : int16_t(160 + 20 * (stop - ticket));
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
