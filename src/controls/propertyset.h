#pragma once

#include <QLatin1String>
#include <QVariant>
#include <QVariantMap>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <type_traits>
#include <utility>
#include <variant>

// The persisted properties of a custom control: one row per key, in the order read and written, with
// the field it goes to and the default that applies when the key is missing. A value equal to its
// default (same kind and value) is not written; reading stores without the setters' limits. low and
// high narrow the range of an integer field for values from outside (the field's type bounds it too).
template <class Control> struct PropertyField
{
    const char* key;
    std::variant<int32_t Control::*, int16_t Control::*, bool Control::*, QVariant Control::*> field;
    QVariant byDefault;
    qint64 low = std::numeric_limits<qint64>::min();
    qint64 high = std::numeric_limits<qint64>::max();
};

enum class PropertyKind { Integer, Boolean, Any };

template <class Control> PropertyKind propertyKind(const PropertyField<Control>& row)
{
    return std::visit(
        [](auto member) {
            using Field = std::remove_cvref_t<decltype(std::declval<Control&>().*member)>;
            if constexpr (std::is_same_v<Field, QVariant>)
                return PropertyKind::Any;
            else if constexpr (std::is_same_v<Field, bool>)
                return PropertyKind::Boolean;
            else
                return PropertyKind::Integer;
        },
        row.field);
}

// The values an integer field takes: the row's range within its type's.
template <class Control> std::pair<qint64, qint64> propertyRange(const PropertyField<Control>& row)
{
    return std::visit(
        [&](auto member) {
            using Field = std::remove_cvref_t<decltype(std::declval<Control&>().*member)>;
            if constexpr (std::is_integral_v<Field> && !std::is_same_v<Field, bool>)
                return std::pair<qint64, qint64>{
                    std::max<qint64>(row.low, std::numeric_limits<Field>::min()),
                    std::min<qint64>(row.high, std::numeric_limits<Field>::max())};
            else
                return std::pair<qint64, qint64>{0, 1};
        },
        row.field);
}

template <class Control>
void readPropertySet(Control& control, std::span<const PropertyField<Control>> table, const QVariantMap& set)
{
    for (const PropertyField<Control>& row : table) {
        const QVariant value = set.value(QLatin1String(row.key), row.byDefault);
        std::visit(
            [&](auto member) {
                using Field = std::remove_reference_t<decltype(control.*member)>;
                if constexpr (std::is_same_v<Field, QVariant>)
                    control.*member = value;
                else if constexpr (std::is_same_v<Field, bool>)
                    control.*member = value.toBool();
                else
                    control.*member = Field(value.toInt());
            },
            row.field);
    }
}

template <class Control>
QVariantMap writePropertySet(const Control& control, std::span<const PropertyField<Control>> table)
{
    QVariantMap set;
    for (const PropertyField<Control>& row : table) {
        const QVariant value = std::visit(
            [&](auto member) {
                using Field = std::remove_cvref_t<decltype(control.*member)>;
                if constexpr (std::is_same_v<Field, QVariant> || std::is_same_v<Field, bool>)
                    return QVariant(control.*member);
                else
                    return QVariant(int(control.*member));
            },
            row.field);
        if (value.typeId() != row.byDefault.typeId() || value != row.byDefault)
            set.insert(QLatin1String(row.key), value);
    }
    return set;
}

// Every setter of the custom controls: store, tell the host the property changed, then redraw (when
// the setter redraws). An unchanged value is stored, notified and redrawn all the same.
template <class Control, class T>
void storeNotifyRedraw(Control* control, T& field, std::type_identity_t<T> value, const char* name,
                       void (Control::*redraw)() = nullptr)
{
    field = value;
    Q_EMIT control->propertyChanged(QLatin1String(name));
    if (redraw)
        (control->*redraw)();
}
