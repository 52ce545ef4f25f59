/*
 * Wires the player to the device and the device to the mixer and MIDI renderer by reference, so
 * the members' order of declaration matters.
 */
#include "soundsystem.h"

SoundSystem::SoundSystem() : m_device(m_mixer, m_midi), m_player(m_device) {}

AnnouncementTape::SpeechFactory SoundSystem::speechFactory(EspeakSpeechEngine::SettingsDialog dialog)
{
    // The factory holds this and must not outlive it; when create() fails it returns null.
    return [this, dialog = std::move(dialog)]() -> std::unique_ptr<SpeechEngine> {
        auto engine = EspeakSpeechEngine::create(m_mixer);
        if (engine)
            engine->setSettingsDialog(dialog);
        return engine;
    };
}
