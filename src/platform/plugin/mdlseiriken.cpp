/*
 * Serves callers that know a ticket template only by its path: each function parses the file, then
 * copies data out, fills a widget or draws. Nothing is cached between calls, so each one sees the
 * file as it is at that moment. Arguments are checked before the file is read, and outputs are
 * touched only after the template has parsed.
 */
#include "mdlseiriken.h"

#include "platform/encoding.h"
#include "platform/plugin/ticketrenderer.h"
#include "platform/plugin/tickettemplate.h"

#include <QComboBox>
#include <QPainter>
#include <QPlainTextEdit>

int NB4_GetPlgInfo(const QString& path, PluginInfo* info)
{
    if (!info)
        return 0;
    const TicketTemplateResult read = readTicketTemplateFile(path);
    if (!read.ticket)
        return 0;
    *info = read.ticket->info;
    return 1;
}

int NB4_SetPlgComment(const QString& path, QPlainTextEdit* box)
{
    if (!box)
        return 0;
    const TicketTemplateResult read = readTicketTemplateFile(path);
    if (!read.ticket)
        return 0;
    box->setPlainText(read.ticket->comment);
    return 1;
}

int NB4_SetCorpAddList(const QString& path, QComboBox* list)
{
    if (!list)
        return 0;
    const TicketTemplateResult read = readTicketTemplateFile(path);
    if (!read.ticket)
        return 0;
    // Entries are appended to what the list already holds; it is not cleared here.
    for (const TicketCompany& company : read.ticket->companies)
        list->addItem(company.name);
    // A valid template without companies also gives 0, so 0 alone does not mean a bad file.
    return int(read.ticket->companies.size());
}

int NB4_DrawSeiriken(const QString& path, QPaintDevice* device, const QByteArray& chimei,
                     const QByteArray& date, const QByteArray& time, int32_t routeCode, int16_t seiriNum,
                     int16_t position, int16_t company)
{
    // Qt allows one active painter per device, so a device already being painted is refused before
    // a second one is started.
    if (!device || device->width() <= 0 || device->height() <= 0 || device->paintingActive())
        return 0;
    const TicketTemplateResult read = readTicketTemplateFile(path);
    if (!read.ticket)
        return 0;
    const TicketTemplate& ticket = *read.ticket;
    QPainter painter(device);
    if (!painter.isActive())
        return 0;
    // The intersection of both areas: a 300 x 200 ticket on a 250 x 400 device is clipped to 250 x
    // 200.
    painter.setClipRect(QRect(0, 0, ticket.info.PrevWidth, ticket.info.PrevHeight) &
                        QRect(0, 0, device->width(), device->height()));
    // Filled by position, so the order must follow the fields of TicketValues.
    const TicketValues values{Cp932::decode(chimei),
                              Cp932::decode(date),
                              Cp932::decode(time),
                              routeCode,
                              seiriNum,
                              position,
                              company};
    drawTicket(painter, ticket, values);
    return 1;
}
