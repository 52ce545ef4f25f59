/*
 * Writes and reads the NAME/state payload from one table of fields, so that both directions share
 * keys and limits. encode and decode walk the table, and std::visit picks the toJson or read
 * overload that fits the type of each member. The version and the run object stand outside the
 * table and are handled separately. decode checks size, JSON and version first, then the fields in
 * table order and the run last, and ends at the first failure with its reason.
 */
#include "boardstatesummary.h"

#include "boardstatecodec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <limits>
#include <variant>

namespace {

using S = BoardStateSummary;
using Fares = std::array<int, S::fareCount>;
using Labels = std::array<QString, S::labelCount>;

constexpr qint64 int16Low = std::numeric_limits<int16_t>::min();
constexpr qint64 int16High = std::numeric_limits<int16_t>::max();
// 2^53, or 9007199254740992: up to here a double, as which many JSON readers take a number, holds
// every integer exactly.
constexpr qint64 exactInJson = qint64(1) << 53;
constexpr qsizetype maxSummaryNameLength = 4096;
constexpr qsizetype maxSummaryLabelLength = 16;

// One field of the payload; a field added to the summary is one row here. Integers and arrays of
// integers take low..high, texts and arrays of texts up to high characters. A field added after the
// first consoles of version 2 may be missing and then keeps its default.
struct Field
{
    const char* key;
    // The type of the member pointer decides how a field is written and read. A member of a new
    // type needs an entry here and its own toJson and read overloads.
    std::variant<std::optional<qint64> S::*, int S::*, bool S::*, QString S::*, Fares S::*, Labels S::*>
        member;
    qint64 low = 0;
    qint64 high = 0;
    bool added = false;
};

// Rows are filled by position, so stopRequest gives 0, 0 only to reach added; the bool overload of
// read ignores the range. For the arrays the limits apply to each item, so every label may have up
// to 16 characters.
const Field fields[] = {
    {"route", &S::route, 0, exactInJson},
    {"section", &S::section, 0, 300},
    {"stop", &S::stop, 0, 301},
    {"stops", &S::stops, 0, 301},
    {"name", &S::name, 0, maxSummaryNameLength},
    {"prefix", &S::prefix},
    {"ticket", &S::ticket, int16Low, int16High},
    {"fares", &S::fares, int16Low, int16High},
    {"lateNight", &S::lateNight},
    {"cleared", &S::cleared},
    {"backlight", &S::backlight, -1, 2},
    {"page", &S::page, 1, 99},
    {"labels", &S::labels, 0, maxSummaryLabelLength},
    {"stopRequest", &S::stopRequest, 0, 0, true},
};

template <class T> constexpr bool isArray = std::is_same_v<T, Fares> || std::is_same_v<T, Labels>;

// No value is written as null, not left out, since decode needs the key to be present.
QJsonValue toJson(const std::optional<qint64>& v)
{
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}
QJsonValue toJson(int v)
{
    return v;
}
QJsonValue toJson(bool v)
{
    return v;
}
QJsonValue toJson(const QString& v)
{
    return v;
}

bool read(const QJsonValue& j, std::optional<qint64>& out, const Field& f)
{
    if (j.isNull()) {
        out.reset();
        return true;
    }
    out = BoardStateCodec::integerIn(j, f.low, f.high);
    return out.has_value();
}
// On failure out becomes 0, not its old value. The cast fits because the limits of all int rows
// lie well within int.
bool read(const QJsonValue& j, int& out, const Field& f)
{
    const std::optional<qint64> v = BoardStateCodec::integerIn(j, f.low, f.high);
    out = int(v.value_or(0));
    return v.has_value();
}
bool read(const QJsonValue& j, bool& out, const Field&)
{
    out = j.toBool();
    return j.isBool();
}
// Only high counts for a text, as its greatest length in UTF-16 units; low is not looked at.
bool read(const QJsonValue& j, QString& out, const Field& f)
{
    out = j.toString();
    return j.isString() && out.size() <= f.high;
}

} // namespace

QByteArray BoardStateSummary::encode() const
{
    QJsonObject root{{QStringLiteral("version"), version}};
    for (const Field& f : fields) {
        // In this const method this->*member is a const reference, and isArray would not match it,
        // so T has both stripped. if constexpr then compiles only the branch that fits the type.
        std::visit(
            [&](auto member) {
                using T = std::remove_cvref_t<decltype(this->*member)>;
                if constexpr (isArray<T>) {
                    QJsonArray a;
                    for (const auto& item : this->*member)
                        a.append(toJson(item));
                    root.insert(QLatin1String(f.key), a);
                } else {
                    root.insert(QLatin1String(f.key), toJson(this->*member));
                }
            },
            f.member);
    }
    // Without a run the key is still written, as null; readRun takes null and a missing key alike.
    root.insert(QStringLiteral("run"), run ? QJsonObject{{QStringLiteral("clock"), run->clock},
                                                         {QStringLiteral("running"), run->running},
                                                         {QStringLiteral("speed"), run->speed},
                                                         {QStringLiteral("trip"), run->trip}}
                                           : QJsonValue(QJsonValue::Null));
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

namespace {

// The run object; a payload of an earlier console has none.
bool readRun(const QJsonValue& j, std::optional<BoardStateSummary::Run>& out)
{
    out.reset();
    if (j.isUndefined() || j.isNull())
        return true;
    const QJsonObject o = j.toObject();
    // The hours are any two digits because the clock may pass midnight: "25:10:00" matches, while
    // "24:60:00" and "9:05:00" do not.
    static const QRegularExpression clock(QStringLiteral("^[0-9]{2}:[0-5][0-9]:[0-5][0-9]$"));
    static const QRegularExpression trip(QStringLiteral("^[0-9]{2}:[0-5][0-9]$"));
    const QJsonValue c = o.value(QStringLiteral("clock"));
    const QJsonValue r = o.value(QStringLiteral("running"));
    const QJsonValue t = o.value(QStringLiteral("trip"));
    const std::optional<qint64> speed = BoardStateCodec::integerIn(o.value(QStringLiteral("speed")), 1, 60);
    // 1..60 is only the outer range for the speed; 30 lies within it and is still refused here.
    // !speed has to come before *speed is read.
    if (!j.isObject() || !c.isString() || !clock.match(c.toString()).hasMatch() || !r.isBool() ||
        !t.isString() || !trip.match(t.toString()).hasMatch() || !speed ||
        (*speed != 1 && *speed != 10 && *speed != 60))
        return false;
    out = BoardStateSummary::Run{c.toString(), r.toBool(), int(*speed), t.toString()};
    return true;
}

} // namespace

// The result is built in a local summary and returned only when every field was accepted, so a
// caller gets no partly read state.
std::optional<BoardStateSummary> BoardStateSummary::decode(const QByteArray& bytes, QString* error,
                                                           int* version)
{
    auto fail = [&](const QString& reason) -> std::optional<BoardStateSummary> {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    if (bytes.size() > maxBytes)
        return fail(QStringLiteral("state too large"));
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    if (!doc.isObject())
        return fail(QStringLiteral("state is not a JSON object: ") + parseError.errorString());
    const QJsonObject root = doc.object();
    const std::optional<qint64> v =
        BoardStateCodec::integerIn(root.value(QStringLiteral("version")), 0, 1 << 30);
    // Set before the comparison below, so a caller also learns the number of a version that is
    // refused, such as 3.
    if (version && v)
        *version = int(*v);
    // An empty optional equals no number, so a payload without a readable version is refused too.
    // The name is qualified because the parameter version hides the constant.
    if (v != BoardStateSummary::version)
        return fail(QStringLiteral("unknown state version"));
    BoardStateSummary s;
    for (const Field& f : fields) {
        const QJsonValue j = root.value(QLatin1String(f.key));
        // Only a missing key is forgiven, and only in rows marked added: without stopRequest the
        // field stays false, but a stopRequest of null goes on to read and fails.
        if (f.added && j.isUndefined())
            continue;
        const bool ok = std::visit(
            [&](auto member) {
                auto& out = s.*member;
                using T = std::remove_cvref_t<decltype(out)>;
                if constexpr (isArray<T>) {
                    // The count has to match the member exactly, 150 fares or 70 labels; a shorter
                    // list is not filled up.
                    const QJsonArray a = j.toArray();
                    if (!j.isArray() || a.size() != qsizetype(out.size()))
                        return false;
                    for (size_t i = 0; i < out.size(); ++i)
                        if (!read(a[qsizetype(i)], out[i], f))
                            return false;
                    return true;
                } else {
                    return read(j, out, f);
                }
            },
            f.member);
        if (!ok)
            return fail(QStringLiteral("state: bad field ") + QLatin1String(f.key));
    }
    if (!readRun(root.value(QStringLiteral("run")), s.run))
        return fail(QStringLiteral("state: bad field run"));
    return s;
}
