// globo against its floors, each pair measured in turn, round after round; a counter
// gives the median of the rounds' ratios, which a busy shared machine disturbs least.
// Times are CPU times of the whole process (Qt's worker threads included).
//
// - drag step: globo with a 1000 x 1000 map, both stations, the path, grid, graticule
//   and night, its view turned as a drag turns it until it is painted, against the
//   globe control alone in a window of the same size, turned to the same view and painted;
// - shown: globo's window made, shown and painted in this process, against a bare
//   main window of the same size (a label and a status bar);
// - start: the program `globo GG66qs IM58kr` from nothing to its first complete
//   picture on the screen, against the program bench_bare_window of the same size;
// - start against globeshot: `globo --size 720x560 GG66qs IM58kr` to its first complete
//   picture, against globeshot drawing the same globe at the same size;
// - screenshot: `globo --screenshot` of the same stations, against the same bare program;
// - layers: the drag step with a log's squares, or with 200 stations heard and spotted,
//   against the same step without them.
//
// Run: build-rel/bench/globo/bench_globo  (under Xvfb with DISPLAY set, the programs
// use it; without a display everything runs on Qt's offscreen platform).
#include "globowindow.h"
#include "logfollower.h"
#include "logpanel.h"
#include "messages.h"
#include "navigation.h"
#include "onair.h"
#include "palette.h"
#include "tsphaerix.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <vector>

extern char** environ;

namespace {

const char* const kQth = "GG66qs";
const char* const kDx = "IM58kr";
const char* const kUtc = "2026-06-21T20:30Z";  // the sun sets in São Paulo: night and grey line on the globe

double processCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Both stations, the path, every overlay, the clock fixed where the night shows.
void stage(GloboWindow& window)
{
    window.setUtc(QDateTime::fromString(QString::fromLatin1(kUtc), Qt::ISODate).toSecsSinceEpoch());
    window.setQth(QString::fromLatin1(kQth));
    window.setDx(QString::fromLatin1(kDx));
    window.setGridShown(true);
    window.setGraticuleShown(true);
    window.setNightShown(true);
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

void BM_GloboShownInTurn(benchmark::State& state)
{
    showGlobo();  // warm: the map file in memory, fonts, tables
    showBare();
    std::vector<double> ratios;
    double globoNs = 0, bareNs = 0;
    for (auto _ : state) {
        const double t0 = processCpuNs();
        showGlobo();
        const double t1 = processCpuNs();
        showBare();
        const double t2 = processCpuNs();
        ratios.push_back((t1 - t0) / (t2 - t1));
        globoNs += t1 - t0;
        bareNs += t2 - t1;
    }
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["globo/bare"] = median(ratios);
    state.counters["globo_ms"] = globoNs / n / 1e6;
    state.counters["bare_ms"] = bareNs / n / 1e6;
}
BENCHMARK(BM_GloboShownInTurn)->Unit(benchmark::kMillisecond)->MinTime(3);

// globo and the bare control, at the zoom given, stepped in turn through the same views.
void BM_GloboDragInTurn(benchmark::State& state)
{
    const int zoom = static_cast<int>(state.range(0));
    GloboWindow window;
    window.setMapAreaSize(QSize(1000, 1000));
    stage(window);
    window.centreOnQth();
    window.globe()->setZoom(zoom);
    window.show();
    window.globe()->setActive(true);
    QCoreApplication::processEvents();

    TSphaerix control;
    control.resize(1000, 1000);
    control.setDatafilename(window.globe()->Datafilename());
    control.setSeaColor(palette::sea);
    control.setLandColor(palette::land);
    control.setBackGroundColor(palette::background);
    control.setZoom(zoom);
    control.show();
    control.setActive(true);
    QCoreApplication::processEvents();

    int step = 0;
    std::vector<double> ratios;
    double globoNs = 0, controlNs = 0;
    for (auto _ : state) {
        ++step;
        const double t0 = processCpuNs();
        window.navigator()->turnBy(step % 40 < 20 ? 1 : -1, step % 24 < 12 ? 1 : -1);
        window.globe()->repaint();
        const double t1 = processCpuNs();
        control.setRotation(window.globe()->RotateX(), window.globe()->RotateY(), window.globe()->RotateZ());
        control.repaint();
        const double t2 = processCpuNs();
        ratios.push_back((t1 - t0) / (t2 - t1));
        globoNs += t1 - t0;
        controlNs += t2 - t1;
    }
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["globo/control"] = median(ratios);
    state.counters["globo_ms"] = globoNs / n / 1e6;
    state.counters["control_ms"] = controlNs / n / 1e6;
}
BENCHMARK(BM_GloboDragInTurn)->Arg(250)->Arg(480)->Unit(benchmark::kMillisecond)->MinTime(3);

// CPU time of a program run to its end (all its threads), in ns; negative when it failed.
double runProgram(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv)
{
    std::vector<std::string> env(extraEnv);
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    std::vector<char*> argv, envp;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);  // the platform's chatter; a failure shows in the status
        dup2(null, STDERR_FILENO);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    auto ns = [](const timeval& t) { return double(t.tv_sec) * 1e9 + double(t.tv_usec) * 1e3; };
    return ns(usage.ru_utime) + ns(usage.ru_stime);
}

// Two programs, each run with fresh settings, in turn round after round; the first to run
// alternates, as a program started right after another runs measurably faster or slower
// on some machines. The counter is the median of the rounds' ratios.
void programsInTurn(benchmark::State& state, const std::vector<std::string>& program,
                    const std::vector<std::string>& floor, const char* counter)
{
    QTemporaryDir config;  // no remembered state read, none left behind
    const std::vector<std::string> env{"XDG_CONFIG_HOME=" + config.path().toStdString(),
                                       "GLOBO_EXIT_AFTER_FIRST_FRAME=1",
                                       "GRIDLOC_DATA=" GRIDLOC_DATA_DIR "/SPHAERIX.DAT"};
    runProgram(program, env);  // warm: the libraries and the map file in the page cache
    runProgram(floor, env);
    std::vector<double> ratios;
    double programNs = 0, floorNs = 0;
    bool floorFirst = false;
    for (auto _ : state) {
        const double b0 = floorFirst ? runProgram(floor, env) : 0;
        const double a = runProgram(program, env);
        const double b = floorFirst ? b0 : runProgram(floor, env);
        floorFirst = !floorFirst;
        if (a < 0 || b < 0) {
            static std::string failure;
            failure = (a < 0 ? program : floor).front() + " failed";
            state.SkipWithError(failure.c_str());
            return;
        }
        ratios.push_back(a / b);
        programNs += a;
        floorNs += b;
    }
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters[counter] = median(ratios);
    state.counters["globo_ms"] = programNs / n / 1e6;
    state.counters["floor_ms"] = floorNs / n / 1e6;
}

// globo with these arguments against the bare window program of its window's size.
void processesInTurn(benchmark::State& state, const std::vector<std::string>& globoArgs, const char* counter)
{
    if (globoSize.isEmpty())
        showGlobo();
    const std::vector<std::string> bare{BARE_WINDOW_PROGRAM,
                                        std::to_string(globoSize.width()) + "x" + std::to_string(globoSize.height())};
    std::vector<std::string> globo{GLOBO_PROGRAM};
    globo.insert(globo.end(), globoArgs.begin(), globoArgs.end());
    programsInTurn(state, globo, bare, counter);
}

void BM_GloboStartInTurn(benchmark::State& state)
{
    processesInTurn(state, {kQth, kDx}, "start/bare");
}
BENCHMARK(BM_GloboStartInTurn)->Unit(benchmark::kMillisecond)->Iterations(31);

// globo to its first complete picture with a 720 x 560 map, against globeshot drawing
// the same globe at the same size into a PNG file.
void BM_GloboStartAgainstGlobeshot(benchmark::State& state)
{
    QTemporaryDir dir;
    const std::string png = QDir(dir.path()).filePath(QStringLiteral("globe.png")).toStdString();
    programsInTurn(state, {GLOBO_PROGRAM, "--size", "720x560", kQth, kDx},
                   {GLOBESHOT_PROGRAM, "--data", GRIDLOC_DATA_DIR "/SPHAERIX.DAT", "--size", "720x560", png},
                   "start/globeshot");
}
BENCHMARK(BM_GloboStartAgainstGlobeshot)->Unit(benchmark::kMillisecond)->Iterations(41);

void BM_GloboScreenshotInTurn(benchmark::State& state)
{
    QTemporaryDir dir;
    const std::string file = QDir(dir.path()).filePath(QStringLiteral("globo.png")).toStdString();
    processesInTurn(state, {"--utc", kUtc, "--screenshot", file, kQth, kDx}, "screenshot/bare");
    state.counters["png_bytes"] = double(QFileInfo(QString::fromStdString(file)).size());
}
BENCHMARK(BM_GloboScreenshotInTurn)->Unit(benchmark::kMillisecond)->Iterations(31);

// Steps two windows in turn through the same views, the first with a layer the second
// lacks; the counter is the median of the rounds' ratios.
void layerInTurn(benchmark::State& state, GloboWindow& withLayer, GloboWindow& plain, const char* counter)
{
    std::vector<double> ratios;
    double layerNs = 0, plainNs = 0;
    int step = 0;
    for (auto _ : state) {
        ++step;
        const int dx = step % 40 < 20 ? 1 : -1, dy = step % 24 < 12 ? 1 : -1;
        const double t0 = processCpuNs();
        withLayer.navigator()->turnBy(dx, dy);
        withLayer.globe()->repaint();
        const double t1 = processCpuNs();
        plain.navigator()->turnBy(dx, dy);
        plain.globe()->repaint();
        const double t2 = processCpuNs();
        ratios.push_back((t1 - t0) / (t2 - t1));
        layerNs += t1 - t0;
        plainNs += t2 - t1;
    }
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters[counter] = median(ratios);
    state.counters["layer_ms"] = layerNs / n / 1e6;
    state.counters["plain_ms"] = plainNs / n / 1e6;
}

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
    withLog.logFollower()->setAward(LogFollower::Award::Ffma);
    QCoreApplication::processEvents();
    layerInTurn(state, withLog, plain, "log/plain");
    QFile::remove(log);
}
BENCHMARK(BM_GloboDragStepWithLog)->Unit(benchmark::kMillisecond)->MinTime(2);

// The same drag step with the on-air layer, 150 stations heard (one in five calling CQ,
// named on the map) and 50 spots, all in the squares around the QTH, against the step
// without them; both windows centred on the QTH.
void BM_GloboDragStepWithOnAir(benchmark::State& state)
{
    GloboWindow plain, withOnAir;
    for (GloboWindow* w : {&plain, &withOnAir}) {
        w->setMapAreaSize(QSize(1000, 1000));
        w->setQth(QString::fromLatin1(kQth));
        w->centreOnQth();
        w->show();
        w->globe()->setActive(true);
    }
    OnAir* onAir = withOnAir.onAir();
    onAir->setClock([] { return std::int64_t(1'800'000'000); });
    for (int i = 0; i < 200; ++i) {
        const std::string square{char('E' + i % 6), char('E' + i / 6 % 6), char('0' + i % 10), char('0' + i / 7 % 10)};
        const std::string call = "PY" + std::to_string(i) + "AB";
        if (i < 150) {
            wsjtx::Decode decode;
            decode.mode = {"~"};
            decode.message = {(i % 5 == 0 ? "CQ " : "W1AW ") + call + " " + square};
            emit onAir->listener()->decodeReceived(QStringLiteral("bench"), decode);
        } else {
            cluster::Spot spot;
            spot.spotter = "W3LPL";
            spot.frequencyKHz = 14074;
            spot.call = call;
            spot.dxGrid = square;
            emit onAir->cluster()->spotReceived(spot);
        }
    }
    QCoreApplication::processEvents();
    state.counters["heard"] = double(onAir->heard().Stations().size());
    state.counters["spots"] = double(onAir->shownSpots().size());
    layerInTurn(state, withOnAir, plain, "onair/plain");
}
BENCHMARK(BM_GloboDragStepWithOnAir)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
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
