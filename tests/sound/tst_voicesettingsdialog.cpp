/*
 * Drives the voice settings dialog on a real engine, once closed with OK and once with Cancel. The
 * test button has to speak without changing the engine's settings, closing has to stop that
 * speech, and only OK may change the engine and its file.
 */
#include "sound/audiomixer.h"
#include "sound/espeakspeechengine.h"
#include "sound/ui/voicesettingsdialog.h"

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

class TestVoiceSettingsDialog : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void okKeepsCancelDrops_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void okKeepsCancelDrops()
    {
        QFETCH(bool, ok);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("voice.ini"));
        AudioMixer mixer;
        auto engine = EspeakSpeechEngine::create(mixer, file);
        QVERIFY(engine);
        VoiceSettingsDialog dialog(*engine, nullptr, QStringLiteral("音声の調節"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("音声の調節"));
        QVERIFY(dialog.variantBox()->count() > 1);
        QCOMPARE(dialog.rateBox()->value(), VoiceSettings().rate);

        // Entry 1 is expected to stand for a named variant, since the check after OK wants a
        // variant that is not empty.
        dialog.variantBox()->setCurrentIndex(1);
        dialog.rateBox()->setValue(300);
        dialog.volumeBox()->setValue(60);
        dialog.testButton()->click();
        QCOMPARE(engine->state(), int(SpeechEngine::Speaking));
        QCOMPARE(engine->settings(), VoiceSettings()); // testing does not keep the voice

        if (ok)
            dialog.accept();
        else
            dialog.reject();
        QCOMPARE(engine->state(), int(SpeechEngine::Idle)); // closing silences the test
        // After Cancel nothing has been written, so loading the file gives the defaults that the
        // next lines expect.
        const VoiceSettings kept = VoiceSettings::load(file);
        QCOMPARE(kept.rate, ok ? 300 : VoiceSettings().rate);
        QCOMPARE(kept.volume, ok ? 60 : VoiceSettings().volume);
        QCOMPARE(kept.variant.isEmpty(), !ok);
        QCOMPARE(engine->settings(), kept);
    }
};

QTEST_MAIN(TestVoiceSettingsDialog)
#include "tst_voicesettingsdialog.moc"
