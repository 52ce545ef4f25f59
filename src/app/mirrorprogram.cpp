/*
 * Runs the two programs that show a board published elsewhere, one in a window and one as a web
 * page. The constructors build the parts and connect their failure signals to warnings; nothing is
 * followed or served on request until start().
 */
#include "mirrorprogram.h"

#include "board/form1.h"
#include "mirror/boardscreens.h"
#include "mirror/scaledboardview.h"
#include "mirror/screensettings.h"
#include "web/webmirror.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QUrl>

// options.mirror has to hold a value, since it is dereferenced here and in start() without a test.
MirrorProgram::MirrorProgram(const StartOptions& options, const QString& screenSettingsPath)
    : m_options(options), m_board(std::make_unique<Form1>())
{
    m_board->setWindowTitle(QCoreApplication::translate("MirrorProgram", "ヌバラ ミラー"));
    m_board->useBuiltInPanel();
    m_screens = std::make_unique<BoardScreens>(*m_board, BoardScreens::Role::Mirror,
                                               screenSettingsPath.isEmpty() ? ScreenSettings::defaultPath()
                                                                            : screenSettingsPath,
                                               BoardScreens::mirrorGroup(*options.mirror));
    // Queued, so the quit happens after the code that emitted the signal has returned.
    QObject::connect(m_screens.get(), &BoardScreens::closeRequested, QCoreApplication::instance(),
                     &QCoreApplication::quit, Qt::QueuedConnection);
    QObject::connect(m_screens.get(), &BoardScreens::failed, m_screens.get(),
                     [](const QString& reason) { qWarning("%s", qPrintable(reason)); });
}

MirrorProgram::~MirrorProgram()
{
    // The screens were given a reference to the board, so they go first.
    m_screens.reset();
}

void MirrorProgram::start()
{
    m_screens->start(m_options.zoom, m_options.fullScreenOn);
    m_screens->follow(*m_options.mirror);
}

WebMirrorProgram::WebMirrorProgram(const StartOptions& options)
    : m_options(options), m_web(std::make_unique<WebMirror>(*options.webMirror))
{
    QObject::connect(m_web.get(), &WebMirror::failed, m_web.get(),
                     [](const QString& reason) { qWarning("%s", qPrintable(reason)); });
}

WebMirrorProgram::~WebMirrorProgram() = default;

QString WebMirrorProgram::start(QString* error)
{
    const QHostAddress host(m_options.listenHost);
    // The address is built from the port that listen() returns, not from the one asked for. Zero
    // means failure, and the empty string then tells the caller to look at error.
    const quint16 port = m_web->listen(host, quint16(m_options.listenPort), error);
    if (port == 0)
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host.toString());
    url.setPort(port);
    url.setPath(QStringLiteral("/"));
    return url.toString();
}
