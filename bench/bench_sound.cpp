// Goals: a 10-second MIDI piece renders in under 200 ms; a 40-character announcement is ready to
// play in under 100 ms; speak() of a 1 MB announcement line returns in under 50 ms (its first
// SpeechEngine::MaxTextLength characters are prepared on the worker, in under 2 s).
#include "core/routedatafiles.h"
#include "sound/announcementtape.h"
#include "sound/audiomixer.h"
#include "sound/espeakspeechengine.h"
#include "sound/japanesespeech.h"
#include "sound/midirenderer.h"
#include "sound/readingdictionary.h"
#include "sound/sdlsounddevice.h"
#include "sound/wavdecoder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>

#include <QByteArray>
#include <QString>

#include <benchmark/benchmark.h>

namespace {

void vlq(QByteArray& out, quint32 v)
{
    QByteArray bytes(1, char(v & 0x7F));
    while ((v >>= 7) != 0)
        bytes.prepend(char(0x80 | (v & 0x7F)));
    out += bytes;
}

// 20 half-second chords on piano with a bass line: ten seconds at 120 BPM, tens times over.
QByteArray chordPiece(int tens = 1)
{
    QByteArray track = QByteArray::fromHex("00C000"
                                           "00C121");
    const int roots[] = {60, 65, 67, 60, 57, 62, 67, 60, 64, 65, 67, 69, 65, 67, 62, 60, 65, 67, 64, 60};
    for (int i = 0; i < tens * 20; ++i) {
        const int root = roots[i % 20];
        for (int n : {root, root + 4, root + 7}) {
            vlq(track, 0);
            track += char(0x90);
            track += char(n);
            track += char(90);
        }
        vlq(track, 0);
        track += QByteArray::fromHex("91");
        track += char(root - 24);
        track += char(100);
        vlq(track, 240);
        for (int n : {root, root + 4, root + 7}) {
            track += char(0x80);
            track += char(n);
            track += char(0);
            vlq(track, 0);
        }
        track += char(0x81);
        track += char(root - 24);
        track += char(0);
    }
    vlq(track, 0);
    track += QByteArray::fromHex("FF2F00");
    QByteArray file = QByteArray::fromHex("4D546864000000060000000100F0") + "MTrk";
    const quint32 size = quint32(track.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        file += char((size >> shift) & 0xFF);
    return file + track;
}

void BM_RenderTenSecondMidi(benchmark::State& state)
{
    MidiRenderer renderer;
    if (!renderer.ready()) {
        state.SkipWithError("no sound font");
        return;
    }
    const QByteArray piece = chordPiece();
    double seconds = 0;
    for (auto _ : state) {
        auto pcm = renderer.render(piece);
        seconds = pcm ? pcm->seconds() : 0;
        benchmark::DoNotOptimize(pcm);
    }
    state.counters["audio_s"] = seconds;
}
BENCHMARK(BM_RenderTenSecondMidi)->Unit(benchmark::kMillisecond);

void BM_SpeakFortyCharacters(benchmark::State& state)
{
    auto speech = JapaneseSpeech::create();
    if (!speech) {
        state.SkipWithError("no speech");
        return;
    }
    const QString text =
        QStringLiteral("次は、県立病院前です。お降りのお客様は、お近くの降車ボタンを押してくださいませ。");
    double seconds = 0;
    for (auto _ : state) {
        auto pcm = speech->synthesize(text, VoiceSettings());
        seconds = pcm ? pcm->seconds() : 0;
        benchmark::DoNotOptimize(pcm);
    }
    state.counters["chars"] = double(text.size());
    state.counters["audio_s"] = seconds;
}
BENCHMARK(BM_SpeakFortyCharacters)->Unit(benchmark::kMillisecond);

QString megabyteLine()
{
    return QStringLiteral("次は、県立病院前です。お降りのお客様は、お近くの降車ボタンを押してください。")
        .repeated(1024 * 1024 / 37);
}

// What the worker does with a 1 MB line: read and synthesise the part that is said.
void BM_PrepareMegabyteLine(benchmark::State& state)
{
    auto speech = JapaneseSpeech::create();
    if (!speech) {
        state.SkipWithError("no speech");
        return;
    }
    const QString line = megabyteLine();
    double seconds = 0;
    double megabytes = 0;
    for (auto _ : state) {
        auto pcm = speech->synthesize(SpeechEngine::spokenPart(line), VoiceSettings());
        seconds = pcm ? pcm->seconds() : 0;
        megabytes = pcm ? double(pcm->samples.size() * sizeof(float)) / (1024 * 1024) : 0;
        benchmark::DoNotOptimize(pcm);
    }
    state.counters["chars"] = double(SpeechEngine::spokenPart(line).size());
    state.counters["audio_s"] = seconds;
    state.counters["pcm_MiB"] = megabytes;
}
BENCHMARK(BM_PrepareMegabyteLine)->Unit(benchmark::kMillisecond);

// What the caller (the GUI thread) waits for: speak() of a 1 MB line, then "■".
void BM_SpeakAndStopMegabyteLine(benchmark::State& state)
{
    QTemporaryDir dir;
    AudioMixer mixer;
    auto engine = EspeakSpeechEngine::create(mixer, dir.filePath(QStringLiteral("voice.ini")));
    if (!engine) {
        state.SkipWithError("no speech");
        return;
    }
    const QString line = megabyteLine();
    for (auto _ : state) {
        engine->speak(line);
        engine->stop();
    }
    engine->waitPrepared();
}
BENCHMARK(BM_SpeakAndStopMegabyteLine)->Unit(benchmark::kMicrosecond);

// The longest wait of a 1 ms timer of the event loop while a 1 MB line is handed over and prepared.
void BM_EventLoopWhileSpeakingMegabyteLine(benchmark::State& state)
{
    int argc = 1;
    char name[] = "bench_sound";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    AudioMixer mixer;
    auto engine = EspeakSpeechEngine::create(mixer, dir.filePath(QStringLiteral("voice.ini")));
    if (!engine) {
        state.SkipWithError("no speech");
        return;
    }
    const QString line = megabyteLine();
    qint64 worst = 0;
    bool prepared = false;
    for (auto _ : state) {
        QElapsedTimer clock;
        qint64 last = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, &app, [&] {
            const qint64 now = clock.elapsed();
            worst = std::max(worst, now - last);
            last = now;
        });
        QTimer::singleShot(20, &app, [&] { engine->speak(line); });
        QTimer::singleShot(2000, &app, [&] {
            prepared = engine->state() == SpeechEngine::Speaking;
            app.quit();
        });
        clock.start();
        tick.start(1);
        app.exec();
        engine->stop();
    }
    state.counters["max_gap_ms"] = double(worst);
    state.counters["playing_after_2s"] = prepared ? 1 : 0;
}
BENCHMARK(BM_EventLoopWhileSpeakingMegabyteLine)->Iterations(1)->Unit(benchmark::kMillisecond);

// readings.csv near its 1 MB limit, every line a different written form.
QByteArray readingsNearLimit()
{
    QByteArray bytes;
    for (int i = 0; bytes.size() < 1000 * 1024; ++i)
        bytes += QStringLiteral("駅%1,えき\n").arg(i).toUtf8();
    return bytes;
}

void BM_ParseReadingsNearLimit(benchmark::State& state)
{
    const QByteArray bytes = readingsNearLimit();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadingDictionary::parse(bytes));
    state.counters["entries"] = double(ReadingDictionary::parse(bytes).entries().size());
}
BENCHMARK(BM_ParseReadingsNearLimit)->Unit(benchmark::kMillisecond);

// The readings applied to an announcement as long as is said (on the GUI thread, at each
// announcement). Goal: under 5 ms, with readings.csv near its limit.
void BM_ApplyReadingsNearLimit(benchmark::State& state)
{
    const ReadingDictionary readings = ReadingDictionary::parse(readingsNearLimit());
    const QString text = SpeechEngine::spokenPart(megabyteLine());
    for (auto _ : state)
        benchmark::DoNotOptimize(readings.apply(text));
    state.counters["chars"] = double(text.size());
}
BENCHMARK(BM_ApplyReadingsNearLimit)->Unit(benchmark::kMillisecond);

struct QuietTape : TapeView, TapeOptions, SoundPort
{
    void setGroupEnabled(bool) override {}
    void setGroupCaption(const QString&) override {}
    void setButtonsEnabled(bool) override {}
    QObject* dialogOwner() const override { return nullptr; }
    bool preSoundAlways() const override { return false; }
    QString preSound() const override { return {}; }
    QString preSoundForFlag(int) const override { return {}; }
    bool preSoundSync() const override { return false; }
    void PlaySoundFile(const QString&, SoundSlot, bool, int) override {}
};

double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

bool writeBench(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A reset's load of an 8 MB announcement file and a readings file near its limit: the longest
// wait of a 1 ms timer of the event loop the first time (the files are new), and the time of
// the load at each later reset (the files unchanged).
void BM_ResetWithLargeAnnouncementFiles(benchmark::State& state)
{
    int argc = 1;
    char name[] = "bench_sound";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QByteArray announcements;
    const QByteArray line = QStringLiteral("次は、市役所前です,0,0\r\n").toUtf8();
    while (announcements.size() + line.size() <= 8 * 1024 * 1024)
        announcements += line;
    if (!writeBench(dir.filePath(QStringLiteral("12tp.csv")), announcements) ||
        !writeBench(dir.filePath(RouteDataFiles::readingsFileName()), readingsNearLimit())) {
        state.SkipWithError("cannot write the files");
        return;
    }
    QuietTape quiet;
    AnnouncementTape tape(quiet, quiet, quiet, {}, {});
    QElapsedTimer clock;
    qint64 last = 0, worst = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &app, [&] {
        const qint64 now = clock.elapsed();
        worst = std::max(worst, now - last);
        last = now;
    });
    QElapsedTimer first;
    first.start();
    clock.start();
    tick.start(1);
    tape.LoadAnnouncements(dir.path() + QLatin1Char('/'), QStringLiteral("12"));
    tick.stop();
    state.counters["first_load_ms"] = double(first.elapsed());
    state.counters["first_max_gap_ms"] = double(worst);
    for (auto _ : state)
        tape.LoadAnnouncements(dir.path() + QLatin1Char('/'), QStringLiteral("12"));
    state.counters["entries"] = tape.count();
}
BENCHMARK(BM_ResetWithLargeAnnouncementFiles)->Unit(benchmark::kMicrosecond);

// What the GUI thread waits for when a 180 s MIDI piece is played without waiting.
void BM_PlayLongMidiAsynchronously(benchmark::State& state)
{
    AudioMixer mixer;
    MidiRenderer midi;
    midi.ready();
    SdlSoundDevice device(mixer, midi);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.mid"));
    if (!writeBench(path, chordPiece(18))) {
        state.SkipWithError("cannot write the file");
        return;
    }
    for (auto _ : state) {
        device.close(QStringLiteral("S1"));
        device.open(QStringLiteral("S1"), path, SoundKind::Sequencer);
        device.play(QStringLiteral("S1"), false);
    }
    device.close(QStringLiteral("S1"));
}
BENCHMARK(BM_PlayLongMidiAsynchronously)->Unit(benchmark::kMillisecond);

// The largest WAV the reader takes, at 8 kHz: its open and start (once converted whole, it took
// 7.9 GB and 25 s), the longest wait of a 1 ms timer of the event loop meanwhile, and the memory
// of the process while it plays.
void BM_OpenAndPlayLargestWav(benchmark::State& state)
{
    int argc = 1;
    char name[] = "bench_sound";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    qputenv("SDL_AUDIODRIVER", "dummy");
    AudioMixer mixer;
    MidiRenderer midi;
    SdlSoundDevice device(mixer, midi);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.wav"));
    {
        QByteArray wav("RIFF");
        const quint32 data = 64 * 1024 * 1024 - 44;
        const auto le = [&](quint32 v, int n) {
            for (int i = 0; i < n; ++i)
                wav += char((v >> (8 * i)) & 0xFF);
        };
        le(36 + data, 4);
        wav += "WAVEfmt ";
        le(16, 4), le(1, 2), le(1, 2), le(8000, 4), le(8000, 4), le(1, 2), le(8, 2);
        wav += "data";
        le(data, 4);
        wav += QByteArray(qsizetype(data), char(0xC0));
        if (!writeBench(path, wav)) {
            state.SkipWithError("cannot write the file");
            return;
        }
    }
    qint64 worst = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        qint64 last = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, &app, [&] {
            const qint64 now = clock.elapsed();
            worst = std::max(worst, now - last);
            last = now;
        });
        clock.start();
        tick.start(1);
        device.close(QStringLiteral("S1"));
        device.open(QStringLiteral("S1"), path, SoundKind::WaveAudio);
        device.play(QStringLiteral("S1"), false);
        worst = std::max(worst, clock.elapsed() - last);
    }
    QThread::msleep(1000);
    state.counters["max_gap_ms"] = double(worst);
    state.counters["playing"] = mixer.isPlaying(QStringLiteral("S1")) ? 1 : 0;
    state.counters["rss_MiB"] = residentMiB();
    device.close(QStringLiteral("S1"));
}
BENCHMARK(BM_OpenAndPlayLargestWav)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
