// The typed store every settings file is declared in: what a key reads from a file, what a save writes,
// and the files it leaves alone.

#include "settingsfilecheck.h"

#include "platform/inilayout.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;
using SettingsFileCheck::content;
using SettingsFileCheck::lines;
using SettingsFileCheck::write;

namespace {

// The initial values double as the expected defaults: a key that is missing or refused leaves its
// member as set here.
struct Sample
{
    int count = 4;
    int level = 1;
    bool on = true;
    QString name = u"none"_s;
    // Without a value, the key is absent from the file; no number is set aside to mean "none".
    std::optional<int> place;
};

const IniLayout<Sample>& sampleLayout()
{
    // Built on the first call and shared by all the tests. The order of the entries is the order
    // keys() returns. The two rules treat bad numbers differently: clamped() moves 40 to 9 and -2
    // to 1, while oneOf() does not look for the nearest choice but turns 5 down, which leaves the
    // default 1.
    static const IniLayout<Sample> keys{
        iniKey("a/count", &Sample::count, IniRules::clamped(1, 9)),
        iniKey("a/level", &Sample::level, IniRules::oneOf({1, 10})),
        iniKey("b/on", &Sample::on),
        iniKey("b/name", &Sample::name),
        iniKey("place", &Sample::place),
    };
    return keys;
}

} // namespace

class TestIniLayout : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

  private Q_SLOTS:
    // Each value as the file holds it; the default for what is missing, of no use or refused.
    void reads_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("place"); // -99: none
        QTest::newRow("empty") << QByteArray() << 4 << 1 << true << u"none"_s << -99;
        // A key without a group, such as place, has to stand before the first section header, or
        // it would belong to that section.
        QTest::newRow("all given") << QByteArray(
                                          "place=-3\n[a]\ncount=7\nlevel=10\n[b]\non=false\nname=x y\n")
                                   << 7 << 10 << false << u"x y"_s << -3;
        QTest::newRow("beyond the range")
            << QByteArray("[a]\ncount=40\n") << 9 << 1 << true << u"none"_s << -99;
        QTest::newRow("below the range")
            << QByteArray("[a]\ncount=-2\n") << 1 << 1 << true << u"none"_s << -99;
        QTest::newRow("not one of the allowed")
            << QByteArray("[a]\nlevel=5\n") << 4 << 1 << true << u"none"_s << -99;
        // QVariant::toInt() gives 0 for "many", and clamping that would yield 1. The expected 4
        // shows that a failed conversion is noticed before the range is applied.
        QTest::newRow("words where numbers belong")
            << QByteArray("place=left\n[a]\ncount=many\nlevel=ten\n") << 4 << 1 << true << u"none"_s << -99;
        QTest::newRow("a truth value of no use")
            << QByteArray("[b]\non=maybe\n") << 4 << 1 << true << u"none"_s << -99;
        QTest::newRow("truth values as numbers")
            << QByteArray("[b]\non=0\n") << 4 << 1 << false << u"none"_s << -99;
        // QSettings reads an unquoted comma as a list separator, so the value arrives as two
        // strings and not as a number; the default stays.
        QTest::newRow("a list where a number belongs")
            << QByteArray("[a]\ncount=1,2\n") << 4 << 1 << true << u"none"_s << -99;
        QTest::newRow("quoted text with a comma")
            << QByteArray("[b]\nname=\"a, b\"\n") << 4 << 1 << true << u"a, b"_s << -99;
        // The length is given because the text starts with a zero byte, at which a plain C string
        // would end and leave an empty file.
        QTest::newRow("no INI at all")
            << QByteArray("\x00\xff\xfe garbage [[[\n=\n", 17) << 4 << 1 << true << u"none"_s << -99;
    }
    void reads()
    {
        QFETCH(QByteArray, file);
        const QString ini = path("reads.ini");
        QVERIFY(write(ini, file));
        const Sample read = sampleLayout().load(ini);
        // QTEST compares with the column of that name in the current row, so these columns need no
        // QFETCH.
        QTEST(read.count, "count");
        QTEST(read.level, "level");
        QTEST(read.on, "on");
        QTEST(read.name, "name");
        // Maps an absent value to the number the rows use for it.
        QTEST(read.place.value_or(-99), "place");
    }

    // A save writes every key as QSettings writes it, keeps the keys it does not declare and removes an
    // empty optional one; a load reads back what was saved.
    void savesAndReadsBack()
    {
        const QString ini = path("saved.ini");
        // The file starts with a place and a foreign group; values.place stays empty, so the save
        // has to drop the first and keep the second.
        QVERIFY(write(ini, "place=5\n[other]\nkept=yes\n"));
        Sample values;
        values.count = 8;
        values.on = false;
        values.name = u"駅, 前"_s;
        QVERIFY(sampleLayout().save(ini, values));
        // The level is written although it has its default value. The name is quoted for its
        // comma, its characters stand as plain UTF-8, and it comes before "on" although it is
        // declared after it.
        QCOMPARE(lines(content(ini)),
                 QByteArray("[a]\ncount=8\nlevel=1\n\n[b]\nname=\"\xe9\xa7\x85, \xe5\x89\x8d\"\n"
                            "on=false\n\n[other]\nkept=yes\n"));
        const Sample read = sampleLayout().load(ini);
        QCOMPARE(read.count, 8);
        QCOMPARE(read.on, false);
        QCOMPARE(read.name, values.name);
        QVERIFY(!read.place);
        values.place = 12;
        QVERIFY(sampleLayout().save(ini, values));
        QCOMPARE(sampleLayout().load(ini).place, std::optional<int>(12));
    }

    // Under a group, the keys are that group's, and the other groups stay as they were.
    void groupsAreApart()
    {
        const QString ini = path("groups.ini");
        Sample first;
        first.count = 2;
        Sample second;
        second.count = 3;
        second.place = 1;
        QVERIFY(sampleLayout().save(ini, first, u"first"_s));
        QVERIFY(sampleLayout().save(ini, second, u"second"_s));
        QCOMPARE(sampleLayout().load(ini, u"first"_s).count, 2);
        QCOMPARE(sampleLayout().load(ini, u"second"_s).count, 3);
        QVERIFY(!sampleLayout().load(ini, u"first"_s).place);
        // Without a group the load looks at the top level only, where this file has no a/count, so
        // the default 4 comes back and neither 2 nor 3.
        QCOMPARE(sampleLayout().load(ini).count, 4);
        const QSettings file(ini, QSettings::IniFormat);
        // Read through plain QSettings to pin the key's full path in the file: group, then
        // declared key.
        QCOMPARE(file.value(u"second/a/count"_s).toInt(), 3);
        QCOMPARE(file.value(u"second/place"_s).toInt(), 1);
    }

    // A file changed in place at once, to the same size, reads as it is now.
    void readsAnewAfterAChange()
    {
        const QString ini = path("changed.ini");
        // One digit each keeps the size equal. A reader that judged by size and a coarse time
        // stamp could return the previous count; going back to 2 tests an earlier content as well.
        for (const int count : {2, 3, 5, 2}) {
            QVERIFY(write(ini, QByteArray("[a]\ncount=") + QByteArray::number(count) + '\n'));
            QCOMPARE(sampleLayout().load(ini).count, count);
        }
    }

    // With no room for anything, the file still reads.
    void readsOnAFullDisk()
    {
        const QString ini = path("read-full.ini");
        QVERIFY(write(ini, "[a]\ncount=6\n[b]\nname=kept\n"));
        // Declared outside the block so that the checks run once the limit is gone. Its defaults
        // are 4 and "none", so 6 and "kept" can only come from the file.
        Sample read;
        {
            const FileSizeLimit full;
            QVERIFY(full.isSet());
            read = sampleLayout().load(ini);
        }
        QCOMPARE(read.count, 6);
        QCOMPARE(read.name, u"kept"_s);
    }

    void fullDisk()
    {
        Sample values;
        values.count = 9;
        // The new count 9 differs from the 2 in the file, so a save that got through would change
        // the content.
        SettingsFileCheck::fullDiskKeepsTheFile(
            path("full.ini"), "[a]\ncount=2\n",
            [&values](const QString& file) { return sampleLayout().save(file, values); });
    }

    void fifoInPlaceOfTheFile()
    {
        // The first function holds if loading falls back to the default count of 4; the second
        // hands on what the save reports.
        SettingsFileCheck::fifoIsNoFile(
            path("fifo.ini"), [](const QString& file) { return sampleLayout().load(file).count == 4; },
            [](const QString& file) {
                Sample values;
                values.count = 9;
                return sampleLayout().save(file, values);
            });
    }

    void noPathNoFile()
    {
        // With an empty path a load gives the defaults and a save reports failure.
        QCOMPARE(sampleLayout().load(QString()).count, 4);
        QVERIFY(!sampleLayout().save(QString(), Sample{}));
        // The names come in the order of declaration, not in the sorted order of a saved file,
        // with groups written before a slash.
        QCOMPARE(sampleLayout().keys(),
                 QStringList({u"a/count"_s, u"a/level"_s, u"b/on"_s, u"b/name"_s, u"place"_s}));
    }
};

QTEST_GUILESS_MAIN(TestIniLayout)
#include "tst_inilayout.moc"
