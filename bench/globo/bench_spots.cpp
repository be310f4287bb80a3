// A flood of cluster spots, 200 a simulated second, against its floor, in turn.
//
// - system: each spot through the on-air model (placed, put on top of the list),
//   the spots panel's rows (one inserted, any spot it replaces removed) and the
//   spots layer's change (a redraw asked for); once a frame (60 a simulated second)
//   the events are run, which lays the table out;
// - floor: the same spots appended to a plain vector;
// - paint: the one paint of a frame, the layers on a 1000 x 500 flat map with the
//   list full, once a round (paint_ms_per_frame; the map paints it 60 times a second
//   however many spots come).
//
// The counter system/floor is the median of the rounds' ratios of the cost per spot;
// a table rebuilt per spot or a repaint per spot shows as a jump in it.
//
// Run: build/bench/globo/bench_spots  (Qt's offscreen platform when there is no display).
#include "layerstack.h"
#include "onair.h"
#include "placement.h"
#include "spotslayer.h"
#include "spotspanel.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTableView>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int kSpotsPerSecond = 200, kFramesPerSecond = 60;

double processCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

// A second's spots: calls that recur (spotted again on their band), many bands, squares worldwide.
std::vector<cluster::Spot> secondOfSpots(int second)
{
    static const double kHz[] = {1840, 3573, 7074, 10136, 14074, 18100, 21074, 24915, 28074, 50313};
    std::vector<cluster::Spot> spots;
    for (int i = 0; i < kSpotsPerSecond; ++i) {
        const unsigned n = unsigned(second * kSpotsPerSecond + i) * 2654435761u;
        cluster::Spot spot;
        spot.spotter = "W3LPL";
        spot.call = "K" + std::to_string(n % 900) + "AB";
        spot.frequencyKHz = kHz[n / 900 % 10];
        spot.dxGrid = {char('A' + n / 9000 % 18), char('A' + n / 162000 % 18), char('0' + n % 7), char('0' + n / 7 % 10)};
        spot.minuteOfDay = int(n % 1440);
        spots.push_back(spot);
    }
    return spots;
}

GlobeProjector flatMap()
{
    sphaerix::View view = sphaerix::View::Sized(1000, 500);
    view.flat = true;
    view.radius = 500 / 3.14159265358979;
    return GlobeProjector(view);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_SpotFloodInTurn(benchmark::State& state)
{
    OnAir onAir;
    onAir.setClock([] { return std::int64_t(1'800'000'000); });
    SpotsPanel panel;
    panel.resize(420, 600);
    panel.show();
    const globo::LatLon qth{-23.5, -46.5};
    QObject::connect(&onAir, &OnAir::spotsChanged, &panel, [&] { panel.showSpots(onAir.spots(), qth); });
    LayerStack layers;
    layers.add(new SpotsLayer(&onAir, nullptr, &layers));
    QImage map(1000, 500, QImage::Format_ARGB32_Premultiplied);
    const GlobeProjector projector = flatMap();

    std::vector<cluster::Spot> floor;
    std::vector<double> ratios;
    double systemNs = 0, floorNs = 0, paintNs = 0;
    int second = 0;
    for (auto _ : state) {
        const std::vector<cluster::Spot> spots = secondOfSpots(second++);
        const double t0 = processCpuNs();
        for (int i = 0; i < kSpotsPerSecond; ++i) {
            emit onAir.cluster()->spotReceived(spots[std::size_t(i)]);
            if ((i + 1) * kFramesPerSecond / kSpotsPerSecond != i * kFramesPerSecond / kSpotsPerSecond)
                QCoreApplication::processEvents();
        }
        const double t1 = processCpuNs();
        for (const cluster::Spot& spot : spots)
            floor.push_back(spot);
        if (floor.size() >= onair::SpotList::kMaxSpots)
            floor.clear();
        benchmark::DoNotOptimize(floor.data());
        const double t2 = processCpuNs();
        {
            QPainter painter(&map);
            layers.paint(painter, projector);
        }
        paintNs += processCpuNs() - t2;
        ratios.push_back((t1 - t0) / std::max(1.0, t2 - t1));
        systemNs += t1 - t0;
        floorNs += t2 - t1;
    }
    const double spotsSeen = double(std::max<benchmark::IterationCount>(1, state.iterations())) * kSpotsPerSecond;
    state.counters["system/floor"] = median(ratios);
    state.counters["system_us_per_spot"] = systemNs / spotsSeen / 1e3;
    state.counters["floor_ns_per_spot"] = floorNs / spotsSeen;
    state.counters["rows"] = panel.table()->model()->rowCount();
    state.counters["paint_ms_per_frame"] = paintNs / 1e6 / double(std::max(1, second));
}
BENCHMARK(BM_SpotFloodInTurn)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
