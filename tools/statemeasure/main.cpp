// Measures the console's key to NAME/state and to the web page's DOM, on a real broker (Debian's
// mosquitto, started here) and in headless chromium: the medians of KEYS presses of → and ←.
//   nubara_statemeasure [KEYS]
//   nubara_statemeasure stalls RUN_FOLDER SECONDS   the sample console and a mirror (482 --mirror's own
//                                            parts) in one process, a key every 200 ms
//                                            (NUBARA_MEASURE_KEY_MS): every event
//                                            that kept the GUI thread over 15 ms, with its receiver
//   nubara_statemeasure example RUN_FOLDER   prints NAME/state of sample route 12 at its third stop,
//                                            late night switched on at the second (the documented example)
#include "brokerfixture.h"
#include "findcontrol.h"
#include "headlessbrowser.h"
#include "routefixture.h"

#include "app/commandline.h"
#include "app/consolestate.h"
#include "app/mirrorprogram.h"
#include "app/program.h"
#include "core/routefile.h"
#include "core/routerunner.h"
#include "mirror/boardmirror.h"
#include "mirror/boardscreens.h"
#include "panel/frmctl.h"
#include "protocol/mqttlink.h"
#include "protocol/statemessage.h"
#include "settings/frmoption.h"
#include "web/webmirror.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

struct QuietHost : HostPort
{
    void showMessage(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    void yield() override { QCoreApplication::processEvents(); }
    void sleep(int) override {}
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// No to the exit question, and no end.
struct NoExit : ProgramPolicy
{
    bool ask(QWidget*, const QString&, const QString&) override { return false; }
    void endProgram() override {}
} noExit;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

bool waitFor(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

// Milliseconds since the epoch, to the microsecond: the page's clock is the same one.
double epochMs()
{
    using namespace std::chrono;
    return double(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count()) / 1000.0;
}

// The page notes when its cells or its stop name last changed.
const char* const watchPage = R"(window.__changed = 0;
new MutationObserver(() => { window.__changed = performance.timeOrigin + performance.now(); })
  .observe(document.getElementById("board"), {subtree: true, childList: true, characterData: true});
"watching")";

} // namespace

// Times every event the application dispatches.
class TimedApplication : public QApplication
{
  public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        if (depth++ > 0) {
            const bool done = QApplication::notify(receiver, event);
            --depth;
            return done;
        }
        QElapsedTimer t;
        t.start();
        const int type = event->type();
        const bool done = QApplication::notify(receiver, event);
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (watching && ms > 15)
            std::printf("%9.3f s  %6.1f ms  event %d  %s %s in %s\n", double(since.nsecsElapsed()) / 1e9, ms,
                        type, receiver->metaObject()->className(), qPrintable(receiver->objectName()),
                        receiver->parent() ? receiver->parent()->metaObject()->className() : "-");
        --depth;
        return done;
    }
    int depth = 0;
    bool watching = false;
    QElapsedTimer since;
};

int stalls(TimedApplication& app, const QString& runFolder, int seconds)
{
    QTemporaryDir dir;
    for (const QString& name : QDir(runFolder).entryList(QDir::Files))
        QFile::copy(QDir(runFolder).filePath(name), dir.filePath(name));
    BrokerFixture broker;
    if (!broker.start())
        return 1;
    QuietHost host;
    ProgramConfig config;
    config.settingsFile = dir.filePath(QStringLiteral("482.in4"));
    config.host = &host;
    config.policy = &noExit;
    Program console(config);
    console.start();
    control<QLineEdit>(&console.options(), "Text2", 0)->setText(dir.path());
    StartOptions options;
    options.publish = MirrorAddress::parse(broker.url(QStringLiteral("bus")));
    console.arrangeScreens(options);
    StartOptions mirroring;
    mirroring.mirror = options.publish;
    MirrorProgram mirror(mirroring, dir.filePath(QStringLiteral("screens.ini")));
    mirror.start();
    console.runner().reset(QStringLiteral("12"), QStringLiteral("1"));
    waitFor([&] { return mirror.screens().mirror()->online(); }, 10000);
    app.since.start();
    app.watching = true;
    const int keyMs = std::max(10, qEnvironmentVariableIntValue("NUBARA_MEASURE_KEY_MS"));
    const int every = qEnvironmentVariableIsSet("NUBARA_MEASURE_KEY_MS") ? keyMs : 200;
    for (int i = 0; i < seconds * 1000 / every; ++i) {
        QTest::keyClick(&console.panel(), i % 14 < 7 ? Qt::Key_Right : Qt::Key_Left);
        waitFor([] { return false; }, every);
    }
    app.watching = false;
    return 0;
}

// The sample run folder's settings and routes, copied so that nothing is saved over them.
int example(const QString& runFolder)
{
    QTemporaryDir dir;
    for (const QString& name : QDir(runFolder).entryList(QDir::Files))
        QFile::copy(QDir(runFolder).filePath(name), dir.filePath(name));
    QuietHost host;
    ProgramConfig config;
    config.settingsFile = dir.filePath(QStringLiteral("482.in4"));
    config.host = &host;
    config.policy = &noExit;
    Program console(config);
    console.start();
    control<QLineEdit>(&console.options(), "Text2", 0)->setText(dir.path());
    console.runner().reset(QStringLiteral("12"), QStringLiteral("1"));
    console.runner().step(StepDirection::Forward);
    control<QCheckBox>(&console.panel(), "Check2")->setChecked(true);
    console.runner().step(StepDirection::Forward);
    QCoreApplication::processEvents();
    std::printf("%s\n", consoleState(console).encode().constData());
    return 0;
}

int main(int argc, char** argv)
{
    TimedApplication app(argc, argv);
    if (argc > 3 && QByteArray(argv[1]) == "stalls")
        return stalls(app, QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    if (argc > 2 && QByteArray(argv[1]) == "example")
        return example(QString::fromLocal8Bit(argv[2]));
    QStandardPaths::setTestModeEnabled(true);
    const int keys = argc > 1 ? std::max(2, std::atoi(argv[1])) : 100;
    QTemporaryDir dir;
    BrokerFixture broker;
    if (!broker.start()) {
        std::fprintf(stderr, "no broker: %s\n", qPrintable(broker.error()));
        return 1;
    }
    if (!writeBytes(dir.filePath(QStringLiteral("12.hy3")), RouteFile::write(sampleRoute(4))))
        return 1;

    QuietHost host;
    ProgramConfig config;
    config.settingsFile = dir.filePath(QStringLiteral("482.in4"));
    config.host = &host;
    config.policy = &noExit;
    Program console(config);
    console.start();
    control<QLineEdit>(&console.options(), "Text2", 0)->setText(dir.path());
    StartOptions options;
    options.publish = MirrorAddress::parse(broker.url(QStringLiteral("bench")));
    console.arrangeScreens(options);
    console.runner().reset(QStringLiteral("12"), QStringLiteral("1"));

    MqttLink reader;
    double stateAt = 0;
    qint64 seq = 0;
    reader.setSubscriptions({QByteArrayLiteral("bench/state")});
    QObject::connect(&reader, &MqttLink::messageReceived, &reader,
                     [&](const QByteArray&, const QByteArray& p) {
                         if (const std::optional<StateMessage> s = StateMessage::decode(p)) {
                             seq = s->seq;
                             stateAt = epochMs();
                         }
                     });
    reader.open(*MirrorAddress::parse(broker.url(QStringLiteral("reader"))));

    WebMirror web(*MirrorAddress::parse(broker.url(QStringLiteral("bench"))));
    QString error;
    const quint16 port = web.listen(QHostAddress::LocalHost, 0, &error);
    HeadlessBrowser browser;
    if (port == 0 || !browser.open(QStringLiteral("http://127.0.0.1:%1/").arg(port), 1242, 818)) {
        std::fprintf(stderr, "no page: %s %s\n", qPrintable(error), qPrintable(browser.error()));
        return 1;
    }
    if (!waitFor([&] { return reader.isConnected() && web.online() && seq > 0; }, 20000) ||
        !waitFor(
            [&] {
                return browser.evaluate(QLatin1String(watchPage)).toString() == QLatin1String("watching");
            },
            20000)) {
        std::fprintf(stderr, "the reader or the page did not start\n");
        return 1;
    }

    std::vector<double> toState, toPage;
    for (int i = 0; i < keys; ++i) {
        const qint64 before = seq;
        const double pressed = epochMs();
        QTest::keyClick(&console.panel(), i % 2 == 0 ? Qt::Key_Right : Qt::Key_Left);
        if (!waitFor([&] { return seq > before; }, 5000)) {
            std::fprintf(stderr, "key %d: no state\n", i);
            return 1;
        }
        toState.push_back(stateAt - pressed);
        double changed = 0;
        if (!waitFor(
                [&] {
                    changed = browser.evaluate(QStringLiteral("window.__changed")).toDouble();
                    return changed > pressed;
                },
                5000)) {
            std::fprintf(stderr, "key %d: the page did not change\n", i);
            return 1;
        }
        toPage.push_back(changed - pressed);
        waitFor([] { return false; }, 50); // keys as a driver presses them, the page settled
    }
    std::printf("keys %d: key to NAME/state median %.2f ms (max %.2f), key to the page's DOM median %.2f ms "
                "(max %.2f)\n",
                keys, median(toState), *std::max_element(toState.begin(), toState.end()), median(toPage),
                *std::max_element(toPage.begin(), toPage.end()));
    return 0;
}
