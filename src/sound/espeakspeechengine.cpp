/*
 * Speaks a text by having the preparer synthesize it and start the samples on the mixer under one
 * fixed key. speak() and the dialog's test share speakWith(), which first stops whatever is being
 * prepared or played, so a new text replaces the old one.
 */
#include "espeakspeechengine.h"

namespace {

const QString& mixerKey()
{
    static const QString key = QStringLiteral("speech");
    return key;
}

} // namespace

std::unique_ptr<EspeakSpeechEngine> EspeakSpeechEngine::create(AudioMixer& mixer, QString settingsFile)
{
    auto speech = JapaneseSpeech::create();
    if (!speech)
        return nullptr;
    return std::unique_ptr<EspeakSpeechEngine>(
        new EspeakSpeechEngine(mixer, std::move(speech), std::move(settingsFile)));
}

// m_settings is loaded through m_settingsFile, which works only while the members are declared in
// that order.
EspeakSpeechEngine::EspeakSpeechEngine(AudioMixer& mixer, std::unique_ptr<JapaneseSpeech> speech,
                                       QString settingsFile)
    : m_mixer(mixer), m_speech(std::move(speech)), m_settingsFile(std::move(settingsFile)),
      m_settings(VoiceSettings::load(m_settingsFile)),
      m_preparer(
          [this](const QString& text, const VoiceSettings& voice,
                 const SpeechPreparer::Cancelled& cancelled) {
              return m_speech->synthesize(text, voice, cancelled);
          },
          [this](std::shared_ptr<const PcmBuffer> pcm) { return m_mixer.start(mixerKey(), std::move(pcm)); })
{
}

EspeakSpeechEngine::~EspeakSpeechEngine()
{
    m_preparer.cancel();
    m_mixer.stop(mixerKey());
}

void EspeakSpeechEngine::speak(const QString& text)
{
    speakWith(text, m_settings);
}

void EspeakSpeechEngine::speakWith(const QString& text, const VoiceSettings& voice)
{
    stop();
    // A blank text therefore acts as a plain stop.
    if (text.trimmed().isEmpty())
        return;
    m_preparer.request(spokenPart(text), voice);
}

void EspeakSpeechEngine::stop()
{
    // Cancelling comes first; a text finished after the mixer was silenced could otherwise still
    // start.
    m_preparer.cancel();
    m_mixer.stop(mixerKey());
}

int EspeakSpeechEngine::state() const
{
    if (m_preparer.failed())
        return Failed;
    // Preparing counts as speaking, so the state is Speaking before the first sample plays.
    return m_preparer.busy() || m_mixer.isPlaying(mixerKey()) ? Speaking : Idle;
}

void EspeakSpeechEngine::showSettingsDialog(QObject* owner, const QString& caption)
{
    if (m_dialog)
        m_dialog(*this, owner, caption);
}

void EspeakSpeechEngine::setSettings(const VoiceSettings& settings)
{
    // Clamped before keeping and saving, so memory and file get the same values.
    m_settings = settings.clamped();
    m_settings.save(m_settingsFile);
}
