#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>

namespace Gtfs {

// The text files a feed is made of, by file name.
using FeedFiles = QHash<QString, QByteArray>;

// Takes each piece of a file in turn; false stops the reading.
using PieceHandler = std::function<bool(QByteArrayView piece)>;

// The files of a feed (a zip file, a folder or files in memory), read in pieces so that a large file
// never has to be in memory at once.
class FeedArchive
{
  public:
    // The named files that exist in the zip file or folder at path; error "PATH: reason".
    static std::unique_ptr<FeedArchive> open(const QString& path, const QStringList& names, QString* error);
    // The same from the bytes of a zip file; label names the zip in errors.
    static std::unique_ptr<FeedArchive> fromZipData(const QByteArray& zip, const QString& label,
                                                    const QStringList& names, QString* error);
    static std::unique_ptr<FeedArchive> fromFiles(FeedFiles files);

    virtual ~FeedArchive() = default;
    virtual bool contains(const QString& name) const = 0;
    // The size of the file's text; 0 when it is not in the feed.
    virtual qint64 size(const QString& name) const = 0;
    // Hands the file to handle piece by piece. False: a read error (*error "NAME: reason") or the
    // handler stopped (error left empty).
    virtual bool read(const QString& name, const PieceHandler& handle, QString* error) const = 0;
};

} // namespace Gtfs
