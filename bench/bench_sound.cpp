// Goals: a 10-second MIDI piece renders in under 200 ms; a 40-character announcement is ready to
// play in under 100 ms.
#include "sound/japanesespeech.h"
#include "sound/midirenderer.h"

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

} // namespace

BENCHMARK_MAIN();
