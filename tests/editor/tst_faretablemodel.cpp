/*
 * Exercises an editable table of stops, fares and times through its model interface, checking what
 * it stores, what it refuses and what lands on its undo stack. A test builds its own model, loads
 * it with setStops, makes an edit and reads the result back through stops(), times() or data(). A
 * refused edit returns false, leaves the contents as they were and explains itself in lastError()
 * and the editRefused signal. Slots ending in _data supply the rows for the slot they are named
 * after, so the two must agree on column names and types. Rows count from 0 but stops and tickets
 * from 1: row 2 is stop 3.
 */
#include "routefixture.h"

#include "editor/faretablemodel.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using Model = FareTableModel;

// Reduces the table to its row order, which is enough to compare insertions, removals and moves.
// An inserted stop shows up as an empty string.
QStringList names(const Model& model)
{
    QStringList out;
    for (const StopRecord& stop : model.stops())
        out.append(stop.Chimei);
    return out;
}

// Tickets count from 1, so ticket 1 falls on FirstFareColumn itself. With four columns ahead of
// the fares, ticket 70 gives 4 + 70 - 1 = 73, the last of 74 columns.
int fareColumn(int ticket)
{
    return Model::FirstFareColumn + ticket - 1;
}

} // namespace

// Qt Test finds its tests as private slots of this class, so a test body without a declaration
// here does not compile, and a helper declared among the slots would be run as a test.
class TestFareTableModel : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void shape();
    void cellChecks_data();
    void cellChecks();
    void editUndoRedo();
    void fillIsOneStepAndAllOrNothing();
    void rowOperations_data();
    void rowOperations();
    void stopLimit_data();
    void stopLimit();
    void faresBeyondTheShownColumns();
    void readOnly();
    void copyAndPaste();
    void timesEditAndTravelWithTheirRows();
    void pasteRefusals_data();
    void pasteRefusals();
};

void TestFareTableModel::shape()
{
    Model model;
    model.setStops(makeStops(3, distanceFare));
    QCOMPARE(model.rowCount(), 3);
    // Name, number, arrival and departure make up the four; 70 fares are shown until setShownFares
    // changes that.
    QCOMPARE(model.columnCount(), 4 + 70);
    QCOMPARE(model.headerData(Model::NameColumn, Qt::Horizontal).toString(), QStringLiteral("停留所名"));
    QCOMPARE(model.headerData(Model::NumberColumn, Qt::Horizontal).toString(), QStringLiteral("整理券"));
    QCOMPARE(model.headerData(Model::ArrivalColumn, Qt::Horizontal).toString(), QStringLiteral("着"));
    QCOMPARE(model.headerData(Model::DepartureColumn, Qt::Horizontal).toString(), QStringLiteral("発"));
    QCOMPARE(model.headerData(fareColumn(1), Qt::Horizontal).toInt(), 1);
    QCOMPARE(model.headerData(fareColumn(70), Qt::Horizontal).toInt(), 70);
    // The vertical header counts stops from 1, so row 2 reads 3.
    QCOMPARE(model.headerData(2, Qt::Vertical).toInt(), 3);
    QCOMPARE(model.data(model.index(2, Model::NameColumn)).toString(), QStringLiteral("停留所3"));
    QCOMPARE(model.data(model.index(2, Model::NumberColumn)).toInt(), 3);
    QCOMPARE(model.data(model.index(2, fareColumn(1))).toInt(), distanceFare(3, 1));
    // Ticket 2 is not yet given out at stop 1. The fixture stores -1 there, and the model has to
    // pass it on unchanged rather than as 0 or blank.
    QCOMPARE(model.data(model.index(0, fareColumn(2))).toInt(), -1);
    // Row 3 is one past the last of three stops, so index() gives an invalid index and data() must
    // answer with an invalid QVariant.
    QVERIFY(!model.data(model.index(3, 0)).isValid());
}

// Input comes both as text, the way a cell editor delivers it, and as ready numbers; both must
// meet the same limits. Accepted rows leave the message empty because there is no refusal text to
// look for.
void TestFareTableModel::cellChecks_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<QVariant>("stored"); // invalid: refused
    QTest::addColumn<QString>("message"); // a piece of the refusal

    const int fare = fareColumn(5);
    QTest::newRow("fare") << fare << QVariant(QStringLiteral("240")) << QVariant(240) << QString();
    QTest::newRow("fare blanks") << fare << QVariant(QStringLiteral(" 240 ")) << QVariant(240) << QString();
    QTest::newRow("fare empty is 0") << fare << QVariant(QString()) << QVariant(0) << QString();
    QTest::newRow("fare -1") << fare << QVariant(QStringLiteral("-1")) << QVariant(-1) << QString();
    // A fare is a signed 16-bit number, so 32767 and -32768 are the last values taken. The rows
    // one step further out must be refused, not wrapped: 32768 squeezed into 16 bits would turn
    // into -32768.
    QTest::newRow("fare 32767") << fare << QVariant(32767) << QVariant(32767) << QString();
    QTest::newRow("fare -32768") << fare << QVariant(QStringLiteral("-32768")) << QVariant(-32768)
                                 << QString();
    QTest::newRow("fare 32768") << fare << QVariant(QStringLiteral("32768")) << QVariant()
                                << QStringLiteral("-32768 から 32767");
    QTest::newRow("fare -32769") << fare << QVariant(-32769) << QVariant() << QStringLiteral("-32769");
    // This one does not fit a 32-bit int either, so a plain conversion to int fails before any
    // range check could see the value.
    QTest::newRow("fare huge") << fare << QVariant(QStringLiteral("99999999999")) << QVariant()
                               << QStringLiteral("運賃");
    QTest::newRow("fare text") << fare << QVariant(QStringLiteral("abc")) << QVariant()
                               << QStringLiteral("「abc」は数ではありません");
    QTest::newRow("fare decimal") << fare << QVariant(QStringLiteral("1.5")) << QVariant()
                                  << QStringLiteral("整数");
    QTest::newRow("number 70000") << int(Model::NumberColumn) << QVariant(70000) << QVariant()
                                  << QStringLiteral("整理券番号 70000");
    QTest::newRow("number 12") << int(Model::NumberColumn) << QVariant(QStringLiteral("12")) << QVariant(12)
                               << QString();
    const int arrival = Model::ArrivalColumn;
    // Stored times are normalised on output: a one-digit hour is accepted and comes back with two
    // digits.
    QTest::newRow("time") << arrival << QVariant(QStringLiteral("7:05:00"))
                          << QVariant(QStringLiteral("07:05:00")) << QString();
    // Hours may run past 23, so a trip after midnight keeps counting up from the day it started
    // on. Blanks around the text are dropped.
    QTest::newRow("time past midnight")
        << int(Model::DepartureColumn) << QVariant(QStringLiteral(" 25:10:09 "))
        << QVariant(QStringLiteral("25:10:09")) << QString();
    QTest::newRow("time minute 60") << arrival << QVariant(QStringLiteral("7:60:00")) << QVariant()
                                    << QStringLiteral("「7:60:00」は時刻ではありません");
    QTest::newRow("time without seconds")
        << arrival << QVariant(QStringLiteral("07:05")) << QVariant() << QStringLiteral("時:分:秒");
    const int name = Model::NameColumn;
    QTest::newRow("name") << name << QVariant(QStringLiteral("市役所前"))
                          << QVariant(QStringLiteral("市役所前")) << QString();
    QTest::newRow("name circled digit") << name << QVariant(QStringLiteral("①番のりば"))
                                        << QVariant(QStringLiteral("①番のりば")) << QString();
    QTest::newRow("name emoji") << name << QVariant(QStringLiteral("駅🚌前")) << QVariant()
                                << QStringLiteral("「🚌」");
    // The message must list each character that cannot be stored, here both of them, and not stop
    // at the first.
    QTest::newRow("name two strangers")
        << name << QVariant(QStringLiteral("Straße Ø")) << QVariant() << QStringLiteral("「ß」「Ø」");
    QTest::newRow("name 65535 bytes") << name << QVariant(QString(65535, QLatin1Char('a')))
                                      << QVariant(QString(65535, QLatin1Char('a'))) << QString();
    // The limit counts encoded bytes, not characters. 32768 kana at two bytes each make 65536, one
    // too many, although the text is only about half as long as the 65535 letters accepted above.
    QTest::newRow("name 65536 bytes")
        << name << QVariant(QString(32768, QChar(0x3042))) << QVariant() << QStringLiteral("65536 バイト");
}

// Runs one row of the table against the second stop. A valid "stored" value doubles as the sign
// that the edit should succeed, so no separate flag is needed.
void TestFareTableModel::cellChecks()
{
    QFETCH(int, column);
    QFETCH(QVariant, input);
    QFETCH(QVariant, stored);
    QFETCH(QString, message);

    Model model;
    model.setStops(makeStops(2, distanceFare));
    const QModelIndex cell = model.index(1, column);
    const QVariant before = model.data(cell);
    // A spy records only what is emitted after it is created, so it has to exist before setData is
    // called.
    QSignalSpy refused(&model, &Model::editRefused);

    const bool accepted = model.setData(cell, input);
    QCOMPARE(accepted, stored.isValid());
    if (accepted) {
        QCOMPARE(model.data(cell), stored);
        QVERIFY(model.lastError().isEmpty());
        QCOMPARE(refused.count(), 0);
    } else {
        // A time cell holds an invalid QVariant before the edit, since no times were loaded; the
        // comparison then checks that it is still invalid.
        QCOMPARE(model.data(cell), before);
        QVERIFY2(model.lastError().contains(message), qPrintable(model.lastError()));
        QCOMPARE(refused.count(), 1);
        // The signal carries the refused cell first and the message second, and that message must
        // be the same text lastError() returns.
        QCOMPARE(refused[0][0].value<QModelIndex>(), cell);
        QCOMPARE(refused[0][1].toString(), model.lastError());
        QCOMPARE(model.undoStack()->count(), 0);
    }
}

void TestFareTableModel::editUndoRedo()
{
    Model model;
    model.setStops(makeStops(4, distanceFare));
    const std::vector<StopRecord> original = model.stops();
    // Loading a route is not an edit: the freshly filled model starts clean, and the clean state
    // marks this point for the undo check below.
    QVERIFY(model.undoStack()->isClean());

    QVERIFY(model.setData(model.index(2, fareColumn(1)), 500));
    QVERIFY(model.setData(model.index(3, Model::NameColumn), QStringLiteral("終点")));
    QVERIFY(model.setData(model.index(3, Model::NameColumn), QStringLiteral("終点"))); // no change, no step
    // Three calls succeeded but only two changed anything. Setting an equal value reports success
    // without costing the user an extra undo.
    QCOMPARE(model.undoStack()->count(), 2);
    QVERIFY(!model.undoStack()->isClean());
    QCOMPARE(model.stops()[2].Fare(1), 500);
    QCOMPARE(model.stops()[3].Chimei, QStringLiteral("終点"));

    model.undoStack()->undo();
    QCOMPARE(model.stops()[3].Chimei, QStringLiteral("停留所4"));
    // Undo takes back the latest step only, so the earlier fare edit is still in place.
    QCOMPARE(model.stops()[2].Fare(1), 500);
    model.undoStack()->undo();
    QCOMPARE(model.stops(), original);
    // Undoing every step leads back to the loaded state, which counts as unmodified again.
    QVERIFY(model.undoStack()->isClean());

    model.undoStack()->redo();
    model.undoStack()->redo();
    QCOMPARE(model.stops()[2].Fare(1), 500);
    QCOMPARE(model.stops()[3].Chimei, QStringLiteral("終点"));
}

// Fills a 3 by 3 block of fares, then repeats it with one name cell added and a text that only the
// name could take.
void TestFareTableModel::fillIsOneStepAndAllOrNothing()
{
    Model model;
    model.setStops(makeStops(5, distanceFare));
    const std::vector<StopRecord> original = model.stops();
    QModelIndexList block;
    for (int row = 1; row <= 3; ++row)
        for (int ticket = 2; ticket <= 4; ++ticket)
            block.append(model.index(row, fareColumn(ticket)));

    QVERIFY(model.fill(block, QStringLiteral("210")));
    // Nine cells were written, yet a single undo has to take them all back.
    QCOMPARE(model.undoStack()->count(), 1);
    for (int row = 0; row < 5; ++row)
        for (int ticket = 1; ticket <= 5; ++ticket) {
            // The loop goes one row and one ticket beyond the block on each side, so a fill that
            // spills over its edge is caught as well.
            const bool inside = row >= 1 && row <= 3 && ticket >= 2 && ticket <= 4;
            QCOMPARE(model.stops()[std::size_t(row)].Fare(ticket),
                     inside ? 210 : original[std::size_t(row)].Fare(ticket));
        }
    model.undoStack()->undo();
    QCOMPARE(model.stops(), original);

    // The name takes "abc", the fares do not: nothing is written at all.
    block.append(model.index(0, Model::NameColumn));
    QVERIFY(!model.fill(block, QStringLiteral("abc")));
    QCOMPARE(model.stops(), original);
    // The first fill was undone and waits on the redo side. Pushing a command would delete it, so
    // an unchanged index together with a possible redo shows that the refusal never reached the
    // stack.
    QCOMPARE(model.undoStack()->index(), 0);
    QVERIFY(model.undoStack()->canRedo()); // the refused fill pushed nothing over the undone one
}

// Every row starts from stops 1 2 3 4. Only moves use the destination; insertions and removals
// leave it at 0.
void TestFareTableModel::rowOperations_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("destination");
    QTest::addColumn<QStringList>("expected");

    // Stops by number, "-" an inserted empty stop.
    const auto order = [](const char* numbers) {
        QStringList out;
        for (const QString& k : QString::fromLatin1(numbers).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            out.append(k == QLatin1String("-") ? QString() : QStringLiteral("停留所") + k);
        return out;
    };
    const QString insert = QStringLiteral("insert");
    const QString remove = QStringLiteral("remove");
    const QString move = QStringLiteral("move");
    QTest::newRow("insert first") << insert << 0 << 1 << 0 << order("- 1 2 3 4");
    QTest::newRow("insert two inside") << insert << 2 << 2 << 0 << order("1 2 - - 3 4");
    QTest::newRow("append") << insert << 4 << 1 << 0 << order("1 2 3 4 -");
    QTest::newRow("remove first") << remove << 0 << 1 << 0 << order("2 3 4");
    QTest::newRow("remove middle two") << remove << 1 << 2 << 0 << order("1 4");
    QTest::newRow("remove all") << remove << 0 << 4 << 0 << order("");
    QTest::newRow("move up") << move << 2 << 1 << 1 << order("1 3 2 4");
    // A destination names the row to insert before, counted as the rows stood before the move.
    // Moving row 0 down by one place therefore takes 2, since 1 would mean its present place.
    QTest::newRow("move down") << move << 0 << 1 << 2 << order("2 1 3 4");
    QTest::newRow("move block to the end") << move << 0 << 2 << 4 << order("3 4 1 2");
    QTest::newRow("move block to the top") << move << 2 << 2 << 0 << order("3 4 1 2");
}

// Performs the operation, then undo, then redo. Stops keep the numbers 1 to 4 they were made with,
// so SeiriNum - 1 finds a moved stop's original record; inserted stops are recognised by their
// empty name and skipped.
void TestFareTableModel::rowOperations()
{
    QFETCH(QString, operation);
    QFETCH(int, row);
    QFETCH(int, count);
    QFETCH(int, destination);
    QFETCH(QStringList, expected);

    Model model;
    model.setStops(makeStops(4, distanceFare));
    const std::vector<StopRecord> original = model.stops();
    bool done = false;
    if (operation == QLatin1String("insert"))
        done = model.insertRows(row, count);
    else if (operation == QLatin1String("remove"))
        done = model.removeRows(row, count);
    else
        done = model.moveRows({}, row, count, {}, destination);
    QVERIFY(done);
    QCOMPARE(names(model), expected);
    QCOMPARE(model.rowCount(), expected.size());
    // Moved and kept stops keep their fares.
    for (const StopRecord& stop : model.stops())
        if (!stop.Chimei.isEmpty())
            QCOMPARE(stop, original[std::size_t(stop.SeiriNum - 1)]);

    model.undoStack()->undo();
    QCOMPARE(model.stops(), original);
    model.undoStack()->redo();
    QCOMPARE(names(model), expected);
}

// The table takes at most 301 stops. The rows reach that limit by one and by two stops, and pass
// it once from a full table and once from a table with room for one more.
void TestFareTableModel::stopLimit_data()
{
    QTest::addColumn<int>("stops");
    QTest::addColumn<int>("inserted");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("300 + 1") << 300 << 1 << true;
    QTest::newRow("299 + 2") << 299 << 2 << true;
    QTest::newRow("301 + 1") << 301 << 1 << false;
    QTest::newRow("300 + 2") << 300 << 2 << false;
}

void TestFareTableModel::stopLimit()
{
    QFETCH(int, stops);
    QFETCH(int, inserted);
    QFETCH(bool, accepted);

    Model model;
    model.setStops(makeStops(stops, distanceFare));
    QSignalSpy refused(&model, &Model::editRefused);
    QCOMPARE(model.insertRows(10, inserted), accepted);
    // An insertion is accepted or refused as a whole: 300 + 2 leaves 300 rows, not 301.
    QCOMPARE(model.rowCount(), accepted ? stops + inserted : stops);
    QCOMPARE(refused.count(), accepted ? 0 : 1);
    if (!accepted)
        QVERIFY2(model.lastError().contains(QStringLiteral("301")), qPrintable(model.lastError()));
}

void TestFareTableModel::faresBeyondTheShownColumns()
{
    Model model;
    // Each ticket gets a fare of its own, ten times its number, so a column mapped to the wrong
    // ticket shows at once.
    model.setStops(makeStops(2, [](int, int ticket) { return int16_t(ticket * 10); }));
    // With 70 fares shown, ticket 71 exists in the record but has no column to address it by.
    QVERIFY(!model.index(0, fareColumn(71)).isValid());
    model.setShownFares(150);
    QCOMPARE(model.columnCount(), 154);
    QCOMPARE(model.data(model.index(1, fareColumn(150))).toInt(), 1500);
    QVERIFY(model.setData(model.index(1, fareColumn(150)), 7));
    // Narrowing the table only hides columns. The edited fare must stay in the record, and undo
    // must still reach it there.
    model.setShownFares(70);
    QCOMPARE(model.columnCount(), 74);
    QCOMPARE(model.stops()[1].Fare(150), 7);
    model.undoStack()->undo();
    QCOMPARE(model.stops()[1].Fare(150), 1500);
}

// Read-only has to hold for each way of writing tried here, not just for the cell flags: a view
// respects the flags, but direct calls never ask for them.
void TestFareTableModel::readOnly()
{
    Model model;
    model.setStops(makeStops(2, distanceFare));
    model.setReadOnly(true);
    const QModelIndex cell = model.index(0, fareColumn(1));
    QVERIFY(!(model.flags(cell) & Qt::ItemIsEditable));
    QVERIFY(!model.setData(cell, 5));
    QVERIFY(!model.insertRows(0, 1));
    QVERIFY(!model.fill({cell}, 5));
    QVERIFY(!model.paste(cell, QStringLiteral("5")));
    QCOMPARE(model.data(cell).toInt(), distanceFare(1, 1));
}

void TestFareTableModel::copyAndPaste()
{
    Model model;
    model.setStops(makeStops(4, distanceFare));
    const std::vector<StopRecord> original = model.stops();
    // Copied text has tabs between cells and a line feed after each row, the last one included.
    // The two empty fields in the middle are the unset arrival and departure.
    QCOMPARE(model.copy(model.index(1, Model::NameColumn), model.index(2, fareColumn(2))),
             QStringLiteral("停留所2\t2\t\t\t180\t160\n停留所3\t3\t\t\t200\t180\n"));

    // As a spreadsheet puts it on the clipboard: CR LF, a last line end.
    QVERIFY(model.paste(model.index(2, fareColumn(1)), QStringLiteral("500\t510\r\n520\t530\r\n")));
    // The last line end must not count as a third row: starting at row 2 of four, a third row
    // would hang over the bottom and the whole paste would be refused.
    QCOMPARE(model.undoStack()->count(), 1);
    QCOMPARE(model.stops()[2].Fare(1), 500);
    QCOMPARE(model.stops()[2].Fare(2), 510);
    QCOMPARE(model.stops()[3].Fare(1), 520);
    QCOMPARE(model.stops()[3].Fare(2), 530);
    // The pasted block is two columns wide, so the fare to its right stays untouched.
    QCOMPARE(model.stops()[3].Fare(3), original[3].Fare(3));
    model.undoStack()->undo();
    QCOMPARE(model.stops(), original);

    // A copied block pastes back as it was.
    const QString block = model.copy(model.index(0, Model::NameColumn), model.index(1, fareColumn(3)));
    // The block spans seven columns including blank times, so pasting it also shows that empty
    // time fields are accepted.
    QVERIFY(model.paste(model.index(2, Model::NameColumn), block));
    QCOMPARE(model.stops()[2].Chimei, original[0].Chimei);
    QCOMPARE(model.stops()[3].Fare(1), original[1].Fare(1));
}

void TestFareTableModel::timesEditAndTravelWithTheirRows()
{
    // Times are seconds since midnight, so 8:10 is 8 * 3600 + 10 * 60 = 29400.
    const auto at = [](int h, int m) { return h * 3600 + m * 60; };
    const std::vector<StopTimes> original{{at(8, 0), at(8, 0)}, {}, {at(8, 10), at(8, 11)}, {}};
    Model model;
    model.setStops(makeStops(4, distanceFare), original);
    const auto timeText = [&](int row, int column) {
        return model.data(model.index(row, column)).toString();
    };
    QCOMPARE(timeText(2, Model::DepartureColumn), QStringLiteral("08:11:00"));
    QCOMPARE(model.data(model.index(1, Model::ArrivalColumn), Qt::EditRole).toString(), QString());
    // An unset time has no display value at all but gives an editor an empty text to start from.
    QVERIFY(!model.data(model.index(1, Model::ArrivalColumn)).isValid());

    QVERIFY(model.setData(model.index(1, Model::DepartureColumn), QStringLiteral("8:05:30")));
    // One time may be set without the other; the missing arrival is stored as no value, not as 0,
    // which would be midnight.
    QCOMPARE(model.times()[1], (StopTimes{std::nullopt, at(8, 5) + 30}));
    // Empty text clears a time, unlike a fare, where it means 0.
    QVERIFY(model.setData(model.index(0, Model::ArrivalColumn), QString()));
    QCOMPARE(model.times()[0], (StopTimes{std::nullopt, at(8, 0)}));

    // A departure before its arrival is refused, but both moved at once are checked together.
    QSignalSpy refused(&model, &Model::editRefused);
    QVERIFY(!model.setData(model.index(2, Model::DepartureColumn), QStringLiteral("8:09:00")));
    QVERIFY2(model.lastError().contains(QStringLiteral("発 08:09:00 が着 08:10:00 より前")),
             qPrintable(model.lastError()));
    QCOMPARE(refused.count(), 1);
    QCOMPARE(refused[0][0].value<QModelIndex>(), model.index(2, Model::DepartureColumn));
    QVERIFY(!model.paste(model.index(2, Model::ArrivalColumn), QStringLiteral("8:20:00\t8:19:00")));
    // Cell by cell this paste would fail, as the new arrival 8:12 lies after the old departure
    // 8:11. Only the finished row is judged.
    QVERIFY(model.paste(model.index(2, Model::ArrivalColumn), QStringLiteral("8:12:00\t8:13:00")));
    QCOMPARE(model.times()[2], (StopTimes{at(8, 12), at(8, 13)}));
    // Two single edits and one accepted paste; the two refusals added nothing.
    QCOMPARE(model.undoStack()->count(), 3);
    model.undoStack()->undo();
    QCOMPARE(model.times()[2], original[2]);

    // Rows carry their times when they are removed, moved and inserted, and come back with undo.
    QVERIFY(model.removeRows(0, 1));
    // Removing the first row moves every later time up by one, so the times of row 2 are now found
    // at row 1.
    QCOMPARE(model.times().size(), 3);
    QCOMPARE(model.times()[1], original[2]);
    QVERIFY(model.moveRows({}, 1, 1, {}, 0));
    QCOMPARE(model.times()[0], original[2]);
    QCOMPARE(timeText(0, Model::ArrivalColumn), QStringLiteral("08:10:00"));
    QVERIFY(model.insertRows(0, 1));
    QCOMPARE(model.times()[0], StopTimes{});
    QCOMPARE(model.times()[1], original[2]);
    // Unwinds the insertion, the move, the removal and the two time edits in turn, which must
    // restore times as well as rows.
    while (model.undoStack()->canUndo())
        model.undoStack()->undo();
    QCOMPARE(model.times(), original);
}

void TestFareTableModel::pasteRefusals_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("refusedAt"); // column, row
    QTest::addColumn<QString>("message");

    // Two lines starting on the last of four rows do not fit. A block that overhangs is reported
    // at the cell where the paste began.
    QTest::newRow("below the last stop") << 3 << fareColumn(1) << QStringLiteral("1\n2\n")
                                         << QPoint(fareColumn(1), 3) << QStringLiteral("2 行 × 1 列");
    QTest::newRow("past the shown fares") << 0 << fareColumn(70) << QStringLiteral("1\t2")
                                          << QPoint(fareColumn(70), 0) << QStringLiteral("はみ出します");
    // Here the block fits but its last value is over 32767, so the refusal points at that cell,
    // row 1 and ticket 2, and the three good values must not be written either.
    QTest::newRow("a bad value inside") << 0 << fareColumn(1) << QStringLiteral("1\t2\n3\t40000\n")
                                        << QPoint(fareColumn(2), 1) << QStringLiteral("40000");
}

void TestFareTableModel::pasteRefusals()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QPoint, refusedAt);
    QFETCH(QString, message);

    Model model;
    model.setStops(makeStops(4, distanceFare));
    const std::vector<StopRecord> original = model.stops();
    QSignalSpy refused(&model, &Model::editRefused);
    QVERIFY(!model.paste(model.index(row, column), text));
    QCOMPARE(model.stops(), original);
    QCOMPARE(refused.count(), 1);
    // The point holds the column as x and the row as y, while index() takes the row first, hence
    // the swapped order.
    QCOMPARE(refused[0][0].value<QModelIndex>(), model.index(refusedAt.y(), refusedAt.x()));
    QVERIFY2(model.lastError().contains(message), qPrintable(model.lastError()));
}

// The class with Q_OBJECT is defined in this source file, so its moc code has to be included after
// it for the program to link.
QTEST_MAIN(TestFareTableModel)
#include "tst_faretablemodel.moc"
