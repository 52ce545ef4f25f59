// The settings files of the user's configuration folder: each reads as the earlier program wrote it and
// is written as it read it, keeps its old file on a full disk, and takes a FIFO in its place for no file.

#include "settingsfilecheck.h"

#include "app/faresettings.h"
#include "app/runsettings.h"
#include "mirror/screensettings.h"
#include "sound/voicesettings.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using SettingsFileCheck::content;
using SettingsFileCheck::lines;
using SettingsFileCheck::write;

// QTest::addColumn and QFETCH look a column's type up in Qt's meta-type system, which is how the
// data tables below can carry whole settings structs as values.
Q_DECLARE_METATYPE(RunSettings)
Q_DECLARE_METATYPE(FareSettings)
Q_DECLARE_METATYPE(ScreenSettings)
Q_DECLARE_METATYPE(MirrorPlace)
Q_DECLARE_METATYPE(VoiceSettings)

namespace {

// Each struct in words, so that a difference shows which value it is.
QString described(const RunSettings& s)
{
    // The tests compare this text and not the struct, so a field left out here would differ
    // unnoticed; a new field needs its place in the text. The flags come out as 0 or 1.
    return u"seconds %1 speed %2 clock %3 chime %4 speak %5"_s.arg(s.pageSeconds)
        .arg(s.speed)
        .arg(s.boardClock)
        .arg(s.chimeSound)
        .arg(s.speakStopRequest);
}
QString described(const FareSettings& s)
{
    return u"unit %1"_s.arg(s.childUnit);
}
QString described(const ScreenSettings& s)
{
    return u"zoom %1 full %2 screen %3 address %4"_s.arg(s.zoom)
        .arg(s.fullScreen)
        .arg(s.screen)
        .arg(s.publishAddress);
}
QString described(const MirrorPlace& s)
{
    // An unset coordinate reads "none", so it cannot pass for a board that stood at 0.
    return u"left %1 top %2"_s.arg(s.left ? QString::number(*s.left) : u"none"_s,
                                   s.top ? QString::number(*s.top) : u"none"_s);
}
QString described(const VoiceSettings& s)
{
    return u"variant %1 rate %2 pitch %3 volume %4"_s.arg(s.variant).arg(s.rate).arg(s.pitch).arg(s.volume);
}

// Sets each value that described() prints, so a row spells out its whole expectation and leans on
// no default.
RunSettings run(int seconds, int speed, bool clock, const QString& chime, bool speak)
{
    RunSettings s;
    s.pageSeconds = seconds;
    s.speed = speed;
    s.boardClock = clock;
    s.chimeSound = chime;
    s.speakStopRequest = speak;
    return s;
}

ScreenSettings screen(int zoom, bool full, int number, const QString& address)
{
    ScreenSettings s;
    s.zoom = zoom;
    s.fullScreen = full;
    s.screen = number;
    s.publishAddress = address;
    return s;
}

// The order here is rate, pitch, volume, while the file has pitch before rate: pitch=70 and
// rate=220 in a file are voice(u"f2"_s, 220, 70, 150).
VoiceSettings voice(const QString& variant, int rate, int pitch, int volume)
{
    VoiceSettings v;
    v.variant = variant;
    v.rate = rate;
    v.pitch = pitch;
    v.volume = volume;
    return v;
}

// Compared byte for byte with what a save writes: groups and the keys in them stand in
// alphabetical order, with an empty line between groups. A new key belongs at its sorted place.
const QByteArray runDefaults =
    "[pages]\nseconds=4\n\n[run]\nboardClock=false\nchimeSound=chime.wav\nspeakStopRequest=true\nspeed=1\n";
// The three escaped bytes are 音 in UTF-8, so the path must stand in the file as plain UTF-8 and
// not as an escape sequence.
const QByteArray runChosen = "[pages]\nseconds=12\n\n[run]\nboardClock=true\nchimeSound=/home/bus/"
                             "\xe9\x9f\xb3/ding.wav\nspeakStopRequest=false\nspeed=60\n";
// One group for each role. A mirror's left and top sort in among the screen's own keys, although
// ScreenSettings and MirrorPlace save them separately.
const QByteArray screensWritten = "[console]\nfullScreen=false\npublishAddress=\nscreen=-1\nzoom=1\n\n"
                                  "[mirror-bus1]\nfullScreen=true\nleft=100\npublishAddress=bus.example:1883/"
                                  "bus1\nscreen=0\ntop=-40\nzoom=3\n";
// An empty variant is still written, as a key with nothing after the equals sign.
const QByteArray voiceDefaults = "[voice]\npitch=50\nrate=175\nvariant=\nvolume=100\n";

} // namespace

// Most tests are tables of file contents beside the values they must read as, and check() takes a
// row from file to struct, to a new file and back. The board's screens are read and written in
// tests of their own, because two structs and several roles share that file. The last test puts
// each save, and a load that must give defaults, through the full-disk and FIFO checks. Rows share
// one temporary folder but no file, so they do not depend on their order.
class TestSettingsFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Counts over the whole run, not per test, so that no row meets a file left by another.
    int m_files = 0;

    // Files of their own for each row.
    QString fresh(const char* name)
    {
        // The count goes up before it is used: the first row's files are 1-read.ini and
        // 2-saved.ini.
        return m_dir.filePath(u"%1-%2"_s.arg(++m_files).arg(QLatin1String(name)));
    }

    // Reads file; when written is true, the values are also what a save writes, byte for byte.
    template <typename Values>
    void check(const QByteArray& file, const Values& values, bool written,
               const std::function<Values(const QString&)>& load,
               const std::function<bool(const Values&, const QString&)>& save)
    {
        const QString read = fresh("read.ini");
        QVERIFY(write(read, file));
        // A failing check here returns from check() alone, not from the test that called it, so
        // the tests call it as their last step.
        QCOMPARE(described(load(read)), described(values));
        // A path not used before, so the bytes compared below come from this one save and nothing
        // is merged in from the file read.
        const QString saved = fresh("saved.ini");
        QVERIFY(save(values, saved));
        if (written)
            QCOMPARE(lines(content(saved)), file);
        // Holds for the rows with written false too: a value brought into range, such as 61
        // seconds read as 60, must come back unchanged from its own save.
        QCOMPARE(described(load(saved)), described(values));
    }

  private Q_SLOTS:
    // When this fails, QTest runs none of the tests, which all need the folder.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void runIni_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<RunSettings>("values");
        QTest::addColumn<bool>("written");
        QTest::newRow("the defaults as written")
            << runDefaults << run(4, 1, false, u"chime.wav"_s, true) << true;
        QTest::newRow("every value chosen")
            << runChosen << run(12, 60, true, u"/home/bus/音/ding.wav"_s, false) << true;
        // In Qt's ini format a bare comma parts a value into a list. The quotes belong to the file
        // and not to the value, which is /a, b.wav.
        QTest::newRow("a chime with a comma, quoted")
            << QByteArray("[pages]\nseconds=4\n\n[run]\nboardClock=false\nchimeSound=\"/a, b.wav\"\n"
                          "speakStopRequest=true\nspeed=10\n")
            << run(4, 10, false, u"/a, b.wav"_s, true) << true;
        QTest::newRow("no file") << QByteArray() << RunSettings{} << false;
        // Two different rules: seconds is brought to the nearest bound, 0 to 1, while speed 5 goes
        // back to 1 and not to a neighbouring speed.
        QTest::newRow("pages too short, a speed it has not")
            << QByteArray("[pages]\nseconds=0\n[run]\nspeed=5\n")
            << run(1, 1, false, RunSettings{}.chimeSound, true) << false;
        QTest::newRow("pages too long") << QByteArray("[pages]\nseconds=61\n")
                                        << run(60, 1, false, RunSettings{}.chimeSound, true) << false;
        // Text that is no number must not count as 0, or seconds=abc would be raised to 1 like the
        // 0 above. Likewise "nein" must not count as false.
        QTest::newRow("values of no use keep the defaults")
            << QByteArray(
                   "[pages]\nseconds=abc\n[run]\nspeed=fast\nboardClock=maybe\nspeakStopRequest=nein\n")
            << RunSettings{} << false;
    }
    void runIni()
    {
        QFETCH(QByteArray, file);
        QFETCH(RunSettings, values);
        QFETCH(bool, written);
        // Values is named because it cannot be deduced from a function pointer passed as a
        // std::function. The save is a member function, and std::function takes its object as the
        // first argument.
        check<RunSettings>(file, values, written, &RunSettings::load, &RunSettings::save);
    }

    void faresIni_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("unit");
        QTest::addColumn<bool>("written");
        QTest::newRow("10 yen") << QByteArray("[child]\nunit=10\n") << 10 << true;
        QTest::newRow("5 yen") << QByteArray("[child]\nunit=5\n") << 5 << true;
        QTest::newRow("1 yen") << QByteArray("[child]\nunit=1\n") << 1 << true;
        QTest::newRow("no file") << QByteArray() << 10 << false;
        // A unit outside 1, 5 and 10 falls back to 10; 3 is not rounded to 5 or 1.
        QTest::newRow("a unit it has not") << QByteArray("[child]\nunit=3\n") << 10 << false;
        QTest::newRow("no number") << QByteArray("[child]\nunit=half\n") << 10 << false;
    }
    void faresIni()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, unit);
        QFETCH(bool, written);
        check<FareSettings>(file, FareSettings{unit}, written, &FareSettings::load, &FareSettings::save);
    }

    // Each role in its group; a mirror's group also holds where its board stood.
    void boardScreensIni_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("group");
        QTest::addColumn<ScreenSettings>("values");
        QTest::addColumn<MirrorPlace>("place");
        // The console's group has no left or top, so its place reads as unset.
        QTest::newRow("the console") << screensWritten << u"console"_s << screen(1, false, -1, QString())
                                     << MirrorPlace{};
        QTest::newRow("a mirror") << screensWritten << u"mirror-bus1"_s
                                  << screen(3, true, 0, u"bus.example:1883/bus1"_s) << MirrorPlace{100, -40};
        // The file has a neighbour's group but not this one: nothing of mirror-bus1 may show up
        // under mirror-bus2.
        QTest::newRow("a mirror never shown")
            << screensWritten << u"mirror-bus2"_s << ScreenSettings{} << MirrorPlace{};
        // Zoom 9 comes down to 4, and screen -7 reads as -1, the same number the console's written
        // group holds.
        QTest::newRow("out of range") << QByteArray("[console]\nzoom=9\nscreen=-7\n") << u"console"_s
                                      << screen(4, false, -1, QString()) << MirrorPlace{};
        QTest::newRow("zoom too small") << QByteArray("[console]\nzoom=0\n") << u"console"_s
                                        << screen(1, false, -1, QString()) << MirrorPlace{};
        // Each coordinate is read by itself: a useless left stays unset while top=10 still counts.
        QTest::newRow("values of no use keep the defaults")
            << QByteArray("[mirror-bus1]\nzoom=big\nfullScreen=perhaps\nscreen=left\nleft=x\ntop=10\n")
            << u"mirror-bus1"_s << ScreenSettings{} << MirrorPlace{std::nullopt, 10};
    }
    void boardScreensIni()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, group);
        QFETCH(ScreenSettings, values);
        QFETCH(MirrorPlace, place);
        const QString read = fresh("board-screens.ini");
        QVERIFY(write(read, file));
        QCOMPARE(described(ScreenSettings::load(read, group)), described(values));
        QCOMPARE(described(MirrorPlace::load(read, group)), described(place));
    }

    // Both roles saved into one file, as the console and a mirror share it, give the file as written.
    void boardScreensIniWritten()
    {
        const QString saved = fresh("board-screens.ini");
        QVERIFY(screen(1, false, -1, QString()).save(saved, u"console"_s));
        QVERIFY(screen(3, true, 0, u"bus.example:1883/bus1"_s).save(saved, u"mirror-bus1"_s));
        // The extra parentheses keep the preprocessor from taking the comma inside the braces for
        // one between macro arguments.
        QVERIFY((MirrorPlace{100, -40}).save(saved, u"mirror-bus1"_s));
        // Three saves went into this file one after another, so a save that dropped the other
        // role's group or the keys beside its own would show here.
        QCOMPARE(lines(content(saved)), screensWritten);
        // Saving the screen again leaves the place.
        QVERIFY(screen(3, true, 0, u"bus.example:1883/bus1"_s).save(saved, u"mirror-bus1"_s));
        // The place lies in the same group as the screen's keys; a save that emptied the group
        // first would read back as none.
        QCOMPARE(described(MirrorPlace::load(saved, u"mirror-bus1"_s)), described(MirrorPlace{100, -40}));
    }

    void voiceIni_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<VoiceSettings>("values");
        QTest::addColumn<bool>("written");
        QTest::newRow("the defaults as written") << voiceDefaults << VoiceSettings{} << true;
        QTest::newRow("every value chosen")
            << QByteArray("[voice]\npitch=70\nrate=220\nvariant=f2\nvolume=150\n")
            << voice(u"f2"_s, 220, 70, 150) << true;
        QTest::newRow("no file") << QByteArray() << VoiceSettings{} << false;
        // Each value stops at its nearest bound: pitch -1 at 0, rate 1000 at 450, volume 999 at
        // 200.
        QTest::newRow("out of range") << QByteArray("[voice]\npitch=-1\nrate=1000\nvolume=999\n")
                                      << voice(QString(), 450, 0, 200) << false;
        // A variant with path parts is dropped for the default and not shortened to its last part.
        QTest::newRow("a variant that is no plain name")
            << QByteArray("[voice]\nvariant=../../etc/passwd\n") << VoiceSettings{} << false;
        // Pitch 0 is a value in range, so "high" taken as 0 would pass for a real choice; the
        // default has to come back instead.
        QTest::newRow("values of no use keep the defaults")
            << QByteArray("[voice]\npitch=high\nrate=fast\nvolume=loud\n") << VoiceSettings{} << false;
    }
    void voiceIni()
    {
        QFETCH(QByteArray, file);
        QFETCH(VoiceSettings, values);
        QFETCH(bool, written);
        check<VoiceSettings>(file, values, written, &VoiceSettings::load, &VoiceSettings::save);
    }

    // Every file's save on a full disk, and a FIFO in every file's place.
    void fullDiskAndFifo_data()
    {
        // The number is the index into both arrays of the test below, so a new row needs an entry
        // at the same position in each.
        QTest::addColumn<int>("file");
        QTest::newRow("run.ini") << 0;
        QTest::newRow("fares.ini") << 1;
        QTest::newRow("board-screens.ini") << 2;
        QTest::newRow("board-screens.ini, a mirror's place") << 3;
        QTest::newRow("voice.ini") << 4;
    }
    void fullDiskAndFifo()
    {
        QFETCH(int, file);
        using Check = std::function<bool(const QString&)>;
        // Wrapped to one signature, because the board's screens also need a group to save into.
        const Check saves[] = {
            [](const QString& p) { return run(9, 10, true, u"x.wav"_s, false).save(p); },
            [](const QString& p) { return FareSettings{5}.save(p); },
            [](const QString& p) { return screen(2, true, 1, u"a"_s).save(p, u"console"_s); },
            [](const QString& p) {
                return MirrorPlace{5, 6}.save(p, u"mirror-a"_s);
            },
            [](const QString& p) { return voice(u"m3"_s, 200, 60, 90).save(p); },
        };
        // Each tells whether a load from the path gave what it gives with nothing to read, in the
        // same order as the saves.
        const Check loadsDefaults[] = {
            [](const QString& p) { return described(RunSettings::load(p)) == described(RunSettings{}); },
            [](const QString& p) { return FareSettings::load(p).childUnit == 10; },
            [](const QString& p) {
                return described(ScreenSettings::load(p, u"console"_s)) == described(ScreenSettings{});
            },
            [](const QString& p) { return !MirrorPlace::load(p, u"mirror-a"_s).left; },
            [](const QString& p) { return VoiceSettings::load(p) == VoiceSettings{}; },
        };
        // The old content uses a group that none of the saves writes.
        SettingsFileCheck::fullDiskKeepsTheFile(fresh("full.ini"), "[kept]\nold=1\n", saves[file]);
        // A failed check inside the helper returns only from the helper, so the test has to ask
        // before it goes on to the FIFO.
        if (QTest::currentTestFailed())
            return;
        SettingsFileCheck::fifoIsNoFile(fresh("fifo.ini"), loadsDefaults[file], saves[file]);
    }
};

// Runs on a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestSettingsFiles)
#include "tst_settingsfiles.moc"
