#pragma once

#include "sound/kanareader.h"
#include "sound/pcmbuffer.h"
#include "sound/voicesettings.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// Japanese text to speech samples: MeCab gives the kana reading, espeak-ng's "ja" voice says it.
// espeak-ng keeps one state per process: every use of it, from any JapaneseSpeech on any thread,
// takes turns.
class JapaneseSpeech
{
  public:
    // Nothing when espeak-ng, its Japanese voice, MeCab or MeCab's dictionary is missing.
    static std::unique_ptr<JapaneseSpeech> create();

    QString kana(const QString& text);
    // Nothing for a text without anything to say, when synthesis fails, or once cancelled returns
    // true (it is asked while the samples are made).
    std::optional<PcmBuffer> synthesize(const QString& text, const VoiceSettings& voice,
                                        const std::function<bool()>& cancelled = {});
    // espeak-ng's phoneme mnemonics of the reading; a switch to another language shows as "(en)".
    QString phonemes(const QString& text, const VoiceSettings& voice);

    // The voice variants espeak-ng offers ("f1", "m3", "klatt", ...), listed once.
    static QStringList variants();

  private:
    JapaneseSpeech(std::unique_ptr<KanaReader> reader, int sampleRate);
    bool selectVoice(const VoiceSettings& voice);

    std::unique_ptr<KanaReader> m_reader;
    int m_sampleRate;
};
