// Goals: one dot-matrix character < 30 µs; SetChimei of a 20-character name < 2 ms; SetChimei of a
// 65,535-byte name < 50 ms with < 20 MB of pictures, valid or invalid bytes alike; one digit cell value
// < 10 µs, the 70 fare cells < 1 ms.
#include "controls/chimeictl_dx.h"
#include "controls/dotmatrixrenderer.h"
#include "controls/japanesefaces.h"
#include "controls/m_degit.h"
#include "platform/encoding.h"

#include <QApplication>
#include <QFile>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Resident memory of the process in bytes, from /proc.
double residentBytes()
{
    QFile status(QStringLiteral("/proc/self/statm"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = status.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096 : 0;
}

// A name of 65,535 bytes as the route file reader would hand it over.
QString longName(int kind)
{
    QByteArray bytes;
    QRandomGenerator random(482);
    switch (kind) {
    case 0: // kanji, the worst case of distinct pieces
        while (bytes.size() < 65534) {
            bytes += char(0x88 + random.bounded(8));
            bytes += char(0x9F + random.bounded(0x5D));
        }
        bytes += 'A';
        break;
    case 1: // 0xFF throughout
        bytes = QByteArray(65535, '\xFF');
        break;
    default: // random bytes
        for (int i = 0; i < 65535; ++i)
            bytes += char(random.bounded(256));
        break;
    }
    return Cp932::decode(bytes);
}

} // namespace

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

// A fresh display each time, so every piece it shows is drawn anew; arg: 0 kanji, 1 0xFF, 2 random.
static void SetChimeiLongName(benchmark::State& state)
{
    const QString name = longName(int(state.range(0)));
    double rssGrowth = 0, pictures = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto display = std::make_unique<ChimeiCtl_DX>();
        display->setTsugiwaMode(1);
        const double before = residentBytes();
        state.ResumeTiming();
        display->SetChimei(name);
        state.PauseTiming();
        rssGrowth = std::max(rssGrowth, residentBytes() - before);
        pictures = double(display->pictureBytes());
        display.reset();
        state.ResumeTiming();
    }
    state.counters["rss_growth_MB"] = rssGrowth / 1e6;
    state.counters["pictures_MB"] = pictures / 1e6;
}
BENCHMARK(SetChimeiLongName)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A long name scrolling: one second of steps, with the kept part drawn again as the strip moves on.
static void ScrollLongNameOneSecond(benchmark::State& state)
{
    int64_t now = 0;
    ChimeiCtl_DX display;
    display.setClock([&now] { return now; });
    display.setSpeed(2000);
    display.SetChimei(longName(0));
    for (auto _ : state) {
        for (int i = 0; i < 64; ++i) {
            now += 16;
            display.scrollTick();
        }
        benchmark::DoNotOptimize(display.stripLeft());
    }
    state.counters["pictures_MB"] = double(display.pictureBytes()) / 1e6;
}
BENCHMARK(ScrollLongNameOneSecond)->Unit(benchmark::kMillisecond);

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

// A step or the lamp test: all 70 fare cells take a new value.
static void SeventyCellValues(benchmark::State& state)
{
    std::vector<std::unique_ptr<M_Degit>> cells;
    for (int i = 0; i < 70; ++i) {
        cells.push_back(std::make_unique<M_Degit>());
        cells.back()->setDegitStyle(1);
    }
    qint16 v = 0;
    for (auto _ : state) {
        for (auto& cell : cells)
            cell->setValue(QVariant::fromValue<qint16>(qint16(v + 10 * (&cell - cells.data()))));
        v = qint16((v + 10) % 2000);
        benchmark::DoNotOptimize(cells.back()->picture().constBits());
    }
}
BENCHMARK(SeventyCellValues)->Unit(benchmark::kMicrosecond);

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
