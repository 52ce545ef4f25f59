/*
 * Checks the settings codec against a second description of the file format, written by hand.
 * numberedRecord() fills a record with values made from the field numbers, and handBuilt() writes
 * the same values byte by byte from kLayout, so the encoder's output can be compared as a whole.
 * Other tests take bytes from encodeSettings(), sometimes patch or cut them, and decode them again
 * to see how many fields are counted and what the record then holds. handBuilt() also reports
 * where the fields end, and the truncation test takes its cut points from there.
 */
#include "platform/encoding.h"
#include "settings/record/settingscodec.h"
#include "settings/record/settingsfields.h"

#include <QtEndian>
#include <QtTest>

namespace {

// Field types in file order: S string, I Integer, B Boolean, L Long, C the 17 custom colors,
// R the 70 cell records. Written out from the file layout, independently of the codec.
const QByteArray kLayout = QByteArray("SSILLLIIBBBBBBBBSSS") // 1-19 folders, labels, panels
                           + "LLLIIIIIIIIII"                 // 20-32 digit cells, information digits
                           + "LLIIILII"                      // 33-40 stop-name display
                           + "SSBBBBSISSSBBBBSSSS"           // 41-59 sounds
                           + "ISBBBS"                        // 60-65 ticket preview
                           + "ILLIILL"                       // 66-72 control panel
                           + "LLC"                           // 73-75 board, custom colors
                           + "IR";                           // 76-77 fare cells

// Fields 1 and 2 hold Japanese text, so their byte count differs from their character count and a
// length prefix taken from the QString would show. The others are plain ASCII such as "f17".
QString textOf(int field)
{
    switch (field) {
    case 1:
        return QStringLiteral("/home/運転士/運賃データ");
    case 2:
        return QStringLiteral("お知らせ①～");
    default:
        return QStringLiteral("f%1").arg(field);
    }
}
int16_t intOf(int field)
{
    // 257 is 0x0101, so both bytes equal the field number: field 3 gives 771 = 0x0303. The largest
    // field, 77, gives 19789, which still fits an int16_t.
    return int16_t(field * 257);
}
int32_t longOf(int field)
{
    // All four bytes equal the field number, for example 0x04040404 for field 4. Numbers up to 127
    // fit without overflow. A hex dump of the file therefore names the field at each number.
    return int32_t(field * 0x01010101);
}
int32_t customColorOf(int i)
{
    // The 17 colors run from 0x4B4B4B4B to 0x4B4B4B5B, so two swapped entries differ as well.
    return longOf(75) + i;
}
CellRecord cellOf(int i)
{
    // The thousands digit tells the member and the rest tells the record: record 69 is {1069,
    // 2069, 3069}.
    return {int16_t(1000 + i), int16_t(2000 + i), int16_t(3000 + i)};
}

// Every field holds a value derived from its number, so a swapped or misplaced field shows.
SettingsRecord numberedRecord()
{
    SettingsRecord r;
    r.fareFolder = textOf(1);
    r.announcementFolder = textOf(2);
    r.autoLabels = intOf(3);
    r.labelColorOff = longOf(4);
    r.labelColorOn1 = longOf(5);
    r.labelColorOn2 = longOf(6);
    r.labelScheme = intOf(7);
    r.labelLeadingZero = intOf(8);
    r.panelsAuto = intOf(9);
    r.panelsOneByOne = intOf(10);
    r.offPanelBuiltIn = intOf(11);
    r.offPanelUser = intOf(12);
    r.on1PanelBuiltIn = intOf(13);
    r.on1PanelUser = intOf(14);
    r.on2PanelBuiltIn = intOf(15);
    r.on2PanelUser = intOf(16);
    r.offPanelFile = textOf(17);
    r.on1PanelFile = textOf(18);
    r.on2PanelFile = textOf(19);
    r.cellBackColor = longOf(20);
    r.cellUnlitColor = longOf(21);
    r.cellLitColor = longOf(22);
    r.showPosition = intOf(23);
    r.positionCell = intOf(24);
    r.positionFromZero = intOf(25);
    r.showTicketNumber = intOf(26);
    r.ticketNumberCell = intOf(27);
    r.showRouteNumber = intOf(28);
    r.routeNumberCell = intOf(29);
    r.showDataColumn = intOf(30);
    r.dataColumn = intOf(31);
    r.dataColumnCell = intOf(32);
    r.chimeiBackColor = longOf(33);
    r.chimeiTextColor = longOf(34);
    r.chimeiFont = intOf(35);
    r.chimeiBold = intOf(36);
    r.tsugiwaMode = intOf(37);
    r.tsugiwaColor = longOf(38);
    r.tsugiwaFont = intOf(39);
    r.tsugiwaBold = intOf(40);
    r.routeSound = textOf(41);
    r.resetSound = textOf(42);
    r.stepSoundAlways = intOf(43);
    r.stepSoundByColumn = intOf(44);
    r.stepSoundSync = intOf(45);
    r.stepSoundAsync = intOf(46);
    r.stepSound = textOf(47);
    r.stepSoundColumn = intOf(48);
    r.stepSound1 = textOf(49);
    r.stepSound2 = textOf(50);
    r.stepSound3 = textOf(51);
    r.preSoundAlways = intOf(52);
    r.preSoundByFlag = intOf(53);
    r.preSoundSync = intOf(54);
    r.preSoundAsync = intOf(55);
    r.preSound = textOf(56);
    r.preSound1 = textOf(57);
    r.preSound2 = textOf(58);
    r.preSound3 = textOf(59);
    r.usePreview = intOf(60);
    r.pluginFile = textOf(61);
    r.dateSystemEachPrint = intOf(62);
    r.dateSystemAtRoute = intOf(63);
    r.dateFixed = intOf(64);
    r.fixedDate = textOf(65);
    r.entryPanel = intOf(66);
    r.scrollSpeed = longOf(67);
    r.scrollInterval = longOf(68);
    r.lateNight = intOf(69);
    r.previewOpen = intOf(70);
    r.panelLeft = longOf(71);
    r.panelTop = longOf(72);
    r.boardLeft = longOf(73);
    r.boardTop = longOf(74);
    for (int i = 0; i < SettingsRecord::kCustomColorCount; ++i)
        r.customColors[i] = customColorOf(i);
    // This one is not intOf(76): the encoder writes 70 whatever the record holds, so any other
    // value here would come back changed and break the round trip.
    r.cellRecordCount = 70;
    for (int i = 0; i < SettingsRecord::kCellCount; ++i)
        r.cells[i] = cellOf(i);
    return r;
}

// The type of the argument decides how many bytes are appended, so callers must pass exactly
// int16_t, uint16_t or int32_t; a plain int would take four bytes. The byte order is little-endian
// on any host.
template <class N> void put(QByteArray& bytes, N value)
{
    char raw[sizeof(N)];
    qToLittleEndian(value, raw);
    bytes.append(raw, sizeof(N));
}

// The bytes of numberedRecord() built from kLayout; ends[n] is the offset just after field n.
QByteArray handBuilt(QList<qsizetype>* ends = nullptr)
{
    QByteArray bytes;
    // The leading 0 makes the list index equal the field number: ends[1] is the end of field 1,
    // and ends[n - 1] is where field n starts.
    if (ends)
        *ends = {0};
    for (int field = 1; field <= kLayout.size(); ++field) {
        switch (kLayout[field - 1]) {
        case 'S': {
            // The prefix counts encoded bytes, not characters, so the text has to be encoded
            // before its size is written.
            const QByteArray text = Cp932::encode(textOf(field));
            put(bytes, uint16_t(text.size()));
            bytes += text;
            break;
        }
        case 'I':
        case 'B':
            // A Boolean is stored like an Integer, in two bytes. Field 76 is the cell count and
            // has to match the 70 that numberedRecord() sets.
            put(bytes, field == 76 ? int16_t(70) : intOf(field));
            break;
        case 'L':
            put(bytes, longOf(field));
            break;
        case 'C':
            for (int i = 0; i < 17; ++i)
                put(bytes, customColorOf(i));
            break;
        case 'R':
            // The three members of one cell follow each other before the next cell starts, six
            // bytes a record and 420 in all.
            for (int i = 0; i < 70; ++i) {
                put(bytes, cellOf(i).Shift);
                put(bytes, cellOf(i).ZeroMode);
                put(bytes, cellOf(i).FillZero);
            }
            break;
        }
        if (ends)
            ends->append(bytes.size());
    }
    return bytes;
}

} // namespace

class TestSettingsRecord : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void layoutMatchesFieldTable()
    {
        // If the sizes differ, the layout string and the codec disagree about the number of
        // fields, which is easier to read than a mismatch in the bytes below.
        QCOMPARE(kLayout.size(), SettingsRecord::kFieldCount);
        QCOMPARE(encodeSettings(numberedRecord()), handBuilt());
    }

    // Each row of the field table holds one member, of the type the layout gives, and
    // a control exactly for the options dialog's fields.
    void fieldTableMatchesLayout()
    {
        for (int n = 1; n <= SettingsRecord::kFieldCount; ++n) {
            const SettingsField& f = settingsFields[size_t(n - 1)];
            // The chain takes the first member that is set and falls back to 'R' when none is, so
            // its result means something only together with the count of members below.
            const char type = f.text           ? 'S'
                              : f.value        ? 'I'
                              : f.color        ? 'L'
                              : f.number       ? 'L'
                              : f.customColors ? 'C'
                                               : 'R';
            const int members = (f.value ? 1 : 0) + (f.color ? 1 : 0) + (f.number ? 1 : 0) +
                                (f.text ? 1 : 0) + (f.customColors ? 1 : 0) + (f.cells ? 1 : 0);
            QVERIFY2(members == 1, qPrintable(QString::number(n)));
            // The table has no member of its own for Booleans; they use the same value member as
            // Integers, so 'B' in the layout is compared as 'I'.
            const char expected = kLayout[n - 1] == 'B' ? 'I' : kLayout[n - 1];
            QVERIFY2(type == expected, qPrintable(QString::number(n)));
            QCOMPARE(f.control != nullptr, n <= kOptionFieldCount);
            QCOMPARE(f.kind != OptionKind::None, n <= kOptionFieldCount);
        }
        // Spot checks that a member pointer leads back to its number in the file, with int, long
        // and string members from different parts of the table.
        QCOMPARE(fieldNumber(&SettingsRecord::fareFolder), 1);
        QCOMPARE(fieldNumber(&SettingsRecord::tsugiwaBold), 40);
        QCOMPARE(fieldNumber(&SettingsRecord::cellLitColor), 22);
        QCOMPARE(fieldNumber(&SettingsRecord::boardTop), 74);
        QCOMPARE(fieldNumber(&SettingsRecord::cellRecordCount), 76);
    }

    void roundTripsEveryField()
    {
        const SettingsRecord written = numberedRecord();
        SettingsRecord read;
        // The return value is the number of fields read, so a decoder that stops early fails here
        // even if the records happen to compare equal.
        QCOMPARE(decodeSettings(encodeSettings(written), read), SettingsRecord::kFieldCount);
        QVERIFY(read == written);
    }

    void emptyStringsGive668Bytes()
    {
        SettingsRecord record = numberedRecord();
        for (QString* s :
             {&record.fareFolder, &record.announcementFolder, &record.offPanelFile, &record.on1PanelFile,
              &record.on2PanelFile, &record.routeSound, &record.resetSound, &record.stepSound,
              &record.stepSound1, &record.stepSound2, &record.stepSound3, &record.preSound, &record.preSound1,
              &record.preSound2, &record.preSound3, &record.pluginFile, &record.fixedDate})
            s->clear();
        record.cellRecordCount = 12; // written as 70 whatever the record holds
        const QByteArray bytes = encodeSettings(record);
        // 17 empty strings take 34 bytes, 43 Integers and Booleans 86, 15 Longs 60, the custom
        // colors 68 and the cells 420, together 668.
        QCOMPARE(bytes.size(), 668);
        QCOMPARE(bytes.left(4), QByteArray("\0\0\0\0", 4));
        QCOMPARE(qFromLittleEndian<int16_t>(bytes.constData() + 4), intOf(3));
        QCOMPARE(qFromLittleEndian<int32_t>(bytes.constData() + 6), longOf(4));
        // Offsets counted from the end: 668 - 420 = 248 for the first cell, 2 less for the count
        // at 246, and 68 less for the colors at 178. The last cell member starts at 666.
        QCOMPARE(qFromLittleEndian<int32_t>(bytes.constData() + 178), customColorOf(0));
        QCOMPARE(qFromLittleEndian<int16_t>(bytes.constData() + 246), int16_t(70));
        QCOMPARE(qFromLittleEndian<int16_t>(bytes.constData() + 248), cellOf(0).Shift);
        QCOMPARE(qFromLittleEndian<int16_t>(bytes.constData() + 666), cellOf(69).FillZero);
    }

    void stringsAreCountedInBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("readBack");
        // The literal is split after \x00 because a hex escape takes in all hex digits that
        // follow, and the C of "C:/fare" is one. The explicit length is needed because the zero
        // byte would otherwise end the array.
        QTest::newRow("ascii") << QStringLiteral("C:/fare")
                               << QByteArray("\x07\x00"
                                             "C:/fare",
                                             9)
                               << QStringLiteral("C:/fare");
        QTest::newRow("japanese") << QStringLiteral("東京") << QByteArray("\x04\x00\x93\x8C\x8B\x9E", 6)
                                  << QStringLiteral("東京");
        // A character that code page 932 lacks is stored as a single '?', so the original text
        // cannot be read back.
        QTest::newRow("not in cp932") << QStringLiteral("a\u00E9b")
                                      << QByteArray("\x03\x00"
                                                    "a?b",
                                                    5)
                                      << QStringLiteral("a?b");
    }
    void stringsAreCountedInBytes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, stored);
        QFETCH(QString, readBack);
        SettingsRecord record;
        record.fareFolder = text;
        const QByteArray bytes = encodeSettings(record);
        QCOMPARE(bytes.left(stored.size()), stored);
        // With all strings empty a file has 668 bytes. Two of them are the prefix of field 1,
        // which stored already includes, so 666 remain for the other fields.
        QCOMPARE(bytes.size(), 666 + stored.size());
        SettingsRecord read;
        QCOMPARE(decodeSettings(bytes, read), 77);
        QCOMPARE(read.fareFolder, readBack);
    }

    void overlongStringKeepsWholeCharacters()
    {
        SettingsRecord record;
        record.fareFolder = QString(40000, QChar(0x3042)); // 80000 bytes
        record.announcementFolder = QStringLiteral("next");
        SettingsRecord read;
        QCOMPARE(decodeSettings(encodeSettings(record), read), 77);
        // The 16-bit prefix can count 65535 bytes at most. Each character takes two, so 32767
        // characters, 65534 bytes, are kept; a cut at 65535 would leave half a character. The next
        // field must still read correctly after it.
        QCOMPARE(read.fareFolder, QString(32767, QChar(0x3042)));
        QCOMPARE(read.announcementFolder, QStringLiteral("next"));
    }

    void cellCountFieldDoesNotChangeRecordCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("5") << 5;
        QTest::newRow("0") << 0;
        QTest::newRow("-1") << -1;
        QTest::newRow("300") << 300;
    }
    void cellCountFieldDoesNotChangeRecordCount()
    {
        QFETCH(int, count);
        QByteArray bytes = encodeSettings(numberedRecord());
        // Field 76 is the two bytes in front of the 420 bytes of cells, hence 422 from the end.
        // The patch has to come before the trailing text is appended, or the offset would point
        // elsewhere.
        qToLittleEndian(int16_t(count), bytes.data() + bytes.size() - 422);
        bytes += "trailing bytes are ignored";
        SettingsRecord read;
        QCOMPARE(decodeSettings(bytes, read), 77);
        QCOMPARE(read.cellRecordCount, int16_t(count));
        // The decoder reads 70 records whether the count says 0, -1 or 300, and hands the count
        // itself on as stored.
        QVERIFY(read.cells == numberedRecord().cells);
        QCOMPARE(read.boardTop, longOf(74));
    }

    void truncatedFileKeepsMissingFields_data()
    {
        QList<qsizetype> ends;
        handBuilt(&ends);
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<int>("fields");
        QTest::newRow("empty") << qsizetype(0) << 0;
        QTest::newRow("half a count") << qsizetype(1) << 0;
        // The prefix is complete but promises one byte more than there is, so the string does not
        // count as read.
        QTest::newRow("string runs past the end") << ends[1] - 1 << 0;
        QTest::newRow("first field") << ends[1] << 1;
        QTest::newRow("count of field 2 only") << ends[1] + 2 << 1;
        QTest::newRow("half an Integer") << ends[2] + 1 << 2;
        QTest::newRow("through field 61") << ends[61] << 61;
        QTest::newRow("field 65 cut") << ends[65] - 1 << 64;
        // 67 of the 68 color bytes are present. The field counts as a whole or not at all, so even
        // the 16 complete colors must not reach the record.
        QTest::newRow("inside the custom colors") << ends[74] + 67 << 74;
        QTest::newRow("before the cell count") << ends[75] << 75;
        QTest::newRow("last cell record cut") << ends[77] - 1 << 76;
        QTest::newRow("complete") << ends[77] << 77;
    }
    void truncatedFileKeepsMissingFields()
    {
        QFETCH(qsizetype, size);
        QFETCH(int, fields);
        const SettingsRecord full = numberedRecord();
        SettingsRecord start;
        start.fareFolder = QStringLiteral("start");
        start.pluginFile = QStringLiteral("start.4SP");
        start.fixedDate = QStringLiteral("2024/03/05");
        start.boardTop = 1234;
        start.customColors.fill(0x00FFFFFF);
        start.cellRecordCount = -7;
        start.cells.fill({1, 2, 3});
        // The decoder fills an existing record, so fields that the file no longer holds must keep
        // the values set in start.
        SettingsRecord read = start;
        QCOMPARE(decodeSettings(encodeSettings(full).left(size), read), fields);
        // Gives the record a field should match: with 64 fields read, pick(61) is full and
        // pick(65) is start.
        auto pick = [&](int field) -> const SettingsRecord& { return fields >= field ? full : start; };
        QCOMPARE(read.fareFolder, pick(1).fareFolder);
        QCOMPARE(read.announcementFolder, pick(2).announcementFolder);
        QCOMPARE(read.autoLabels, pick(3).autoLabels);
        QCOMPARE(read.pluginFile, pick(61).pluginFile);
        QCOMPARE(read.fixedDate, pick(65).fixedDate);
        QCOMPARE(read.boardTop, pick(74).boardTop);
        QVERIFY(read.customColors == pick(75).customColors);
        QCOMPARE(read.cellRecordCount, pick(76).cellRecordCount);
        QVERIFY(read.cells == pick(77).cells);
    }
};

// These tests need no event loop, so no application object is created.
QTEST_APPLESS_MAIN(TestSettingsRecord)
#include "tst_settingsrecord.moc"
