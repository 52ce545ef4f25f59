/*
 * Fills the translated version box text with the model, the three-part program version and the
 * closing year.
 */
#include "versiontext.h"

#include <QCoreApplication>

QString versionText(const QString& model, int year)
{
    const QString version = QStringLiteral("%1.%2.%3")
                                .arg(NUBARA_VERSION_MAJOR)
                                .arg(NUBARA_VERSION_MINOR)
                                .arg(NUBARA_VERSION_PATCH);
    // One arg call fills the three markers in a single pass, so a %2 in the model name stays as it
    // is.
    return QCoreApplication::translate("VersionText", "機種：%1\r\n"
                                                      "バージョン：%2  ServiceRelease 1\r\n"
                                                      "\r\n"
                                                      "配布：ヌバラ開発チーム\r\n"
                                                      "開発：ヌバラ開発チーム 2007-%3\r\n")
        .arg(model, version, QString::number(year));
}
