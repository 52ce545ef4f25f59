#pragma once

#include "realtime/realtimefeed.h"
#include "realtime/rowmapping.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <memory>

// The recorded feeds' route: trip 12_0800 stops at S1..S6 (rows 1..6, stop_sequence 1..6); the short
// trip 12_0830 starts at row 2 with stop_sequence 1 and ends at row 5; the loop trip 12_0900 calls at
// S1 again at row 7.
inline std::shared_ptr<TripRowTable> route12()
{
    auto rows = std::make_shared<TripRowTable>();
    for (int row = 1; row <= 6; ++row)
        rows->addStop(QStringLiteral("12_0800"), row, quint32(row), QStringLiteral("S%1").arg(row));
    for (int row = 2; row <= 5; ++row)
        rows->addStop(QStringLiteral("12_0830"), row, quint32(row - 1), QStringLiteral("S%1").arg(row));
    for (int row = 1; row <= 7; ++row)
        rows->addStop(QStringLiteral("12_0900"), row, quint32(row * 10),
                      QStringLiteral("S%1").arg(row == 7 ? 1 : row));
    return rows;
}

inline VehicleReport vehicleAt(const QString& tripId, const QString& routeId, const QString& vehicleId,
                               std::optional<quint32> sequence, const QString& stopId = {},
                               VehicleStopStatus status = VehicleStopStatus::InTransitTo,
                               quint64 timestamp = 0)
{
    VehicleReport report;
    report.trip.tripId = tripId;
    report.trip.routeId = routeId;
    report.vehicleId = vehicleId;
    report.stopSequence = sequence;
    report.stopId = stopId;
    report.status = status;
    report.timestamp = timestamp;
    return report;
}

inline QByteArray readFixture(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// protoc --decode of bytes against the program's .proto: an independent decoder's text, or "" when it
// refuses them.
inline QString decodedByProtoc(const QByteArray& bytes)
{
    QProcess protoc;
    const QString proto = QStringLiteral(NUBARA_REALTIME_PROTO);
    protoc.start(QStringLiteral("protoc"),
                 {QStringLiteral("--proto_path=") + proto.left(proto.lastIndexOf(QLatin1Char('/'))),
                  QStringLiteral("--decode=transit_realtime.FeedMessage"), proto});
    if (!protoc.waitForStarted(30000))
        return {};
    protoc.write(bytes);
    protoc.closeWriteChannel();
    if (!protoc.waitForFinished(60000) || protoc.exitCode() != 0)
        return {};
    return QString::fromUtf8(protoc.readAllStandardOutput());
}
