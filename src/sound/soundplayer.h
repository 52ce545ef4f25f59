#pragma once

#include "core/ports.h"
#include "sound/sounddevice.h"

#include <QString>

// mdlSndAPI: sound files on the four slots (SoundSlot), each known to the device under the alias
// prefix + the slot's name (the executable's base name by default, "482S1"). Never reports a failure: what
// cannot be played is not heard.
class SoundPlayer : public SoundPort
{
  public:
    explicit SoundPlayer(SoundDevice& device, QString aliasPrefix = {});

    void PlaySoundFile(const QString& path, SoundSlot slot, bool sync, int pauseMs) override;
    void CloseAllSounds();
    // Ends the synchronous sound being waited for, if any, as if it had played to its end.
    void EndWaitingSound();

    QString alias(SoundSlot slot) const { return m_prefix + soundSlotName(slot); }

    // The device kind by the last three characters of path; false for any other ending.
    static bool kindOf(const QString& path, SoundKind* kind);

  private:
    SoundDevice& m_device;
    QString m_prefix;
    QString m_waiting; // the alias a synchronous play waits on
};
