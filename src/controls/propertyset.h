#pragma once

#include <QMetaProperty>
#include <QObject>
#include <QVariant>
#include <QVariantMap>

#include <limits>
#include <source_location>
#include <span>
#include <string_view>
#include <vector>

// The persisted properties of a custom control are its own Q_PROPERTYs declared with MEMBER, in the
// order declared: the saved set reads and writes the members as they are, without the setters' limits.
// The default of each is its value on a control built with the Pristine constructor (before the look a
// new control takes); a value equal to its default (same kind and value) is not written. A
// Q_CLASSINFO named after an integer property, "low high", narrows the values taken from outside. A
// mode is a Q_ENUM; the set carries it as its number.
enum class PropertyKind { Integer, Boolean, Any };

struct StoredProperty
{
    QMetaProperty property;
    QVariant byDefault;
    PropertyKind kind = PropertyKind::Integer;
    qint64 low = std::numeric_limits<qint64>::min();
    qint64 high = std::numeric_limits<qint64>::max();

    const char* key() const { return property.name(); }
    // The value as the member's type holds it, from a value of any kind (as the set is read).
    QVariant stored(const QVariant& value) const;
    // The value as the set carries it: integers as int.
    QVariant carried(const QVariant& value) const;
};

// The stored properties of the class of pristine, read off its meta-object and pristine's values. A
// control's are read once, on first use, from a pristine control built for it: in the GUI thread.
std::vector<StoredProperty> storedPropertiesOf(const QObject& pristine);

template <class Control> std::span<const StoredProperty> storedProperties()
{
    static const std::vector<StoredProperty> rows = [] {
        const Control pristine{typename Control::Pristine{}};
        return storedPropertiesOf(pristine);
    }();
    return rows;
}

void readPropertySet(QObject& control, std::span<const StoredProperty> rows, const QVariantMap& set);
QVariantMap writePropertySet(const QObject& control, std::span<const StoredProperty> rows);

// The name of the property a setter sets: the setter's own name without its "set".
std::string_view setterProperty(const std::source_location& setter);

// Every setter of the custom controls: store, tell the host the property changed, then redraw (when
// the setter redraws). An unchanged value is stored, notified and redrawn all the same.
template <class Control, class T>
void storeNotifyRedraw(Control* control, T& field, std::type_identity_t<T> value,
                       void (Control::*redraw)() = nullptr,
                       const std::source_location& setter = std::source_location::current())
{
    field = value;
    const std::string_view name = setterProperty(setter);
    Q_EMIT control->propertyChanged(QString::fromLatin1(name.data(), qsizetype(name.size())));
    if (redraw)
        (control->*redraw)();
}
