#include "jsonnumbers.h"

#include <cmath>

std::optional<qint64> integerIn(const QJsonValue& value, qint64 low, qint64 high)
{
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    // Compared as doubles first: converting a double outside qint64 is undefined.
    if (!std::isfinite(d) || d != std::trunc(d) || d < double(low) || d > double(high))
        return std::nullopt;
    const qint64 n = qint64(d);
    if (n < low || n > high)
        return std::nullopt;
    return n;
}
