/*
 * Runs the two kinds of mirror, one in a window and one served over HTTP. MirrorProgram sets up a
 * board of its own and lets BoardScreens show it and follow the console named in the options; its
 * place is loaded on construction and saved on destruction. WebMirrorProgram starts a WebMirror
 * and hands back the address to open. Each constructor needs its own option, mirror or webMirror,
 * to be set, as it is read unchecked.
 */
#include "mirrorprogram.h"

#include "board/form1.h"
#include "mirror/boardscreens.h"
#include "mirror/scaledboardview.h"
#include "mirror/screensettings.h"
#include "web/webmirror.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHostAddress>
#include <QScreen>
#include <QUrl>

namespace {

// The space left between the console's board and a mirror that has no saved place.
constexpr int kGap = 8;

} // namespace

MirrorProgram::MirrorProgram(const StartOptions& options, const QString& screenSettingsPath)
    : m_options(options),
      m_settingsPath(screenSettingsPath.isEmpty() ? ScreenSettings::defaultPath() : screenSettingsPath),
      m_group(BoardScreens::mirrorGroup(*options.mirror)), m_board(std::make_unique<Form1>())
{
    m_board->setWindowTitle(QCoreApplication::translate("MirrorProgram", "ヌバラ ミラー"));
    m_board->useBuiltInPanel();
    // The view opens where the board stands.
    m_board->move(startPlace());
    m_screens = std::make_unique<BoardScreens>(*m_board, BoardScreens::Role::Mirror, m_settingsPath, m_group);
    // exit, not quit: quit asks the window to close, and a mirror's window answers with another quit.
    QObject::connect(
        m_screens.get(), &BoardScreens::closeRequested, QCoreApplication::instance(),
        [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    // A failure is only logged and the mirror keeps running. The "%s" keeps a percent sign in the
    // reason from being read as a format.
    QObject::connect(m_screens.get(), &BoardScreens::failed, m_screens.get(),
                     [](const QString& reason) { qWarning("%s", qPrintable(reason)); });
}

MirrorProgram::~MirrorProgram()
{
    // The place is read from the board, so it is saved while the screens still keep board and view
    // together. The screens work on that board and are therefore dropped before it goes.
    savePlace();
    m_screens.reset();
}

QPoint MirrorProgram::startPlace() const
{
    // A saved place counts only with both coordinates; with one missing, the place is worked out
    // afresh.
    const MirrorPlace place = MirrorPlace::load(m_settingsPath, m_group);
    if (place.left && place.top)
        return {*place.left, *place.top};
    // The console's zoom is read from its own group in the same file, to know how wide its board
    // is drawn.
    const ScreenSettings console = ScreenSettings::load(m_settingsPath, BoardScreens::consoleGroup());
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint corner = screen ? screen->availableGeometry().topLeft() : QPoint();
    // Just right of a console board standing in the screen's corner: a board 400 wide at zoom 2
    // would give 400 * 2 + 8 = 808. Without a screen the corner is 0, 0.
    return corner + QPoint(Form1::boardWidth * console.zoom + kGap, 0);
}

void MirrorProgram::savePlace() const
{
    // The board follows the view while it is in a window, and keeps that place in full screen.
    MirrorPlace{m_board->x(), m_board->y()}.save(m_settingsPath, m_group);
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

// Returns the page's address, or an empty string when listening failed, with the reason in error.
QString WebMirrorProgram::start(QString* error)
{
    const QHostAddress host(m_options.listenHost);
    // The address is built from the port that listen() returned, not from the one asked for.
    const quint16 port = m_web->listen(host, quint16(m_options.listenPort), error);
    if (port == 0)
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    // QUrl adds the brackets that an IPv6 host needs in an address.
    url.setHost(host.toString());
    url.setPort(port);
    url.setPath(QStringLiteral("/"));
    return url.toString();
}
