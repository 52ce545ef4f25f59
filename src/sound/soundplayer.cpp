/*
 * Maps a slot to a device alias and plays a file there by closing, opening and playing that alias.
 * A synchronous play records its alias, so that another call can stop it during the wait.
 */
#include "soundplayer.h"

#include "platform/apilib.h"
#include "platform/datafile.h"
#include "sound/eventwait.h"

#include <utility>

SoundPlayer::SoundPlayer(SoundDevice& device, QString aliasPrefix)
    : m_device(device), m_prefix(aliasPrefix.isNull() ? ExecutableBaseName() : std::move(aliasPrefix))
{
}

bool SoundPlayer::kindOf(const QString& path, SoundKind* kind)
{
    const QString ending = path.right(3).toUpper().trimmed();
    if (ending == QLatin1String("WAV"))
        *kind = SoundKind::WaveAudio;
    else if (ending == QLatin1String("MID"))
        *kind = SoundKind::Sequencer;
    else
        return false;
    return true;
}

void SoundPlayer::PlaySoundFile(const QString& path, SoundSlot slot, bool sync, int pauseMs)
{
    const QString file = findDataFile(path);
    if (file.isEmpty())
        return;
    const QString name = alias(slot);
    // Closed first because open needs an alias that is not open; a file with an unsupported ending
    // therefore still closes the slot, while a missing file leaves it alone.
    m_device.close(name);
    SoundKind kind;
    if (!kindOf(file, &kind))
        return;
    m_device.open(name, file, kind);
    if (sync) {
        // The outer alias is put back afterwards, so a play nested in another's wait does not lose
        // it.
        const QString outer = std::exchange(m_waiting, name);
        m_device.play(name, true);
        m_waiting = outer;
        waitExcludingInput(pauseMs);
    } else {
        m_device.stop(name);
        m_device.play(name, false);
    }
}

void SoundPlayer::EndWaitingSound()
{
    if (!m_waiting.isEmpty())
        m_device.stop(m_waiting);
}

void SoundPlayer::CloseAllSounds()
{
    for (SoundSlot slot : soundSlots)
        m_device.close(alias(slot));
}
