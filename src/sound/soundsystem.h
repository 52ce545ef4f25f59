#pragma once

#include "sound/announcementtape.h"
#include "sound/audiomixer.h"
#include "sound/espeakspeechengine.h"
#include "sound/midirenderer.h"
#include "sound/sdlsounddevice.h"
#include "sound/soundplayer.h"

// The program's sound: one mixer, the MIDI renderer, the sound devices on it and the slot player.
// Create one at start, before the board's load closes the four slots.
class SoundSystem
{
  public:
    SoundSystem();

    AudioMixer& mixer() { return m_mixer; }
    SoundPlayer& player() { return m_player; }

    // For AnnouncementTape: creates the speech engine on this mixer, with the given settings dialog
    // (VoiceSettingsDialog::showModal from nubara_sound_ui).
    AnnouncementTape::SpeechFactory speechFactory(EspeakSpeechEngine::SettingsDialog dialog = {});

  private:
    AudioMixer m_mixer;
    MidiRenderer m_midi;
    SdlSoundDevice m_device;
    SoundPlayer m_player;
};
