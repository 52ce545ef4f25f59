#pragma once

#include <QString>

// The voice the speech engine speaks with, kept in a small file of the user's configuration folder.
struct VoiceSettings
{
    QString variant;  // espeak-ng voice variant ("f2", "m3", ...); empty: the plain voice
    int rate = 175;   // words per minute, 80..450
    int pitch = 50;   // 0..99
    int volume = 100; // 0..200

    static constexpr int MinRate = 80;
    static constexpr int MaxRate = 450;
    static constexpr int MaxPitch = 99;
    static constexpr int MaxVolume = 200;

    // Values out of range are brought into it.
    VoiceSettings clamped() const;
    bool operator==(const VoiceSettings&) const = default;

    // QStandardPaths::AppConfigLocation + "/voice.ini".
    static QString defaultFile();
    // Defaults for a missing or unreadable file.
    static VoiceSettings load(const QString& file);
    bool save(const QString& file) const;
};
