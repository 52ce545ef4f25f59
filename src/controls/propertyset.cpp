/*
 * Builds a table of a control's own properties from its meta-object, then loads and saves the
 * control by walking that table. Each row holds a default, a kind and a range; stored converts a
 * value to the member's type, and carried converts it to the form kept in the map. Defaults are
 * kept in the carried form, so saving can compare like with like. The last function derives a
 * property name from a setter's signature for the change signal.
 */
#include "propertyset.h"

#include <QMetaObject>

#include <algorithm>

namespace {

// Every type other than QVariant and bool counts as an integer, enumerations included, so a member
// of another type would pass through toInt.
PropertyKind kindOf(QMetaType type)
{
    if (type == QMetaType::fromType<QVariant>())
        return PropertyKind::Any;
    if (type == QMetaType::fromType<bool>())
        return PropertyKind::Boolean;
    return PropertyKind::Integer;
}

std::pair<qint64, qint64> typeRange(QMetaType type)
{
    if (type == QMetaType::fromType<short>() ||
        ((type.flags() & QMetaType::IsEnumeration) && type.sizeOf() == 2))
        return {std::numeric_limits<short>::min(), std::numeric_limits<short>::max()};
    if (type == QMetaType::fromType<bool>())
        return {0, 1};
    return {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
}

} // namespace

QVariant StoredProperty::stored(const QVariant& value) const
{
    switch (kind) {
    case PropertyKind::Any:
        return value;
    case PropertyKind::Boolean:
        return QVariant(value.toBool());
    case PropertyKind::Integer:
        break;
    }
    // The narrowing wraps instead of limiting: 40000 is stored as -25536. The row's low and high
    // are not applied here.
    if (property.metaType() == QMetaType::fromType<short>())
        return QVariant::fromValue<short>(short(value.toInt()));
    QVariant number(value.toInt());
    if (property.metaType().flags() & QMetaType::IsEnumeration)
        number.convert(property.metaType()); // a mode: any number of its size, named or not
    return number;
}

QVariant StoredProperty::carried(const QVariant& value) const
{
    return kind == PropertyKind::Integer ? QVariant(value.toInt()) : value;
}

std::vector<StoredProperty> storedPropertiesOf(const QObject& pristine)
{
    const QMetaObject& meta = *pristine.metaObject();
    std::vector<StoredProperty> rows;
    // Starting at the offset leaves out the properties inherited from the base classes, such as a
    // widget's geometry.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        if (!property.isStored() || !property.isWritable())
            continue;
        StoredProperty row{property, {}, kindOf(property.metaType())};
        row.byDefault = row.carried(property.read(&pristine));
        auto [low, high] = typeRange(property.metaType());
        const int info = meta.indexOfClassInfo(property.name());
        if (info >= 0) {
            const QList<QByteArray> bounds = QByteArray(meta.classInfo(info).value()).split(' ');
            if (bounds.size() == 2) {
                // The bounds can only narrow the type's range: "0 3" on a short gives 0 to 3. A
                // text that does not split into two parts leaves the range as it was.
                low = std::max(low, bounds[0].toLongLong());
                high = std::min(high, bounds[1].toLongLong());
            }
        }
        row.low = low;
        row.high = high;
        rows.push_back(row);
    }
    return rows;
}

void readPropertySet(QObject& control, std::span<const StoredProperty> rows, const QVariantMap& set)
{
    for (const StoredProperty& row : rows) {
        // A key absent from the set gives the default, so loading also resets the properties that
        // saving left out.
        const QVariant value = row.stored(set.value(QLatin1String(row.key()), row.byDefault));
        // A QVariant member compares equal across number kinds and would keep its old kind: clear it
        // first so the kind read is the one stored.
        if (row.kind == PropertyKind::Any)
            row.property.write(&control, QVariant());
        row.property.write(&control, value);
    }
}

QVariantMap writePropertySet(const QObject& control, std::span<const StoredProperty> rows)
{
    QVariantMap set;
    for (const StoredProperty& row : rows) {
        const QVariant value = row.carried(row.property.read(&control));
        // The kind is compared too, because QVariant finds a qint16 0 and a double 0 equal and the
        // change of kind would be lost.
        if (value.typeId() != row.byDefault.typeId() || value != row.byDefault)
            set.insert(QLatin1String(row.key()), value);
    }
    return set;
}

std::string_view setterProperty(const std::source_location& setter)
{
    // "void ChimeiCtl_DX::setSpeed(int16_t)": the name between "::set" and "(".
    const std::string_view function = setter.function_name();
    const size_t open = function.find('(');
    // Searching backwards from the parenthesis keeps the parameter list out of it: "void
    // M_Degit::setKeta(int16_t)" gives "Keta". A function not named this way gives an empty name.
    const size_t start = function.rfind("::set", open);
    if (open == std::string_view::npos || start == std::string_view::npos)
        return {};
    // The 5 skips "::set". The view points into the compiler's own function name text, so it stays
    // valid after the return.
    return function.substr(start + 5, open - start - 5);
}
