/*
 * Turns a board's look into compact JSON and back, and a panel picture into PNG and back. Writing
 * goes straight from the structs; reading passes each object through a Reader that remembers its
 * first error, and decode stops at the first part that fails, so a caller gets a whole look or
 * none. The controls' property tables drive both directions, which keeps keys, kinds and ranges in
 * one place. Nothing but constants is shared between calls, so pictures can be decoded on another
 * thread than looks.
 */
#include "boardlookcodec.h"

#include "pngdatasize.h"

#include "board/form1.h"
#include "controls/chimeictl_dx.h"
#include "controls/m_degit.h"

#include <QBuffer>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace {

// These lengths count UTF-16 units, as QString::size() does, and bind the reading side only: the
// encoder writes a longer text as it is and decode then refuses it.
constexpr qsizetype maxNameLength = 65535; // a route file's longest name
constexpr qsizetype maxLabelLength = 16;
constexpr qsizetype maxFontLength = 256;
constexpr qsizetype maxValueLength = 64;
const QRect boardArea(0, 0, Form1::boardWidth, Form1::boardHeight);

QJsonArray rectToJson(const QRect& r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

QJsonValue propertyToJson(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::QString:
        return v.toString();
    default:
        return v.toDouble();
    }
}

// The properties a control's table lists, in its kinds; keys the table does not list are left out.
template <class Control> QJsonObject propertiesToJson(const QVariantMap& set)
{
    // Goes by the table and not by the set, so a listed property that the set lacks is not
    // written; Reader::properties() accepts its absence.
    QJsonObject o;
    for (const StoredProperty& row : Control::propertyTable()) {
        const QString key = QLatin1String(row.key());
        if (set.contains(key))
            o.insert(key, propertyToJson(set.value(key)));
    }
    return o;
}

QJsonObject cellToJson(const CellLook& s)
{
    return {{QStringLiteral("geometry"), rectToJson(s.geometry)},
            {QStringLiteral("visible"), s.visible},
            {QStringLiteral("properties"), propertiesToJson<M_Degit>(s.properties)},
            {QStringLiteral("text"), s.text},
            {QStringLiteral("plain"), s.plain}};
}

QJsonObject labelToJson(const LabelLook& s)
{
    // The colour is widened to qint64 so that its alpha byte does not turn it negative: opaque
    // black, 0xFF000000, travels as 4278190080, which readLabel's range of 0..0xFFFFFFFF takes
    // back unchanged.
    return {{QStringLiteral("geometry"), rectToJson(s.geometry)},
            {QStringLiteral("visible"), s.visible},
            {QStringLiteral("text"), s.text},
            {QStringLiteral("color"), qint64(s.color)},
            {QStringLiteral("font"), s.font}};
}

QJsonObject stripToJson(const StripLook& s)
{
    return {{QStringLiteral("properties"), propertiesToJson<ChimeiCtl_DX>(s.properties)},
            {QStringLiteral("text"), s.text},
            {QStringLiteral("prefix"), s.prefix}};
}

// Reads fields of one object; the first bad field makes the whole reader fail.
class Reader
{
  public:
    // toObject() gives an empty object for any other kind of value, so later reads still run and
    // fail, but the error set here is the one that stays.
    Reader(const QJsonValue& value, QString what) : m_object(value.toObject()), m_what(std::move(what))
    {
        if (!value.isObject())
            m_error = m_what + QStringLiteral(": not an object");
    }

    bool ok() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }

    // Gives 0 after a failure instead of stopping, so that callers can read their fields in a row
    // and ask ok() once at the end.
    qint64 integer(const char* key, qint64 low, qint64 high)
    {
        const std::optional<qint64> v = integerIn(m_object.value(QLatin1String(key)), low, high);
        if (!v)
            fail(key);
        return v.value_or(0);
    }
    bool boolean(const char* key)
    {
        const QJsonValue v = m_object.value(QLatin1String(key));
        if (!v.isBool())
            fail(key);
        return v.toBool();
    }
    // A missing key is undefined, not a string, and fails. A text over the limit is still
    // returned, so the result counts only while ok() holds.
    QString text(const char* key, qsizetype maxLength)
    {
        const QJsonValue v = m_object.value(QLatin1String(key));
        if (!v.isString() || v.toString().size() > maxLength)
            fail(key);
        return v.toString();
    }
    // Inside the board: nothing larger than what a board can show is drawn.
    QRect rect(const char* key)
    {
        // An array of any length but four skips the loop and fails on its size below. Each number
        // is checked against 0..boardWidth before it is narrowed to int, with -1 marking a bad
        // one; this also keeps position plus size from overflowing inside QRect.
        const QJsonArray a = m_object.value(QLatin1String(key)).toArray();
        std::array<qint64, 4> n{};
        for (qsizetype i = 0; i < 4 && a.size() == 4; ++i)
            n[size_t(i)] = integerIn(a[i], 0, Form1::boardWidth).value_or(-1);
        const QRect r{int(n[0]), int(n[1]), int(n[2]), int(n[3])};
        // An empty rectangle passes without the containment test, so [0, 0, 0, 0] is accepted.
        // [boardWidth - 1, 0, 2, 1] is not: its second column lies just outside the board.
        if (a.size() != 4 || n[0] < 0 || n[1] < 0 || n[2] < 0 || n[3] < 0 ||
            (!r.isEmpty() && !boardArea.contains(r)))
            fail(key);
        return r;
    }
    // A control's property set, each listed property in its kind and range; other keys are ignored.
    template <class Control> QVariantMap properties(const char* key)
    {
        const QJsonValue value = m_object.value(QLatin1String(key));
        const QJsonObject o = value.toObject();
        if (!value.isObject())
            fail(key);
        QVariantMap set;
        for (const StoredProperty& row : Control::propertyTable()) {
            const QJsonValue v = o.value(QLatin1String(row.key()));
            // Absence is no error, unlike for the fixed fields: the property stays out of the set.
            // A null is not undefined and goes on to the check.
            if (v.isUndefined())
                continue;
            const std::optional<QVariant> accepted = property(row, v);
            if (!accepted) {
                fail(row.key());
                break;
            }
            set.insert(QLatin1String(row.key()), *accepted);
        }
        return set;
    }

  private:
    // Gives the value in the row's kind, or nothing when it does not fit. Any takes a string of up
    // to 64 units or a finite number; a boolean, null, array or object is refused there.
    static std::optional<QVariant> property(const StoredProperty& row, const QJsonValue& v)
    {
        switch (row.kind) {
        case PropertyKind::Integer: {
            const std::optional<qint64> n = integerIn(v, row.low, row.high);
            return n ? std::optional<QVariant>(int(*n)) : std::nullopt;
        }
        case PropertyKind::Boolean:
            return v.isBool() ? std::optional<QVariant>(v.toBool()) : std::nullopt;
        case PropertyKind::Any:
            if (v.isString() && v.toString().size() <= maxValueLength)
                return QVariant(v.toString());
            if (v.isDouble() && std::isfinite(v.toDouble()))
                return QVariant(v.toDouble());
            return std::nullopt;
        }
        return std::nullopt;
    }

    void fail(const char* key)
    {
        // Only the first failure is kept, such as "labels 3: bad field color". The message must
        // not be empty, because ok() takes an empty one for success.
        if (m_error.isEmpty())
            m_error = m_what + QStringLiteral(": bad field ") + QLatin1String(key);
    }

    QJsonObject m_object;
    QString m_what;
    QString m_error;
};

// May leave s partly filled when it returns false; decode then drops the whole look. The same
// holds for readLabel and readStrip.
bool readCell(const QJsonValue& value, const QString& what, CellLook& s, QString& error)
{
    Reader r(value, what);
    s.geometry = r.rect("geometry");
    s.visible = r.boolean("visible");
    s.properties = r.properties<M_Degit>("properties");
    s.text = r.text("text", M_Degit::maxKeta); // a cell shows at most that many positions
    s.plain = r.boolean("plain");
    error = r.error();
    return r.ok();
}

bool readLabel(const QJsonValue& value, const QString& what, LabelLook& s, QString& error)
{
    Reader r(value, what);
    s.geometry = r.rect("geometry");
    s.visible = r.boolean("visible");
    s.text = r.text("text", maxLabelLength);
    s.color = QRgb(r.integer("color", 0, 0xFFFFFFFF));
    s.font = r.text("font", maxFontLength);
    error = r.error();
    return r.ok();
}

bool readStrip(const QJsonValue& value, StripLook& s, QString& error)
{
    Reader r(value, QStringLiteral("strip"));
    s.properties = r.properties<ChimeiCtl_DX>("properties");
    s.text = r.text("text", maxNameLength);
    // Earlier consoles sent no prefix: it showed with the mode.
    const QJsonValue prefix = value.toObject().value(QStringLiteral("prefix"));
    // Needs the text and properties read above. With "TsugiwaMode" missing, value() is an invalid
    // QVariant whose toInt() is 0, so no prefix shows. A prefix that is present but no boolean,
    // null included, is an error and not this case.
    if (prefix.isUndefined())
        s.prefix = !s.text.isEmpty() && s.properties.value(QStringLiteral("TsugiwaMode")).toInt() != 0;
    else if (prefix.isBool())
        s.prefix = prefix.toBool();
    else
        return error = QStringLiteral("strip: bad field prefix"), false;
    error = r.error();
    return r.ok();
}

template <typename State, size_t N, typename Read>
bool readArray(const QJsonValue& value, const char* name, std::array<State, N>& out, Read read,
               QString& error)
{
    // The count must match exactly, since an entry's place in the array is its only identity. The
    // index in a message counts from 0, so "fare 70" is the last of 71 cells.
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

// T appears only in the return type, so callers have to name it. A null error just drops the
// reason.
template <typename T> std::optional<T> failed(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return std::nullopt;
}

} // namespace

namespace BoardLookCodec {

// Entries keep their array order, which is all that tells decode which cell or label each one is.
QByteArray encode(const BoardLook& state)
{
    QJsonArray fare, clock, labels;
    for (const CellLook& c : state.fare)
        fare.append(cellToJson(c));
    for (const CellLook& c : state.clock)
        clock.append(cellToJson(c));
    for (const LabelLook& l : state.labels)
        labels.append(labelToJson(l));
    const QJsonObject root{{QStringLiteral("version"), formatVersion},
                           {QStringLiteral("fare"), fare},
                           {QStringLiteral("clock"), clock},
                           {QStringLiteral("labels"), labels},
                           {QStringLiteral("strip"), stripToJson(state.strip)}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

std::optional<BoardLook> decode(const QByteArray& bytes, QString* error, int* version)
{
    // The size is checked before parsing, so an oversized payload costs no parse.
    if (bytes.size() > maxLookBytes)
        return failed<BoardLook>(error, QStringLiteral("board state too large"));
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    if (!doc.isObject())
        return failed<BoardLook>(error, QStringLiteral("board state is not a JSON object: ") +
                                            parseError.errorString());
    const QJsonObject root = doc.object();
    // The version is handed out before it is judged: a payload of version 3 sets *version to 3 and
    // is still refused. Without a whole number in range, *version keeps the caller's value.
    const std::optional<qint64> v = integerIn(root.value(QStringLiteral("version")), 0, 1 << 30);
    if (version && v)
        *version = int(*v);
    // An empty optional is unequal to any number, so a missing version is refused here too.
    if (v != formatVersion)
        return failed<BoardLook>(error, QStringLiteral("unknown board state version"));
    BoardLook state;
    QString reason;
    // The || chain stops at the first part that fails, so reason belongs to that part and nothing
    // overwrites it.
    if (!readArray(root.value(QStringLiteral("fare")), "fare", state.fare, readCell, reason) ||
        !readArray(root.value(QStringLiteral("clock")), "clock", state.clock, readCell, reason) ||
        !readArray(root.value(QStringLiteral("labels")), "labels", state.labels, readLabel, reason) ||
        !readStrip(root.value(QStringLiteral("strip")), state.strip, reason))
        return failed<BoardLook>(error, reason);
    return state;
}

QByteArray encodePicture(const QImage& picture)
{
    if (picture.isNull())
        return {};
    // Taking the smaller sides matters because copy() would pad an area beyond the picture; a
    // picture smaller than the board keeps its own size.
    const QImage shown = picture.copy(0, 0, std::min(picture.width(), int(Form1::boardWidth)),
                                      std::min(picture.height(), int(Form1::boardHeight)));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    shown.save(&buffer, "PNG");
    return bytes;
}

// The checks go from cheap to costly: byte count, then the PNG's stated and inflated sizes, then
// the reader's size, and only then the decoding. Keep read() last, as it is the step that
// allocates the pixels. A null image without an error means the empty picture, so callers must
// test the optional and not the image.
std::optional<QImage> decodePicture(const QByteArray& bytes, QString* error)
{
    if (bytes.isEmpty())
        return QImage();
    if (bytes.size() > maxPictureBytes)
        return failed<QImage>(error, QStringLiteral("panel picture too large"));
    const std::optional<PngDataSize> png = pngDataSize(bytes, Form1::boardWidth, Form1::boardHeight);
    if (!png)
        return failed<QImage>(error, QStringLiteral("panel picture not a PNG of the board's size"));
    if (!png->fits)
        return failed<QImage>(error, QStringLiteral("panel picture data larger than its size"));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "PNG");
    // size() asks for the dimensions without decoding the pixels, and is invalid when they cannot
    // be read.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > Form1::boardWidth || size.height() > Form1::boardHeight)
        return failed<QImage>(error, QStringLiteral("panel picture of a wrong size"));
    const QImage image = reader.read();
    if (image.isNull())
        return failed<QImage>(error, QStringLiteral("panel picture unreadable: ") + reader.errorString());
    // Converting here drops any alpha and leaves that work on the calling thread, which for a
    // mirror is its picture thread.
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace BoardLookCodec
