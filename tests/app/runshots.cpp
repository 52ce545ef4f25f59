// Writes pictures of the board's pages and of a timetable run to the folder given as the first
// argument: board-pages-1.png and board-pages-2.png (a route of 80 stops at its terminus, pages 1-70
// and 71-140), run-in-progress.png (the board and the console during a run, the run's clock on the
// board and the stop request lit). Run it on a display, under xvfb-run or offscreen.
#include "clockhost.h"
#include "fakeprogrampolicy.h"
#include "findcontrol.h"
#include "routefixture.h"

#include "app/commandline.h"
#include "app/program.h"

#include "board/form1.h"
#include "controls/japanesefaces.h"
#include "core/routefile.h"
#include "panel/frmctl.h"
#include "platform/encoding.h"
#include "settings/frmoption.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A long route: ticket k issued at stop k, 170 yen and 10 more every second stop.
std::vector<StopRecord> longRoute(int count)
{
    std::vector<StopRecord> stops = makeStops(count, [](int stop, int ticket) {
        return ticket > stop ? int16_t(-1) : int16_t(170 + 10 * ((stop - ticket) / 2));
    });
    stops.back().Chimei = QStringLiteral("ヌバラ車庫前");
    return stops;
}

QImage stacked(const QImage& top, const QImage& bottom)
{
    QImage out(qMax(top.width(), bottom.width()), top.height() + bottom.height() + 8, QImage::Format_RGB32);
    out.fill(QColor(0xE0, 0xE0, 0xE0));
    QPainter painter(&out);
    painter.drawImage(0, 0, top);
    painter.drawImage(out.width() - bottom.width(), top.height() + 8, bottom);
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    installJapaneseFaceSubstitutes();
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    QTemporaryDir dir;
    if (!writeBytes(dir.filePath(QStringLiteral("80.hy3")), RouteFile::write(longRoute(80))) ||
        !writeBytes(dir.filePath(QStringLiteral("12.hy3")), RouteFile::write(sampleRoute(4))) ||
        !writeBytes(dir.filePath(QStringLiteral("12dia.csv")),
                    "1,08:00:00,08:00:00\n2,08:03:00,08:03:00\n3,08:06:00,08:06:00\n4,08:09:00,08:09:00\n") ||
        !writeBytes(dir.filePath(QStringLiteral("12tp.csv")),
                    Cp932::encode(QStringLiteral("次は市役所前です,1,1\r\n次は中央公園です,1,1\r\n"
                                                 "次は終点、車庫です,1,1\r\n"))))
        return 1;

    ClockHost host{QDateTime(QDate(2026, 12, 20), QTime(7, 55, 0))};
    FakeProgramPolicy policy{true};
    ProgramConfig config;
    config.settingsFile = dir.filePath(QStringLiteral("482.in4"));
    config.runSettingsFile = dir.filePath(QStringLiteral("run.ini"));
    config.host = &host;
    config.policy = &policy;
    Program program(config);
    program.start();
    program.arrangeScreens(StartOptions{});
    control<QLineEdit>(&program.options(), "Text2", 0)->setText(dir.path());
    control<QLineEdit>(&program.options(), "Text2", 1)->setText(dir.path());
    Form1& board = program.board();
    if (!QTest::qWaitForWindowExposed(&board))
        return 1;

    program.runner().reset(QStringLiteral("80"), QStringLiteral("1"));
    for (int row = 1; row < 80; ++row)
        program.runner().step(StepDirection::Forward);
    QTest::qWait(300);
    bool ok = board.grab().save(out.filePath(QStringLiteral("board-pages-1.png")));
    host.clock = host.clock.addSecs(4);
    program.pager().update();
    QTest::qWait(300);
    ok = board.grab().save(out.filePath(QStringLiteral("board-pages-2.png"))) && ok;

    program.startRun(QStringLiteral("12"), 10);
    control<QCheckBox>(&program.panel(), "chkRunClock")->setChecked(true);
    for (int i = 0; i < 10; ++i) { // 8:04:10 at x10: row 3 is up
        host.clock = host.clock.addMSecs(2500);
        program.runControl().run().update();
        QCoreApplication::processEvents();
    }
    control<QPushButton>(&program.panel(), "cmdStopRequest")->click();
    QTest::qWait(500);
    ok = stacked(board.grab().toImage(), program.panel().grab().toImage())
             .save(out.filePath(QStringLiteral("run-in-progress.png"))) &&
         ok;
    return ok ? 0 : 1;
}
