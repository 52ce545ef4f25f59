/*
 * Keeps the ticket in an image of its own, which other code can draw into through picture(), and
 * repaints the widget from it. Resizing carries the old drawing over, and the right-click menu
 * copies the whole image to the clipboard.
 */
#include "ticketpreview.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

TicketPreview::TicketPreview(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_menu = new QMenu(QStringLiteral("MnuHide"), this);
    m_copy = m_menu->addAction(tr("コピー(&C)"));
    connect(m_copy, &QAction::triggered, this, &TicketPreview::copyToClipboard);
    m_picture = QImage(1, 1, QImage::Format_RGB32);
    m_picture.fill(Qt::white);
}

void TicketPreview::setPictureSize(int width, int height)
{
    // A QImage with a zero side is null and cannot be painted on, so the size is at least 1 by 1.
    width = std::max(width, 1);
    height = std::max(height, 1);
    QImage resized(width, height, QImage::Format_RGB32);
    resized.fill(Qt::white);
    QPainter painter(&resized);
    painter.drawImage(0, 0, m_picture);
    painter.end();
    m_picture = resized;
    resize(width, height);
    update();
}

void TicketPreview::clear()
{
    m_picture.fill(Qt::white);
}

void TicketPreview::copyToClipboard() const
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(m_picture);
}

void TicketPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // WA_OpaquePaintEvent means Qt clears nothing beforehand, so the whole widget must be covered
    // here.
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(0, 0, m_picture);
}

void TicketPreview::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        m_menu->popup(event->globalPosition().toPoint());
    QWidget::mousePressEvent(event);
}
