/*
 * Keeps the latest cause and reason, tells the caller whether a new pair differs from it, and
 * renders the pair as display text.
 */
#include "livestatus.h"

bool LiveStatus::set(Cause cause, const QString& reason)
{
    if (cause == m_cause && reason == m_reason)
        return false;
    m_cause = cause;
    m_reason = reason;
    return true;
}

QString LiveStatus::mark() const
{
    // Offline with the reason "timeout" gives "live: offline: timeout"; with an empty reason it
    // gives "live: offline".
    const auto with = [this](const char* what) {
        const QString head = QStringLiteral("live: ") + QLatin1String(what);
        return m_reason.isEmpty() ? head : head + QStringLiteral(": ") + m_reason;
    };
    switch (m_cause) {
    case Cause::Online:
        return QStringLiteral("live");
    case Cause::Waiting:
        return with("waiting");
    case Cause::Offline:
        return with("offline");
    case Cause::NoVehicle:
        return with("no vehicle");
    case Cause::NoRow:
        return with("off route");
    case Cause::Stale:
        return with("stale");
    }
    return {};
}
