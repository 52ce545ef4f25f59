// Measuring aid for the board on screens and networks.
//   scroll ZOOM|full [NAME]  shows the board at a zoom (or full screen) with NAME scrolling; no NAME is
//                            the idle run. The CPU time is taken from outside (tools/measure-screens.sh).
//   latency URL [STEPS]      a console board publishing to URL and a mirror of it in this process;
//                            prints the median time from a step to the mirror's repaint, and the
//                            console's own time per step.
#include "board/form1.h"
#include "board/mdl482_000.h"
#include "controls/chimeictl_dx.h"
#include "controls/japanesefaces.h"
#include "controls/m_degit.h"
#include "mirror/boardmirror.h"
#include "mirror/boardpublisher.h"
#include "mirror/scaledboardview.h"

#include <QApplication>
#include <QElapsedTimer>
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
    board.Option4_Click(0, {});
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

    Form1 console;
    dressBoard(console);
    console.move(0, 0);
    console.show();
    // Only the look is timed; the running state stays that of a console before its first reset.
    BoardPublisher publisher(console, *address, [] { return BoardStateSummary{}; });

    Form1 mirrorBoard;
    ScaledBoardView view(mirrorBoard);
    view.setAlwaysHosting(true);
    BoardMirror mirror(mirrorBoard, *address);
    if (!waitFor([&] { return publisher.isConnected() && mirror.online(); }, 10000)) {
        std::fprintf(stderr, "no broker at %s\n", qPrintable(address->toString()));
        return 1;
    }
    int drawn = 0;
    QObject::connect(&mirror, &BoardMirror::updated, &view, [&] {
        view.flush();
        view.repaint();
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
        publisher.publishChanges();
        const qint64 t1 = clock.nsecsElapsed();
        if (!waitFor([&] { return drawn > before; }, 2000)) {
            std::fprintf(stderr, "step %d did not reach the mirror\n", s);
            return 1;
        }
        const qint64 t2 = clock.nsecsElapsed();
        consoleStep.push_back(double(t1 - t0) / 1e6);
        toMirror.push_back(double(t2 - t0) / 1e6);
    }
    std::printf(
        "steps %d: console step median %.2f ms, step to mirror repaint median %.2f ms (max %.2f ms)\n", steps,
        median(consoleStep), median(toMirror), *std::max_element(toMirror.begin(), toMirror.end()));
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
    std::fprintf(stderr, "usage: %s scroll ZOOM|full [NAME] | latency URL [STEPS]\n", argv[0]);
    return 2;
}
