// Measuring aid for the board on screens and networks.
//   scroll ZOOM|full [NAME]  shows the board at a zoom (or full screen) with NAME scrolling; no NAME is
//                            the idle run. The CPU time is taken from outside (tools/measure-screens.sh).
//   latency URL [STEPS]      a console board publishing to URL and a mirror of it in this process;
//                            prints the median time from a step to the mirror's repaint, and the
//                            console's own time per step.
//   hostile URL DIR [COUNT]  a mirror of URL in this process; sends it each payload file of DIR
//                            (named board-*, panel-* or state-*) COUNT times and prints, per file, the
//                            longest the mirror's GUI thread was busy and the process's memory.
#include "board/form1.h"
#include "board/mdl482_000.h"
#include "controls/chimeictl_dx.h"
#include "controls/japanesefaces.h"
#include "controls/m_degit.h"
#include "mirror/boardmirror.h"
#include "mirror/boardpublisher.h"
#include "mirror/scaledboardview.h"
#include "protocol/mqttlink.h"
#include "protocol/topics.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void dressBoard(Form1& board)
{
    board.useBuiltInPanel();
    mdl482_000::ClearFareCells(board);
    mdl482_000::SeirikenNumSet(board, 0, 0);
    for (int k = 1; k <= Form1::fareCells; ++k)
        board.lblSeiriNum(k)->show();
    board.Option4_Click(Backlight::Off, {});
    board.ChimeiCtl()->setTsugiwaMode(1);
}

int scroll(const QStringList& args)
{
    Form1 board;
    dressBoard(board);
    board.ChimeiCtl()->setSpeed(200);
    board.move(0, 0);
    board.show();
    ScaledBoardView view(board);
    if (args.value(2) == QLatin1String("full"))
        view.enterFullScreen(0);
    else
        view.setZoom(args.value(2).toInt());
    if (args.size() > 3)
        board.ChimeiCtl()->SetChimei(args[3]);
    return QApplication::exec();
}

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
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

int latency(const QStringList& args)
{
    const std::optional<MirrorAddress> address = MirrorAddress::parse(args.value(2));
    if (!address) {
        std::fprintf(stderr, "bad address\n");
        return 2;
    }
    const int steps = args.size() > 3 ? args[3].toInt() : 100;
    const int pauseMs = args.size() > 4 ? args[4].toInt() : 0; // between steps, as keys come

    Form1 console;
    dressBoard(console);
    console.move(0, 0);
    console.show();
    // Only the look is timed; the running state stays that of a console before its first reset.
    BoardPublisher publisher(console, *address, [] { return StateExtras{}; });

    Form1 mirrorBoard;
    ScaledBoardView view(mirrorBoard);
    view.setAlwaysHosting(true);
    if (const int zoom = qEnvironmentVariableIntValue("NUBARA_MEASURE_ZOOM"); zoom > 1)
        view.setZoom(zoom);
    BoardMirror mirror(mirrorBoard, *address);
    if (!waitFor([&] { return publisher.isConnected() && mirror.online(); }, 10000)) {
        std::fprintf(stderr, "no broker at %s\n", qPrintable(address->toString()));
        return 1;
    }
    int drawn = 0;
    std::vector<double> repaints;
    QElapsedTimer painting;
    QObject::connect(&mirror, &BoardMirror::updated, &view, [&] {
        painting.start();
        view.flush();
        view.repaint();
        repaints.push_back(double(painting.nsecsElapsed()) / 1e6);
        ++drawn;
    });
    waitFor([] { return false; }, 300);

    const QStringList names{QStringLiteral("駅前"), QStringLiteral("市役所前"), QStringLiteral("中央公園")};
    std::vector<double> toMirror, consoleStep;
    QElapsedTimer clock;
    clock.start();
    for (int s = 0; s < steps; ++s) {
        const int before = drawn;
        const qint64 t0 = clock.nsecsElapsed();
        for (int k = 1; k <= Form1::fareCells; ++k)
            console.Degit(k)->setValue(
                QVariant::fromValue<qint16>(qint16(k <= 40 ? 150 + 10 * ((k + s) % 20) : -1)));
        console.ChimeiCtl()->SetChimei(names[s % names.size()]);
        // The board's pages turn as they do on a route with ticket numbers above 70.
        if (s % 10 == 9)
            mdl482_000::SeirikenPageSet(console, s / 10 % 2 == 0 ? 2 : 1);
        publisher.publishChanges();
        const qint64 t1 = clock.nsecsElapsed();
        if (!waitFor([&] { return drawn > before; }, 2000)) {
            std::fprintf(stderr, "step %d did not reach the mirror\n", s);
            return 1;
        }
        const qint64 t2 = clock.nsecsElapsed();
        consoleStep.push_back(double(t1 - t0) / 1e6);
        toMirror.push_back(double(t2 - t0) / 1e6);
        if (std::getenv("NUBARA_MEASURE_EACH"))
            std::printf("%8.3f s  step %3d  to mirror %6.2f ms\n", double(t0) / 1e9, s, toMirror.back());
        if (pauseMs > 0)
            waitFor([] { return false; }, pauseMs);
    }
    std::printf(
        "steps %d: console step median %.2f ms, step to mirror repaint median %.2f ms (max %.2f ms)\n", steps,
        median(consoleStep), median(toMirror), *std::max_element(toMirror.begin(), toMirror.end()));
    const auto slow = std::count_if(repaints.begin(), repaints.end(), [](double ms) { return ms > 15; });
    std::printf("repaints %zu: median %.2f ms, longest %.2f ms, %td over 15 ms\n", repaints.size(),
                median(repaints), *std::max_element(repaints.begin(), repaints.end()), slow);
    return 0;
}

// VmRSS and VmHWM of this process in MB.
std::pair<long, long> memoryMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    long rss = 0, peak = 0;
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n')) {
            const QList<QByteArray> f = line.simplified().split(' ');
            if (f.size() >= 2 && f[0] == "VmRSS:")
                rss = f[1].toLong() / 1024;
            if (f.size() >= 2 && f[0] == "VmHWM:")
                peak = f[1].toLong() / 1024;
        }
    return {rss, peak};
}

int hostile(const QStringList& args)
{
    const std::optional<MirrorAddress> address = MirrorAddress::parse(args.value(2));
    const QDir dir(args.value(3));
    const int count = args.size() > 4 ? args[4].toInt() : 20;
    if (!address || !dir.exists()) {
        std::fprintf(stderr, "bad address or folder\n");
        return 2;
    }
    Form1 mirrorBoard;
    mirrorBoard.useBuiltInPanel();
    ScaledBoardView view(mirrorBoard);
    view.setAlwaysHosting(true);
    BoardMirror mirror(mirrorBoard, *address);
    MqttLink sender;
    sender.open(*address);
    if (!waitFor([&] { return sender.isConnected(); }, 10000)) {
        std::fprintf(stderr, "no broker at %s\n", qPrintable(address->toString()));
        return 1;
    }
    // The longest gap between two turns of the event loop; a 1 ms timer wakes it when idle.
    QElapsedTimer beat;
    beat.start();
    qint64 last = 0, longest = 0;
    QTimer heart;
    heart.setInterval(1);
    QObject::connect(&heart, &QTimer::timeout, &heart, [&] {
        const qint64 now = beat.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    heart.start();
    std::printf("%-40s %9s %16s %7s %8s\n", "payload", "bytes", "longest busy ms", "RSS MB", "peak MB");
    int marker = 0;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        const QByteArray payload = file.readAll();
        const QByteArray topic = address->topic(name.section(QLatin1Char('-'), 0, 0).toLatin1().constData());
        for (int i = 0; i < count; ++i)
            sender.publish(topic, payload, false);
        // A state after them tells when the mirror has gone through them.
        StateMessage done;
        done.ticket = ++marker;
        sender.publish(address->topic(Topic::state), done.encode(), false);
        last = beat.nsecsElapsed();
        longest = 0;
        if (!waitFor([&] { return mirror.state() && mirror.state()->ticket == marker; }, 600000)) {
            std::fprintf(stderr, "%s: the mirror did not go through\n", qPrintable(name));
            return 1;
        }
        const qint64 busy = longest;
        waitFor([] { return false; }, 500); // the picture thread's last decodes
        const auto [rss, peak] = memoryMb();
        std::printf("%-40s %9lld %16.1f %7ld %8ld\n", qPrintable(name), qlonglong(payload.size()),
                    double(busy) / 1e6, rss, peak);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    installJapaneseFaceSubstitutes();
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("scroll"))
        return scroll(args);
    if (args.value(1) == QLatin1String("latency"))
        return latency(args);
    if (args.value(1) == QLatin1String("hostile"))
        return hostile(args);
    std::fprintf(stderr,
                 "usage: %s scroll ZOOM|full [NAME] | latency URL [STEPS] | hostile URL DIR [COUNT]\n",
                 argv[0]);
    return 2;
}
