// A million-record log opened in globo's shown window until its complete picture
// (read whole, the map painted), against `gridcalc grids` on the same file, in turn,
// round after round: wall-clock time of each, the median of the rounds' ratios.
// The window reads the log on a worker while its event loop runs, as a user sees it.
//
// Run: build-rel/bench/globo/bench_logload [--benchmark_filter=...]
#include "generatedlog.h"
#include "globowindow.h"
#include "logfollower.h"
#include "logpanel.h"
#include "messages.h"
#include "tsphaerix.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// `gridcalc grids FILE`, its output to /dev/null; its wall-clock ns, or -1 when it failed.
double gridsNs(const std::string& file)
{
    QElapsedTimer timer;
    timer.start();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execl(GRIDCALC_PROGRAM, GRIDCALC_PROGRAM, "grids", file.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return -1;
    return double(timer.nsecsElapsed());
}

// Runs the event loop (waiting for events, as a program's does) until the log is read.
void runUntilLoaded(LogFollower& follower)
{
    if (!follower.loading())
        return;
    QEventLoop loop;
    QObject::connect(&follower, &LogFollower::loadingChanged, &loop, [&loop](bool loading) {
        if (!loading)
            loop.quit();
    });
    loop.exec();
}

// The log opened in the window, the event loop run until it is read whole and painted.
double globoNs(GloboWindow& window, const QString& file, const QString& other)
{
    window.logPanel()->openLog(other);  // another log shown before, as a user switching logs
    runUntilLoaded(*window.logFollower());
    QElapsedTimer timer;
    timer.start();
    window.logPanel()->openLog(file);
    runUntilLoaded(*window.logFollower());
    window.globe()->repaint();
    return double(timer.nsecsElapsed());
}

void BM_LogLoadAgainstGridsInTurn(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    const std::string file = benchlog::logOf(records).string(), small = benchlog::logOf(1000).string();
    GloboWindow window;
    window.show();
    window.globe()->setActive(true);
    QCoreApplication::processEvents();
    gridsNs(file);  // warm: the file in the page cache
    std::vector<double> ratios;
    double globoTotal = 0, gridsTotal = 0;
    for (auto _ : state) {
        const double g = globoNs(window, QString::fromStdString(file), QString::fromStdString(small));
        const double c = gridsNs(file);
        if (c <= 0 || window.logFollower()->summary().records != records) {
            state.SkipWithError("gridcalc failed, or records lost");
            return;
        }
        ratios.push_back(g / c);
        globoTotal += g;
        gridsTotal += c;
    }
    std::sort(ratios.begin(), ratios.end());
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["globo/grids"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
    state.counters["globo_ms"] = globoTotal / n / 1e6;
    state.counters["grids_ms"] = gridsTotal / n / 1e6;
}
BENCHMARK(BM_LogLoadAgainstGridsInTurn)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("GRIDLOC_DATA", GRIDLOC_DATA_DIR "/SPHAERIX.DAT");
    QApplication app(argc, argv);
    messages::setHandler([](messages::Kind, const QString&) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchlog::removeLogs();
    return 0;
}
