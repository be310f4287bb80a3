// The globe at the speed of its own fill: composing the shipped 1:50m coastline
// file against the floor (the same polygons, projected beforehand, filled by the
// same QPainter calls on a picture of the same size), the drag step of globo, the
// pointer readout, and the locator and distance arithmetic against Hamlib's.
//
// The DeviceRatio2 benchmarks give the cost of composing at device pixel ratio 2.
// The InTurn benchmarks compose and fill the floor alternately and report the
// median of the per-round ratios, which a busy shared machine disturbs least.
//
// Run: build-rel/bench/globe/bench_speed  (prints each pair and its ratio).
#include "distazimuth.h"
#include "locator.h"
#include "landpass.h"
#include "messages.h"
#include "tsphaerix.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <ctime>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#ifdef GRIDLOC_HAVE_HAMLIB
#include <hamlib/rig.h>
#include <hamlib/rotator.h>
#endif

namespace {

QString dataFile;

struct Filled {
    std::vector<QPoint> points;
    bool white;
};

class RecordingSink : public sphaerix::PolygonSink {
public:
    void Polygon(const sphaerix::ScreenPoint* points, int count, bool white) override
    {
        Filled p{{}, white};
        for (int i = 0; i < count; ++i)
            p.points.emplace_back(points[i].x, points[i].y);
        polygons.push_back(std::move(p));
    }
    std::vector<Filled> polygons;
};

struct Scene {
    bool flat;
    int width, height, zoom;
};

// The control composing its picture: a writer changes a colour, which composes again.
class Composer {
public:
    explicit Composer(Scene s)
    {
        globe_.resize(s.width, s.height);
        globe_.setDatafilename(dataFile);
        globe_.setZoom(s.zoom);
        globe_.setFlat(s.flat);
        globe_.setActive(true);
    }
    void step()
    {
        blue_ = !blue_;
        globe_.setSeaColor(blue_ ? QColor(Qt::blue) : QColor(Qt::cyan));
    }
    int compositions() const { return globe_.Compositions(); }

private:
    TSphaerix globe_;
    bool blue_ = false;
};

// The floor: the same background, sea and polygons, projected once beforehand.
class Floor {
public:
    explicit Floor(Scene s) : scene_(s), view_(sphaerix::View::Sized(s.width, s.height)), picture_(s.width, s.height, QImage::Format_RGB32)
    {
        view_.flat = s.flat;
        view_.radius = s.zoom;
        sphaerix::DrawLandPass(dataFile.toStdString(), view_, sink_);
    }
    void step()
    {
        blue_ = !blue_;
        const QColor sea = blue_ ? QColor(Qt::blue) : QColor(Qt::cyan);
        QPainter canvas(&picture_);
        canvas.setRenderHint(QPainter::Antialiasing, false);
        canvas.fillRect(QRect(0, 0, 2 * view_.halfWidth + 1, 2 * view_.halfHeight + 1), Qt::black);
        if (scene_.flat) {
            canvas.fillRect(QRect(0, 0, 2 * view_.halfWidth + 2, 2 * view_.halfHeight + 2), sea);
        } else {
            canvas.setPen(QPen(sea, 1));
            canvas.setBrush(sea);
            canvas.drawEllipse(
                QRect(view_.halfWidth - scene_.zoom, view_.halfHeight - scene_.zoom, 2 * scene_.zoom - 1, 2 * scene_.zoom - 1));
        }
        canvas.setPen(QPen(Qt::black, 1));
        for (const Filled& p : sink_.polygons) {
            canvas.setBrush(p.white ? white_ : land_);
            canvas.drawPolygon(p.points.data(), int(p.points.size()), Qt::OddEvenFill);
        }
    }

private:
    Scene scene_;
    sphaerix::View view_;
    RecordingSink sink_;
    QImage picture_;
    const QBrush land_{Qt::green}, white_{Qt::white};
    bool blue_ = false;
};

void compose(benchmark::State& state, Scene s)
{
    Composer composer(s);
    const int before = composer.compositions();
    for (auto _ : state)
        composer.step();
    state.counters["compositions/step"] = double(composer.compositions() - before) / double(state.iterations());
}

void floorFill(benchmark::State& state, Scene s)
{
    Floor floor(s);
    for (auto _ : state)
        floor.step();
}

double threadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

// Composition and floor in turn, round after round, each round giving one ratio of
// their CPU times: a busy spell of the shared machine then falls on both alike.
// The counter is the median of the rounds' ratios.
void interleaved(benchmark::State& state, Scene s)
{
    Composer composer(s);
    Floor floor(s);
    composer.step();  // warm: tables, caches, the file in memory
    floor.step();
    std::vector<double> ratios;
    for (auto _ : state) {
        const double t0 = threadCpuNs();
        composer.step();
        const double t1 = threadCpuNs();
        floor.step();
        const double t2 = threadCpuNs();
        ratios.push_back((t1 - t0) / (t2 - t1));
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["compose/floor"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
}

// The land pass alone, its polygons handed to a sink that keeps nothing.
class NullSink : public sphaerix::PolygonSink {
public:
    void Polygon(const sphaerix::ScreenPoint* points, int count, bool) override
    {
        benchmark::DoNotOptimize(points);
        points_ += count;
    }
    long points_ = 0;
};

void landPass(benchmark::State& state, Scene s)
{
    sphaerix::View view = sphaerix::View::Sized(s.width, s.height);
    view.flat = s.flat;
    view.radius = s.zoom;
    const std::string file = dataFile.toStdString();
    NullSink sink;
    for (auto _ : state)
        sphaerix::DrawLandPass(file, view, sink);
    benchmark::DoNotOptimize(sink.points_);
}

constexpr Scene Sphere250{false, 1000, 1000, 250};
constexpr Scene Sphere480{false, 1000, 1000, 480};
constexpr Scene Flat1000{true, 1000, 500, 250};

void BM_ComposeSphereZoom250(benchmark::State& state) { compose(state, Sphere250); }
void BM_FloorSphereZoom250(benchmark::State& state) { floorFill(state, Sphere250); }
void BM_ComposeSphereZoom480(benchmark::State& state) { compose(state, Sphere480); }
void BM_FloorSphereZoom480(benchmark::State& state) { floorFill(state, Sphere480); }
void BM_ComposeFlat1000x500(benchmark::State& state) { compose(state, Flat1000); }
void BM_FloorFlat1000x500(benchmark::State& state) { floorFill(state, Flat1000); }
void BM_LandPassSphereZoom250(benchmark::State& state) { landPass(state, Sphere250); }
void BM_LandPassFlat1000x500(benchmark::State& state) { landPass(state, Flat1000); }
void BM_InTurnSphereZoom250(benchmark::State& state) { interleaved(state, Sphere250); }
void BM_InTurnSphereZoom480(benchmark::State& state) { interleaved(state, Sphere480); }
void BM_InTurnFlat1000x500(benchmark::State& state) { interleaved(state, Flat1000); }

// The cost of a HiDPI screen: the control composing at device pixel ratio 2 draws
// the picture a composition at twice the size and zoom draws (pixel for pixel, as
// tst_tsphaerix_hidpi checks), against the same view at ratio 1, in turn.
void deviceRatio(benchmark::State& state, Scene atRatio1)
{
    Composer one(atRatio1);
    Composer two({atRatio1.flat, 2 * atRatio1.width, 2 * atRatio1.height, 2 * atRatio1.zoom});
    one.step();
    two.step();
    std::vector<double> ratios;
    for (auto _ : state) {
        const double t0 = threadCpuNs();
        two.step();
        const double t1 = threadCpuNs();
        one.step();
        const double t2 = threadCpuNs();
        ratios.push_back((t1 - t0) / (t2 - t1));
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["ratio2/ratio1"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
}
void BM_DeviceRatio2Sphere500(benchmark::State& state) { deviceRatio(state, {false, 500, 500, 240}); }
void BM_DeviceRatio2Flat500x250(benchmark::State& state) { deviceRatio(state, {true, 500, 250, 125}); }

// A diagonal drag step of globo at 1000 x 1000: both angles change, through the
// writer globo uses, until the picture is composed.
void BM_DragStep(benchmark::State& state)
{
    TSphaerix globe;
    globe.resize(1000, 1000);
    globe.setDatafilename(dataFile);
    globe.setActive(true);
    int step = 0;
    const int before = globe.Compositions();
    for (auto _ : state) {
        ++step;
        const int x = -52 + step % 20, y = 3 + step % 40;
        globe.setRotation(x, y, globe.RotateZ());
    }
    state.counters["compositions/step"] =
        double(globe.Compositions() - before) / double(state.iterations());
}

void readout(benchmark::State& state, bool flat)
{
    TSphaerix globe;
    globe.resize(1000, flat ? 500 : 1000);
    globe.setLandShow(false);
    globe.setZoom(480);
    globe.setFlat(flat);
    globe.setMyLat(-23.2);
    globe.setMyLong(-46.6);
    globe.setCalcOnMouseMove(true);
    globe.setActive(true);
    int i = 0;
    for (auto _ : state) {
        i = (i * 7919 + 13) % 1000000;
        globe.MouseMove(Qt::NoModifier, 100 + (i % 800), 100 + (i / 1000) % (flat ? 299 : 800));
        benchmark::DoNotOptimize(globe.MouseDistance());
    }
}
void BM_ReadoutSphere(benchmark::State& state) { readout(state, false); }
void BM_ReadoutFlat(benchmark::State& state) { readout(state, true); }

// Random station pairs and positions, the same for ours and the peer's.
struct Pairs {
    std::vector<double> lat1, lon1, lat2, lon2;
    std::vector<std::string> locators;
    Pairs()
    {
        std::mt19937_64 random(9);
        std::uniform_real_distribution<double> lat(-89.9, 89.9), lon(-179.9, 179.9);
        for (int i = 0; i < 4096; ++i) {
            lat1.push_back(lat(random));
            lon1.push_back(lon(random));
            lat2.push_back(lat(random));
            lon2.push_back(lon(random));
            std::string text;
            geodesy::LatLongToLocator(text, lat1.back(), lon1.back());
            locators.push_back(text);
        }
    }
};
const Pairs& pairs()
{
    static const Pairs p;
    return p;
}

void BM_OursDistAzimuth(benchmark::State& state)
{
    const Pairs& p = pairs();
    std::size_t i = 0;
    for (auto _ : state) {
        int km, az;
        geodesy::DistAzimuth(km, az, p.lat1[i], p.lon1[i], p.lat2[i], p.lon2[i]);
        benchmark::DoNotOptimize(km);
        benchmark::DoNotOptimize(az);
        i = (i + 1) & 4095;
    }
}

// The extended-precision arithmetic that the fast path must equal.
void BM_ReferenceDistAzimuth(benchmark::State& state)
{
    const Pairs& p = pairs();
    std::size_t i = 0;
    for (auto _ : state) {
        int km, az;
        geodesy::reference::DistAzimuth(km, az, p.lat1[i], p.lon1[i], p.lat2[i], p.lon2[i]);
        benchmark::DoNotOptimize(km);
        benchmark::DoNotOptimize(az);
        i = (i + 1) & 4095;
    }
}

void BM_OursLocatorToLatLong(benchmark::State& state)
{
    const Pairs& p = pairs();
    std::size_t i = 0;
    for (auto _ : state) {
        long double lat, lon;
        geodesy::LocatorToLatLong(p.locators[i], lat, lon);
        benchmark::DoNotOptimize(lat);
        benchmark::DoNotOptimize(lon);
        i = (i + 1) & 4095;
    }
}

void BM_OursLatLongToLocator(benchmark::State& state)
{
    const Pairs& p = pairs();
    std::size_t i = 0;
    std::string text;
    for (auto _ : state) {
        geodesy::LatLongToLocator(text, p.lat1[i], p.lon1[i]);
        benchmark::DoNotOptimize(text.data());
        i = (i + 1) & 4095;
    }
}

#ifdef GRIDLOC_HAVE_HAMLIB
void BM_HamlibQrb(benchmark::State& state)
{
    const Pairs& p = pairs();
    std::size_t i = 0;
    for (auto _ : state) {
        double km, az;
        qrb(p.lon1[i], p.lat1[i], p.lon2[i], p.lat2[i], &km, &az);
        benchmark::DoNotOptimize(km);
        benchmark::DoNotOptimize(az);
        i = (i + 1) & 4095;
    }
}

void BM_HamlibLocator2Longlat(benchmark::State& state)
{
    const Pairs& p = pairs();
    std::size_t i = 0;
    for (auto _ : state) {
        double lon, lat;
        locator2longlat(&lon, &lat, p.locators[i].c_str());
        benchmark::DoNotOptimize(lat);
        benchmark::DoNotOptimize(lon);
        i = (i + 1) & 4095;
    }
}

void BM_HamlibLonglat2Locator(benchmark::State& state)
{
    const Pairs& p = pairs();
    std::size_t i = 0;
    char text[16];
    for (auto _ : state) {
        longlat2locator(p.lon1[i], p.lat1[i], text, 3);
        benchmark::DoNotOptimize(text);
        i = (i + 1) & 4095;
    }
}
#endif

} // namespace

BENCHMARK(BM_ComposeSphereZoom250)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorSphereZoom250)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeSphereZoom480)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorSphereZoom480)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeFlat1000x500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorFlat1000x500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LandPassSphereZoom250)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LandPassFlat1000x500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InTurnSphereZoom250)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_InTurnSphereZoom480)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_InTurnFlat1000x500)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_DeviceRatio2Sphere500)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_DeviceRatio2Flat500x250)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_DragStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadoutSphere);
BENCHMARK(BM_ReadoutFlat);
BENCHMARK(BM_OursDistAzimuth);
BENCHMARK(BM_ReferenceDistAzimuth);
BENCHMARK(BM_OursLocatorToLatLong);
BENCHMARK(BM_OursLatLongToLocator);
#ifdef GRIDLOC_HAVE_HAMLIB
BENCHMARK(BM_HamlibQrb);
BENCHMARK(BM_HamlibLocator2Longlat);
BENCHMARK(BM_HamlibLonglat2Locator);
#endif

namespace {

// Prints "ours / reference" for each pair of benchmarks that ran, from their CPU times.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred && r.iterations > 0) {
                ns_[r.benchmark_name()] = r.GetAdjustedCPUTime() * unitToNs(r.time_unit);
                if (const auto c = r.counters.find("compose/floor"); c != r.counters.end())
                    inTurn_[r.benchmark_name()] = c->second;
            }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nRatios (lower is better):\n");
        ratio("ComposeSphereZoom250", "FloorSphereZoom250", "compose / floor, sphere 1000x1000 Zoom 250");
        ratio("ComposeSphereZoom480", "FloorSphereZoom480", "compose / floor, sphere 1000x1000 Zoom 480");
        ratio("ComposeFlat1000x500", "FloorFlat1000x500", "compose / floor, flat 1000x500");
        for (const auto& [name, median] : inTurn_)
            std::printf("  %-45s %.2f\n", ("compose / floor in turn, " + name.substr(9, name.find('/') - 9)).c_str(), median);
        ratio("OursDistAzimuth", "HamlibQrb", "DistAzimuth / Hamlib qrb");
        ratio("OursDistAzimuth", "ReferenceDistAzimuth", "DistAzimuth / its extended-precision reference");
        ratio("OursLocatorToLatLong", "HamlibLocator2Longlat", "LocatorToLatLong / Hamlib locator2longlat");
        ratio("OursLatLongToLocator", "HamlibLonglat2Locator", "LatLongToLocator / Hamlib longlat2locator");
        if (ns_.count("BM_DragStep"))
            std::printf("  drag step 1000x1000: %.2f ms\n", ns_["BM_DragStep"] / 1e6);
        for (const char* name : {"BM_ReadoutSphere", "BM_ReadoutFlat"})
            if (ns_.count(name))
                std::printf("  %s: %.0f ns per movement\n", name + 3, ns_[name]);
    }

private:
    static double unitToNs(benchmark::TimeUnit u)
    {
        switch (u) {
        case benchmark::kSecond: return 1e9;
        case benchmark::kMillisecond: return 1e6;
        case benchmark::kMicrosecond: return 1e3;
        default: return 1;
        }
    }
    void ratio(const std::string& ours, const std::string& ref, const char* what)
    {
        const auto a = ns_.find("BM_" + ours), b = ns_.find("BM_" + ref);
        if (a != ns_.end() && b != ns_.end())
            std::printf("  %-45s %.2f\n", what, a->second / b->second);
    }
    std::map<std::string, double> ns_, inTurn_;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    messages::setHandler([](messages::Kind, const QString& text) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        std::abort();
    });
#ifdef GRIDLOC_HAVE_HAMLIB
    rig_set_debug(RIG_DEBUG_NONE);
#endif
    dataFile = QFileInfo(QStringLiteral(GRIDLOC_DATA_DIR "/SPHAERIX.DAT")).absoluteFilePath();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
