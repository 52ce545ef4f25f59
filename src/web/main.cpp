// nubara-webmirror: a published board as a web page, without a window or a display.
#include "webmirror.h"
#include "webmirroroptions.h"

#include "platform/endsignals.h"
#include "platform/uilanguage.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QUrl>

#include <cstdio>

int main(int argc, char** argv)
{
    EndSignals::catchEarly();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("nubara"));
    if (!UiLanguage::install(app, UiLanguage::chosen(argc, argv)))
        UiLanguage::install(app, QString::fromUtf16(UiLanguage::japanese));
    QString error;
    const std::optional<WebMirrorOptions> options =
        WebMirrorOptions::parse(QCoreApplication::arguments(), &error);
    if (!options) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    if (!options->help.isEmpty()) {
        std::fputs(qPrintable(options->help), stdout);
        return 0;
    }
    WebMirror web(options->address);
    QObject::connect(&web, &WebMirror::failed, &web,
                     [](const QString& reason) { std::fprintf(stderr, "%s\n", qPrintable(reason)); });
    const QHostAddress host(options->listenHost);
    const quint16 port = web.listen(host, quint16(options->listenPort), &error);
    if (port == 0) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host.toString());
    url.setPort(port);
    url.setPath(QStringLiteral("/"));
    std::printf("%s\n", qPrintable(url.toString()));
    std::fflush(stdout);
    EndSignals ending;
    ending.arm([] { QCoreApplication::quit(); });
    return app.exec();
}
