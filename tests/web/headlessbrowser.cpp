/*
 * Starts a headless chromium, finds its DevTools address in the error output and drives one page
 * over a WebSocket. open must succeed before evaluate or screenshotPng is of use, as it connects
 * the socket and stores the session that ties later commands to the page. Both of these go through
 * call, which sends a JSON request and blocks in a local event loop until the answer with the same
 * id arrives. Failures leave their text in m_error, which a later success does not clear.
 */
#include "headlessbrowser.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

HeadlessBrowser::HeadlessBrowser() = default;

// Asks the browser to end, and kills it after 5 seconds if it has not. The process is waited for
// here because the profile folder is removed afterwards, when the members are destroyed.
HeadlessBrowser::~HeadlessBrowser()
{
    m_socket.abort();
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(2000);
    }
}

bool HeadlessBrowser::open(const QString& url, int width, int height)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (program.isEmpty()) {
        m_error = QStringLiteral("chromium is not installed");
        return false;
    }
    // Port 0 lets chromium pick a free port itself, which is why the address has to be read from
    // its output. The profile folder of its own keeps it apart from other running browsers.
    QStringList arguments{QStringLiteral("--headless"),
                          QStringLiteral("--disable-gpu"),
                          QStringLiteral("--no-first-run"),
                          QStringLiteral("--disable-background-networking"),
                          QStringLiteral("--disable-component-update"),
                          QStringLiteral("--disable-sync"),
                          QStringLiteral("--user-data-dir=") + m_profile.path(),
                          QStringLiteral("--remote-debugging-port=0"),
                          QStringLiteral("--window-size=%1,%2").arg(width).arg(height)};
    // Chromium refuses to start as root while its sandbox is on.
    if (::geteuid() == 0)
        arguments << QStringLiteral("--no-sandbox");
    arguments << url;
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    // Only the error output is read, so the standard output is discarded.
    m_process.setStandardOutputFile(QProcess::nullDevice());
    // Runs in the child before chromium is loaded. The kernel then sends SIGTERM to the browser
    // when its parent dies, so a crashed test, whose destructor never runs, leaves no browser
    // behind.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_process.start(program, arguments);
    if (!m_process.waitForStarted(10000)) {
        m_error = m_process.errorString();
        return false;
    }
    // "DevTools listening on ws://127.0.0.1:PORT/devtools/browser/ID"
    const QRegularExpression listening(QStringLiteral("DevTools listening on (ws://\\S+)"));
    QString output;
    QString browserUrl;
    QElapsedTimer waited;
    waited.start();
    // Gives up after 30 seconds, or earlier when the browser has exited; what it printed so far
    // goes into the error text.
    while (browserUrl.isEmpty() && waited.elapsed() < 30000 && m_process.state() == QProcess::Running) {
        m_process.waitForReadyRead(200);
        output += QString::fromLocal8Bit(m_process.readAllStandardError());
        const QRegularExpressionMatch match = listening.match(output);
        if (match.hasMatch())
            browserUrl = match.captured(1);
    }
    if (browserUrl.isEmpty()) {
        m_error = QStringLiteral("chromium gave no DevTools address: ") + output.right(2000);
        return false;
    }
    m_socket.open(QUrl(browserUrl));
    if (!QTest::qWaitFor([this] { return m_socket.state() == QAbstractSocket::ConnectedState; }, 10000)) {
        m_error = QStringLiteral("no DevTools connection: ") + m_socket.errorString();
        return false;
    }
    // The page of the url, attached to this connection.
    QString pageId;
    // The page may not be listed yet, or not yet under its address, so the list is fetched until
    // it is. The comparison is exact: url must be spelled as chromium reports it, including a
    // closing slash.
    const bool found = QTest::qWaitFor(
        [&] {
            const QJsonArray targets =
                call(QStringLiteral("Target.getTargets"), {})[QLatin1String("targetInfos")].toArray();
            for (const QJsonValue& target : targets) {
                if (target[QLatin1String("type")].toString() == QLatin1String("page") &&
                    target[QLatin1String("url")].toString() == url)
                    pageId = target[QLatin1String("targetId")].toString();
            }
            return !pageId.isEmpty();
        },
        10000);
    if (!found) {
        m_error = QStringLiteral("chromium opened no page");
        return false;
    }
    // With flatten, commands to the page travel over this same socket, told apart by their
    // sessionId.
    const QJsonValue session =
        call(QStringLiteral("Target.attachToTarget"),
             {{QStringLiteral("targetId"), pageId}, {QStringLiteral("flatten"), true}});
    m_sessionId = session[QLatin1String("sessionId")].toString();
    return !m_sessionId.isEmpty();
}

// Other events of this process are handled while it waits, so a server living in the same test
// program can go on serving the page. A request without an answer ends after 15 seconds and gives
// a null value.
QJsonValue HeadlessBrowser::call(const QString& method, const QJsonObject& params)
{
    const int id = m_nextId++;
    QJsonObject request{
        {QStringLiteral("id"), id}, {QStringLiteral("method"), method}, {QStringLiteral("params"), params}};
    // Target commands are addressed to the browser itself and carry no session; the others need it
    // to reach the page.
    if (!m_sessionId.isEmpty() && !method.startsWith(QLatin1String("Target.")))
        request.insert(QStringLiteral("sessionId"), m_sessionId);
    QJsonValue result;
    bool answered = false;
    QEventLoop loop;
    const QMetaObject::Connection connection =
        QObject::connect(&m_socket, &QWebSocket::textMessageReceived, &loop, [&](const QString& text) {
            const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
            // Events sent unasked have no id and read as 0. Request ids start at 1, so these
            // messages are passed over, as are late answers to earlier requests.
            if (message[QLatin1String("id")].toInt() != id)
                return;
            answered = true;
            if (message.contains(QLatin1String("error")))
                m_error =
                    QString::fromUtf8(QJsonDocument(message[QLatin1String("error")].toObject()).toJson());
            result = message[QLatin1String("result")];
            loop.quit();
        });
    // The loop is the timer's context: once it is destroyed on return, the pending timeout is
    // dropped and cannot reach it.
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    m_socket.sendTextMessage(QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Compact)));
    loop.exec();
    QObject::disconnect(connection);
    if (!answered)
        m_error = QStringLiteral("no answer to ") + method;
    return result;
}

QJsonValue HeadlessBrowser::evaluate(const QString& expression)
{
    const QJsonValue result =
        call(QStringLiteral("Runtime.evaluate"),
             {{QStringLiteral("expression"), expression}, {QStringLiteral("returnByValue"), true}});
    // A script that throws still counts as an answered request, with the exception inside the
    // result, so call does not notice it.
    if (result[QLatin1String("exceptionDetails")].isObject())
        m_error =
            QString::fromUtf8(QJsonDocument(result[QLatin1String("exceptionDetails")].toObject()).toJson());
    // call has already removed the outer result of the message; this one describes the value of
    // the expression. returnByValue makes objects and arrays arrive as JSON instead of as
    // references into the page.
    return result[QLatin1String("result")][QLatin1String("value")];
}

QByteArray HeadlessBrowser::screenshotPng()
{
    const QJsonValue result =
        call(QStringLiteral("Page.captureScreenshot"), {{QStringLiteral("format"), QStringLiteral("png")}});
    // The picture comes as base64 text; on failure the text is missing and the array is empty.
    return QByteArray::fromBase64(result[QLatin1String("data")].toString().toLatin1());
}
