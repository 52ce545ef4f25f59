/*
 * Gathers signs that a board's look may have changed, from property signals and an event filter on
 * the form and its widgets. These go through poke(), which starts a zero-delay timer, so many
 * changes end in one changed(). A second, repeating timer emits changed() regardless.
 */
#include "boardwatcher.h"

#include "board/form1.h"
#include "controls/chimeictl_dx.h"
#include "controls/m_degit.h"

#include <QEvent>

namespace {

constexpr int netIntervalMs = 1000;

} // namespace

BoardWatcher::BoardWatcher(Form1& form, QObject* parent) : QObject(parent), m_form(form)
{
    m_burst.setSingleShot(true);
    m_burst.setInterval(0);
    connect(&m_burst, &QTimer::timeout, this, &BoardWatcher::changed);
    m_net.setInterval(netIntervalMs);
    connect(&m_net, &QTimer::timeout, this, &BoardWatcher::changed);
    m_net.start();

    // This finds the cells and widgets that exist now, so the form must be fully built before the
    // watcher is created.
    for (M_Degit* cell : form.findChildren<M_Degit*>())
        connect(cell, &M_Degit::propertyChanged, this, &BoardWatcher::poke);
    connect(form.ChimeiCtl(), &ChimeiCtl_DX::propertyChanged, this, &BoardWatcher::poke);
    form.installEventFilter(this);
    for (QWidget* child : form.findChildren<QWidget*>())
        child->installEventFilter(this);
    m_stripText = form.ChimeiCtl()->shownText();
}

void BoardWatcher::poke()
{
    // A running timer already covers this change.
    if (!m_burst.isActive())
        m_burst.start();
}

bool BoardWatcher::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Paint:
        if (watched == m_form.ChimeiCtl()) {
            // A scroll repaints often; only another name matters (property changes come as signals).
            const QString& shown = m_form.ChimeiCtl()->shownText();
            if (shown == m_stripText)
                break;
            m_stripText = shown;
        }
        poke();
        break;
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::Move:
    case QEvent::Resize:
        // Moving, resizing, showing or hiding the form itself leaves the board's content alone, so
        // only its children count.
        if (watched != &m_form)
            poke();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
