// The web mirror against clients that send what a page never sends, as a user's 482 --web-mirror runs.

#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>
#include <vector>

#include <sys/resource.h>

namespace {

// Listening on port 0 makes the system choose a free port. The probe closes on return, so the
// program started next can bind that number; 0 means that no port could be had.
quint16 freePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

// The whole answer up to the end of its head, or what came before the connection closed.
QByteArray answerHead(QTcpSocket& socket, int timeoutMs = 5000)
{
    QByteArray answer;
    QElapsedTimer clock;
    clock.start();
    // Three things end the wait: the blank line, the time limit, or a connection that is no longer
    // open.
    while (!answer.contains("\r\n\r\n") && clock.elapsed() < timeoutMs &&
           socket.state() == QAbstractSocket::ConnectedState) {
        // Bytes already buffered are taken first, because waitForReadyRead waits for new ones. It
        // gets just the time that is left, so several short reads do not add up to more than
        // timeoutMs.
        if (socket.bytesAvailable() || socket.waitForReadyRead(int(timeoutMs - clock.elapsed())))
            answer += socket.readAll();
    }
    // Bytes that came together with the close are still in the buffer when the loop ends on the
    // socket's state; this last read picks them up.
    return answer + socket.readAll();
}

// Reads and drops whatever still arrives until the other side has closed. The time is looked at
// once a round, and a round waits at most 50 + 50 ms, so the limit can be overrun by about 100 ms.
bool closesWithin(QTcpSocket& socket, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (socket.state() != QAbstractSocket::UnconnectedState && clock.elapsed() < timeoutMs) {
        socket.readAll();
        // The state is asked again because the first wait also returns false when the connection
        // closes during it, and then there is nothing left to wait for.
        if (!socket.waitForReadyRead(50) && socket.state() != QAbstractSocket::UnconnectedState)
            socket.waitForDisconnected(50);
    }
    return socket.state() == QAbstractSocket::UnconnectedState;
}

// Builds a WebSocket handshake as text. The port goes into the Host header only, the connection
// being the caller's, so rows that are to be refused can pass 1. An empty origin leaves the Origin
// header out.
QByteArray upgrade(const QByteArray& path, const QByteArray& origin, quint16 port)
{
    QByteArray head = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) +
                      "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                      "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n";
    if (!origin.isEmpty())
        head += "Origin: " + origin + "\r\n";
    return head + "\r\n";
}

} // namespace

// One process, started in initTestCase, serves the tests except the one on descriptors, which
// starts its own. A test must therefore leave m_web serving for those that follow.
class TestWebGate : public QObject
{
    Q_OBJECT

    QProcess m_web;
    quint16 m_port = 0;

    // 482 --web-mirror following a broker that is not there; maxFiles limits its descriptors.
    bool start(QProcess& web, quint16& port, rlim_t maxFiles = 0)
    {
        port = freePort();
        // Errors of the program show up in the test's output, while its standard output stays
        // readable here for the address line.
        web.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (maxFiles)
            web.setChildProcessModifier([maxFiles] {
                // Runs in the child before the program is loaded, so the test's own limit stays as
                // it was. Soft and hard limit are set alike, which keeps an ordinary process from
                // raising its limit again.
                const rlimit limit{maxFiles, maxFiles};
                ::setrlimit(RLIMIT_NOFILE, &limit);
            });
        web.start(QStringLiteral(NUBARA_APP_PATH),
                  {QStringLiteral("--web-mirror"), QStringLiteral("mqtt://127.0.0.1:1/bus"),
                   QStringLiteral("--listen"), QStringLiteral("127.0.0.1:%1").arg(port)});
        if (!web.waitForStarted(10000))
            return false;
        // The address line comes once it listens.
        QElapsedTimer clock;
        clock.start();
        // A program that ends early ends this wait too; readLine then gives no address and start
        // returns false.
        while (!web.canReadLine() && web.state() == QProcess::Running && clock.elapsed() < 10000)
            web.waitForReadyRead(100);
        return web.readLine().startsWith("http://127.0.0.1:");
    }

    bool connectTo(QTcpSocket& socket, quint16 port)
    {
        socket.connectToHost(QHostAddress::LocalHost, port);
        return socket.waitForConnected(5000);
    }

    // Opens a fresh connection for the request. Without a connection the result is empty, so a
    // caller's check of the status line fails by itself.
    QByteArray get(quint16 port, const QByteArray& path = "/")
    {
        QTcpSocket socket;
        if (!connectTo(socket, port))
            return {};
        // HTTP/1.1 keeps the connection open by default, so the blank line and not a close marks
        // the end of what is awaited.
        socket.write("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        return answerHead(socket, 10000);
    }

  private Q_SLOTS:
    void initTestCase() { QVERIFY(start(m_web, m_port)); }
    void cleanupTestCase()
    {
        m_web.terminate();
        QVERIFY(m_web.waitForFinished(10000));
    }

    // Refused at once with the status that says why, before the server has read a body.
    void refusedAtOnce_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("status");
        // 65,536 bytes. In the first row they are a small part of the 1,073,741,824 announced, so
        // a server that waited for the whole body would never answer.
        const QByteArray body(64 * 1024, 'x');
        QTest::newRow("POST of a 1 GB body")
            << "POST / HTTP/1.1\r\nHost: h\r\nContent-Length: 1073741824\r\n\r\n" + body << QByteArray("413");
        // The chunk size is hexadecimal: 10000 is 65,536, the length of body. No closing chunk
        // follows.
        QTest::newRow("chunked body")
            << "POST / HTTP/1.1\r\nHost: h\r\nTransfer-Encoding: chunked\r\n\r\n10000\r\n" + body
            << QByteArray("413");
        QTest::newRow("GET with a body")
            << QByteArray("GET / HTTP/1.1\r\nHost: h\r\nContent-Length: 10\r\n\r\n0123456789")
            << QByteArray("413");
        // The head is not finished in this row or the next, so 431 has to come while it is still
        // arriving.
        QTest::newRow("header past 16 KB")
            << "GET / HTTP/1.1\r\nX-Long: " + QByteArray(20000, 'a') << QByteArray("431");
        QTest::newRow("64 MB header")
            << "GET / HTTP/1.1\r\nX-Long: " + QByteArray(64 << 20, 'a') << QByteArray("431");
        QTest::newRow("PUT") << QByteArray("PUT / HTTP/1.1\r\nHost: h\r\n\r\n") << QByteArray("405");
        QTest::newRow("no HTTP") << QByteArray("hello\r\n\r\n") << QByteArray("400");
        QTest::newRow("upgrade on the page") << upgrade("/", {}, 1) << QByteArray("400");
        QTest::newRow("upgrade from another site")
            << upgrade("/live", "http://example.com", 1) << QByteArray("403");
    }
    void refusedAtOnce()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, status);
        QTcpSocket socket;
        QVERIFY(connectTo(socket, m_port));
        // This only queues the bytes; the waits in answerHead send them, as no event loop runs
        // here.
        socket.write(request);
        const QByteArray answer = answerHead(socket);
        QVERIFY2(answer.startsWith(QByteArray("HTTP/1.1 " + status + ' ')), answer.left(200).constData());
        QVERIFY2(!answer.contains("200 OK") && !answer.contains("101"), answer.left(400).constData());
        QVERIFY(closesWithin(socket, 3000));
        // A new connection must still get the page after the refusal.
        QVERIFY(get(m_port).startsWith("HTTP/1.1 200 OK"));
    }

    // The page and its WebSocket still come as they did, the answer naming the version.
    void thePageStillComes()
    {
        QVERIFY(get(m_port).startsWith("HTTP/1.1 200 OK"));
        QVERIFY(get(m_port, "/board.js").startsWith("HTTP/1.1 200 OK"));
        QTcpSocket socket;
        QVERIFY(connectTo(socket, m_port));
        // The origin names the same host and port as the Host header, which is what lets the
        // upgrade through.
        socket.write(upgrade("/live", "http://127.0.0.1:" + QByteArray::number(m_port), m_port));
        const QByteArray answer = answerHead(socket);
        QVERIFY2(answer.startsWith("HTTP/1.1 101 "), answer.constData());
        QVERIFY2(QRegularExpression(QStringLiteral("\r\nServer: nubara/\\d+\\.\\d+"))
                     .match(QString::fromLatin1(answer))
                     .hasMatch(),
                 answer.constData());
    }

    // A WebSocket frame or message past 4 KB closes the page's connection without waiting for it.
    void largeWebSocketInputCloses_data()
    {
        QTest::addColumn<QByteArray>("frame");
        // A masked text frame announcing 1 GB, of which nothing follows.
        QTest::newRow("1 GB frame") << QByteArray::fromHex("81ff0000000040000000") + QByteArray(4, '\0');
        QByteArray fragments;
        for (int k = 0; k < 8; ++k) {
            // Unfinished fragments of 1 KB each: text, then continuations.
            fragments += char(k == 0 ? 0x01 : 0x00);
            // The mask bit 0x80 plus 126, which says that a 16-bit length follows: 0400, or 1,024
            // bytes. The first byte lacks the final bit in all eight frames, so the message never
            // ends; its payload passes 4 KB with the fifth frame, at 5,120 bytes.
            fragments += char(0xfe);
            fragments += QByteArray::fromHex("0400");
            // A mask of zeros leaves the payload as it is written here.
            fragments += QByteArray(4, '\0') + QByteArray(1024, 'a');
        }
        QTest::newRow("8 KB of unfinished fragments") << fragments;
    }
    void largeWebSocketInputCloses()
    {
        QFETCH(QByteArray, frame);
        QTcpSocket socket;
        QVERIFY(connectTo(socket, m_port));
        // Without an Origin header the upgrade is accepted as well.
        socket.write(upgrade("/live", {}, m_port));
        QVERIFY(answerHead(socket).startsWith("HTTP/1.1 101 "));
        socket.write(frame);
        QVERIFY(closesWithin(socket, 5000));
    }

    // A request that never ends is closed after a few seconds.
    void halfOpenRequestTimesOut()
    {
        QTcpSocket socket;
        QVERIFY(connectTo(socket, m_port));
        socket.write("GET / HTTP/1.1\r\nHost: h\r\n");
        // The 15 seconds are the test's patience and must be longer than the server's own time
        // limit.
        const QByteArray answer = answerHead(socket, 15000);
        QVERIFY2(answer.startsWith("HTTP/1.1 408 "), answer.constData());
        QVERIFY(closesWithin(socket, 3000));
    }

    // Idle half-open requests past the descriptors the process may hold do not keep a page out.
    void servesPastIdleConnectionsAtTheDescriptorLimit()
    {
        QProcess web;
        quint16 port = 0;
        QVERIFY(start(web, port, 128));
        std::vector<std::unique_ptr<QTcpSocket>> idle;
        for (int k = 0; k < 300; ++k) {
            auto socket = std::make_unique<QTcpSocket>();
            socket->connectToHost(QHostAddress::LocalHost, port);
            // The system can complete a connection before the program accepts it, so success here
            // does not mean that the program holds a descriptor for it.
            if (socket->waitForConnected(5000)) {
                socket->write("GET / HTTP/1.1\r\n");
                // Sends the bytes now, since nothing later in the loop waits on this socket.
                socket->flush();
            }
            // Keeping the sockets keeps their connections open: up to 300 against the 128
            // descriptors allowed, while the page is asked for below.
            idle.push_back(std::move(socket));
        }
        const QByteArray answer = get(port);
        QVERIFY2(answer.startsWith("HTTP/1.1 200 OK"), answer.constData());
        // Closes the idle connections together; the page must come after that burst too.
        idle.clear();
        QVERIFY(get(port).startsWith("HTTP/1.1 200 OK"));
        web.terminate();
        QVERIFY(web.waitForFinished(10000));
    }
};

QTEST_GUILESS_MAIN(TestWebGate)
#include "tst_webgate.moc"
