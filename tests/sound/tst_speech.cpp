/*
 * Checks Japanese speech against a real espeak-ng, first through JapaneseSpeech, which turns text
 * into kana, phonemes and samples, and then through EspeakSpeechEngine, which plays lines through
 * an AudioMixer and keeps its voice in a settings file. The sound itself cannot be compared, so
 * the tests measure duration and peak level with margins. One JapaneseSpeech is made in
 * initTestCase() and shared by the slots; the last slot gives it up while it runs engines and
 * makes it again at its end. Qt Test runs the slots in the order they are declared.
 */
#include "sound/audiomixer.h"
#include "sound/espeakspeechengine.h"
#include "sound/japanesespeech.h"
#include "sound/kanareader.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

// Takes the absolute value, since samples swing both ways around zero. An empty buffer gives 0, so
// the loudness checks fail for it as they do for silence.
float peakOf(const PcmBuffer& pcm)
{
    float peak = 0;
    for (float v : pcm.samples)
        peak = std::max(peak, std::fabs(v));
    return peak;
}

} // namespace

class TestSpeech : public QObject
{
    Q_OBJECT

    std::unique_ptr<JapaneseSpeech> m_speech;

  private Q_SLOTS:
    void initTestCase()
    {
        // Comes before anything asks for a standard path, so that the tests look in Qt's separate
        // test directories and not in the user's own settings.
        QStandardPaths::setTestModeEnabled(true);
        m_speech = JapaneseSpeech::create();
        QVERIFY(m_speech);
    }

    void kanaReadings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kana");
        // The particle は is spoken "wa", so 次は must become ツギワ and not ツギハ.
        QTest::newRow("kanji and particle は") << "次は市役所前です。"
                                               << "ツギワシヤクショマエデス。";
        // The long vowel is written with a bar: びょういん becomes ビョーイン, not ビョウイン.
        QTest::newRow("long vowel") << "県立病院前"
                                    << "ケンリツビョーインマエ";
        // 番 is read as バン, while the digits and Latin letters around it pass through unchanged.
        QTest::newRow("unknown words keep their form") << "12番ABC"
                                                       << "12バンABC";
        QTest::newRow("blank kept as a pause") << "駅前 中央公園"
                                               << "エキマエ チューオーコーエン";
        QTest::newRow("empty") << ""
                               << "";
    }
    void kanaReadings()
    {
        QFETCH(QString, text);
        QFETCH(QString, kana);
        QCOMPARE(m_speech->kana(text), kana);
    }

    void speaksJapaneseWithoutLanguageSwitch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("stop announcement") << "次は市役所前です。";
        QTest::newRow("long sentence")
            << "ご乗車ありがとうございます。このバスは、中央公園、県立病院前経由、駅前行きです。";
        QTest::newRow("numbers") << "12番のりば";
    }
    void speaksJapaneseWithoutLanguageSwitch()
    {
        QFETCH(QString, text);
        const QString phonemes = m_speech->phonemes(text, VoiceSettings());
        QVERIFY(!phonemes.isEmpty());
        // espeak-ng marks a switch to another language, e.g. reading kanji as English "(en)".
        QVERIFY2(!phonemes.contains(QChar(u'(')), qPrintable(phonemes));
        const auto pcm = m_speech->synthesize(text, VoiceSettings());
        QVERIFY(pcm.has_value());
        QVERIFY(peakOf(*pcm) > 0.05f);
        // Half a second rules out a buffer that is loud enough but holds just a fragment of the
        // sentence.
        QVERIFY(pcm->seconds() > 0.5);
    }

    void plainEspeakWouldSwitchLanguage()
    {
        // Guards the check above: the same phoneme listing does show a switch for a Latin word.
        QVERIFY(m_speech->phonemes(QStringLiteral("hello world"), VoiceSettings()).contains(QChar(u'(')));
    }

    // Both a null string and one of blanks must give no buffer at all, rather than an empty or
    // silent one.
    void nothingToSay()
    {
        QVERIFY(!m_speech->synthesize(QString(), VoiceSettings()).has_value());
        QVERIFY(!m_speech->synthesize(QStringLiteral("   "), VoiceSettings()).has_value());
    }

    void voiceChangesTheSound()
    {
        const QString text = QStringLiteral("次は中央公園です。");
        VoiceSettings slow;
        slow.rate = 100;
        VoiceSettings fast;
        fast.rate = 400;
        VoiceSettings quiet;
        quiet.volume = 20;
        const auto a = m_speech->synthesize(text, slow);
        const auto b = m_speech->synthesize(text, fast);
        const auto c = m_speech->synthesize(text, quiet);
        const auto normal = m_speech->synthesize(text, VoiceSettings());
        // A failed QVERIFY returns from the slot, so the dereferences below are reached only when
        // all four syntheses gave a buffer.
        QVERIFY(a && b && c && normal);
        // The rates differ by a factor of four, but the test asks for 1.5, as pauses need not
        // shrink in step: if the fast one takes 2 s, the slow one must take more than 3 s.
        QVERIFY(a->seconds() > b->seconds() * 1.5);
        // Volume is compared by peak: with a normal peak of 0.5, the quiet one must stay below
        // 0.3.
        QVERIFY(peakOf(*c) < peakOf(*normal) * 0.6f);
        QVERIFY(!JapaneseSpeech::variants().isEmpty());
        VoiceSettings variant;
        variant.variant = JapaneseSpeech::variants().first();
        QVERIFY(m_speech->synthesize(text, variant).has_value());
    }

    void synthesisEndsWhenCancelled()
    {
        const QString text = QStringLiteral("ご乗車ありがとうございます。").repeated(20);
        int asked = 0;
        // Answers false to the first two questions and true from the third on, so the cancel
        // arrives in the middle of the synthesis and not before it.
        const auto cancelAfterTwo = [&] { return ++asked > 2; };
        QVERIFY(!m_speech->synthesize(text, VoiceSettings(), cancelAfterTwo).has_value());
        const int whenCancelled = asked;
        int whole = 0;
        // The count goes up from 1, so this is never true: the callback just counts how often a
        // full synthesis asks.
        QVERIFY(m_speech->synthesize(text, VoiceSettings(), [&] { return ++whole < 0; }).has_value());
        // Shows that the synthesis really stopped early instead of running to its end and then
        // dropping the result. If it stops at the third question, the full run must have asked at
        // least 8 times, since 8 / 2 = 4 is the first half above 3.
        QVERIFY2(whenCancelled < whole / 2,
                 qPrintable(QStringLiteral("%1 of %2").arg(whenCancelled).arg(whole)));
        // espeak-ng speaks normally after an abandoned text.
        const auto after = m_speech->synthesize(QStringLiteral("駅前です。"), VoiceSettings());
        QVERIFY(after && peakOf(*after) > 0.05f);
    }

    // A 1 MB line: speak() hands it over and returns; stop() drops it, and the engine speaks again.
    void engineDropsALongLineOnStop()
    {
        QTemporaryDir dir;
        // Declared before the engine that is created with it, so it is destroyed after that
        // engine.
        AudioMixer mixer;
        auto engine = EspeakSpeechEngine::create(mixer, dir.filePath(QStringLiteral("voice.ini")));
        QVERIFY(engine);
        // The sentence has 9 characters, so it is repeated 116508 times and gives 1048572
        // characters.
        const QString line = QStringLiteral("次は市役所前です。").repeated(1024 * 1024 / 9);
        engine->speak(line);
        QCOMPARE(engine->state(), int(SpeechEngine::Speaking));
        engine->stop();
        QCOMPARE(engine->state(), int(SpeechEngine::Idle));
        // The dropped preparation may still be running after stop(). Waiting for it and asking
        // again shows that its late result does not start playing.
        engine->waitPrepared();
        QCOMPARE(engine->state(), int(SpeechEngine::Idle));

        engine->speak(line);
        engine->waitPrepared();
        QCOMPARE(engine->state(), int(SpeechEngine::Speaking)); // the first part of it plays
        engine->stop();
        QCOMPARE(engine->state(), int(SpeechEngine::Idle));

        engine->speak(line);
        engine.reset(); // released while preparing
    }

    void settingsFileRoundTrip_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("pitch");
        QTest::addColumn<int>("volume");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<int>("keptRate");
        QTest::addColumn<QString>("keptVariant");
        QTest::newRow("in range") << 200 << 30 << 150 << "f2" << 200 << "f2";
        // 9999 lies above the range, so MaxRate is expected back; the other values are unaffected.
        QTest::newRow("rate clamped") << 9999 << 50 << 100 << "" << VoiceSettings::MaxRate << "";
        QTest::newRow("path-like variant dropped") << 175 << 50 << 100 << "../../x" << 175 << "";
    }
    void settingsFileRoundTrip()
    {
        QFETCH(int, rate);
        QFETCH(int, pitch);
        QFETCH(int, volume);
        QFETCH(QString, variant);
        QFETCH(int, keptRate);
        QFETCH(QString, keptVariant);
        QTemporaryDir dir;
        // The conf directory does not exist yet, so save() has to create it.
        const QString file = dir.filePath(QStringLiteral("conf/voice.ini"));
        // A file that is missing loads as the default settings, not as an error.
        QCOMPARE(VoiceSettings::load(file), VoiceSettings());
        VoiceSettings v;
        v.rate = rate;
        v.pitch = pitch;
        v.volume = volume;
        v.variant = variant;
        QVERIFY(v.save(file));
        const VoiceSettings back = VoiceSettings::load(file);
        QCOMPARE(back.rate, keptRate);
        QCOMPARE(back.pitch, pitch);
        QCOMPARE(back.volume, volume);
        QCOMPARE(back.variant, keptVariant);
    }

    void engineSpeaksStopsAndKeepsItsVoice()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("voice.ini"));
        AudioMixer mixer;
        m_speech.reset(); // one espeak-ng user at a time
        {
            auto engine = EspeakSpeechEngine::create(mixer, file);
            QVERIFY(engine);
            QCOMPARE(engine->state(), int(SpeechEngine::Idle));
            engine->speak(QStringLiteral("次は市役所前です。"));
            QCOMPARE(engine->state(), int(SpeechEngine::Speaking));
            engine->stop();
            QCOMPARE(engine->state(), int(SpeechEngine::Idle));
            // Empty text must not leave the engine in Speaking, as no sound would follow to end
            // that state.
            engine->speak(QString());
            QCOMPARE(engine->state(), int(SpeechEngine::Idle));

            VoiceSettings v;
            v.rate = 250;
            v.pitch = 70;
            // There is no separate save call: setSettings() itself has to write the file that the
            // second engine reads below.
            engine->setSettings(v);
            QString shownCaption;
            // The engine shows its dialog through a function handed to it. Here that function just
            // records the caption, as this test runs without a GUI.
            engine->setSettingsDialog(
                [&](EspeakSpeechEngine&, QObject*, const QString& caption) { shownCaption = caption; });
            engine->showSettingsDialog(nullptr, QStringLiteral("音声の調節"));
            QCOMPARE(shownCaption, QStringLiteral("音声の調節"));
        }
        // The block above has destroyed the first engine, so the rate and pitch can only come from
        // the file.
        auto again = EspeakSpeechEngine::create(mixer, file);
        QVERIFY(again);
        QCOMPARE(again->settings().rate, 250);
        QCOMPARE(again->settings().pitch, 70);
        QVERIFY(VoiceSettings::defaultFile().endsWith(QStringLiteral("/voice.ini")));
        // Released before the shared JapaneseSpeech is made again, which keeps to one espeak-ng
        // user at a time.
        again.reset();
        m_speech = JapaneseSpeech::create();
    }
};

QTEST_GUILESS_MAIN(TestSpeech)
#include "tst_speech.moc"
