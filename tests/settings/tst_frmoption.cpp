/*
 * Tests the options dialog from outside: controls are found by name, set or clicked, and the
 * effects are compared. Settings leave the dialog in two ways, pushed by SetProp() into an
 * OptionTargets or read on demand through OptionsPort, and both are covered. RecordingTargets and
 * its small QObject recorders turn the pushed settings into lines in one shared string list, so
 * the order of calls is tested along with their values. FakeChoosers replaces the dialog's color,
 * file, folder, date and URL hooks, so no modal window opens. Tests build their own frmOption, so
 * they start from the default state and do not depend on one another.
 */
#include "controls/checkvalue.h"
#include "controls/wrapbutton.h"
#include "platform/dialogs/nb3filedlg.h"
#include "settings/colorbutton.h"
#include "settings/frmoption.h"
#include "settings/optiontargets.h"

#include "findcontrol.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Gives lowercase hexadecimal without a prefix or leading zeros, so the expected strings below are
// short: 0x00FFFF becomes "ffff" and 0x010101 becomes "10101".
QString hex(int32_t c)
{
    return QString::number(c, 16);
}

// The board's objects as the options set them, each call one line of text.
class RecordingBoard : public QObject
{
    Q_OBJECT
  public:
    // Keeps a reference to the caller's list, not a copy. Because the recorders write to the same
    // list, their lines come out interleaved in the true order of the calls.
    explicit RecordingBoard(QStringList& calls) : m_calls(calls) {}
  public Q_SLOTS:
    // The setters are slots because the dialog receives plain QObject pointers and cannot know
    // these local types; they are reached by name through Qt's meta-object system. A changed name
    // or parameter type would therefore show up only at run time. The bool is written as 1 or 0.
    void setLabelsVisible(bool v) { m_calls.append(QStringLiteral("visible %1").arg(v)); }

  private:
    QStringList& m_calls;
};

// A fare cell ("degit k") or clock cell ("time i"): one line once its three colors are set.
class RecordingCell : public QObject
{
    Q_OBJECT
  public:
    RecordingCell(QStringList& calls, QString name) : m_calls(calls), m_name(std::move(name)) {}
  public Q_SLOTS:
    // Stores the color without logging it. Only the last of the three setters writes a line, which
    // keeps the log at one entry a cell.
    void setBackColor(int32_t c) { m_back = c; }
    void setBaseForeColor(int32_t c) { m_base = c; }
    // Writes the line, using the two colors stored before it, so it has to be the last of the
    // three calls. With 0x808080, 0x969696 and 0x72D2F8 on cell 1 the line is "degit 1 808080
    // 969696 72d2f8". Had this call come first, the line would show stale colors, 0 on a new cell,
    // and the comparison would fail.
    void setDegitForeColor(int32_t c)
    {
        m_calls.append(QStringLiteral("%1 %2 %3 %4").arg(m_name, hex(m_back), hex(m_base), hex(c)));
    }

  private:
    QStringList& m_calls;
    QString m_name;
    // Start at 0 so that a color that was never set appears in the log as a plain 0 instead of an
    // undefined value.
    int32_t m_back = 0, m_base = 0;
};

// Logs one line for each setter, unlike RecordingCell, so a test can check the order of the eight
// strip settings as well as their values. Colors are written in hexadecimal, modes in decimal and
// flags as 0 or 1.
class RecordingStrip : public QObject
{
    Q_OBJECT
  public:
    explicit RecordingStrip(QStringList& calls) : m_calls(calls) {}
  public Q_SLOTS:
    void setBackColor(int32_t c) { add(QStringLiteral("BackColor %1").arg(hex(c))); }
    void setForeColor(int32_t c) { add(QStringLiteral("ForeColor %1").arg(hex(c))); }
    void setFontMode(int16_t m) { add(QStringLiteral("FontMode %1").arg(m)); }
    void setFontBold(bool b) { add(QStringLiteral("FontBold %1").arg(b)); }
    void setTsugiwaMode(int16_t m) { add(QStringLiteral("TsugiwaMode %1").arg(m)); }
    void setTsugiwaColor(int32_t c) { add(QStringLiteral("TsugiwaColor %1").arg(hex(c))); }
    void setTsugiwaFontMode(int16_t m) { add(QStringLiteral("TsugiwaFontMode %1").arg(m)); }
    void setTsugiwaBold(bool b) { add(QStringLiteral("TsugiwaBold %1").arg(b)); }

  private:
    void add(const QString& call) { m_calls.append(call); }
    QStringList& m_calls;
};

// Records every call as one line of text.
class RecordingTargets : public OptionTargets
{
  public:
    // Declared ahead of the recorders that hold references to it: members are built in declaration
    // order and destroyed in reverse, so the list exists for as long as the recorders do.
    QStringList calls;
    // The backlight that backlightState() reports: 0, 1 or 2 for a Backlight value, anything
    // negative for no selection. Tests set it before SetProp().
    int state = 0;

    RecordingTargets() : m_board(calls), m_strip(calls)
    {
        // Cells are numbered from 1 to 70 and clocks from 0 to 1. The order in which they are
        // added here is the order boardObjects() returns them in, and so fixes where their lines
        // stand in the log.
        for (int cell = 1; cell <= 70; ++cell)
            m_cells.push_back(std::make_unique<RecordingCell>(calls, QStringLiteral("degit %1").arg(cell)));
        for (int clock = 0; clock <= 1; ++clock)
            m_cells.push_back(std::make_unique<RecordingCell>(calls, QStringLiteral("time %1").arg(clock)));
    }

    // Hands out bare pointers; the recorders stay owned by this object. Cells yields 72 objects,
    // the 70 fare cells and then the two clocks, Strip yields one, and any other target gets the
    // board recorder.
    std::vector<QObject*> boardObjects(BoardTarget target) override
    {
        switch (target) {
        case BoardTarget::Cells: {
            std::vector<QObject*> cells;
            for (const auto& cell : m_cells)
                cells.push_back(cell.get());
            return cells;
        }
        case BoardTarget::Strip:
            return {&m_strip};
        default:
            return {&m_board};
        }
    }
    void SeirikenNumSet(int16_t scheme, int16_t flag) override
    {
        add(QStringLiteral("numset %1 %2").arg(scheme).arg(flag));
    }
    void setSeiriLabelsColor(int32_t c) override { add(QStringLiteral("labelcolor %1").arg(hex(c))); }
    // Turns a negative state into an empty optional, which is how the dialog learns that no
    // backlight is selected; setPropBacklight() covers that case with -1.
    std::optional<Backlight> backlightState() const override
    {
        return state < 0 ? std::nullopt : std::optional(Backlight(state));
    }
    void applyBacklight(Backlight s) override { add(QStringLiteral("backlight %1").arg(int(s))); }

  private:
    void add(const QString& call) { calls.append(call); }
    RecordingBoard m_board;
    RecordingStrip m_strip;
    // Held through unique_ptr because a QObject can be neither copied nor moved, and because the
    // addresses given out by boardObjects() must not change when the vector grows.
    std::vector<std::unique_ptr<RecordingCell>> m_cells;
};

// Reads the entries in list order. The order matters to the tests because the dialog passes on
// list positions, not texts.
QStringList itemsOf(const QComboBox* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->itemText(i));
    return items;
}

// Builds "1" to the given last number. The entry at index i is i + 1, so in a list of 150 the
// index 149 shows "150"; for 0 the result is empty.
QStringList numbers(int last)
{
    QStringList items;
    for (int i = 1; i <= last; ++i)
        items.append(QString::number(i));
    return items;
}

// Answers every chooser without a modal loop and counts the calls.
struct FakeChoosers
{
    // Any value from 0 up is handed back as the chosen color, so black (0) can be chosen and only
    // negative values mean cancel.
    int32_t color = -1; // -1: cancel
    // An empty string stands for a cancelled chooser, for the file as well as for the folder
    // below, so a new FakeChoosers cancels everything until a test fills in an answer.
    QString file;
    QString folder;
    QDate date; // invalid: cancel
    QByteArray lastFilter;
    QString lastTitle;
    QList<QUrl> opened;
    // Tells whether the date chooser was given a blank record. It has to be noted before the
    // record is overwritten with the answer.
    bool recordWasZero = false;

    // Replaces the dialog's hooks with lambdas that capture this object. It must therefore stay
    // alive and in place as long as a button can still call them. The answers are read at the time
    // of the call, so a test may change them between two clicks.
    void install(frmOption& dialog)
    {
        OptionDialogs& d = dialog.dialogs();
        d.chooseColor = [this](QWidget*, int32_t& c, CustomColorArray& custom) {
            // Written before the cancel check, so the custom color table changes even when no
            // color is chosen. colorChooser() uses this mark to prove that the dialog passes its
            // own table and not a copy.
            custom[3] = 0x123456;
            // Returns 0 for cancel and leaves the color argument untouched; 1 means that the
            // argument holds the new color.
            if (color < 0)
                return 0;
            c = color;
            return 1;
        };
        // Keeps the raw filter bytes and the title for the test to look at, also when the answer
        // is empty, so a cancelled click is enough to check them.
        d.fileDlg = [this](QWidget*, int, const QByteArray& filter, const QString&, const QString& title) {
            lastFilter = filter;
            lastTitle = title;
            return file;
        };
        d.folderDlg = [this](QWidget*, const QString& prompt) {
            lastTitle = prompt;
            return folder;
        };
        d.dateDlg = [this](QWidget*, SystemTime& record) {
            // Looks at the year, month, day and hour as they arrive, before the answer is written
            // into the same record.
            recordWasZero = record.wYear == 0 && record.wMonth == 0 && record.wDay == 0 && record.wHour == 0;
            if (!date.isValid())
                return 0;
            record = systemTimeFromDate(date);
            return 1;
        };
        d.openUrl = [this](const QUrl& url) { opened.append(url); };
    }
};

} // namespace

// Qt Test calls the private slots one after another in the order of declaration. A slot whose name
// ends in _data is not a test itself: it fills the table for the slot of the same name, which then
// runs once for each row.
class TestFrmOption : public QObject
{
    Q_OBJECT
  private Q_SLOTS:
    void windowAndPageButtons();
    void pageCaptions_data();
    void pageCaptions();
    void pageMemoryAndOk();
    void escapeDoesNotClose();
    void okEndsModalShow();
    void check1EnablesItsFrame();
    void check3EnablesItsLists_data();
    void check3EnablesItsLists();
    void check3ZeroAlsoDisablesCountFromZero();
    void option3ShowsStateFrames();
    void previewSwitchShowsBothFrames();
    void listContents_data();
    void listContents();
    void schemeItems();
    void colorDefaults_data();
    void colorDefaults();
    void optionDefaults();
    void optionGroupsAreSeparate();
    void todayInLabel10();
    void setPropOrder();
    void setPropBacklight_data();
    void setPropBacklight();
    void setPropReadsControls();
    void optionsPortReadsControls();
    void greyedBoxesCountAsOff();
    void backlightChoice_data();
    void backlightChoice();
    void browserButton_data();
    void browserButton();
    void folderChooser();
    void fileChoosers_data();
    void fileChoosers();
    void colorChooser();
    void previewColors();
    void dateButton_data();
    void dateButton();
    void pluginButtons();
    void soundSubPanels();
    void wrapButtonLines_data();
    void wrapButtonLines();
    void checkValues_data();
    void checkValues();
};

void TestFrmOption::windowAndPageButtons()
{
    frmOption dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("オプション"));
    QCOMPARE(dialog.size(), QSize(638, 374));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    // The window offers no close button, in line with escapeDoesNotClose(), where close() is
    // refused too.
    QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(dialog.palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(control<QPushButton>(&dialog, "Command4")->text(), QStringLiteral("OK"));
    QCOMPARE(control<QStackedWidget>(&dialog, "pages")->currentIndex(), 0);
}

// Button and page title are separate columns because the button captions contain ideographic
// spaces (U+3000) that mark where the text wraps, while the titles do not. Page 0 has one such
// space in its button caption and none in its title.
void TestFrmOption::pageCaptions_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title");
    QTest::newRow("0") << 0 << QStringLiteral("運賃データと\u3000放送用データ")
                       << QStringLiteral("運賃データと放送用データ");
    QTest::newRow("1") << 1 << QStringLiteral("パネルと整理券番号表示")
                       << QStringLiteral("パネルと整理券番号表示");
    QTest::newRow("2") << 2 << QStringLiteral("デジタル部品と情報用数字")
                       << QStringLiteral("デジタル部品と情報用数字");
    QTest::newRow("3") << 3 << QStringLiteral("停名の設定") << QStringLiteral("停名の設定");
    QTest::newRow("4") << 4 << QStringLiteral("サウンド")
                       << QStringLiteral(
                              "サウンド（鳴らさなくてもいい項目にはファイル名を入れないで下さい）");
    QTest::newRow("5") << 5 << QStringLiteral("\u3000\u3000整理券\u3000\u3000\u3000プレビュー")
                       << QStringLiteral("整理券プレビュー");
}

void TestFrmOption::pageCaptions()
{
    QFETCH(int, page);
    QFETCH(QString, button);
    QFETCH(QString, title);
    frmOption dialog;
    QCOMPARE(control<QPushButton>(&dialog, "Option1", page)->text(), button);
    control<QPushButton>(&dialog, "Option1", page)->click();
    QCOMPARE(control<QStackedWidget>(&dialog, "pages")->currentIndex(), page);
    const auto* stack = dialog.findChild<QStackedWidget*>();
    const auto* shown = qobject_cast<QGroupBox*>(stack->currentWidget());
    QVERIFY(shown);
    QCOMPARE(shown->title(), title);
    // Checks the whole row of six buttons, since a page change has to release the old button as
    // well as press the new one.
    for (int other = 0; other < 6; ++other)
        QCOMPARE(control<QPushButton>(&dialog, "Option1", other)->isChecked(), other == page);
}

// Hiding through OK must send optionsApplied once and must not reset the dialog: the page open at
// that time, 4 here, is still current and its button still checked when the dialog is shown again.
void TestFrmOption::pageMemoryAndOk()
{
    frmOption dialog;
    QSignalSpy applied(&dialog, &frmOption::optionsApplied);
    dialog.show();
    control<QPushButton>(&dialog, "Option1", 4)->click();
    control<QPushButton>(&dialog, "Command4")->click();
    QVERIFY(dialog.isHidden());
    QCOMPARE(applied.count(), 1);
    dialog.show();
    QCOMPARE(control<QStackedWidget>(&dialog, "pages")->currentIndex(), 4);
    QVERIFY(control<QPushButton>(&dialog, "Option1", 4)->isChecked());
}

// In a plain QDialog Escape rejects and hides the dialog. Here it must stay open, and a direct
// close() must report false, which leaves the OK button as the way out that these tests use.
void TestFrmOption::escapeDoesNotClose()
{
    frmOption dialog;
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.close());
    QVERIFY(dialog.isVisible());
}

void TestFrmOption::okEndsModalShow()
{
    frmOption dialog;
    RecordingTargets targets;
    dialog.setTargets(&targets);
    bool wasModal = false;
    // exec() blocks until the dialog is done, so the clicks are queued beforehand. The zero timer
    // fires once the modal event loop is running, and that is also the moment at which isModal()
    // and isVisible() can be checked.
    QTimer::singleShot(0, &dialog, [&] {
        wasModal = dialog.isModal() && dialog.isVisible();
        QTest::keyClick(&dialog, Qt::Key_Escape); // ignored
        control<QPushButton>(&dialog, "Command4")->click();
    });
    dialog.exec();
    QVERIFY(wasModal);
    QVERIFY(dialog.isHidden());
    // The backlight is the last thing SetProp() applies, so this line shows that OK ran through
    // the complete sequence. The 0 is the default state of RecordingTargets.
    QCOMPARE(targets.calls.last(), QStringLiteral("backlight 0"));
}

// Only the frame is switched, and Qt passes the disabled state down to the child widgets, which is
// why the button, the list and the box inside it are checked as well. The second half sets the
// value in code instead of clicking, since the frame has to follow that too.
void TestFrmOption::check1EnablesItsFrame()
{
    frmOption dialog;
    QCOMPARE(checkValue(control<QCheckBox>(&dialog, "Check1")), 1);
    QVERIFY(control<QWidget>(&dialog, "labelFrame")->isEnabled());
    control<QCheckBox>(&dialog, "Check1")->click();
    QVERIFY(!control<QWidget>(&dialog, "labelFrame")->isEnabled());
    QVERIFY(!control<ColorButton>(&dialog, "Command5", 0)->isEnabled());
    QVERIFY(!control<QComboBox>(&dialog, "Combo2")->isEnabled());
    QVERIFY(!control<QCheckBox>(&dialog, "Check2")->isEnabled());
    setCheckValue(control<QCheckBox>(&dialog, "Check1"), 1); // as the settings file does
    QVERIFY(control<QComboBox>(&dialog, "Combo2")->isEnabled());
}

// Box 3 controls two lists because the column setting has two parts: list 3 holds the cell it is
// shown in and list 4 the data column it is read from, as optionsPortReadsControls() shows.
void TestFrmOption::check3EnablesItsLists_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QList<int>>("lists");
    QTest::newRow("position") << 0 << QList<int>{0};
    QTest::newRow("ticket number") << 1 << QList<int>{1};
    QTest::newRow("route") << 2 << QList<int>{2};
    QTest::newRow("column") << 3 << QList<int>{3, 4};
}

void TestFrmOption::check3EnablesItsLists()
{
    QFETCH(int, box);
    QFETCH(QList<int>, lists);
    frmOption dialog;
    // Collects the indexes of the enabled lists, so one comparison proves both that the right
    // lists are on and that the others are off.
    auto enabledLists = [&] {
        QList<int> on;
        for (int i = 0; i < 5; ++i)
            if (control<QComboBox>(&dialog, "Combo4", i)->isEnabled())
                on.append(i);
        return on;
    };
    QCOMPARE(enabledLists(), QList<int>{});
    control<QCheckBox>(&dialog, "Check3", box)->click();
    QCOMPARE(enabledLists(), lists);
    // Check3(4) depends on Check3(0) alone. In the rows for boxes 1 to 3 it has to stay disabled.
    QCOMPARE(control<QCheckBox>(&dialog, "Check3", 4)->isEnabled(), box == 0);
    control<QCheckBox>(&dialog, "Check3", box)->click();
    QCOMPARE(enabledLists(), QList<int>{});
    QVERIFY(!control<QCheckBox>(&dialog, "Check3", 4)->isEnabled());
}

// Check3(4) is clicked three times in all, going from 0 to 1, to 0 and back to 1, without touching
// the list. Switching Check3(0) off then disables both the box and list 0, but the box keeps its
// value 1, so the user's choice is still there when it is enabled again.
void TestFrmOption::check3ZeroAlsoDisablesCountFromZero()
{
    frmOption dialog;
    control<QCheckBox>(&dialog, "Check3", 0)->click();
    control<QCheckBox>(&dialog, "Check3", 4)->click();
    QCOMPARE(checkValue(control<QCheckBox>(&dialog, "Check3", 4)), 1);
    control<QCheckBox>(&dialog, "Check3", 4)->click();
    control<QCheckBox>(&dialog, "Check3", 4)->click();
    QVERIFY(control<QComboBox>(&dialog, "Combo4", 0)->isEnabled()); // Check3(4) enables nothing
    control<QCheckBox>(&dialog, "Check3", 0)->click();
    QVERIFY(!control<QCheckBox>(&dialog, "Check3", 4)->isEnabled());
    QVERIFY(!control<QComboBox>(&dialog, "Combo4", 0)->isEnabled());
    QCOMPARE(checkValue(control<QCheckBox>(&dialog, "Check3", 4)), 1);
}

void TestFrmOption::option3ShowsStateFrames()
{
    frmOption dialog;
    // Uses isHidden() instead of isVisible(): the dialog is never shown in this test, so
    // isVisible() would be false for the frames in both modes, whereas isHidden() reports what the
    // dialog itself set.
    auto frames = [&](bool shown) {
        for (int s = 0; s < 3; ++s) {
            QCOMPARE(!control<QWidget>(&dialog, "pictureFrame", s)->isHidden(), shown);
            QCOMPARE(control<QWidget>(&dialog, "pictureFrame", s)->isEnabled(), shown);
        }
    };
    QVERIFY(control<QRadioButton>(&dialog, "Option3", 0)->isChecked());
    frames(false);
    control<QRadioButton>(&dialog, "Option3", 1)->click();
    frames(true);
    control<QRadioButton>(&dialog, "Option3", 6)->click(); // a per-state option leaves the mode alone
    frames(true);
    control<QRadioButton>(&dialog, "Option3", 0)->click();
    frames(false);
    // Going back to the common mode hides the frames but does not reset the choice made inside
    // them.
    QVERIFY(control<QRadioButton>(&dialog, "Option3", 6)->isChecked());
}

// Hiding the frames must not clear what they hold: the path and the selected date option are set
// while the frames are shown and read again after they are hidden.
void TestFrmOption::previewSwitchShowsBothFrames()
{
    frmOption dialog;
    auto frames = [&](bool shown) {
        for (QWidget* frame :
             {control<QWidget>(&dialog, "pluginFrame"), control<QWidget>(&dialog, "dateFrame")}) {
            QCOMPARE(!frame->isHidden(), shown);
            QCOMPARE(frame->isEnabled(), shown);
        }
    };
    frames(false);
    control<QCheckBox>(&dialog, "chkUseSeiriPrev")->click();
    frames(true);
    control<QLineEdit>(&dialog, "txtSeiriPlgDir")->setText(QStringLiteral("a.4SP"));
    control<QRadioButton>(&dialog, "Option4", 2)->click();
    control<QCheckBox>(&dialog, "chkUseSeiriPrev")->click();
    frames(false);
    QCOMPARE(control<QLineEdit>(&dialog, "txtSeiriPlgDir")->text(), QStringLiteral("a.4SP"));
    QVERIFY(control<QRadioButton>(&dialog, "Option4", 2)->isChecked());
    // The value 2 is the greyed state. It shows the frames, yet usePreview() reads it as off, as
    // greyedBoxesCountAsOff() checks, so the two rules must not be merged into one.
    setCheckValue(control<QCheckBox>(&dialog, "chkUseSeiriPrev"), 2); // any value but 0 shows them
    frames(true);
}

// The last column is the index selected at the start. The number lists begin at 0, that is at "1".
// Combo3, Combo5 and Combo6 begin at -1, with nothing selected, and that -1 is passed on
// unchanged: setPropOrder() expects "FontMode -1" and "TsugiwaMode -1".
void TestFrmOption::listContents_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("selected");
    for (int i = 0; i < 4; ++i)
        QTest::addRow("Combo4(%d)", i) << QStringLiteral("Combo4(%1)").arg(i) << numbers(70) << 0;
    QTest::newRow("Combo4(4)") << QStringLiteral("Combo4(4)") << numbers(150) << 0;
    QTest::newRow("Combo1") << QStringLiteral("Combo1") << numbers(150) << 0;
    QTest::newRow("Combo3") << QStringLiteral("Combo3")
                            << QStringList{QStringLiteral("ゴシック体"), QStringLiteral("明朝体"),
                                           QStringLiteral("漢字はゴシック、それ以外は明朝"),
                                           QStringLiteral("漢字は明朝、それ以外はゴシック"),
                                           QStringLiteral("英数字はゴシック、それ以外は明朝")}
                            << -1;
    QTest::newRow("Combo5") << QStringLiteral("Combo5")
                            << QStringList{QStringLiteral("すべてゴシック体"),
                                           QStringLiteral("「は」だけ明朝体"), QStringLiteral("すべて明朝体"),
                                           QStringLiteral("「は」だけゴシック体")}
                            << -1;
    QTest::newRow("Combo6") << QStringLiteral("Combo6")
                            << QStringList{QStringLiteral("「次は」表示なし"),
                                           QStringLiteral("「次は」を表示（「は」が小さい）"),
                                           QStringLiteral("「次は」を表示（同じ大きさ）")}
                            << -1;
}

void TestFrmOption::listContents()
{
    QFETCH(QString, name);
    QFETCH(QStringList, items);
    QFETCH(int, selected);
    frmOption dialog;
    QComboBox* list = control<QComboBox>(&dialog, name);
    QCOMPARE(itemsOf(list), items);
    QCOMPARE(list->currentIndex(), selected);
}

// The order of the items is part of the contract, because the selected index itself goes to
// SeirikenNumSet() as the scheme. Index 11, the last entry, arrives as "numset 11 ..." in
// setPropReadsControls(). Inserting or sorting items would change the meaning of the index.
void TestFrmOption::schemeItems()
{
    frmOption dialog;
    const QStringList expected = {
        QStringLiteral("1,2,3... 70 （既定の表示）"), QStringLiteral("0,1,2... 69"),
        QStringLiteral("「なし」、1,2... 69"),        QStringLiteral("「なし」、2,3... 70"),
        QStringLiteral("「無券」、1,2... 69"),        QStringLiteral("「無券」、2,3... 70"),
        QStringLiteral("「券なし」、1,2... 69"),      QStringLiteral("「券なし」、2,3... 70"),
        QStringLiteral("「券無し」、1,2... 69"),      QStringLiteral("「券無し」、2,3... 70"),
        QStringLiteral("(無地)、1,2... 69"),          QStringLiteral("(無地)、2,3... 70")};
    QCOMPARE(itemsOf(control<QComboBox>(&dialog, "Combo2")), expected);
    QCOMPARE(control<QComboBox>(&dialog, "Combo2")->currentIndex(), 0);
}

// The control name doubles as the row name, so a failure names the button at once.
void TestFrmOption::colorDefaults_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("color");
    const QList<QPair<const char*, int>> defaults = {
        {"Command5(0)", 0xFFFFFF}, {"Command5(1)", 0xC0FFC0}, {"Command5(2)", 0xC0FFC0},
        {"Command8(0)", 0x808080}, {"Command8(1)", 0x969696}, {"Command8(2)", 0x72D2F8},
        {"Command9(0)", 0x808080}, {"Command9(1)", 0x00FFFF}, {"Command9(2)", 0x00FFFF}};
    for (const auto& [name, color] : defaults)
        QTest::newRow(name) << QString::fromLatin1(name) << color;
}

void TestFrmOption::colorDefaults()
{
    QFETCH(QString, button);
    QFETCH(int, color);
    frmOption dialog;
    const ColorButton* b = control<ColorButton>(&dialog, button);
    QCOMPARE(b->BackColor(), color);
    // The button carries its value only as a color, with no caption.
    QVERIFY(b->text().isEmpty());
}

void TestFrmOption::optionDefaults()
{
    frmOption dialog;
    // The indexes of Option2 form two separate pairs, 0 with 1 and 2 with 3, so two of its buttons
    // are checked at the same time.
    QVERIFY(control<QRadioButton>(&dialog, "Option2", 0)->isChecked() &&
            !control<QRadioButton>(&dialog, "Option2", 1)->isChecked());
    QVERIFY(control<QRadioButton>(&dialog, "Option2", 2)->isChecked() &&
            !control<QRadioButton>(&dialog, "Option2", 3)->isChecked());
    QVERIFY(control<QRadioButton>(&dialog, "Option6", 1)->isChecked() &&
            !control<QRadioButton>(&dialog, "Option6", 0)->isChecked());
    QVERIFY(control<QRadioButton>(&dialog, "Option7", 0)->isChecked() &&
            !control<QRadioButton>(&dialog, "Option7", 1)->isChecked());
    QVERIFY(control<QRadioButton>(&dialog, "Option4", 0)->isChecked());
    // Option3 holds four pairs, 0/1, 7/6, 3/2 and 4/5, and so has four checked buttons at the
    // start. The numbering does not follow the pairs; go by the list in optionGroupsAreSeparate().
    QVERIFY(control<QRadioButton>(&dialog, "Option3", 0)->isChecked() &&
            control<QRadioButton>(&dialog, "Option3", 7)->isChecked() &&
            control<QRadioButton>(&dialog, "Option3", 3)->isChecked() &&
            control<QRadioButton>(&dialog, "Option3", 4)->isChecked());
    QVERIFY(!control<QRadioButton>(&dialog, "Option3", 1)->isChecked() &&
            !control<QRadioButton>(&dialog, "Option3", 2)->isChecked() &&
            !control<QRadioButton>(&dialog, "Option3", 5)->isChecked() &&
            !control<QRadioButton>(&dialog, "Option3", 6)->isChecked());
    QCOMPARE(checkValue(control<QCheckBox>(&dialog, "Check2")), 0);
    QCOMPARE(checkValue(control<QCheckBox>(&dialog, "Check4")), 0);
    QCOMPARE(checkValue(control<QCheckBox>(&dialog, "Check5")), 0);
    QCOMPARE(checkValue(control<QCheckBox>(&dialog, "chkUseSeiriPrev")), 0);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(checkValue(control<QCheckBox>(&dialog, "Check3", i)), 0);
    QVERIFY(control<QPlainTextEdit>(&dialog, "txtPlginComment")->isReadOnly());
    QCOMPARE(control<QPushButton>(&dialog, "Command11")->text(), QStringLiteral("×"));
    QCOMPARE(control<QPushButton>(&dialog, "Command7")->text(), QStringLiteral("日付選択..."));
    QVERIFY(control<QLabel>(&dialog, "Label10")->alignment() & Qt::AlignRight);
}

// Radio buttons that share a parent or a button group switch each other off, so a wrong grouping
// would silently clear another setting. The test checks the buttons one at a time and requires
// that just the members of the same group react.
void TestFrmOption::optionGroupsAreSeparate()
{
    frmOption dialog;
    const QList<QList<QRadioButton*>> groups = {
        {control<QRadioButton>(&dialog, "Option3", 0), control<QRadioButton>(&dialog, "Option3", 1)},
        {control<QRadioButton>(&dialog, "Option3", 7), control<QRadioButton>(&dialog, "Option3", 6)},
        {control<QRadioButton>(&dialog, "Option3", 3), control<QRadioButton>(&dialog, "Option3", 2)},
        {control<QRadioButton>(&dialog, "Option3", 4), control<QRadioButton>(&dialog, "Option3", 5)},
        {control<QRadioButton>(&dialog, "Option2", 0), control<QRadioButton>(&dialog, "Option2", 1)},
        {control<QRadioButton>(&dialog, "Option2", 2), control<QRadioButton>(&dialog, "Option2", 3)},
        {control<QRadioButton>(&dialog, "Option6", 0), control<QRadioButton>(&dialog, "Option6", 1)},
        {control<QRadioButton>(&dialog, "Option7", 0), control<QRadioButton>(&dialog, "Option7", 1)},
        {control<QRadioButton>(&dialog, "Option4", 0), control<QRadioButton>(&dialog, "Option4", 1),
         control<QRadioButton>(&dialog, "Option4", 2)}};
    const QList<QRadioButton*> all = dialog.findChildren<QRadioButton*>();
    // Guards the table above: eight pairs and one group of three make 19. A radio button added to
    // the dialog without being listed here fails the test at this line.
    QCOMPARE(all.size(), 19);
    for (const auto& group : groups) {
        for (QRadioButton* member : group) {
            // The state is taken anew for each button, because the rounds before it have already
            // changed the selection in their own groups.
            QHash<QRadioButton*, bool> before;
            for (QRadioButton* r : all)
                before.insert(r, r->isChecked());
            member->setChecked(true);
            for (QRadioButton* r : all) {
                if (group.contains(r))
                    QCOMPARE(r->isChecked(), r == member);
                else
                    QCOMPARE(r->isChecked(), before.value(r));
            }
        }
    }
}

void TestFrmOption::todayInLabel10()
{
    // The date is read before the dialog is built and again in the comparison, so the test also
    // passes when midnight falls in between.
    const QDate before = QDate::currentDate();
    frmOption dialog;
    const QString text = control<QLabel>(&dialog, "Label10")->text();
    QVERIFY(text == before.toString(QStringLiteral("yyyy/MM/dd")) ||
            text == QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
    // Four, two and two digits with two slashes give 10 characters, which rules out a month or day
    // without its leading zero.
    QCOMPARE(text.size(), 10);
}

// Compares the complete log for the default settings, so a missing, extra or reordered call fails.
// It makes 84 lines: 3 for the labels, 70 cells, 2 clocks, 8 for the strip and 1 for the
// backlight. Later tests rely on these positions when they pick single lines by index.
void TestFrmOption::setPropOrder()
{
    frmOption dialog;
    RecordingTargets targets;
    dialog.SetProp(); // no targets yet: nothing to do, no crash
    dialog.setTargets(&targets);
    dialog.SetProp();

    QStringList expected = {QStringLiteral("visible 1"), QStringLiteral("numset 0 0"),
                            QStringLiteral("labelcolor ffffff")};
    for (int cell = 1; cell <= 70; ++cell)
        expected.append(QStringLiteral("degit %1 808080 969696 72d2f8").arg(cell));
    expected += {QStringLiteral("time 0 808080 969696 72d2f8"),
                 QStringLiteral("time 1 808080 969696 72d2f8"),
                 QStringLiteral("BackColor 808080"),
                 QStringLiteral("ForeColor ffff"),
                 QStringLiteral("FontMode -1"),
                 QStringLiteral("FontBold 0"),
                 QStringLiteral("TsugiwaMode -1"),
                 QStringLiteral("TsugiwaColor ffff"),
                 QStringLiteral("TsugiwaFontMode -1"),
                 QStringLiteral("TsugiwaBold 0"),
                 QStringLiteral("backlight 0")};
    QCOMPARE(targets.calls, expected);
}

// The last row covers no selected backlight: the label color becomes 0 instead of one of the
// button colors, and state 2 is applied.
void TestFrmOption::setPropBacklight_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("color");
    QTest::addColumn<int>("applied");
    QTest::newRow("OFF") << 0 << QStringLiteral("labelcolor 1") << 0;
    QTest::newRow("ON1") << 1 << QStringLiteral("labelcolor 2") << 1;
    QTest::newRow("ON2") << 2 << QStringLiteral("labelcolor 3") << 2;
    QTest::newRow("none selected") << -1 << QStringLiteral("labelcolor 0") << 2;
}

void TestFrmOption::setPropBacklight()
{
    QFETCH(int, state);
    QFETCH(QString, color);
    QFETCH(int, applied);
    frmOption dialog;
    // Gives the three buttons the colors 1, 2 and 3, so the logged color tells which button was
    // read: state 1 must produce "labelcolor 2".
    for (int i = 0; i < 3; ++i)
        control<ColorButton>(&dialog, "Command5", i)->setBackColor(i + 1);
    RecordingTargets targets;
    targets.state = state;
    dialog.setTargets(&targets);
    dialog.SetProp();
    // Index 2 is the label color, after the visibility and the numbering, and the backlight comes
    // last. The color must already match the state that is applied at the end.
    QCOMPARE(targets.calls.at(2), color);
    QCOMPARE(targets.calls.last(), QStringLiteral("backlight %1").arg(applied));
}

// Gives the controls values that differ from their defaults and from one another, so two settings
// that were swapped would be noticed.
void TestFrmOption::setPropReadsControls()
{
    frmOption dialog;
    // Check1 starts at 1, so this click clears it and disables labelFrame. The scheme and the flag
    // inside it are still read, as "numset 11 1" shows next to "visible 0": being disabled does
    // not make a control count as unset.
    control<QCheckBox>(&dialog, "Check1")->click();
    control<QComboBox>(&dialog, "Combo2")->setCurrentIndex(11);
    control<QCheckBox>(&dialog, "Check2")->setEnabled(true);
    setCheckValue(control<QCheckBox>(&dialog, "Check2"), 1);
    control<ColorButton>(&dialog, "Command8", 0)->setBackColor(0x010101);
    control<ColorButton>(&dialog, "Command8", 1)->setBackColor(0x020202);
    control<ColorButton>(&dialog, "Command8", 2)->setBackColor(0x030303);
    control<ColorButton>(&dialog, "Command9", 0)->setBackColor(0x0000AA);
    control<ColorButton>(&dialog, "Command9", 1)->setBackColor(0x00BB00);
    control<ColorButton>(&dialog, "Command9", 2)->setBackColor(0xCC0000);
    control<QComboBox>(&dialog, "Combo3")->setCurrentIndex(4);
    setCheckValue(control<QCheckBox>(&dialog, "Check4"), 1);
    control<QComboBox>(&dialog, "Combo6")->setCurrentIndex(2);
    control<QComboBox>(&dialog, "Combo5")->setCurrentIndex(3);
    setCheckValue(control<QCheckBox>(&dialog, "Check5"), 2); // greyed counts as off

    RecordingTargets targets;
    dialog.setTargets(&targets);
    dialog.SetProp();
    QCOMPARE(targets.calls.at(0), QStringLiteral("visible 0"));
    QCOMPARE(targets.calls.at(1), QStringLiteral("numset 11 1"));
    QCOMPARE(targets.calls.at(3), QStringLiteral("degit 1 10101 20202 30303"));
    // Fare cell n stands at index n + 2, after the three label lines, so cell 70 is at 72 and the
    // clocks follow at 73 and 74.
    QCOMPARE(targets.calls.at(72), QStringLiteral("degit 70 10101 20202 30303"));
    QCOMPARE(targets.calls.at(74), QStringLiteral("time 1 10101 20202 30303"));
    // The strip takes the eight lines from index 75 to 82. FontBold comes from a checked box and
    // is 1, while TsugiwaBold comes from the greyed one and is 0.
    QCOMPARE(targets.calls.mid(75, 8),
             (QStringList{QStringLiteral("BackColor aa"), QStringLiteral("ForeColor bb00"),
                          QStringLiteral("FontMode 4"), QStringLiteral("FontBold 1"),
                          QStringLiteral("TsugiwaMode 2"), QStringLiteral("TsugiwaColor cc0000"),
                          QStringLiteral("TsugiwaFontMode 3"), QStringLiteral("TsugiwaBold 0")}));

    // OK applies the same way.
    targets.calls.clear();
    dialog.show();
    control<QPushButton>(&dialog, "Command4")->click();
    // The log was cleared just before, so 84 lines mean that OK ran the full sequence exactly once
    // and not a second time on hiding.
    QCOMPARE(targets.calls.size(), 84);
    QCOMPARE(targets.calls.at(0), QStringLiteral("visible 0"));
}

// The port is a view of the dialog itself, not a snapshot. The same reference is used before and
// after the controls change and must return the current values without OK being pressed.
void TestFrmOption::optionsPortReadsControls()
{
    frmOption dialog;
    const OptionsPort& port = dialog;
    QCOMPARE(port.ticketDate(), TicketDate::EachPrint);
    QVERIFY(port.stepSoundAlways());
    QVERIFY(!port.stepSoundSync());
    // Follows the index of Combo6, so -1 means that nothing is selected; index 1 gives 1 further
    // down.
    QCOMPARE(port.tsugiwaOption(), -1);

    control<QLineEdit>(&dialog, "Text2", 0)->setText(QStringLiteral("/data/fares"));
    control<QLineEdit>(&dialog, "Text2", 1)->setText(QStringLiteral("/data/tp"));
    // Numbers the texts by their box, so the file name shows where a value came from. The boxes in
    // use are 0 for the route, 1 for the key, 3 for the sound before an announcement with 4 to 6
    // for its flags, and 7 for the step sound with 8 to 10 for its flags.
    for (int n = 0; n < 11; ++n)
        control<QLineEdit>(&dialog, "txtSelectSound", n)->setText(QStringLiteral("s%1.wav").arg(n));
    control<QRadioButton>(&dialog, "Option2", 1)->click();
    control<QRadioButton>(&dialog, "Option6", 0)->click();
    control<QComboBox>(&dialog, "Combo1")->setCurrentIndex(149);
    control<QCheckBox>(&dialog, "Check3", 1)->click();
    control<QCheckBox>(&dialog, "Check3", 3)->click();
    control<QComboBox>(&dialog, "Combo4", 1)->setCurrentIndex(69);
    control<QComboBox>(&dialog, "Combo4", 4)->setCurrentIndex(4);
    control<QCheckBox>(&dialog, "chkUseSeiriPrev")->click();
    control<QRadioButton>(&dialog, "Option4", 2)->click();
    control<QLabel>(&dialog, "Label10")->setText(QStringLiteral("2024/03/05"));
    control<QLineEdit>(&dialog, "txtSeiriPlgDir")->setText(QStringLiteral("/p/t.4SP"));
    control<QComboBox>(&dialog, "Combo6")->setCurrentIndex(1);

    QCOMPARE(port.fareFolder(), QStringLiteral("/data/fares"));
    QCOMPARE(port.announcementFolder(), QStringLiteral("/data/tp"));
    QCOMPARE(port.consoleSound(ConsoleSound::Route), QStringLiteral("s0.wav"));
    QCOMPARE(port.consoleSound(ConsoleSound::Key), QStringLiteral("s1.wav"));
    QCOMPARE(port.stepSound(), QStringLiteral("s7.wav"));
    QCOMPARE(dialog.preSound(), QStringLiteral("s3.wav"));
    for (int flag = 1; flag <= 3; ++flag) {
        // Flags count from 1 and are added to the index of the general sound: flag 2 reads box 9
        // for the step sound and box 5 for the sound before it.
        QCOMPARE(port.stepSoundForFlag(flag), QStringLiteral("s%1.wav").arg(7 + flag));
        QCOMPARE(dialog.preSoundForFlag(flag), QStringLiteral("s%1.wav").arg(3 + flag));
    }
    // Outside 1 to 3 the result is a null string, not merely an empty one, so a caller can tell an
    // invalid flag from a box that was left blank.
    for (int flag : {0, 4, -1}) {
        QVERIFY(port.stepSoundForFlag(flag).isNull());
        QVERIFY(dialog.preSoundForFlag(flag).isNull());
    }
    QVERIFY(!port.stepSoundAlways());
    QVERIFY(port.stepSoundSync());
    // Lists start at index 0 but columns and cells count from 1, so index 149 reads as 150. The
    // same step turns index 69 into cell 70 and index 4 into data column 5 below.
    QCOMPARE(port.stepFlagColumn(), 150);
    const bool shown[4] = {false, true, false, true};
    // The cell is reported whether or not the digit is shown: digits 0 and 2 are off and still
    // give 1, the first entry of their lists.
    const int cells[4] = {1, 70, 1, 1};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(port.infoDigitShown(InfoDigit(i)), shown[i]);
        QCOMPARE(port.infoDigitCell(InfoDigit(i)), cells[i]);
    }
    QVERIFY(!port.positionFromZero());
    QCOMPARE(port.infoDataColumn(), 5);
    QCOMPARE(port.ticketDate(), TicketDate::Fixed);
    // The fixed date is the text of the label, returned as it stands, so the label is where this
    // setting is stored.
    QCOMPARE(port.fixedDate(), QStringLiteral("2024/03/05"));
    QVERIFY(port.usePreview());
    QCOMPARE(port.pluginPath(), QStringLiteral("/p/t.4SP"));
    QCOMPARE(port.tsugiwaOption(), 1);

    control<QRadioButton>(&dialog, "Option4", 1)->click();
    QCOMPARE(port.ticketDate(), TicketDate::AtReset);
    // Check3(0) was never switched on here, so Check3(4) is disabled, yet its value still counts
    // for positionFromZero().
    setCheckValue(control<QCheckBox>(&dialog, "Check3", 4), 1);
    QVERIFY(port.positionFromZero());
}

// The value 2 is the partly checked state that setCheckValue() can set. Only a value of exactly 1
// counts as on, so a plain test for nonzero would be wrong here.
void TestFrmOption::greyedBoxesCountAsOff()
{
    frmOption dialog;
    const OptionsPort& port = dialog;
    for (QCheckBox* box : {control<QCheckBox>(&dialog, "Check3", 0), control<QCheckBox>(&dialog, "Check3", 4),
                           control<QCheckBox>(&dialog, "chkUseSeiriPrev")})
        setCheckValue(box, 2);
    QVERIFY(!port.infoDigitShown(InfoDigit::Position));
    QVERIFY(!port.positionFromZero());
    QVERIFY(!port.usePreview());
}

// The option that selects the user's own picture does not follow the order of the states: OFF uses
// Option3(6), ON1 Option3(2) and ON2 Option3(5).
void TestFrmOption::backlightChoice_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("userOption");
    QTest::newRow("OFF") << 0 << 6;
    QTest::newRow("ON1") << 1 << 2;
    QTest::newRow("ON2") << 2 << 5;
}

void TestFrmOption::backlightChoice()
{
    QFETCH(int, state);
    QFETCH(int, userOption);
    frmOption dialog;
    for (int s = 0; s < 3; ++s) {
        // Colors 0x100 to 0x102 and numbered file names make the states distinguishable; state 2
        // must return 0x102 and "panel2.bmp".
        control<ColorButton>(&dialog, "Command5", s)->setBackColor(0x100 + s);
        control<QLineEdit>(&dialog, "txtSelectPanel", s)->setText(QStringLiteral("panel%1.bmp").arg(s));
    }
    BacklightChoice choice = dialog.backlightChoice(Backlight(state));
    QCOMPARE(choice.labelColor, 0x100 + state);
    QCOMPARE(choice.picturePath, QStringLiteral("panel%1.bmp").arg(state));
    // The path is filled in even though neither flag is set, so a caller has to look at the flags
    // and must not take a path as a sign that the picture is wanted.
    QVERIFY(!choice.individual);
    QVERIFY(!choice.userPicture);

    // The individual mode comes first: until then the state frames are disabled, and Qt ignores
    // click() on a button in a disabled frame.
    control<QRadioButton>(&dialog, "Option3", 1)->click();
    control<QRadioButton>(&dialog, "Option3", userOption)->click();
    choice = dialog.backlightChoice(Backlight(state));
    QVERIFY(choice.individual);
    QVERIFY(choice.userPicture);
    // One state's picture option must not carry over to the other two.
    for (int other = 0; other < 3; ++other)
        if (other != state)
            QVERIFY(!dialog.backlightChoice(Backlight(other)).userPicture);
}

// Only the path of an existing folder may be opened. The remaining rows do nothing, including the
// path of a real file and a text that looks like a command.
void TestFrmOption::browserButton_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("opens");
    QTest::newRow("existing folder") << QStringLiteral("folder") << true;
    QTest::newRow("a file") << QStringLiteral("file") << false;
    QTest::newRow("missing") << QStringLiteral("missing") << false;
    QTest::newRow("empty") << QStringLiteral("empty") << false;
    QTest::newRow("program-like text") << QStringLiteral("command") << false;
}

void TestFrmOption::browserButton()
{
    QFETCH(QString, kind);
    QFETCH(bool, opens);
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    QFile file(temp.filePath(QStringLiteral("x.hy3")));
    // Opening for writing creates the file on disk, so that the "file" row tests something that
    // exists but is not a folder.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QHash<QString, QString> texts = {
        {QStringLiteral("folder"), temp.path()},
        {QStringLiteral("file"), file.fileName()},
        {QStringLiteral("missing"), temp.filePath(QStringLiteral("nothing"))},
        {QStringLiteral("empty"), QString()},
        {QStringLiteral("command"), QStringLiteral("xdg-open /")}};
    // Both path rows are tried with a new dialog each time, pairing Text2(row) with
    // Command10(row).
    for (int row = 0; row < 2; ++row) {
        frmOption dialog;
        FakeChoosers fake;
        fake.install(dialog);
        control<QLineEdit>(&dialog, "Text2", row)->setText(texts.value(kind));
        control<QPushButton>(&dialog, "Command10", row)->click();
        QCOMPARE(fake.opened.size(), opens ? 1 : 0);
        if (opens)
            QCOMPARE(fake.opened.first(), QUrl::fromLocalFile(temp.path()));
    }
}

// The first click meets an empty answer and must leave "/old" alone; the second takes "/new" into
// its own row and leaves the other row empty.
void TestFrmOption::folderChooser()
{
    for (int row = 0; row < 2; ++row) {
        frmOption dialog;
        FakeChoosers fake;
        fake.install(dialog);
        control<QLineEdit>(&dialog, "Text2", row)->setText(QStringLiteral("/old"));
        control<QPushButton>(&dialog, "Command3", row)->click();
        QCOMPARE(fake.lastTitle, QStringLiteral("フォルダーを選択してください"));
        QCOMPARE(control<QLineEdit>(&dialog, "Text2", row)->text(), QStringLiteral("/old"));
        fake.folder = QStringLiteral("/new");
        control<QPushButton>(&dialog, "Command3", row)->click();
        QCOMPARE(control<QLineEdit>(&dialog, "Text2", row)->text(), QStringLiteral("/new"));
        QCOMPARE(control<QLineEdit>(&dialog, "Text2", 1 - row)->text(), QString());
        // The argument plays no part in the result: the chooser's answer comes back whatever text
        // is passed in.
        QCOMPARE(dialog.GetPathString(QStringLiteral("/ignored")), QStringLiteral("/new"));
    }
}

// Eight rows cover five of the eleven sound buttons and all three panel buttons. Both kinds run
// through the same test, which tells them apart by the first column.
void TestFrmOption::fileChoosers_data()
{
    QTest::addColumn<QString>("chooser");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("filters");
    QTest::addColumn<QString>("title");
    const QStringList sounds = {QStringLiteral("Waveサウンド(*.wav)"), QStringLiteral("MIDIサウンド(*.mid)")};
    const QStringList pictures = {QStringLiteral("ビットマップ(*.bmp)"), QStringLiteral("GIF画像(*.gif)"),
                                  QStringLiteral("JPEG画像(*.jpg)")};
    for (int n : {0, 1, 3, 7, 10})
        QTest::addRow("sound %d", n) << QStringLiteral("sound") << n << sounds
                                     << QStringLiteral("サウンドの選択");
    for (int i = 0; i < 3; ++i)
        QTest::addRow("panel %d", i) << QStringLiteral("panel") << i << pictures
                                     << QStringLiteral("パネル画像の選択");
}

void TestFrmOption::fileChoosers()
{
    QFETCH(QString, chooser);
    QFETCH(int, index);
    QFETCH(QStringList, filters);
    QFETCH(QString, title);
    frmOption dialog;
    FakeChoosers fake;
    fake.install(dialog);
    const bool sound = chooser == QStringLiteral("sound");
    QPushButton* button = sound ? control<QPushButton>(&dialog, "cmdSelectSound", index)
                                : control<QPushButton>(&dialog, "Command6", index);
    QLineEdit* box = sound ? control<QLineEdit>(&dialog, "txtSelectSound", index)
                           : control<QLineEdit>(&dialog, "txtSelectPanel", index);
    box->setText(QStringLiteral("kept"));
    control<QRadioButton>(&dialog, "Option3", 1)
        ->click(); // the panel choosers work only in the individual mode
    QVERIFY(button->isEnabled());

    button->click(); // cancelled
    // The filter is one byte array with NUL characters between its parts, so it is split into
    // readable names before it is compared.
    QCOMPARE(Nb3NameFilters(fake.lastFilter), filters);
    // Two NUL bytes must close the array, because a reader finds the end of such a list by the
    // empty entry.
    QVERIFY(fake.lastFilter.endsWith(QByteArray(2, '\0')));
    QCOMPARE(fake.lastTitle, title);
    QCOMPARE(box->text(), QStringLiteral("kept"));

    fake.file = QStringLiteral("/chosen/file");
    button->click();
    QCOMPARE(box->text(), QStringLiteral("/chosen/file"));
}

void TestFrmOption::colorChooser()
{
    frmOption dialog;
    FakeChoosers fake;
    fake.install(dialog);
    control<ColorButton>(&dialog, "Command9", 1)->click(); // cancelled
    QCOMPARE(control<ColorButton>(&dialog, "Command9", 1)->BackColor(), 0x00FFFF);
    QCOMPARE(dialog.customColors().colors()[3], 0x123456); // the table goes to the chooser
    fake.color = 0x445566;
    control<ColorButton>(&dialog, "Command5", 2)->click();
    QCOMPARE(control<ColorButton>(&dialog, "Command5", 2)->BackColor(), 0x445566);
    // The neighbouring button keeps its default 0xC0FFC0, so the choice went to the clicked button
    // and not to the whole group.
    QCOMPARE(control<ColorButton>(&dialog, "Command5", 1)->BackColor(), 0xC0FFC0);
    control<ColorButton>(&dialog, "Command9", 0)->click();
    QCOMPARE(control<ColorButton>(&dialog, "Command9", 0)->BackColor(), 0x445566);
}

// The signal carries the three Command8 colors in index order, taken from the buttons after the
// choice. Targets are attached on purpose: only then does an empty log prove that choosing a color
// does not reach the board.
void TestFrmOption::previewColors()
{
    frmOption dialog;
    FakeChoosers fake;
    fake.install(dialog);
    RecordingTargets targets;
    dialog.setTargets(&targets);
    QSignalSpy spy(&dialog, &frmOption::previewColorsChanged);
    fake.color = 0x0A0B0C;
    control<ColorButton>(&dialog, "Command8", 1)->click();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<int32_t>(), 0x808080);
    QCOMPARE(spy.at(0).at(1).value<int32_t>(), 0x0A0B0C);
    QCOMPARE(spy.at(0).at(2).value<int32_t>(), 0x72D2F8);
    QVERIFY(targets.calls.isEmpty()); // the board only after OK

    fake.color = -1;
    control<ColorButton>(&dialog, "Command8", 2)->click();
    // The signal is sent after a cancelled chooser too, with unchanged colors, so receivers must
    // accept a repeat of the same values.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(2).value<int32_t>(), 0x72D2F8);
    QCOMPARE(control<ColorButton>(&dialog, "Command8", 2)->BackColor(), 0x72D2F8);
}

void TestFrmOption::dateButton_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    QTest::newRow("padded") << QDate(2024, 3, 5) << QStringLiteral("2024/03/05");
    QTest::newRow("two digits") << QDate(1999, 12, 31) << QStringLiteral("1999/12/31");
    // An invalid QDate makes the fake report cancel, and the label must keep the text it had.
    QTest::newRow("cancelled") << QDate() << QStringLiteral("keep");
}

void TestFrmOption::dateButton()
{
    QFETCH(QDate, date);
    QFETCH(QString, text);
    frmOption dialog;
    FakeChoosers fake;
    fake.install(dialog);
    fake.date = date;
    control<QLabel>(&dialog, "Label10")->setText(QStringLiteral("keep"));
    // The button works only while the preview is switched on, which is why the box is clicked
    // before the button.
    QVERIFY(!control<QPushButton>(&dialog, "Command7")->isEnabled());
    control<QCheckBox>(&dialog, "chkUseSeiriPrev")->click();
    control<QPushButton>(&dialog, "Command7")->click();
    QVERIFY(fake.recordWasZero);
    QCOMPARE(control<QLabel>(&dialog, "Label10")->text(), text);
}

void TestFrmOption::pluginButtons()
{
    frmOption dialog;
    FakeChoosers fake;
    fake.install(dialog);
    // Switches on the frames first, as the plug-in controls are hidden and disabled until then.
    control<QCheckBox>(&dialog, "chkUseSeiriPrev")->click();
    control<QPushButton>(&dialog, "Command1")->click(); // cancelled
    QCOMPARE(fake.lastTitle, QStringLiteral("プラグインの選択"));
    QCOMPARE(Nb3NameFilters(fake.lastFilter), QStringList{QStringLiteral("整理券プラグイン(*.4SP)")});
    QCOMPARE(control<QLineEdit>(&dialog, "txtSeiriPlgDir")->text(), QString());

    control<QLineEdit>(&dialog, "txtSeiriPlgDir")->setText(QStringLiteral("/p/ticket.4SP"));
    // The list and the remarks are filled by hand, so no plug-in has to be loaded to test that
    // Command11 clears the path, the list and the remarks together.
    control<QListWidget>(&dialog, "List1")
        ->addItems({QStringLiteral("日付の印字 ---> 可能"), QStringLiteral("時刻の印字 ---> 不可")});
    control<QPlainTextEdit>(&dialog, "txtPlginComment")->setPlainText(QStringLiteral("remarks"));
    control<QPushButton>(&dialog, "Command11")->click();
    QCOMPARE(control<QLineEdit>(&dialog, "txtSeiriPlgDir")->text(), QString());
    QCOMPARE(control<QListWidget>(&dialog, "List1")->count(), 0);
    QCOMPARE(control<QPlainTextEdit>(&dialog, "txtPlginComment")->toPlainText(), QString());
}

// The index of an Option5 button is also the index of its panel, and the dialog starts with panel
// 1, not 0.
void TestFrmOption::soundSubPanels()
{
    frmOption dialog;
    QCOMPARE(control<QStackedWidget>(&dialog, "soundSubPanels")->currentIndex(), 1);
    QVERIFY(control<QPushButton>(&dialog, "Option5", 1)->isChecked());
    control<QPushButton>(&dialog, "Option5", 0)->click();
    QCOMPARE(control<QStackedWidget>(&dialog, "soundSubPanels")->currentIndex(), 0);
    QVERIFY(!control<QPushButton>(&dialog, "Option5", 1)->isChecked());
    control<QPushButton>(&dialog, "Option5", 1)->click();
    QCOMPARE(control<QStackedWidget>(&dialog, "soundSubPanels")->currentIndex(), 1);
    QCOMPARE(control<QPushButton>(&dialog, "Option5", 0)->text(), QStringLiteral("放送前のサウンド..."));
    QCOMPARE(control<QPushButton>(&dialog, "Option5", 1)->text(),
             QStringLiteral("送り・戻し時のサウンド..."));
}

// A run of ideographic spaces becomes a single line break, and a run at the start is dropped: two
// leading spaces and three in the middle give just two lines. Text without such spaces is returned
// unchanged. The button's text() still holds the raw caption, as pageCaptions() expects.
void TestFrmOption::wrapButtonLines_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");
    QTest::newRow("one space") << QStringLiteral("運賃データと\u3000放送用データ")
                               << QStringLiteral("運賃データと\n放送用データ");
    QTest::newRow("leading runs") << QStringLiteral("\u3000\u3000整理券\u3000\u3000\u3000プレビュー")
                                  << QStringLiteral("整理券\nプレビュー");
    QTest::newRow("none") << QStringLiteral("サウンド") << QStringLiteral("サウンド");
}

void TestFrmOption::wrapButtonLines()
{
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    QCOMPARE(WrapButton::displayText(caption), shown);
}

void TestFrmOption::checkValues_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("read");
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("2") << 2 << 2;
    // Values other than 0, 1 and 2 fall back to 0, so 5 leaves the box unchecked.
    QTest::newRow("out of range") << 5 << 0;
}

void TestFrmOption::checkValues()
{
    QFETCH(int, value);
    QFETCH(int, read);
    QCheckBox box;
    setCheckValue(&box, value);
    QCOMPARE(checkValue(&box), read);
    // Qt turns on the tristate mode when a box is set to partly checked. After the row with 2,
    // setting 1 must turn it off again, or the user's next clicks would also step through the
    // greyed state.
    setCheckValue(&box, 1);
    QCOMPARE(checkValue(&box), 1);
    QVERIFY(!box.isTristate());
}

// Creates the main function with an application object and runs the slots. The moc file is
// included below because the classes that use Q_OBJECT are defined in this source file and not in
// a header.
QTEST_MAIN(TestFrmOption)
#include "tst_frmoption.moc"
