/*
 * Checks the texts of the 70 number labels under the twelve schemes, 0 to 11, and on their pages.
 * SeirikenNumSet puts a scheme in force on a board, and SeirikenPageSet then numbers the labels
 * for a page by that scheme, so the tests call them in this order and read the labels back. The
 * digits are full-width characters, and a leading zero is added to numbers below ten on request.
 * The remaining tests cover the number text by itself, the list of scheme names and the error
 * text.
 */
#include "board/form1.h"
#include "board/mdl482_000.h"
#include "controls/japanesefaces.h"
#include "core/seirikenschemes.h"
#include "platform/vberror.h"

#include <QLabel>
#include <QTest>

class TestSeiriken : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { installJapaneseFaceSubstitutes(); }
    void captions_data();
    void captions();
    void changingScheme();
    void unknownSchemeChangesOnlyFont_data();
    void unknownSchemeChangesOnlyFont();
    void pageLabels_data();
    void pageLabels();
    void pageOneComesBackWithTheSchemeInForce();
    void numberText_data();
    void numberText();
    void listItems();
    void errorText();
};

// Scheme 0 gives label k the number k, and scheme 1 gives k - 1. From 2 on, the first label holds
// a word or nothing, and the rest go on in one of two ways: even schemes with k - 1 (label 2 reads
// 1, label 70 reads 69), odd ones with k (2 and 70).
void TestSeiriken::captions_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<int>("leadingZero");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("tenth");
    QTest::addColumn<QString>("last");
    // Takes UTF-8 literals to keep the table short. Labels 1, 2, 10 and 70 are enough to show the
    // special first text, the start of the count, the step to two digits and the end.
    const auto row = [](const char* name, int s, int z, const char* a, const char* b, const char* j,
                        const char* l) {
        QTest::newRow(name) << s << z << QString::fromUtf8(a) << QString::fromUtf8(b) << QString::fromUtf8(j)
                            << QString::fromUtf8(l);
    };
    row("0", 0, 0, "１", "２", "１０", "７０");
    row("0 zero", 0, 1, "０１", "０２", "１０", "７０");
    row("1", 1, 0, "０", "１", "９", "６９");
    row("1 zero", 1, 1, "００", "０１", "０９", "６９");
    row("2", 2, 0, "な し", "１", "９", "６９");
    row("3", 3, 0, "な し", "２", "１０", "７０");
    row("4", 4, 0, "無 券", "１", "９", "６９");
    row("5 zero", 5, 1, "無 券", "０２", "１０", "７０");
    row("6", 6, 0, "券なし", "１", "９", "６９");
    row("7", 7, 0, "券なし", "２", "１０", "７０");
    row("8", 8, 0, "券無し", "１", "９", "６９");
    row("9", 9, 0, "券無し", "２", "１０", "７０");
    row("10", 10, 0, "", "１", "９", "６９");
    row("10 zero", 10, 1, "", "０１", "０９", "６９");
    row("11", 11, 0, "", "２", "１０", "７０");
    // Passes 2 for the leading zero: it counts as on, just like 1.
    row("11 zero", 11, 2, "", "０２", "１０", "７０");
}

void TestSeiriken::captions()
{
    QFETCH(int, scheme);
    QFETCH(int, leadingZero);
    Form1 board;
    mdl482_000::SeirikenNumSet(board, int16_t(scheme), int16_t(leadingZero));
    QTEST(board.lblSeiriNum(1)->text(), "first");
    QTEST(board.lblSeiriNum(2)->text(), "second");
    QTEST(board.lblSeiriNum(10)->text(), "tenth");
    QTEST(board.lblSeiriNum(70)->text(), "last");
    // QFont::family() returns the name that was asked for, so this holds even where a substitute
    // font does the drawing.
    QCOMPARE(board.lblSeiriNum(1)->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
}

// Goes through three schemes on one board, so that nothing may stay behind: the word of scheme 2
// must give way to a number, and that number to the blank of scheme 11.
void TestSeiriken::changingScheme()
{
    Form1 board;
    mdl482_000::SeirikenNumSet(board, 2, 0);
    QCOMPARE(board.lblSeiriNum(1)->text(), QStringLiteral("な し"));
    mdl482_000::SeirikenNumSet(board, 0, 0);
    QCOMPARE(board.lblSeiriNum(1)->text(), QStringLiteral("１"));
    mdl482_000::SeirikenNumSet(board, 11, 0);
    QCOMPARE(board.lblSeiriNum(1)->text(), QString());
    QCOMPARE(board.lblSeiriNum(2)->text(), QStringLiteral("２"));
}

// Values just below and above the range 0 to 11, and one far beyond it.
void TestSeiriken::unknownSchemeChangesOnlyFont_data()
{
    QTest::addColumn<int>("scheme");
    QTest::newRow("-1") << -1;
    QTest::newRow("12") << 12;
    QTest::newRow("300") << 300;
}

void TestSeiriken::unknownSchemeChangesOnlyFont()
{
    QFETCH(int, scheme);
    Form1 board;
    // Starts from scheme 3 with leading zeros, while the later call asks for none. If the labels
    // were rewritten after all, label 2 would change from ０２ to ２ and be noticed.
    mdl482_000::SeirikenNumSet(board, 3, 1);
    QFont other = board.lblSeiriNum(1)->font();
    // Sets a different family first, so that the check at the end proves the font was set again.
    other.setFamily(QStringLiteral("IPAMincho"));
    board.lblSeiriNum(1)->setFont(other);
    QStringList before;
    for (int k = 1; k <= 70; ++k)
        before << board.lblSeiriNum(k)->text();

    mdl482_000::SeirikenNumSet(board, int16_t(scheme), 0);
    for (int k = 1; k <= 70; ++k)
        QCOMPARE(board.lblSeiriNum(k)->text(), before[k - 1]);
    QCOMPARE(board.lblSeiriNum(1)->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
}

// Page p starts 70 * (p - 1) further on: label 1 of page 2 is 71 in scheme 0, and one less, 70, in
// schemes 1 and 2. The count ends with the tenth label of page 3, 140 + 10 = 150, or 149 in scheme
// 10, so label 11 and label 70 are blank there. The word for the first label belongs to page 1
// alone: scheme 2 starts page 2 with a number.
void TestSeiriken::pageLabels_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("tenth");
    QTest::addColumn<QString>("eleventh");
    QTest::addColumn<QString>("last");
    const auto row = [](const char* name, int s, int p, const char* a, const char* b, const char* j,
                        const char* k, const char* l) {
        QTest::newRow(name) << s << p << QString::fromUtf8(a) << QString::fromUtf8(b) << QString::fromUtf8(j)
                            << QString::fromUtf8(k) << QString::fromUtf8(l);
    };
    row("0 page 2", 0, 2, "７１", "７２", "８０", "８１", "１４０");
    row("0 page 3", 0, 3, "１４１", "１４２", "１５０", "", "");
    row("1 page 2", 1, 2, "７０", "７１", "７９", "８０", "１３９");
    row("2 page 2: no word", 2, 2, "７０", "７１", "７９", "８０", "１３９");
    row("3 page 2", 3, 2, "７１", "７２", "８０", "８１", "１４０");
    row("10 page 3", 10, 3, "１４０", "１４１", "１４９", "", "");
}

void TestSeiriken::pageLabels()
{
    QFETCH(int, scheme);
    QFETCH(int, page);
    Form1 form;
    // The scheme goes first, because the page is numbered by the scheme in force.
    mdl482_000::SeirikenNumSet(form, int16_t(scheme), 0);
    mdl482_000::SeirikenPageSet(form, page);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, tenth);
    QFETCH(QString, eleventh);
    QFETCH(QString, last);
    QCOMPARE(form.ticketPage(), page);
    QCOMPARE(form.lblSeiriNum(1)->text(), first);
    QCOMPARE(form.lblSeiriNum(2)->text(), second);
    QCOMPARE(form.lblSeiriNum(10)->text(), tenth);
    QCOMPARE(form.lblSeiriNum(11)->text(), eleventh);
    QCOMPARE(form.lblSeiriNum(70)->text(), last);
}

void TestSeiriken::pageOneComesBackWithTheSchemeInForce()
{
    Form1 form;
    // A word and leading zeros together: coming back to page 1 has to restore both, so both must
    // be remembered while page 2 shows.
    mdl482_000::SeirikenNumSet(form, 4, 1);
    QStringList before;
    for (int k = 1; k <= 70; ++k)
        before << form.lblSeiriNum(k)->text();
    mdl482_000::SeirikenPageSet(form, 2);
    mdl482_000::SeirikenPageSet(form, 1);
    QStringList after;
    for (int k = 1; k <= 70; ++k)
        after << form.lblSeiriNum(k)->text();
    QCOMPARE(after, before);

    // The options applied while page 2 shows: page 2 stays numbered, page 1 then has the new scheme.
    mdl482_000::SeirikenPageSet(form, 2);
    // The new scheme acts on the page being shown without leaving it. Label 1 reads 71, as in the
    // row "0 page 2", and not the 1 that scheme 0 puts there on page 1.
    mdl482_000::SeirikenNumSet(form, 0, 0);
    QCOMPARE(form.lblSeiriNum(1)->text(), QStringLiteral("７１"));
    mdl482_000::SeirikenPageSet(form, 1);
    QCOMPARE(form.lblSeiriNum(1)->text(), QStringLiteral("１"));
    QCOMPARE(form.lblSeiriNum(70)->text(), QStringLiteral("７０"));
}

// Padding is to two digits: 0 becomes ００ and 7 becomes ０７, while 10 is long enough already.
void TestSeiriken::numberText_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("leadingZero");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << false << QStringLiteral("０");
    QTest::newRow("0 zero") << 0 << true << QStringLiteral("００");
    QTest::newRow("7 zero") << 7 << true << QStringLiteral("０７");
    QTest::newRow("9") << 9 << false << QStringLiteral("９");
    QTest::newRow("10 zero") << 10 << true << QStringLiteral("１０");
    QTest::newRow("70") << 70 << false << QStringLiteral("７０");
}

void TestSeiriken::numberText()
{
    QFETCH(int, number);
    QFETCH(bool, leadingZero);
    QTEST(mdl482_000::seirikenNumberText(number, leadingZero), "text");
}

// The position in the list matches the scheme number: entry 7 names the same word and the same 2
// to 70 that captions expects of scheme 7. Inserting or reordering entries would break that match.
void TestSeiriken::listItems()
{
    const QStringList items = seirikenSchemeItems();
    QCOMPARE(items.size(), 12);
    QCOMPARE(items[0], QStringLiteral("1,2,3... 70 （既定の表示）"));
    QCOMPARE(items[1], QStringLiteral("0,1,2... 69"));
    QCOMPARE(items[2], QStringLiteral("「なし」、1,2... 69"));
    QCOMPARE(items[7], QStringLiteral("「券なし」、2,3... 70"));
    QCOMPARE(items[10], QStringLiteral("(無地)、1,2... 69"));
    QCOMPARE(items[11], QStringLiteral("(無地)、2,3... 70"));
}

void TestSeiriken::errorText()
{
    // This error has number 9, which the expected text spells out. The description is taken from
    // the error object, so its wording is not fixed here, and the last check makes sure it is not
    // empty.
    const VbError error(VbError::SubscriptOutOfRange);
    QCOMPARE(mdl482_000::seirikenErrorText(error),
             QStringLiteral("エラーです！\r\n\r\nコード：9\r\n\r\n内容：") + error.description() +
                 QStringLiteral("\r\n\r\nモジュール：IniIO-SeirikenNumSet( )"));
    QVERIFY(!error.description().isEmpty());
}

QTEST_MAIN(TestSeiriken)
#include "tst_seiriken.moc"
