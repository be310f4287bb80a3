// The country file's memory: the heap a parsed cty.dat holds ("bytes", glibc's
// count of bytes in use, allocator overhead included), and per entry of the
// file, its prefixes and exact calls ("bytes_per_entry"). And Locate against
// its reference (plainlookup.h) on the calls of the generated log, in turn,
// round after round: the median of the rounds' CPU time ratios
// ("locate/reference") and Locate's time a call ("ns_per_call").
//
// Run: build-rel/bench/logbook/bench_countryfile

#include "countryfile.h"
#include "generatedlog.h"
#include "plainlookup.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <fstream>
#include <malloc.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string& shippedText()
{
    static const std::string text = [] {
        std::ifstream in(GRIDLOC_DATA_DIR "/cty.dat", std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }();
    return text;
}

// The file's prefixes and exact calls: its comma-separated items.
std::size_t itemsOf(const std::string& text)
{
    std::size_t items = 0;
    bool inItem = false;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string::npos)
            eol = text.size();
        const std::string_view line(text.data() + pos, eol - pos);
        pos = eol + 1;
        if (line.empty() || (line[0] != ' ' && line[0] != '\t'))
            continue;
        for (char c : line) {
            const bool separator = c == ',' || c == ';' || c == ' ' || c == '\t' || c == '\r';
            items += !inItem && !separator;
            inItem = !separator;
        }
        inItem = false;
    }
    return items;
}

void BM_CountryFileMemory(benchmark::State& state)
{
    const std::string& text = shippedText();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        logbook::CountryFile file;
        if (!file.Parse(text))
            state.SkipWithError("cty.dat not read");
        bytes = mallinfo2().uordblks - before;
        benchmark::DoNotOptimize(file.Entities().data());
    }
    state.counters["bytes"] = double(bytes);
    state.counters["bytes_per_entry"] = double(bytes) / double(itemsOf(text));
}
BENCHMARK(BM_CountryFileMemory)->Unit(benchmark::kMillisecond);

double threadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

template <typename Lookup>
void locateAll(const Lookup& lookup, const std::vector<std::string>& calls)
{
    int found = 0;
    for (const std::string& call : calls)
        if (const auto place = lookup.Locate(call))
            found += place->cqZone;
    benchmark::DoNotOptimize(found);
}

void BM_InTurnLocate(benchmark::State& state)
{
    std::vector<std::string> calls;
    std::mt19937 random(benchlog::kMixedCallSeed);
    for (int i = 0; i < 100000; ++i)
        calls.push_back(benchlog::mixedCall(random));
    const logbook::CountryFile& file = logbook::BuiltInCountryFile();
    const logbook::reference::CountryLookup plain(file);
    std::vector<double> ratios;
    double locateNs = 0;
    for (auto _ : state) {
        const double t0 = threadCpuNs();
        locateAll(file, calls);
        const double t1 = threadCpuNs();
        locateAll(plain, calls);
        const double t2 = threadCpuNs();
        ratios.push_back((t1 - t0) / (t2 - t1));
        locateNs += t1 - t0;
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["locate/reference"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
    state.counters["ns_per_call"] = locateNs / double(state.iterations()) / double(calls.size());
}
BENCHMARK(BM_InTurnLocate)->Iterations(21)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
