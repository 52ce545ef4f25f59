/*
 * Loads and saves the child fare's unit through one key table, so reading and writing share the
 * same key and rule.
 */
#include "faresettings.h"

#include "platform/inilayout.h"

#include <QStandardPaths>

namespace {

const IniLayout<FareSettings>& layout()
{
    // Built at the first call and shared by all later ones.
    static const IniLayout<FareSettings> keys{
        iniKey("child/unit", &FareSettings::childUnit, IniRules::oneOf({1, 5, 10})),
    };
    return keys;
}

} // namespace

QString FareSettings::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/fares.ini");
}

FareSettings FareSettings::load(const QString& path)
{
    return layout().load(path);
}

bool FareSettings::save(const QString& path) const
{
    return layout().save(path, *this);
}
