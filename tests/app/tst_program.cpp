/*
 * Runs the whole program inside the test process and works it as an operator would, by clicking
 * controls found by name and reading back the board, the console and the saved settings. A test
 * usually gets its Program from makeProgram, which ties it to a recording host, a fake policy that
 * answers the exit question, and one settings file in a folder shared by all tests. Closing the
 * console with a yes writes that file, and the next Program loads it. So the state passes from
 * test to test through the file, and a test that needs defaults removes it first.
 */
#include "fakeprogrampolicy.h"
#include "findcontrol.h"
#include "routefixture.h"

#include "app/boardadapter.h"
#include "app/commandline.h"
#include "app/desktopstart.h"
#include "app/program.h"

#include "board/form1.h"
#include "controls/chimeictl_dx.h"
#include "controls/japanesefaces.h"
#include "controls/m_degit.h"
#include "controls/windowplace.h"
#include "core/routefile.h"
#include "help/helpwindow.h"
#include "mirror/boardlook.h"
#include "panel/frmctl.h"
#include "panel/reversedscrollbar.h"
#include "panel/ticketpreview.h"
#include "platform/encoding.h"
#include "platform/uilanguage.h"
#include "settings/colorbutton.h"
#include "settings/frmoption.h"
#include "settings/optiontargets.h"
#include "settings/record/settingscodec.h"
#include "settings/record/settingsfields.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Messages are recorded; the lamp test's wait passes at once.
struct RecordingHost : HostPort
{
    QStringList messages;
    // The waits asked for, in milliseconds, so that a test can check that a wait was requested
    // without spending the time.
    QList<int> sleeps;
    void showMessage(const QString& text) override { messages << text; }
    // Events are still handled here, so painting and queued calls go on as they would during a
    // real wait.
    void yield() override { QCoreApplication::processEvents(); }
    void sleep(int ms) override { sleeps << ms; }
    // A fixed clock keeps whatever is worked out from the time independent of the day and hour the
    // tests run.
    QDateTime now() const override { return QDateTime(QDate(2026, 12, 20), QTime(8, 30, 0)); }
};

} // namespace

// The folder, host and policy are members while each Program is local to a test, so the pointers
// handed over in ProgramConfig outlive the Program that uses them.
class TestProgram : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    RecordingHost m_host;
    FakeProgramPolicy m_policy;

    // Loads whatever settings file the folder holds at this moment, or starts from defaults when
    // there is none. The screens are not arranged here; tests that depend on it call
    // arrangeScreens themselves.
    std::unique_ptr<Program> makeProgram()
    {
        ProgramConfig config;
        config.settingsFile = m_dir.filePath(QStringLiteral("482.in4"));
        config.host = &m_host;
        config.policy = &m_policy;
        auto program = std::make_unique<Program>(config);
        program->start();
        return program;
    }

    // Sends a real press and release to the button, unlike QAbstractButton::click, which calls the
    // button directly.
    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Field n of the settings file: 1 to 65 from the options, 69 and 70 the console's check boxes.
    static int16_t& field(SettingsRecord& record, int n)
    {
        if (n == 69)
            return record.lateNight;
        if (n == 70)
            return record.previewOpen;
        return record.*optionBindings[size_t(n - 1)].value;
    }
    // Closes the console with the exit question answered yes and returns the bytes written.
    // Assigning the list drops answers left over from before, so the yes is the one this close
    // gets. An unreadable file gives an empty array, which the callers' comparisons then reject.
    QByteArray savedAtExit(Program& program)
    {
        m_policy.answers = {true};
        program.panel().close();
        QFile saved(m_dir.filePath(QStringLiteral("482.in4")));
        return saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray();
    }
    // The record a first start with no settings file saves at exit.
    bool firstSaved(SettingsRecord& record)
    {
        // Without this the start would load what an earlier test saved, and the record would not
        // hold the defaults.
        QFile::remove(m_dir.filePath(QStringLiteral("482.in4")));
        // The temporary Program lives until the end of the full expression, so it is still there
        // while its saved bytes are decoded and is gone before the caller writes a new file. Fewer
        // decoded fields than the full count make the result false.
        return decodeSettings(savedAtExit(*makeProgram()), record) == SettingsRecord::kFieldCount;
    }
    // Replaces the settings file as a whole. The file is closed when the function returns, so a
    // Program made afterwards reads the complete record.
    bool store(const SettingsRecord& record)
    {
        QFile out(m_dir.filePath(QStringLiteral("482.in4")));
        const QByteArray bytes = encodeSettings(record);
        return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
    }

  private Q_SLOTS:
    void initTestCase()
    {
        // Sends the standard locations to test folders, so that running the tests leaves the
        // user's own settings and data alone.
        QStandardPaths::setTestModeEnabled(true);
        installJapaneseFaceSubstitutes();
        // Route 12 with three stops, which the later tests find by pointing the options' fare
        // folder at this directory.
        QFile file(m_dir.filePath(QStringLiteral("12.hy3")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(RouteFile::write(sampleRoute(3)));
    }

    // Called by Qt Test before each test function and each data row. The settings file is not
    // touched here, only what the host and the policy have recorded.
    void init()
    {
        // Assigned in place rather than created anew, so the address given to a Program stays the
        // same.
        m_host = RecordingHost{};
        m_policy.questions.clear();
        m_policy.answers.clear();
        m_policy.ends = 0;
    }

    // F1 on the board or on the console opens the one help window, above the window it was pressed on.
    void f1OpensTheHelp()
    {
        auto program = makeProgram();
        program->arrangeScreens(StartOptions{});
        for (QWidget* window :
             {static_cast<QWidget*>(&program->board()), static_cast<QWidget*>(&program->panel())}) {
            // Shortcuts go by the active window, so each window is made active before its key is
            // pressed; otherwise the second round could still be answered by the first window.
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            QTest::keyClick(window, Qt::Key_F1);
            // topLevelWidgets lists hidden windows too, so a second help window created for the
            // console would be counted even with the board's one closed.
            const QList<HelpWindow*> helps = [] {
                QList<HelpWindow*> found;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* h = qobject_cast<HelpWindow*>(w))
                        found << h;
                return found;
            }();
            QCOMPARE(helps.size(), 1);
            QVERIFY(helps.front()->isVisible());
            QVERIFY(helps.front()->windowTitle().contains(QStringLiteral("ヘルプ")));
            // Closed so that the visibility check of the next round shows that the key opened it
            // again.
            helps.front()->close();
        }
    }

    // A route that is not there: the reset's message as it stands with the folder looked in under it,
    // in the program's own message box; the console's caption stays.
    void aMissingRouteNamesTheFolderUnderTheMessage()
    {
        // Built by hand because config.host must stay unset: the test is about the program's own
        // message box, which the recording host would replace.
        ProgramConfig config;
        config.settingsFile = m_dir.filePath(QStringLiteral("482.in4"));
        config.policy = &m_policy;
        Program program(config);
        program.start();
        control<QLineEdit>(&program.options(), "Text2", 0)->setText(m_dir.path());
        QStringList shown;
        QTimer poll;
        // A reset does not return while its message box is open, so the box is read and accepted
        // from a timer that fires in the box's own event loop. Each box adds three strings: text,
        // note and the console's caption.
        connect(&poll, &QTimer::timeout, this, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown << box->text() << box->informativeText() << program.panel().windowTitle();
                box->accept();
            }
        });
        // Must run before the first reset, since nothing after that call is reached until a box
        // has been accepted.
        poll.start(20);
        program.runner().reset(QStringLiteral("99"), QStringLiteral("1"));
        // The route found, its section beyond the data: that message has no note.
        program.runner().reset(QStringLiteral("12"), QStringLiteral("900"));
        // Two boxes of three strings each: entries 0 to 2 belong to the missing route, 3 to 5 to
        // the missing section.
        QCOMPARE(shown.size(), 6);
        QCOMPARE(shown.mid(0, 3),
                 (QStringList{QStringLiteral("指定した系統のデータがありません..."),
                              QStringLiteral("探したフォルダ: ") + QDir::toNativeSeparators(m_dir.path()),
                              QStringLiteral("集中操作盤")}));
        QVERIFY(shown.at(3).startsWith(QStringLiteral("指定した区間")));
        QCOMPARE(shown.at(4), QString());
        QCOMPARE(program.panel().windowTitle(), QStringLiteral("集中操作盤"));
    }

    // At a fresh start the keypad is in front and no key reaches the lists behind it: the arrows, Home
    // and End choose nothing there for a later reset from the lists.
    void keysAtAFreshStartReachNoHiddenList()
    {
        auto program = makeProgram();
        program->arrangeScreens(StartOptions{});
        frmCtl& panel = program->panel();
        panel.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        const QWidget* lists = control<QWidget>(&panel, "Frame1", 0);
        QVERIFY(QApplication::focusWidget());
        // The starting focus is checked before any key is sent, because a key goes to the focused
        // control and a focus inside the lists would already choose an entry.
        QVERIFY2(!lists->isAncestorOf(QApplication::focusWidget()),
                 qPrintable(QApplication::focusWidget()->objectName()));
        // Sent to the window and not to a widget, so that Qt finds the receiver by focus, as it
        // does with a real key.
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_Home, Qt::Key_Down})
            QTest::keyClick(panel.windowHandle(), key);
        for (const QListWidget* list : lists->findChildren<QListWidget*>())
            QVERIFY2(list->selectedItems().isEmpty(), qPrintable(list->objectName()));
    }

    // Tab and Shift+Tab walk only over controls that are shown: never into the entry panel behind, nor
    // into the closed preview pane.
    void tabWalksOnlyShownControls_data()
    {
        // The number is what setEntryPanel takes and also the index of the Frame1 that ends up
        // behind, which lets one value both set up the row and name the frame to stay out of.
        QTest::addColumn<int>("inFront"); // the entry panel sent to the back: 0 the lists, 1 the keypad
        QTest::addColumn<bool>("backwards");
        QTest::newRow("keypad in front, Tab") << 0 << false;
        QTest::newRow("keypad in front, Shift+Tab") << 0 << true;
        QTest::newRow("lists in front, Tab") << 1 << false;
        QTest::newRow("lists in front, Shift+Tab") << 1 << true;
    }
    void tabWalksOnlyShownControls()
    {
        QFETCH(int, inFront);
        QFETCH(bool, backwards);
        auto program = makeProgram();
        program->arrangeScreens(StartOptions{});
        frmCtl& panel = program->panel();
        panel.setEntryPanel(inFront);
        panel.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        const QWidget* behind = control<QWidget>(&panel, "Frame1", inFront);
        QSet<QWidget*> visited;
        // Forty steps are taken in one direction and each stop is checked.
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(panel.windowHandle(), Qt::Key_Tab,
                            backwards ? Qt::ShiftModifier : Qt::NoModifier);
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            visited << focus;
            // The control's rectangle in the console's coordinates, needed to find controls that
            // lie outside the console's edge, as isVisible does not tell about those.
            const QRect place(focus->mapTo(&panel, QPoint(0, 0)), focus->size());
            // Qt calls a widget visible even when another covers it completely, so visibility
            // alone would let the panel behind pass; hence the separate ancestor check.
            QVERIFY2(focus->isVisible() && !behind->isAncestorOf(focus) && panel.rect().contains(place),
                     qPrintable(focus->objectName()));
        }
        // A focus stuck on one shown control would pass each step above, so at least two different
        // ones must have been reached.
        QVERIFY(visited.size() > 1);
    }

    void anOperatorRunsARouteAndExits()
    {
        auto program = makeProgram();
        frmCtl& panel = program->panel();
        Form1& board = program->board();
        QVERIFY(panel.isVisible());
        QVERIFY(board.isVisible());
        QCOMPARE(board.windowTitle(),
                 QStringLiteral("ヌバラ・システム - 型番:") + QCoreApplication::applicationName());
        // Stepping is disabled until a route has been reset.
        QVERIFY(!control<QPushButton>(&panel, "Command2", 1)->isEnabled());
        QCOMPARE(board.lblSeiriNum(70)->text(), QStringLiteral("７０"));

        // Points the fare folder at the directory with 12.hy3; without it the reset below would
        // not find the route.
        control<QLineEdit>(&program->options(), "Text2", 0)->setText(m_dir.path());
        // Button 10 directs the digits to the route and button 11 to the section, so the clicks
        // 10, 1, 2, 11, 1 enter route 12, section 1.
        click(control<QPushButton>(&panel, "CommandButton1", 10)); // 系統
        click(control<QPushButton>(&panel, "CommandButton1", 1));
        click(control<QPushButton>(&panel, "CommandButton1", 2));
        click(control<QPushButton>(&panel, "CommandButton1", 11)); // 区間
        click(control<QPushButton>(&panel, "CommandButton1", 1));
        QCOMPARE(control<QLabel>(&panel, "Label2", 0)->text(), QStringLiteral("12"));
        click(control<QPushButton>(&panel, "Command1", 1));

        QCOMPARE(m_host.messages, QStringList{});
        // The reset asks for one wait of 3000 ms, the lamp test, which the recording host notes
        // and returns from at once.
        QCOMPARE(m_host.sleeps, QList<int>{3000});
        QCOMPARE(program->data().StopCount, int16_t(3));
        // At the first stop cell 1 holds 150 and cell 2 holds -1. A step forward makes cell 1 180
        // and a step back must bring the 150 again.
        QCOMPARE(board.Degit(1)->Value().toInt(), 150);
        QCOMPARE(board.Degit(2)->Value().toInt(), -1);
        QVERIFY(control<QPushButton>(&panel, "Command2", 1)->isEnabled());

        click(control<QPushButton>(&panel, "Command2", 1)); // データ送り
        QCOMPARE(int(program->data().CurrentStop), 1);
        QCOMPARE(board.Degit(1)->Value().toInt(), 180);
        click(control<QPushButton>(&panel, "Command2", 0)); // データ戻し
        QCOMPARE(board.Degit(1)->Value().toInt(), 150);

        // Blanking empties the cell's value and locks stepping; a second click must restore the
        // same fare, so the position in the route has to survive the blanking.
        click(control<QPushButton>(&panel, "Check1")); // 表示消去
        QVERIFY(!control<QPushButton>(&panel, "Command2", 1)->isEnabled());
        QCOMPARE(board.Degit(1)->Value().toString(), QString());
        click(control<QPushButton>(&panel, "Check1"));
        QVERIFY(control<QPushButton>(&panel, "Command2", 1)->isEnabled());
        QCOMPARE(board.Degit(1)->Value().toInt(), 150);

        // The late-night rate is seen with the next step: the stop that showed 180 before now
        // shows 360, twice as much.
        control<QCheckBox>(&panel, "Check2")->setChecked(true); // 深夜料金
        click(control<QPushButton>(&panel, "Command2", 1));
        QCOMPARE(board.Degit(1)->Value().toInt(), 360);

        // The options dialog, shown modally: new stop-name colours, then OK.
        QTimer::singleShot(0, &program->options(), [&] {
            // This runs inside the dialog's own event loop. It has to be queued before the click
            // below, because that click does not return until OK has closed the dialog.
            control<ColorButton>(&program->options(), "Command9", 0)->setBackColor(0x00102030);
            control<ColorButton>(&program->options(), "Command9", 1)->setBackColor(0x000000FF);
            click(control<QPushButton>(&program->options(), "Command4"));
        });
        click(control<QPushButton>(&panel, "Command4"));
        QCOMPARE(board.ChimeiCtl()->BackColor(), 0x00102030);
        QCOMPARE(board.ChimeiCtl()->ForeColor(), 0x000000FF);
        // While the dialog was open it was modal; both windows must take input again once it has
        // closed.
        QVERIFY(panel.isEnabled());
        QVERIFY(board.isEnabled());

        // The first close gets a no and must leave the console open with nothing ended; the second
        // gets the yes. Both must ask the same question.
        m_policy.answers = {false, true};
        panel.close();
        QCOMPARE(m_policy.ends, 0);
        QVERIFY(panel.isVisible());
        panel.close();
        QCOMPARE(m_policy.questions,
                 QStringList(2, QStringLiteral("ヌバラの終了確認|ヌバラを終了しますか？")));
        QCOMPARE(m_policy.ends, 1);
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("482.in4"))));
    }

    // The cell colours chosen in the options show at once in the dialog's preview cell, and with OK in
    // every fare and clock cell of the board.
    void chosenCellColoursReachThePreviewAndTheBoard()
    {
        auto program = makeProgram();
        frmOption& options = program->options();
        const int32_t chosen[3] = {0x00102030, 0x00405060, 0x00708090}; // back, unlit, lit
        int32_t next = 0;
        // Stands in for the colour dialog: it hands out the value of next and returns 1 as an
        // accepted choice, so the clicks below do not block on a real dialog.
        options.dialogs().chooseColor = [&next](QWidget*, int32_t& colour, CustomColorArray&) {
            colour = next;
            return 1;
        };
        // The three Command8 buttons follow the order of chosen: 0 the background, 1 the unlit
        // colour, 2 the lit colour.
        for (int i = 0; i < 3; ++i) {
            next = chosen[i];
            control<ColorButton>(&options, "Command8", i)->click();
        }
        const auto colours = [](const M_Degit& cell) {
            return QList<int32_t>{cell.BackColor(), cell.BaseForeColor(), cell.DegitForeColor()};
        };
        const QList<int32_t> expected(std::begin(chosen), std::end(chosen));
        const auto* preview = options.previewSlot()->findChild<M_Degit*>();
        QVERIFY(preview);
        QCOMPARE(colours(*preview), expected);
        // Until OK the board must keep its old colours. This also makes the last comparison
        // meaningful, since a board that already had the new colours would pass it without
        // anything being applied.
        QVERIFY(colours(*program->board().Degit(1)) != expected);

        QTimer::singleShot(0, &options, [&] { click(control<QPushButton>(&options, "Command4")); });
        click(control<QPushButton>(&program->panel(), "Command4"));
        const Form1& board = program->board();
        // The board is sampled at fare cells 1 and 70 and clock cells 0 and 1.
        for (const M_Degit* cell : {board.Degit(1), board.Degit(70), board.TimeDegit(0), board.TimeDegit(1)})
            QCOMPARE(colours(*cell), expected);
        // Leaving with a yes saves these colours, so a later test that does not remove or replace
        // the settings file starts with them.
        m_policy.answers = {true};
        program->panel().close();
    }

    void theTicketPreviewDrawsTheSamplePlugin()
    {
        auto program = makeProgram();
        frmOption& options = program->options();
        frmCtl& panel = program->panel();
        control<QLineEdit>(&options, "Text2", 0)->setText(m_dir.path());
        control<QCheckBox>(&options, "chkUseSeiriPrev")->setChecked(true);
        const QString plugin = QStringLiteral(NUBARA_SAMPLES "/tickets/seiriken_barcode.4SP");
        // SetPlgin gives 2 for the sample file, and the console's combo box then holds 3 entries,
        // one more.
        QCOMPARE(options.SetPlgin(plugin), 2);
        control<QLineEdit>(&options, "txtSeiriPlgDir")->setText(plugin);
        QCOMPARE(control<QComboBox>(&panel, "Combo1")->count(), 3);
        control<QComboBox>(&panel, "Combo1")->setCurrentIndex(1);
        program->runner().reset(QStringLiteral("12"), QStringLiteral("1"));

        // Kept as a reference because it is read again after the preview is switched off: the last
        // pixel check needs the widget's current picture, not a copy of the earlier one.
        const QImage& ticket = control<TicketPreview>(&panel, "picSeirikenPrev")->picture();
        QCOMPARE(ticket.size(), QSize(220, 112));
        // Counts the pixels darker than middle grey. The ticket has 220 * 112 = 24640 pixels, so
        // the limit of 500 asks for about 2 percent of ink, which an empty ticket does not reach.
        int ink = 0;
        for (int y = 0; y < ticket.height(); ++y)
            for (int x = 0; x < ticket.width(); ++x)
                ink += qGray(ticket.pixel(x, y)) < 128 ? 1 : 0;
        QVERIFY2(ink > 500, qPrintable(QString::number(ink)));

        control<QCheckBox>(&options, "chkUseSeiriPrev")->setChecked(false);
        program->runner().DispData(1);
        // With the preview off the next display must clear the ticket; the pixel tested is its
        // centre, 110 of 220 and 56 of 112.
        QCOMPARE(ticket.pixel(110, 56), qRgb(255, 255, 255));
        m_policy.answers = {true};
        panel.close();
    }

    void closingTheBoardAsksTheExitQuestion_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }
    void closingTheBoardAsksTheExitQuestion()
    {
        QFETCH(bool, yes);
        // Removed first, so that the file's existence at the end tells whether this run saved it.
        QFile::remove(m_dir.filePath(QStringLiteral("482.in4")));
        auto program = makeProgram();
        Form1& board = program->board();
        const QRect boardPlace = board.frameGeometry();
        m_policy.answers << yes;
        QVERIFY(!board.close()); // the board never closes on its own
        QCOMPARE(m_policy.questions, QStringList{QStringLiteral("ヌバラの終了確認|ヌバラを終了しますか？")});
        QVERIFY(board.isVisible());
        // The board keeps its place after either answer, since it refuses its own close event and
        // leaves ending the program to the policy.
        QCOMPARE(board.frameGeometry(), boardPlace);
        // The answer decides three things together: with a yes the console goes, the policy's end
        // is called once and the settings are written; with a no none of these happens.
        QCOMPARE(program->panel().isVisible(), !yes);
        QCOMPARE(m_policy.ends, yes ? 1 : 0);
        QCOMPARE(QFile::exists(m_dir.filePath(QStringLiteral("482.in4"))), yes);
    }

    void qtDialogsSpeakJapanese_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("Yes") << int(QMessageBox::Yes) << QStringLiteral("はい(&Y)");
        QTest::newRow("No") << int(QMessageBox::No) << QStringLiteral("いいえ(&N)");
        QTest::newRow("Cancel") << int(QMessageBox::Cancel) << QStringLiteral("キャンセル");
    }
    void qtDialogsSpeakJapanese()
    {
        QFETCH(int, button);
        QFETCH(QString, text);
        // The texts come from Qt's own translation file, which is a separate package on some
        // systems; without it the test is skipped rather than failed.
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                           QStringLiteral("/qtbase_ja.qm")))
            QSKIP("Qt's Japanese translations are not installed (qt6-translations-l10n)");
        // The function runs once for each data row but the application is the same one, so the
        // language is installed in the first run only.
        static bool installed = false;
        if (!installed)
            UiLanguage::install(*qApp, QString::fromUtf16(UiLanguage::japanese));
        installed = true;
        // The box is not shown; its button already carries the translated text when it is created,
        // which is why the language must be installed before this line.
        QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::StandardButton(button));
        QCOMPARE(box.button(QMessageBox::StandardButton(button))->text(), text);
    }

    void aFailingSaveIsReportedAndTheProgramStillEnds()
    {
        ProgramConfig config;
        QFile blocker(m_dir.filePath(QStringLiteral("not-a-folder")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        // Creates an empty plain file. Used as a folder in the path below it makes the save fail
        // whatever rights the user has, which a write-protected folder would not do for an
        // administrator.
        blocker.close();
        config.settingsFile = m_dir.filePath(QStringLiteral("not-a-folder/482.in4"));
        config.host = &m_host;
        m_policy.answers = {true};
        config.policy = &m_policy;
        Program program(config);
        program.start();
        program.panel().close();
        // The failed save is reported with a single message and the end still goes through, so an
        // operator is not locked into a program that cannot write its settings.
        QCOMPARE(m_policy.ends, 1);
        QCOMPARE(m_host.messages.size(), 1);
        QVERIFY2(m_host.messages[0].startsWith(QStringLiteral("エラー Code:")),
                 qPrintable(m_host.messages[0]));
    }

    // A long session of two routes' announcements, the entry panels, the sound chooser opened and
    // cancelled, an option changed and OK, and a step: closing the console still asks.
    void theExitQuestionOutlastsALongSession()
    {
        for (const char* route : {"12", "13"}) {
            QFile announcements(m_dir.filePath(QLatin1String(route) + QStringLiteral("tp.csv")));
            QVERIFY(announcements.open(QIODevice::WriteOnly));
            // Announcement files are read as code page 932, so the text is encoded that way here
            // and not as UTF-8.
            announcements.write(Cp932::encode(
                QStringLiteral("ご乗車ありがとうございます。,0,1\r\n次は、市役所前です。,1,2\r\n")));
        }
        // The same route data under a second number, so that the session can switch routes.
        QFile::copy(m_dir.filePath(QStringLiteral("12.hy3")), m_dir.filePath(QStringLiteral("13.hy3")));
        auto program = makeProgram();
        frmCtl& panel = program->panel();
        frmOption& options = program->options();
        control<QLineEdit>(&options, "Text2", 0)->setText(m_dir.path());
        control<QLineEdit>(&options, "Text2", 1)->setText(m_dir.path());
        for (int route : {12, 13}) {
            // The route is split into its digits: 12 gives the clicks 10, 1, 2, 11, 1 and 13 gives
            // 10, 1, 3, 11, 1.
            for (int key : {10, route / 10, route % 10, 11, 1})
                click(control<QPushButton>(&panel, "CommandButton1", key));
            click(control<QPushButton>(&panel, "Command1", 1));
            // Three clicks, one more than the two lines of each announcement file.
            for (int i = 0; i < 3; ++i)
                click(control<QPushButton>(&panel, "cmdTapeNext"));
            click(control<QPushButton>(&panel, "cmdTapeStop"));
            // Sends the keypad to the back after route 12 and the lists after route 13, so the
            // second route is entered while the keypad is behind.
            panel.setEntryPanel(route == 12 ? 1 : 0);
        }
        bool chooserCancelled = false;
        // Three event loops are nested here. The outer timer fires inside the options dialog, its
        // click on the sound button opens the chooser and blocks, and the inner timer, queued
        // before that click, closes the chooser so that the remaining clicks can go on.
        QTimer::singleShot(0, &options, [&] {
            QTimer::singleShot(100, &options, [&] {
                QWidget* chooser = QApplication::activeModalWidget();
                // Had the chooser not opened, the active modal widget would be the options dialog
                // itself. Leaving that one alone keeps the flag false, and the check after the
                // dialog then fails.
                if (chooser && chooser != &options)
                    chooserCancelled = chooser->close();
            });
            click(control<QPushButton>(&options, "cmdSelectSound", 1));
            click(control<QCheckBox>(&options, "Check1"));
            click(control<QPushButton>(&options, "Command4"));
        });
        click(control<QPushButton>(&panel, "Command4"));
        QVERIFY(chooserCancelled);
        QVERIFY(!options.isVisible());
        click(control<QPushButton>(&panel, "Command2", 0));
        // Taken after the step back, so the step forward must raise it by exactly one wherever the
        // session had left the route.
        const int stop = program->data().CurrentStop;
        click(control<QPushButton>(&panel, "Command2", 1));
        QCOMPARE(int(program->data().CurrentStop), stop + 1);

        const int asked = m_policy.questions.size();
        // No answer has been queued here. What counts is that the question is asked once more and
        // that the console, not closed, stays open and usable.
        QVERIFY(!panel.close());
        QCOMPARE(m_policy.questions.size(), asked + 1);
        QVERIFY(panel.isVisible() && panel.isEnabled());
    }

    void settingsSurviveARestart()
    {
        const QString file = m_dir.filePath(QStringLiteral("482.in4"));
        // The first start has to come from defaults, not from the values another test saved.
        QFile::remove(file);
        {
            // The inner block destroys the first Program before the second is made, so the values
            // checked below can only have come through what was saved.
            auto program = makeProgram();
            frmOption& options = program->options();
            control<QLineEdit>(&options, "Text2", 0)->setText(m_dir.path() + QStringLiteral("/運賃"));
            control<QLineEdit>(&options, "Text2", 1)->setText(QStringLiteral("放送"));
            control<ColorButton>(&options, "Command8", 2)->setBackColor(0x000000FF);
            control<ColorButton>(&options, "Command9", 2)->setBackColor(0x00123456);
            control<QComboBox>(&options, "Combo6")->setCurrentIndex(1);
            control<QLineEdit>(&options, "txtSelectSound", 7)->setText(QStringLiteral("/音/step.wav"));
            control<QRadioButton>(&options, "Option6", 0)->setChecked(true);
            control<QCheckBox>(&options, "Check3", 2)->setChecked(true);
            // Each value set in this block differs from its neighbours, so that a field saved into
            // or loaded from the wrong place shows up in the checks below.
            control<QComboBox>(&options, "Combo4", 2)->setCurrentIndex(69);
            options.customColors().colors()[16] = 0x00ABCDEF;
            program->panel().setEntryPanel(1);
            control<QCheckBox>(&program->panel(), "Check2")->setChecked(true);
            program->panel().setPreviewOpenValue(1);
            // The open pane moves the console left to stay on the screen; the move arrives later.
            waitUntilPlaced({&program->panel()}, 2000);
            control<ReversedScrollBar>(&program->panel(), "HScroll1", 0)->setValue(1234);
            // Zero mode and shift are set on single cells, 5 and 70, because they are stored for
            // each cell and not once for the board.
            program->board().Degit(5)->setZeroMode(2);
            program->board().Degit(70)->setShift(3);
            m_policy.answers = {true};
            program->panel().close();
        }
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray first = saved.readAll();
        saved.close();

        auto program = makeProgram();
        // A refused field would be reported through the host, so an empty list means that the
        // whole file was accepted.
        QCOMPARE(m_host.messages, QStringList{});
        QCOMPARE(control<QLineEdit>(&program->options(), "Text2", 0)->text(),
                 m_dir.path() + QStringLiteral("/運賃"));
        QCOMPARE(control<QComboBox>(&program->options(), "Combo4", 2)->currentIndex(), 69);
        // The lit colour was given to the options' button and is read from a cell, so this checks
        // that loading also carries the options over to the board.
        QCOMPARE(program->board().Degit(70)->DegitForeColor(), 0x000000FF);
        QCOMPARE(program->board().ChimeiCtl()->TsugiwaColor(), 0x00123456);
        QCOMPARE(program->panel().entryPanel(), 1);
        QVERIFY(control<QCheckBox>(&program->panel(), "Check2")->isChecked());
        QCOMPARE(control<ReversedScrollBar>(&program->panel(), "HScroll1", 0)->Value(), 1234);
        // The scroll bar's 1234 must arrive at the strip as its speed too, not only at the scroll
        // bar.
        QCOMPARE(program->board().ChimeiCtl()->Speed(), int16_t(1234));
        QCOMPARE(program->board().Degit(5)->ZeroMode(), int16_t(2));
        QCOMPARE(program->board().Degit(70)->Shift(), int16_t(3));
        QCOMPARE(program->options().customColors().colors()[16], 0x00ABCDEF);

        // Saved again unchanged, the file is the same to the byte.
        m_policy.answers = {true};
        program->panel().close();
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // Comparing bytes covers the fields the checks above do not name: a value lost, rounded or
        // moved on loading would change the second file.
        QCOMPARE(saved.readAll(), first);
    }

    // A stored value the console's controls do not have is refused with Code 380, as the options'
    // check boxes refuse theirs, and never changed silently; the console still stands at its place.
    void consoleValuesOutOfRangeAreRefused_data()
    {
        // A check box takes 0, 1 and 2, the 2 being greyed, so -1 and 3 are the nearest values
        // outside. The entry panel is 0 or 1.
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("value");
        QTest::newRow("69 late-night 3") << 69 << 3;
        QTest::newRow("69 late-night -1") << 69 << -1;
        QTest::newRow("70 preview -1") << 70 << -1;
        QTest::newRow("70 preview 3") << 70 << 3;
        QTest::newRow("66 entry panel 5") << 66 << 5;
        QTest::newRow("66 entry panel -1") << 66 << -1;
    }
    void consoleValuesOutOfRangeAreRefused()
    {
        QFETCH(int, field);
        QFETCH(int, value);
        SettingsRecord stored;
        QVERIFY(firstSaved(stored));
        (field == 66 ? stored.entryPanel : this->field(stored, field)) = int16_t(value);
        // Positions are stored in units of 15 to the pixel: 150 * 15 = 2250 and 120 * 15 = 1800
        // must put the console at (150, 120).
        stored.panelLeft = 150 * 15;
        stored.panelTop = 120 * 15;
        stored.cellBackColor = 0x102030;
        stored.chimeiBackColor = 0x405060;
        stored.tsugiwaColor = 0x708090;
        // A stored 2 is neither 0 nor 1; the strip must take it as true, as checked at the end.
        stored.tsugiwaBold = 2;
        QVERIFY(store(stored));

        // Making the default record has already run a Program with this host, so its messages are
        // dropped and the count below belongs to this start alone.
        m_host = RecordingHost{};
        auto program = makeProgram();
        QCOMPARE(m_host.messages.size(), 1);
        QVERIFY2(m_host.messages[0].startsWith(QStringLiteral("エラー Code:380\r\n内容:")),
                 qPrintable(m_host.messages[0]));
        QCOMPARE(outerTopLeft(program->panel()), QPoint(150, 120));
        // The board took the file's colours and prefix before the refused field.
        for (QObject* cell : {static_cast<QObject*>(program->board().Degit(1)),
                              static_cast<QObject*>(program->board().TimeDegit(1))})
            QCOMPARE(cell->property("BackColor").toInt(), 0x102030);
        const ChimeiCtl_DX& strip = *program->board().ChimeiCtl();
        QCOMPARE(strip.property("BackColor").toInt(), 0x405060);
        QCOMPARE(strip.property("TsugiwaColor").toInt(), 0x708090);
        QCOMPARE(strip.property("TsugiwaBold").toBool(), true);
    }

    // Each settings row that sets the board names a property its target's objects declare, and the
    // row's slot sets that property and no other name.
    void everyBoardRowSetsItsProperty()
    {
        auto program = makeProgram();
        BoardAdapter targets(program->board(), program->panel(), program->options());
        int rows = 0;
        for (const SettingsField& row : optionBindings) {
            // Rows without a target on the board, or whose step is something other than setting a
            // property, have no name to check.
            if (row.board.target == BoardTarget::None || row.board.step != BoardStep::Property)
                continue;
            const char* name = row.board.property;
            const std::vector<QObject*> objects = targets.boardObjects(row.board.target);
            QVERIFY2(!objects.empty(), name);
            for (QObject* object : objects) {
                // Needed because Qt would accept an undeclared name as a new dynamic property, and
                // reading it back would then succeed for a misspelt name too.
                QVERIFY2(object->metaObject()->indexOfProperty(name) >= 0, name);
                const QVariant before = object->property(name);
                // Picks a value that differs from the present one, so that the check cannot pass
                // without a change: a bool is inverted, 1 becomes 2 and any other number becomes
                // 1.
                const QVariant changed = before.typeId() == QMetaType::Bool
                                             ? QVariant(!before.toBool())
                                             : QVariant(before.toInt() == 1 ? 2 : 1);
                QVERIFY2(setOn(*object, name, changed), name);
                // Both sides are read as integers, so bool and number properties can share one
                // comparison.
                QCOMPARE(object->property(name).toInt(), changed.toInt());
            }
            ++rows;
        }
        // Shows that the filter above did not skip the rows it should test. Adding or removing a
        // property row in the bindings means changing this number.
        QCOMPARE(rows, 12);
    }

    // Every saved property of the board's controls has its slot, which tells its own name: the board's
    // display and the mirror follow a property by that name.
    void everySavedPropertyTellsItsName()
    {
        auto check = [](QObject& control, std::span<const StoredProperty> table) {
            QVERIFY(!table.empty());
            for (const StoredProperty& row : table) {
                // The signal is named as text because the control is known here only as a QObject,
                // which does not declare it.
                QSignalSpy spy(&control, SIGNAL(propertyChanged(QString)));
                // Writes back the value the property already has, so the test demands that the
                // name is told even when nothing changes. A slot that returns early on an equal
                // value would fail.
                QVERIFY2(setOn(control, row.key(), control.property(row.key())), row.key());
                QVERIFY2(!spy.isEmpty(), row.key());
                QCOMPARE(spy.last().at(0).toString(), QLatin1String(row.key()));
            }
        };
        // The controls stand alone here, without a Program, so a signal can only come from their
        // own slots.
        M_Degit cell;
        check(cell, M_Degit::propertyTable());
        ChimeiCtl_DX strip;
        check(strip, ChimeiCtl_DX::propertyTable());
    }

    // The board a start loads from the settings file is the board the options' OK sets from the same
    // options.
    void loadedBoardIsTheAppliedBoard()
    {
        SettingsRecord stored;
        QVERIFY(firstSaved(stored));
        // The values are chosen away from what an untouched board would show, so that a field not
        // carried over leaves a visible difference.
        stored.autoLabels = 1;
        stored.labelScheme = 3;
        stored.labelLeadingZero = 1;
        stored.cellBackColor = 0x00102030;
        stored.cellUnlitColor = 0x00405060;
        stored.cellLitColor = 0x00708090;
        stored.chimeiBackColor = 0x00010203;
        stored.chimeiTextColor = 0x00A0B0C0;
        stored.chimeiFont = 2;
        stored.chimeiBold = 1;
        stored.tsugiwaMode = 1;
        stored.tsugiwaColor = 0x00C0FFEE;
        stored.tsugiwaFont = 1;
        stored.tsugiwaBold = 1;
        QVERIFY(store(stored));

        m_host = RecordingHost{};
        auto program = makeProgram();
        QCOMPARE(m_host.messages, QStringList{});
        const ChimeiCtl_DX& strip = *program->board().ChimeiCtl();
        // Checks first that the file has reached the board. Without this, two boards that both
        // ignored the settings would compare equal at the end.
        QVERIFY(strip.TsugiwaBold());
        QVERIFY(strip.FontBold());
        QCOMPARE(strip.FontMode(), int16_t(2));
        QCOMPARE(strip.TsugiwaColor(), 0x00C0FFEE);
        QCOMPARE(program->board().TimeDegit(1)->BaseForeColor(), 0x00405060);
        QVERIFY(program->board().labelsVisible());
        // Captured before OK is pressed, while the board shows only what loading has set.
        const BoardLook loaded = BoardLook::capture(program->board());

        // The options dialog was filled from the same file, so its OK applies the same values a
        // second time. The button is triggered directly because the dialog is not open.
        control<QPushButton>(&program->options(), "Command4")->click();
        QVERIFY(BoardLook::capture(program->board()) == loaded);
    }

    // Paths with characters code page 932 cannot hold (é, 〜 as an input method types it, −, ‖, ¢)
    // come back exactly after a restart, while 482.in4 keeps its bytes as laid out; a settings file
    // changed since wins over the kept path.
    void pathsOutsideCodePage932SurviveARestart()
    {
        const QString file = m_dir.filePath(QStringLiteral("482.in4"));
        QFile::remove(file);
        const QString folder = m_dir.filePath(QStringLiteral("café〜"));
        QVERIFY(QDir().mkpath(folder));
        // The folder really exists and holds the route, so the resets below prove that the
        // restored path can be opened and not just that it looks right in the box.
        QVERIFY(QFile::copy(m_dir.filePath(QStringLiteral("12.hy3")), folder + QStringLiteral("/12.hy3")));
        const QString sound = m_dir.filePath(QStringLiteral("音−‖¢.wav"));
        const QString picture = m_dir.filePath(QStringLiteral("パネル〜.bmp"));
        const QString plugin = m_dir.filePath(QStringLiteral("é.4SP"));
        // An index below 0 means a control that is not one of a numbered group and is found by its
        // name alone.
        const auto set = [](frmOption& options, const char* name, int index, const QString& text) {
            auto* box =
                index < 0 ? control<QLineEdit>(&options, name) : control<QLineEdit>(&options, name, index);
            box->setText(text);
        };
        QByteArray saved;
        {
            auto program = makeProgram();
            frmOption& options = program->options();
            set(options, "Text2", 0, folder);
            set(options, "Text2", 1, folder);
            set(options, "txtSelectSound", 7, sound);
            set(options, "txtSelectPanel", 0, picture);
            set(options, "txtSeiriPlgDir", -1, plugin);
            saved = savedAtExit(*program);
        }
        SettingsRecord stored;
        QCOMPARE(decodeSettings(saved, stored), SettingsRecord::kFieldCount);
        // Decoding and encoding again gives the same bytes, so the record lost nothing of what the
        // file holds.
        QCOMPARE(encodeSettings(stored), saved);
        QCOMPARE(stored.fareFolder, Cp932::decode(Cp932::encode(folder)));
        // The folder's last two characters, é and 〜, are each stored as a question mark. The exact
        // path therefore cannot be recovered from this file and must be kept elsewhere.
        QVERIFY(stored.fareFolder.endsWith(QStringLiteral("caf??")));

        // The second round matters: it shows that the exit after a restart keeps the exact paths
        // again and does not replace them with the question marks of the settings file.
        for (int restart = 0; restart < 2; ++restart) {
            auto program = makeProgram();
            frmOption& options = program->options();
            QCOMPARE(m_host.messages, QStringList{});
            QCOMPARE(control<QLineEdit>(&options, "Text2", 0)->text(), folder);
            QCOMPARE(control<QLineEdit>(&options, "Text2", 1)->text(), folder);
            QCOMPARE(control<QLineEdit>(&options, "txtSelectSound", 7)->text(), sound);
            QCOMPARE(control<QLineEdit>(&options, "txtSelectPanel", 0)->text(), picture);
            QCOMPARE(control<QLineEdit>(&options, "txtSeiriPlgDir")->text(), plugin);
            program->runner().reset(QStringLiteral("12"), QStringLiteral("1"));
            QCOMPARE(m_host.messages, QStringList{});
            QCOMPARE(program->data().RouteCode, QStringLiteral("12"));
            // Saving the restored paths must not alter the settings file, which is compared here
            // byte for byte.
            QCOMPARE(savedAtExit(*program), saved);
        }

        // Another program's settings file with another folder: its folder, not the kept one.
        stored.fareFolder = m_dir.path();
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(encodeSettings(stored));
        // Closed before the Program is made, so that it reads the finished file and not a part
        // still in the buffer.
        out.close();
        auto program = makeProgram();
        QCOMPARE(control<QLineEdit>(&program->options(), "Text2", 0)->text(), m_dir.path());
        // Only the first folder was changed in the file, so the second still comes back with its
        // exact characters: whether the kept path applies is decided for each path by itself.
        QCOMPARE(control<QLineEdit>(&program->options(), "Text2", 1)->text(), folder);
    }

    void storedValuesSurviveARestart_data()
    {
        QTest::addColumn<QList<int>>("fields");
        QTest::addColumn<int>("value");
        // Value 2 is the greyed state, the highest the two check boxes accept.
        QTest::newRow("console's check boxes greyed") << QList<int>{69, 70} << 2;
        // Each list holds the fields of one group of options. Setting them all to 0 gives a state
        // with no option chosen, which clicking does not produce but a file can contain.
        const QList<QList<int>> groups = {{9, 10},  {11, 12}, {13, 14}, {15, 16},    {43, 44},
                                          {45, 46}, {52, 53}, {54, 55}, {62, 63, 64}};
        for (const QList<int>& group : groups)
            QTest::addRow("option group %d..%d all False", group.first(), group.last()) << group << 0;
    }
    void storedValuesSurviveARestart()
    {
        QFETCH(QList<int>, fields);
        QFETCH(int, value);
        SettingsRecord stored;
        QVERIFY(firstSaved(stored));
        // Field numbers count from 1, and 69 and 70 are served as well, so both kinds of rows go
        // through the same call.
        for (int n : fields)
            field(stored, n) = int16_t(value);
        QVERIFY(store(stored));

        SettingsRecord again;
        // The stored file is loaded by one Program and saved by the same one at exit, so a value
        // corrected on loading would come back changed.
        QCOMPARE(decodeSettings(savedAtExit(*makeProgram()), again), SettingsRecord::kFieldCount);
        QCOMPARE(m_host.messages, QStringList{});
        for (int n : fields)
            QVERIFY2(field(again, n) == value,
                     qPrintable(QStringLiteral("field %1 saved as %2").arg(n).arg(field(again, n))));
        // The whole record is compared as well, since keeping an unusual value must not disturb
        // any other field.
        QVERIFY(again == stored);
    }
};

// The tests work with real windows, so this main creates a full QApplication. The moc include
// below belongs to the Q_OBJECT class defined in this source file.
QTEST_MAIN(TestProgram)
#include "tst_program.moc"
