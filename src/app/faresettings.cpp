#include "faresettings.h"

#include <QSettings>
#include <QStandardPaths>

QString FareSettings::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/fares.ini");
}

FareSettings FareSettings::load(const QString& path)
{
    QSettings file(path, QSettings::IniFormat);
    FareSettings s;
    const int unit = file.value(QStringLiteral("child/unit"), s.childUnit).toInt();
    s.childUnit = unit == 1 || unit == 5 ? unit : 10;
    return s;
}

void FareSettings::save(const QString& path) const
{
    QSettings file(path, QSettings::IniFormat);
    file.setValue(QStringLiteral("child/unit"), childUnit);
    file.sync();
}
