#pragma once

#include <QJsonValue>

#include <optional>

// A JSON number that is a whole number within low..high; nothing for anything else.
std::optional<qint64> integerIn(const QJsonValue& value, qint64 low, qint64 high);
