#pragma once

#include "sound/audiomixer.h"
#include "sound/japanesespeech.h"
#include "sound/speechengine.h"
#include "sound/speechpreparer.h"
#include "sound/voicesettings.h"

#include <functional>
#include <memory>

// The speech engine of this program: speaks on the mixer, keeps its voice in the user's
// configuration folder. The samples are made on a worker thread; stop() drops a text still being
// prepared. The settings dialog comes from the widgets side through setSettingsDialog.
class EspeakSpeechEngine : public SpeechEngine
{
  public:
    using SettingsDialog =
        std::function<void(EspeakSpeechEngine& engine, QObject* owner, const QString& caption)>;

    // Nothing where speech cannot be set up.
    static std::unique_ptr<EspeakSpeechEngine> create(AudioMixer& mixer,
                                                      QString settingsFile = VoiceSettings::defaultFile());
    ~EspeakSpeechEngine() override;

    void speak(const QString& text) override;
    void stop() override;
    int state() const override;
    void showSettingsDialog(QObject* owner, const QString& caption) override;

    void setSettingsDialog(SettingsDialog dialog) { m_dialog = std::move(dialog); }
    const VoiceSettings& settings() const { return m_settings; }
    // Takes the voice for the next texts and writes it to the settings file.
    void setSettings(const VoiceSettings& settings);
    // Says text with voice, without changing the kept voice (the dialog's test button).
    void speakWith(const QString& text, const VoiceSettings& voice);
    QStringList variants() const { return JapaneseSpeech::variants(); }
    // Blocks until the text handed over last is playing or has been given up.
    void waitPrepared() const { m_preparer.waitIdle(); }

  private:
    EspeakSpeechEngine(AudioMixer& mixer, std::unique_ptr<JapaneseSpeech> speech, QString settingsFile);

    AudioMixer& m_mixer;
    std::unique_ptr<JapaneseSpeech> m_speech;
    QString m_settingsFile;
    VoiceSettings m_settings;
    SettingsDialog m_dialog;
    SpeechPreparer m_preparer; // last: its worker uses the members above
};
