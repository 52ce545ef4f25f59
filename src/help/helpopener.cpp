/*
 * Makes the help window at the first open, from the help key or a direct call, and presents that
 * same window afterwards.
 */
#include "helpopener.h"

#include "helpwindow.h"

#include <QKeySequence>
#include <QShortcut>

HelpOpener::HelpOpener(const QString& language, QObject* parent) : QObject(parent), m_language(language) {}

// Defined here, where HelpWindow is a complete type, as the unique_ptr needs for deleting it.
HelpOpener::~HelpOpener() = default;

void HelpOpener::addWindow(QWidget* window)
{
    auto* shortcut = new QShortcut(QKeySequence::HelpContents, window);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &HelpOpener::open);
}

void HelpOpener::open()
{
    const bool first = !m_window;
    if (first)
        m_window = std::make_unique<HelpWindow>(m_language);
    m_window->present();
    // The callback may restack the windows, so the help window is raised once more after it.
    if (first && m_firstShown) {
        m_firstShown(*m_window);
        m_window->raise();
    }
}
