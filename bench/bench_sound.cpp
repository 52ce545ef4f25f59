// Goals: a 10-second MIDI piece renders in under 200 ms; a 40-character announcement is ready to
// play in under 100 ms; speak() of a 1 MB announcement line returns in under 50 ms (its first
// SpeechEngine::MaxTextLength characters are prepared on the worker, in under 2 s).
#include "sound/audiomixer.h"
#include "sound/espeakspeechengine.h"
#include "sound/japanesespeech.h"
#include "sound/midirenderer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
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

// 20 half-second chords on piano with a bass line: ten seconds at 120 BPM.
QByteArray tenSecondPiece()
{
    QByteArray track = QByteArray::fromHex("00C000"
                                           "00C121");
    const int roots[] = {60, 65, 67, 60, 57, 62, 67, 60, 64, 65, 67, 69, 65, 67, 62, 60, 65, 67, 64, 60};
    for (int root : roots) {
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
    const QByteArray piece = tenSecondPiece();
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

} // namespace

BENCHMARK_MAIN();
