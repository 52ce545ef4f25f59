/*
 * Parses a JSON ticket template into a TicketTemplate, or into an error text naming the place of
 * the first fault. readTicketTemplateFile finds and loads the file, and parseTicketTemplate checks
 * the top level and passes its parts to the read functions. They share one Json object, which
 * checks types and ranges and keeps the error. Readers go on with harmless values after a fault,
 * so they need no check after each read. The ticket is handed over only if no fault was recorded,
 * so callers never see a half-read one.
 */
#include "tickettemplate.h"

#include "platform/datafile.h"
#include "platform/plugin/ticketfields.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

using namespace TicketLimits;

// Reads typed values out of JSON; the first fault is kept and every later read is a no-op.
class Json
{
  public:
    // Empty means no fault so far; ok() depends on that, so each message must have some text.
    QString error;

    bool ok() const { return error.isEmpty(); }

    // Later faults are ignored, because they may only follow from the first one. The place and the
    // message are joined, as in "items[2].size: an integer from 4 to 400 is expected".
    void fail(const QString& where, const QString& what)
    {
        if (ok())
            error = where + QStringLiteral(": ") + what;
    }

    // JSON numbers are doubles, so 12 and 12.0 both pass while 12.5 is refused. The range is
    // checked before the cast, which would be undefined for a value outside int. On a fault low is
    // returned, so the caller still holds a value within its range.
    int integer(const QJsonValue& v, const QString& where, int low, int high)
    {
        const double d = v.toDouble();
        if (!v.isDouble() || !std::isfinite(d) || d != std::floor(d) || d < low || d > high) {
            fail(where, low == high
                            ? QStringLiteral("%1 is expected").arg(low)
                            : QStringLiteral("an integer from %1 to %2 is expected").arg(low).arg(high));
            return low;
        }
        return int(d);
    }

    // Only a missing key gives the fallback; a key that is present with null or a wrong type is a
    // fault. The fallback itself is not checked against the range.
    int integer(const QJsonObject& o, const QString& key, const QString& where, int low, int high,
                int fallback)
    {
        return o.contains(key) ? integer(o.value(key), where + QLatin1Char('.') + key, low, high) : fallback;
    }

    // The limit counts UTF-16 units, as QString::size does, so a character outside the basic plane
    // counts as two.
    QString text(const QJsonValue& v, const QString& where, int maxChars)
    {
        if (!v.isString() || v.toString().size() > maxChars) {
            fail(where, QStringLiteral("a text of at most %1 characters is expected").arg(maxChars));
            return {};
        }
        return v.toString();
    }

    // A missing key means false.
    bool flag(const QJsonObject& o, const QString& key, const QString& where)
    {
        if (!o.contains(key))
            return false;
        if (!o.value(key).isBool())
            fail(where + QLatin1Char('.') + key, QStringLiteral("true or false is expected"));
        return o.value(key).toBool();
    }

    // The length and "#" tests come first because Qt also accepts colour names such as "red" and
    // short forms such as "#fff", which are refused here. An invalid QColor is returned on a
    // fault.
    QColor color(const QJsonValue& v, const QString& where)
    {
        const QString name = v.toString();
        if (!v.isString() || name.size() != 7 || !name.startsWith(QLatin1Char('#')) ||
            !QColor::isValidColorName(name)) {
            fail(where, QStringLiteral("a colour \"#rrggbb\" is expected"));
            return {};
        }
        return QColor::fromString(name);
    }

    // Callers pass an invalid QColor as fallback where a missing key means that nothing is to be
    // painted.
    QColor color(const QJsonObject& o, const QString& key, const QString& where, const QColor& fallback)
    {
        return o.contains(key) ? color(o.value(key), where + QLatin1Char('.') + key) : fallback;
    }

    // Returns an empty list on a fault, so loops over the result simply do not run. Equal limits
    // select the message for coordinate lists of fixed length.
    QJsonArray array(const QJsonValue& v, const QString& where, int minSize, int maxSize)
    {
        const QJsonArray a = v.toArray();
        if (!v.isArray() || a.size() < minSize || a.size() > maxSize) {
            fail(where, minSize == maxSize
                            ? QStringLiteral("a list of %1 numbers is expected").arg(minSize)
                            : QStringLiteral("a list of at most %1 entries is expected").arg(maxSize));
            return {};
        }
        return a;
    }

    QRect rect(const QJsonObject& o, const QString& where)
    {
        const QString at = where + QStringLiteral(".rect");
        const QJsonArray a = array(o.value(QStringLiteral("rect")), at, 4, 4);
        // Also true after an earlier fault elsewhere in the template; the coordinates are then not
        // read, as the ticket will be dropped anyway.
        if (!ok())
            return {};
        // The position may be negative, so an item can start outside the picture, but width and
        // height may not.
        return QRect(integer(a[0], at, -kMaxCoordinate, kMaxCoordinate),
                     integer(a[1], at, -kMaxCoordinate, kMaxCoordinate), integer(a[2], at, 0, kMaxCoordinate),
                     integer(a[3], at, 0, kMaxCoordinate));
    }

    QPoint point(const QJsonObject& o, const QString& key, const QString& where)
    {
        const QString at = where + QLatin1Char('.') + key;
        const QJsonArray a = array(o.value(key), at, 2, 2);
        if (!ok())
            return {};
        return QPoint(integer(a[0], at, -kMaxCoordinate, kMaxCoordinate),
                      integer(a[1], at, -kMaxCoordinate, kMaxCoordinate));
    }

    // Checks the placeholders while the template is read, so a misspelt name is reported with its
    // place instead of printing nothing later. A missing key is a fault, because text does not
    // accept an undefined value.
    QString pattern(const QJsonObject& o, const QString& key, const QString& where)
    {
        const QString at = where + QLatin1Char('.') + key;
        const QString value = text(o.value(key), at, kMaxTextChars);
        if (ok()) {
            const QString fault = checkPlaceholders(value);
            if (!fault.isEmpty())
                fail(at, fault);
        }
        return value;
    }

    // One of names by its position in the list.
    int choice(const QJsonObject& o, const QString& key, const QString& where, const QStringList& names)
    {
        // A missing key means the first name, so each list has to begin with its default.
        if (!o.contains(key))
            return 0;
        const int index = names.indexOf(o.value(key).toString());
        if (!o.value(key).isString() || index < 0)
            fail(where + QLatin1Char('.') + key, QStringLiteral("one of ") +
                                                     names.join(QStringLiteral(", ")) +
                                                     QStringLiteral(" is expected"));
        // indexOf gives -1 for an unknown name; raising it to 0 keeps the result usable as an
        // array index in readItem.
        return std::max(index, 0);
    }
};

// Reads the capability fields, all of which must be present, unlike most item settings. Version is
// not set here but in parseTicketTemplate, from the top level of the file.
void readInfo(Json& json, const QJsonValue& value, PluginInfo& info)
{
    const QString at = QStringLiteral("info");
    if (!value.isObject()) {
        json.fail(at, QStringLiteral("an object with the ticket's capabilities is expected"));
        return;
    }
    const QJsonObject o = value.toObject();
    // Adds the test for a missing key, so that the message says "missing" instead of naming a
    // range.
    auto field = [&](const char* key, int low, int high) {
        const QString name = QLatin1String(key);
        if (!o.contains(name)) {
            json.fail(at + QLatin1Char('.') + name, QStringLiteral("missing"));
            return 0;
        }
        return json.integer(o.value(name), at + QLatin1Char('.') + name, low, high);
    };
    info.PrevWidth = field("PrevWidth", 1, kMaxPictureSide);
    info.PrevHeight = field("PrevHeight", 1, kMaxPictureSide);
    info.CanDate = field("CanDate", 0, 255);
    info.CanTime = field("CanTime", 0, 255);
    info.CanRouteNo = field("CanRouteNo", 0, 255);
    info.CanStopName = field("CanStopName", 0, 255);
    info.CanBarcode = field("CanBarcode", 0, 255);
    info.BarcodeCount = field("BarcodeCount", 0, 16);
    info.MaxRouteNo = field("MaxRouteNo", 0, 99999);
    info.BarcodeRouteMode = field("BarcodeRouteMode", 0, 255);
    info.StopRangeFrom = field("StopRangeFrom", 0, 32767);
    info.StopRangeTo = field("StopRangeTo", 0, 32767);
    info.CanCorpSwitch = field("CanCorpSwitch", 0, 255);
    if (json.ok() && info.StopRangeFrom > info.StopRangeTo)
        json.fail(at + QStringLiteral(".StopRangeTo"), QStringLiteral("lower than StopRangeFrom"));
}

// Takes one text or a list of lines, so ["a", "b"] gives "a\nb". A template without a comment
// gives an empty one.
QString readComment(Json& json, const QJsonValue& value)
{
    const QString at = QStringLiteral("comment");
    if (value.isUndefined())
        return {};
    if (value.isString())
        return json.text(value, at, kMaxCommentChars);
    if (!value.isArray()) {
        json.fail(at, QStringLiteral("a text or a list of lines is expected"));
        return {};
    }
    QStringList lines;
    const QJsonArray a = json.array(value, at, 0, 500);
    for (qsizetype i = 0; i < a.size() && json.ok(); ++i)
        lines.append(json.text(a[i], at + QStringLiteral("[%1]").arg(i), kMaxCommentChars));
    const QString comment = lines.join(QLatin1Char('\n'));
    // Each line was checked on its own, but many short lines can still exceed the limit together,
    // line feeds included.
    if (comment.size() > kMaxCommentChars)
        json.fail(at, QStringLiteral("longer than %1 characters").arg(kMaxCommentChars));
    return comment;
}

// Plain names and objects may be mixed in one list; a plain name gets an empty code. The list is
// optional.
QList<TicketCompany> readCompanies(Json& json, const QJsonValue& value)
{
    QList<TicketCompany> companies;
    if (value.isUndefined())
        return companies;
    const QJsonArray a = json.array(value, QStringLiteral("companies"), 0, kMaxCompanies);
    for (qsizetype i = 0; i < a.size() && json.ok(); ++i) {
        const QString at = QStringLiteral("companies[%1]").arg(i);
        if (a[i].isString()) {
            companies.append({json.text(a[i], at, 64), {}});
            continue;
        }
        const QJsonObject o = a[i].toObject();
        // Reading goes on after this fault, but the first message stays, and the loop ends at its
        // next test.
        if (!a[i].isObject())
            json.fail(at, QStringLiteral("a name or {\"name\", \"code\"} is expected"));
        TicketCompany company;
        company.name = json.text(o.value(QStringLiteral("name")), at + QStringLiteral(".name"), 64);
        if (o.contains(QStringLiteral("code")))
            company.code = json.text(o.value(QStringLiteral("code")), at + QStringLiteral(".code"), 32);
        companies.append(company);
    }
    return companies;
}

// Reads the settings common to all kinds first, then those of the named type; keys that a type
// does not use are ignored. Fields not read keep the defaults of TicketItem.
TicketItem readItem(Json& json, const QJsonValue& value, const QString& at)
{
    TicketItem item;
    if (!value.isObject()) {
        json.fail(at, QStringLiteral("an object is expected"));
        return item;
    }
    const QJsonObject o = value.toObject();
    const QString type = o.value(QStringLiteral("type")).toString();
    const QColor black(Qt::black);
    item.color = json.color(o, QStringLiteral("color"), at, black);
    // The names and the flag arrays below are matched by position, so both must be changed
    // together. The first entries, left and middle, are the defaults.
    static const QStringList horizontal = {QStringLiteral("left"), QStringLiteral("center"),
                                           QStringLiteral("right")};
    static const QStringList vertical = {QStringLiteral("middle"), QStringLiteral("top"),
                                         QStringLiteral("bottom")};
    constexpr Qt::Alignment hFlags[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    constexpr Qt::Alignment vFlags[] = {Qt::AlignVCenter, Qt::AlignTop, Qt::AlignBottom};
    item.align = hFlags[json.choice(o, QStringLiteral("align"), at, horizontal)] |
                 vFlags[json.choice(o, QStringLiteral("valign"), at, vertical)];

    if (type == QLatin1String("text")) {
        item.kind = TicketItem::Text;
        item.rect = json.rect(o, at);
        item.text = json.pattern(o, QStringLiteral("text"), at);
        item.font = o.contains(QStringLiteral("font"))
                        ? json.text(o.value(QStringLiteral("font")), at + QStringLiteral(".font"), 64)
                        : QStringLiteral("ＭＳ ゴシック");
        item.size = json.integer(o, QStringLiteral("size"), at, 4, 400, 12);
        item.bold = json.flag(o, QStringLiteral("bold"), at);
        item.fit = json.flag(o, QStringLiteral("fit"), at);
    } else if (type == QLatin1String("line")) {
        item.kind = TicketItem::Line;
        item.from = json.point(o, QStringLiteral("from"), at);
        item.to = json.point(o, QStringLiteral("to"), at);
        item.width = json.integer(o, QStringLiteral("width"), at, 1, 64, 1);
    } else if (type == QLatin1String("box")) {
        item.kind = TicketItem::Box;
        item.rect = json.rect(o, at);
        // Unlike a line, a box may have width 0, which gives a filled area without a frame.
        item.width = json.integer(o, QStringLiteral("width"), at, 0, 64, 1);
        item.fill = json.color(o, QStringLiteral("fill"), at, QColor());
    } else if (type == QLatin1String("barcode")) {
        item.kind = TicketItem::Barcode;
        item.rect = json.rect(o, at);
        item.text = json.pattern(o, QStringLiteral("data"), at);
        item.narrow = json.integer(o, QStringLiteral("narrow"), at, 1, 16, 1);
        // A wide element must be at least one pixel wider than a narrow one, or the two could not
        // be told apart. With narrow 1 the default is 3; with narrow 4 it is 5 and the range is 5
        // to 64.
        item.wide =
            json.integer(o, QStringLiteral("wide"), at, item.narrow + 1, 64, std::max(3, item.narrow + 1));
    } else {
        json.fail(at + QStringLiteral(".type"),
                  QStringLiteral("one of text, line, box, barcode is expected"));
    }
    return item;
}

} // namespace

// Either ticket or error is set in the result, never both. The size is checked before the JSON
// parser runs, so oversized data costs no parsing.
TicketTemplateResult parseTicketTemplate(QByteArrayView bytes)
{
    TicketTemplateResult result;
    if (bytes.size() > kMaxFileBytes) {
        result.error = QStringLiteral("larger than %1 bytes").arg(kMaxFileBytes);
        return result;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes.toByteArray(), &parseError);
    // A null document means a syntax error, with the parser's message and offset; a top-level list
    // is valid JSON but is refused too.
    if (doc.isNull() || !doc.isObject()) {
        result.error = doc.isNull() ? QStringLiteral("not JSON: %1 at byte %2")
                                          .arg(parseError.errorString())
                                          .arg(parseError.offset)
                                    : QStringLiteral("the top level is not an object");
        return result;
    }
    const QJsonObject root = doc.object();
    Json json;
    if (root.value(QStringLiteral("format")).toString() != QLatin1String("nubara-ticket"))
        json.fail(QStringLiteral("format"), QStringLiteral("\"nubara-ticket\" is expected"));
    TicketTemplate ticket;
    // Both limits are 1, so any other version, or none, is refused with "1 is expected".
    ticket.info.Version =
        json.integer(root.value(QStringLiteral("version")), QStringLiteral("version"), 1, 1);
    readInfo(json, root.value(QStringLiteral("info")), ticket.info);
    ticket.comment = readComment(json, root.value(QStringLiteral("comment")));
    ticket.companies = readCompanies(json, root.value(QStringLiteral("companies")));
    ticket.background = json.color(root, QStringLiteral("background"), QStringLiteral("template"), QColor());
    const QJsonArray items =
        json.array(root.value(QStringLiteral("items")), QStringLiteral("items"), 0, kMaxItems);
    // Stops after the first faulty item, as the rest could not change the message.
    for (qsizetype i = 0; i < items.size() && json.ok(); ++i)
        ticket.items.append(readItem(json, items[i], QStringLiteral("items[%1]").arg(i)));
    if (!json.ok()) {
        result.error = json.error;
        return result;
    }
    result.ticket = std::move(ticket);
    return result;
}

// Finds the file with findDataFile, checks its size before opening it and leaves the content to
// parseTicketTemplate.
TicketTemplateResult readTicketTemplateFile(const QString& path)
{
    TicketTemplateResult result;
    const QString found = findDataFile(path);
    const QFileInfo info(found);
    QFile file(found);
    if (found.isEmpty()) {
        result.error = QStringLiteral("no such file");
        return result;
    }
    if (info.size() > kMaxFileBytes || !file.open(QIODevice::ReadOnly)) {
        result.error = info.size() > kMaxFileBytes ? QStringLiteral("larger than %1 bytes").arg(kMaxFileBytes)
                                                   : QStringLiteral("cannot be read");
        return result;
    }
    // One byte more than allowed is asked for, so a file that has grown since the size check is
    // refused as too large by the parser's own test instead of being cut off unnoticed.
    return parseTicketTemplate(file.read(kMaxFileBytes + 1));
}
