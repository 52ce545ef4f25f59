/*
 * Maps two settings structs to keys in an ini file. Each struct has one table that pairs key names
 * with members, and both its load and its save go through that table, so a key added there is read
 * and written alike. The caller names the file and the group.
 */
#include "screensettings.h"

#include "scaledboardview.h"

#include "platform/inilayout.h"

#include <QStandardPaths>

namespace {

// Each role's keys, in its own group.
const IniLayout<ScreenSettings>& layout()
{
    // Built on first use and then shared. Zoom gets the range 1 to maxZoom, which is 4; screen
    // gets a floor of -1, since that value means the board's own screen.
    static const IniLayout<ScreenSettings> keys{
        iniKey("zoom", &ScreenSettings::zoom, IniRules::clamped(1, ScaledBoardView::maxZoom)),
        iniKey("fullScreen", &ScreenSettings::fullScreen),
        iniKey("screen", &ScreenSettings::screen, IniRules::atLeast(-1)),
        iniKey("publishAddress", &ScreenSettings::publishAddress),
    };
    return keys;
}

const IniLayout<MirrorPlace>& placeLayout()
{
    static const IniLayout<MirrorPlace> keys{
        iniKey("left", &MirrorPlace::left),
        iniKey("top", &MirrorPlace::top),
    };
    return keys;
}

} // namespace

QString ScreenSettings::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/board-screens.ini");
}

ScreenSettings ScreenSettings::load(const QString& path, const QString& group)
{
    return layout().load(path, group);
}

bool ScreenSettings::save(const QString& path, const QString& group) const
{
    return layout().save(path, *this, group);
}

MirrorPlace MirrorPlace::load(const QString& path, const QString& group)
{
    return placeLayout().load(path, group);
}

bool MirrorPlace::save(const QString& path, const QString& group) const
{
    return placeLayout().save(path, *this, group);
}
