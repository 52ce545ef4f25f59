/*
 * Drives the console's route entry, stop stepping and display clear with simulated clicks and
 * keys, then compares the controls with what the rig's board, sound, host and data objects
 * recorded. Each test builds its own PanelRig, so no fares, sounds or texts carry over from one
 * data row to the next. The private helpers do the repeated clicking, and expectStop tells which
 * stop the board shows. Stepping and display clear are disabled until a reset has succeeded, so
 * their tests call keypadReset first and clear the records they are about to count.
 */
#include "panelrig.h"

#include "panel/entryframe.h"
#include "panel/keypadpanel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

// Route entry, reset, stepping and display clear, driven by clicks.
class TestPanelEntry : public QObject
{
    Q_OBJECT

  private:
    // Clicks the keypad keys in list order. The numbers are CommandButton1 indices: 0 to 9 are the
    // digits, while RouteKey and SectionKey choose the field that the digits after them go to.
    static void press(frmCtl& panel, const QList<int>& keys)
    {
        for (int key : keys)
            QTest::mouseClick(control<QPushButton>(&panel, "CommandButton1", key), Qt::LeftButton);
    }
    static void pick(QListWidget* list, int row)
    {
        QListWidgetItem* item = list->item(row);
        // visualItemRect answers in viewport coordinates. A row scrolled out of sight has its
        // centre outside the viewport, so without this scroll the click would miss it.
        list->scrollToItem(item, QAbstractItemView::PositionAtTop);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }
    static void showPanel(PanelRig& rig)
    {
        rig.panel->show();
        // A failed check in a helper returns from the helper alone: the test is marked as failed,
        // but its next statements still run. The same holds for expectStop.
        QVERIFY(QTest::qWaitForWindowExposed(rig.panel.get()));
    }
    // Types route 12 and section 1 and clicks the keypad's reset button, which leaves the first
    // stop on the board and the stepping buttons enabled. The keys ring on the way, so a test that
    // counts sounds afterwards has to clear the record first.
    static void keypadReset(PanelRig& rig)
    {
        press(*rig.panel, {KeypadPanel::RouteKey, 1, 2, KeypadPanel::SectionKey, 1});
        QTest::mouseClick(control<QPushButton>(rig.panel.get(), "Command1", 1), Qt::LeftButton);
    }
    // The fixture's fares name their own stop and cell: 100 * stop + cell. Every 23rd cell is
    // sampled, so stop 1 from cell 1 expects 101, 124, 147 and 170, and stop 2 from cell 4 expects
    // 204, 227 and 250. Pass a higher fromCell where a stop's first cells do not follow the
    // pattern; cell 3 of stop 2, for one, holds -1.
    static void expectStop(PanelRig& rig, int stop, int fromCell = 1)
    {
        for (int cell = fromCell; cell <= 70; cell += 23)
            QCOMPARE(rig.board.cellInt(cell), 100 * stop + cell);
        // Stops count from 1 here and from 0 in the fixture list. The last text is the one on the
        // board; earlier entries hold messages and names shown on the way.
        QCOMPARE(rig.board.chimeiTexts().last(), fixtureStops()[std::size_t(stop - 1)].Chimei);
    }

  private Q_SLOTS:
    // Qt Test runs this once before the first test, so the faces are set up before any panel is
    // built.
    void initTestCase() { useJapaneseFaces(); }

    // Digits go to the field whose key was pressed last, and to the section before any field key.
    // The route code takes five digits and the section three; further digits are dropped, so 1, 2,
    // 3, 4 leaves 123. A field key empties its own field and leaves the other one alone.
    void keypadEntry_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("section");
        QTest::addColumn<bool>("routeTarget");
        const int R = KeypadPanel::RouteKey;
        const int S = KeypadPanel::SectionKey;
        QTest::newRow("route code stops at five") << QList<int>{R, 1, 2, 3, 4, 5, 6} << "12345"
                                                  << "" << true;
        QTest::newRow("digits first go to the section") << QList<int>{1, 2, 3, 4} << ""
                                                        << "123" << false;
        QTest::newRow("section key empties the section") << QList<int>{7, S, 8} << ""
                                                         << "8" << false;
        QTest::newRow("route key empties the route code") << QList<int>{R, 1, 2, R, 3} << "3"
                                                          << "" << true;
        // The fields hold text, not numbers, so the leading zeros stay: 0012, not 12.
        QTest::newRow("both fields") << QList<int>{S, 4, R, 0, 0, 1, 2} << "0012"
                                     << "4" << true;
        // With nothing typed both fields are empty, and the target is the field of the last key,
        // here the section.
        QTest::newRow("field keys alone") << QList<int>{R, S} << ""
                                          << "" << false;
    }
    void keypadEntry()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, route);
        QFETCH(QString, section);
        QFETCH(bool, routeTarget);
        PanelRig rig;
        showPanel(rig);
        press(*rig.panel, keys);
        QCOMPARE(control<QLabel>(rig.panel.get(), "Label2", 0)->text(), route);
        QCOMPARE(control<QLabel>(rig.panel.get(), "Label2", 2)->text(), section);
        QCOMPARE(control<QLabel>(rig.panel.get(), "Label2", 1)->text(), QStringLiteral("-"));
        QCOMPARE(control<KeypadPanel>(rig.panel.get(), "Frame1(1)")->KeypadTarget() ==
                     KeypadPanel::Target::RouteCode,
                 routeTarget);
        // Every key rings the key sound, field keys included.
        QCOMPARE(rig.sound.calls.size(), keys.size());
        // A digit dropped by a full field rings as well: the first row presses seven keys and
        // keeps five digits, yet expects seven calls.
        for (const SoundCall& call : rig.sound.calls) {
            QCOMPARE(call.path, QStringLiteral("sound1.wav"));
            QCOMPARE(call.slot, SoundSlot::Console);
            QCOMPARE(call.sync, false);
            QCOMPARE(call.pause, 0);
        }
    }

    void keypadResetShowsFirstStop()
    {
        PanelRig rig;
        showPanel(rig);
        // Checked before the reset so that the same three checks after it prove that the reset
        // enabled the buttons, not that they were enabled from the start.
        QVERIFY(!control<QPushButton>(rig.panel.get(), "Command2", 0)->isEnabled());
        QVERIFY(!control<QPushButton>(rig.panel.get(), "Command2", 1)->isEnabled());
        QVERIFY(!control<QPushButton>(rig.panel.get(), "Check1")->isEnabled());
        keypadReset(rig);
        QCOMPARE(rig.host.messages, QStringList());
        // The lamp test of one reset is one sleep of 3000.
        // aResetNeverUnlocksSteppingUnderDisplayClear counts these entries to tell how many resets
        // ran.
        QCOMPARE(rig.host.sleeps, QList<int>{3000});
        QCOMPARE(rig.announcements.routes, QStringList{QStringLiteral("12")});
        // Looks through all the texts because the stop name has replaced this message by the time
        // the click returns; expectStop below reads the last one.
        QVERIFY(rig.board.chimeiTexts().contains(QStringLiteral("系統選別中")));
        QCOMPARE(rig.data.RouteCode, QStringLiteral("12"));
        QCOMPARE(int(rig.data.StopCount), 3);
        expectStop(rig, 1);
        QVERIFY(control<QPushButton>(rig.panel.get(), "Command2", 0)->isEnabled());
        QVERIFY(control<QPushButton>(rig.panel.get(), "Command2", 1)->isEnabled());
        QVERIFY(control<QPushButton>(rig.panel.get(), "Check1")->isEnabled());
        // The reset leaves the typed values as they stand.
        QCOMPARE(control<QLabel>(rig.panel.get(), "Label2", 0)->text(), QStringLiteral("12"));
    }

    void failedResetKeepsSteppingDisabled()
    {
        PanelRig rig;
        showPanel(rig);
        // There is no data for route 99, so the reset stops at the message. Stepping and display
        // clear then have no stops to work on and have to stay disabled.
        press(*rig.panel, {KeypadPanel::RouteKey, 9, 9});
        QTest::mouseClick(control<QPushButton>(rig.panel.get(), "Command1", 1), Qt::LeftButton);
        QCOMPARE(rig.host.messages, QStringList{QStringLiteral("指定した系統のデータがありません...")});
        QVERIFY(!control<QPushButton>(rig.panel.get(), "Command2", 1)->isEnabled());
        QVERIFY(!control<QPushButton>(rig.panel.get(), "Check1")->isEnabled());
    }

    // The numbers are rows to pick, and a row is its digit; -1 leaves that list alone. The chosen
    // digits are joined from left to right, so {1, -1, 2, -1, -1} gives 12, while a chosen zero
    // counts as a digit and {0, 0, 0, 1, 2} gives 00012. With no section digit at all the start
    // section is 1.
    void listReset_data()
    {
        QTest::addColumn<QList<int>>("routeRows");
        QTest::addColumn<QList<int>>("sectionRows");
        QTest::addColumn<QString>("routeCode");
        QTest::addColumn<int>("startSection");
        QTest::newRow("every list chosen")
            << QList<int>{0, 0, 0, 1, 2} << QList<int>{0, 0, 2} << "00012" << 2;
        QTest::newRow("unchosen lists add nothing")
            << QList<int>{-1, -1, -1, 1, 2} << QList<int>{-1, -1, -1} << "12" << 1;
        QTest::newRow("gaps are skipped")
            << QList<int>{1, -1, 2, -1, -1} << QList<int>{-1, 1, -1} << "12" << 1;
    }
    void listReset()
    {
        QFETCH(QList<int>, routeRows);
        QFETCH(QList<int>, sectionRows);
        QFETCH(QString, routeCode);
        QFETCH(int, startSection);
        PanelRig rig;
        showPanel(rig);
        // Panel 1 is the one with the lists; the keypad is in front at the start.
        rig.panel->setEntryPanel(1);
        for (int i = 0; i < 5; ++i)
            if (routeRows[i] >= 0)
                pick(control<QListWidget>(rig.panel.get(), "List2", i), routeRows[i]);
        for (int i = 0; i < 3; ++i)
            if (sectionRows[i] >= 0)
                pick(control<QListWidget>(rig.panel.get(), "List3", i), sectionRows[i]);
        QTest::mouseClick(control<QPushButton>(rig.panel.get(), "Command1", 0), Qt::LeftButton);
        QCOMPARE(rig.data.RouteCode, routeCode);
        QCOMPARE(int(rig.data.StartSection), startSection);
        // The fare pattern begins at the start section's own cell. For start 2 the cells read are
        // 2, 25 and 48, holding 202, 225 and 248, and cell 1 before them has to read 0.
        expectStop(rig, startSection, startSection);
        if (startSection > 1)
            QCOMPARE(rig.board.cellInt(1), 0);
    }

    void listsStartEmpty()
    {
        PanelRig rig;
        for (int i = 0; i < 8; ++i) {
            // Indices 0 to 4 are the five route lists; 5 to 7 become section lists 0 to 2.
            QListWidget* list = i < 5 ? control<QListWidget>(rig.panel.get(), "List2", i)
                                      : control<QListWidget>(rig.panel.get(), "List3", i - 5);
            QCOMPARE(list->count(), 10);
            QCOMPARE(list->item(0)->text(), QStringLiteral("0"));
            QCOMPARE(list->item(9)->text(), QStringLiteral("9"));
            // An untouched list has no selected row, not row 0. listReset relies on this: an
            // unchosen list adds nothing to the code, while a chosen 0 adds a zero.
            QVERIFY(list->selectedItems().isEmpty());
        }
    }

    // The two kinds of list ring different files, so a list wired to the wrong handler shows up
    // here by its sound.
    void listSounds_data()
    {
        QTest::addColumn<bool>("routeList");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("sound");
        for (int i = 0; i < 5; ++i)
            QTest::addRow("List2(%d)", i) << true << i << "sound1.wav";
        for (int i = 0; i < 3; ++i)
            QTest::addRow("List3(%d)", i) << false << i << "sound0.wav";
    }
    void listSounds()
    {
        QFETCH(bool, routeList);
        QFETCH(int, index);
        QFETCH(QString, sound);
        PanelRig rig;
        showPanel(rig);
        rig.panel->setEntryPanel(1);
        pick(routeList ? control<QListWidget>(rig.panel.get(), "List2", index)
                       : control<QListWidget>(rig.panel.get(), "List3", index),
             4);
        // One call proves that the selection rings once for the whole click and that bringing the
        // lists to the front rings nothing.
        QCOMPARE(rig.sound.calls.size(), 1);
        QCOMPARE(rig.sound.calls[0].path, sound);
        QCOMPARE(rig.sound.calls[0].slot, SoundSlot::Console);
        QCOMPARE(rig.sound.calls[0].sync, false);
    }

    // A digit chosen in a list by a key rings as a click does; a key that chooses nothing rings nothing.
    void listSoundsByKey_data()
    {
        QTest::addColumn<bool>("routeList");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("sound");
        QTest::addColumn<int>("row");
        // The start is row 4, so Down leads to 5 and Up to 3, and a digit key jumps to the row
        // showing that digit. In the last row the typed 4 is already chosen: the row stays and the
        // empty sound means that no call is expected.
        QTest::newRow("List2(0) Down") << true << int(Qt::Key_Down) << "sound1.wav" << 5;
        QTest::newRow("List2(0) End") << true << int(Qt::Key_End) << "sound1.wav" << 9;
        QTest::newRow("List2(0) digit 7") << true << int(Qt::Key_7) << "sound1.wav" << 7;
        QTest::newRow("List3(0) Up") << false << int(Qt::Key_Up) << "sound0.wav" << 3;
        QTest::newRow("List3(0) Home") << false << int(Qt::Key_Home) << "sound0.wav" << 0;
        QTest::newRow("List3(0) the digit it shows") << false << int(Qt::Key_4) << QString() << 4;
    }
    void listSoundsByKey()
    {
        QFETCH(bool, routeList);
        QFETCH(int, key);
        QFETCH(QString, sound);
        QFETCH(int, row);
        PanelRig rig;
        showPanel(rig);
        rig.panel->setEntryPanel(1);
        auto* list = routeList ? control<QListWidget>(rig.panel.get(), "List2", 0)
                               : control<QListWidget>(rig.panel.get(), "List3", 0);
        pick(list, 4);
        // The click that set row 4 rang too and would be counted with the key's sound.
        rig.sound.calls.clear();
        QTest::keyClick(list, Qt::Key(key));
        QCOMPARE(list->currentRow(), row);
        QCOMPARE(rig.sound.calls.size(), sound.isEmpty() ? 0 : 1);
        if (!sound.isEmpty()) {
            QCOMPARE(rig.sound.calls[0].path, sound);
            QCOMPARE(rig.sound.calls[0].slot, SoundSlot::Console);
        }
    }

    void stepping()
    {
        PanelRig rig;
        showPanel(rig);
        keypadReset(rig);
        rig.sound.calls.clear();
        QTest::mouseClick(control<QPushButton>(rig.panel.get(), "Command2", 1), Qt::LeftButton);
        expectStop(rig, 2, 4);
        QTest::mouseClick(control<QPushButton>(rig.panel.get(), "Command2", 1), Qt::LeftButton);
        expectStop(rig, 3);
        QTest::mouseClick(control<QPushButton>(rig.panel.get(), "Command2", 1),
                          Qt::LeftButton); // at the end: nothing
        // Three clicks, two sounds: a click at the last stop neither moves nor rings.
        QCOMPARE(rig.sound.calls.size(), 2);
        QTest::mouseClick(control<QPushButton>(rig.panel.get(), "Command2", 0), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(rig.panel.get(), "Command2", 0), Qt::LeftButton);
        expectStop(rig, 1);
        // CurrentStop counts from 0, so the first stop, 1 for expectStop, is 0 here.
        QCOMPARE(int(rig.data.CurrentStop), 0);
        QCOMPARE(rig.sound.calls.size(), 4);
        QCOMPARE(rig.sound.calls.last().slot, SoundSlot::Step);
    }

    // The late-night box takes effect when fares are next written, not when it is clicked. The
    // test therefore steps after each change and reads cell 5, which holds 105 at stop 1 and 205
    // at stop 2.
    void lateNightDoublesAtNextDisplay()
    {
        PanelRig rig;
        showPanel(rig);
        keypadReset(rig);
        QCOMPARE(rig.panel->lateNightValue(), 0);
        QTest::mouseClick(control<QCheckBox>(rig.panel.get(), "Check2"), Qt::LeftButton);
        QCOMPARE(rig.panel->lateNightValue(), 1);
        QCOMPARE(rig.board.cellInt(5), 105); // unchanged until the next display
        QTest::mouseClick(control<QPushButton>(rig.panel.get(), "Command2", 1), Qt::LeftButton);
        QCOMPARE(rig.board.cellInt(5), 2 * 205);
        // Cell 3 holds -1 at this stop and has to stay -1; doubling it to -2 would turn a marker
        // value into a false fare.
        QCOMPARE(rig.board.cellInt(3), -1);
        QTest::mouseClick(control<QCheckBox>(rig.panel.get(), "Check2"), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(rig.panel.get(), "Command2", 0), Qt::LeftButton);
        QCOMPARE(rig.board.cellInt(5), 105);
        rig.panel->setLateNightValue(2); // greyed, as a settings file may hold it: no late-night fares
        QTest::mouseClick(control<QPushButton>(rig.panel.get(), "Command2", 1), Qt::LeftButton);
        // The display must leave the third state as it is, not round it to 0 or 1, because reading
        // it back has to give what was restored. The fare is the plain 205, as with the box clear.
        QCOMPARE(rig.panel->lateNightValue(), 2);
        QCOMPARE(rig.board.cellInt(5), 205);
    }

    void displayClear_data()
    {
        QTest::addColumn<bool>("clockShown");
        QTest::addColumn<bool>("speech");
        QTest::newRow("no clock, no speech") << false << false;
        QTest::newRow("clock and speech") << true << true;
    }
    // Check1 is a two-state button. The first click blanks the board and locks the controls that
    // would write to it; the second unlocks them and shows the current stop again. The test goes
    // through both, and the data rows decide whether the clock and the announcement group come
    // back.
    void displayClear()
    {
        QFETCH(bool, clockShown);
        QFETCH(bool, speech);
        PanelRig rig;
        rig.services.speech = speech;
        rig.board.clockShown = clockShown;
        // Gives the announcement group the state that unlocking has to bring back. Without speech
        // it starts disabled and must still be disabled at the end.
        rig.panel->setTapeGroupEnabled(speech);
        showPanel(rig);
        keypadReset(rig);
        // Moves to stop 2, so that the last check can tell a return to the current stop from a
        // return to the first one.
        QTest::mouseClick(control<QPushButton>(rig.panel.get(), "Command2", 1), Qt::LeftButton);
        // Drops what the reset and the step recorded; the counts below are for the clear alone.
        rig.log.entries.clear();
        rig.board.resets.clear();

        QTest::mouseClick(control<QPushButton>(rig.panel.get(), "Check1"), Qt::LeftButton);
        QCOMPARE(rig.log.entries, QStringList{QStringLiteral("setChimei:")});
        QCOMPARE(rig.board.resets.size(), 70);
        QVERIFY(!rig.board.resets.values().contains(true));
        QVERIFY(!rig.board.clockRunning);
        // The default x tells a clock field that was never written from one that was written as
        // empty text; only the second passes.
        QCOMPARE(rig.board.clockValues.value(0, QStringLiteral("x")), QString());
        QCOMPARE(rig.board.clockValues.value(1, QStringLiteral("x")), QString());
        // The order matters: the first four are taken again below as the controls that unlock in
        // both data rows.
        const QList<QWidget*> locked{control<QWidget>(rig.panel.get(), "Frame1", 0),
                                     control<QWidget>(rig.panel.get(), "Frame1", 1),
                                     control<QPushButton>(rig.panel.get(), "Command2", 0),
                                     control<QPushButton>(rig.panel.get(), "Command2", 1),
                                     control<QGroupBox>(rig.panel.get(), "grpM_Tape"),
                                     control<QWidget>(rig.panel.get(), "Frame6")};
        for (QWidget* widget : locked)
            QVERIFY2(!widget->isEnabled(), widget->metaObject()->className());
        // These stay usable while the board is blank. Check1 has to be among them, as it is the
        // way back.
        for (QWidget* widget : QList<QWidget*>{control<QPushButton>(rig.panel.get(), "Check1"),
                                               control<QPushButton>(rig.panel.get(), "Option4", 1),
                                               control<QPushButton>(rig.panel.get(), "Check4"),
                                               control<QPushButton>(rig.panel.get(), "Command4"),
                                               control<QPushButton>(rig.panel.get(), "Command8")})
            QVERIFY(widget->isEnabled());
        // A key of the disabled keypad does nothing.
        QTest::mouseClick(control<QPushButton>(rig.panel.get(), "CommandButton1", 5), Qt::LeftButton);
        // The section still reads the 1 typed by keypadReset. Had the 5 got through, it would read
        // 15.
        QCOMPARE(control<QLabel>(rig.panel.get(), "Label2", 2)->text(), QStringLiteral("1"));

        // Wipes the board's cells behind the panel, so the fares checked at the end can come only
        // from a new display made by the second click.
        rig.board.cells.fill(QVariant());
        QTest::mouseClick(control<QPushButton>(rig.panel.get(), "Check1"), Qt::LeftButton);
        // The announcement group is left out because its state depends on speech; it is compared
        // on its own below.
        const QList<QWidget*> unlocked = locked.mid(0, 4) << control<QWidget>(rig.panel.get(), "Frame6");
        for (QWidget* widget : unlocked)
            QVERIFY(widget->isEnabled());
        QCOMPARE(control<QGroupBox>(rig.panel.get(), "grpM_Tape")->isEnabled(), speech);
        QCOMPARE(rig.board.clockRunning, clockShown);
        expectStop(rig, 2, 4);
    }

    // The message and the caption stay as they are; the folder looked in goes to the message's note.
    void aMissingRouteKeepsTheCaption()
    {
        PanelRig rig;
        showPanel(rig);
        press(*rig.panel, {KeypadPanel::RouteKey, 9, 9});
        QTest::mouseClick(control<QPushButton>(rig.panel.get(), "Command1", 1), Qt::LeftButton);
        QCOMPARE(rig.host.messages, QStringList{QStringLiteral("指定した系統のデータがありません...")});
        QCOMPARE(rig.panel->windowTitle(), QStringLiteral("集中操作盤"));
        QCOMPARE(rig.searchedFolders, QStringList{QDir::toNativeSeparators(rig.folder.path())});
        // The route key empties the 99 first, so this reset finds route 12 and succeeds. A reset
        // that finds its route leaves an empty note, so the earlier folder cannot linger.
        keypadReset(rig);
        QCOMPARE(rig.panel->windowTitle(), QStringLiteral("集中操作盤"));
        QCOMPARE(rig.searchedFolders.last(), QString());
    }

    // 表示消去 queued behind a second reset: that reset runs first, but stepping stays locked while
    // the board is cleared.
    void aResetNeverUnlocksSteppingUnderDisplayClear()
    {
        PanelRig rig;
        showPanel(rig);
        keypadReset(rig);
        auto* clear = control<QPushButton>(rig.panel.get(), "Check1");
        auto* reset = control<QPushButton>(rig.panel.get(), "Command1", 1);
        // The hook replaces itself on its first run: one yield clicks reset, and a later one
        // clicks display clear. The clicks therefore arrive inside a running reset and have to
        // wait their turn.
        rig.host.onYield = [&] { // the first reset's lamp test
            QTest::mouseClick(reset, Qt::LeftButton);
            rig.host.onYield = [&] { QTest::mouseClick(clear, Qt::LeftButton); }; // its display
        };
        QTest::mouseClick(reset, Qt::LeftButton);
        // One sleep is from keypadReset above, the other two from the resets started here.
        QCOMPARE(rig.host.sleeps.size(), 3); // both resets ran their lamp test
        QVERIFY(clear->isChecked());
        // An empty last text proves that the clear came after both resets had written their stop
        // names.
        QCOMPARE(rig.board.chimeiTexts().last(), QString());
        for (int i = 0; i < 2; ++i)
            QVERIFY(!control<QPushButton>(rig.panel.get(), "Command2", i)->isEnabled());

        // Leaving display clear is what gives stepping back, and it shows the stop that the second
        // reset left current.
        QTest::mouseClick(clear, Qt::LeftButton);
        for (int i = 0; i < 2; ++i)
            QVERIFY(control<QPushButton>(rig.panel.get(), "Command2", i)->isEnabled());
        expectStop(rig, 1);
    }

    // A click that comes while a display lets the windows repaint runs after it: at every sound, even
    // one that plays through, the stop name belongs to the fares beside it.
    void aClickDuringADisplayWaitsForIt()
    {
        PanelRig rig;
        showPanel(rig);
        keypadReset(rig);
        rig.sound.calls.clear();
        QStringList mismatches;
        rig.sound.onPlay = [&] {
            // Works the stop out from cell 70: 270 gives (270 - 70) / 100 = 2. A blank cell read
            // as 0 gives 0, which the range check below turns into a mismatch before the fixture
            // list is indexed.
            const int stop = (rig.board.cellInt(70) - 70) / 100;
            const QString name = rig.board.chimeiTexts().last();
            if (stop < 1 || stop > 3 || name != fixtureStops()[std::size_t(stop - 1)].Chimei)
                mismatches << QStringLiteral("fares of %1 under %2").arg(stop).arg(name);
        };
        // Clicks back while the step forward is still being displayed. Run at once, it would
        // change the stop halfway, and a sound could then play with one stop's name beside another
        // stop's fares.
        rig.host.onYield = [&] {
            QTest::mouseClick(control<QPushButton>(rig.panel.get(), "Command2", 0), Qt::LeftButton);
        };
        QTest::mouseClick(control<QPushButton>(rig.panel.get(), "Command2", 1), Qt::LeftButton);
        // One sound for the step forward to stop 2 and one for the step back that waited for it.
        QCOMPARE(rig.sound.calls.size(), 2);
        QCOMPARE(mismatches, QStringList());
        QCOMPARE(int(rig.data.CurrentStop), 0);
        expectStop(rig, 1);
    }

    void entryPanelSwitch_data()
    {
        QTest::addColumn<int>("frame");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("front");
        // The front column is the Frame1 index expected on top afterwards: 0 for the lists, 1 for
        // the keypad. A double-click switches only on the bare background; fast typing on one key
        // or a double-click on a value box has to leave the keypad where it is.
        QTest::newRow("keypad background") << 1 << "background" << 0;
        QTest::newRow("keypad key") << 1 << "key" << 1;
        QTest::newRow("keypad value box") << 1 << "label" << 1;
    }
    void entryPanelSwitch()
    {
        QFETCH(int, frame);
        QFETCH(QString, target);
        QFETCH(int, front);
        PanelRig rig;
        showPanel(rig);
        frmCtl& panel = *rig.panel;
        const QPoint probe(5, 150); // background of both panels
        // Finds the child at the probe point and asks whether it is the keypad frame or lies
        // inside it. The answer runs opposite to entryPanel(): with the keypad in front this gives
        // 1 and entryPanel() gives 0.
        auto frontPanel = [&] {
            QWidget* hit = panel.childAt(probe);
            return control<QWidget>(&panel, "Frame1", 1) == hit ||
                           control<QWidget>(&panel, "Frame1", 1)->isAncestorOf(hit)
                       ? 1
                       : 0;
        };
        QCOMPARE(frontPanel(), 1);
        QCOMPARE(panel.entryPanel(), 0);

        // The probe is a point of the console, while a click position is relative to the widget
        // clicked, hence mapFrom.
        if (target == QLatin1String("background"))
            QTest::mouseDClick(control<QWidget>(&panel, "Frame1", frame), Qt::LeftButton, {},
                               control<QWidget>(&panel, "Frame1", frame)->mapFrom(&panel, probe));
        else if (target == QLatin1String("key"))
            QTest::mouseDClick(control<QPushButton>(&panel, "CommandButton1", 4), Qt::LeftButton);
        else
            QTest::mouseDClick(control<QLabel>(&panel, "Label9"), Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(frontPanel(), front);
        QCOMPARE(panel.entryPanel(), front == 0 ? 1 : 0);

        // The switch works both ways: the same point on the list frame brings the keypad back.
        if (front == 0) {
            QTest::mouseDClick(control<QWidget>(&panel, "Frame1", 0), Qt::LeftButton, {},
                               control<QWidget>(&panel, "Frame1", 0)->mapFrom(&panel, probe));
            QCOMPARE(frontPanel(), 1);
            QCOMPARE(panel.entryPanel(), 0);
        }
        panel.setEntryPanel(7); // not a panel: ignored
        QCOMPARE(panel.entryPanel(), 0);
    }
};

// QTEST_MAIN defines main, so this class is a program of its own. The .moc include after it is
// needed because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestPanelEntry)
#include "tst_panelentry.moc"
