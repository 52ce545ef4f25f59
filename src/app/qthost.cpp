/*
 * Shows the core's messages and gives events their turn while the core works or waits.
 */
#include "qthost.h"

#include "sound/eventwait.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <utility>

QString QtHost::title()
{
    return QCoreApplication::translate("QtHost", "ヌバラ");
}

void QtHost::showMessage(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, title(), text, QMessageBox::Ok, m_owner);
    // The note is taken out before exec, so a message raised while this box is open does not
    // repeat it.
    box.setInformativeText(std::exchange(m_note, QString()));
    box.exec();
}

void QtHost::yield()
{
    QCoreApplication::processEvents();
}

void QtHost::sleep(int ms)
{
    waitExcludingInput(ms);
}
