/*
 * Loads and saves the editor's settings through one table that ties each INI key to a field, so
 * that load() and save() agree on the keys.
 */
#include "editorsettings.h"

#include "platform/inilayout.h"

#include <QStandardPaths>

namespace {

// Built at the first call and shared afterwards. A field without an entry here is neither loaded
// nor saved.
const IniLayout<EditorSettings>& layout()
{
    static const IniLayout<EditorSettings> keys{
        iniKey("import/fareFolder", &EditorSettings::fareFolder),
        iniKey("import/announcementFolder", &EditorSettings::announcementFolder),
        iniKey("import/feed", &EditorSettings::feed),
    };
    return keys;
}

} // namespace

QString EditorSettings::defaultPath()
{
    // Where the editor's settings always were: QSettings' own file of "nubara" "nubara-editor".
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/nubara/nubara-editor.conf");
}

EditorSettings EditorSettings::load(const QString& path)
{
    return layout().load(path);
}

bool EditorSettings::save(const QString& path) const
{
    return layout().save(path, *this);
}
