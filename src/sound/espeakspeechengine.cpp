#include "espeakspeechengine.h"

namespace {

const QString& voiceKey()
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

EspeakSpeechEngine::EspeakSpeechEngine(AudioMixer& mixer, std::unique_ptr<JapaneseSpeech> speech,
                                       QString settingsFile)
    : m_mixer(mixer), m_speech(std::move(speech)), m_settingsFile(std::move(settingsFile)),
      m_settings(VoiceSettings::load(m_settingsFile))
{
}

EspeakSpeechEngine::~EspeakSpeechEngine()
{
    m_mixer.stop(voiceKey());
}

void EspeakSpeechEngine::speak(const QString& text)
{
    speakWith(text, m_settings);
}

void EspeakSpeechEngine::speakWith(const QString& text, const VoiceSettings& voice)
{
    m_mixer.stop(voiceKey());
    m_failed = false;
    if (text.trimmed().isEmpty())
        return;
    auto pcm = m_speech->synthesize(text, voice);
    m_failed = !pcm || !m_mixer.start(voiceKey(), std::make_shared<const PcmBuffer>(std::move(*pcm)));
}

void EspeakSpeechEngine::stop()
{
    m_mixer.stop(voiceKey());
    m_failed = false;
}

int EspeakSpeechEngine::state() const
{
    if (m_failed)
        return Failed;
    return m_mixer.isPlaying(voiceKey()) ? Speaking : Idle;
}

void EspeakSpeechEngine::showSettingsDialog(QObject* owner, const QString& caption)
{
    if (m_dialog)
        m_dialog(*this, owner, caption);
}

void EspeakSpeechEngine::setSettings(const VoiceSettings& settings)
{
    m_settings = settings.clamped();
    m_settings.save(m_settingsFile);
}
