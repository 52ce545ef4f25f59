/*
 * Speech passes through three stages: the MeCab reader turns text into kana, espeak-ng speaks it
 * into 16-bit mono samples gathered by a callback, and convertToMixFormat brings those to the
 * mixer's form. Instances are made by create(), which initializes the engine before anything else
 * uses it. The voice and its parameters belong to the engine, not to an instance, so they are set
 * again before each synthesis or phoneme run, under the same lock.
 */
#include "japanesespeech.h"

#include "sound/pcmconvert.h"

#include <espeak-ng/speak_lib.h>

#include <SDL.h>

#include <mutex>
#include <vector>

namespace {

// Recursive because the public methods call each other with the lock held: synthesize and phonemes
// call kana, and create calls variants.
std::recursive_mutex& espeakMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

int espeakSampleRate()
{
    // The static makes the initialization run once; a failure gives a negative value, which is
    // kept too, so callers test for a rate above zero.
    static const int rate =
        espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    return rate;
}

struct Collected
{
    std::vector<short> samples;
    const std::function<bool()>* cancelled = nullptr;
};

// espeak-ng calls this with each chunk of samples. The Collected passed to espeak_Synth comes back
// in the events, and returning 0 lets the synthesis go on.
int collect(short* wave, int count, espeak_EVENT* events)
{
    if (events == nullptr || events->user_data == nullptr)
        return 0;
    auto* out = static_cast<Collected*>(events->user_data);
    // The function itself is tested first: cancelled is empty by default, and calling an empty
    // std::function throws.
    if (*out->cancelled && (*out->cancelled)())
        return 1; // ends the synthesis
    if (wave != nullptr && count > 0)
        out->samples.insert(out->samples.end(), wave, wave + count);
    return 0;
}

QStringList listVariants()
{
    QStringList names;
    if (espeakSampleRate() <= 0)
        return names;
    espeak_VOICE wanted{};
    wanted.languages = "variant";
    const espeak_VOICE** list = espeak_ListVoices(&wanted);
    for (; list != nullptr && *list != nullptr; ++list) {
        if ((*list)->identifier == nullptr)
            continue;
        // identifiers look like "!v/f2"
        const QString id = QString::fromUtf8((*list)->identifier);
        const QString name = id.section(QChar(u'/'), -1);
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    names.sort();
    return names;
}

} // namespace

std::unique_ptr<JapaneseSpeech> JapaneseSpeech::create()
{
    const std::lock_guard lock(espeakMutex());
    const int rate = espeakSampleRate();
    if (rate <= 0 || espeak_SetVoiceByName("ja") != EE_OK)
        return nullptr;
    auto reader = KanaReader::create();
    if (!reader)
        return nullptr;
    espeak_SetSynthCallback(&collect);
    variants();
    return std::unique_ptr<JapaneseSpeech>(new JapaneseSpeech(std::move(reader), rate));
}

JapaneseSpeech::JapaneseSpeech(std::unique_ptr<KanaReader> reader, int sampleRate)
    : m_reader(std::move(reader)), m_sampleRate(sampleRate)
{
}

QString JapaneseSpeech::kana(const QString& text)
{
    const std::lock_guard lock(espeakMutex());
    return m_reader->read(text);
}

bool JapaneseSpeech::selectVoice(const VoiceSettings& voice)
{
    const VoiceSettings v = voice.clamped();
    const QByteArray name = v.variant.isEmpty() ? QByteArrayLiteral("ja") : "ja+" + v.variant.toUtf8();
    // A variant "f2" asks for "ja+f2". If the engine refuses it, the plain voice is used, so a bad
    // variant alone does not make this fail.
    if (espeak_SetVoiceByName(name.constData()) != EE_OK && espeak_SetVoiceByName("ja") != EE_OK)
        return false;
    espeak_SetParameter(espeakRATE, v.rate, 0);
    espeak_SetParameter(espeakPITCH, v.pitch, 0);
    espeak_SetParameter(espeakVOLUME, v.volume, 0);
    return true;
}

std::optional<PcmBuffer> JapaneseSpeech::synthesize(const QString& text, const VoiceSettings& voice,
                                                    const std::function<bool()>& cancelled)
{
    const std::lock_guard lock(espeakMutex());
    const QByteArray utf8 = kana(text).trimmed().toUtf8();
    if (utf8.isEmpty() || (cancelled && cancelled()) || !selectVoice(voice))
        return std::nullopt;
    Collected out;
    out.cancelled = &cancelled;
    espeak_SetSynthCallback(&collect);
    // The size includes the terminating zero that QByteArray keeps after its data.
    if (espeak_Synth(utf8.constData(), std::size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                     nullptr, &out) != EE_OK)
        return std::nullopt;
    // Waits until the engine has delivered everything, as the callback writes into the local out.
    espeak_Synchronize();
    if (cancelled && cancelled())
        return std::nullopt;
    // The size is in bytes, so 100 samples pass as 200. No samples at all give an empty result,
    // since the converter refuses empty input.
    return convertToMixFormat(reinterpret_cast<const uint8_t*>(out.samples.data()),
                              out.samples.size() * sizeof(short), AUDIO_S16SYS, 1, m_sampleRate);
}

QString JapaneseSpeech::phonemes(const QString& text, const VoiceSettings& voice)
{
    const std::lock_guard lock(espeakMutex());
    const QByteArray utf8 = kana(text).toUtf8();
    if (utf8.isEmpty() || !selectVoice(voice))
        return {};
    QStringList parts;
    const void* at = utf8.constData();
    while (at != nullptr) {
        // Each call translates one clause and moves at past it; at becomes null at the end of the
        // text, which ends the loop.
        const char* ph = espeak_TextToPhonemes(&at, espeakCHARS_UTF8, 0);
        if (ph == nullptr)
            break;
        parts << QString::fromUtf8(ph).trimmed();
    }
    return parts.join(QChar(u' '));
}

QStringList JapaneseSpeech::variants()
{
    const std::lock_guard lock(espeakMutex());
    static const QStringList names = listVariants();
    return names;
}
