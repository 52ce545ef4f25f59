#include "voicesettings.h"

#include "platform/inifile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

VoiceSettings VoiceSettings::clamped() const
{
    VoiceSettings v = *this;
    v.rate = std::clamp(v.rate, MinRate, MaxRate);
    v.pitch = std::clamp(v.pitch, 0, MaxPitch);
    v.volume = std::clamp(v.volume, 0, MaxVolume);
    // A variant names a file of espeak-ng's data; keep it a plain name.
    static const QString allowed =
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-");
    if (v.variant.size() > 40 ||
        std::any_of(v.variant.begin(), v.variant.end(), [](QChar c) { return !allowed.contains(c); }))
        v.variant.clear();
    return v;
}

QString VoiceSettings::defaultFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/voice.ini");
}

VoiceSettings VoiceSettings::load(const QString& file)
{
    VoiceSettings v;
    if (file.isEmpty() || !QFileInfo::exists(file) || !IniFile::isUsable(file))
        return v;
    QSettings ini(file, QSettings::IniFormat);
    v.variant = ini.value(QStringLiteral("voice/variant"), v.variant).toString();
    v.rate = ini.value(QStringLiteral("voice/rate"), v.rate).toInt();
    v.pitch = ini.value(QStringLiteral("voice/pitch"), v.pitch).toInt();
    v.volume = ini.value(QStringLiteral("voice/volume"), v.volume).toInt();
    return v.clamped();
}

bool VoiceSettings::save(const QString& file) const
{
    if (file.isEmpty() || !QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    const VoiceSettings v = clamped();
    return IniFile::save(file, [&v](QSettings& ini) {
        ini.setValue(QStringLiteral("voice/variant"), v.variant);
        ini.setValue(QStringLiteral("voice/rate"), v.rate);
        ini.setValue(QStringLiteral("voice/pitch"), v.pitch);
        ini.setValue(QStringLiteral("voice/volume"), v.volume);
    });
}
