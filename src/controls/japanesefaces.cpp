/*
 * Registers replacement families with Qt's font matching and reports which packages are needed for
 * replacements that are not installed.
 */
#include "japanesefaces.h"

#include <QFont>
#include <QFontDatabase>
#include <QString>

void installJapaneseFaceSubstitutes()
{
    // Qt turns to a substitute only when the requested family is missing, so an installed original
    // still wins.
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho"));
}

QStringList missingJapaneseFacePackages()
{
    struct Face
    {
        const char* family;
        const char* package;
    };
    static constexpr Face faces[] = {{"IPAGothic", "fonts-ipafont-gothic"},
                                     {"IPAPGothic", "fonts-ipafont-gothic"},
                                     {"IPAMincho", "fonts-ipafont-mincho"}};
    const QStringList installed = QFontDatabase::families();
    QStringList packages;
    for (const Face& face : faces) {
        const QString package = QString::fromLatin1(face.package);
        // Both Gothic faces come from one package, so lacking both still lists it once; case is
        // ignored in family names.
        if (!installed.contains(QString::fromLatin1(face.family), Qt::CaseInsensitive) &&
            !packages.contains(package))
            packages.append(package);
    }
    return packages;
}
