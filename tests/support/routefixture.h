#pragma once

#include "core/routefile.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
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

// The sample route of the program tests, up to 4 stops: 駅前, 市役所前, 中央公園, 車庫; ticket numbers
// not yet issued at a stop have no fare (-1), the others 150 yen plus 30 a stop.
inline std::vector<StopRecord> sampleRoute(int count)
{
    const char16_t* names[4] = {u"駅前", u"市役所前", u"中央公園", u"車庫"};
    std::vector<StopRecord> stops(std::size_t(std::clamp(count, 0, 4)));
    for (int k = 1; k <= int(stops.size()); ++k) {
        StopRecord& stop = stops[std::size_t(k - 1)];
        stop.Chimei = QString::fromUtf16(names[k - 1]);
        stop.SeiriNum = int16_t(k);
        for (int i = 1; i <= StopRecord::FareCount; ++i)
            stop.Fare(i) = i <= k ? int16_t(150 + 30 * (k - i)) : int16_t(-1);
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
