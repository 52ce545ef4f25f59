#pragma once

#include <QString>

// What the editor remembers between runs: the GTFS-JP import's folders and feed, in nubara-editor.conf
// of the user's configuration folder.
struct EditorSettings
{
    QString fareFolder;
    QString announcementFolder;
    QString feed; // the last feed imported from

    static QString defaultPath();
    static EditorSettings load(const QString& path);
    bool save(const QString& path) const;
};
