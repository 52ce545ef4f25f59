/*
 * Declares the command line's live options and checks them into a FollowConfig and a serving
 * address. read() takes the following half first and the serving half second, and stops at the
 * first problem with a message. An option that only refines --follow or --gtfs-rt is refused
 * without it. The following half is stored before the serving half is checked, so the fields count
 * only once read() has returned true.
 */
#include "liveoptions.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace {

// The names carry no dashes, as QCommandLineOption expects; the messages put them back. options()
// and read() share them, so a name is changed in one place.
const QString Follow = QStringLiteral("follow");
const QString Route = QStringLiteral("route");
const QString TripId = QStringLiteral("trip-id");
const QString Poll = QStringLiteral("poll");
const QString Stale = QStringLiteral("stale");
const QString FollowCa = QStringLiteral("follow-ca");
const QString FollowHeader = QStringLiteral("follow-header-file");
const QString Serve = QStringLiteral("gtfs-rt");
const QString ServeCert = QStringLiteral("gtfs-rt-cert");
const QString ServeKey = QStringLiteral("gtfs-rt-key");

// Reads a whole number from 1 to most, both included. With most at 3600, "3600" passes while "0",
// "3601" and "abc" give a message and nothing.
std::optional<int> seconds(const QCommandLineParser& parser, const QString& name, int most, QString* error)
{
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    // The user's text goes into the message last: put in earlier, a %2 inside it would be filled
    // by the next arg().
    if (!ok || value < 1 || value > most) {
        *error = LiveOptions::tr("--%1 は 1 から %2 秒です: %3").arg(name).arg(most).arg(parser.value(name));
        return std::nullopt;
    }
    return value;
}

} // namespace

// The defaults appear only in the help text. The parser is given none, so read() can tell by
// isSet() whether to leave FollowConfig's own values alone.
QList<QCommandLineOption> LiveOptions::options()
{
    return {
        {Follow,
         tr("GTFS-Realtime のフィード URL (http/https) の車両に盤面を合わせます。--route と使います。"),
         QStringLiteral("URL")},
        {Route, tr("--follow で合わせる系統 (区間 1 でリセットします)。"), QStringLiteral("ROUTE")},
        {TripId, tr("--follow で合わせる便の trip_id (なければ系統の車両)。"), QStringLiteral("ID")},
        {Poll, tr("フィードを読む間隔、秒 (既定 %1)。").arg(FollowConfig::defaultPollSeconds),
         QStringLiteral("SECONDS")},
        {Stale,
         tr("フィードの時刻がこの秒数より古いと stale と示します (既定 %1)。")
             .arg(FollowConfig::defaultStaleSeconds),
         QStringLiteral("SECONDS")},
        {FollowCa, tr("https のフィードの認証局 (なければシステムのもの)。"), QStringLiteral("FILE")},
        {FollowHeader, tr("フィードへ送るヘッダー「名前: 値」(API キー): ファイルの 1 行目。"),
         QStringLiteral("FILE")},
        {Serve, tr("この盤面のバスを GTFS-Realtime で出す場所 ADDR:PORT (TLS なしはループバックのみ)。"),
         QStringLiteral("ADDR:PORT")},
        {ServeCert, tr("--gtfs-rt を TLS にする証明書 (PEM)。"), QStringLiteral("FILE")},
        {ServeKey, tr("--gtfs-rt を TLS にする秘密鍵 (PEM)。"), QStringLiteral("FILE")},
    };
}

bool LiveOptions::read(const QCommandLineParser& parser, bool running, QString* error)
{
    if (parser.isSet(Follow)) {
        // Built apart and stored at the end of the branch, so a bad option leaves follow unset.
        FollowConfig config;
        config.source.url = QUrl(parser.value(Follow));
        if (!FeedSource::checkUrl(config.source.url, error))
            return false;
        // Digits only, since LiveControl::follow() turns the route into a number: 00012 passes,
        // 123456 and 12a do not.
        static const QRegularExpression route(QStringLiteral("^[0-9]{1,5}$"));
        if (!parser.isSet(Route) || !route.match(parser.value(Route)).hasMatch()) {
            *error = tr("--follow には --route ROUTE (5 桁までの数字) が要ります。");
            return false;
        }
        // A run and a followed feed would both step the same board, one by the timetable's clock
        // and the other by the bus.
        if (running) {
            *error = tr("--follow と --run は同時に使えません。");
            return false;
        }
        config.target.routeId = parser.value(Route);
        // Empty when --trip-id is not given, which leaves the choice to the route alone.
        config.target.tripId = parser.value(TripId);
        if (parser.isSet(Poll)) {
            const std::optional<int> poll = seconds(parser, Poll, 3600, error);
            if (!poll)
                return false;
            config.pollSeconds = *poll;
        }
        if (parser.isSet(Stale)) {
            const std::optional<int> stale = seconds(parser, Stale, 86400, error);
            if (!stale)
                return false;
            config.staleSeconds = *stale;
        }
        config.source.caFile = parser.value(FollowCa);
        config.source.headerFile = parser.value(FollowHeader);
        follow = config;
    } else {
        // Reached only without --follow; the first of these found, in this order, is the one named
        // in the message.
        for (const QString& name : {Route, TripId, Poll, Stale, FollowCa, FollowHeader})
            if (parser.isSet(name)) {
                *error = tr("--%1 は --follow と使います。").arg(name);
                return false;
            }
    }
    if (parser.isSet(Serve)) {
        const QString text = parser.value(Serve);
        // The last colon parts host and port, because an IPv6 address has colons of its own:
        // [::1]:8483 gives [::1] and 8483, and the brackets are then taken off. Without a colon
        // the host is empty.
        const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
        QString host = text.left(std::max<qsizetype>(colon, 0));
        if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
            host = host.mid(1, host.size() - 2);
        bool ok = false;
        const int port = text.mid(colon + 1).toInt(&ok);
        // The test for the colon is needed because a bare 8483 would parse as a port. The host
        // must be a numeric address: QHostAddress looks up no names, so localhost is refused. Port
        // 0 is accepted.
        if (colon < 0 || !ok || port < 0 || port > 65535 || QHostAddress(host).isNull()) {
            *error = tr("--gtfs-rt は ADDR:PORT (例 127.0.0.1:8483) です: %1").arg(text);
            return false;
        }
        serveAddress = QHostAddress(host);
        servePort = quint16(port);
        serveTls = {parser.value(ServeCert), parser.value(ServeKey)};
    } else if (parser.isSet(ServeCert) || parser.isSet(ServeKey)) {
        *error = tr("--gtfs-rt-cert と --gtfs-rt-key は --gtfs-rt と使います。");
        return false;
    }
    return true;
}
