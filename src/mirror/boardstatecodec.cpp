/*
 * Turns a BoardState into compact JSON and the panel picture into PNG, and reads both back. encode
 * builds one object per cell, label and strip; decode checks the size, the JSON and the version
 * before it hands the parts to the read functions. Those take their fields through Reader, which
 * remembers the first bad one, and its message travels up as the reason while the half-filled
 * state is dropped. The key names and value types in each ToJson function and its read function
 * form a pair and have to change together, along with formatVersion when old readers could no
 * longer follow.
 */
#include "boardstatecodec.h"

#include "board/form1.h"

#include <QBuffer>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <limits>

namespace {

// Counted in UTF-16 units and applied to each text on reading; encode does not cut or check texts.
constexpr int maxTextLength = 4096;

QJsonArray rectToJson(const QRect& r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

QJsonObject cellToJson(const CellState& s)
{
    return {{QStringLiteral("geometry"), rectToJson(s.geometry)},
            {QStringLiteral("visible"), s.visible},
            {QStringLiteral("back"), s.back},
            {QStringLiteral("unlit"), s.unlit},
            {QStringLiteral("lit"), s.lit},
            {QStringLiteral("keta"), s.keta},
            {QStringLiteral("size"), s.size},
            {QStringLiteral("style"), s.style},
            {QStringLiteral("text"), s.text},
            {QStringLiteral("plain"), s.plain}};
}

// The colour goes out as qint64 because QRgb is unsigned: opaque black, 0xFF000000 or 4278190080,
// does not fit an int.
QJsonObject labelToJson(const LabelState& s)
{
    return {{QStringLiteral("geometry"), rectToJson(s.geometry)},
            {QStringLiteral("visible"), s.visible},
            {QStringLiteral("text"), s.text},
            {QStringLiteral("color"), qint64(s.color)},
            {QStringLiteral("font"), s.font}};
}

QJsonObject stripToJson(const StripState& s)
{
    return {{QStringLiteral("back"), s.back},
            {QStringLiteral("fore"), s.fore},
            {QStringLiteral("speed"), s.speed},
            {QStringLiteral("pause"), s.pause},
            {QStringLiteral("appearance"), s.appearance},
            {QStringLiteral("fontMode"), s.fontMode},
            {QStringLiteral("fontBold"), s.fontBold},
            {QStringLiteral("tsugiwaMode"), s.tsugiwaMode},
            {QStringLiteral("tsugiwaColor"), s.tsugiwaColor},
            {QStringLiteral("tsugiwaFontMode"), s.tsugiwaFontMode},
            {QStringLiteral("tsugiwaBold"), s.tsugiwaBold},
            {QStringLiteral("text"), s.text}};
}

// Reads fields of one object; the first bad field makes the whole reader fail.
class Reader
{
  public:
    // what names the object in error messages, for example "fare 3".
    Reader(const QJsonObject& object, QString what) : m_object(object), m_what(std::move(what)) {}

    bool ok() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }

    // JSON has only one number type, so a whole number is recognised by surviving the trip through
    // qint64: 3.5 becomes 3 and is refused. The last cast to Int is not checked, so low and high
    // must lie within Int. On failure it returns 0 and the caller may go on reading, since ok()
    // stays false from then on.
    template <typename Int> Int integer(const char* key, qint64 low, qint64 high)
    {
        const QJsonValue v = m_object.value(QLatin1String(key));
        if (!v.isDouble()) {
            fail(key);
            return 0;
        }
        const double d = v.toDouble();
        if (d != double(qint64(d)) || qint64(d) < low || qint64(d) > high) {
            fail(key);
            return 0;
        }
        return Int(qint64(d));
    }
    // Colours of cells and strip are signed 32-bit values, so negative numbers are accepted.
    int32_t colour(const char* key)
    {
        return integer<int32_t>(key, std::numeric_limits<int32_t>::min(),
                                std::numeric_limits<int32_t>::max());
    }
    int16_t small(const char* key)
    {
        return integer<int16_t>(key, std::numeric_limits<int16_t>::min(),
                                std::numeric_limits<int16_t>::max());
    }
    bool boolean(const char* key)
    {
        const QJsonValue v = m_object.value(QLatin1String(key));
        if (!v.isBool())
            fail(key);
        return v.toBool();
    }
    // A text that is too long is still returned; only ok() tells that it was refused.
    QString text(const char* key)
    {
        const QJsonValue v = m_object.value(QLatin1String(key));
        if (!v.isString() || v.toString().size() > maxTextLength)
            fail(key);
        return v.toString();
    }
    // A missing field or one that is not an array reads as an empty array and fails the size test.
    QRect rect(const char* key)
    {
        const QJsonArray a = m_object.value(QLatin1String(key)).toArray();
        if (a.size() != 4) {
            fail(key);
            return {};
        }
        int n[4];
        for (int i = 0; i < 4; ++i) {
            // An entry that is not a number becomes -1e9, which the range test below refuses. All
            // four numbers share the bounds of minus one to four board widths, the vertical ones
            // too.
            const double d = a[i].toDouble(-1e9);
            if (d != double(int(d)) || d < -Form1::boardWidth || d > 4 * Form1::boardWidth) {
                fail(key);
                return {};
            }
            n[i] = int(d);
        }
        // x and y may be negative, width and height may not; zero is allowed.
        if (n[2] < 0 || n[3] < 0)
            fail(key);
        return {n[0], n[1], n[2], n[3]};
    }

  private:
    void fail(const char* key)
    {
        // Later failures are often a mere consequence of broken input, so the first message stays.
        // For "fare 3" and the key "keta" it reads "fare 3: bad field keta".
        if (m_error.isEmpty())
            m_error = m_what + QStringLiteral(": bad field ") + QLatin1String(key);
    }

    QJsonObject m_object;
    QString m_what;
    QString m_error;
};

// Reads all fields without stopping and asks once at the end. When it returns false, s is partly
// filled and must not be used.
bool readCell(const QJsonValue& value, const QString& what, CellState& s, QString& error)
{
    Reader r(value.toObject(), what);
    s.geometry = r.rect("geometry");
    s.visible = r.boolean("visible");
    s.back = r.colour("back");
    s.unlit = r.colour("unlit");
    s.lit = r.colour("lit");
    s.keta = r.integer<int16_t>("keta", 1, 15);
    s.size = r.integer<int16_t>("size", 0, 3);
    s.style = r.small("style");
    s.text = r.text("text");
    s.plain = r.boolean("plain");
    error = r.error();
    // A value that is not an object was read as an empty one above, so error already names
    // geometry as the bad field.
    return r.ok() && value.isObject();
}

bool readLabel(const QJsonValue& value, const QString& what, LabelState& s, QString& error)
{
    Reader r(value.toObject(), what);
    s.geometry = r.rect("geometry");
    s.visible = r.boolean("visible");
    s.text = r.text("text");
    // Label colours are unsigned, unlike those of the cells, hence the range from 0 and not
    // colour().
    s.color = r.integer<QRgb>("color", 0, 0xFFFFFFFF);
    s.font = r.text("font");
    error = r.error();
    return r.ok() && value.isObject();
}

bool readStrip(const QJsonValue& value, StripState& s, QString& error)
{
    Reader r(value.toObject(), QStringLiteral("strip"));
    s.back = r.colour("back");
    s.fore = r.colour("fore");
    s.speed = r.small("speed");
    // The pause is not a colour; colour() is used here for its full 32-bit range.
    s.pause = r.colour("pause");
    s.appearance = r.small("appearance");
    s.fontMode = r.small("fontMode");
    s.fontBold = r.boolean("fontBold");
    s.tsugiwaMode = r.small("tsugiwaMode");
    s.tsugiwaColor = r.colour("tsugiwaColor");
    s.tsugiwaFontMode = r.small("tsugiwaFontMode");
    s.tsugiwaBold = r.boolean("tsugiwaBold");
    s.text = r.text("text");
    error = r.error();
    return r.ok() && value.isObject();
}

// The length must match exactly, so a payload with 70 fare cells fails with "fare: expected 71
// entries". Reading stops at the first bad entry, whose index is part of the message and counts
// from 0.
template <typename State, size_t N, typename Read>
bool readArray(const QJsonValue& value, const char* name, std::array<State, N>& out, Read read,
               QString& error)
{
    const QJsonArray a = value.toArray();
    if (!value.isArray() || a.size() != qsizetype(N)) {
        error = QStringLiteral("%1: expected %2 entries").arg(QLatin1String(name)).arg(N);
        return false;
    }
    for (size_t i = 0; i < N; ++i)
        if (!read(a[qsizetype(i)], QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(i), out[i], error))
            return false;
    return true;
}

// T cannot be deduced from the arguments, so callers name it, as in failed<QImage>(error, reason).
// error may be null.
template <typename T> std::optional<T> failed(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return std::nullopt;
}

} // namespace

namespace BoardStateCodec {

QByteArray encode(const BoardState& state)
{
    QJsonArray fare, clock, labels;
    for (const CellState& c : state.fare)
        fare.append(cellToJson(c));
    for (const CellState& c : state.clock)
        clock.append(cellToJson(c));
    for (const LabelState& l : state.labels)
        labels.append(labelToJson(l));
    const QJsonObject root{{QStringLiteral("version"), formatVersion},
                           {QStringLiteral("fare"), fare},
                           {QStringLiteral("clock"), clock},
                           {QStringLiteral("labels"), labels},
                           {QStringLiteral("strip"), stripToJson(state.strip)}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

std::optional<BoardState> decode(const QByteArray& bytes, QString* error)
{
    // Tested before parsing, so that an oversized payload costs no parsing work.
    if (bytes.size() > maxStateBytes)
        return failed<BoardState>(error, QStringLiteral("board state too large"));
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    // A parse error gives a null document, so this one test refuses both broken JSON and a
    // top-level array.
    if (!doc.isObject())
        return failed<BoardState>(error, QStringLiteral("board state is not a JSON object: ") +
                                             parseError.errorString());
    const QJsonObject root = doc.object();
    // A missing version or one that is not a number reads as 0, which differs from formatVersion
    // and is refused as well.
    if (root.value(QStringLiteral("version")).toInt() != formatVersion)
        return failed<BoardState>(error, QStringLiteral("unknown board state version"));
    BoardState state;
    QString reason;
    // The || chain stops at the first part that fails, so reason belongs to that part.
    if (!readArray(root.value(QStringLiteral("fare")), "fare", state.fare, readCell, reason) ||
        !readArray(root.value(QStringLiteral("clock")), "clock", state.clock, readCell, reason) ||
        !readArray(root.value(QStringLiteral("labels")), "labels", state.labels, readLabel, reason) ||
        !readStrip(root.value(QStringLiteral("strip")), state.strip, reason))
        return failed<BoardState>(error, reason);
    return state;
}

QByteArray encodePicture(const QImage& picture)
{
    if (picture.isNull())
        return {};
    // Cuts to the top left area of board size, because decodePicture refuses anything larger. A
    // smaller picture keeps its size. The casts give std::min two arguments of one type.
    const QImage shown = picture.copy(0, 0, std::min(picture.width(), int(Form1::boardWidth)),
                                      std::min(picture.height(), int(Form1::boardHeight)));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    shown.save(&buffer, "PNG");
    return bytes;
}

std::optional<QImage> decodePicture(const QByteArray& bytes, QString* error)
{
    if (bytes.isEmpty())
        return QImage();
    if (bytes.size() > maxPictureBytes)
        return failed<QImage>(error, QStringLiteral("panel picture too large"));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "PNG");
    // size() takes the dimensions from the picture's header before the pixels are decoded. A small
    // file that declares huge dimensions is thus refused before memory for them is needed; an
    // unreadable header gives an invalid size.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > Form1::boardWidth || size.height() > Form1::boardHeight)
        return failed<QImage>(error, QStringLiteral("panel picture of a wrong size"));
    const QImage image = reader.read();
    if (image.isNull())
        return failed<QImage>(error, QStringLiteral("panel picture unreadable: ") + reader.errorString());
    // RGB32 has no alpha, so a picture that was read has the same pixel format whatever the PNG
    // held.
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace BoardStateCodec
