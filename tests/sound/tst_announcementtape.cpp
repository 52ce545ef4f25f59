/*
 * Drives an AnnouncementTape through fakes of its view, options, sound output and speech engine,
 * and checks what they recorded. A Rig owns the fakes, a temporary folder and the tape; tests call
 * CheckSpeechEngine() first, then load a route's file, then press keys and compare the spoken
 * texts, route steps and sounds. The tape takes its engine from a factory and the system name from
 * a function, so a missing engine or another system can be played through on any machine. Each
 * test builds its own Rig, and nothing carries over between tests.
 */
#include "core/routedatafiles.h"
#include "oddfiles.h"
#include "platform/encoding.h"
#include "sound/announcementtape.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Starts in the disabled state, so a test that finds it enabled knows that the tape did it. calls
// counts the setters, which lets a test show that the view was not touched at all.
struct FakeView : TapeView
{
    bool groupEnabled = false;
    bool buttonsEnabled = false;
    QString caption = QStringLiteral("音合使用不可");
    int calls = 0;
    QObject owner;

    void setGroupEnabled(bool e) override
    {
        groupEnabled = e;
        ++calls;
    }
    void setGroupCaption(const QString& c) override
    {
        caption = c;
        ++calls;
    }
    void setButtonsEnabled(bool e) override
    {
        buttonsEnabled = e;
        ++calls;
    }
    // The interface asks for a non-const pointer from a const method, hence the cast. The address
    // is compared later with the owner the engine's dialog receives.
    QObject* dialogOwner() const override { return const_cast<QObject*>(&owner); }
};

// The always sound is snd3.wav, and flags 1 to 3 give snd4.wav to snd6.wav, so the file name alone
// tells which choice the tape made. Other flags give an empty name, meaning no sound.
struct FakeOptions : TapeOptions
{
    bool always = false;
    bool sync = false;
    bool preSoundAlways() const override { return always; }
    QString preSound() const override { return QStringLiteral("snd3.wav"); }
    QString preSoundForFlag(int flag) const override
    {
        return flag >= 1 && flag <= 3 ? QStringLiteral("snd%1.wav").arg(3 + flag) : QString();
    }
    bool preSoundSync() const override { return sync; }
};

struct FakeSound : SoundPort
{
    // The pause in milliseconds comes last in an entry, as in "snd4.wav S3 async 0".
    QStringList plays; // "file slot sync"
    void PlaySoundFile(const QString& path, SoundSlot slot, bool sync, int pauseMs) override
    {
        plays << QStringLiteral("%1 %2 %3 %4")
                     .arg(path, soundSlotName(slot), sync ? QStringLiteral("sync") : QStringLiteral("async"))
                     .arg(pauseMs);
    }
};

// Kept apart from FakeSpeech because the tape owns the engine and may destroy it; tests can still
// read the log afterwards, including that destroyed was set.
struct SpeechLog
{
    QStringList spoken;
    int stops = 0;
    bool failState = false;
    QString dialogCaption;
    QObject* dialogOwner = nullptr;
    bool destroyed = false;
};

struct FakeSpeech : SpeechEngine
{
    explicit FakeSpeech(SpeechLog& log) : log(log) {}
    ~FakeSpeech() override { log.destroyed = true; }
    void speak(const QString& text) override { log.spoken << text; }
    void stop() override { ++log.stops; }
    // failState is read at each call, so a test can make a running engine fail between two
    // announcements.
    int state() const override { return log.failState ? Failed : Speaking; }
    void showSettingsDialog(QObject* owner, const QString& caption) override
    {
        log.dialogOwner = owner;
        log.dialogCaption = caption;
    }
    SpeechLog& log;
};

// Returns false if the file cannot be opened or not all bytes are taken, so callers wrap it in
// QVERIFY.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Lines "text,step,flag" written as code page 932 with CR LF.
void writeFile(const QString& path, const QStringList& lines)
{
    QFile file(path);
    // A failure here marks the test as failed but returns only from this function; the calling
    // test goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    for (const QString& line : lines)
        file.write(Cp932::encode(line) + "\r\n");
}

// The tape uses view, options and sound, and its callbacks write to log and steps, so those
// members are declared before it: they exist when the tape is built and outlive it. ~FakeSpeech()
// still writes to log while the tape is being destroyed.
struct Rig
{
    explicit Rig(bool engine = true, QString os = QStringLiteral("Debian GNU/Linux 12"))
        : tape(
              view, options, sound,
              [this, engine]() -> std::unique_ptr<SpeechEngine> {
                  // A null engine stands for a system on which speech cannot be set up.
                  return engine ? std::make_unique<FakeSpeech>(log) : nullptr;
              },
              [this](StepDirection direction) { steps << (direction == StepDirection::Forward ? 1 : 0); },
              [os] { return os; })
    {
    }

    // Loads route "12" from lines.
    void load(const QStringList& lines, const QString& route = QStringLiteral("12"))
    {
        // The tape joins folder, route and "tp.csv" without adding a separator, so the folder is
        // passed with its trailing slash.
        writeFile(dir.filePath(route + QStringLiteral("tp.csv")), lines);
        tape.LoadAnnouncements(dir.path() + QChar(u'/'), route);
    }

    // N is next, B is back and S is stop; "NNB" goes forward twice and back once. Other characters
    // do nothing.
    void press(const QString& keys)
    {
        for (QChar k : keys) {
            if (k == u'N')
                tape.cmdTapeNextClick();
            else if (k == u'B')
                tape.cmdTapeBackClick();
            else if (k == u'S')
                tape.StopAnnouncement();
        }
    }

    QTemporaryDir dir;
    FakeView view;
    FakeOptions options;
    FakeSound sound;
    SpeechLog log;
    QList<int> steps;
    AnnouncementTape tape;
};

} // namespace

class TestAnnouncementTape : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void checkSpeechEngine_data()
    {
        QTest::addColumn<bool>("engine");
        QTest::addColumn<QString>("os");
        QTest::addColumn<bool>("available");
        QTest::newRow("engine created") << true << QStringLiteral("Debian GNU/Linux 12") << true;
        QTest::newRow("engine cannot be set up") << false << QStringLiteral("Debian GNU/Linux 12") << false;
        // The factory would deliver an engine here; the system name alone makes the tape
        // unavailable.
        QTest::newRow("Vista never creates one") << true << QStringLiteral("Windows Vista") << false;
    }
    void checkSpeechEngine()
    {
        QFETCH(bool, engine);
        QFETCH(QString, os);
        QFETCH(bool, available);
        Rig rig(engine, os);
        rig.tape.CheckSpeechEngine();
        QCOMPARE(rig.tape.available(), available);
        QCOMPARE(rig.view.groupEnabled, available);
        QCOMPARE(rig.view.caption, available ? QStringLiteral("音合使用可") : QStringLiteral("音合使用不可"));
        QVERIFY(!rig.view.buttonsEnabled); // only a loaded file enables the buttons
    }

    void loadEnables_data()
    {
        QTest::addColumn<bool>("engine");
        QTest::newRow("available") << true;
        QTest::newRow("not available") << false;
    }
    void loadEnables()
    {
        QFETCH(bool, engine);
        Rig rig(engine);
        rig.tape.CheckSpeechEngine();
        rig.load({QStringLiteral("a,0,0")});
        // The file is read even without an engine; only the controls stay disabled.
        QCOMPARE(rig.tape.count(), 1);
        QCOMPARE(rig.view.groupEnabled, engine);
        QCOMPARE(rig.view.buttonsEnabled, engine);
    }

    void badFileDisablesGroup_data()
    {
        QTest::addColumn<QStringList>("lines");
        // The first line is valid, so this row shows that one bad line rejects the whole file.
        // 40000 is above 32767, the limit of the int16_t that stepLink() returns.
        QTest::newRow("step out of range")
            << QStringList{QStringLiteral("a,0,0"), QStringLiteral("b,40000,1")};
        QTest::newRow("flag not a number") << QStringList{QStringLiteral("a,0,x")};
        QTest::newRow("four fields") << QStringList{QStringLiteral("a,1,2,3")};
    }
    void badFileDisablesGroup()
    {
        QFETCH(QStringList, lines);
        Rig rig;
        rig.tape.CheckSpeechEngine();
        // The good entries carry step link 1, so if the old list survived the bad load, the
        // presses below would leave both spoken texts and steps. The good file has 20 bytes and
        // the bad ones 18, 7 and 9, so the change shows in the size even if the time is the same.
        rig.load({QStringLiteral("good,1,1"), QStringLiteral("good,1,1")});
        QVERIFY(rig.view.groupEnabled);
        rig.load(lines);
        QVERIFY(!rig.view.groupEnabled);
        QCOMPARE(rig.tape.count(), 0);
        rig.press(QStringLiteral("NNB"));
        QVERIFY(rig.log.spoken.isEmpty());
        QVERIFY(rig.steps.isEmpty());
    }

    void missingFileThenGoodFile()
    {
        Rig rig;
        rig.tape.CheckSpeechEngine();
        rig.tape.LoadAnnouncements(rig.dir.path() + QChar(u'/'), QStringLiteral("99"));
        // A missing file turns the group off, and the next good file has to turn it on again
        // without another CheckSpeechEngine().
        QVERIFY(!rig.view.groupEnabled);
        QVERIFY(!rig.view.buttonsEnabled);
        rig.load({QStringLiteral("a,0,0")});
        QVERIFY(rig.view.groupEnabled);
        QVERIFY(rig.view.buttonsEnabled);
    }

    void filesAreReadAgainOnlyWhenChanged()
    {
        Rig rig;
        rig.tape.CheckSpeechEngine();
        const QString path = rig.dir.filePath(QStringLiteral("12tp.csv"));
        const QString readings = rig.dir.filePath(RouteDataFiles::readingsFileName());
        QVERIFY(writeBytes(readings, QStringLiteral("駅前,えきまえ\n").toUtf8()));
        rig.load({QStringLiteral("駅前です,0,0")});
        // Taken before the file is rewritten, because the old times are put back afterwards.
        struct stat before;
        QVERIFY(::stat(QFile::encodeName(path).constData(), &before) == 0);

        // The same size and time: the file read before stands.
        writeFile(path, {QStringLiteral("本町です,0,0")});
        // Both texts have four characters of two bytes, so the files are 14 bytes each. With the
        // times restored as well, size and time no longer show the change, and the first text must
        // remain.
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0);
        rig.tape.LoadAnnouncements(rig.dir.path() + QChar(u'/'), QStringLiteral("12"));
        // Entries count from 1 and hold the text as in the file; the reading えきまえ is not applied
        // to it here.
        QCOMPARE(rig.tape.entry(1)->text, QStringLiteral("駅前です"));

        // Another size: read again; so is the readings file once it changes.
        writeFile(path, {QStringLiteral("本町三丁目です,0,0")});
        // Both readings files have 20 bytes in UTF-8, so their size alone would not show this
        // change.
        QVERIFY(writeBytes(readings, QStringLiteral("本町,ほんまち\n").toUtf8()));
        rig.tape.LoadAnnouncements(rig.dir.path() + QChar(u'/'), QStringLiteral("12"));
        QCOMPARE(rig.tape.entry(1)->text, QStringLiteral("本町三丁目です"));
        QCOMPARE(rig.tape.readings().apply(QStringLiteral("本町")), QStringLiteral("ほんまち"));

        // Gone: nothing to announce.
        QVERIFY(QFile::remove(path));
        // A file read before must not be served from memory once it is gone.
        rig.tape.LoadAnnouncements(rig.dir.path() + QChar(u'/'), QStringLiteral("12"));
        QCOMPARE(rig.tape.count(), 0);
        QVERIFY(!rig.view.groupEnabled);
    }

    void windowsAreServedWhileALargeFileIsRead()
    {
        Rig rig;
        rig.tape.CheckSpeechEngine();
        // Near the 8 MB limit.
        QByteArray bytes;
        const QByteArray line =
            Cp932::encode(QStringLiteral("次は、市役所前です。お降りの方はお知らせください,0,0\r\n"));
        // A line has 54 bytes, so 155344 lines, 8388576 bytes, go in; one more would pass 8388608.
        // Stopping before the limit keeps the last line whole, which the count below relies on.
        while (bytes.size() + line.size() <= 8 * 1024 * 1024)
            bytes += line;
        QVERIFY(writeBytes(rig.dir.filePath(QStringLiteral("12tp.csv")), bytes));
        int ticks = 0;
        QTimer timer;
        // Timeouts are delivered only while events are processed, and nothing but
        // LoadAnnouncements() can do that between start() and the check. A load that blocks to the
        // end leaves ticks at 0.
        QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start(1);
        rig.tape.LoadAnnouncements(rig.dir.path() + QChar(u'/'), QStringLiteral("12"));
        QCOMPARE(rig.tape.count(), int(bytes.size() / line.size()));
        QVERIFY(ticks > 0);
    }

    void fileNameJoinsFolderAndRoute()
    {
        Rig rig;
        rig.tape.CheckSpeechEngine();
        writeFile(rig.dir.filePath(QStringLiteral("7tp.csv")), {QStringLiteral("seven,0,0")});
        rig.tape.LoadAnnouncements(rig.dir.path() + QChar(u'/'), QStringLiteral("7"));
        rig.press(QStringLiteral("N"));
        QCOMPARE(rig.log.spoken, QStringList{QStringLiteral("seven")});
    }

    // An announcement file that is no regular file is a missing one, and a readings file that is
    // none is no dictionary; neither is opened. Names in another case are found ("305Tp.csv").
    void fileLookup_data() { OddFiles::addRows(); }
    void fileLookup()
    {
        QFETCH(int, kind);
        QFETCH(bool, found);
        Rig rig;
        rig.tape.CheckSpeechEngine();
        // Both files are made the same kind, so a single found value covers them. The
        // announcements are in code page 932 and the readings in UTF-8.
        const QString made = OddFiles::make(kind, rig.dir.filePath(QStringLiteral("305tp.csv")),
                                            Cp932::encode(QStringLiteral("三〇五,0,0\r\n")));
        const QString readings = OddFiles::make(kind, rig.dir.filePath(QStringLiteral("readings.csv")),
                                                QByteArrayLiteral("三〇五,さんまるご\n"));
        if (made.isEmpty() || readings.isEmpty())
            QSKIP("this system cannot make that kind of file");
        // The guards are set up before the load and asked after it, so they cover the whole time
        // in which the tape could touch the files.
        OddFiles::FifoGuard guard(kind, made);
        OddFiles::FifoGuard readingsGuard(kind, readings);
        rig.tape.LoadAnnouncements(rig.dir.path() + QChar(u'/'), QStringLiteral("305"));
        QVERIFY(!guard.finish());
        QVERIFY(!readingsGuard.finish());
        QCOMPARE(rig.view.groupEnabled, found);
        QCOMPARE(rig.tape.count(), found ? 1 : 0);
        rig.press(QStringLiteral("N"));
        // The spoken text is the reading, not 三〇五, which shows that the readings file was found
        // too.
        QCOMPARE(rig.log.spoken, found ? QStringList{QStringLiteral("さんまるご")} : QStringList{});
    }

    // A line of 1 MB is cut to what the engine says before its readings are applied, and what the
    // readings make is cut there again.
    void longLineIsCut()
    {
        Rig rig;
        rig.tape.CheckSpeechEngine();
        QFile readings(rig.dir.filePath(QStringLiteral("readings.csv")));
        QVERIFY(readings.open(QIODevice::WriteOnly));
        readings.write(QStringLiteral("駅,えき\n").toUtf8());
        readings.close();
        // 1048576 characters, 1.5 MB in code page 932, and so well within the limit for a whole
        // file.
        const QString line = QString(512 * 1024, QChar(u'駅')) + QString(512 * 1024, QChar(u'a'));
        rig.load({line + QStringLiteral(",0,0")});
        rig.press(QStringLiteral("N"));
        QCOMPARE(rig.log.spoken.size(), 1);
        // Each 駅 becomes two characters, so the text cut to MaxTextLength doubles and has to be
        // cut again. With a limit of 8, eight 駅 would become 16 characters, and えき four times
        // would remain. No a is spoken, because the first cut falls long before them.
        QCOMPARE(rig.log.spoken.first(), QStringLiteral("えき").repeated(SpeechEngine::MaxTextLength / 2));
    }

    void walk_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("spoken");
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<int>("position");
        // Only B and C are linked to a route step. In the rows below, steps holds 1 for forward
        // and 0 for back, and position is the entry reached, with 0 right after loading.
        const QStringList abc{QStringLiteral("A,0,0"), QStringLiteral("B,1,0"), QStringLiteral("C,1,0")};
        QTest::newRow("next after reset speaks entry 1")
            << abc << QStringLiteral("N") << QStringList{QStringLiteral("A")} << QList<int>{} << 1;
        // Back moves from 0 to entry 1 without speaking it, and entry 1 has no step link.
        QTest::newRow("back after reset speaks nothing")
            << abc << QStringLiteral("B") << QStringList{} << QList<int>{} << 1;
        QTest::newRow("steps after announcing linked entries")
            << abc << QStringLiteral("NN") << QStringList{QStringLiteral("A"), QStringLiteral("B")}
            << QList<int>{1} << 2;
        // A, B and C are spoken and the last two presses are silent. The position stays at 3, and
        // the link of C steps again each time, which makes 2 + 2 steps.
        QTest::newRow("past the end: silent, steps again on every press")
            << abc << QStringLiteral("NNNNN")
            << QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}
            << QList<int>{1, 1, 1, 1} << 3;
        // From C the tape returns to B, speaks it again and steps back, giving 1, 1, 0 and
        // position 2.
        QTest::newRow("back steps back on a linked entry")
            << abc << QStringLiteral("NNNB")
            << QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("B")}
            << QList<int>{1, 1, 0} << 2;
        const QStringList linkedFirst{QStringLiteral("A,1,0"), QStringLiteral("B,0,0")};
        // Both back presses stay at entry 1: nothing is spoken, but its step link sends a step
        // back each time.
        QTest::newRow("back at entry 1 speaks nothing but steps back")
            << linkedFirst << QStringLiteral("NBB") << QStringList{QStringLiteral("A")} << QList<int>{1, 0, 0}
            << 1;
        // Links of 2 and -1 are valid in the file, yet they are not treated as a step.
        QTest::newRow("only step link 1 steps")
            << QStringList{QStringLiteral("A,2,0"), QStringLiteral("B,-1,0")} << QStringLiteral("NN")
            << QStringList{QStringLiteral("A"), QStringLiteral("B")} << QList<int>{} << 2;
        // Without entries the position stays at 0 however many keys are pressed.
        QTest::newRow("empty file: nothing at all")
            << QStringList{} << QStringLiteral("NNBN") << QStringList{} << QList<int>{} << 0;
        QTest::newRow("stop silences without moving")
            << abc << QStringLiteral("NS") << QStringList{QStringLiteral("A")} << QList<int>{} << 1;
    }
    void walk()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, keys);
        QFETCH(QStringList, spoken);
        QFETCH(QList<int>, steps);
        QFETCH(int, position);
        Rig rig;
        rig.tape.CheckSpeechEngine();
        rig.load(lines);
        rig.press(keys);
        QCOMPARE(rig.log.spoken, spoken);
        QCOMPARE(rig.steps, steps);
        QCOMPARE(rig.tape.position(), position);
    }

    void preSounds_data()
    {
        QTest::addColumn<int>("flag");
        QTest::addColumn<bool>("always");
        QTest::addColumn<bool>("sync");
        QTest::addColumn<QString>("nextPlays");
        QTest::addColumn<QString>("backPlays");
        QTest::newRow("flag 1") << 1 << false << false << "snd4.wav S3 async 0"
                                << "snd4.wav S2 async 0";
        QTest::newRow("flag 2 sync") << 2 << false << true << "snd5.wav S3 sync 0"
                                     << "snd5.wav S2 sync 0";
        QTest::newRow("flag 3") << 3 << false << false << "snd6.wav S3 async 0"
                                << "snd6.wav S2 async 0";
        QTest::newRow("flag 0 rings nothing") << 0 << false << false << ""
                                              << "";
        QTest::newRow("flag 4 rings nothing") << 4 << false << false << ""
                                              << "";
        // The always option applies only to next. Back goes by the flag, so flag 2 rings snd5.wav
        // there.
        QTest::newRow("always: next rings sound 3, back by flag")
            << 2 << true << false << "snd3.wav S3 async 0"
            << "snd5.wav S2 async 0";
        // Back with flag 0 stays silent although next rings, because back does not look at the
        // always option.
        QTest::newRow("always rings even for flag 0") << 0 << true << true << "snd3.wav S3 sync 0"
                                                      << "";
    }
    void preSounds()
    {
        QFETCH(int, flag);
        QFETCH(bool, always);
        QFETCH(bool, sync);
        QFETCH(QString, nextPlays);
        QFETCH(QString, backPlays);
        Rig rig;
        rig.options.always = always;
        rig.options.sync = sync;
        rig.tape.CheckSpeechEngine();
        // Both entries get the same flag, so the sound expected does not depend on which of them
        // is announced.
        rig.load({QStringLiteral("first,0,%1").arg(flag), QStringLiteral("second,0,%1").arg(flag)});
        rig.press(QStringLiteral("NN"));
        // Two presses of next announce both entries, so the sound is expected twice, or not at
        // all.
        const QStringList expectNext =
            nextPlays.isEmpty() ? QStringList{} : QStringList{nextPlays, nextPlays};
        QCOMPARE(rig.sound.plays, expectNext);
        // Emptied so that the next comparison sees only what back plays, on its way to the first
        // entry.
        rig.sound.plays.clear();
        rig.press(QStringLiteral("B"));
        QCOMPARE(rig.sound.plays, backPlays.isEmpty() ? QStringList{} : QStringList{backPlays});
        // The text is spoken whether or not a sound rang.
        QCOMPARE(rig.log.spoken.size(), 3);
    }

    void reloadReplacesList()
    {
        Rig rig;
        rig.tape.CheckSpeechEngine();
        QStringList thirty, ten;
        for (int i = 1; i <= 30; ++i)
            thirty << QStringLiteral("long%1,0,0").arg(i);
        for (int i = 1; i <= 10; ++i)
            ten << QStringLiteral("short%1,0,0").arg(i);
        rig.load(thirty);
        rig.press(QStringLiteral("NNNNN"));
        QCOMPARE(rig.tape.position(), 5);
        // Another route means another file name, so this load also shows that the list follows the
        // route and that the position returns to 0.
        rig.load(ten, QStringLiteral("13"));
        QCOMPARE(rig.tape.count(), 10);
        QCOMPARE(rig.tape.position(), 0);
        QCOMPARE(rig.tape.stepLink(11), int16_t(0));
        // The five long texts are still in the log and would spoil the count.
        rig.log.spoken.clear();
        // Two presses more than there are entries: the extra ones must not reach into the 20
        // longer entries of the first list.
        rig.press(QString(12, u'N'));
        QCOMPARE(rig.log.spoken.size(), 10);
        QCOMPARE(rig.log.spoken.first(), QStringLiteral("short1"));
        QCOMPARE(rig.log.spoken.last(), QStringLiteral("short10"));
    }

    void lookupsOutsideTheListAreZero()
    {
        Rig rig;
        rig.tape.CheckSpeechEngine();
        rig.load({QStringLiteral("a,1,3")});
        QCOMPARE(rig.tape.stepLink(1), int16_t(1));
        QCOMPARE(rig.tape.soundFlag(1), int16_t(3));
        // One below the list, the place before the first entry and one past the end. Position 0 is
        // normal right after loading, so a lookup there has to give 0 rather than fail.
        for (int i : {-1, 0, 2})
            QCOMPARE(rig.tape.stepLink(i) + rig.tape.soundFlag(i), 0);
    }

    void speechStopsBeforeAndAfterFailure()
    {
        Rig rig;
        rig.tape.CheckSpeechEngine();
        rig.load({QStringLiteral("a,0,0")});
        rig.tape.SpeakAnnouncement(1);
        // One stop silences what may still be running before the new text is spoken.
        QCOMPARE(rig.log.stops, 1);
        rig.log.failState = true;
        rig.tape.SpeakAnnouncement(1);
        // The second call adds two stops: the one before speaking, and another because the engine
        // reports Failed afterwards.
        QCOMPARE(rig.log.stops, 3);
    }

    void readingsAppliedBeforeSpeech()
    {
        Rig rig;
        rig.tape.CheckSpeechEngine();
        QFile readings(rig.dir.filePath(QStringLiteral("readings.csv")));
        QVERIFY(readings.open(QIODevice::WriteOnly));
        // Written before the announcements are loaded, because the load reads both files.
        readings.write(QStringLiteral("新田橋,しんでんばし\n").toUtf8());
        readings.close();
        rig.load({QStringLiteral("次は新田橋です,0,0")});
        rig.press(QStringLiteral("N"));
        // The replacement works inside a sentence; the text around the name stays as it is.
        QCOMPARE(rig.log.spoken, QStringList{QStringLiteral("次はしんでんばしです")});
    }

    void settingsDialogAndRelease()
    {
        Rig rig;
        rig.tape.CheckSpeechEngine();
        rig.load({QStringLiteral("a,1,0")});
        rig.tape.ShowVoiceSettings();
        QCOMPARE(rig.log.dialogCaption, QStringLiteral("音声の調節"));
        // The owner comes from the view, so the engine's dialog belongs to the window that shows
        // the tape.
        QCOMPARE(rig.log.dialogOwner, &rig.view.owner);
        rig.tape.ReleaseSpeechEngine();
        QVERIFY(rig.log.destroyed);
        // No engine is left from here on. Next, stop and the settings dialog must all cope with
        // that.
        rig.press(QStringLiteral("NS"));
        rig.tape.ShowVoiceSettings();
        QCOMPARE(rig.steps, QList<int>{1}); // the step link still works
    }

    void vistaReadsNothing()
    {
        Rig rig(true, QStringLiteral("Windows Vista"));
        rig.tape.CheckSpeechEngine();
        // CheckSpeechEngine() may already have called the view, so only calls made after it count.
        const int calls = rig.view.calls;
        rig.load({QStringLiteral("a,1,0")});
        // Unlike a failed engine setup, where the file is still read, this system name makes the
        // load return with an empty list and no call to the view.
        QCOMPARE(rig.tape.count(), 0);
        QCOMPARE(rig.view.calls, calls);
        QVERIFY(!rig.view.groupEnabled);
        QCOMPARE(rig.view.caption, QStringLiteral("音合使用不可"));
    }

    void sampleFileLoads()
    {
        Rig rig;
        rig.tape.CheckSpeechEngine();
        // NUBARA_SAMPLES has to be defined by the build as a string literal, because it is joined
        // to "/announce/" at compile time.
        rig.tape.LoadAnnouncements(QStringLiteral(NUBARA_SAMPLES "/announce/"), QStringLiteral("12"));
        QVERIFY(rig.view.buttonsEnabled);
        QVERIFY(rig.tape.count() >= 15);
        QVERIFY(!rig.tape.readings().isEmpty());
        // One press for each entry, so each one is spoken exactly once and the last press ends on
        // the last entry.
        rig.press(QString(rig.tape.count(), u'N'));
        QCOMPARE(rig.log.spoken.size(), rig.tape.count());
        QVERIFY(rig.steps.size() >= 14); // one step per stop after the first
    }
};

// Creates an application object without a GUI; the QTimer in the large-file test needs its event
// handling.
QTEST_GUILESS_MAIN(TestAnnouncementTape)
#include "tst_announcementtape.moc"
