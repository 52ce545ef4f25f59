#pragma once

#include <QString>

// The settings of the board's pages and the timetable run, kept in a file of their own in the user's
// configuration folder (never in the settings file beside the executable).
struct RunSettings
{
    int pageSeconds = 4;                 // each page of ticket numbers above 70
    int speed = 1;                       // the run's speed: 1, 10 or 60
    bool boardClock = false;             // the run's clock on the board's clock cells
    QString chimeSound = bundledChime(); // the stop request's chime
    bool speakStopRequest = true;        // "つぎ、とまります" spoken after the chime

    // The sample chime: an installed copy's, else chime.wav in the current folder (the sample folder).
    static QString bundledChime();

    static QString defaultPath();
    static RunSettings load(const QString& path);
    bool save(const QString& path) const;
};
