/*
 * Keeps the run settings in an ini file through one table that ties each key to a field and, for
 * two numbers, to the values it may take. load and save both go through that table, so they agree
 * on keys and rules.
 */
#include "runsettings.h"

#include "platform/inilayout.h"

#include <QStandardPaths>

namespace {

const IniLayout<RunSettings>& layout()
{
    // Built once, at the first load or save. A field without an entry here is neither written nor
    // read back.
    static const IniLayout<RunSettings> keys{
        iniKey("pages/seconds", &RunSettings::pageSeconds, IniRules::clamped(1, 60)),
        iniKey("run/speed", &RunSettings::speed, IniRules::oneOf({1, 10, 60})),
        iniKey("run/boardClock", &RunSettings::boardClock),
        iniKey("run/chimeSound", &RunSettings::chimeSound),
        iniKey("run/speakStopRequest", &RunSettings::speakStopRequest),
    };
    return keys;
}

} // namespace

QString RunSettings::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/run.ini");
}

QString RunSettings::bundledChime()
{
    const QString installed = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                     QStringLiteral("nubara/samples/chime.wav"));
    return installed.isEmpty() ? QStringLiteral("chime.wav") : installed;
}

RunSettings RunSettings::load(const QString& path)
{
    return layout().load(path);
}

bool RunSettings::save(const QString& path) const
{
    return layout().save(path, *this);
}
