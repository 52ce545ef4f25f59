#pragma once

#include <QString>

#include <optional>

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
    bool save(const QString& path, const QString& group) const;
};

// Where a mirror's board stood, in the mirror's group of the same file; none until it was first closed.
struct MirrorPlace
{
    std::optional<int> left;
    std::optional<int> top;

    static MirrorPlace load(const QString& path, const QString& group);
    bool save(const QString& path, const QString& group) const;
};
