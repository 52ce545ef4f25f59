#include "uilanguage.h"

#include "inilayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include <cstring>

namespace {

const QString catalogPrefix = QStringLiteral("nubara_");
QString g_installedLanguage = QString::fromUtf16(UiLanguage::japanese);
// The translators of the installed language, removed when another is installed.
QList<QTranslator*> g_installedTranslators;

struct StoredLanguage
{
    QString language;
};

const IniLayout<StoredLanguage>& storedLayout()
{
    static const IniLayout<StoredLanguage> keys{iniKey("language", &StoredLanguage::language)};
    return keys;
}

// language.ini in the user's configuration folder.
QString storedFile()
{
    // A QSettings reads its file when made, so one of a name no file has gives the folder unopened.
    const QSettings probe(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("nubara"),
                          QStringLiteral("language-location"));
    return QFileInfo(probe.fileName()).dir().filePath(QStringLiteral("language.ini"));
}

// The installed catalogs first; the build's own folder lets an uninstalled build and its tests run.
QStringList catalogFolders()
{
    return {
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(NUBARA_TRANSLATIONS_FROM_BIN)),
        QStringLiteral(NUBARA_BUILD_TRANSLATIONS)};
}

QString catalogFile(const QString& language)
{
    for (const QString& folder : catalogFolders()) {
        const QString file = QDir(folder).filePath(catalogPrefix + language + QStringLiteral(".qm"));
        if (QFileInfo(file).isFile())
            return file;
    }
    return {};
}

void useTranslator(QTranslator* translator)
{
    QCoreApplication::installTranslator(translator);
    g_installedTranslators.append(translator);
}

// Each translator is taken out of the application before it is deleted; clearing the list
// afterwards keeps the next install from deleting it twice.
void removeTranslators()
{
    for (QTranslator* translator : std::as_const(g_installedTranslators)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    g_installedTranslators.clear();
}

// Qt's own texts are optional: when none can be loaded for the language, the translator is
// discarded and install() still succeeds.
void installQtTexts(QCoreApplication& app, const QString& language)
{
    auto* qtTexts = new QTranslator(&app);
    if (qtTexts->load(QStringLiteral("qtbase_") + language,
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        useTranslator(qtTexts);
    else
        delete qtTexts;
}

} // namespace

QString UiLanguage::fromArguments(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        // The first match wins. A --lang at the very end, with no value, gives the same empty
        // string as no option at all.
        if (std::strcmp(argv[i], "--lang") == 0)
            return i + 1 < argc ? QString::fromLocal8Bit(argv[i + 1]) : QString();
        if (std::strncmp(argv[i], "--lang=", 7) == 0)
            return QString::fromLocal8Bit(argv[i] + 7);
    }
    return {};
}

QString UiLanguage::chosen(int argc, char** argv)
{
    const QString asked = fromArguments(argc, argv);
    // Not checked against available(), unlike the stored choice: an unknown language comes back as
    // it was typed, and install() refuses it.
    if (!asked.isEmpty())
        return asked;
    const QString kept = stored();
    return available().contains(kept) ? kept : QString::fromUtf16(japanese);
}

QString UiLanguage::stored()
{
    return storedLayout().load(storedFile()).language;
}

bool UiLanguage::store(const QString& language)
{
    return storedLayout().save(storedFile(), StoredLanguage{language});
}

QStringList UiLanguage::available()
{
    QStringList languages{QString::fromUtf16(japanese)};
    for (const QString& folder : catalogFolders()) {
        const QStringList files =
            QDir(folder).entryList({catalogPrefix + QStringLiteral("*.qm")}, QDir::Files, QDir::Name);
        for (const QString& file : files) {
            // "nubara_en.qm" loses the 7 characters of the prefix and the 3 of the ending, which
            // leaves "en"; a language found in both folders is listed once.
            const QString language = file.mid(catalogPrefix.size()).chopped(3);
            if (!languages.contains(language))
                languages.append(language);
        }
    }
    return languages;
}

QString UiLanguage::nativeName(const QString& language)
{
    const QLocale locale(language);
    // Qt names English by its American variant; a language list shows the language.
    if (locale.language() == QLocale::English)
        return QStringLiteral("English");
    const QString name = locale.nativeLanguageName();
    return name.isEmpty() ? language : name;
}

bool UiLanguage::install(QCoreApplication& app, const QString& language)
{
    if (language == QString::fromUtf16(japanese)) {
        removeTranslators();
        QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
        installQtTexts(app, language);
        g_installedLanguage = language;
        return true;
    }
    const QString file = catalogFile(language);
    auto* catalog = new QTranslator(&app);
    // The catalog is loaded before the old translators go, so that a failure leaves the running
    // language untouched.
    if (file.isEmpty() || !catalog->load(file)) {
        delete catalog;
        return false;
    }
    removeTranslators();
    useTranslator(catalog);
    // Qt searches the translator installed last first, so Qt's texts are asked before the catalog.
    installQtTexts(app, language);
    QLocale::setDefault(QLocale(language));
    g_installedLanguage = language;
    return true;
}

QString UiLanguage::current()
{
    return g_installedLanguage;
}
