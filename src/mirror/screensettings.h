#pragma once

#include <QString>

// How the board is shown on screen, kept in a settings file of its own in the user's configuration
// folder (never in the settings file beside the executable). Each role (the console's board, a mirror
// of a name) has its own group.
struct ScreenSettings
{
    int zoom = 1;
    bool fullScreen = false;
    int screen = -1;        // -1: the board's own screen
    QString publishAddress; // last address chosen for publishing; only a suggestion

    static QString defaultPath();
    static ScreenSettings load(const QString& path, const QString& group);
    void save(const QString& path, const QString& group) const;
};
