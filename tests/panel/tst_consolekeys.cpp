/*
 * Checks that keys pressed on the console do the same as clicks on its buttons, and that they stay
 * out of the way where they should. Most tests hand an action to outcome(), which builds a new
 * console, brings it to a starting state, runs the action and returns only what the action itself
 * caused. Tests then compare two such results, or one with the clicks they expect. ConsoleKeys is
 * created inside the action, after the console is prepared, and lives no longer than the action,
 * so a run without it shows the plain behaviour of the buttons. As each run has its own rig,
 * nothing carries over but what a test keeps in its own variables.
 */
#include "panelrig.h"

#include "panel/consolekeys.h"
#include "panel/keypadpanel.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

namespace {

// What a console did: every button's clicks, what the board and the speakers got, the entry fields.
struct Outcome
{
    // Holds only buttons clicked at least once, so an empty map means that no button fired, and
    // comparing with a one-entry map also rules out a second button.
    QMap<QString, int> clicks;
    QStringList board;
    QStringList sounds;
    // The texts of those of Label2(0) to Label2(2) that exist, followed by the number of the
    // current stop.
    QStringList fields;
    bool operator==(const Outcome&) const = default;
};

// Fresh only shows the window. Reset enters route 12 and section 1, resets and steps on once.
// ResetWithTape also enables the announcement buttons. ListsInFront loads no route and puts the
// keypad to the back.
enum class Start { Fresh, Reset, ResetWithTape, ListsInFront };

// Goes through a real mouse press and release, unlike click(), so it needs the exact object name,
// index included. A disabled button ignores it, which the rows with enabled false rely on.
void clickButton(frmCtl& panel, const QString& name)
{
    QTest::mouseClick(panel.findChild<QPushButton*>(name), Qt::LeftButton);
}

// Must return void, because QVERIFY leaves the function with a plain return when it fails.
void prepare(PanelRig& rig, Start start)
{
    rig.panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.panel.get()));
    if (start == Start::Fresh)
        return;
    if (start == Start::ListsInFront) {
        rig.panel->setEntryPanel(1); // the keypad to the back
        return;
    }
    for (int key : {KeypadPanel::RouteKey, 1, 2, KeypadPanel::SectionKey, 1})
        clickButton(*rig.panel, QStringLiteral("CommandButton1(%1)").arg(key));
    clickButton(*rig.panel, QStringLiteral("Command1(1)"));
    clickButton(*rig.panel, QStringLiteral("Command2(1)"));
    // No announcement tape is attached to this rig, so the controls are enabled by hand. A button
    // inside a disabled group stays disabled, hence both the group and its buttons.
    if (start == Start::ResetWithTape)
        control<QWidget>(rig.panel.get(), "grpM_Tape")->setEnabled(true);
    if (start == Start::ResetWithTape)
        for (const char* name : {"cmdTapeBack", "cmdTapeNext", "cmdTapeStop"})
            control<QPushButton>(rig.panel.get(), name)->setEnabled(true);
}

// Runs act on a prepared console and records what followed it.
Outcome outcome(Start start, const std::function<void(PanelRig&)>& act)
{
    PanelRig rig;
    prepare(rig, start);
    // Declared after the rig, so the spies are destroyed before the buttons they watch. They are
    // attached after prepare(), which keeps its clicks out of the counts. names runs parallel to
    // spies: the same index means the same button.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    QStringList names;
    for (QAbstractButton* button : rig.panel->findChildren<QAbstractButton*>()) {
        spies.push_back(std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked));
        names << button->objectName();
    }
    // The preparing clicks may already have written to the board and played sounds. With 12
    // entries here and 15 after the action, mid(12) keeps just the last 3.
    const qsizetype boardBefore = rig.log.entries.size(), soundsBefore = rig.sound.plays.size();
    act(rig);
    Outcome o;
    for (size_t i = 0; i < spies.size(); ++i)
        if (spies[i]->count() > 0)
            o.clicks[names[qsizetype(i)]] = int(spies[i]->count());
    o.board = rig.log.entries.mid(boardBefore);
    o.sounds = rig.sound.plays.mid(soundsBefore);
    for (int i = 0; i < 3; ++i)
        if (auto* label = rig.panel->findChild<QLabel*>(QStringLiteral("Label2(%1)").arg(i)))
            o.fields << label->text();
    o.fields << QString::number(rig.data.CurrentStop);
    return o;
}

} // namespace

// Lets a Start value travel through the test data table, from addColumn to QFETCH.
Q_DECLARE_METATYPE(Start)

class TestConsoleKeys : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { useJapaneseFaces(); }

    void eachKeyDoesWhatItsClickDoes_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("button");
        QTest::addColumn<Start>("start");
        QTest::addColumn<bool>("enabled");
        // Each digit is tried with and without the keypad modifier, and both must press the same
        // button: Key_0 + 7 is Key_7, for CommandButton1(7).
        for (int d = 0; d <= 9; ++d) {
            const QString button = QStringLiteral("CommandButton1(%1)").arg(d);
            QTest::addRow("digit %d", d) << int(Qt::Key_0 + d) << 0 << button << Start::Fresh << true;
            QTest::addRow("keypad %d", d)
                << int(Qt::Key_0 + d) << int(Qt::KeypadModifier) << button << Start::Fresh << true;
        }
        const int pad = int(Qt::KeypadModifier);
        struct Row
        {
            const char* name;
            int key, modifiers;
            const char* button;
            Start start;
            bool enabled;
        };
        // In the rows ending with false the button is disabled in that starting state, so both the
        // click and the key must come to nothing. Enter has two targets: Command1(1) with the
        // keypad in front, Command1(0) with the lists.
        const Row rows[] = {
            {"/ route", Qt::Key_Slash, pad, "CommandButton1(10)", Start::Fresh, true},
            {"* section", Qt::Key_Asterisk, pad, "CommandButton1(11)", Start::Fresh, true},
            {"Return resets", Qt::Key_Return, 0, "Command1(1)", Start::Reset, true},
            {"keypad Enter resets", Qt::Key_Enter, pad, "Command1(1)", Start::Reset, true},
            {"Enter resets the lists in front", Qt::Key_Return, 0, "Command1(0)", Start::ListsInFront, true},
            {"+ steps", Qt::Key_Plus, pad, "Command2(1)", Start::Reset, true},
            {"Right steps", Qt::Key_Right, 0, "Command2(1)", Start::Reset, true},
            {"Page Down steps", Qt::Key_PageDown, 0, "Command2(1)", Start::Reset, true},
            {"- steps back", Qt::Key_Minus, pad, "Command2(0)", Start::Reset, true},
            {"Left steps back", Qt::Key_Left, 0, "Command2(0)", Start::Reset, true},
            {"Page Up steps back", Qt::Key_PageUp, 0, "Command2(0)", Start::Reset, true},
            {"Delete clears", Qt::Key_Delete, 0, "Check1", Start::Reset, true},
            {"Space announces next", Qt::Key_Space, 0, "cmdTapeNext", Start::ResetWithTape, true},
            {"Backspace announces back", Qt::Key_Backspace, 0, "cmdTapeBack", Start::ResetWithTape, true},
            {"Esc stops", Qt::Key_Escape, 0, "cmdTapeStop", Start::ResetWithTape, true},
            {"Right before a reset", Qt::Key_Right, 0, "Command2(1)", Start::Fresh, false},
            {"Delete before a reset", Qt::Key_Delete, 0, "Check1", Start::Fresh, false},
            {"Space without announcements", Qt::Key_Space, 0, "cmdTapeNext", Start::Reset, false},
            {"Esc without announcements", Qt::Key_Escape, 0, "cmdTapeStop", Start::Reset, false},
        };
        for (const Row& r : rows)
            QTest::newRow(r.name) << r.key << r.modifiers << QString::fromLatin1(r.button) << r.start
                                  << r.enabled;
    }

    void eachKeyDoesWhatItsClickDoes()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, button);
        QFETCH(Start, start);
        QFETCH(bool, enabled);

        // Two separate consoles start from the same state, one clicked and one given the key, so
        // neither run can affect the other.
        const Outcome byClick = outcome(start, [&](PanelRig& rig) { clickButton(*rig.panel, button); });
        const Outcome byKey = outcome(start, [&](PanelRig& rig) {
            ConsoleKeys keys(*rig.panel);
            QTest::keyClick(rig.panel.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        });
        QCOMPARE(byKey.clicks, byClick.clicks);
        QCOMPARE(byKey.board, byClick.board);
        QCOMPARE(byKey.sounds, byClick.sounds);
        QCOMPARE(byKey.fields, byClick.fields);
        // Equal results are not enough, since two runs that both did nothing would match too. An
        // enabled button must have fired exactly once.
        if (enabled)
            QCOMPARE(byKey.clicks.value(button), 1);
        else
            QVERIFY(byKey.clicks.isEmpty() && byKey.board.isEmpty() && byKey.sounds.isEmpty());
    }

    // Each row gives the button holding the focus, the key, and the one button that should fire
    // instead.
    void aFocusedButtonDoesNotFireToo_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("pressed");
        QTest::newRow("Space on 表示消去") << "Check1" << int(Qt::Key_Space) << "cmdTapeNext";
        QTest::newRow("Space on データ戻し") << "Command2(0)" << int(Qt::Key_Space) << "cmdTapeNext";
        QTest::newRow("Enter on データ送り") << "Command2(1)" << int(Qt::Key_Return) << "Command1(1)";
        QTest::newRow("Space on 送り") << "cmdTapeBack" << int(Qt::Key_Space) << "cmdTapeNext";
    }

    void aFocusedButtonDoesNotFireToo()
    {
        QFETCH(QString, focused);
        QFETCH(int, key);
        QFETCH(QString, pressed);
        // Runs the same key press with or without ConsoleKeys, so the two results differ only by
        // its presence.
        auto pressOn = [&](bool withKeys) {
            return outcome(Start::ResetWithTape, [&](PanelRig& rig) {
                std::unique_ptr<ConsoleKeys> keys;
                if (withKeys)
                    keys = std::make_unique<ConsoleKeys>(*rig.panel);
                auto* target = control<QPushButton>(rig.panel.get(), focused);
                target->setFocusPolicy(Qt::StrongFocus);
                rig.panel->activateWindow();
                target->setFocus();
                // The key is sent to the focused button itself, not to the window, so the button
                // would act on it if nothing took it first.
                QTest::keyClick(target, Qt::Key(key));
            });
        };
        // Without the console keys a focused button takes Space itself.
        if (key == Qt::Key_Space)
            QCOMPARE(pressOn(false).clicks, (QMap<QString, int>{{focused, 1}}));
        const Outcome o = pressOn(true);
        // Comparing the whole map catches the focused button firing alongside the expected one.
        QCOMPARE(o.clicks, (QMap<QString, int>{{pressed, 1}}));
    }

    void theBoardWindowTakesTheKeysToo()
    {
        // Of the three presses on the board window only the second may step: the first comes
        // before addWindow, the third carries Ctrl. The buttonFor check shows that Right did have
        // a button at that point, so the first press failed to step only because the window was
        // not yet known.
        const Outcome o = outcome(Start::Reset, [](PanelRig& rig) {
            ConsoleKeys keys(*rig.panel);
            QWidget board;
            board.show();
            QTest::keyClick(&board, Qt::Key_Right);
            QVERIFY(keys.buttonFor(QKeyEvent(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier)));
            keys.addWindow(&board);
            QTest::keyClick(&board, Qt::Key_Right);
            QTest::keyClick(&board, Qt::Key_Right, Qt::ControlModifier); // not a console key
        });
        QCOMPARE(o.clicks, (QMap<QString, int>{{QStringLiteral("Command2(1)"), 1}}));
    }

    // With the lists in front the keypad's keys touch nothing: its fields stay, nothing is clicked.
    void keysNeverReachTheHiddenKeypad_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("5") << int(Qt::Key_5) << 0;
        QTest::newRow("keypad 5") << int(Qt::Key_5) << int(Qt::KeypadModifier);
        QTest::newRow("/") << int(Qt::Key_Slash) << int(Qt::KeypadModifier);
        QTest::newRow("*") << int(Qt::Key_Asterisk) << int(Qt::KeypadModifier);
    }
    void keysNeverReachTheHiddenKeypad()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        // The fields are compared with those of an untouched console in the same state, so the
        // test need not know what they show at the start.
        const Outcome untouched = outcome(Start::ListsInFront, [](PanelRig&) {});
        const Outcome o = outcome(Start::ListsInFront, [&](PanelRig& rig) {
            ConsoleKeys keys(*rig.panel);
            QTest::keyClick(rig.panel.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        });
        QVERIFY(o.clicks.isEmpty());
        QCOMPARE(o.fields, untouched.fields);
    }

    // With the lists in front a digit picks that digit in the focused list; Enter resets with the lists.
    void digitsPickInTheFocusedList()
    {
        const Outcome o = outcome(Start::ListsInFront, [](PanelRig& rig) {
            ConsoleKeys keys(*rig.panel);
            auto* list = control<QListWidget>(rig.panel.get(), "List2(4)");
            rig.panel->activateWindow();
            list->setFocus();
            QTest::keyClick(list, Qt::Key_7);
            // Checked before the text is read, as a list without a current item returns null.
            QVERIFY(list->currentItem());
            QCOMPARE(list->currentItem()->text(), QStringLiteral("7"));
            QVERIFY(list->currentItem()->isSelected());
        });
        QVERIFY(o.clicks.isEmpty());
    }

    // The key list shows over the console's background, not over its controls.
    void theKeyListShowsOnTheBackgroundOnly()
    {
        PanelRig rig;
        prepare(rig, Start::Fresh);
        ConsoleKeys keys(*rig.panel);
        // Sends the help event that hovering would cause, straight to the given widget, and
        // returns the tip's text, or an empty string when no tip is visible.
        const auto tipAt = [](QWidget* target, const QPoint& pos) {
            QHelpEvent help(QEvent::ToolTip, pos, target->mapToGlobal(pos));
            QApplication::sendEvent(target, &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        // Controls first: a tip once shown fades out only later.
        auto* frame = control<QWidget>(rig.panel.get(), "Frame6");
        QCOMPARE(tipAt(frame, QPoint(4, 4)), QString());
        auto* label = control<QWidget>(rig.panel.get(), "Label1(0)");
        QCOMPARE(tipAt(label, QPoint(2, 2)), QString());
        const QPoint background(137, 60); // between the entry panel and the stepping buttons
        // Proves the point really is bare background. If a control is ever moved there, this fails
        // first and points at the coordinates.
        QVERIFY(!rig.panel->childAt(background));
        QVERIFY(tipAt(rig.panel.get(), background).contains(QStringLiteral("データ送り")));
        QToolTip::hideText();
    }

    void escLeavesFullScreenFirst()
    {
        // Shared by both runs below, so their order matters. In the first, exchange returns true
        // and sets the flag to false: Esc is used up and no button fires. In the second it returns
        // false, and Esc goes on to cmdTapeStop.
        bool fullScreen = true;
        const Outcome o = outcome(Start::ResetWithTape, [&](PanelRig& rig) {
            ConsoleKeys keys(*rig.panel);
            keys.setLeaveFullScreen([&] { return std::exchange(fullScreen, false); });
            QTest::keyClick(rig.panel.get(), Qt::Key_Escape);
            QVERIFY(!fullScreen);
        });
        QVERIFY(o.clicks.isEmpty());
        const Outcome next = outcome(Start::ResetWithTape, [&](PanelRig& rig) {
            ConsoleKeys keys(*rig.panel);
            keys.setLeaveFullScreen([&] { return std::exchange(fullScreen, false); });
            QTest::keyClick(rig.panel.get(), Qt::Key_Escape);
        });
        QCOMPARE(next.clicks, (QMap<QString, int>{{QStringLiteral("cmdTapeStop"), 1}}));
    }
};

QTEST_MAIN(TestConsoleKeys)
#include "tst_consolekeys.moc"
