/*
 * Drives a whole EditorWindow inside this process, by its actions, by typing into cells and by
 * calls on the model, and compares the model, the window's state and the files on disk with routes
 * that makeStops builds. Except for the help test, each uses a Rig, whose fake hooks give answers
 * set in advance and keep the warnings for the test to read. Routes are written into the shared
 * folder m_dir before they are opened. Saved ones can be read back by loadLikeTheSimulator, which
 * does not go through the window. No catalog is installed here, so the expected messages are
 * Japanese.
 */
#include "fakeeditorhooks.h"
#include "routefixture.h"

#include "editor/editorwindow.h"
#include "editor/faretablemodel.h"
#include "editor/faretableview.h"
#include "editor/stoppreview.h"

#include "controls/chimeictl_dx.h"
#include "controls/m_degit.h"
#include "core/routecsv.h"
#include "core/routetable.h"
#include "help/helpwindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using Model = FareTableModel;

int fareColumn(int ticket)
{
    // Tickets count from 1 and columns from 0. With four columns before the fares, ticket 1 is
    // column 4 and ticket 70 is column 73.
    return Model::FirstFareColumn + ticket - 1;
}

// Reads a fare file as the simulator's reset does.
std::vector<StopRecord> loadLikeTheSimulator(const QString& path, RouteTable* table)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // An unreadable count becomes 0 and is refused with the other counts the table cannot hold.
    // Every failure gives an empty list.
    const int count = RouteFile::readCount(file).value_or(0);
    if (count <= 0 || count > RouteTable::RowCount)
        return {};
    const RouteFile::Records records = RouteFile::readRecords(file, count);
    if (records.truncatedAt)
        return {};
    // Reached only when all records were read whole, so the table is left as it was on a failure.
    table->fill(records.stops);
    return records.stops;
}

// Types into the cell's editor and presses Enter.
void typeInto(QAbstractItemView* view, const QModelIndex& index, const QString& text)
{
    // The view to pass is the one that shows the column: the frozen view for the first columns,
    // the table itself for the fares. The cell's editor is then found as a child of that view's
    // viewport.
    view->setCurrentIndex(index);
    view->edit(index);
    auto* editor = view->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    // With the old text selected, what is typed replaces it and is not added to it.
    editor->selectAll();
    // Key clicks carry Latin-1 only; other text arrives as an input method would put it.
    bool latin = true;
    // One character beyond ASCII is enough to insert the whole text: "450" is typed key by key,
    // "市役所前" goes in at once.
    for (QChar c : text)
        latin = latin && c.unicode() < 0x80;
    if (latin)
        QTest::keyClicks(editor, text);
    else
        editor->insert(text);
    // The pointer turns null when the editor is deleted. Waiting for that keeps a following call
    // from finding the old editor still in the viewport.
    const QPointer<QLineEdit> open(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits and closes the editor from its event queue.
    QTRY_VERIFY(open.isNull());
}

// The order of the members matters: the window holds on to the hooks, so they are built before it
// and destroyed after it.
struct Rig
{
    FakeEditorHooks hooks;
    EditorWindow window{hooks};
};

} // namespace

class TestEditorWindow : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase();
    void openShowsTheRouteAndItsPreview();
    void openRefusals_data();
    void openRefusals();
    void editThroughTheViewWithUndoAndRedo();
    void refusedEditsAreNamedAtTheCell_data();
    void refusedEditsAreNamedAtTheCell();
    void stopCommandsUndoToTheOriginal();
    void copyAndPasteThroughTheClipboard();
    void frozenColumnsStayWhileScrolling();
    void keysCrossIntoAndOutOfTheFrozenColumns();
    void savedFileLoadsInTheSimulator();
    void saveRefusals_data();
    void saveRefusals();
    void csvRoundTrip();
    void timesOpenEditAndSave();
    void everyTripOfTheFileIsKeptWhenTheFirstIsSaved();
    void badTimetableOpensWithoutTimes_data();
    void badTimetableOpensWithoutTimes();
    void routeWithoutStopsIsNotSaved();
    void unsavedChangesAreAskedAbout_data();
    void unsavedChangesAreAskedAbout();
    void f1OpensTheHelp();

  private:
    QString writeRoute(const QString& name, const std::vector<StopRecord>& stops);

    QTemporaryDir m_dir;
};

void TestEditorWindow::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Set before any window is made, so that the tests stay clear of the user's own config folder.
    qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
}

QString TestEditorWindow::writeRoute(const QString& name, const std::vector<StopRecord>& stops)
{
    // Gives the full path of the file, or an empty string when it could not be written.
    const QString path = m_dir.filePath(name);
    if (!writeBytes(path, RouteFile::write(stops)))
        return {};
    return path;
}

void TestEditorWindow::openShowsTheRouteAndItsPreview()
{
    const std::vector<StopRecord> stops = makeStops(5, distanceFare);
    const QString path = writeRoute(QStringLiteral("12.hy3"), stops);
    Rig rig;
    QVERIFY(rig.window.openFile(path));
    QCOMPARE(rig.window.model()->stops(), stops);
    QCOMPARE(rig.window.currentPath(), path);
    QVERIFY(rig.window.windowTitle().startsWith(QStringLiteral("ヌバラ・路線エディター - 12.hy3")));
    QVERIFY(!rig.window.isWindowModified());
    QCOMPARE(rig.window.findChild<QLabel*>(QStringLiteral("stopCount"))->text(),
             QStringLiteral("停留所 5 / 301"));

    StopPreview* preview = rig.window.preview();
    // Two rows, so that the preview is seen to follow the current cell and not just to show the
    // first stop.
    for (int row : {0, 3}) {
        rig.window.table()->setCurrentIndex(rig.window.model()->index(row, fareColumn(1)));
        const StopRecord& stop = stops[std::size_t(row)];
        QCOMPARE(preview->numberCell()->Value().toInt(), stop.SeiriNum);
        for (int i = 1; i <= StopPreview::FareCells; ++i)
            QCOMPARE(preview->fareCell(i)->Value().toInt(), stop.Fare(i));
        // A fresh board with the same name gives the picture to expect, so the preview is compared
        // by what it draws.
        ChimeiCtl_DX board;
        board.SetChimei(stop.Chimei);
        QCOMPARE(preview->chimei()->strip(), board.strip());
    }
}

void TestEditorWindow::openRefusals_data()
{
    QTest::addColumn<QByteArray>("bytes"); // written to the file; "missing", "folder", "fifo" for the others
    QTest::addColumn<QString>("message");

    QByteArray three = RouteFile::write(makeStops(3, distanceFare));
    QByteArray tooMany = three;
    // The file starts with the stop count as two bytes, low byte first. 302 is 0x012E, so the
    // bytes are 0x2E and 0x01: one stop more than the 301 allowed.
    tooMany[0] = char(302 & 0xFF);
    tooMany[1] = char(302 >> 8);
    QByteArray negative = three;
    // Both bytes 0xFF read as a signed 16-bit number give -1.
    negative[0] = char(0xFF);
    negative[1] = char(0xFF);
    QTest::newRow("missing") << QByteArray("missing") << QStringLiteral("がありません");
    QTest::newRow("folder") << QByteArray("folder") << QStringLiteral("普通のファイルではありません");
    QTest::newRow("fifo") << QByteArray("fifo") << QStringLiteral("普通のファイルではありません");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("停留所数がありません");
    QTest::newRow("one byte") << QByteArray(1, '\x01') << QStringLiteral("停留所数がありません");
    QTest::newRow("302 stops") << tooMany << QStringLiteral("停留所数 302");
    // The records behind the count are good in this row and the one before, so it is the count
    // alone that is refused.
    QTest::newRow("negative count") << negative << QStringLiteral("停留所数 -1");
    QTest::newRow("cut in the last record")
        << three.left(three.size() - 1) << QStringLiteral("停留所 3 の途中");
}

void TestEditorWindow::openRefusals()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);

    // A good route is opened first, so that the refusal can be seen to leave its stops and path in
    // place.
    const std::vector<StopRecord> kept = makeStops(2, distanceFare);
    const QString good = writeRoute(QStringLiteral("good.hy3"), kept);
    // The row's name goes into the file name, which gives each row a path of its own in the shared
    // folder.
    const QString path =
        m_dir.filePath(QStringLiteral("bad-%1.hy3").arg(QString::fromLatin1(QTest::currentDataTag())));
    if (bytes == "folder")
        QVERIFY(QDir(m_dir.path()).mkpath(path));
    else if (bytes == "fifo")
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (bytes != "missing")
        QVERIFY(writeBytes(path, bytes));

    // A FIFO opened plainly for reading would block until a writer came, so a window that just
    // opened its path would hang in that row.
    Rig rig;
    QVERIFY(rig.window.openFile(good));
    QVERIFY(!rig.window.openFile(path));
    // Exactly one: opening the good file gives no warning, and the refusal is told once.
    QCOMPARE(rig.hooks.warnings.size(), 1);
    QVERIFY2(rig.hooks.warnings[0].contains(message), qPrintable(rig.hooks.warnings[0]));
    QVERIFY2(rig.hooks.warnings[0].contains(QFileInfo(path).fileName()), qPrintable(rig.hooks.warnings[0]));
    QCOMPARE(rig.window.model()->stops(), kept);
    QCOMPARE(rig.window.currentPath(), good);
}

void TestEditorWindow::editThroughTheViewWithUndoAndRedo()
{
    const std::vector<StopRecord> stops = makeStops(4, distanceFare);
    Rig rig;
    rig.window.show();
    // Cells are edited in a real view below, so the window has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
    QVERIFY(rig.window.openFile(writeRoute(QStringLiteral("edit.hy3"), stops)));
    FareTableModel* model = rig.window.model();
    FareTableView* table = rig.window.table();

    typeInto(table, model->index(2, fareColumn(2)), QStringLiteral("450"));
    QCOMPARE(model->stops()[2].Fare(2), 450);
    QVERIFY(rig.window.isWindowModified());
    // typeInto made row 2 the current one, so the preview shows that stop and has to take up the
    // new fare at once.
    QCOMPARE(rig.window.preview()->fareCell(2)->Value().toInt(), 450);

    // The name column lies in the frozen view, which edits the same model.
    typeInto(table->frozenView(), model->index(1, Model::NameColumn), QStringLiteral("市役所前"));
    QCOMPARE(model->stops()[1].Chimei, QStringLiteral("市役所前"));

    QAction* undo = rig.window.action(QStringLiteral("undo"));
    QAction* redo = rig.window.action(QStringLiteral("redo"));
    QVERIFY(undo->isEnabled());
    // The edits come back in reverse order: the name first, then the fare. After the second step
    // the route is as it was opened, so the window no longer counts as changed.
    undo->trigger();
    QCOMPARE(model->stops()[1].Chimei, stops[1].Chimei);
    undo->trigger();
    QCOMPARE(model->stops(), stops);
    QVERIFY(!rig.window.isWindowModified());
    QVERIFY(!undo->isEnabled());
    redo->trigger();
    redo->trigger();
    QCOMPARE(model->stops()[2].Fare(2), 450);
    QCOMPARE(model->stops()[1].Chimei, QStringLiteral("市役所前"));
    QVERIFY(rig.window.isWindowModified());
}

void TestEditorWindow::refusedEditsAreNamedAtTheCell_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");

    // 70000 is above 32767, the top of a signed 16-bit number; -40000 two rows on is below its
    // bottom, -32768.
    QTest::newRow("fare over 16 bits") << fareColumn(3) << QStringLiteral("70000") << QStringLiteral("32767");
    // Ticket 60 lies far to the right, so this row also checks the place of the message after
    // scrolling.
    QTest::newRow("fare not a number")
        << fareColumn(60) << QStringLiteral("２百") << QStringLiteral("数ではありません");
    QTest::newRow("ticket number") << int(Model::NumberColumn) << QStringLiteral("-40000")
                                   << QStringLiteral("整理券番号");
    // The sign is two UTF-16 units long, and the message has to quote it whole and not half of it.
    QTest::newRow("name outside code page 932")
        << int(Model::NameColumn) << QStringLiteral("バス停🚏") << QStringLiteral("「🚏」");
    // Minutes end at 59, so 8:61:00 is no time although its form is right.
    QTest::newRow("time") << int(Model::ArrivalColumn) << QStringLiteral("8:61:00")
                          << QStringLiteral("「8:61:00」は時刻ではありません");
}

void TestEditorWindow::refusedEditsAreNamedAtTheCell()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, message);

    const std::vector<StopRecord> stops = makeStops(6, distanceFare);
    Rig rig;
    rig.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
    QVERIFY(rig.window.openFile(writeRoute(QStringLiteral("refuse.hy3"), stops)));
    FareTableView* table = rig.window.table();
    const QModelIndex cell = rig.window.model()->index(3, column);
    // The message is measured against the cell's rectangle, so the cell has to be in view before
    // it is edited.
    table->scrollTo(cell);
    typeInto(column < FareTableView::FrozenColumns ? table->frozenView() : static_cast<QTableView*>(table),
             cell, typed);

    QLabel* note = table->cellMessage();
    QTRY_VERIFY(note->isVisible());
    QVERIFY2(note->text().contains(message), qPrintable(note->text()));
    const QRect at = table->cellRect(cell);
    QVERIFY(table->rect().intersects(at));
    // QRect's bottom is the last row of pixels inside it. With a cell ending at 99 the note starts
    // at 101, one free row between them. Near the lower edge it may lie above the cell instead, at
    // the same distance.
    QVERIFY2(note->geometry().top() == at.bottom() + 2 || note->geometry().bottom() == at.top() - 2,
             "the note lies against the cell");
    // The note may begin further left than its cell, as it must to fit at the right edge, but not
    // further right.
    QVERIFY(note->geometry().left() <= at.left() + 1);
    QCOMPARE(table->currentIndex(), cell);
    // A refused text changes nothing: the stops are equal, and no change is counted either.
    QCOMPARE(rig.window.model()->stops(), stops);
    QVERIFY(!rig.window.isWindowModified());

    // Moving on puts the note away.
    table->setCurrentIndex(rig.window.model()->index(0, fareColumn(1)));
    QVERIFY(!note->isVisible());
}

void TestEditorWindow::stopCommandsUndoToTheOriginal()
{
    const std::vector<StopRecord> stops = makeStops(5, distanceFare);
    Rig rig;
    QVERIFY(rig.window.openFile(writeRoute(QStringLiteral("rows.hy3"), stops)));
    FareTableModel* model = rig.window.model();
    FareTableView* table = rig.window.table();
    // Sets the current cell first and then the selection, since the first call would otherwise
    // replace the selection.
    const auto select = [&](int first, int last, int firstColumn, int lastColumn) {
        table->setCurrentIndex(model->index(first, firstColumn));
        table->selectionModel()->select(
            QItemSelection(model->index(first, firstColumn), model->index(last, lastColumn)),
            QItemSelectionModel::ClearAndSelect);
    };

    // One selected cell stands for its stop. The new stop goes in before row 1, and the old one
    // moves down to row 2.
    select(1, 1, fareColumn(1), fareColumn(1));
    rig.window.action(QStringLiteral("insertStop"))->trigger();
    QCOMPARE(model->rowCount(), 6);
    QCOMPARE(model->stops()[1], StopRecord{});
    QCOMPARE(model->stops()[2], stops[1]);

    // After the insertion rows 3 and 4 hold the old stops 2 and 3. Moving up puts them on rows 2
    // and 3, and old stop 1, which they pass, lands on row 4.
    select(3, 4, fareColumn(2), fareColumn(5));
    rig.window.action(QStringLiteral("moveUp"))->trigger();
    QCOMPARE(model->stops()[2], stops[2]);
    QCOMPARE(model->stops()[3], stops[3]);
    QCOMPARE(model->stops()[4], stops[1]);
    // The current cell travels with the stops, so the next commands act on the same two without a
    // new selection.
    QCOMPARE(table->currentIndex().row(), 2);
    rig.window.action(QStringLiteral("moveDown"))->trigger();
    // Twice down from rows 2 and 3 ends on rows 4 and 5. Old stop 4, passed on the way, is then on
    // row 3.
    rig.window.action(QStringLiteral("moveDown"))->trigger();
    QCOMPARE(model->stops()[4], stops[2]);
    QCOMPARE(model->stops()[5], stops[3]);
    QCOMPARE(model->stops()[3], stops[4]);

    select(0, 2, fareColumn(1), fareColumn(3));
    rig.hooks.textAnswer = QStringLiteral("300");
    rig.window.action(QStringLiteral("fillSelection"))->trigger();
    for (int row = 0; row <= 2; ++row)
        for (int ticket = 1; ticket <= 3; ++ticket)
            QCOMPARE(model->stops()[std::size_t(row)].Fare(ticket), 300);
    // This sign is no number, so the fill is refused, the 300 stays and no undo step is added.
    rig.hooks.textAnswer = QStringLiteral("ー");
    rig.window.action(QStringLiteral("fillSelection"))->trigger();
    QCOMPARE(model->stops()[0].Fare(1), 300);

    // Two stops selected over part of their columns are removed whole: 6 rows become 4.
    select(0, 1, Model::NameColumn, fareColumn(1));
    rig.window.action(QStringLiteral("removeStops"))->trigger();
    QCOMPARE(model->rowCount(), 4);
    rig.window.action(QStringLiteral("appendStop"))->trigger();
    QCOMPARE(model->rowCount(), 5);
    QCOMPARE(model->stops()[4], StopRecord{});

    QAction* undo = rig.window.action(QStringLiteral("undo"));
    int steps = 0;
    while (undo->isEnabled()) {
        undo->trigger();
        ++steps;
    }
    // One step for each command that took effect: insert, up, down, down, fill, remove and append.
    // The two moves down are not joined into one, and the refused fill does not count.
    QCOMPARE(steps, 7);
    QCOMPARE(model->stops(), stops);
    QVERIFY(!rig.window.isWindowModified());
}

void TestEditorWindow::copyAndPasteThroughTheClipboard()
{
    const std::vector<StopRecord> stops = makeStops(5, distanceFare);
    Rig rig;
    QVERIFY(rig.window.openFile(writeRoute(QStringLiteral("clip.hy3"), stops)));
    FareTableModel* model = rig.window.model();
    FareTableView* table = rig.window.table();
    const auto select = [&](int top, int left, int bottom, int right) {
        table->setCurrentIndex(model->index(top, left));
        table->selectionModel()->select(QItemSelection(model->index(top, left), model->index(bottom, right)),
                                        QItemSelectionModel::ClearAndSelect);
    };

    select(3, fareColumn(1), 4, fareColumn(2));
    rig.window.action(QStringLiteral("copyCells"))->trigger();
    // Columns are parted by tabs, and every row, the last one too, ends with a line feed.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("220\t200\n240\t220\n"));
    // With a single cell selected the copied block spreads from there: two by two cells land on
    // the first two stops, tickets 4 and 5. The two fares compared are its opposite corners.
    select(0, fareColumn(4), 0, fareColumn(4));
    rig.window.action(QStringLiteral("pasteCells"))->trigger();
    QCOMPARE(model->stops()[0].Fare(4), 220);
    QCOMPARE(model->stops()[1].Fare(5), 220);

    // One value over a selection fills it.
    QGuiApplication::clipboard()->setText(QStringLiteral("330\r\n"));
    select(2, fareColumn(1), 3, fareColumn(3));
    rig.window.action(QStringLiteral("pasteCells"))->trigger();
    for (int row : {2, 3})
        for (int ticket : {1, 2, 3})
            QCOMPARE(model->stops()[std::size_t(row)].Fare(ticket), 330);

    // One step for each paste, however many cells it filled.
    rig.window.action(QStringLiteral("undo"))->trigger();
    rig.window.action(QStringLiteral("undo"))->trigger();
    QCOMPARE(model->stops(), stops);
}

void TestEditorWindow::frozenColumnsStayWhileScrolling()
{
    Rig rig;
    // Small enough that 40 stops and 74 columns do not fit, so both scroll bars have room to move.
    rig.window.resize(700, 500);
    rig.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
    QVERIFY(rig.window.openFile(writeRoute(QStringLiteral("wide.hy3"), makeStops(40, distanceFare))));
    FareTableView* table = rig.window.table();
    QTableView* frozen = table->frozenView();
    // Four columns for name, number, arrival and departure, and 70 fares.
    QCOMPARE(table->model()->columnCount(), 74);

    table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
    // In the table itself the name has scrolled out to the left; the frozen view is what keeps it
    // in sight.
    QVERIFY(table->columnViewportPosition(Model::NameColumn) < 0);
    QVERIFY(frozen->isVisible());
    // The frozen view lies over the table's own first columns: it begins where the row header ends
    // and is as wide as those four together.
    QCOMPARE(frozen->geometry().left(), table->verticalHeader()->width() + table->frameWidth());
    QCOMPARE(frozen->width(),
             table->columnWidth(0) + table->columnWidth(1) + table->columnWidth(2) + table->columnWidth(3));
    QCOMPARE(frozen->columnViewportPosition(Model::NameColumn), 0);
    QVERIFY(!frozen->isColumnHidden(Model::NumberColumn));
    QVERIFY(!frozen->isColumnHidden(Model::DepartureColumn));
    QVERIFY(frozen->isColumnHidden(fareColumn(1)));
    // The two vertical scroll bars have to agree, or a name would stand beside another stop's
    // fares.
    QTRY_COMPARE(frozen->verticalScrollBar()->value(), table->verticalScrollBar()->value());
    QCOMPARE(frozen->rowAt(0), table->rowAt(0));

    // All 150 fares and the four leading columns make 154.
    rig.window.action(QStringLiteral("showAllFares"))->setChecked(true);
    QCOMPARE(table->model()->columnCount(), 154);
    QCOMPARE(table->model()->headerData(fareColumn(150), Qt::Horizontal).toInt(), 150);
    // The frozen view shares the model, so columns that appear later have to be hidden in it as
    // well.
    QVERIFY(frozen->isColumnHidden(fareColumn(150)));
    rig.window.action(QStringLiteral("showAllFares"))->setChecked(false);
    QCOMPARE(table->model()->columnCount(), 74);
}

void TestEditorWindow::keysCrossIntoAndOutOfTheFrozenColumns()
{
    Rig rig;
    rig.window.show();
    // Keyboard focus is given only in an active window, so being exposed is not enough here.
    QVERIFY(QTest::qWaitForWindowActive(&rig.window));
    QVERIFY(rig.window.openFile(writeRoute(QStringLiteral("keys.hy3"), makeStops(4, distanceFare))));
    FareTableView* table = rig.window.table();
    QTableView* frozen = table->frozenView();
    FareTableModel* model = rig.window.model();
    table->setFocus();
    table->setCurrentIndex(model->index(1, fareColumn(1)));

    // Left from the first fare reaches the last frozen column, and the focus has to move to the
    // other view with it.
    QTest::keyClick(table, Qt::Key_Left);
    QCOMPARE(table->currentIndex(), model->index(1, Model::DepartureColumn));
    QVERIFY(frozen->hasFocus());
    // Editing there opens the editor in the frozen view, where it can be seen.
    QTest::keyClick(frozen, Qt::Key_F2);
    auto* editor = frozen->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor && editor->isVisible());
    // Shuts the editor without a change, so that the arrow keys below move between cells again.
    QTest::keyClick(editor, Qt::Key_Escape);

    // From the departure three steps left lead to the name. Four steps right then lead back to the
    // first fare, the last of them out of the frozen view.
    for (int k = 0; k < 3; ++k)
        QTest::keyClick(frozen, Qt::Key_Left);
    QCOMPARE(table->currentIndex(), model->index(1, Model::NameColumn));
    for (int k = 0; k < 4; ++k)
        QTest::keyClick(frozen, Qt::Key_Right);
    QCOMPARE(table->currentIndex(), model->index(1, fareColumn(1)));
    QVERIFY(table->hasFocus());
}

void TestEditorWindow::savedFileLoadsInTheSimulator()
{
    // 301 stops fill the route to its limit, which is why the insertRows below is refused.
    const std::vector<StopRecord> stops = makeStops(301, distanceFare);
    Rig rig;
    QVERIFY(rig.window.openFile(writeRoute(QStringLiteral("full.hy3"), stops)));
    FareTableModel* model = rig.window.model();
    QVERIFY(model->setData(model->index(300, Model::NameColumn), QStringLiteral("終点・①番のりば")));
    // The lowest and the highest signed 16-bit numbers, put into the last fare column shown and
    // into a ticket number.
    QVERIFY(model->setData(model->index(0, fareColumn(70)), -32768));
    QVERIFY(model->setData(model->index(150, Model::NumberColumn), 32767));
    // 65535 is the largest unsigned 16-bit number. The letter takes one byte in code page 932, so
    // characters and bytes count the same.
    const QString longest(65535, QLatin1Char('x'));
    QVERIFY(model->setData(model->index(200, Model::NameColumn), longest));
    QVERIFY(!model->insertRows(0, 1));

    const QString saved = m_dir.filePath(QStringLiteral("saved.hy3"));
    QVERIFY(rig.window.saveFile(saved));
    QVERIFY(!rig.window.isWindowModified());
    QCOMPARE(rig.window.currentPath(), saved);

    RouteTable table;
    const std::vector<StopRecord> loaded = loadLikeTheSimulator(saved, &table);
    QCOMPARE(loaded, model->stops());
    // The table counts stops from 1 and the model from 0, so row 300 of the model is stop 301
    // here.
    QCOMPARE(table(301).Chimei, QStringLiteral("終点・①番のりば"));
    QCOMPARE(table(1).Fare(70), -32768);
    QCOMPARE(table(151).SeiriNum, 32767);
    QCOMPARE(table(201).Chimei, longest);
    // A fare that was not edited, to see that the others came through unshifted.
    QCOMPARE(table(2).Fare(1), distanceFare(2, 1));
}

void TestEditorWindow::saveRefusals_data()
{
    QTest::addColumn<QString>("target"); // relative to the test folder
    QTest::addColumn<bool>("diskFull");
    QTest::addColumn<int>("stopCount");
    QTest::addColumn<bool>("csv");
    QTest::newRow("missing folder") << QStringLiteral("no/such/folder/x.hy3") << false << 301 << false;
    // A file size limit fails the writes as a full disk does.
    QTest::newRow("disk full over the old file") << QStringLiteral("keep.hy3") << true << 301 << false;
    // A small route fits a write buffer, which a failed flush must not commit.
    QTest::newRow("disk full, small route") << QStringLiteral("keep.hy3") << true << 12 << false;
    QTest::newRow("disk full, export over the old CSV") << QStringLiteral("keep.csv") << true << 12 << true;
}

void TestEditorWindow::saveRefusals()
{
    QFETCH(QString, target);
    QFETCH(bool, diskFull);
    QFETCH(int, stopCount);
    QFETCH(bool, csv);

    const std::vector<StopRecord> stops = makeStops(stopCount, distanceFare);
    const QString path = writeRoute(QStringLiteral("keep.hy3"), stops);
    // The file that must survive: the old CSV for an export, otherwise the route that was opened.
    // In the row with the missing folder that is still keep.hy3.
    const QString written = csv ? m_dir.filePath(target) : path;
    if (csv)
        QVERIFY(writeBytes(written, "old,1,100\r\n"));
    const QByteArray before = [&] {
        QFile file(written);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    Rig rig;
    QVERIFY(rig.window.openFile(path));
    // Makes the route differ from the file, so that a save that went through would show in the
    // bytes.
    QVERIFY(rig.window.model()->setData(rig.window.model()->index(0, fareColumn(1)), 999));

    rlimit limit{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit kept = limit;
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write fail with an error the editor can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    if (diskFull) {
        // 4096 bytes let the writing of 301 stops begin and fail on the way; 0 stops the small
        // route at its first byte. Only the soft limit is lowered, so it can be raised again
        // afterwards.
        limit.rlim_cur = stopCount > 100 ? 4096 : 0;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    // The result is kept and checked only after the limit is back: a failed check returns at once
    // and would leave the limit on for the tests after it.
    const bool saved =
        csv ? rig.window.exportCsv(m_dir.filePath(target)) : rig.window.saveFile(m_dir.filePath(target));
    setrlimit(RLIMIT_FSIZE, &kept);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!saved);
    QCOMPARE(rig.hooks.warnings.size(), 1);
    QVERIFY2(rig.hooks.warnings[0].contains(QFileInfo(target).fileName()), qPrintable(rig.hooks.warnings[0]));
    if (diskFull)
        QVERIFY2(rig.hooks.warnings[0].contains(QStringLiteral("ファイルの大きさの上限を超えます。")),
                 qPrintable(rig.hooks.warnings[0]));
    // A failed save or export leaves the window changed and on its old path, so the work can still
    // be saved elsewhere.
    QVERIFY(rig.window.isWindowModified());
    QCOMPARE(rig.window.currentPath(), path);
    QFile file(written);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

void TestEditorWindow::routeWithoutStopsIsNotSaved()
{
    Rig rig; // a new window holds a route without stops
    QCOMPARE(rig.window.model()->rowCount(), 0);
    const QString path = m_dir.filePath(QStringLiteral("empty.hy3"));
    // Refused before anything is written, as the missing file below shows.
    QVERIFY(!rig.window.saveFile(path));
    QCOMPARE(rig.hooks.warnings.size(), 1);
    QVERIFY2(rig.hooks.warnings[0].contains(QStringLiteral("empty.hy3")) &&
                 rig.hooks.warnings[0].contains(QStringLiteral("停留所がない")),
             qPrintable(rig.hooks.warnings[0]));
    QVERIFY(!QFileInfo::exists(path));
}

void TestEditorWindow::csvRoundTrip()
{
    std::vector<StopRecord> stops = makeStops(4, distanceFare);
    // Quotes, a comma and a space in one name: the field has to be quoted and its own quotes
    // doubled to be read back the same.
    stops[2].Chimei = QStringLiteral("\"本町\", 三丁目");
    Rig rig;
    QVERIFY(rig.window.openFile(writeRoute(QStringLiteral("csv.hy3"), stops)));
    const QString csv = m_dir.filePath(QStringLiteral("route.csv"));
    QVERIFY(rig.window.exportCsv(csv));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(RouteCsv::parse(file.readAll()).stops, stops);

    Rig other;
    QVERIFY(other.window.importCsv(csv));
    QCOMPARE(other.window.model()->stops(), stops);
    QVERIFY(other.window.isWindowModified()); // not yet a fare file
    QVERIFY(other.window.currentPath().isEmpty());

    const QString bad = m_dir.filePath(QStringLiteral("bad.csv"));
    // The first line is good and the second is not. Nothing of the file may be taken over, so the
    // stops imported before have to remain.
    QVERIFY(writeBytes(bad, "駅前,1,170\r\n市役所前,2,x\r\n"));
    QVERIFY(!other.window.importCsv(bad));
    QCOMPARE(other.hooks.warnings.size(), 1);
    QVERIFY2(other.hooks.warnings[0].contains(QStringLiteral("2 行目: 3 番目の欄「x」")),
             qPrintable(other.hooks.warnings[0]));
    QCOMPARE(other.window.model()->stops(), stops);
}

void TestEditorWindow::timesOpenEditAndSave()
{
    // Seconds from the start of the day of service. Hours run past 24 for times after midnight, so
    // at(24, 10) is 87000, more than the 86400 of a day.
    const auto at = [](int h, int m) { return h * 3600 + m * 60; };
    const QString route = writeRoute(QStringLiteral("12.hy3"), makeStops(3, distanceFare));
    // The times of 12.hy3 lie beside it in 12dia.csv: the route number followed by dia.csv.
    const QString timetable = m_dir.filePath(QStringLiteral("12dia.csv"));
    // Row 2 is left out, so the second stop opens without times.
    QVERIFY(writeBytes(timetable, "1,08:00:00,08:00:00\r\n3,24:10:00,24:12:00\r\n"));
    Rig rig;
    rig.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
    QVERIFY(rig.window.openFile(route));
    QVERIFY(rig.hooks.warnings.isEmpty());
    FareTableModel* model = rig.window.model();
    const std::vector<StopTimes> opened{{at(8, 0), at(8, 0)}, {}, {at(24, 10), at(24, 12)}};
    QCOMPARE(model->times(), opened);
    QCOMPARE(model->index(2, Model::DepartureColumn).data().toString(), QStringLiteral("24:12:00"));

    FareTableView* table = rig.window.table();
    typeInto(table->frozenView(), model->index(1, Model::ArrivalColumn), QStringLiteral("8:05:00"));
    // Typing an arrival leaves the departure unset in the model. Saving then writes the arrival
    // for both, which is why the file opened again below has two equal times.
    QCOMPARE(model->times()[1], (StopTimes{at(8, 5), std::nullopt}));
    QVERIFY(rig.window.isWindowModified());
    rig.window.action(QStringLiteral("undo"))->trigger();
    QCOMPARE(model->times(), opened);
    // Brings the arrival back, so that the save below has a new time to write.
    rig.window.action(QStringLiteral("redo"))->trigger();

    // Times go only beside a fare file named by its route number.
    QVERIFY(!rig.window.saveFile(m_dir.filePath(QStringLiteral("named.hy3"))));
    QVERIFY2(rig.hooks.warnings.value(0).contains(QStringLiteral("系統番号")),
             qPrintable(rig.hooks.warnings.value(0)));
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("named.hy3"))));

    QVERIFY(rig.window.saveFile(route));
    QFile file(timetable);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(),
             QByteArray("1,08:00:00,08:00:00\r\n2,08:05:00,08:05:00\r\n3,24:10:00,24:12:00\r\n"));
    Rig other;
    QVERIFY(other.window.openFile(route));
    QCOMPARE(other.window.model()->times()[1], (StopTimes{at(8, 5), at(8, 5)}));

    // A route without times writes none and leaves another one's file alone.
    const QString untimed = writeRoute(QStringLiteral("13.hy3"), makeStops(2, distanceFare));
    // The same window held the times of route 12 until now; they must not be carried over to route
    // 13.
    QVERIFY(other.window.openFile(untimed));
    QVERIFY(other.window.saveFile(untimed));
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("13dia.csv"))));
}

// A versioned file of several trips: the editor shows the first trip's times and, saved, keeps the
// others and the GTFS ids of the rows it kept.
void TestEditorWindow::everyTripOfTheFileIsKeptWhenTheFirstIsSaved()
{
    const QString route = writeRoute(QStringLiteral("14.hy3"), makeStops(3, distanceFare));
    const QString timetable = m_dir.filePath(QStringLiteral("14dia.csv"));
    // The first trip has no row for stop 2, while the second trip has one with its own ids.
    QVERIFY(writeBytes(timetable, "nubara-timetable,2\r\n"
                                  "trip,T1,WD,1111100,,\r\n"
                                  "1,08:00:00,08:00:00,1,S1\r\n3,08:10:00,08:10:00,3,S3\r\n"
                                  "trip,T2,SU,0000001,,\r\n"
                                  "2,09:05:00,09:05:00,2,S2\r\n"));
    Rig rig;
    QVERIFY(rig.window.openFile(route));
    // 8 * 3600 + 600 is 29400 seconds, which is 08:10:00.
    QCOMPARE(rig.window.model()->times()[2], (StopTimes{8 * 3600 + 600, 8 * 3600 + 600}));
    typeInto(rig.window.table()->frozenView(), rig.window.model()->index(1, Model::ArrivalColumn),
             QStringLiteral("8:05:00"));
    QVERIFY(rig.window.saveFile(route));
    QFile file(timetable);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The new row 2 stands in its place between 1 and 3 with its id fields empty. It does not
    // borrow S2 from the other trip, whose lines come back unchanged.
    QCOMPARE(file.readAll(), QByteArray("nubara-timetable,2\r\n"
                                        "trip,T1,WD,1111100,,\r\n"
                                        "1,08:00:00,08:00:00,1,S1\r\n2,08:05:00,08:05:00,,\r\n"
                                        "3,08:10:00,08:10:00,3,S3\r\n"
                                        "trip,T2,SU,0000001,,\r\n"
                                        "2,09:05:00,09:05:00,2,S2\r\n"));
}

void TestEditorWindow::badTimetableOpensWithoutTimes_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("message");
    QTest::newRow("bad time") << QByteArray("1,08:00:00,08:00:00\n\n3,8:7:00,08:10:00\n")
                              << QStringLiteral("3 行目: 時刻「8:7:00」が HH:MM:SS ではありません");
    QTest::newRow("departure first") << QByteArray("2,08:10:00,08:09:00\n")
                                     << QStringLiteral("1 行目: 出発 08:09:00 が到着 08:10:00 より前です");
    // The route written by the test has three stops, so there is none for row 4.
    QTest::newRow("row past the stops") << QByteArray("1,08:00:00,08:00:00\n4,08:10:00,08:10:00\n")
                                        << QStringLiteral("行 4 の停留所がありません");
}

void TestEditorWindow::badTimetableOpensWithoutTimes()
{
    QFETCH(QByteArray, csv);
    QFETCH(QString, message);

    const std::vector<StopRecord> stops = makeStops(3, distanceFare);
    const QString route = writeRoute(QStringLiteral("21.hy3"), stops);
    QVERIFY(writeBytes(m_dir.filePath(QStringLiteral("21dia.csv")), csv));
    Rig rig;
    // A bad timetable does not keep the route from opening; it costs one warning and the times.
    QVERIFY(rig.window.openFile(route));
    QCOMPARE(rig.hooks.warnings.size(), 1);
    QVERIFY2(rig.hooks.warnings[0].contains(message) &&
                 rig.hooks.warnings[0].contains(QStringLiteral("21dia.csv")),
             qPrintable(rig.hooks.warnings[0]));
    QCOMPARE(rig.window.model()->stops(), stops);
    // Three stops without times: the good entries of the file are dropped along with the bad one.
    QCOMPARE(rig.window.model()->times(), std::vector<StopTimes>(3));
    QCOMPARE(rig.window.currentPath(), route);
}

void TestEditorWindow::unsavedChangesAreAskedAbout_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("written");

    QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << false;
    QTest::newRow("discard") << int(QMessageBox::Discard) << true << false;
    QTest::newRow("save") << int(QMessageBox::Save) << true << true;
}

void TestEditorWindow::unsavedChangesAreAskedAbout()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(bool, written);

    const std::vector<StopRecord> stops = makeStops(3, distanceFare);
    const QString path = writeRoute(QStringLiteral("ask.hy3"), stops);
    Rig rig;
    // The answer is set before closing, since the question is asked from within close.
    rig.hooks.saveChoice = QMessageBox::StandardButton(answer);
    rig.window.show();
    QVERIFY(rig.window.openFile(path));
    QVERIFY(rig.window.close()); // nothing changed: no question
    QCOMPARE(int(rig.hooks.saveChanges.size()), 0);

    // Closing only hid the window, so the same one is shown again and changed.
    rig.window.show();
    QVERIFY(rig.window.model()->setData(rig.window.model()->index(1, fareColumn(1)), 777));
    QCOMPARE(rig.window.close(), closes);
    QCOMPARE(int(rig.hooks.saveChanges.size()), 1);
    QCOMPARE(rig.window.isVisible(), !closes);
    RouteTable table;
    // Read from the disk and not from the window: 777 is there only if the answer was to save.
    QCOMPARE(loadLikeTheSimulator(path, &table)[1].Fare(1), written ? 777 : stops[1].Fare(1));
}

QTEST_MAIN(TestEditorWindow)
void TestEditorWindow::f1OpensTheHelp()
{
    FakeEditorHooks hooks;
    EditorWindow window(hooks);
    window.show();
    // A shortcut works only in the active window, so the window is activated and waited for before
    // the key is sent.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F1);
    HelpWindow* help = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* h = qobject_cast<HelpWindow*>(top))
            help = h;
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QCOMPARE(help->windowTitle(), QStringLiteral("ヌバラ ヘルプ"));
}

#include "tst_editorwindow.moc"
