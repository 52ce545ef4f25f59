/*
 * Runs FeedPoller against a local HTTP or HTTPS fixture and checks what a single fetch ends in:
 * the body as sent, or a readable reason. prepare() has to succeed before fetch(), and bad
 * settings are refused there, before any request. Answers arrive through the event loop, so the
 * helpers wait with qWaitFor while the fixture, living on the same thread, gets its turn. The last
 * test joins poller, decoder and matcher through LiveFollower, which works on a thread of its own.
 */
#include "feedhttpfixture.h"
#include "realtimetesting.h"

#include "realtime/feedcodec.h"
#include "realtime/feedpoller.h"
#include "realtime/livefollower.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(FeedHttpFixture::Answer)

namespace {

// The live follower is given no clock to read, so the feed carries the present second to count as
// fresh.
QByteArray feedAt(quint32 sequence)
{
    RealtimeFeed feed;
    feed.timestamp = quint64(QDateTime::currentSecsSinceEpoch());
    feed.vehicles.push_back(vehicleAt(u"12_0800"_s, u"12"_s, u"101"_s, sequence));
    return FeedCodec::encode(feed);
}

// What one fetch from the fixture gives: the body, or "failed: <reason>".
QString fetchOnce(FeedPoller& poller)
{
    // Both spies must exist before fetch(), so that an early failure is not missed.
    QSignalSpy fetched(&poller, &FeedPoller::fetched);
    QSignalSpy failed(&poller, &FeedPoller::failed);
    poller.fetch();
    // The 30 s are a safety net well above the 500 ms limits used below; the poller's own time-out
    // should end the wait first.
    if (!QTest::qWaitFor([&] { return !fetched.isEmpty() || !failed.isEmpty(); }, 30000))
        return u"no answer"_s;
    // Hex keeps the binary body intact in a QString and readable when a comparison fails.
    return failed.isEmpty() ? QString::fromLatin1(fetched.first().at(0).toByteArray().toHex())
                            : u"failed: "_s + failed.first().at(0).toString();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as failure too. The QFile destructor flushes and closes, so the bytes
    // are in place for the poller once this returns.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class FeedPollerTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void answers_data();
    void answers();
    void timeout();
    void slowDripTimesOut();
    void serversWordsMadePrintable();
    void apiKeyHeader();
    void httpsWithGivenCa();
    void httpsRefusedWithoutItsCa();
    void refusedSetUp_data();
    void refusedSetUp();
    void followerOnItsThreadRowByRow();
};

void FeedPollerTest::answers_data()
{
    QTest::addColumn<FeedHttpFixture::Answer>("answer");
    QTest::addColumn<qsizetype>("maxBytes");
    QTest::addColumn<QString>("result");
    const QByteArray feed = feedAt(3);
    const QString body = QString::fromLatin1(feed.toHex());
    const qsizetype cap = 1 << 20;
    // In an Answer the status and body come first, then the length to announce if it differs from
    // the real one, then whether to send in chunks.
    QTest::newRow("a feed") << FeedHttpFixture::Answer{200, feed} << cap << body;
    QTest::newRow("chunked") << FeedHttpFixture::Answer{200, feed, std::nullopt, true} << cap << body;
    QTest::newRow("HTTP 500") << FeedHttpFixture::Answer{500, "boom"} << cap << u"failed: HTTP 500 Refused"_s;
    QTest::newRow("HTTP 404") << FeedHttpFixture::Answer{404, {}} << cap << u"failed: HTTP 404 Refused"_s;
    // 204 is a success code in HTTP, but it carries no feed, so it is reported as a failure like
    // 404 and 500.
    QTest::newRow("HTTP 204") << FeedHttpFixture::Answer{204, {}} << cap << u"failed: HTTP 204"_s;
    const QString tooLarge = u"failed: フィードが 100 バイトを超えています。"_s;
    QTest::newRow("declared over the cap")
        << FeedHttpFixture::Answer{200, QByteArray(101, 'x')} << qsizetype(100) << tooLarge;
    // Chunked answers announce no length, so the cap has to be enforced on the bytes as they come
    // in; the message is the same as for a declared length.
    QTest::newRow("chunks over the cap")
        << FeedHttpFixture::Answer{200, QByteArray(20000, 'x'), std::nullopt, true} << qsizetype(100)
        << tooLarge;
    // The cap is inclusive: 100 bytes pass with a cap of 100, while the 101 above are refused.
    QTest::newRow("at the cap") << FeedHttpFixture::Answer{200, QByteArray(100, 'x')} << qsizetype(100)
                                << QString::fromLatin1(QByteArray(100, 'x').toHex());
    // The server closes after half of what it announced.
    const QByteArray half = feed.left(feed.size() / 2);
    // "cut" is a mark for answers(), not a text to compare, because the wording of the reason
    // comes from the network layer.
    QTest::newRow("cut short") << FeedHttpFixture::Answer{200, half, feed.size()} << cap << u"cut"_s;
}

void FeedPollerTest::answers()
{
    QFETCH(FeedHttpFixture::Answer, answer);
    QFETCH(qsizetype, maxBytes);
    QFETCH(QString, result);
    FeedHttpFixture server;
    QVERIFY(server.start());
    server.answer(u"/feed"_s, answer);
    FeedSource source;
    source.url = server.url(u"/feed"_s);
    source.maxBytes = maxBytes;
    FeedPoller poller(source);
    QString error;
    QVERIFY2(poller.prepare(&error), qPrintable(error));
    const QString got = fetchOnce(poller);
    // For a body cut short it matters that the fetch fails and that the reason does not present
    // the status 200 as the cause.
    if (result == u"cut"_s)
        QVERIFY2(got.startsWith(u"failed: "_s) && !got.contains(u"HTTP 200"_s), qPrintable(got));
    else
        QCOMPARE(got, result);
    // The poller must be free again once it has reported, or the next poll could not start.
    QVERIFY(!poller.busy());
}

void FeedPollerTest::timeout()
{
    FeedHttpFixture server;
    QVERIFY(server.start());
    server.answer(u"/feed"_s, {200, {}, std::nullopt, false, true});
    FeedSource source;
    source.url = server.url(u"/feed"_s);
    source.timeoutMs = 500;
    FeedPoller poller(source);
    QString error;
    QVERIFY(poller.prepare(&error));
    // The limit is set in milliseconds and reported in seconds: 500 becomes 0.5.
    QCOMPARE(fetchOnce(poller), u"failed: 0.5 秒で応答がありません。"_s);
}

void FeedPollerTest::slowDripTimesOut()
{
    FeedHttpFixture server;
    QVERIFY(server.start());
    FeedHttpFixture::Answer drip{200, QByteArray(200, 'x')};
    // A limit on silence alone would be restarted by each byte and let all 200 through; this
    // answer is stopped only by a limit on the whole fetch.
    drip.dripMs = 50; // 10 s in all, a byte never far behind the one before
    server.answer(u"/feed"_s, drip);
    FeedSource source;
    source.url = server.url(u"/feed"_s);
    source.timeoutMs = 500;
    FeedPoller poller(source);
    QString error;
    QVERIFY(poller.prepare(&error));
    QElapsedTimer elapsed;
    elapsed.start();
    QCOMPARE(fetchOnce(poller), u"failed: 0.5 秒で応答がありません。"_s);
    // The bound sits between the 0.5 s limit and the 10 s of the full drip, with room for a slow
    // machine.
    QVERIFY2(elapsed.elapsed() < 5000, qPrintable(QString::number(elapsed.elapsed())));
}

void FeedPollerTest::serversWordsMadePrintable()
{
    FeedHttpFixture server;
    QVERIFY(server.start());
    FeedHttpFixture::Answer answer{502, "x"};
    // The phrase holds an escape sequence that sets a terminal's title, ended by BEL, then U+202E
    // in UTF-8, which reverses the text after it, then padding to make it too long.
    answer.phrase = "Bad\x1b]0;owned\x07 Gateway\xe2\x80\xae" + QByteArray(200, 'y');
    server.answer(u"/feed"_s, answer);
    FeedSource source;
    source.url = server.url(u"/feed"_s);
    FeedPoller poller(source);
    QString error;
    QVERIFY(poller.prepare(&error));
    const QString got = fetchOnce(poller);
    // Just the control characters go; the printable rest of the sequence, "]0;owned", stays in the
    // text.
    QVERIFY2(got.startsWith(u"failed: HTTP 502 Bad]0;owned Gateway"_s), qPrintable(got));
    QVERIFY(!got.contains(QChar(0x1b)) && !got.contains(QChar(0x07)) && !got.contains(QChar(0x202e)));
    // The 200 letters of padding alone would pass this bound, so the phrase must have been
    // shortened.
    QVERIFY(got.size() < 120);

    // Nothing listens there; the key in the query is not shown.
    source.url = QUrl(u"http://127.0.0.1:1/feed?key=s3cret"_s);
    FeedPoller refused(source);
    QVERIFY(refused.prepare(&error));
    const QString why = fetchOnce(refused);
    QVERIFY2(why.startsWith(u"failed: "_s) && !why.contains(u"s3cret"_s), qPrintable(why));
}

void FeedPollerTest::apiKeyHeader()
{
    FeedHttpFixture server;
    QVERIFY(server.start());
    server.answer(u"/feed"_s, {200, feedAt(2)});
    QTemporaryDir dir;
    const QString keyFile = dir.filePath(u"key"_s);
    // Two spaces after the colon, a CRLF ending and a second line: the value has to be trimmed and
    // the rest of the file ignored.
    QVERIFY(writeFile(keyFile, "X-Api-Key:  s3cret-key\r\nsecond line ignored\n"));
    FeedSource source;
    source.url = server.url(u"/feed"_s);
    source.headerFile = keyFile;
    FeedPoller poller(source);
    QString error;
    QVERIFY2(poller.prepare(&error), qPrintable(error));
    QVERIFY(!fetchOnce(poller).startsWith(u"failed"_s));
    QCOMPARE(server.requests().size(), 1);
    // Header names are case-insensitive and may be sent in another case, hence toLower(). The
    // leading CRLF makes sure that the name starts a header line.
    QVERIFY2(server.requests().first().toLower().contains("\r\nx-api-key: s3cret-key"),
             server.requests().first());
    QVERIFY(!server.requests().first().contains("second"));
}

void FeedPollerTest::httpsWithGivenCa()
{
    FeedHttpFixture server;
    QVERIFY(server.startSecure());
    const QByteArray feed = feedAt(5);
    server.answer(u"/feed"_s, {200, feed});
    FeedSource source;
    source.url = server.url(u"/feed"_s);
    // The certificate is accepted because of this file; the next test leaves it out and expects
    // the same server to be refused.
    source.caFile = server.caFile();
    FeedPoller poller(source);
    QString error;
    QVERIFY2(poller.prepare(&error), qPrintable(error));
    QCOMPARE(fetchOnce(poller), QString::fromLatin1(feed.toHex()));
}

void FeedPollerTest::httpsRefusedWithoutItsCa()
{
    FeedHttpFixture server;
    QVERIFY(server.startSecure());
    server.answer(u"/feed"_s, {200, feedAt(5)});
    FeedSource source;
    source.url = server.url(u"/feed"_s);
    FeedPoller poller(source);
    QString error;
    QVERIFY(poller.prepare(&error));
    const QString got = fetchOnce(poller);
    QVERIFY2(got.startsWith(u"failed: "_s), qPrintable(got));
    // The handshake fails before any HTTP is sent, so the server must not have seen a request, nor
    // any header that would go with it.
    QVERIFY(server.requests().isEmpty());
}

void FeedPollerTest::refusedSetUp_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("caFile");
    QTest::addColumn<QByteArray>("headerLine");
    QTest::addColumn<QString>("error");
    const QString ok = u"http://127.0.0.1:1/feed"_s;
    QTest::newRow("ftp") << u"ftp://example.org/feed"_s << QString() << QByteArray()
                         << u"フィードの URL は http:// か https:// で始まります: ftp://example.org/feed"_s;
    QTest::newRow("no host") << u"http:///feed"_s << QString() << QByteArray()
                             << u"フィードの URL は http:// か https:// で始まります: http:///feed"_s;
    QTest::newRow("CA missing") << ok << u"missing.pem"_s << QByteArray()
                                << u"missing.pem はファイルではありません。"_s;
    // Opening a FIFO for reading blocks until a writer comes, so it has to be recognized by its
    // type, or prepare() would hang.
    QTest::newRow("CA a FIFO") << ok << u"fifo"_s << QByteArray() << u"fifo はファイルではありません。"_s;
    // The file named header is given as the CA here: it exists and can be read, but holds no
    // certificate.
    QTest::newRow("CA not PEM") << ok << u"header"_s << QByteArray("X-Key: 1")
                                << u"認証局 (CA) header に PEM の証明書がありません。"_s;
    QTest::newRow("header without a colon")
        << ok << QString() << QByteArray("just-a-key\n")
        << u"ヘッダーのファイル header の 1 行目が「名前: 値」ではありません。"_s;
    // A CR inside the line could pass for a line end at the server and turn one header into two,
    // so the whole line is refused.
    QTest::newRow("header with a CR inside")
        << ok << QString() << QByteArray("X-Key: a\rX-Other: b\n")
        << u"ヘッダーのファイル header の 1 行目が「名前: 値」ではありません。"_s;
    QTest::newRow("header without a value")
        << ok << QString() << QByteArray("X-Key:   \n")
        << u"ヘッダーのファイル header の 1 行目が「名前: 値」ではありません。"_s;
}

void FeedPollerTest::refusedSetUp()
{
    QFETCH(QString, url);
    QFETCH(QString, caFile);
    QFETCH(QByteArray, headerLine);
    QFETCH(QString, error);
    QTemporaryDir dir;
    // The table uses relative names, and the error texts repeat them, so the working directory
    // must change before the FIFO and the header file are made.
    QVERIFY(QDir::setCurrent(dir.path()));
    QCOMPARE(mkfifo("fifo", 0600), 0);
    FeedSource source;
    source.url = QUrl(url);
    source.caFile = caFile;
    if (!headerLine.isEmpty()) {
        QVERIFY(writeFile(u"header"_s, headerLine));
        // When the row names a CA, the written file serves as that CA and is not set as header
        // file as well, so one setting is tested at a time.
        source.headerFile = caFile.isEmpty() ? u"header"_s : QString();
    }
    FeedPoller poller(source);
    QString said;
    QVERIFY(!poller.prepare(&said));
    QCOMPARE(said, error);
}

// The follower on its own thread polls a local server whose answers change, good and bad, and its rows
// arrive on this thread in order.
void FeedPollerTest::followerOnItsThreadRowByRow()
{
    FeedHttpFixture server;
    QVERIFY(server.start());
    // Usable answers, for rows 2, 3, 5 and 6, alternate with a server error, garbage, a feed cut
    // to 10 bytes and a body over the cap of 4096.
    const QList<FeedHttpFixture::Answer> answers{{200, feedAt(2)},
                                                 {500, "down"},
                                                 {200, "garbage"},
                                                 {200, feedAt(3)},
                                                 {200, feedAt(3).left(10)},
                                                 {200, feedAt(5)},
                                                 {200, QByteArray(5000, 'x')},
                                                 {200, feedAt(6)}};
    int served = 0;
    server.answer(u"/feed"_s, answers[0]);
    // Row 2 comes first only if this signal follows the choice of the current answer, so what is
    // set here is for the next request.
    connect(&server, &FeedHttpFixture::requested, this, [&] {
        // Each request gets the next answer; the last stays.
        served = std::min<int>(served + 1, int(answers.size()) - 1);
        server.answer(u"/feed"_s, answers[served]);
    });
    FollowConfig config;
    config.source.url = server.url(u"/feed"_s);
    config.source.maxBytes = 4096;
    config.target = {u"12"_s, u"12_0800"_s};
    config.pollSeconds = 1;
    LiveFollower follower(config, route12());
    QList<int> rows;
    QStringList marks;
    connect(&follower, &LiveFollower::placed, this, [&](const FeedMatch& match) {
        // The connection has this object as context, so a signal from the follower's thread is
        // queued and the lambda runs here; rows and marks need no lock.
        QCOMPARE(QThread::currentThread(), thread());
        // The last answer is repeated for as long as polling goes on, so equal rows in a row are
        // folded into one.
        if (rows.isEmpty() || rows.last() != match.row)
            rows.append(match.row);
    });
    connect(&follower, &LiveFollower::statusChanged, this,
            [&](const LiveStatus& status) { marks.append(status.mark()); });
    QString error;
    QVERIFY2(follower.start(&error), qPrintable(error));
    QVERIFY(QTest::qWaitFor([&] { return rows.size() == 4; }, 60000));
    QCOMPARE(rows, (QList<int>{2, 3, 5, 6}));
    // The marks are looked up one by one instead of compared as a list, which leaves room for
    // other states in between.
    QVERIFY2(marks.contains(u"live: offline: HTTP 500 Refused"_s), qPrintable(marks.join(u'|')));
    QVERIFY(marks.contains(u"live: offline: GTFS-Realtime のフィードではありません。"_s));
    QVERIFY(marks.contains(u"live: offline: フィードが 4096 バイトを超えています。"_s));
    QCOMPARE(marks.last(), u"live"_s);
}

QTEST_GUILESS_MAIN(FeedPollerTest)
#include "tst_feedpoller.moc"
