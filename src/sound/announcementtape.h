#pragma once

#include "core/ports.h"
#include "sound/announcemententry.h"
#include "sound/announcementfile.h"
#include "sound/readingdictionary.h"
#include "sound/speechengine.h"
#include "sound/tapeview.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

// mdlM_Tape: the announcement list of the current route, its position, and the four buttons of the
// announcement group. Bad announcement files are never reported; they disable the group. The
// announcement and readings files are read on a worker thread while the windows keep being served,
// and only when they changed since they were read last.
class AnnouncementTape : public AnnouncementPort
{
  public:
    using SpeechFactory = std::function<std::unique_ptr<SpeechEngine>()>;
    // The panel's data step.
    using StepFunction = std::function<void(StepDirection direction)>;
    using OsInfoFunction = std::function<QString()>;

    static QString captionAvailable();   // "音合使用可"
    static QString captionUnavailable(); // "音合使用不可"
    static QString settingsCaption();    // "音声の調節"

    AnnouncementTape(TapeView& view, TapeOptions& options, SoundPort& sound, SpeechFactory createEngine,
                     StepFunction step, OsInfoFunction osInfo = {});
    ~AnnouncementTape() override;

    void CheckSpeechEngine();
    void LoadAnnouncements(const QString& folder, const QString& route) override;
    void AnnounceNext();
    void AnnounceBack();
    void SpeakAnnouncement(int i);
    // Says a text of the program's own (not of the tape), with the readings applied.
    void SpeakText(const QString& text);
    // The click handler of cmdTapeStop.
    void StopAnnouncement();
    // The click handler of cmdTapeSet.
    void ShowVoiceSettings();
    void ReleaseSpeechEngine();

    // Click handlers of cmdTapeNext and cmdTapeBack.
    void cmdTapeNextClick();
    void cmdTapeBackClick();

    // True when the speech engine was created; the panel enables the group by it after display clear.
    bool available() const { return m_available; }
    int count() const { return int(m_entries.size()); }
    int position() const { return m_position; }
    // Puts the tape at position (0..count) without announcing.
    void setPosition(int position);
    // 0 for numbers outside 1..count.
    int16_t stepLink(int i) const;
    int16_t soundFlag(int i) const;
    const AnnouncementEntry* entry(int i) const;
    const ReadingDictionary& readings() const { return m_readings; }

  private:
    // What a file was when it was read last: it is read again only when this changes.
    struct FileStamp
    {
        QString path;
        qint64 size = -1, modifiedNs = -1, inode = -1, device = -1;
        static FileStamp of(const QString& path);
        bool operator==(const FileStamp&) const = default;
    };

    bool isVista() const;
    void playPreSound(int flag, bool always, SoundSlot slot);

    TapeView& m_view;
    TapeOptions& m_options;
    SoundPort& m_sound;
    SpeechFactory m_createEngine;
    StepFunction m_step;
    OsInfoFunction m_osInfo;

    std::unique_ptr<SpeechEngine> m_engine;
    bool m_available = false;
    QList<AnnouncementEntry> m_entries;
    int m_position = 0;
    ReadingDictionary m_readings;
    FileStamp m_readingsRead;
    FileStamp m_fileRead;
    AnnouncementFileResult m_file;
};
