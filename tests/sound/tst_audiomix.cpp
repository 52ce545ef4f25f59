/*
 * Plays WAV and MIDI sounds through the mixer, device and player, captures the mixed output in a
 * file and counts the frames at known levels in its left channel. The levels tell the sounds
 * apart: 0.25 or 0.5 is one sound alone, 0.75 is both mixed. A capture can be measured only after
 * its objects are gone, so the cases play, wait, call finish() and then count. Other cases hand
 * bytes straight to the decoder and the MIDI renderer, or watch when the idle device closes and
 * opens again.
 */
#include "soundfixtures.h"
#include "toolrun.h"

#include "sound/audiomixer.h"
#include "sound/eventwait.h"
#include "sound/midirenderer.h"
#include "sound/sdlsounddevice.h"
#include "sound/soundplayer.h"
#include "sound/soundsystem.h"
#include "sound/wavdecoder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <memory>
#include <thread>

namespace {

// Turns seconds into captured frames: the 0.3 s of the short sound are 14400 frames, the 1 s of
// the long one 48000.
constexpr int Rate = 48000;

// One mixer writing to a file, with the sound player on top; the capture is read after it closes.
struct Capture
{
    explicit Capture(const QTemporaryDir& dir) : file(dir.filePath(QStringLiteral("out.raw")))
    {
        // Comes before the mixer is made, because the mixer already has its driver once it is
        // constructed.
        captureAudioTo(file);
        mixer = std::make_unique<AudioMixer>();
        device = std::make_unique<SdlSoundDevice>(*mixer, midi);
        player = std::make_unique<SoundPlayer>(*device, QStringLiteral("482"));
    }
    // Takes the objects down in the reverse of the order they were made, since the player was
    // built on the device and the device on the mixer, and reads the file last. The pointers are
    // null afterwards, so anything asked of the mixer or device has to be asked before this call.
    std::vector<float> finish()
    {
        player.reset();
        device.reset();
        mixer.reset();
        return capturedLeft(file);
    }

    // The order of the members matters: they are destroyed from the last to the first, so a case
    // that leaves early on a failed check still drops the player, the device, the mixer and then
    // the MIDI renderer the device was given.
    QString file;
    MidiRenderer midi;
    std::unique_ptr<AudioMixer> mixer;
    std::unique_ptr<SdlSoundDevice> device;
    std::unique_ptr<SoundPlayer> player;
};

// The running threads of SDL's audio devices.
int audioThreads()
{
    // Each folder under /proc/self/task is one thread of this process, and its comm file holds the
    // thread's name. Only the start of the name is compared, so whatever follows it does not
    // matter. Without /proc the list is empty and the count is 0.
    int count = 0;
    for (const QString& task :
         QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        count += readWholeFile(QStringLiteral("/proc/self/task/%1/comm").arg(task)).startsWith("SDLAudioP")
                     ? 1
                     : 0;
    return count;
}

// Searches backwards and takes the absolute value, so negative samples count too. The result is -1
// when no frame is above the level, also for an empty capture.
int lastFrameAbove(const std::vector<float>& left, double level)
{
    // The index is compared before it is decremented: the body sees size - 1 down to 0, and the
    // unsigned value is not used after it wraps.
    for (std::size_t i = left.size(); i-- > 0;)
        if (std::fabs(left[i]) > level)
            return int(i);
    return -1;
}

} // namespace

// The cases share one temporary folder, and each Capture writes the same out.raw in it, so two of
// them must not be alive at once.
class TestAudioMix : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_long;  // level 0.25, 1 s
    QString m_short; // level 0.5, 0.3 s

  private Q_SLOTS:
    void initTestCase()
    {
        // Points Qt's standard paths at test locations, away from the user's own settings and
        // data.
        QStandardPaths::setTestModeEnabled(true);
        m_long = m_dir.filePath(QStringLiteral("long.wav"));
        m_short = m_dir.filePath(QStringLiteral("short tone.wav"));
        QVERIFY(writeBytes(m_long, levelWav(0.25, 1.0)));
        QVERIFY(writeBytes(m_short, levelWav(0.5, 0.3)));
        // A failure here makes Qt Test skip the other cases, which could not be measured if the
        // mixer ran on a driver that writes no file.
        Capture probe(m_dir);
        QCOMPARE(probe.mixer->driverName(), QStringLiteral("disk"));
    }

    void secondPlayOnASlotCutsTheFirst()
    {
        Capture c(m_dir);
        c.player->PlaySoundFile(m_long, SoundSlot::Console, false, 0);
        c.player->PlaySoundFile(m_short, SoundSlot::Console, false, 0);
        // Longer than the 0.3 s of the second sound but shorter than the 1 s of the first, which
        // would still be heard had it not been cut.
        waitExcludingInput(700);
        const auto left = c.finish();
        // At least 12000 of the 14400 frames; the margin absorbs what is lost at the edges.
        QVERIFY(framesAt(left, 0.5) > int(0.25 * Rate));
        QCOMPARE(framesAt(left, 0.75), 0);
        // At most the one buffer mixed between the two calls holds the first sound.
        QVERIFY(framesAt(left, 0.25) <= 2048);
        // The last audible frame must still have the full level of the second sound: it ends
        // without a fade, and the first one does not come back after it.
        const int end = lastFrameAbove(left, 0.01);
        QVERIFY(end > 0);
        QCOMPARE(left[std::size_t(end)], 0.5f);
    }

    void slotsOverlap()
    {
        Capture c(m_dir);
        c.player->PlaySoundFile(m_long, SoundSlot::Announcement, false, 0);
        c.player->PlaySoundFile(m_short, SoundSlot::Step, false, 0);
        waitExcludingInput(1200);
        const auto left = c.finish();
        // Both sounds run together for about 0.3 s, and the long one then has 0.7 s left, about
        // 33600 frames, of which 28800 are asked for below.
        QVERIFY(framesAt(left, 0.75) > int(0.25 * Rate));
        QVERIFY(framesAt(left, 0.25) > int(0.6 * Rate)); // the first went on alone
    }

    void syncPlayReturnsAfterTheSound_data()
    {
        QTest::addColumn<int>("pause");
        QTest::newRow("no pause") << 0;
        QTest::newRow("pause 200 ms") << 200;
    }
    void syncPlayReturnsAfterTheSound()
    {
        QFETCH(int, pause);
        Capture c(m_dir);
        QElapsedTimer clock;
        clock.start();
        c.player->PlaySoundFile(m_short, SoundSlot::Step, true, pause);
        const qint64 took = clock.elapsed();
        // The alias is the prefix given to the player plus the slot's own ending, S2 for Step and
        // S1 for Console.
        QVERIFY(!c.mixer->isPlaying(QStringLiteral("482S2")));
        // With a pause of 200 ms the call has to take from 470 ms to just under 2000 ms: the 300
        // ms of sound, the pause, 30 ms of tolerance below and 1500 ms above for a slow machine.
        QVERIFY2(took >= 300 + pause - 30, qPrintable(QString::number(took)));
        QVERIFY2(took < 300 + pause + 1500, qPrintable(QString::number(took)));
        // Uses another slot on purpose: on the same slot this play would cut the first sound, and
        // an early return of the sync call would not show as frames at 0.75.
        c.player->PlaySoundFile(m_long, SoundSlot::Announcement, false, 0);
        waitExcludingInput(200);
        const auto left = c.finish();
        QVERIFY(framesAt(left, 0.5) >= int(0.3 * Rate) - 64); // played to its end
        QCOMPARE(framesAt(left, 0.75), 0);                    // before the next one began
    }

    void unknownEndingCutsTheSlot()
    {
        // The bytes are the same kind of MIDI data that plays under the ending .mid in the next
        // case, so only the name can make the player pass it over.
        const QString midi = m_dir.filePath(QStringLiteral("tune.midi"));
        QVERIFY(writeBytes(midi, oneNoteMidi(500)));
        Capture c(m_dir);
        c.player->PlaySoundFile(m_long, SoundSlot::Console, false, 0);
        waitExcludingInput(200);
        c.player->PlaySoundFile(midi, SoundSlot::Console, false, 0);
        QVERIFY(!c.device->isOpen(QStringLiteral("482S1")));
        waitExcludingInput(600);
        const auto left = c.finish();
        // The long sound runs for about 200 ms, near 9600 frames, before the slot is cut; the
        // bounds are 4800 and 24000.
        const int heard = framesAt(left, 0.25);
        QVERIFY(heard > int(0.1 * Rate));
        QVERIFY(heard < int(0.5 * Rate));
        QCOMPARE(framesAbove(left, 0.01), heard); // and nothing else
    }

    void midiPlaysThroughTheSequencer()
    {
        const QString midi = m_dir.filePath(QStringLiteral("tune.mid"));
        QVERIFY(writeBytes(midi, oneNoteMidi(300)));
        Capture c(m_dir);
        QElapsedTimer clock;
        clock.start();
        c.player->PlaySoundFile(midi, SoundSlot::Console, true, 0);
        QVERIFY(clock.elapsed() >= 300); // waited for its end
        QVERIFY(!c.mixer->isPlaying(QStringLiteral("482S1")));
        const auto left = c.finish();
        // A synthesized note has no constant level, so frames above a threshold are counted here
        // instead of frames at a level.
        QVERIFY(framesAbove(left, 0.02) > int(0.1 * Rate));
    }

    void missingOrDamagedFilesAreSilent_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::newRow("text named wav") << QByteArray("not a wave file") << "bad.wav";
        // Thirty bytes are fewer than the 44 of a plain PCM wave header, so no sample survives the
        // cut.
        QTest::newRow("truncated wav") << levelWav(0.5, 0.5).left(30) << "cut.wav";
        QTest::newRow("empty mid") << QByteArray() << "empty.mid";
        // The length is passed because the data holds zero bytes; without it QByteArray would stop
        // at the first one. The same goes for the rows below.
        QTest::newRow("garbage mid") << QByteArray("MThd\0\0\0\6garbagegarbage", 22) << "junk.mid";
        QTest::newRow("wave header, garbage format")
            << QByteArray("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0", 20) + QByteArray(16, '\xEE') +
                   QByteArray("data\0\0\0\0", 8)
            << "format.wav";
        QTest::newRow("wave with no channels, huge data size")
            << QByteArray("RIFF\xFF\xFF\xFF\x7FWAVEfmt \x10\0\0\0\x01\0\0\0\x80\xBB\0\0\0\0\0\0\0\0\x10\0"
                          "data\xFF\xFF\xFF\x7F\x01\x02",
                          46)
            << "huge.wav";
        QTest::newRow("bytes named mid") << QByteArray(300, '\x90') << "noise.mid";
        QTest::newRow("track length past the end")
            << QByteArray("MThd\0\0\0\6\0\0\0\1\0\x60MTrk\x7F\xFF\xFF\xFF\0\x90\x3C\x40", 26) << "long.mid";
    }
    void missingOrDamagedFilesAreSilent()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        const QString path = m_dir.filePath(name);
        QVERIFY(writeBytes(path, bytes));
        Capture c(m_dir);
        // The sync play has to return even though there is no sound whose end it could wait for;
        // the async one then tries the same file on another slot.
        c.player->PlaySoundFile(path, SoundSlot::Step, true, 0);
        c.player->PlaySoundFile(path, SoundSlot::Console, false, 0);
        waitExcludingInput(100);
        QCOMPARE(framesAbove(c.finish(), 0.001), 0);
    }

    void leavesTerminationSignalsAlone()
    {
#ifndef Q_OS_UNIX
        QSKIP("POSIX signals");
#else
        // The test runner catches both signals itself; SDL only takes them over from the default.
        struct sigaction runner;
        sigaction(SIGTERM, nullptr, &runner);
        std::signal(SIGTERM, SIG_DFL);
        {
            AudioMixer mixer;
            struct sigaction now;
            sigaction(SIGTERM, nullptr, &now);
            // The runner's handler goes back before the check, because a failing QVERIFY returns
            // from the method at once.
            sigaction(SIGTERM, &runner, nullptr);
            QVERIFY(now.sa_handler == SIG_DFL);
        }
#endif
    }

    void fallsBackToDummyWithoutADevice()
    {
        // The variable stays set for the whole process, which is why the next case makes a Capture
        // before its SoundSystem.
        qputenv("SDL_AUDIODRIVER", "no-such-driver");
        AudioMixer mixer;
        QVERIFY(mixer.hasDevice());
        QCOMPARE(mixer.driverName(), QStringLiteral("dummy"));
        MidiRenderer midi;
        SdlSoundDevice device(mixer, midi);
        SoundPlayer player(device, QStringLiteral("482"));
        QElapsedTimer clock;
        clock.start();
        player.PlaySoundFile(m_short, SoundSlot::Step, true, 0);
        // The sound lasts 300 ms, so a sync play that returned at once for lack of a real device
        // would fail here.
        QVERIFY(clock.elapsed() >= 250); // played at the real pace into nothing
        QVERIFY(!mixer.isPlaying(QStringLiteral("482S2")));
    }

    void soundSystemWiresPlayerAndSpeech()
    {
        Capture probe(m_dir); // sets the disk driver for the system below
        probe.finish();
        SoundSystem system;
        system.player().CloseAllSounds();
        system.player().PlaySoundFile(m_short, SoundSlot::Console, false, 0);
        // The alias is asked of the player, as the prefix is chosen inside the sound system and
        // not by this test.
        QVERIFY(system.mixer().isPlaying(system.player().alias(SoundSlot::Console)));
        // Declared before the engine because the callback holds a reference to it and so must not
        // outlive it.
        bool dialogShown = false;
        auto engine = system.speechFactory(
            [&](EspeakSpeechEngine&, QObject*, const QString&) { dialogShown = true; })();
        QVERIFY(engine);
        engine->speak(QStringLiteral("駅前です。"));
        // The state is read with no wait in between: speak() has to switch to Speaking before it
        // returns.
        QCOMPARE(engine->state(), int(SpeechEngine::Speaking));
        engine->showSettingsDialog(nullptr, QStringLiteral("音声の調節"));
        QVERIFY(dialogShown);
        system.player().CloseAllSounds();
        QVERIFY(!system.mixer().isPlaying(system.player().alias(SoundSlot::Console)));
    }

    void deviceClosesWhileNothingPlays()
    {
        Capture c(m_dir);
        QVERIFY(c.mixer->isDeviceOpen());
        // The macro processes events while it polls, so a timer living on this thread can fire; a
        // plain sleep would hold it up.
        QTRY_VERIFY_WITH_TIMEOUT(!c.mixer->isDeviceOpen(), AudioMixer::IdleCloseMs + 2000);
        // The device closes on a thread of its own, which ends SDL's audio thread soon after.
        QTRY_COMPARE_WITH_TIMEOUT(audioThreads(), 0, 10000);
        // The next sound opens it again and is heard from its first frame.
        c.player->PlaySoundFile(m_short, SoundSlot::Console, true, 0);
        QVERIFY(c.mixer->isDeviceOpen());
        QCOMPARE(audioThreads(), 1);
        waitExcludingInput(100);
        const auto left = c.finish();
        // At most 64 of the 14400 frames may be missing, so a reopened device that swallowed the
        // start of the sound would be noticed.
        QVERIFY2(framesAt(left, 0.5) >= int(0.3 * Rate) - 64,
                 qPrintable(QString::number(framesAt(left, 0.5))));
    }

    // Speech starts its samples from its worker thread: the idle close still comes, on the mixer's own
    // thread, and no timer is touched from the worker.
    void deviceClosesAfterASoundStartedFromAnotherThread()
    {
        Capture c(m_dir);
        // Waits for the idle close first, so that the start from the worker has to open the device
        // again.
        QTRY_VERIFY_WITH_TIMEOUT(!c.mixer->isDeviceOpen(), AudioMixer::IdleCloseMs + 2000);
        QStringList warnings;
        // A Qt message handler is a plain function pointer, so the lambda cannot capture the list
        // and reaches it through this static pointer.
        static QStringList* seen = nullptr;
        seen = &warnings;
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { *seen << text; });
        auto pcm = std::make_shared<PcmBuffer>();
        // A tenth of a second: 4800 frames, with one sample for each channel.
        pcm->samples.assign(std::size_t(Rate / 10) * PcmBuffer::Channels, 0.25f);
        bool started = false;
        std::thread worker([&] { started = c.mixer->start(QStringLiteral("speech"), pcm); });
        // Joining before the flag is read is what lets a plain bool pass between the two threads.
        worker.join();
        QVERIFY(started);
        QVERIFY(c.mixer->isDeviceOpen());
        QTRY_VERIFY_WITH_TIMEOUT(!c.mixer->isDeviceOpen(), AudioMixer::IdleCloseMs + 3000);
        qInstallMessageHandler(previous);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
        // The device closes on a thread of its own, which ends SDL's audio thread soon after.
        QTRY_COMPARE_WITH_TIMEOUT(audioThreads(), 0, 10000);
    }

    void asynchronousMidiReturnsBeforeItIsRendered()
    {
        const QString midi = m_dir.filePath(QStringLiteral("long.mid"));
        QVERIFY(writeBytes(midi, oneNoteMidi(60000)));
        QElapsedTimer clock;
        clock.start();
        // Renders the whole minute in a blocking call, as the yardstick for the async play below.
        QVERIFY(MidiRenderer().render(readWholeFile(midi)));
        const qint64 rendering = clock.elapsed();
        Capture c(m_dir);
        c.midi.ready(); // the sound font is loaded once for the program, not for each play
        clock.restart();
        c.player->PlaySoundFile(midi, SoundSlot::Console, false, 0);
        const qint64 async = clock.elapsed();
        QVERIFY(c.mixer->isPlaying(QStringLiteral("482S1")));
        // Compared with the yardstick, not with a fixed time, so the speed of the machine cancels
        // out: if the full rendering takes 400 ms, the call must return in under 100 ms.
        QVERIFY2(async * 4 < rendering,
                 qPrintable(QStringLiteral("%1 ms against %2 ms").arg(async).arg(rendering)));
        waitExcludingInput(300);
        c.player->CloseAllSounds();
        QVERIFY(framesAbove(c.finish(), 0.02) > int(0.1 * Rate)); // heard while still rendering
    }

    void wavIsConvertedToTheMixRate()
    {
        const auto wav = loadWav(levelWav(0.25, 0.5, 22050));
        QVERIFY(wav);
        const PcmBuffer pcm = playedWhole(*wav);
        // Half a second is 11025 frames at 22050 Hz and has to come out as about 24000 at the mix
        // rate.
        QVERIFY(std::abs(int(pcm.frames()) - Rate / 2) < 64);
        // Taken from the middle, away from the ends, where resampling can bend a constant level.
        QVERIFY(std::fabs(pcm.samples[pcm.samples.size() / 2] - 0.25f) < 0.002f);
    }

    void wavRatesAtAndPastTheLimits_data()
    {
        // The accepted range includes both ends, 1000 Hz and 768000 Hz, and the rows next to them
        // are refused. The bytes column is the size of the sample data: 153600 bytes of 16 bits
        // are 76800 frames, 0.1 s at 768000 Hz.
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<bool>("plays");
        // The console died of the first one: 2.8 hours at 48 kHz, converted whole.
        QTest::newRow("1 Hz, 8-bit") << 1 << 8 << 10000 << false;
        QTest::newRow("999 Hz") << 999 << 8 << 999 << false;
        QTest::newRow("1000 Hz") << 1000 << 8 << 1000 << true;
        QTest::newRow("8000 Hz, 16-bit") << 8000 << 16 << 16000 << true;
        QTest::newRow("768 kHz") << 768000 << 16 << 153600 << true;
        QTest::newRow("768001 Hz") << 768001 << 16 << 153600 << false;
    }
    void wavRatesAtAndPastTheLimits()
    {
        QFETCH(int, rate);
        QFETCH(int, bits);
        QFETCH(int, bytes);
        QFETCH(bool, plays);
        // Half of full scale either way: 0xC0 in 8 bits, 0x4000 in 16.
        QByteArray samples;
        // Steps by the bytes of one sample, so the data ends up exactly as long as the row says.
        // The 16-bit literal needs its length because it begins with a zero byte.
        for (int i = 0; i < bytes; i += bits / 8)
            samples += bits == 8 ? QByteArray("\xC0") : QByteArray("\x00\x40", 2);
        const auto wav = loadWav(pcmWav(samples, rate, bits, 1));
        QCOMPARE(bool(wav), plays);
        if (!wav)
            return;
        const PcmBuffer pcm = playedWhole(*wav);
        // For example 16000 bytes / 2 bytes per sample / 8000 Hz = 1 s.
        const double seconds = double(bytes) / (bits / 8) / rate;
        QVERIFY2(std::fabs(pcm.seconds() - seconds) < 0.05, qPrintable(QString::number(pcm.seconds())));
        QVERIFY(std::fabs(pcm.samples[pcm.samples.size() / 2] - 0.5f) < 0.01f);
    }

    void wavCutShortPlaysWhatItHolds_data()
    {
        // Each size is larger than the 8000 bytes really there, and the last two do not fit a
        // signed 32-bit integer.
        QTest::addColumn<quint32>("declared");
        QTest::newRow("data chunk one frame longer") << quint32(8001);
        QTest::newRow("data chunk of 2.7 GB") << quint32(2693595536U);
        QTest::newRow("data chunk of 4 GB") << quint32(0xFFFFFFFFU);
    }
    void wavCutShortPlaysWhatItHolds()
    {
        QFETCH(quint32, declared);
        QByteArray bytes = pcmWav(QByteArray(8000, char(0xC0)), 8000, 8, 1);
        // Overwrites the size field of the data chunk, at offset 40 of the 44-byte header. The
        // sound must still last 1 s, the 8000 samples present at 8000 Hz.
        qToLittleEndian(declared, bytes.data() + 40);
        const auto wav = loadWav(bytes);
        QVERIFY(wav);
        QVERIFY(std::fabs(playedWhole(*wav).seconds() - 1.0) < 0.05);
    }

    void wavWithoutItsRiffHeaderIsRefused()
    {
        const QByteArray bytes = pcmWav(QByteArray(800, char(0xC0)), 8000, 8, 1);
        // Shows that the untouched bytes load, so the two refusals below come from the changed
        // start alone.
        QVERIFY(loadWav(bytes));
        QVERIFY(!loadWav(bytes.mid(8)));
        QVERIFY(!loadWav(QByteArray("RIFX") + bytes.mid(4)));
    }

    void midiRendersToSilence()
    {
        MidiRenderer renderer;
        QVERIFY(renderer.ready());
        const auto pcm = renderer.render(oneNoteMidi(1000));
        QVERIFY(pcm.has_value());
        QVERIFY(pcm->seconds() >= 1.0);
        QVERIFY(pcm->seconds() < 7.0);
        // Proves that the note was heard, since a buffer of pure silence would pass the check of
        // the tail.
        const auto peak = *std::max_element(pcm->samples.begin(), pcm->samples.end());
        QVERIFY(peak > 0.05f);
        // The release tail is rendered until it dies away.
        const std::vector<float> end(pcm->samples.end() - 1024, pcm->samples.end());
        QCOMPARE(framesAbove(end, 0.001), 0);
        QVERIFY(!renderer.render(QByteArray("RIFF....WAVE")).has_value());
        // A sound font that cannot be loaded gives an empty result, just like bytes that are no
        // MIDI file.
        QVERIFY(!MidiRenderer(QStringLiteral("/nonexistent.sf2")).render(oneNoteMidi(100)).has_value());
    }

    void bundledSamplesPlay_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"chime.wav", "click.wav", "step.wav", "jingle.mid"})
            QTest::newRow(name) << QString::fromUtf8(name);
    }
    void bundledSamplesPlay()
    {
        QFETCH(QString, name);
        const QString path = QStringLiteral(NUBARA_SAMPLES "/sounds/") + name;
        QVERIFY(QFileInfo(path).size() < 200 * 1024);
        MidiRenderer renderer;
        // Stays empty if the decoder or the renderer refuses the file, which the has_value() check
        // then reports.
        std::optional<PcmBuffer> pcm;
        if (name.endsWith(QLatin1String(".mid")))
            pcm = renderer.render(readWholeFile(path));
        else if (const auto wav = loadWavFile(path))
            pcm = playedWhole(*wav);
        QVERIFY(pcm.has_value());
        QVERIFY(pcm->seconds() > 0.02 && pcm->seconds() < 8.0);
        QVERIFY(framesAbove(pcm->samples, 0.05) > 0);
    }
};

QTEST_GUILESS_MAIN(TestAudioMix)
#include "tst_audiomix.moc"
