/*
 * Checks the helpers behind the resource dialogs against fixed expected values. Filter lists are
 * built as NUL-separated bytes and turned back into Qt name filters, a date is turned into a
 * system time record, and a color table travels into QColorDialog and back. The filter and date
 * checks are table-driven: the _data slot fills the rows, and the slot of the same stem runs once
 * per row. The custom colors live in QColorDialog's static store, so that test leaves its values
 * set for the rest of the process.
 */
#include "platform/dialogs/calldlg111.h"
#include "platform/dialogs/nb3choosecolor.h"
#include "platform/dialogs/nb3filedlg.h"

#include <QColorDialog>
#include <QtTest>

class TestResourceDialogs : public QObject
{
    Q_OBJECT
  private Q_SLOTS:
    void nameFilters_data();
    void nameFilters();
    void filterBytesAreNulSeparatedCp932();
    void systemTimeFromDate_data();
    void systemTimeFromDate();
    void customColorsRoundTrip();
};

void TestResourceDialogs::nameFilters_data()
{
    QTest::addColumn<QByteArray>("filter");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("pattern in description")
        << Nb3FilterBytes({QStringLiteral("GIF画像(*.gif)"), QStringLiteral("*.gif")})
        << QStringList{QStringLiteral("GIF画像(*.gif)")};
    QTest::newRow("three pairs") << Nb3FilterBytes(
                                        {QStringLiteral("ビットマップ(*.bmp)"), QStringLiteral("*.bmp"),
                                         QStringLiteral("GIF画像(*.gif)"), QStringLiteral("*.gif"),
                                         QStringLiteral("JPEG画像(*.jpg)"), QStringLiteral("*.jpg")})
                                 << QStringList{QStringLiteral("ビットマップ(*.bmp)"),
                                                QStringLiteral("GIF画像(*.gif)"),
                                                QStringLiteral("JPEG画像(*.jpg)")};
    // The length is passed because the one-argument constructor would stop at the first NUL.
    // Sounds, NUL, *.wav and two NULs make 6 + 1 + 5 + 2 = 14 bytes.
    QTest::newRow("description without pattern text")
        << QByteArray("Sounds\0*.wav\0\0", 14) << QStringList{QStringLiteral("Sounds (*.wav)")};
    QTest::newRow("several patterns") << QByteArray("Pictures\0*.bmp;*.gif\0\0", 22)
                                      << QStringList{QStringLiteral("Pictures (*.bmp *.gif)")};
    QTest::newRow("odd count drops the last")
        << QByteArray("A\0*.a\0B\0\0", 10) << QStringList{QStringLiteral("A (*.a)")};
    // The second NUL in a row reads as an empty description, which ends the list, so the complete
    // B pair behind it must not appear.
    QTest::newRow("stops at the empty text")
        << QByteArray("A\0*.a\0\0B\0*.b\0\0", 14) << QStringList{QStringLiteral("A (*.a)")};
    QTest::newRow("missing final NULs") << QByteArray("A\0*.a", 5) << QStringList{QStringLiteral("A (*.a)")};
    QTest::newRow("empty") << QByteArray() << QStringList();
    QTest::newRow("only NUL") << QByteArray(1, '\0') << QStringList();
}

void TestResourceDialogs::nameFilters()
{
    QFETCH(QByteArray, filter);
    QFETCH(QStringList, expected);
    QCOMPARE(Nb3NameFilters(filter), expected);
}

void TestResourceDialogs::filterBytesAreNulSeparatedCp932()
{
    const QByteArray bytes = Nb3FilterBytes({QStringLiteral("東京"), QStringLiteral("*.a")});
    QCOMPARE(bytes, QByteArray("\x93\x8C\x8B\x9E\0*.a\0\0", 10));
}

void TestResourceDialogs::systemTimeFromDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("dayOfWeek");
    QTest::newRow("tuesday") << QDate(2024, 3, 5) << 2;
    // Sunday counts as 0 here, whereas QDate::dayOfWeek() gives 7.
    QTest::newRow("sunday") << QDate(2007, 4, 1) << 0;
    QTest::newRow("saturday") << QDate(1999, 12, 31) << 5;
}

void TestResourceDialogs::systemTimeFromDate()
{
    QFETCH(QDate, date);
    QFETCH(int, dayOfWeek);
    // The leading :: is needed because the slot of the same name hides the free function inside
    // the class.
    const SystemTime record = ::systemTimeFromDate(date);
    QCOMPARE(record.wYear, date.year());
    QCOMPARE(record.wMonth, date.month());
    QCOMPARE(record.wDay, date.day());
    QCOMPARE(int(record.wDayOfWeek), dayOfWeek);
    QCOMPARE(record.wHour + record.wMinute + record.wSecond + record.wMilliseconds, 0);
}

void TestResourceDialogs::customColorsRoundTrip()
{
    CustomColorArray table{};
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = int32_t(0x010203 * (i + 1));
    loadCustomColors(table);
    // Red sits in the lowest byte: 0x00010203 gives red 3, green 2, blue 1.
    QCOMPARE(QColorDialog::customColor(0), QColor(3, 2, 1));
    QColorDialog::setCustomColor(1, QColor(0x11, 0x22, 0x33));

    CustomColorArray back{};
    // A marker in the 17th entry shows whether saving writes past the dialog's 16 colors.
    back[16] = 77;
    saveCustomColors(back);
    QCOMPARE(back[0], table[0]);
    QCOMPARE(back[1], 0x332211);
    QCOMPARE(back[15], table[15]);
    QCOMPARE(back[16], 77); // the chooser has 16 places; the 17th is not touched
}

QTEST_MAIN(TestResourceDialogs)
#include "tst_resourcedialogs.moc"
