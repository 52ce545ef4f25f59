#include "versiontext.h"

QString versionText(const QString& model, int year)
{
    const QString crlf = QStringLiteral("\r\n");
    const QString version = QStringLiteral("%1.%2.%3")
                                .arg(NUBARA_VERSION_MAJOR)
                                .arg(NUBARA_VERSION_MINOR)
                                .arg(NUBARA_VERSION_PATCH);
    return QStringLiteral("機種：") + model + crlf + QStringLiteral("バージョン：") + version +
           QStringLiteral("  ServiceRelease 1") + crlf + crlf + QStringLiteral("配布：ヌバラ開発チーム") +
           crlf + QStringLiteral("開発：ヌバラ開発チーム 2007-") + QString::number(year) + crlf;
}
