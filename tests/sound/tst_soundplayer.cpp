/*
 * Checks which commands the sound player sends to its device for a given path, slot and mode. A
 * fake device logs the calls as lines of text and plays nothing, and comparing whole lists pins
 * the order of the calls as well as the absence of others. The lookup case also hands the refused
 * paths to the wave decoder and the MIDI renderer, and the last case measures time, which the fake
 * device itself does not use up.
 */
#include "oddfiles.h"
#include "sound/midirenderer.h"
#include "sound/soundplayer.h"
#include "sound/wavdecoder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList list(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* item : items)
        out << QString::fromUtf8(item);
    return out;
}

// Records the device calls as "close 482S1", "open 482S1 wave <path>", "stop 482S1", "play 482S1 wait".
struct FakeDevice : SoundDevice
{
    QStringList calls;
    // The answer of both open() and play(). The call is logged either way, so a refused one still
    // shows up in the list.
    bool openSucceeds = true;

    bool open(const QString& alias, const QString& path, SoundKind kind) override
    {
        // The three values go in with one arg() call, which fills the places in a single pass; a
        // percent sign in the path is not taken for another place.
        calls << QStringLiteral("open %1 %2 %3")
                     .arg(alias,
                          kind == SoundKind::WaveAudio ? QStringLiteral("wave") : QStringLiteral("seq"),
                          path);
        return openSucceeds;
    }
    bool play(const QString& alias, bool wait) override
    {
        calls << QStringLiteral("play %1%2").arg(alias, wait ? QStringLiteral(" wait") : QString());
        return openSucceeds;
    }
    void stop(const QString& alias) override { calls << QStringLiteral("stop ") + alias; }
    void close(const QString& alias) override { calls << QStringLiteral("close ") + alias; }
};

} // namespace

class TestSoundPlayer : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Makes an empty file, with its parent folders, and returns the full path. Empty is enough
    // because the fake device does not open it. Ends the program with qFatal() on failure, as
    // QVERIFY cannot be used in a function that returns a value.
    QString touch(const QString& relative)
    {
        const QString path = m_dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write fixture");
        return path;
    }

  private Q_SLOTS:
    void commands_data()
    {
        QTest::addColumn<QString>("file"); // created under the temporary folder unless empty or "missing"
        QTest::addColumn<SoundSlot>("slot");
        QTest::addColumn<bool>("sync");
        QTest::addColumn<QStringList>("expected"); // %1 stands for the full path
        QTest::newRow("empty path sends nothing")
            << QString() << SoundSlot::Console << false << QStringList{};
        QTest::newRow("missing file sends nothing")
            << "missing" << SoundSlot::Console << true << QStringList{};
        // A playable file first closes its slot and then opens it. An async play sends a stop
        // before the play; a sync play leaves the stop out and ends in "wait".
        QTest::newRow("async wav") << "chime.wav" << SoundSlot::Console << false
                                   << list({"close 482S1", "open 482S1 wave %1", "stop 482S1", "play 482S1"});
        QTest::newRow("sync Wav") << "chime.Wav" << SoundSlot::Step << true
                                  << list({"close 482S2", "open 482S2 wave %1", "play 482S2 wait"});
        QTest::newRow("WAV upper case")
            << "CHIME.WAV" << SoundSlot::Announcement << false
            << list({"close 482S3", "open 482S3 wave %1", "stop 482S3", "play 482S3"});
        QTest::newRow("mid on the sequencer")
            << "tune.mid" << SoundSlot::Console << false
            << list({"close 482S1", "open 482S1 seq %1", "stop 482S1", "play 482S1"});
        QTest::newRow("MID sync") << "tune.MID" << SoundSlot::StopRequest << true
                                  << list({"close 482S4", "open 482S4 seq %1", "play 482S4 wait"});
        // An existing file with an ending that is not played still closes the slot, while an empty
        // path or a missing file leaves it untouched.
        QTest::newRow("midi: closed, not played")
            << "tune.midi" << SoundSlot::Console << false << list({"close 482S1"});
        QTest::newRow("other ending: closed, not played")
            << "voice.ogg" << SoundSlot::Step << true << list({"close 482S2"});
        QTest::newRow("no extension") << "chime" << SoundSlot::Step << true << list({"close 482S2"});
        QTest::newRow("blank in a folder name")
            << "my sounds/step.wav" << SoundSlot::Step << false
            << list({"close 482S2", "open 482S2 wave %1", "stop 482S2", "play 482S2"});
        QTest::newRow("trailing blank is no wav")
            << "chime.wav " << SoundSlot::Console << false << list({"close 482S1"});
    }
    void commands()
    {
        QFETCH(QString, file);
        QFETCH(SoundSlot, slot);
        QFETCH(bool, sync);
        QFETCH(QStringList, expected);
        QString path;
        if (file == QLatin1String("missing"))
            path = m_dir.filePath(QStringLiteral("missing.wav"));
        else if (!file.isEmpty())
            path = touch(file);
        FakeDevice device;
        SoundPlayer player(device, QStringLiteral("482"));
        player.PlaySoundFile(path, slot, sync, 0);
        // Fills in the path where a line has %1; the other lines come back unchanged.
        for (QString& line : expected)
            line = line.arg(path);
        QCOMPARE(device.calls, expected);
    }

    // What is no regular file is a missing sound: no command, the slot as it was; a name in
    // another case plays. The decoders refuse such paths too, without opening them.
    void lookup_data() { OddFiles::addRows(); }
    void lookup()
    {
        QFETCH(int, kind);
        QFETCH(bool, found);
        // A new folder for each row, so that a file left by an earlier row cannot be found under a
        // similar name.
        QTemporaryDir dir;
        for (const QString& name : {QStringLiteral("Chime.wav"), QStringLiteral("Tune.mid")}) {
            // The returned path can differ from the one asked for, for instance in case. The
            // player is given the name asked for, and the expected "open" line carries the one
            // made.
            const QString made = OddFiles::make(kind, dir.filePath(name));
            if (made.isEmpty())
                QSKIP("this system cannot make that kind of file");
            FakeDevice device;
            SoundPlayer player(device, QStringLiteral("482"));
            // Set up before anything looks at the path and asked only at the end, so it spans the
            // player and both decoders.
            OddFiles::FifoGuard guard(kind, made);
            player.PlaySoundFile(dir.filePath(name), SoundSlot::Step, false, 0);
            const QString type =
                name.endsWith(QStringLiteral(".wav")) ? QStringLiteral("wave") : QStringLiteral("seq");
            QStringList expected;
            if (found)
                expected = QStringList{QStringLiteral("close 482S2"),
                                       QStringLiteral("open 482S2 %1 %2").arg(type, made),
                                       QStringLiteral("stop 482S2"), QStringLiteral("play 482S2")};
            QCOMPARE(device.calls, expected);
            if (!found) {
                // Both decoders get both names, whatever the ending, so the refusal has to come
                // from the kind of file.
                QVERIFY(!loadWavFile(made));
                MidiRenderer midi;
                QVERIFY(!midi.renderFileLater(made));
            }
            QVERIFY(!guard.finish());
        }
    }

    void failedOpenStaysSilent()
    {
        FakeDevice device;
        device.openSucceeds = false;
        SoundPlayer player(device, QStringLiteral("482"));
        player.PlaySoundFile(touch(QStringLiteral("bad.wav")), SoundSlot::Step, true, 0);
        // The calls are close, open and play: the play is sent even though the open failed, and
        // nothing more follows.
        QCOMPARE(device.calls.size(), 3);
        QCOMPARE(device.calls.last(), QStringLiteral("play 482S2 wait"));
    }

    void closeAllSoundsInOrder()
    {
        FakeDevice device;
        SoundPlayer player(device, QStringLiteral("482"));
        // All four slots are closed, from S1 to S4, although none of them was ever opened.
        player.CloseAllSounds();
        QCOMPARE(device.calls, (list({"close 482S1", "close 482S2", "close 482S3", "close 482S4"})));
    }

    void aliasDefaultsToExecutableName()
    {
        FakeDevice device;
        SoundPlayer player(device);
        // With no prefix given, the alias begins with the name of the executable, so renaming this
        // test program changes the expected text.
        QCOMPARE(player.alias(SoundSlot::Console), QStringLiteral("tst_soundplayerS1"));
    }

    void pauseOnlyAfterSyncPlay_data()
    {
        QTest::addColumn<bool>("sync");
        QTest::addColumn<int>("pause");
        QTest::addColumn<bool>("waits");
        // The fake play returns at once, so the time measured is the pause itself. The async row
        // uses 3000 ms, long enough that even a slow run stays below it unless the pause is really
        // waited for.
        QTest::newRow("sync waits the pause") << true << 150 << true;
        QTest::newRow("async ignores the pause") << false << 3000 << false;
    }
    void pauseOnlyAfterSyncPlay()
    {
        QFETCH(bool, sync);
        QFETCH(int, pause);
        QFETCH(bool, waits);
        FakeDevice device;
        SoundPlayer player(device, QStringLiteral("482"));
        QElapsedTimer clock;
        clock.start();
        player.PlaySoundFile(touch(QStringLiteral("p.wav")), SoundSlot::Step, sync, pause);
        QCOMPARE(clock.elapsed() >= pause, waits);
    }
};

QTEST_GUILESS_MAIN(TestSoundPlayer)
#include "tst_soundplayer.moc"
