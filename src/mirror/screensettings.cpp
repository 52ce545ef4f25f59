#include "screensettings.h"

#include "scaledboardview.h"

#include "platform/inifile.h"

#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

QString ScreenSettings::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/board-screens.ini");
}

ScreenSettings ScreenSettings::load(const QString& path, const QString& group)
{
    ScreenSettings s;
    if (!IniFile::isUsable(path))
        return s;
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup(group);
    s.zoom = std::clamp(file.value(QStringLiteral("zoom"), 1).toInt(), 1, ScaledBoardView::maxZoom);
    s.fullScreen = file.value(QStringLiteral("fullScreen"), false).toBool();
    s.screen = std::max(-1, file.value(QStringLiteral("screen"), -1).toInt());
    s.publishAddress = file.value(QStringLiteral("publishAddress")).toString();
    return s;
}

void ScreenSettings::save(const QString& path, const QString& group) const
{
    IniFile::save(path, [this, &group](QSettings& file) {
        file.beginGroup(group);
        file.setValue(QStringLiteral("zoom"), zoom);
        file.setValue(QStringLiteral("fullScreen"), fullScreen);
        file.setValue(QStringLiteral("screen"), screen);
        file.setValue(QStringLiteral("publishAddress"), publishAddress);
    });
}
