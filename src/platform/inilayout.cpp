/*
 * Turns stored INI values into an int, a bool or a text and makes the rules a number then passes,
 * an empty result leaving the member as it was.
 */
#include "inilayout.h"

#include <algorithm>

namespace IniValue {

std::optional<int> toInt(const QVariant& value)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

std::optional<bool> toBool(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = value.toString().trimmed().toLower();
    if (text == u"true" || text == u"1")
        return true;
    if (text == u"false" || text == u"0")
        return false;
    // Anything else, even "yes" or "2", counts as no value.
    return std::nullopt;
}

std::optional<QString> toText(const QVariant& value)
{
    return value.toString();
}

} // namespace IniValue

namespace IniRules {

IniRule<int> clamped(int lowest, int highest)
{
    return [lowest, highest](const int& value) {
        // clamped(1, 10) turns 42 into 10; lowest must not exceed highest, or std::clamp is
        // undefined.
        return std::optional<int>(std::clamp(value, lowest, highest));
    };
}

IniRule<int> atLeast(int lowest)
{
    return [lowest](const int& value) { return std::optional<int>(std::max(lowest, value)); };
}

IniRule<int> oneOf(std::initializer_list<int> allowed)
{
    // Copied into a vector because the rule outlives the array behind the initializer list.
    return [list = std::vector<int>(allowed)](const int& value) {
        return std::find(list.begin(), list.end(), value) != list.end() ? std::optional<int>(value)
                                                                        : std::nullopt;
    };
}

} // namespace IniRules
