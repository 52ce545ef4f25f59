#include "statemessage.h"

#include "jsonnumbers.h"

#include "display/boarddisplay.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <limits>
#include <variant>

namespace {

using S = StateMessage;

constexpr qint64 int16Low = std::numeric_limits<int16_t>::min();
constexpr qint64 int16High = std::numeric_limits<int16_t>::max();
constexpr qint64 int32Low = std::numeric_limits<int32_t>::min();
constexpr qint64 int32High = std::numeric_limits<int32_t>::max();
constexpr qint64 exactInJson = qint64(1) << 53;

// One field of the payload; a field added to the state is one row here. Integers and arrays of
// integers take low..high, texts and arrays of texts up to high characters. A field added after the
// first consoles of version 3 may be missing and then keeps its default.
struct Field
{
    const char* key;
    std::variant<std::optional<qint64> S::*, qint64 S::*, int S::*, bool S::*, QString S::*, S::Fares S::*,
                 S::Texts S::*, S::Clock S::*>
        member;
    qint64 low = 0;
    qint64 high = 0;
    bool added = false;
};

const Field fields[] = {
    {"seq", &S::seq, 0, exactInJson},
    {"at", &S::at, 0, exactInJson},
    {"phase", &S::phase, 0, 16},
    {"route", &S::route, 0, exactInJson},
    {"section", &S::section, 0, 300},
    {"stop", &S::stop, 0, 301},
    {"stops", &S::stops, 0, 301},
    {"name", &S::name, 0, S::maxNameLength},
    {"nameCut", &S::nameCut},
    {"prefix", &S::prefix},
    {"ticket", &S::ticket, int16Low, int16High},
    {"fares", &S::fares, int16Low, int16High},
    {"lateNight", &S::lateNight},
    {"cleared", &S::cleared},
    {"backlight", &S::backlight, -1, 2},
    {"page", &S::page, 1, 99},
    {"labels", &S::labels, 0, S::maxLabelLength},
    {"cells", &S::cells, 0, S::maxCellLength},
    {"clock", &S::clock, 0, S::maxCellLength},
    {"stopRequest", &S::stopRequest},
    {"child", &S::child, 0, 0, true},
    {"routeName", &S::routeName, 0, S::maxRouteNameLength, true},
    {"headsign", &S::headsign, 0, S::maxRouteNameLength, true},
};

// The strip's fields, an object of its own.
struct StripField
{
    const char* key;
    std::variant<QString StateStrip::*, bool StateStrip::*, int StateStrip::*> member;
    qint64 low = 0;
    qint64 high = 0;
};

const StripField stripFields[] = {
    {"text", &StateStrip::text, 0, S::maxNameLength},
    {"prefix", &StateStrip::prefix},
    {"speed", &StateStrip::speed, int16Low, int16High},
    {"pause", &StateStrip::pause, int32Low, int32High},
    {"color", &StateStrip::color, 0, 0xFFFFFF},
    {"back", &StateStrip::back, 0, 0xFFFFFF},
    {"prefixColor", &StateStrip::prefixColor, 0, 0xFFFFFF},
};

template <class T>
constexpr bool isArray =
    std::is_same_v<T, S::Fares> || std::is_same_v<T, S::Texts> || std::is_same_v<T, S::Clock>;

QJsonValue toJson(const std::optional<qint64>& v)
{
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}
QJsonValue toJson(qint64 v)
{
    return v;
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

bool read(const QJsonValue& j, std::optional<qint64>& out, qint64 low, qint64 high)
{
    if (j.isNull()) {
        out.reset();
        return true;
    }
    out = integerIn(j, low, high);
    return out.has_value();
}
bool read(const QJsonValue& j, qint64& out, qint64 low, qint64 high)
{
    const std::optional<qint64> v = integerIn(j, low, high);
    out = v.value_or(0);
    return v.has_value();
}
bool read(const QJsonValue& j, int& out, qint64 low, qint64 high)
{
    const std::optional<qint64> v = integerIn(j, low, high);
    out = int(v.value_or(0));
    return v.has_value();
}
bool read(const QJsonValue& j, bool& out, qint64, qint64)
{
    out = j.toBool();
    return j.isBool();
}
bool read(const QJsonValue& j, QString& out, qint64, qint64 high)
{
    out = j.toString();
    return j.isString() && out.size() <= high;
}

QJsonObject encodeStrip(const StateStrip& strip)
{
    QJsonObject o;
    for (const StripField& f : stripFields)
        std::visit([&](auto member) { o.insert(QLatin1String(f.key), toJson(strip.*member)); }, f.member);
    return o;
}

bool decodeStrip(const QJsonValue& j, StateStrip& strip)
{
    if (!j.isObject())
        return false;
    const QJsonObject o = j.toObject();
    for (const StripField& f : stripFields) {
        const bool ok = std::visit(
            [&](auto member) { return read(o.value(QLatin1String(f.key)), strip.*member, f.low, f.high); },
            f.member);
        if (!ok)
            return false;
    }
    return true;
}

// The run: an object, or null without a timetable.
QJsonValue encodeRun(const std::optional<StateRun>& run)
{
    if (!run)
        return QJsonValue(QJsonValue::Null);
    return QJsonObject{{QStringLiteral("clock"), run->clock},
                       {QStringLiteral("running"), run->running},
                       {QStringLiteral("speed"), run->speed},
                       {QStringLiteral("trip"), run->trip}};
}

bool decodeRun(const QJsonValue& j, std::optional<StateRun>& run)
{
    run.reset();
    if (j.isUndefined() || j.isNull())
        return true;
    if (!j.isObject())
        return false;
    const QJsonObject o = j.toObject();
    static const QRegularExpression clock(QStringLiteral("^[0-9]{2}:[0-5][0-9]:[0-5][0-9]$"));
    static const QRegularExpression trip(QStringLiteral("^[0-9]{2}:[0-5][0-9]$"));
    const QJsonValue c = o.value(QStringLiteral("clock"));
    const QJsonValue r = o.value(QStringLiteral("running"));
    const QJsonValue t = o.value(QStringLiteral("trip"));
    const std::optional<qint64> speed = integerIn(o.value(QStringLiteral("speed")), 1, 60);
    if (!c.isString() || !clock.match(c.toString()).hasMatch() || !r.isBool() || !t.isString() ||
        !trip.match(t.toString()).hasMatch() || !speed || (*speed != 1 && *speed != 10 && *speed != 60))
        return false;
    run = StateRun{c.toString(), r.toBool(), int(*speed), t.toString()};
    return true;
}

} // namespace

QString cutText(const QString& text, qsizetype max, bool* cut)
{
    const bool longer = text.size() > max;
    if (cut)
        *cut = longer;
    if (!longer)
        return text;
    qsizetype n = max;
    if (n > 0 && text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n);
}

StateMessage stateOf(const BoardDisplay& display, const StateExtras& extras, qint64 seq, qint64 at)
{
    StateMessage s;
    s.seq = seq;
    s.at = at;
    s.phase = phaseName(display.phase());
    s.route = extras.route;
    s.section = extras.section;
    s.stop = extras.stop;
    s.stops = extras.stops;
    bool nameCut = false, stripCut = false;
    s.name = cutText(extras.name, StateMessage::maxNameLength, &nameCut);
    s.ticket = extras.ticket;
    s.lateNight = extras.lateNight;
    s.run = extras.run;
    s.child = extras.child;
    s.routeName = cutText(extras.routeName, StateMessage::maxRouteNameLength);
    s.headsign = cutText(extras.headsign, StateMessage::maxRouteNameLength);
    for (int i = 0; i < StateMessage::fareCount; ++i)
        s.fares[size_t(i)] = display.fares()[size_t(i)];
    s.cleared = display.phase() == DisplayPhase::Cleared;
    s.backlight = display.backlight();
    s.page = display.page();
    s.stopRequest = display.stopRequest();
    for (int k = 1; k <= StateMessage::cellCount; ++k) {
        s.labels[size_t(k - 1)] = cutText(display.label(k), StateMessage::maxLabelLength);
        const DisplayCell& cell = display.fareCell(k);
        s.cells[size_t(k - 1)] = cell.visible ? cutText(cell.text, StateMessage::maxCellLength) : QString();
    }
    for (int i = 0; i < StateMessage::clockCount; ++i) {
        const DisplayCell& cell = display.clockCell(i);
        s.clock[size_t(i)] = cell.visible ? cutText(cell.text, StateMessage::maxCellLength) : QString();
    }
    const DisplayStrip& strip = display.strip();
    s.strip.text = cutText(strip.text, StateMessage::maxNameLength, &stripCut);
    s.strip.prefix = strip.prefix;
    s.strip.speed = strip.speed;
    s.strip.pause = strip.pause;
    s.strip.color = strip.fore & 0xFFFFFF;
    s.strip.back = strip.back & 0xFFFFFF;
    s.strip.prefixColor = strip.prefixColor & 0xFFFFFF;
    s.prefix = strip.prefix;
    s.nameCut = nameCut || stripCut;
    // Escaped control characters take six bytes each: such a name is cut further.
    for (qsizetype keep = StateMessage::maxNameLength / 2;
         keep > 0 && s.encode().size() > StateMessage::maxBytes; keep /= 2) {
        s.name = cutText(s.name, keep);
        s.strip.text = cutText(s.strip.text, keep);
        s.nameCut = true;
    }
    return s;
}

bool StateMessage::showsLike(const StateMessage& other) const
{
    StateMessage a = *this;
    a.seq = other.seq;
    a.at = other.at;
    return a == other;
}

QByteArray StateMessage::encode() const
{
    QJsonObject root{{QStringLiteral("version"), version}};
    for (const Field& f : fields) {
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
    root.insert(QStringLiteral("strip"), encodeStrip(strip));
    root.insert(QStringLiteral("run"), encodeRun(run));
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

std::optional<StateMessage> StateMessage::decode(const QByteArray& bytes, QString* error, int* version)
{
    auto fail = [&](const QString& reason) -> std::optional<StateMessage> {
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
    const std::optional<qint64> v = integerIn(root.value(QStringLiteral("version")), 0, 1 << 30);
    if (version && v)
        *version = int(*v);
    if (v != StateMessage::version)
        return fail(QStringLiteral("unknown state version"));
    StateMessage s;
    for (const Field& f : fields) {
        const QJsonValue j = root.value(QLatin1String(f.key));
        if (f.added && j.isUndefined())
            continue;
        const bool ok = std::visit(
            [&](auto member) {
                auto& out = s.*member;
                using T = std::remove_cvref_t<decltype(out)>;
                if constexpr (isArray<T>) {
                    const QJsonArray a = j.toArray();
                    if (!j.isArray() || a.size() != qsizetype(out.size()))
                        return false;
                    for (size_t i = 0; i < out.size(); ++i)
                        if (!read(a[qsizetype(i)], out[i], f.low, f.high))
                            return false;
                    return true;
                } else {
                    return read(j, out, f.low, f.high);
                }
            },
            f.member);
        if (!ok)
            return fail(QStringLiteral("state: bad field ") + QLatin1String(f.key));
    }
    bool known = false;
    phaseFromName(s.phase, &known);
    if (!known)
        return fail(QStringLiteral("state: bad field phase"));
    if (!decodeStrip(root.value(QStringLiteral("strip")), s.strip))
        return fail(QStringLiteral("state: bad field strip"));
    if (!decodeRun(root.value(QStringLiteral("run")), s.run))
        return fail(QStringLiteral("state: bad field run"));
    return s;
}
