// Goals: loading a 301-stop route under 1 ms; one DispData under 50 µs.
#include "fakeports.h"
#include "routefixture.h"

#include "core/routerunner.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

static void BM_LoadRoute301(benchmark::State& state)
{
    // The bytes are made once, outside the loop, so that only reading and filling are timed.
    const QByteArray bytes = RouteFile::write(makeStops(301, distanceFare));
    RouteTable table;
    for (auto _ : state) {
        // A new buffer for each pass starts at position 0; one left at its end by the last pass
        // would give nothing to read. setData comes before open, since QBuffer takes no new data
        // while open.
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        // The count is read first because both calls consume the same device in order.
        const int count = RouteFile::readCount(buffer).value_or(0);
        const RouteFile::Records records = RouteFile::readRecords(buffer, count);
        table.fill(records.stops);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_LoadRoute301)->Unit(benchmark::kMicrosecond);

static void BM_DispData(benchmark::State& state)
{
    QTemporaryDir dir;
    writeBytes(dir.filePath(QStringLiteral("12.hy3")), RouteFile::write(makeStops(301, distanceFare)));
    DataIo data;
    FakePorts fake;
    fake.options.fares = dir.path();
    fake.options.shown = {true, true, true, true};
    fake.options.preview = true;
    RouteRunner runner(data, fake.ports());
    runner.reset(QStringLiteral("12"), QStringLiteral("1"));
    int n = 1;
    for (auto _ : state) {
        runner.DispData(n);
        // Walks stops 1 to 301 and round again: 300 % 301 + 1 = 301, then 301 % 301 + 1 = 1.
        n = n % 301 + 1;
        fake.board.chimeiCalls.clear();
        fake.panel.tickets.clear();
    }
}
BENCHMARK(BM_DispData)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
