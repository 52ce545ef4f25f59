#include "runsettings.h"

#include "platform/inifile.h"

#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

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
    RunSettings s;
    if (!IniFile::isUsable(path))
        return s;
    QSettings file(path, QSettings::IniFormat);
    s.pageSeconds = std::clamp(file.value(QStringLiteral("pages/seconds"), s.pageSeconds).toInt(), 1, 60);
    const int speed = file.value(QStringLiteral("run/speed"), s.speed).toInt();
    s.speed = speed == 10 || speed == 60 ? speed : 1;
    s.boardClock = file.value(QStringLiteral("run/boardClock"), s.boardClock).toBool();
    s.chimeSound = file.value(QStringLiteral("run/chimeSound"), s.chimeSound).toString();
    s.speakStopRequest = file.value(QStringLiteral("run/speakStopRequest"), s.speakStopRequest).toBool();
    return s;
}

void RunSettings::save(const QString& path) const
{
    IniFile::save(path, [this](QSettings& file) {
        file.setValue(QStringLiteral("pages/seconds"), pageSeconds);
        file.setValue(QStringLiteral("run/speed"), speed);
        file.setValue(QStringLiteral("run/boardClock"), boardClock);
        file.setValue(QStringLiteral("run/chimeSound"), chimeSound);
        file.setValue(QStringLiteral("run/speakStopRequest"), speakStopRequest);
    });
}
