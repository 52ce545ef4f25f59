/*
 * Renders one ticket template to an image file from the command line, filling in sample values
 * that options can override. The template is read first, because its stored preview size sets the
 * canvas; the drawing routine then paints onto that canvas, and the result is optionally enlarged
 * and saved. Bad usage, an unreadable template and a failed save each end with exit code 1 and no
 * picture drawn or saved.
 */
#include "platform/encoding.h"
#include "platform/plugin/mdlseiriken.h"
#include "platform/plugin/tickettemplate.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>

int main(int argc, char* argv[])
{
    // Must exist before any font or text painting, which Qt ties to the GUI application object.
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws a ticket template (*.4SP) into a PNG picture."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("template"), QStringLiteral("the *.4SP file"));
    parser.addPositionalArgument(QStringLiteral("png"), QStringLiteral("the picture to write"));
    const QCommandLineOption stop(QStringLiteral("stop"), QStringLiteral("stop name"), QStringLiteral("text"),
                                  QStringLiteral("市役所前"));
    const QCommandLineOption date(QStringLiteral("date"), QStringLiteral("date, mm-dd-yyyy or yyyy/mm/dd"),
                                  QStringLiteral("text"), QStringLiteral("03-05-2024"));
    const QCommandLineOption time(QStringLiteral("time"), QStringLiteral("time, hh:mm:ss"),
                                  QStringLiteral("text"), QStringLiteral("14:05:30"));
    const QCommandLineOption route(QStringLiteral("route"), QStringLiteral("route number"),
                                   QStringLiteral("n"), QStringLiteral("12"));
    const QCommandLineOption ticket(QStringLiteral("ticket"), QStringLiteral("ticket number"),
                                    QStringLiteral("n"), QStringLiteral("7"));
    const QCommandLineOption position(QStringLiteral("position"), QStringLiteral("stop position"),
                                      QStringLiteral("n"), QStringLiteral("5"));
    const QCommandLineOption company(QStringLiteral("company"), QStringLiteral("company index, -1 for none"),
                                     QStringLiteral("n"), QStringLiteral("-1"));
    const QCommandLineOption scale(QStringLiteral("scale"), QStringLiteral("enlarge the picture n times"),
                                   QStringLiteral("n"), QStringLiteral("1"));
    parser.addOptions({stop, date, time, route, ticket, position, company, scale});
    // Exits by itself after --help or an unknown option, so the code below sees only parsed input.
    parser.process(app);

    QTextStream err(stderr);
    const QStringList args = parser.positionalArguments();
    if (args.size() != 2)
        parser.showHelp(1);
    const TicketTemplateResult read = readTicketTemplateFile(args[0]);
    if (!read.ticket) {
        err << args[0] << ": " << read.error << Qt::endl;
        return 1;
    }
    QImage image(read.ticket->info.PrevWidth, read.ticket->info.PrevHeight, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels; the fill gives a white background wherever the
    // template draws nothing.
    image.fill(Qt::white);
    // The texts go in as CP932 bytes rather than QString. For the numbers, toInt yields 0 when the
    // option text is not a number.
    NB4_DrawSeiriken(args[0], &image, Cp932::encode(parser.value(stop)), Cp932::encode(parser.value(date)),
                     Cp932::encode(parser.value(time)), parser.value(route).toInt(),
                     int16_t(parser.value(ticket).toInt()), int16_t(parser.value(position).toInt()),
                     int16_t(parser.value(company).toInt()));
    // Text that is no number gives 0 and so ends up as 1, meaning no enlargement; 20 is cut to 8.
    const int factor = std::clamp(parser.value(scale).toInt(), 1, 8);
    if (factor > 1)
        image = image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // With no format passed, Qt picks it from the file name suffix, so a name without a known one
    // fails here.
    if (!image.save(args[1])) {
        err << args[1] << ": cannot be written" << Qt::endl;
        return 1;
    }
    return 0;
}
