#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace Gtfs {

// The text files a feed is made of, by file name; the files of a zip or of a folder.
using FeedFiles = QHash<QString, QByteArray>;

// Files larger than this are refused rather than read into memory.
constexpr qint64 MaxFeedFileBytes = 512ll * 1024 * 1024;

// Reads the named files that exist in the zip file or folder at path; error "PATH: reason".
std::optional<FeedFiles> readFeedFiles(const QString& path, const QStringList& names, QString* error);
// The same from the bytes of a zip file; label names the zip in errors.
std::optional<FeedFiles> readZipFiles(const QByteArray& zip, const QString& label, const QStringList& names,
                                      QString* error);

} // namespace Gtfs
