/*
 * Runs the built program as a separate process and checks it from outside, through its HTTP feeds,
 * standard error and exit code. Console copies the program into a temporary folder beside a route
 * and its timetable, starts it and takes the served address from its first output line. The tests
 * poll that address through servedStop, which fetches with get and decodes the answer, until the
 * expected stop id appears. One test also feeds the program from an HTTP fixture in the test
 * process, so the waits there must keep the event loop running.
 */
#include "feedhttpfixture.h"
#include "realtimetesting.h"
#include "routefixture.h"

#include "core/routefile.h"
#include "realtime/feedcodec.h"

#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

// Route 31: four stops a minute apart, as one trip T31 with stop ids P1..P4 and stop_sequence 1..4.
constexpr int Rows = 4;
const QByteArray Timetable = "nubara-timetable,2\ntrip,T31,weekday,1111111,,\n"
                             "1,08:00:00,08:00:00,1,P1\n2,08:01:00,08:01:00,2,P2\n"
                             "3,08:02:00,08:02:00,3,P3\n4,08:03:00,08:03:00,4,P4\n";

// Returns the body of the answer, or an empty array when connecting, waiting or finding the end of
// the headers fails. The end of the answer is the server closing the connection; a connection left
// open costs the full 20 seconds and gives an empty result.
QByteArray get(const QUrl& url)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(url.host()), quint16(url.port()));
    if (!socket.waitForConnected(10000))
        return {};
    socket.write("GET " + url.path().toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray answer;
    if (!QTest::qWaitFor(
            [&] {
                answer += socket.readAll();
                return socket.state() == QAbstractSocket::UnconnectedState;
            },
            20000))
        return {};
    answer += socket.readAll();
    // The body starts after the four characters of the blank line: in "HTTP/1.1 200 OK\r\n\r\nAB"
    // the search gives 15 and mid(19) gives "AB".
    const qsizetype end = answer.indexOf("\r\n\r\n");
    return end < 0 ? QByteArray() : answer.mid(end + 4);
}

// The stop the console serves as its bus's, "" before a reset.
QString servedStop(const QUrl& base)
{
    QUrl url = base;
    url.setPath(u"/vehicle-positions"_s);
    const std::optional<RealtimeFeed> feed = FeedCodec::decode(get(url));
    // A failed fetch, an undecodable answer and a feed without vehicles all give the same empty
    // string, so callers can poll this until a stop turns up.
    return feed && !feed->vehicles.empty() ? feed->vehicles.front().stopId : QString();
}

class Console
{
  public:
    // Declared before the process so that it is destroyed after it: QProcess ends a child that
    // still runs, and only then is the folder it works in removed.
    QTemporaryDir dir;
    QProcess app;
    QUrl served;

    bool start(const QStringList& arguments)
    {
        const QString exe = dir.filePath(u"482"_s);
        if (!QFile::copy(QStringLiteral(NUBARA_APP_PATH), exe) ||
            !writeBytes(dir.filePath(u"31.hy3"_s), RouteFile::write(sampleRoute(Rows))) ||
            !writeBytes(dir.filePath(u"31dia.csv"_s), Timetable))
            return false;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"XDG_CONFIG_HOME"_s, dir.filePath(u"config"_s));
        app.setProcessEnvironment(env);
        app.setWorkingDirectory(dir.path());
        // Port 0 lets the system pick a free port, so the test does not depend on a fixed one
        // being unused.
        app.start(exe, arguments + QStringList{u"--gtfs-rt"_s, u"127.0.0.1:0"_s});
        if (!app.waitForStarted(5000))
            return false;
        // The first line of standard output is where the feeds are served.
        if (!QTest::qWaitFor([&] { return app.canReadLine() || app.state() != QProcess::Running; }, 30000))
            return false;
        // readLine keeps the line break, hence the trim. QUrl gives -1 for a missing port, which
        // the next line turns into a failed start.
        served = QUrl(QString::fromUtf8(app.readLine()).trimmed());
        return served.isValid() && served.port() > 0;
    }
    bool stop()
    {
        // The exit status matters as well as the code: a process that SIGTERM simply killed would
        // be reported as a crash, so this demands that the program handles the signal and ends by
        // itself with 0.
        return ::kill(pid_t(app.processId()), SIGTERM) == 0 && app.waitForFinished(10000) &&
               app.exitStatus() == QProcess::NormalExit && app.exitCode() == 0;
    }
};

} // namespace

// 482 from the command line: a run served with --gtfs-rt and read back by protoc, and a console that
// follows a feed of a local server while it serves its own bus.
class TestLiveProcess : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void aServedRunReadBackByProtoc()
    {
        Console console;
        QVERIFY(console.start({u"--run"_s, u"31"_s, u"--speed"_s, u"60"_s}));
        QStringList stops;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const QString stop = servedStop(console.served);
                         // The same stop is seen in many polls; only a change is noted, so the
                         // list holds the order of the stops and not the number of polls.
                         if (!stop.isEmpty() && (stops.isEmpty() || stops.last() != stop))
                             stops << stop;
                         return stop == u"P4"_s;
                     },
                     40000),
                 qPrintable(stops.join(u' ')));
        // Row by row from the first; a row may go unseen only when the machine stalls past a departure.
        QCOMPARE(stops.first(), u"P1"_s);
        // Comparing the ids as strings follows the route's order because they differ in one digit
        // only, P1 to P4.
        for (qsizetype k = 1; k < stops.size(); ++k)
            QVERIFY(stops[k] > stops[k - 1]);
        QUrl url = console.served;
        url.setPath(u"/vehicle-positions"_s);
        const QString text = decodedByProtoc(get(url));
        for (const QString& line : {u"trip_id: \"T31\""_s, u"route_id: \"31\""_s,
                                    u"current_stop_sequence: 4"_s, u"stop_id: \"P4\""_s, u"id: \"482\""_s})
            QVERIFY2(text.contains(line), qPrintable(line + u" in "_s + text));
        url.setPath(u"/trip-updates"_s);
        QVERIFY(decodedByProtoc(get(url)).contains(u"trip_id: \"T31\""_s));
        QVERIFY(console.stop());
    }

    void followsAFeedFromTheCommandLine()
    {
        FeedHttpFixture feeds;
        QVERIFY(feeds.start());
        const auto at = [](quint32 sequence) {
            RealtimeFeed feed;
            feed.timestamp = quint64(QDateTime::currentSecsSinceEpoch());
            feed.vehicles.push_back(vehicleAt(u"T31"_s, u"R31"_s, u"bus-1"_s, sequence));
            return FeedCodec::encode(feed);
        };
        feeds.answer(u"/vp"_s, {200, at(2)});
        Console console;
        QVERIFY(console.start({u"--follow"_s, feeds.url(u"/vp"_s).toString(), u"--route"_s, u"31"_s,
                               u"--trip-id"_s, u"T31"_s, u"--poll"_s, u"1"_s}));
        QVERIFY(QTest::qWaitFor([&] { return servedStop(console.served) == u"P2"_s; }, 30000));
        // A whole protobuf message that is not a feed (its header missing), polled again and again: one
        // line on stderr, and nothing else.
        feeds.answer(u"/vp"_s, {200, QByteArray::fromHex("12060a0431323334")});
        QByteArray said;
        // Counted after the answer was replaced, so the three further requests are all for the bad
        // message. One line on stderr after that many polls shows that a repeated failure is not
        // reported again.
        const qsizetype polled = feeds.requests().size();
        QVERIFY(QTest::qWaitFor(
            [&] {
                said += console.app.readAllStandardError();
                return feeds.requests().size() >= polled + 3;
            },
            30000));
        said += console.app.readAllStandardError();
        QCOMPARE(said.count("482 --follow: live: offline: GTFS-Realtime のフィードではありません。\n"), 1);
        QVERIFY2(!said.contains("libprotobuf"), said.constData());
        // The last good position, stop 2, is still served while the followed feed cannot be read.
        QCOMPARE(servedStop(console.served), u"P2"_s);
        feeds.answer(u"/vp"_s, {200, at(4)});
        QVERIFY(QTest::qWaitFor([&] { return servedStop(console.served) == u"P4"_s; }, 30000));
        QVERIFY(console.stop());
    }

    void refusedOptionsSayWhy_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("said");
        QTest::newRow("plain on every address")
            << QStringList{u"--gtfs-rt"_s, u"0.0.0.0:0"_s} << u"0.0.0.0"_s;
        // The test writes 7.hy3 but no timetable beside it, so route 7 exists and has no stop ids
        // to follow by.
        QTest::newRow("route without GTFS stops")
            << QStringList{u"--follow"_s, u"http://127.0.0.1:1/vp"_s, u"--route"_s, u"7"_s} << u"7"_s;
    }
    void refusedOptionsSayWhy()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, said);
        QTemporaryDir dir;
        const QString exe = dir.filePath(u"482"_s);
        QVERIFY(QFile::copy(QStringLiteral(NUBARA_APP_PATH), exe));
        QVERIFY(writeBytes(dir.filePath(u"7.hy3"_s), RouteFile::write(sampleRoute(Rows))));
        QProcess app;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"XDG_CONFIG_HOME"_s, dir.filePath(u"config"_s));
        app.setProcessEnvironment(env);
        app.setWorkingDirectory(dir.path());
        app.start(exe, arguments);
        // A refused start has to end without a signal; a program still running after 30 seconds
        // fails the test here.
        QVERIFY(app.waitForFinished(30000));
        QCOMPARE(app.exitCode(), 1);
        const QString error = QString::fromUtf8(app.readAllStandardError());
        QVERIFY2(error.contains(said), qPrintable(error));
    }
};

// The test process needs an event loop but no windows. The moc include below is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestLiveProcess)
#include "tst_liveprocess.moc"
