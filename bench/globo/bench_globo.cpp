// globo's window from nothing to its first full picture (made, shown, the globe
// composed and painted), against a bare main window of the same size made, shown
// and painted. They run in turn, round after round; the counter is the median of
// the rounds' ratios of CPU time, which a busy shared machine disturbs least.
// And a drag step of globo with a 1000 x 1000 map and every overlay shown: the view
// turned as a drag turns it, until the globe and its overlays are painted.
//
// Run: build-rel/bench/globo/bench_globo
#include "globowindow.h"
#include "loglayer.h"
#include "logpanel.h"
#include "navigation.h"
#include "messages.h"
#include "tsphaerix.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

namespace {

double threadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

QSize globoSize;

void showGlobo()
{
    GloboWindow window;
    window.show();
    window.globe()->setActive(true);
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(window.grab());
    globoSize = window.size();
}

void showBare()
{
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("gridloc")));
    window.statusBar()->showMessage(QStringLiteral("ready"));
    window.resize(globoSize);
    window.show();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(window.grab());
}

void BM_GloboAgainstBareWindow(benchmark::State& state)
{
    showGlobo();  // warm: the map file in memory, fonts, tables
    showBare();
    std::vector<double> ratios;
    for (auto _ : state) {
        const double t0 = threadCpuNs();
        showGlobo();
        const double t1 = threadCpuNs();
        showBare();
        const double t2 = threadCpuNs();
        ratios.push_back((t1 - t0) / (t2 - t1));
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["globo/bare"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
}
BENCHMARK(BM_GloboAgainstBareWindow)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_GloboDragStep(benchmark::State& state)
{
    GloboWindow window;
    window.setMapAreaSize(QSize(1000, 1000));
    window.show();
    window.globe()->setActive(true);
    QCoreApplication::processEvents();
    int step = 0;
    for (auto _ : state) {
        ++step;
        window.navigator()->turnBy(step % 40 < 20 ? 1 : -1, step % 24 < 12 ? 1 : -1);
        window.globe()->repaint();
    }
}
BENCHMARK(BM_GloboDragStep)->Unit(benchmark::kMillisecond);

// The same drag step with a log's squares shown (FFMA: the 488 outlined, the rest
// dimmed) against the step without them, in turn; the counter is the median ratio.
void BM_GloboDragStepWithLog(benchmark::State& state)
{
    const QString log = QString::fromStdString(std::filesystem::temp_directory_path() / "gridloc-bench-drag.adi");
    {
        QFile file(log);
        file.open(QIODevice::WriteOnly);
        file.write("bench <EOH>\n");
        for (int lon = 0; lon < 18; ++lon)  // every fifth square of the world worked, one in three confirmed
            for (int lat = 0; lat < 18; ++lat)
                for (int d = 0; d < 100; d += 5) {
                    const QByteArray grid = QByteArray() + char('A' + lon) + char('A' + lat) + char('0' + d / 10) + char('0' + d % 10);
                    file.write("<CALL:4>W1AW <BAND:2>6m <GRIDSQUARE:4>" + grid + (d % 3 ? QByteArray() : " <QSL_RCVD:1>Y") + " <EOR>\n");
                }
    }
    GloboWindow plain, withLog;
    for (GloboWindow* w : {&plain, &withLog}) {
        w->setMapAreaSize(QSize(1000, 1000));
        w->show();
        w->globe()->setActive(true);
    }
    withLog.logPanel()->openLog(log);
    withLog.logLayer()->setAward(LogLayer::Award::Ffma);
    QCoreApplication::processEvents();
    std::vector<double> ratios;
    int step = 0;
    for (auto _ : state) {
        ++step;
        const int dx = step % 40 < 20 ? 1 : -1, dy = step % 24 < 12 ? 1 : -1;
        const double t0 = threadCpuNs();
        withLog.navigator()->turnBy(dx, dy);
        withLog.globe()->repaint();
        const double t1 = threadCpuNs();
        plain.navigator()->turnBy(dx, dy);
        plain.globe()->repaint();
        const double t2 = threadCpuNs();
        ratios.push_back((t1 - t0) / (t2 - t1));
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["log/plain"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
    QFile::remove(log);
}
BENCHMARK(BM_GloboDragStepWithLog)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("GRIDLOC_DATA", GRIDLOC_DATA_DIR "/SPHAERIX.DAT");
    QApplication app(argc, argv);
    messages::setHandler([](messages::Kind, const QString& text) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
