/*
 * Loads a route's announcement lines and readings, keeps a position in them, and speaks a line
 * each time the position moves. Loading rewinds the position to 0, which stands before the first
 * line; the lines themselves count from 1. The button handlers move first and then consult the
 * step link of the line they landed on. Every path to speech passes a null check on the engine, so
 * without one the position and the step links still work, silently.
 */
#include "announcementtape.h"

#include "core/routedatafiles.h"

#include "platform/apilib.h"
#include "platform/datafile.h"
#include "sound/eventwait.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <future>

#include <sys/stat.h>

QString AnnouncementTape::captionAvailable()
{
    return QCoreApplication::translate("AnnouncementTape", "音合使用可");
}

QString AnnouncementTape::captionUnavailable()
{
    return QCoreApplication::translate("AnnouncementTape", "音合使用不可");
}

QString AnnouncementTape::settingsCaption()
{
    return QCoreApplication::translate("AnnouncementTape", "音声の調節");
}

AnnouncementTape::AnnouncementTape(TapeView& view, TapeOptions& options, SoundPort& sound,
                                   SpeechFactory createEngine, StepFunction step, OsInfoFunction osInfo)
    : m_view(view), m_options(options), m_sound(sound), m_createEngine(std::move(createEngine)),
      m_step(std::move(step)), m_osInfo(osInfo ? std::move(osInfo) : OsInfoFunction(&GetOsInfo))
{
}

AnnouncementTape::~AnnouncementTape() = default;

bool AnnouncementTape::isVista() const
{
    return m_osInfo() == QLatin1String("Windows Vista");
}

// On Vista the factory is not even called. The outcome is remembered in m_available, which
// LoadAnnouncements consults before it enables the group again.
void AnnouncementTape::CheckSpeechEngine()
{
    if (!isVista() && m_createEngine)
        m_engine = m_createEngine();
    if (m_engine) {
        m_view.setGroupEnabled(true);
        m_view.setGroupCaption(captionAvailable());
        m_available = true;
        return;
    }
    m_available = false;
    m_view.setGroupCaption(captionUnavailable());
    m_view.setGroupEnabled(false);
}

// A path that is empty or cannot be examined keeps -1 in every number. An empty path therefore
// equals a default stamp, and a file that appears later differs from it.
AnnouncementTape::FileStamp AnnouncementTape::FileStamp::of(const QString& path)
{
    FileStamp stamp;
    stamp.path = path;
    struct stat st;
    if (!path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0) {
        stamp.size = st.st_size;
        stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        stamp.inode = qint64(st.st_ino);
        stamp.device = qint64(st.st_dev);
    }
    return stamp;
}

void AnnouncementTape::LoadAnnouncements(const QString& folder, const QString& route)
{
    if (isVista())
        return;
    // The stamps are taken before the files are read. If a file changes during the reading, the
    // older stamp is kept, and the next load sees a difference and reads again.
    const FileStamp readings = FileStamp::of(findDataFile(folder + RouteDataFiles::readingsFileName()));
    const FileStamp file =
        FileStamp::of(findDataFile(folder + RouteDataFiles::announcementFileName(route.toLongLong())));
    const bool readReadings = !(readings == m_readingsRead);
    const bool readFile = !(file == m_fileRead);
    if (readReadings || readFile) {
        // A file near its size limit takes a while; the windows go on meanwhile, and what they may
        // reach of this tape stays as it was until the worker is done.
        ReadingDictionary newReadings;
        // Stays at ok == false when the path is empty, which disables the group below just as an
        // unusable file does.
        AnnouncementFileResult newFile;
        auto work = std::async(std::launch::async, [&] {
            if (readReadings && !readings.path.isEmpty())
                newReadings = ReadingDictionary::load(readings.path);
            if (readFile && !file.path.isEmpty())
                newFile = readAnnouncementFile(file.path);
        });
        waitExcludingInputUntil(
            [&] { return work.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        // Rethrows whatever the worker threw, before any member is changed; the old stamps then
        // remain and the next load tries again.
        work.get();
        if (readReadings)
            m_readings = std::move(newReadings);
        if (readFile)
            m_file = std::move(newFile);
        m_readingsRead = readings;
        m_fileRead = file;
    }
    // Rewinds even when neither file was read again, so loading the same route starts its tape
    // from the beginning.
    m_position = 0;
    if (!m_file.ok) {
        m_entries.clear();
        m_view.setGroupEnabled(false);
        return;
    }
    m_entries = m_file.entries;
    if (m_available) {
        m_view.setGroupEnabled(true);
        m_view.setButtonsEnabled(true);
    }
}

const AnnouncementEntry* AnnouncementTape::entry(int i) const
{
    if (i < 1 || i > count())
        return nullptr;
    return &m_entries.at(i - 1);
}

// Out-of-range positions go to the nearer end: with 5 lines, 9 becomes 5 and -2 becomes 0.
void AnnouncementTape::setPosition(int position)
{
    m_position = std::clamp(position, 0, count());
}

int16_t AnnouncementTape::stepLink(int i) const
{
    const AnnouncementEntry* e = entry(i);
    return e != nullptr ? e->stepLink : int16_t(0);
}

int16_t AnnouncementTape::soundFlag(int i) const
{
    const AnnouncementEntry* e = entry(i);
    return e != nullptr ? e->soundFlag : int16_t(0);
}

// With always set, the flag is ignored and the general sound is taken. Otherwise a null file name
// means that this flag has no sound.
void AnnouncementTape::playPreSound(int flag, bool always, SoundSlot slot)
{
    const QString file = always ? m_options.preSound() : m_options.preSoundForFlag(flag);
    if (!always && file.isNull())
        return;
    m_sound.PlaySoundFile(file, slot, m_options.preSoundSync(), 0);
}

void AnnouncementTape::AnnounceNext()
{
    ++m_position;
    // At the end the position is put back and nothing is said: with 3 lines, 3 becomes 4 and
    // returns to 3.
    if (m_position > count()) {
        m_position = count();
        return;
    }
    playPreSound(soundFlag(m_position), m_options.preSoundAlways(), SoundSlot::Announcement);
    SpeakAnnouncement(m_position);
}

void AnnouncementTape::AnnounceBack()
{
    --m_position;
    // The first line is the lower stop: from 1 the position goes to 0 and back to 1, without
    // repeating the line.
    if (m_position < 1) {
        m_position = 1;
        return;
    }
    // Going back passes false for always, so only the line's own flag can bring a sound here,
    // whatever preSoundAlways() says.
    playPreSound(soundFlag(m_position), false, SoundSlot::Step);
    SpeakAnnouncement(m_position);
}

void AnnouncementTape::SpeakAnnouncement(int i)
{
    if (!m_engine)
        return;
    m_engine->stop();
    const AnnouncementEntry* e = entry(i);
    // Cut before the readings are applied, so that their work stays bounded too.
    m_engine->speak(e != nullptr
                        ? m_readings.apply(SpeechEngine::spokenPart(e->text), SpeechEngine::MaxTextLength)
                        : QString());
    // A failed engine is stopped at once, so that the failure does not linger until the next text.
    if (m_engine->state() == SpeechEngine::Failed)
        m_engine->stop();
}

void AnnouncementTape::SpeakText(const QString& text)
{
    if (!m_engine)
        return;
    m_engine->stop();
    m_engine->speak(m_readings.apply(SpeechEngine::spokenPart(text)));
    if (m_engine->state() == SpeechEngine::Failed)
        m_engine->stop();
}

void AnnouncementTape::StopAnnouncement()
{
    if (m_engine)
        m_engine->stop();
}

void AnnouncementTape::ShowVoiceSettings()
{
    if (m_engine)
        m_engine->showSettingsDialog(m_view.dialogOwner(), settingsCaption());
}

// Afterwards the speaking methods return at their null check. m_available keeps its value, and
// CheckSpeechEngine can create a new engine.
void AnnouncementTape::ReleaseSpeechEngine()
{
    if (m_engine)
        m_engine->stop();
    m_engine.reset();
}

void AnnouncementTape::cmdTapeNextClick()
{
    AnnounceNext();
    if (stepLink(m_position) == 1 && m_step)
        m_step(StepDirection::Forward);
}

void AnnouncementTape::cmdTapeBackClick()
{
    AnnounceBack();
    if (stepLink(m_position) == 1 && m_step)
        m_step(StepDirection::Back);
}
