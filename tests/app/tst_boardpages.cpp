/*
 * Drives a whole program on a clock the test moves by hand and checks how the ticket board turns
 * between the numbers 1-70 and 71-140. A test builds a Program, resets its runner to a generated
 * route, steps to the wanted row and lets time pass with later(), then reads labels, fares or
 * pixels. The programs share one temporary folder and one clock, so a file left in the folder
 * reaches the next program, and the time runs on from test to test.
 */
#include "clockhost.h"
#include "fakeprogrampolicy.h"
#include "findcontrol.h"
#include "programfixture.h"
#include "routefixture.h"

#include "app/consolestate.h"
#include "app/program.h"

#include "board/form1.h"
#include "controls/japanesefaces.h"
#include "controls/m_degit.h"
#include "core/routefile.h"
#include "mirror/boardlook.h"
#include "mirror/scaledboardview.h"
#include "panel/frmctl.h"
#include "settings/frmoption.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The program's clock, moved by the test; the lamp test's wait passes at once.
QStringList labelTexts(const Form1& board)
{
    QStringList texts;
    // Cells are counted from 1, so the upper bound is included; the list is one lower, with cell 1
    // at texts[0].
    for (int k = 1; k <= Form1::fareCells; ++k)
        texts << board.lblSeiriNum(k)->text();
    return texts;
}

} // namespace

class TestBoardPages : public QObject
{
    Q_OBJECT

    FakeProgramPolicy m_policy{true};

    // The programs are locals of the tests, so the folder, clock and policy they are started with
    // outlive them.
    QTemporaryDir m_dir;
    ClockHost m_host{QDateTime(QDate(2026, 12, 20), QTime(8, 30, 0))};

    std::unique_ptr<Program> makeProgram() { return startProgram(m_dir, m_host, m_policy); }
    void writeRoute(const QString& route, int stops)
    {
        // A failed QVERIFY returns from this helper only, but Qt Test still counts initTestCase()
        // as failed and then runs none of the tests.
        QVERIFY(writeBytes(m_dir.filePath(route + QStringLiteral(".hy3")),
                           RouteFile::write(makeStops(stops, distanceFare))));
    }
    // Takes the place of waiting: the pager is made to look at the moved clock at once, and
    // pending events are handled before the caller checks the board.
    void later(Program& program, int ms)
    {
        m_host.clock = m_host.clock.addMSecs(ms);
        program.pager().update();
        QCoreApplication::processEvents();
    }

  private Q_SLOTS:
    void initTestCase()
    {
        // Has to come before a Program is built, so that standard paths lead to test folders and
        // not to the user's own.
        QStandardPaths::setTestModeEnabled(true);
        installJapaneseFaceSubstitutes();
        writeRoute(QStringLiteral("80"), 80);
        writeRoute(QStringLiteral("12"), 12);
    }

    // Ticket 71 was issued before row 72: the real board turns to 71-140 and back, and a mirror
    // drawn from the board's state shows the same page.
    void theBoardTurnsToTheSecondPageAndMirrorsFollow()
    {
        auto program = makeProgram();
        Form1& board = program->board();
        const QStringList firstLabels = labelTexts(board);
        program->runner().reset(QStringLiteral("80"), QStringLiteral("1"));
        // 71 steps lead from row 1 to row 72. Ticket n then costs 160 + 20 * (72 - n): 1580 for
        // number 1, 180 for 71 and 160 for 72.
        for (int row = 1; row < 72; ++row)
            program->runner().step(StepDirection::Forward);
        QCOMPARE(board.Degit(1)->Value().toInt(), 160 + 20 * 71);
        QCOMPARE(board.ticketPage(), 1);

        later(*program, 4000);
        QCOMPARE(board.ticketPage(), 2);
        QCOMPARE(board.lblSeiriNum(1)->text(), QStringLiteral("７１"));
        QCOMPARE(board.lblSeiriNum(70)->text(), QStringLiteral("１４０"));
        QCOMPARE(board.Degit(1)->Value().toInt(), 180);
        QCOMPARE(board.Degit(2)->Value().toInt(), 160);
        // Cell 3 now stands for number 73, which is not issued at row 72; -1 marks it.
        QCOMPARE(board.Degit(3)->Value().toInt(), -1);

        const StateMessage summary = consoleState(*program);
        QCOMPARE(summary.page, 2);
        // These labels count from 0, while the fares of a BoardLook below have cell 1 at index 1.
        QCOMPARE(summary.labels[0], QStringLiteral("７１"));

        // No runner or pager drives this board, so the page it shows can come only from the
        // captured look.
        Form1 mirror;
        BoardLook::capture(board).applyTo(mirror);
        QCOMPARE(labelTexts(mirror), labelTexts(board));
        const BoardLook mirrored = BoardLook::capture(mirror);
        QCOMPARE(mirrored.fare[1].text, QStringLiteral("180"));
        QVERIFY(mirrored.fare == BoardLook::capture(board).fare);

        later(*program, 4000);
        QCOMPARE(board.ticketPage(), 1);
        QCOMPARE(labelTexts(board), firstLabels);
        QCOMPARE(board.Degit(1)->Value().toInt(), 160 + 20 * 71);

        later(*program, 4000);
        // Page 2 is due again when the button is pressed. Clearing has to bring page 1 back at
        // once, without a pager update, and the next interval must not turn the emptied board.
        click(control<QPushButton>(&program->panel(), "Check1")); // 表示消去
        QCOMPARE(board.ticketPage(), 1);
        QCOMPARE(labelTexts(board), firstLabels);
        later(*program, 4000);
        QCOMPARE(board.ticketPage(), 1);
        QCOMPARE(board.Degit(1)->Value().toString(), QString());
    }

    // The zoomed (hosted) board draws the page the board shows.
    void theZoomedBoardShowsTheSamePage()
    {
        auto program = makeProgram();
        Form1& board = program->board();
        ScaledBoardView view(board);
        view.setAlwaysHosting(true);
        view.setZoom(2);
        view.flush();
        const int z = view.shownZoom(); // as large as the screen takes
        QCOMPARE(view.size(), board.size() * z);
        program->runner().reset(QStringLiteral("80"), QStringLiteral("1"));
        for (int row = 1; row < 72; ++row)
            program->runner().step(StepDirection::Forward);
        later(*program, 4000);
        QCOMPARE(board.ticketPage(), 2);
        // Spans ticket labels and fare cells, both of which change with the page.
        const QRect labels = board.lblSeiriNum(1)->geometry().united(board.Degit(10)->geometry());
        auto zoomed = [&] {
            view.flush();
            QImage shown(view.size(), QImage::Format_RGB32);
            view.render(&shown);
            return shown.copy(QRect(labels.topLeft() * z, labels.size() * z));
        };
        auto expected = [&] {
            QImage oneX(board.size(), QImage::Format_RGB32);
            board.render(&oneX);
            // The fast transformation repeats pixels without smoothing, which is what allows a
            // comparison for exact equality.
            return oneX.copy(labels).scaled(labels.size() * z, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        };
        // The view may follow the board only after further events, so both pictures are drawn anew
        // on each try.
        QTRY_VERIFY(zoomed() == expected());
        const QImage pageTwo = zoomed();
        later(*program, 4000);
        QCOMPARE(board.ticketPage(), 1);
        QTRY_VERIFY(zoomed() == expected());
        // Proves that the compared area changes with the page; otherwise the equality above would
        // also hold for two pictures that never turn.
        QVERIFY(zoomed() != pageTwo);
    }

    void thePageTimeComesFromItsOwnSettingsFile()
    {
        // The temporary QSettings writes its file when it is destroyed at the end of this
        // statement, before the program starts.
        QSettings(m_dir.filePath(QStringLiteral("run.ini")), QSettings::IniFormat)
            .setValue(QStringLiteral("pages/seconds"), 2);
        auto program = makeProgram();
        // Removed ahead of the first check, so that a failure cannot leave the two-second pages to
        // the programs of later tests.
        QFile::remove(m_dir.filePath(QStringLiteral("run.ini")));
        QCOMPARE(program->pager().pageMs(), 2000);
        program->runner().reset(QStringLiteral("80"), QStringLiteral("1"));
        for (int row = 1; row < 75; ++row)
            program->runner().step(StepDirection::Forward);
        later(*program, 2000);
        QCOMPARE(program->board().ticketPage(), 2);
    }

    // A route within 70 numbers: every step, with time passing, draws the board exactly as a
    // program without pages does.
    void aRouteWithinSeventyNumbersLooksAsWithoutPages()
    {
        auto program = makeProgram();
        QList<QImage> paged, plain;
        for (QList<QImage>* shots : {&paged, &plain}) {
            // The pager is not put back, so the paged pass has to come first; reset() then takes
            // the same program back to row 1.
            if (shots == &plain)
                program->runner().setPager(nullptr);
            program->runner().reset(QStringLiteral("12"), QStringLiteral("1"));
            for (int row = 1; row <= 12; ++row) {
                later(*program, 4000);
                later(*program, 4000);
                *shots << program->board().grab().toImage();
                program->runner().step(StepDirection::Forward);
            }
        }
        // Without this, an empty list would pass the loop below.
        QCOMPARE(paged.size(), 12);
        for (int i = 0; i < paged.size(); ++i)
            QVERIFY2(paged[i] == plain[i], qPrintable(QStringLiteral("row %1").arg(i + 1)));
    }

  private:
    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
};

QTEST_MAIN(TestBoardPages)
#include "tst_boardpages.moc"
