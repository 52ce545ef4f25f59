#include "desktopsession.h"

#include "settings/record/settingscodec.h"
#include "settings/record/settingsrecord.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The real program on a desktop with a window manager (openbox on Xvfb): where its windows open,
// that restarts keep them there, that saved places off every screen come back, and that closing the
// board asks the exit question.
namespace {

const QString kBoard = QStringLiteral("ヌバラ・システム - 型番:482");
const QString kConsole = QStringLiteral("集中操作盤");
const QString kQuestion = QStringLiteral("ヌバラの終了確認");

using Window = DesktopSession::Window;

// One copy of the program in a folder of its own, so its settings file lies beside it.
class Installation
{
  public:
    bool prepare() { return m_dir.isValid() && QFile::copy(QStringLiteral(NUBARA_APP_PATH), exe()); }
    QString exe() const { return m_dir.filePath(QStringLiteral("482")); }
    QString settings() const { return m_dir.filePath(QStringLiteral("482.in4")); }
    QString folder() const { return m_dir.path(); }

  private:
    QTemporaryDir m_dir;
};

struct Placed
{
    Window board;
    Window console;
};

class Run
{
  public:
    Run(const DesktopSession& desk, const Installation& copy, const QString& scale) : m_desk(desk)
    {
        QProcessEnvironment env = desk.environment();
        if (!scale.isEmpty())
            env.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
        m_process.setProcessEnvironment(env);
        m_process.setWorkingDirectory(copy.folder());
        m_process.start(copy.exe(), {});
    }
    ~Run()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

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
        return m_desk.closeAndAnswer(window.id, kQuestion, answer);
    }

    bool ended()
    {
        return m_process.waitForFinished(20000) && m_process.exitStatus() == QProcess::NormalExit &&
               m_process.exitCode() == 0;
    }

    QProcess& process() { return m_process; }

  private:
    const DesktopSession& m_desk;
    QProcess m_process;
};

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

QPoint twipsToDevice(int32_t left, int32_t top, int scale)
{
    return QPoint(left / 15, top / 15) * scale;
}

} // namespace

class TestDesktop : public QObject
{
    Q_OBJECT

  private:
    QByteArray m_savedSettings;

  private Q_SLOTS:
    void initTestCase()
    {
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
        QTest::newRow("partly off, still reachable")
            << QSize(1024, 768) << 1 << QPoint(-300, 100) << QPoint(900, 600) << true << true;
        QTest::newRow("title bar above the screen, body visible")
            << QSize(1024, 768) << 1 << QPoint(200, 200) << QPoint(300, -40) << true << true;
        QTest::newRow("saved on 1600x1200, shown on 1024x768")
            << QSize(1024, 768) << 1 << QPoint(900, 700) << QPoint(1240, 1000) << false << false;
        QTest::newRow("left of the screen")
            << QSize(1024, 768) << 1 << QPoint(-600, 0) << QPoint(-2000, 300) << false << false;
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
        file.close();

        Run run(*desk, copy, scale == 1 ? QString() : QString::number(scale));
        const std::optional<Placed> placed = run.windows();
        QVERIFY(placed);
        const QRect area(QPoint(0, 0), screen);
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
        QVERIFY2(!run.process().waitForFinished(500), run.process().readAllStandardError().constData());
        const auto board = desk->settled(before->board.id);
        const auto console = desk->settled(before->console.id);
        QVERIFY(board && console);
        QVERIFY(board->viewable);
        QVERIFY(console->viewable);
        QCOMPARE(board->outer, before->board.outer);
        QCOMPARE(console->outer, before->console.outer);
        QVERIFY(!QFile::exists(copy.settings()));

        QVERIFY(run.close(before->board, QStringLiteral("y")));
        QVERIFY(run.ended());
        QVERIFY(QFile::exists(copy.settings()));
    }

    void previewPaneReopensAtTheToggleWidth()
    {
        SettingsRecord record;
        QCOMPARE(decodeSettings(m_savedSettings, record), 77);
        record.previewOpen = 1;
        record.panelLeft = 300 * 15;
        record.panelTop = 300 * 15;
        const auto desk = desktop({1280, 1024});
        QVERIFY(desk);
        Installation copy;
        QVERIFY(copy.prepare());
        QFile file(copy.settings());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(encodeSettings(record));
        file.close();

        Run run(*desk, copy, QString());
        const std::optional<Placed> placed = run.windows();
        QVERIFY(placed);
        QCOMPARE(placed->console.outer.width(), 9000 / 15);
        QCOMPARE(placed->console.outer.topLeft(), QPoint(300, 300));

        // The toggle ">>" / "<<" at 4935, 45 twips (330 x 300) inside the console.
        const QPoint toggle(4935 / 15 + 11, 45 / 15 + 10);
        QVERIFY(desk->click(placed->console.id, toggle));
        auto closed = desk->settled(placed->console.id);
        QVERIFY(closed);
        QCOMPARE(closed->outer.width(), 5385 / 15);
        QVERIFY(desk->click(placed->console.id, toggle));
        auto opened = desk->settled(placed->console.id);
        QVERIFY(opened);
        QCOMPARE(opened->outer.width(), 9000 / 15);
        QCOMPARE(opened->outer.topLeft(), QPoint(300, 300));
    }
};

QTEST_GUILESS_MAIN(TestDesktop)
#include "tst_desktop.moc"
