// The beam-heading map after a change of QTH: the raster of its pixels (land cell
// and position of each) against the per-pixel long double inverse it replaced,
// measured in turn over the same centres; and the whole switch (raster, land,
// night shade, rings, painted into an image) for its absolute cost.
//
// Run: build-rel/bench/globo/bench_beammap
#include "beammap.h"
#include "beamraster.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <vector>

namespace {

constexpr int kSize = 640;  // the picture of the README, and a map area of a laptop's window

double processCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

sphaerix::AzimuthalView viewAt(int step)
{
    sphaerix::AzimuthalView v;
    v.centreLat = -60 + (step * 37) % 120;
    v.centreLon = -180 + (step * 71) % 360;
    v.centreX = v.centreY = kSize / 2.0;
    v.rimPixels = kSize / 2.0 - 26;
    return v;
}

void BM_BeamRasterInTurn(benchmark::State& state)
{
    std::vector<double> ratios;
    int step = 0;
    double quickNs = 0, referenceNs = 0;
    for (auto _ : state) {
        const sphaerix::AzimuthalView v = viewAt(step++);
        const double t0 = processCpuNs();
        benchmark::DoNotOptimize(beamraster::Raster(v, kSize, kSize, 2048, 1024));
        const double t1 = processCpuNs();
        benchmark::DoNotOptimize(beamraster::RasterReference(v, kSize, kSize, 2048, 1024));
        const double t2 = processCpuNs();
        ratios.push_back((t1 - t0) / (t2 - t1));
        quickNs += t1 - t0;
        referenceNs += t2 - t1;
    }
    std::sort(ratios.begin(), ratios.end());
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["quick/reference"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
    state.counters["quick_ms"] = quickNs / n / 1e6;
    state.counters["reference_ms"] = referenceNs / n / 1e6;
}
BENCHMARK(BM_BeamRasterInTurn)->Unit(benchmark::kMillisecond)->Iterations(15);

// The map switched on after a QTH change: everything it draws, once.
void BM_BeamMapAfterQthChange(benchmark::State& state)
{
    BeamMap map;
    map.setDataFile(QString::fromLatin1(GRIDLOC_DATA_DIR "/SPHAERIX.DAT"));
    map.resize(kSize, kSize);
    map.setSubsolar(globo::LatLon{23, -120});
    QImage image(kSize, kSize, QImage::Format_RGB32);
    map.render(&image);  // the land picture, made once per run
    int step = 0;
    for (auto _ : state) {
        const sphaerix::AzimuthalView v = viewAt(step++);
        map.setCentre(globo::LatLon{v.centreLat, v.centreLon});
        map.render(&image);
    }
}
BENCHMARK(BM_BeamMapAfterQthChange)->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
