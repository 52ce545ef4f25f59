#pragma once

#include <QString>

// How following stands, for the console's "live" mark and one line on stderr per change of cause.
class LiveStatus
{
  public:
    enum class Cause {
        Waiting,   // no answer yet
        Online,    // the vehicle was placed on a row
        Offline,   // no feed: HTTP error, timeout, refused certificate, not a feed, too large
        NoVehicle, // a feed, but nothing on the followed trip or route
        NoRow,     // the vehicle's stop is not a row of the route
        Stale,     // placed, but the feed's time is older than the limit
    };

    // False when cause and reason are what they were: nothing new to say.
    bool set(Cause cause, const QString& reason = {});

    Cause cause() const { return m_cause; }
    QString reason() const { return m_reason; }
    // "live", or "live: <what>: <reason>".
    QString mark() const;

  private:
    Cause m_cause = Cause::Waiting;
    QString m_reason;
};
