// A generated log of a million records read into the worked-squares model,
// beside its floor: the same file read item by item through the ADIF reader
// alone. The InTurn benchmarks load and read the floor alternately and report
// the median of the per-round ratios ("load/floor"), which a busy shared machine
// disturbs least. And the model's size against the log's: a log ten times as
// long over the same squares, bands and modes keeps the same number of entries
// (the "entries" counter). InTurnEntities loads the log with and without the
// award model (entity, zone, state of every record through the country file)
// in turn: "entities/plain", for a log of US calls alone (mixed:0) and for one
// of US, DX and portable calls (mixed:1, the log of the other benchmarks).
//
// Run: build-rel/bench/logbook/bench_logbook

#include "adifreader.h"
#include "awardlog.h"
#include "countryfile.h"
#include "gridlog.h"
#include "logloader.h"
#include "generatedlog.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <filesystem>
#include <map>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using benchlog::logOf;


// The floor: every item of the log read through the ADIF reader, nothing kept.
void readFloor(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    adif::Reader reader(in);
    adif::Item item;
    std::size_t bytes = 0;
    while (reader.next(item))
        bytes += item.value.size();
    benchmark::DoNotOptimize(bytes);
}

// The log loaded into the model as globo loads it, its squares then listed once;
// false when records went missing. `entries` gets the model's size.
std::size_t modelBytes = 0;  // of the last log loaded

bool loadLog(const std::filesystem::path& path, long records, std::size_t& entries)
{
    std::ifstream in(path, std::ios::binary);
    logbook::GridLog log;
    logbook::LogLoader loader(log);
    loader.Read(in);
    loader.Finish();
    entries = log.entries();
    modelBytes = log.bytes();
    benchmark::DoNotOptimize(log.States({}).worked());
    return loader.summary().records == records;
}

double threadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

void BM_ReaderFloor(benchmark::State& state)
{
    const auto& path = logOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        readFloor(path);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LoadLog(benchmark::State& state)
{
    const auto& path = logOf(static_cast<int>(state.range(0)));
    std::size_t entries = 0;
    for (auto _ : state)
        if (!loadLog(path, state.range(0), entries))
            state.SkipWithError("records lost");
    state.counters["entries"] = static_cast<double>(entries);
    state.counters["bytes_per_entry"] = entries ? double(modelBytes) / double(entries) : 0;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Load and floor in turn, round after round, each round giving one ratio of
// their CPU times: a busy spell of the shared machine then falls on both alike.
void BM_InTurnLoadLog(benchmark::State& state)
{
    const auto& path = logOf(static_cast<int>(state.range(0)));
    std::size_t entries = 0;
    loadLog(path, state.range(0), entries);  // warm: the file in memory
    readFloor(path);
    std::vector<double> ratios;
    for (auto _ : state) {
        const double t0 = threadCpuNs();
        if (!loadLog(path, state.range(0), entries))
            state.SkipWithError("records lost");
        const double t1 = threadCpuNs();
        readFloor(path);
        const double t2 = threadCpuNs();
        ratios.push_back((t1 - t0) / (t2 - t1));
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["load/floor"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
    state.counters["entries"] = static_cast<double>(entries);
}

// The log loaded with the award model and the built-in country file beside the squares' model.
bool loadWithEntities(const std::filesystem::path& path, long records)
{
    std::ifstream in(path, std::ios::binary);
    logbook::GridLog log;
    logbook::AwardLog awards;
    logbook::LogLoader loader(log, &awards, &logbook::BuiltInCountryFile());
    loader.Read(in);
    loader.Finish();
    benchmark::DoNotOptimize(log.States({}).worked());
    benchmark::DoNotOptimize(awards.units());
    return loader.summary().records == records && awards.contacts() == records;
}

void BM_InTurnEntities(benchmark::State& state)
{
    const auto& path = logOf(static_cast<int>(state.range(0)), state.range(1) ? benchlog::Calls::Mixed : benchlog::Calls::UsOnly);
    std::size_t entries = 0;
    logbook::BuiltInCountryFile();  // read once, as a program does at start
    loadLog(path, state.range(0), entries);
    std::vector<double> ratios;
    for (auto _ : state) {
        const double t0 = threadCpuNs();
        if (!loadWithEntities(path, state.range(0)))
            state.SkipWithError("records lost");
        const double t1 = threadCpuNs();
        loadLog(path, state.range(0), entries);
        const double t2 = threadCpuNs();
        ratios.push_back((t1 - t0) / (t2 - t1));
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["entities/plain"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
}

BENCHMARK(BM_ReaderFloor)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLog)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InTurnLoadLog)->Arg(100000)->Iterations(31)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InTurnLoadLog)->Arg(1000000)->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InTurnEntities)->ArgNames({"records", "mixed"})->Args({100000, 0})->Args({100000, 1})->Iterations(21)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    benchlog::removeLogs();
    return 0;
}
