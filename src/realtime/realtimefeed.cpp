#include "realtimefeed.h"

#include <QDateTime>

RealtimeClock systemClock()
{
    return [] { return QDateTime::currentSecsSinceEpoch(); };
}
