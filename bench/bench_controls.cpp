// Goals: one dot-matrix character < 30 µs; SetChimei of a 20-character name < 2 ms.
#include "controls/chimeictl_dx.h"
#include "controls/dotmatrixrenderer.h"
#include "controls/japanesefaces.h"
#include "controls/m_degit.h"

#include <QApplication>

#include <benchmark/benchmark.h>

static void DotMatrixCharacter(benchmark::State& state)
{
    DotMatrixRenderer renderer;
    QImage strip(432, 56, QImage::Format_RGB32);
    strip.fill(Qt::black);
    const QString text = QStringLiteral("驛");
    for (auto _ : state) {
        renderer.drawChar(strip, 54, 0, text, QColor(255, 192, 128), 0, false);
        benchmark::DoNotOptimize(strip.constBits());
    }
}
BENCHMARK(DotMatrixCharacter)->Unit(benchmark::kMicrosecond);

static void SetChimeiTwentyCharacters(benchmark::State& state)
{
    ChimeiCtl_DX display;
    display.setTsugiwaMode(1);
    const QString name = QStringLiteral("東京駅前中央郵便局南口停留所入口通り行き");
    for (auto _ : state) {
        display.SetChimei(name);
        benchmark::DoNotOptimize(display.strip().constBits());
    }
}
BENCHMARK(SetChimeiTwentyCharacters)->Unit(benchmark::kMillisecond);

static void DigitCellValue(benchmark::State& state)
{
    M_Degit cell;
    cell.setDegitStyle(1);
    qint16 v = 0;
    for (auto _ : state) {
        cell.setValue(QVariant::fromValue<qint16>(v));
        v = qint16((v + 10) % 3000);
        benchmark::DoNotOptimize(cell.picture().constBits());
    }
}
BENCHMARK(DigitCellValue)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installJapaneseFaceSubstitutes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
