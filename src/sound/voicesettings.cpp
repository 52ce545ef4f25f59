/*
 * Ties the voice fields to their ini keys and brings the values into range on both load and save,
 * so that neither an edited file nor a caller's unchecked values get past the limits.
 */
#include "voicesettings.h"

#include "platform/inilayout.h"

#include <QStandardPaths>

#include <algorithm>

namespace {

const IniLayout<VoiceSettings>& layout()
{
    // Built on first use and shared by load and save, so both go by the same keys.
    static const IniLayout<VoiceSettings> keys{
        iniKey("voice/variant", &VoiceSettings::variant),
        iniKey("voice/rate", &VoiceSettings::rate),
        iniKey("voice/pitch", &VoiceSettings::pitch),
        iniKey("voice/volume", &VoiceSettings::volume),
    };
    return keys;
}

} // namespace

VoiceSettings VoiceSettings::clamped() const
{
    VoiceSettings v = *this;
    v.rate = std::clamp(v.rate, MinRate, MaxRate);
    v.pitch = std::clamp(v.pitch, 0, MaxPitch);
    v.volume = std::clamp(v.volume, 0, MaxVolume);
    // A variant names a file of espeak-ng's data; keep it a plain name.
    static const QString allowed =
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-");
    // One character outside the list, or a length over 40, drops the whole name rather than
    // trimming it: "../f2" becomes empty, which means the plain voice.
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
    return layout().load(file).clamped();
}

bool VoiceSettings::save(const QString& file) const
{
    return layout().save(file, clamped());
}
