#pragma once

#include "inifile.h"

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

// One declaration per settings file: each key once, with the member of Values that holds it and the rule
// its value keeps. A Values made with no arguments holds the defaults. load and save both walk the
// declaration, so no key is spelled twice; a value missing, of no use for its type (a word where a number
// belongs) or refused by its rule keeps its default. A std::optional member is left empty by a missing
// or useless value, and its key is removed when saved empty.
namespace IniValue {

// A value read from the file as the member's type; nothing when it is of no use as one.
std::optional<int> toInt(const QVariant& value);
std::optional<bool> toBool(const QVariant& value);
std::optional<QString> toText(const QVariant& value);

template <typename T> std::optional<T> as(const QVariant& value)
{
    if constexpr (std::is_same_v<T, int>)
        return toInt(value);
    else if constexpr (std::is_same_v<T, bool>)
        return toBool(value);
    else {
        static_assert(std::is_same_v<T, QString>, "an INI key holds an int, a bool or a QString");
        return toText(value);
    }
}

template <typename T> struct Unwrapped
{
    using type = T;
    static constexpr bool optional = false;
};
template <typename T> struct Unwrapped<std::optional<T>>
{
    using type = T;
    static constexpr bool optional = true;
};

} // namespace IniValue

// A value's rule: the value to keep, or nothing to keep the default.
template <typename T> using IniRule = std::function<std::optional<T>(const T&)>;

namespace IniRules {

// Brought into lowest..highest.
IniRule<int> clamped(int lowest, int highest);
// At least lowest.
IniRule<int> atLeast(int lowest);
// One of these, else the default.
IniRule<int> oneOf(std::initializer_list<int> allowed);

} // namespace IniRules

template <typename Values> struct IniKey
{
    QString name;
    std::function<void(const QVariant&, Values&)> read;
    std::function<void(QSettings&, const QString&, const Values&)> write;
};

// A key of the file: its name ("group/key", or "key" under the group a load or save is given), the
// member that holds it and its rule.
template <typename Values, typename Member>
IniKey<Values> iniKey(const char* name, Member Values::*member,
                      IniRule<typename IniValue::Unwrapped<Member>::type> rule = {})
{
    using T = typename IniValue::Unwrapped<Member>::type;
    IniKey<Values> key;
    key.name = QString::fromLatin1(name);
    key.read = [member, rule](const QVariant& stored, Values& values) {
        std::optional<T> value = IniValue::as<T>(stored);
        if (value && rule)
            value = rule(*value);
        if (value)
            values.*member = *value;
    };
    key.write = [member](QSettings& file, const QString& name, const Values& values) {
        if constexpr (IniValue::Unwrapped<Member>::optional) {
            if (values.*member)
                file.setValue(name, *(values.*member));
            else
                file.remove(name);
        } else {
            file.setValue(name, values.*member);
        }
    };
    return key;
}

template <typename Values> class IniLayout
{
  public:
    IniLayout(std::initializer_list<IniKey<Values>> keys) : m_keys(keys) {}

    // The file's values under group (none: the whole file); the defaults when the file is missing,
    // unreadable or no regular file.
    Values load(const QString& path, const QString& group = {}) const
    {
        Values values;
        if (path.isEmpty())
            return values;
        IniFile::read(path, [this, &values, &group](const QSettings& file) {
            for (const IniKey<Values>& key : m_keys) {
                const QVariant stored = file.value(prefixed(group, key.name));
                if (stored.isValid())
                    key.read(stored, values);
            }
        });
        return values;
    }

    // Writes every key under group, keeping the rest of the file; false, with the file as it was, when
    // it could not be saved.
    bool save(const QString& path, const Values& values, const QString& group = {}) const
    {
        if (path.isEmpty())
            return false;
        return IniFile::save(path, [this, &values, &group](QSettings& file) {
            for (const IniKey<Values>& key : m_keys)
                key.write(file, prefixed(group, key.name), values);
        });
    }

    QStringList keys() const
    {
        QStringList names;
        for (const IniKey<Values>& key : m_keys)
            names.append(key.name);
        return names;
    }

  private:
    static QString prefixed(const QString& group, const QString& name)
    {
        return group.isEmpty() ? name : group + u'/' + name;
    }

    std::vector<IniKey<Values>> m_keys;
};
