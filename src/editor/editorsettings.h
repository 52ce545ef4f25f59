#pragma once

#include <QString>

#include <optional>

// What the editor remembers between runs: the GTFS-JP import's folders and feed, in nubara-editor.conf
// of the user's configuration folder.
struct EditorSettings
{
    QString fareFolder;
    QString announcementFolder;
    std::optional<QString> feed; // the last feed imported from; none before the first

    static QString defaultPath();
    static EditorSettings load(const QString& path);
    bool save(const QString& path) const;
};
