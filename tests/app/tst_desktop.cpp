/*
 * Drives the built program from outside as a child process. A test starts a desktop session, puts
 * a copy of the program in a fresh folder, starts it there and reads its windows' frames, ids and
 * stacking through the session. The first routine keeps a settings file written by the program
 * itself; later cases decode those bytes, change a few fields and write the result into the folder
 * before the start. Session and folder are declared ahead of the process object, so they outlive
 * it and a test that stops halfway still kills its program first.
 */
#include "desktopsession.h"
#include "oddfiles.h"

#include "settings/record/settingscodec.h"
#include "settings/record/settingsrecord.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The real program on a desktop with a window manager (openbox on Xvfb): where its windows open,
// that restarts keep them there, that saved places off every screen come back, and that closing the
// board asks the exit question.
namespace {

// The windows are looked up by these captions, so a title changed in the program has to be changed
// here too, or the lookups run into their time limit.
const QString kBoard = QStringLiteral("ヌバラ・システム - 型番:482");
const QString kConsole = QStringLiteral("集中操作盤");
const QString kQuestion = QStringLiteral("ヌバラの終了確認");

using Window = DesktopSession::Window;

// One copy of the program in a folder of its own, so its settings file lies beside it.
class Installation
{
  public:
    // Has to succeed before a Run is started on this copy. QFile::copy never overwrites, so a
    // second call on the same object returns false.
    bool prepare() { return m_dir.isValid() && QFile::copy(QStringLiteral(NUBARA_APP_PATH), exe()); }
    QString exe() const { return m_dir.filePath(QStringLiteral("482")); }
    QString settings() const { return m_dir.filePath(QStringLiteral("482.in4")); }
    QString folder() const { return m_dir.path(); }
    QString configFolder() const { return m_dir.filePath(QStringLiteral("config")); }
    // Lies under configFolder(), which Run hands to the program as XDG_CONFIG_HOME; the two paths
    // have to agree or the tests read a file the program never touches.
    QString screenSettings() const
    {
        return m_dir.filePath(QStringLiteral("config/nubara/board-screens.ini"));
    }

  private:
    // Deletes the folder with all its contents on destruction. The tests therefore declare the
    // Installation before the Run, so the program has ended or been killed by the time its folder
    // goes.
    QTemporaryDir m_dir;
};

// A snapshot from the moment windows() returned. It does not follow later moves; the tests ask the
// session for settled(id) when they need the present frame.
struct Placed
{
    Window board;
    Window console;
};

// Ties one program process to a scope. It keeps a reference to the session, which must outlive it.
// The constructor does not wait for the start to succeed: a program that fails to start shows up
// later, as windows that are not found.
class Run
{
  public:
    Run(const DesktopSession& desk, const Installation& copy, const QString& scale,
        const QStringList& args = {})
        : m_desk(desk)
    {
        QProcessEnvironment env = desk.environment();
        // An empty scale adds nothing to the session's environment, which is how the tests ask for
        // an unscaled run.
        if (!scale.isEmpty())
            env.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
        // The screen settings of this copy alone.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), copy.configFolder());
        // Environment and working folder take effect at start(), so both have to be set before it.
        m_process.setProcessEnvironment(env);
        m_process.setWorkingDirectory(copy.folder());
        m_process.start(copy.exe(), args);
    }
    ~Run()
    {
        // Reached with the program still running when a failed QVERIFY returns from the test
        // early. After kill() the process must still be waited for, or the QProcess would be
        // destroyed while its child runs. After a successful ended() nothing is done here.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // Waits for the board, then for the console, so a run with neither window costs both time
    // limits. One missing window is enough for an empty result.
    std::optional<Placed> windows() const
    {
        const auto board = m_desk.waitForWindow(kBoard);
        const auto console = m_desk.waitForWindow(kConsole);
        if (!board || !console)
            return std::nullopt;
        return Placed{*board, *console};
    }

    // Closes the window by the window manager (Alt+F4) and answers the exit question.
    bool close(const Window& window, const QString& answer)
    {
        // The session gets the window's id, the caption of the question and the answer, but not
        // the process. Whether the program really ended is for ended() to say.
        return m_desk.closeAndAnswer(window.id, kQuestion, answer);
    }

    // Call it once, straight after the closing: waitForFinished() also returns false for a process
    // already known to have finished. A crash or an exit code other than 0 counts as not ended, as
    // does running on for more than 60 seconds.
    bool ended()
    {
        return m_process.waitForFinished(60000) && m_process.exitStatus() == QProcess::NormalExit &&
               m_process.exitCode() == 0;
    }

    QProcess& process() { return m_process; }

  private:
    const DesktopSession& m_desk;
    QProcess m_process;
};

// Returns null when the session cannot start, with the reason in the test log, so callers check
// the pointer before using it. The session ends with the returned object.
std::unique_ptr<DesktopSession> desktop(QSize screen)
{
    auto desk = std::make_unique<DesktopSession>(screen);
    QString error;
    if (!desk->start(&error)) {
        qWarning("%s", qPrintable(error));
        return nullptr;
    }
    return desk;
}

// Whether window above lies higher than window below in the window manager's stacking order.
bool stackedAbove(const DesktopSession& desk, qulonglong above, qulonglong below)
{
    const QList<qulonglong> order = desk.stacking();
    // Both ids must be in the list, because indexOf() gives -1 for a missing one: with the upper
    // window at index 0 and the lower one missing, 0 > -1 would pass for "above".
    return order.contains(above) && order.contains(below) && order.indexOf(above) > order.indexOf(below);
}

// How long a step of the program may take on a busy machine; a ready program answers at once.
constexpr int kBound = 30000;

// Polls until the window is viewable; an id the session cannot settle counts as not yet shown. It
// is true at once for a window that never left the screen, so callers first give the minimising
// half a second to happen.
bool shownAgain(const DesktopSession& desk, qulonglong id)
{
    return QTest::qWaitFor(
        [&] {
            const auto w = desk.settled(id);
            return w && w->viewable;
        },
        kBound);
}

// Gives -1 when the file or the key is missing, which matches neither of the zooms, 1 and 2, that
// the tests compare with.
int savedZoom(const Installation& copy)
{
    QSettings file(copy.screenSettings(), QSettings::IniFormat);
    return file.value(QStringLiteral("console/zoom"), -1).toInt();
}

// The settings hold places in twips, 15 to a logical pixel, and the scale turns logical pixels
// into device pixels. A console saved at 13875 twips is at 925, or at 1850 under scale 2. The
// division drops any remainder, but the tests store multiples of 15, so nothing is lost, with
// negative places too.
QPoint twipsToDevice(int32_t left, int32_t top, int scale)
{
    return QPoint(left / 15, top / 15) * scale;
}

} // namespace

// Test functions share no session, folder or process. What they share is the pair of members
// filled by initTestCase(), which Qt Test runs first; if it fails or skips, the others do not run
// and never see the members empty.
class TestDesktop : public QObject
{
    Q_OBJECT

  private:
    // The file's raw bytes. Each case decodes them into a record of its own, so the fields it
    // leaves alone keep the values the program wrote and no case sees another's changes.
    QByteArray m_savedSettings;
    int m_closedWidth = 0; // the console's outer width at the first start

  private Q_SLOTS:
    void initTestCase()
    {
        // A skip in initTestCase() skips the whole class, so a machine without the tools reports
        // skipped tests rather than failed ones.
        if (const QString tool = DesktopSession::missingTool(); !tool.isEmpty())
            QSKIP(qPrintable(tool + QStringLiteral(" is not installed")));
        // A settings file as the program writes it, for the cases that start from saved places.
        const auto desk = desktop({1280, 1024});
        QVERIFY(desk);
        Installation copy;
        QVERIFY(copy.prepare());
        Run run(*desk, copy, QString());
        const std::optional<Placed> placed = run.windows();
        QVERIFY(placed);
        // Taken with no settings file present; previewPane() uses it as the width of the console
        // with its pane closed.
        m_closedWidth = placed->console.outer.width();
        // The file is written when the exit is confirmed, so it is read back after ended() and not
        // while the program still runs.
        QVERIFY(run.close(placed->console, QStringLiteral("y")));
        QVERIFY(run.ended());
        QFile file(copy.settings());
        QVERIFY(file.open(QIODevice::ReadOnly));
        m_savedSettings = file.readAll();
    }

    void firstPlacesHoldOverRestarts_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("scale");
        QTest::newRow("1280x1024") << QSize(1280, 1024) << QString();
        QTest::newRow("1024x768") << QSize(1024, 768) << QString();
        QTest::newRow("QT_SCALE_FACTOR=2") << QSize(1280, 1024) << QStringLiteral("2");
    }
    void firstPlacesHoldOverRestarts()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, scale);
        const auto desk = desktop(screen);
        QVERIFY(desk);
        Installation copy;
        QVERIFY(copy.prepare());
        const QRect area(QPoint(0, 0), screen);

        // Declared outside the block because the restarts are compared with it. The block itself
        // ends the first Run before the next one starts on the same folder and session.
        std::optional<Placed> first;
        {
            Run run(*desk, copy, scale);
            first = run.windows();
            QVERIFY(first);
            QCOMPARE(first->board.outer.topLeft(), QPoint(0, 0));
            QVERIFY2(area.contains(first->console.outer),
                     qPrintable(QStringLiteral("the console's frame %1,%2 %3x%4 lies inside the screen")
                                    .arg(first->console.outer.x())
                                    .arg(first->console.outer.y())
                                    .arg(first->console.outer.width())
                                    .arg(first->console.outer.height())));
            // QRect::bottomRight() is the last pixel inside: 1279,1023 on a 1280x1024 screen. A
            // console that ends exactly there gives 0,0; a negative value would mean it runs past
            // the edge. With scale 2 a gap of up to 2 device pixels is accepted, otherwise of up
            // to 1.
            const QPoint corner = area.bottomRight() - first->console.outer.bottomRight();
            // Within one logical pixel: the frame's size in logical pixels is rounded.
            const int slack = scale.isEmpty() ? 1 : scale.toInt();
            QVERIFY2(corner.x() >= 0 && corner.x() <= slack && corner.y() >= 0 && corner.y() <= slack,
                     qPrintable(QStringLiteral("the console's frame ends %1,%2 before the corner")
                                    .arg(corner.x())
                                    .arg(corner.y())));
            QVERIFY(run.close(first->console, QStringLiteral("y")));
            QVERIFY(run.ended());
        }
        QVERIFY(QFile::exists(copy.settings()));
        // The first restart reads what a first start saved, the second what a restored run saved.
        // An offset added at each save or restore, such as the height of a title bar, would show
        // as a drift from the first frame. Sizes are compared too, not just corners.
        for (int restart = 1; restart <= 2; ++restart) {
            Run run(*desk, copy, scale);
            const std::optional<Placed> again = run.windows();
            QVERIFY(again);
            QCOMPARE(again->board.outer, first->board.outer);
            QCOMPARE(again->console.outer, first->console.outer);
            QVERIFY(run.close(again->console, QStringLiteral("y")));
            QVERIFY(run.ended());
        }
    }

    // A place that "stays" must come back to the exact pixel. For one that does not, the row
    // leaves the new place open and asks that the whole frame lie inside the screen.
    void savedPlaces_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QPoint>("board");   // saved outer top-left, pixels
        QTest::addColumn<QPoint>("console"); // saved outer top-left, pixels
        QTest::addColumn<bool>("boardStays");
        QTest::addColumn<bool>("consoleStays");
        QTest::newRow("both at 0,0") << QSize(1280, 1024) << 1 << QPoint(0, 0) << QPoint(0, 0) << true
                                     << true;
        // The board is 621 pixels wide at 1x, so at -300 there are still 321 columns of it on the
        // screen, enough for the place to be kept.
        QTest::newRow("partly off, still reachable")
            << QSize(1024, 768) << 1 << QPoint(-300, 100) << QPoint(900, 600) << true << true;
        QTest::newRow("title bar above the screen, body visible")
            << QSize(1024, 768) << 1 << QPoint(200, 200) << QPoint(300, -40) << true << true;
        // The board's place is not wholly off this screen: 124 x 68 pixels of its top left corner
        // would show. It must move all the same, whereas the console two rows up stays with 124
        // columns and more of its height showing.
        QTest::newRow("saved on 1600x1200, shown on 1024x768")
            << QSize(1024, 768) << 1 << QPoint(900, 700) << QPoint(1240, 1000) << false << false;
        // At -600 just 21 of the board's 621 columns would be on the screen, too few to keep the
        // place.
        QTest::newRow("left of the screen")
            << QSize(1024, 768) << 1 << QPoint(-600, 0) << QPoint(-2000, 300) << false << false;
        // The saved place counts in logical pixels, so 925,830 becomes 1850,1660 on a screen of
        // 1280x1024 and the console has to be brought back. 0,0 is the same at any scale.
        QTest::newRow("QT_SCALE_FACTOR=2, places of scale 1")
            << QSize(1280, 1024) << 2 << QPoint(0, 0) << QPoint(925, 830) << true << false;
    }
    void savedPlaces()
    {
        QFETCH(QSize, screen);
        QFETCH(int, scale);
        QFETCH(QPoint, board);
        QFETCH(QPoint, console);
        QFETCH(bool, boardStays);
        QFETCH(bool, consoleStays);
        SettingsRecord record;
        QCOMPARE(decodeSettings(m_savedSettings, record), 77);
        // Pixels to twips, the reverse of twipsToDevice(): -2000 becomes -30000. The console's
        // place is kept in the panel fields of the record.
        record.boardLeft = board.x() * 15;
        record.boardTop = board.y() * 15;
        record.panelLeft = console.x() * 15;
        record.panelTop = console.y() * 15;

        const auto desk = desktop(screen);
        QVERIFY(desk);
        Installation copy;
        QVERIFY(copy.prepare());
        QFile file(copy.settings());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(encodeSettings(record));
        // QFile buffers its writes, so the file has to be closed before the program starts, or it
        // could read an empty or partial one.
        file.close();

        Run run(*desk, copy, scale == 1 ? QString() : QString::number(scale));
        const std::optional<Placed> placed = run.windows();
        QVERIFY(placed);
        const QRect area(QPoint(0, 0), screen);
        // Takes the place in twips as stored in the record, so the expected pixels include the
        // scale: 925 saved under scale 2 would be looked for at 1850.
        const auto check = [&](const Window& w, int32_t left, int32_t top, bool stays) {
            if (stays)
                return w.outer.topLeft() == twipsToDevice(left, top, scale);
            return area.contains(w.outer);
        };
        QVERIFY2(
            check(placed->board, record.boardLeft, record.boardTop, boardStays),
            qPrintable(
                QStringLiteral("board at %1,%2").arg(placed->board.outer.x()).arg(placed->board.outer.y())));
        QVERIFY2(check(placed->console, record.panelLeft, record.panelTop, consoleStays),
                 qPrintable(QStringLiteral("console at %1,%2")
                                .arg(placed->console.outer.x())
                                .arg(placed->console.outer.y())));
    }

    void boardCloseAsksTheExitQuestion()
    {
        const auto desk = desktop({1280, 1024});
        QVERIFY(desk);
        Installation copy;
        QVERIFY(copy.prepare());
        Run run(*desk, copy, QString());
        const std::optional<Placed> before = run.windows();
        QVERIFY(before);

        QVERIFY(run.close(before->board, QStringLiteral("n")));
        // The wait is meant to run out: the program has half a second in which it must not end.
        // Its error output becomes the failure message.
        QVERIFY2(!run.process().waitForFinished(500), run.process().readAllStandardError().constData());
        // Read anew by the old ids, since "before" still holds the frames from the start. This
        // also shows that the same windows are still there.
        const auto board = desk->settled(before->board.id);
        const auto console = desk->settled(before->console.id);
        QVERIFY(board && console);
        QVERIFY(board->viewable);
        QVERIFY(console->viewable);
        QCOMPARE(board->outer, before->board.outer);
        QCOMPARE(console->outer, before->console.outer);
        // The folder was fresh, so a file here could come only from this run: the answer "n" must
        // not save anything. The same check after "y" expects the file.
        QVERIFY(!QFile::exists(copy.settings()));

        QVERIFY(run.close(before->board, QStringLiteral("y")));
        QVERIFY(run.ended());
        QVERIFY(QFile::exists(copy.settings()));
    }

    // Zoomed or full screen, the board is closed as at 1x (the exit question), opens at its place and
    // leaves the console above it.
    void zoomedBoard_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<QPoint>("place"); // the board's saved outer top-left; none: the first start
        const QStringList zoom2{QStringLiteral("--zoom"), QStringLiteral("2")};
        // QPoint() stands for "no settings file". A place of exactly 0,0 is null as well, so a row
        // cannot ask for that one as a saved place.
        QTest::newRow("zoom 2") << zoom2 << false << QPoint();
        QTest::newRow("zoom 2 at its saved place") << zoom2 << false << QPoint(150, 90);
        QTest::newRow("full screen") << QStringList{QStringLiteral("--fullscreen")} << true << QPoint();
    }
    void zoomedBoard()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, fullScreen);
        QFETCH(QPoint, place);
        // Has to hold the board at zoom 2, which is 1242 pixels wide: from the saved 150 it
        // reaches 1392. On a screen too small for it the program falls back to 1x, as
        // zoomLargerThanTheScreen() expects.
        const QSize screen(1600, 1200);
        const auto desk = desktop(screen);
        QVERIFY(desk);
        Installation copy;
        QVERIFY(copy.prepare());
        if (!place.isNull()) {
            SettingsRecord record;
            QCOMPARE(decodeSettings(m_savedSettings, record), 77);
            record.boardLeft = place.x() * 15;
            record.boardTop = place.y() * 15;
            QFile file(copy.settings());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(encodeSettings(record));
        }
        // By now the file written above is closed, as its QFile went out of scope with the block.
        Run run(*desk, copy, QString(), args);
        const std::optional<Placed> before = run.windows();
        QVERIFY(before);
        if (fullScreen) {
            QCOMPARE(before->board.outer, QRect(QPoint(0, 0), screen));
        } else {
            // Serves both zoom rows: a null place compares equal to 0,0, which is where the board
            // opens on a first start.
            QCOMPARE(before->board.outer.topLeft(), place);
            QCOMPARE(before->board.outer.width(), 2 * 621);
        }
        QVERIFY(stackedAbove(*desk, before->console.id, before->board.id));
        QVERIFY(desk->click(before->board.id, QPoint(300, 300)));
        // The console was above the board before the click as well, so without the pause the check
        // below could pass before the click has had any effect.
        QTest::qWait(300); // the click raises the board first, if anything
        QVERIFY2(QTest::qWaitFor([&] { return stackedAbove(*desk, before->console.id, before->board.id); },
                                 kBound),
                 "a click on the board");

        QVERIFY(run.close(before->board, QStringLiteral("n")));
        QVERIFY2(!run.process().waitForFinished(500), run.process().readAllStandardError().constData());
        const auto board = desk->settled(before->board.id);
        QVERIFY(board);
        QVERIFY(board->viewable);
        QCOMPARE(board->outer, before->board.outer);
        QVERIFY(stackedAbove(*desk, before->console.id, before->board.id));
        // After "n" the file exists only if this test wrote it before the start.
        QCOMPARE(QFile::exists(copy.settings()), !place.isNull());

        if (fullScreen) {
            QVERIFY(desk->key(before->board.id, QStringLiteral("Escape")));
            // Looked up by caption again instead of by the old id, so the test holds whether or
            // not leaving full screen gives the board a new window. The final closing below looks
            // it up afresh for the same reason.
            const auto windowed = desk->waitForWindow(kBoard);
            QVERIFY(windowed);
            const auto left = desk->settled(windowed->id);
            QVERIFY(left);
            QVERIFY(left->outer.width() < screen.width());
            QVERIFY2(stackedAbove(*desk, before->console.id, left->id), "after Esc");
        }
        const auto now = desk->waitForWindow(kBoard);
        QVERIFY(now);
        QVERIFY(run.close(*now, QStringLiteral("y")));
        QVERIFY(run.ended());
        QVERIFY(QFile::exists(copy.settings()));
        // 2 for the zoom rows. The full screen row expects 1, as it passes no zoom and has left
        // full screen by then.
        QCOMPARE(savedZoom(copy), 2 - int(fullScreen));
    }

    // F1 on the console opens the help in front of it; a click on the console brings the console back
    // in front, and F1 on the board the help again.
    void helpComesInFrontOfTheConsole()
    {
        const auto desk = desktop({1280, 1024});
        QVERIFY(desk);
        Installation copy;
        QVERIFY(copy.prepare());
        Run run(*desk, copy, QString());
        const std::optional<Placed> placed = run.windows();
        QVERIFY(placed);
        QVERIFY(desk->key(placed->console.id, QStringLiteral("F1")));
        const auto help = desk->waitForWindow(QStringLiteral("ヌバラ ヘルプ"));
        QVERIFY(help);
        // The window manager restacks some time after the key arrives, so the order is polled, not
        // read once.
        QVERIFY2(QTest::qWaitFor([&] { return stackedAbove(*desk, help->id, placed->console.id); }, kBound),
                 "the help in front of the console");
        // The bare background at 5235, 1500 twips, right of the scroll settings.
        QVERIFY(desk->click(placed->console.id, QPoint(5235 / 15, 1500 / 15)));
        QVERIFY2(QTest::qWaitFor([&] { return stackedAbove(*desk, placed->console.id, help->id); }, kBound),
                 "the console in front again");
        QVERIFY(desk->key(placed->board.id, QStringLiteral("F1")));
        QVERIFY2(QTest::qWaitFor([&] { return stackedAbove(*desk, help->id, placed->console.id); }, kBound),
                 "F1 brings the help in front again");
        // The help is still open here: closing the console must end the program nevertheless.
        QVERIFY(run.close(placed->console, QStringLiteral("y")));
        QVERIFY(run.ended());
    }

    // A mirror ends with its window, closed by the window manager or by 閉じる in its menu, and opens
    // beside the board at first, then where it was last.
    void mirrorEndsWithItsWindow_data()
    {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("Alt+F4") << false;
        QTest::newRow("閉じる in its menu") << true;
    }
    void mirrorEndsWithItsWindow()
    {
        QFETCH(bool, byMenu);
        const auto desk = desktop({1600, 1200});
        QVERIFY(desk);
        Installation copy;
        QVERIFY(copy.prepare());
        const QString caption = QStringLiteral("ヌバラ ミラー bus");
        // Nothing listens on port 1: the mirror shows itself offline.
        const QStringList args{QStringLiteral("--mirror"), QStringLiteral("mqtt://127.0.0.1:1/bus")};
        const QPoint moved(300, 400);
        // Both starts use the same copy. The first opens at the default place and is moved, the
        // second must open where the first was left.
        for (int start = 0; start < 2; ++start) {
            Run run(*desk, copy, QString(), args);
            const auto mirror = desk->waitForWindow(caption);
            QVERIFY(mirror);
            // 629,0 on the first start: the board's width of 621 at 1x and a gap of 8 pixels.
            QCOMPARE(mirror->outer.topLeft(), start == 0 ? QPoint(621 + 8, 0) : moved);
            if (start == 0) {
                QVERIFY(desk->run(QStringLiteral("xdotool"),
                                  {QStringLiteral("windowmove"), QString::number(mirror->id),
                                   QString::number(moved.x()), QString::number(moved.y())}));
                // The mirror may be closed only once the move has arrived; otherwise the place
                // left for the second start could still be the old one.
                QVERIFY(QTest::qWaitFor(
                    [&] {
                        const auto w = desk->settled(mirror->id);
                        return w && w->outer.topLeft() == moved;
                    },
                    kBound));
            }
            const QString pid = QString::number(run.process().processId());
            // Counts the visible windows of the process, one line of output for each: 1 is the
            // mirror alone, more means its menu is open. The trimming matters, since a newline at
            // the end would add an empty entry and make one window look like two.
            const auto windows = [&] {
                const auto ids = desk->run(QStringLiteral("xdotool"),
                                           {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                            QStringLiteral("--pid"), pid});
                return ids ? ids->trimmed().split(QLatin1Char('\n')).size() : 0;
            };
            // A busy machine may lose a key or a click: a second and a third try, as a user would.
            for (int attempt = 0; attempt < 3 && run.process().state() != QProcess::NotRunning; ++attempt) {
                if (byMenu) {
                    // On a second try the menu may still be open from the first. It is then left
                    // alone and just the keys are sent again.
                    if (windows() == 1)
                        QVERIFY(
                            desk->run(QStringLiteral("xdotool"),
                                      {QStringLiteral("mousemove"), QStringLiteral("--window"),
                                       QString::number(mirror->id), QStringLiteral("300"),
                                       QStringLiteral("200"), QStringLiteral("click"), QStringLiteral("3")}));
                    QVERIFY2(QTest::qWaitFor([&] { return windows() > 1; }, kBound),
                             "the mirror's menu opens");
                    // Up from no item chooses the last one, 閉じる.
                    QVERIFY(desk->key(QStringLiteral("Up")));
                    QVERIFY(desk->key(QStringLiteral("Return")));
                } else {
                    QVERIFY(desk->key(mirror->id, QStringLiteral("alt+F4")));
                }
                // The result is not needed, as the loop looks at the process state. With three
                // tries the waits add up to at most a minute.
                run.process().waitForFinished(20000);
            }
            // ended() would not do here: the loop has already seen the process finish, and
            // waitForFinished() returns false for a finished one. State, exit status and exit code
            // are checked one by one instead.
            QVERIFY2(run.process().state() == QProcess::NotRunning, "the mirror ends with its window");
            QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
            QCOMPARE(run.process().exitCode(), 0);
            QVERIFY(desk->gone(caption));
        }
    }

    // A FIFO where the screen settings belong: the mirror opens beside the board as with no file, ends
    // with its window, and neither waits on the FIFO nor writes over it.
    void mirrorWithAFifoForItsScreenSettings()
    {
        const auto desk = desktop({1600, 1200});
        QVERIFY(desk);
        Installation copy;
        QVERIFY(copy.prepare());
        // A fresh copy has no configuration folder yet, and a FIFO can only be made in a folder
        // that exists.
        QVERIFY(QDir().mkpath(QFileInfo(copy.screenSettings()).absolutePath()));
        QVERIFY(!OddFiles::make(OddFiles::Fifo, copy.screenSettings()).isEmpty());
        // Set up before the program starts and asked after it has ended, so that its answer covers
        // the whole run.
        OddFiles::FifoGuard guard(OddFiles::Fifo, copy.screenSettings());
        Run run(*desk, copy, QString(),
                {QStringLiteral("--mirror"), QStringLiteral("mqtt://127.0.0.1:1/bus")});
        const auto mirror = desk->waitForWindow(QStringLiteral("ヌバラ ミラー bus"));
        QVERIFY(mirror);
        QCOMPARE(mirror->outer.topLeft(), QPoint(621 + 8, 0));
        // A busy machine may lose a key: a second and a third try, as a user would.
        for (int attempt = 0; attempt < 3 && run.process().state() != QProcess::NotRunning; ++attempt) {
            QVERIFY(desk->key(mirror->id, QStringLiteral("alt+F4")));
            run.process().waitForFinished(20000);
        }
        QVERIFY2(run.process().state() == QProcess::NotRunning, "the mirror ends with its window");
        QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process().exitCode(), 0);
        QVERIFY2(!guard.finish(), "the mirror opened the FIFO");
        // isFile() is true for regular files only, so this fails if the program put an ordinary
        // file in the FIFO's place.
        QVERIFY(!QFileInfo(copy.screenSettings()).isFile());
    }

    // The options dialog is transient for the console, asks for no minimise or maximise, and comes back
    // when minimised anyway; the console asks for neither and comes back too. The program stays usable.
    void modalDialogStaysWithinReach()
    {
        const auto desk = desktop({1280, 1024});
        QVERIFY(desk);
        Installation copy;
        QVERIFY(copy.prepare());
        Run run(*desk, copy, QString());
        const std::optional<Placed> placed = run.windows();
        QVERIFY(placed);
        // _MOTIF_WM_HINTS = flags, functions, ...; MWM_FUNC_MINIMIZE 8, MWM_FUNC_MAXIMIZE 16.
        const auto functions = [&desk](qulonglong id) {
            const auto hints = desk->run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(id),
                                                                   QStringLiteral("_MOTIF_WM_HINTS")});
            // Takes what follows the "=" and splits it at the commas; the second field is the
            // functions mask, in hexadecimal. From "= 0x3, 0x24, 0x1" comes 0x24, and 0x24 & 24 is
            // 0: neither minimise nor maximise is asked for.
            const QStringList fields =
                hints.value_or(QString()).section(QLatin1Char('='), 1).split(QLatin1Char(','));
            // A window without the property, or a failed call, gives a mask with all bits set, so
            // the checks for 0 fail rather than pass by accident.
            return fields.size() >= 2 ? fields[1].trimmed().toUInt(nullptr, 16) : 0xFFFFFFFFu;
        };
        QCOMPARE(functions(placed->console.id) & (8u | 16u), 0u);

        // 設定... at 3450, 2250 twips (840 x 300).
        QVERIFY(desk->click(placed->console.id, QPoint(3450 / 15 + 28, 2250 / 15 + 10)));
        const auto dialog = desk->waitForWindow(QStringLiteral("オプション"));
        QVERIFY(dialog);
        QCOMPARE(functions(dialog->id) & (8u | 16u), 0u);
        // xprop prints the owner's id in hexadecimal with 0x in front, so the console's id is put
        // in the same form before it is looked for.
        const auto owner =
            desk->run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(dialog->id),
                                                QStringLiteral("WM_TRANSIENT_FOR")});
        QVERIFY(owner);
        QVERIFY2(owner->contains(QStringLiteral("0x") + QString::number(placed->console.id, 16)),
                 qPrintable(*owner));

        QVERIFY(desk->run(QStringLiteral("xdotool"),
                          {QStringLiteral("windowminimize"), QString::number(dialog->id)}));
        QTest::qWait(500); // the minimising first
        QVERIFY2(shownAgain(*desk, dialog->id), "the minimised dialog came back");
        // Sent to the dialog after its return, which shows that it still takes keys and can be
        // closed.
        QVERIFY(desk->key(dialog->id, QStringLiteral("Return"))); // OK
        QVERIFY(desk->gone(QStringLiteral("オプション")));
        // Nor does the console, which no taskbar would bring back, stay minimised.
        QVERIFY(desk->run(QStringLiteral("xdotool"),
                          {QStringLiteral("windowminimize"), QString::number(placed->console.id)}));
        QTest::qWait(500);
        QVERIFY2(shownAgain(*desk, placed->console.id), "the minimised console came back");
        QVERIFY(run.close(placed->console, QStringLiteral("y")));
        QVERIFY(run.ended());
    }

    // A panel picture that is no picture gives one error box, once both windows stand at their places.
    void badPanelPictureGivesOneBoxAfterThePlaces()
    {
        SettingsRecord record;
        QCOMPARE(decodeSettings(m_savedSettings, record), 77);
        Installation copy;
        QVERIFY(copy.prepare());
        const QString picture = QDir(copy.folder()).filePath(QStringLiteral("broken.bmp"));
        QFile bad(picture);
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("BM this is no picture");
        bad.close();
        record.panelsAuto = 0;
        record.panelsOneByOne = -1;
        record.offPanelBuiltIn = 0;
        record.offPanelUser = -1;
        record.offPanelFile = picture;
        record.boardLeft = 40 * 15;
        record.boardTop = 30 * 15;
        record.panelLeft = 600 * 15;
        record.panelTop = 500 * 15;
        QFile file(copy.settings());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(encodeSettings(record));
        file.close();

        const auto desk = desktop({1280, 1024});
        QVERIFY(desk);
        Run run(*desk, copy, QString());
        // The box is left unanswered while the places are checked below, so both windows have to
        // be in place with the error still showing.
        const auto box = desk->waitForWindow(QStringLiteral("エラー"));
        QVERIFY(box);
        const auto board = desk->waitForWindow(kBoard);
        const auto console = desk->waitForWindow(kConsole);
        QVERIFY(board && console);
        QCOMPARE(board->outer.topLeft(), QPoint(40, 30));
        QCOMPARE(console->outer.topLeft(), QPoint(600, 500));
        QVERIFY(desk->key(box->id, QStringLiteral("Return")));
        QVERIFY(desk->gone(QStringLiteral("エラー")));
        // This wait is meant to run out, so a passing run spends its three seconds here.
        QVERIFY2(!desk->waitForWindow(QStringLiteral("エラー"), 3000), "a second box");
        QVERIFY(run.close(*console, QStringLiteral("y")));
        QVERIFY(run.ended());
    }

    // A zoom larger than the screen shows 1x, saves 1x and says why.
    void zoomLargerThanTheScreen()
    {
        const auto desk = desktop({1024, 768});
        QVERIFY(desk);
        Installation copy;
        QVERIFY(copy.prepare());
        Run run(*desk, copy, QString(), {QStringLiteral("--zoom"), QStringLiteral("2")});
        // At zoom 2 the board would be 1242 pixels wide on a screen of 1024. The message is
        // answered before the two windows are looked for.
        const auto box = desk->waitForWindow(QStringLiteral("ヌバラ"));
        QVERIFY2(box, "a message says why the zoom is not shown");
        QVERIFY(desk->key(box->id, QStringLiteral("Return")));
        const std::optional<Placed> placed = run.windows();
        QVERIFY(placed);
        QCOMPARE(placed->board.outer.width(), 621);
        // Read while the program still runs: the corrected zoom has to be in the file before the
        // exit, not just after it.
        QCOMPARE(savedZoom(copy), 1);
        QVERIFY(run.close(placed->console, QStringLiteral("y")));
        QVERIFY(run.ended());
    }

    // The toggle opens the preview pane at 9000 twips with the whole console on its screen, and closes
    // it to the width and the place the console had.
    void previewPane_data()
    {
        QTest::addColumn<bool>("openAtStart");
        QTest::addColumn<QPoint>("place"); // saved outer top-left; none: the first start's
        QTest::newRow("opened at 300,300 by the settings") << true << QPoint(300, 300);
        // As the first start leaves it when the settings open the pane: closed, back at the edge.
        QTest::newRow("opened at the right edge by the settings") << true << QPoint(1280 - 9000 / 15, 300);
        QTest::newRow("closed at 300,300") << false << QPoint(300, 300);
        QTest::newRow("closed at the first start's corner") << false << QPoint();
    }
    void previewPane()
    {
        QFETCH(bool, openAtStart);
        QFETCH(QPoint, place);
        const QSize screen(1280, 1024);
        const auto desk = desktop(screen);
        QVERIFY(desk);
        Installation copy;
        QVERIFY(copy.prepare());
        // Without a place no file is written, so the console starts at the first start's corner
        // and its pane is expected closed.
        if (!place.isNull()) {
            SettingsRecord record;
            QCOMPARE(decodeSettings(m_savedSettings, record), 77);
            record.previewOpen = openAtStart ? 1 : 0;
            record.panelLeft = place.x() * 15;
            record.panelTop = place.y() * 15;
            QFile file(copy.settings());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(encodeSettings(record));
        }

        Run run(*desk, copy, QString());
        const std::optional<Placed> placed = run.windows();
        QVERIFY(placed);
        const QRect start = placed->console.outer;
        if (!place.isNull())
            QCOMPARE(start.topLeft(), place);
        // 600 pixels with the pane open, otherwise the width measured in initTestCase().
        QCOMPARE(start.width(), openAtStart ? 9000 / 15 : m_closedWidth);

        // The toggle ">>" / "<<" at 4935, 45 twips (330 x 300) inside the console.
        const QPoint toggle(4935 / 15 + 11, 45 / 15 + 10);
        // Clicks the middle of the toggle, at 340,13 in the console, and returns the window once
        // it has settled. The result is empty if the click could not be sent. The point serves
        // open and closed alike, as it is relative to the console.
        const auto toggled = [&] {
            return desk->click(placed->console.id, toggle) ? desk->settled(placed->console.id) : std::nullopt;
        };
        // A round is two toggles and ends in the state it began in. The second round starts from
        // the frame the first one left, so a console that shifts a little with each opening would
        // be caught.
        for (int round = 0; round < 2; ++round) {
            const auto first = toggled();
            QVERIFY(first);
            const auto second = toggled();
            QVERIFY(second);
            // With the pane open at the start the first click closes it, so the two results swap
            // their roles.
            const Window& opened = openAtStart ? *second : *first;
            const Window& closed = openAtStart ? *first : *second;
            QCOMPARE(opened.outer.width(), 9000 / 15);
            QVERIFY2(QRect(QPoint(0, 0), screen).contains(opened.outer),
                     qPrintable(QStringLiteral("open at %1,%2").arg(opened.outer.x()).arg(opened.outer.y())));
            QCOMPARE(closed.outer.width(), m_closedWidth);
            // In both cases this is the result of the second click: it must restore the starting
            // frame exactly, even where the console had to move left to fit the open pane on the
            // screen.
            QCOMPARE((openAtStart ? opened : closed).outer, start);
            // A console that started against the right edge must touch it when closed as well.
            // Opened at 680 with 600 pixels it ends at 1279, and the narrower closed one has to
            // end there too, so its left side moves and not its right.
            if (start.right() == screen.width() - 1)
                QCOMPARE(closed.outer.right(), screen.width() - 1);
        }
    }
};

// The test process needs no display of its own, since the windows belong to the program it starts.
// It still gets a QCoreApplication, whose events the QTest waits process.
QTEST_GUILESS_MAIN(TestDesktop)
#include "tst_desktop.moc"
