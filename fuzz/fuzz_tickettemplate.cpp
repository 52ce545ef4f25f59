#include "platform/plugin/ticketrenderer.h"
#include "platform/plugin/tickettemplate.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv); // fonts for the text items
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const TicketTemplateResult result = parseTicketTemplate(QByteArrayView(data, qsizetype(size)));
    if (!result.ticket && result.error.isEmpty())
        std::abort();
    if (!result.ticket)
        return 0;
    // Drawn at a tenth of its size, which keeps text and bars cheap but still runs every item.
    QImage image(64, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(0.1, 0.1);
    TicketValues values;
    values.stop = QStringLiteral("東京駅前");
    values.date = QStringLiteral("2024/01/02");
    values.time = QStringLiteral("12:34:56");
    values.route = 12;
    values.ticket = 3;
    values.position = 4;
    drawTicket(painter, *result.ticket, values);
    return 0;
}
