/*
 * Builds feeds for the tests: a small one in memory as a map from file name to bytes, and writers
 * that put such a map on disk as a zip archive or a folder. A test takes its own copy of the map,
 * changes or removes single tables, and hands it to the importer directly or by way of a writer.
 * The path of a larger sample feed comes from a macro set at build time.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QString>

#include <zip.h>

// The files of a small feed: route R, trip T1 over stops S1 (zone A, below the station ST), S2 (B),
// S3 (C); trip T2 over S1 and S2. Fares A-B 100, A-C 150, B-C 120.
inline QHash<QString, QByteArray> smallFeed()
{
    // S1 and its station ST have different names, so a test can tell which one an import used: 駅前
    // is the station's, 駅前1番のりば the platform's.
    return {
        {QStringLiteral("stops.txt"), QStringLiteral("stop_id,stop_name,zone_id,parent_station\n"
                                                     "ST,駅前,,\n"
                                                     "S1,駅前1番のりば,A,ST\n"
                                                     "S2,市役所,B,\n"
                                                     "S3,終点町,C,\n")
                                          .toUtf8()},
        {QStringLiteral("routes.txt"), QStringLiteral("route_id,route_short_name,route_long_name\n"
                                                      "R,1,本線\n")
                                           .toUtf8()},
        {QStringLiteral("trips.txt"), QStringLiteral("route_id,trip_id,trip_headsign\n"
                                                     "R,T1,終点町\n"
                                                     "R,T2,市役所\n")
                                          .toUtf8()},
        {QStringLiteral("stop_times.txt"), QByteArray("trip_id,stop_id,stop_sequence\n"
                                                      "T1,S1,1\n"
                                                      "T1,S2,2\n"
                                                      "T1,S3,3\n"
                                                      "T2,S1,1\n"
                                                      "T2,S2,2\n")},
        {QStringLiteral("fare_attributes.txt"), QByteArray("fare_id,price\n"
                                                           "F100,100\n"
                                                           "F120,120\n"
                                                           "F150,150\n")},
        {QStringLiteral("fare_rules.txt"), QByteArray("fare_id,route_id,origin_id,destination_id\n"
                                                      "F100,R,A,B\n"
                                                      "F150,R,A,C\n"
                                                      "F120,R,B,C\n")},
    };
}

// Writes the files into a zip file at path, under prefix ("" or "folder/").
inline bool writeZip(const QString& path, const QHash<QString, QByteArray>& files,
                     const QString& prefix = QString())
{
    int code = 0;
    // ZIP_TRUNCATE drops what an archive already at path holds, so no entry of an earlier call
    // remains.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        return false;
    for (auto it = files.begin(); it != files.end(); ++it) {
        // The source only points at the bytes, and the last argument 0 keeps libzip from freeing
        // them. libzip reads them in zip_close, so files must stay unchanged until then.
        zip_source_t* source =
            zip_source_buffer(archive, it.value().constData(), zip_uint64_t(it.value().size()), 0);
        if (!source ||
            zip_file_add(archive, (prefix + it.key()).toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            // The archive owns a source once zip_file_add has succeeded; until then it is freed
            // here. A null source is accepted. zip_discard then closes the archive without writing
            // it.
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    // The entries are written only now, so a full disk or a bad path can still show up as a
    // failure here.
    return zip_close(archive) == 0;
}

// Writes each entry as a file of its own below path, creating the folder if needed. Files already
// there under other names are left alone, so a folder in use can be given.
inline bool writeFolder(const QString& path, const QHash<QString, QByteArray>& files)
{
    if (!QDir().mkpath(path))
        return false;
    for (auto it = files.begin(); it != files.end(); ++it) {
        QFile file(QDir(path).filePath(it.key()));
        // A short write counts as a failure too, hence the comparison with the full size.
        if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size())
            return false;
    }
    return true;
}

inline QString sampleFeed()
{
    // QStringLiteral needs a string literal, so the macro has to expand to a path with its quotes.
    return QStringLiteral(NUBARA_GTFS_SAMPLE);
}
