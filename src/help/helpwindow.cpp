/*
 * Shows HTML pages compiled into the program in a text browser that fills its own top-level
 * window. The language picks the home page once, at construction; present() goes back to that page
 * before raising the window.
 */
#include "helpwindow.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

// Q_INIT_RESOURCE has to be used outside any namespace, hence this free function. It registers the
// pages even when they are linked in from a static library.
static void initHelpResources()
{
    Q_INIT_RESOURCE(help);
}

HelpWindow::HelpWindow(const QString& language, QWidget* parent)
    : QWidget(parent, Qt::Window), m_browser(new QTextBrowser(this)), m_home(pageUrl(language))
{
    initHelpResources();
    setObjectName(QStringLiteral("HelpWindow"));
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    m_browser->setOpenExternalLinks(false);
    m_browser->setOpenLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    // Connected before the first setSource() below, so that the home page sets the window title
    // too.
    connect(m_browser, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(m_browser->documentTitle()); });
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    m_browser->setSource(m_home);
    resize(800, 680);
}

QUrl HelpWindow::pageUrl(const QString& language)
{
    const QString page =
        language == QLatin1String("en") ? QStringLiteral("help-en.html") : QStringLiteral("help-ja.html");
    return QUrl(QStringLiteral("qrc:/help/") + page);
}

void HelpWindow::present()
{
    // A reader who followed a link comes back to the home page; one still on it keeps the place
    // scrolled to.
    if (m_browser->source() != m_home)
        m_browser->setSource(m_home);
    show();
    raise();
    activateWindow();
}
