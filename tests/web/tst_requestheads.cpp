/*
 * Feeds request bytes to RequestHeads and checks the verdict, the status of a refusal and the
 * count of heads let through. The data function supplies the rows, and the test runs a row through
 * two objects: one takes the bytes in a single add, the other takes them one at a time. Both must
 * end alike, so a result may not depend on how a connection cuts up its data. No socket or event
 * loop takes part.
 */
#include "web/requesthead.h"

#include <QTest>

// The judging of request heads, whole and in pieces of one byte.
class TestRequestHeads : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void verdicts_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<int>("allowed");
        // Waiting is also the verdict once heads were let through, as another may follow on the
        // same connection. The allowed column tells the cases apart: 1 or 2 for complete heads, 0
        // for half a head.
        const auto waiting = int(RequestHeads::Verdict::Waiting);
        const auto upgraded = int(RequestHeads::Verdict::Upgraded);
        const auto refused = int(RequestHeads::Verdict::Refused);
        const QByteArray get = "GET / HTTP/1.1\r\nHost: h:1\r\n\r\n";
        QTest::newRow("a GET") << get << waiting << QByteArray() << 1;
        QTest::newRow("two GETs kept alive") << get + get << waiting << QByteArray() << 2;
        QTest::newRow("a HEAD") << QByteArray("HEAD /board.css HTTP/1.1\r\n\r\n") << waiting << QByteArray()
                                << 1;
        QTest::newRow("half a head") << QByteArray("GET / HTTP/1.1\r\nHost: h") << waiting << QByteArray()
                                     << 0;
        QTest::newRow("an empty body")
            << QByteArray("GET / HTTP/1.1\r\nContent-Length: 0\r\n\r\n") << waiting << QByteArray() << 1;
        QTest::newRow("a body") << QByteArray("POST / HTTP/1.1\r\ncontent-length: 3\r\n\r\nabc") << refused
                                << QByteArray("413 Content Too Large") << 0;
        QTest::newRow("a chunked body") << QByteArray("GET / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n")
                                        << refused << QByteArray("413 Content Too Large") << 0;
        // The GET in front still counts, hence 1. The PUT gets 413 for its body, not 405 for its
        // method.
        QTest::newRow("a body after a GET") << get + "PUT / HTTP/1.1\r\nContent-Length: 9\r\n\r\n"
                                            << refused << QByteArray("413 Content Too Large") << 1;
        QTest::newRow("a DELETE") << QByteArray("DELETE / HTTP/1.1\r\n\r\n") << refused
                                  << QByteArray("405 Method Not Allowed") << 0;
        QTest::newRow("no request line")
            << QByteArray("\r\n\r\n") << refused << QByteArray("400 Bad Request") << 0;
        QTest::newRow("HTTP/2 preface") << QByteArray("PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n") << refused
                                        << QByteArray("400 Bad Request") << 0;
        // The text before the filler takes 19 bytes and the blank line's end 4, so the head is 19
        // + (maxBytes - 24) + 4 = maxBytes - 1 bytes long, just within the limit.
        QTest::newRow("16 KB of head")
            << "GET / HTTP/1.1\r\nX: " + QByteArray(RequestHeads::maxBytes - 24, 'a') + "\r\n\r\n"
            << waiting << QByteArray() << 1;
        // No blank line ends this head: the refusal has to come from the length alone.
        QTest::newRow("past 16 KB of head")
            << "GET / HTTP/1.1\r\nX: " + QByteArray(RequestHeads::maxBytes, 'a') << refused
            << QByteArray("431 Request Header Fields Too Large") << 0;
        const QByteArray upgrade = "GET /live HTTP/1.1\r\nHost: h:1\r\nUpgrade: WebSocket\r\n";
        // The two bytes behind the blank line already belong to the WebSocket and must not be
        // judged as a head. An upgrade does not count as an allowed head, hence 0.
        QTest::newRow("an upgrade") << upgrade + "\r\n\x81\x80" << upgraded << QByteArray() << 0;
        QTest::newRow("an upgrade from its page") << upgrade + "Origin: http://h:1\r\n\r\n"
                                                  << upgraded << QByteArray() << 0;
        QTest::newRow("an upgrade from another page") << upgrade + "Origin: http://evil:1\r\n\r\n"
                                                      << refused << QByteArray("403 Forbidden") << 0;
        QTest::newRow("an upgrade on the page") << QByteArray("GET / HTTP/1.1\r\nUpgrade: websocket\r\n\r\n")
                                                << refused << QByteArray("400 Bad Request") << 0;
        QTest::newRow("an upgrade to something else")
            << QByteArray("GET /live HTTP/1.1\r\nUpgrade: h2c\r\n\r\n") << refused
            << QByteArray("400 Bad Request") << 0;
    }
    void verdicts()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, verdict);
        QFETCH(QByteArray, status);
        QFETCH(int, allowed);
        RequestHeads whole("/live");
        whole.add(bytes);
        RequestHeads pieces("/live");
        for (char c : std::as_const(bytes)) {
            pieces.add(QByteArrayView(&c, 1));
            // Checked after each byte, since a limit tested only at the end would miss a buffer
            // that grew in between. The loop also goes on after a verdict, which later bytes must
            // not change.
            QVERIFY(pieces.pending() <= RequestHeads::maxBytes + 4);
        }
        for (const RequestHeads* heads : {&whole, &pieces}) {
            QCOMPARE(int(heads->verdict()), verdict);
            QCOMPARE(QByteArray(heads->status()), status);
            QCOMPARE(heads->headsAllowed(), allowed);
        }
    }
};

QTEST_APPLESS_MAIN(TestRequestHeads)
#include "tst_requestheads.moc"
