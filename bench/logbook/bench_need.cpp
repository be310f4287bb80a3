// The need of a decode (call, entity, need against the log's awards) beside its
// floor, a plain std::unordered_map<std::string, int> lookup of the decode's
// call among the log's calls, in turn, round after round: the median of the
// rounds' CPU time ratios ("classify/lookup") and the classifier's time a
// decode ("ns_per_decode"). The log is the generated one of 100 000 records of
// US, DX and portable calls; the decodes are 100 000 other calls of that mix,
// with squares of the log's region, on its bands, in FT8.
//
// Run: build-rel/bench/logbook/bench_need

#include "awardlog.h"
#include "bands.h"
#include "countryfile.h"
#include "generatedlog.h"
#include "gridlog.h"
#include "logloader.h"
#include "need.h"
#include "roster.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <fstream>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kRecords = 100000;

double threadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

struct Decode {
    std::string call;
    std::optional<logbook::Square> square;
    int band = -1;
};

// The generated log of kRecords contacts, into the squares' model and the award model.
void loadLog(logbook::GridLog& log, logbook::AwardLog& awards, const logbook::CountryFile& countries)
{
    std::ifstream in(benchlog::logOf(kRecords), std::ios::binary);
    logbook::LogLoader loader(log, &awards, &countries);
    loader.Read(in);
    loader.Finish();
}

void BM_InTurnClassify(benchmark::State& state)
{
    logbook::GridLog log;
    logbook::AwardLog awards;
    const logbook::CountryFile& countries = logbook::BuiltInCountryFile();
    loadLog(log, awards, countries);
    const logbook::NeedClassifier classifier(awards, log, &countries);
    // The log's calls, as the generator made them.
    std::unordered_map<std::string, int> worked;
    std::mt19937 logCalls(benchlog::kMixedCallSeed);
    for (int i = 0; i < kRecords; ++i)
        ++worked[benchlog::mixedCall(logCalls)];

    std::vector<Decode> decodes;
    std::mt19937 random(31);
    const int bands[] = {logbook::BandByName("6m"), logbook::BandByName("20m"), logbook::BandByName("40m")};
    for (int i = 0; i < 100000; ++i) {
        Decode d;
        d.call = benchlog::mixedCall(random);
        const std::string locator{char('C' + random() % 5), char('L' + random() % 5), char('0' + random() % 10),
                                  char('0' + random() % 10)};
        d.square = logbook::Square::Parse(locator);
        d.band = bands[random() % 3];
        decodes.push_back(std::move(d));
    }
    const logbook::Goals goals;

    std::vector<double> ratios;
    double classifyNs = 0;
    for (auto _ : state) {
        const double t0 = threadCpuNs();
        int needs = 0;
        for (const Decode& d : decodes)
            needs += int(classifier.Classify({d.call, d.square, d.band, logbook::ModeClass::Digital, {}}, goals).need);
        const double t1 = threadCpuNs();
        int found = 0;
        for (const Decode& d : decodes)
            if (const auto it = worked.find(d.call); it != worked.end())
                found += it->second;
        const double t2 = threadCpuNs();
        benchmark::DoNotOptimize(needs);
        benchmark::DoNotOptimize(found);
        ratios.push_back((t1 - t0) / (t2 - t1));
        classifyNs += t1 - t0;
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["classify/lookup"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
    state.counters["ns_per_decode"] = classifyNs / double(state.iterations()) / double(decodes.size());
}
BENCHMARK(BM_InTurnClassify)->Iterations(21)->Unit(benchmark::kMillisecond);

// The log answering for the roster, as globo's log follower does.
class LogNeeds : public onair::SquareStates {
public:
    explicit LogNeeds(const logbook::NeedClassifier& classifier) : classifier_(classifier) {}
    onair::SquareState StateOf(std::string_view, std::string_view) const override { return onair::SquareState::Heard; }
    void AddWorked(std::string_view, std::string_view) override {}
    std::optional<logbook::NeedResult> NeedOf(const onair::StationKey& k) const override
    {
        return classifier_.Classify({k.call, logbook::Square::Parse(k.square), logbook::BandByName(k.band), k.mode, {}}, {});
    }

private:
    const logbook::NeedClassifier& classifier_;
};

// The whole roster made again, as after a WSJT-X cycle: 2 000 stations heard and
// 500 spots, each classified against the log and named by the country file, in
// turn with the same roster made without a log (its floor). "roster_ms" is the
// time the window spends on it each time (at most a few times a second).
void BM_InTurnRoster(benchmark::State& state)
{
    logbook::GridLog log;
    logbook::AwardLog awards;
    const logbook::CountryFile& countries = logbook::BuiltInCountryFile();
    loadLog(log, awards, countries);
    const logbook::NeedClassifier classifier(awards, log, &countries);
    const LogNeeds needs(classifier);
    const onair::LiveWorkedSquares noLog;
    onair::HeardStations heard;
    onair::SpotList spots;
    std::mt19937 random(47);
    const char* bands[] = {"20m", "40m", "6m"};
    const std::int64_t now = 1'800'000'000;
    for (std::size_t i = 0; heard.Stations().size() < onair::HeardStations::kMaxStations; ++i) {
        const std::string locator{char('C' + random() % 12), char('F' + random() % 10), char('0' + random() % 10),
                                  char('0' + random() % 10)};
        wsjtx::Decode d;
        d.message.value = (i % 3 ? "CQ " : "PY2XYZ ") + benchlog::mixedCall(random) + " " + locator;
        heard.Add(d, "WSJT-X", bands[i % 3], now - std::int64_t(i % 600));
    }
    const double kHz[] = {14074, 7074, 50313, 21074, 28074};
    while (spots.All().size() < onair::SpotList::kMaxSpots) {
        cluster::Spot s;
        s.call = benchlog::mixedCall(random);
        s.frequencyKHz = kHz[random() % 5];
        s.comment = "FT8";
        spots.Add(s, now - std::int64_t(random() % 600), heard, &countries);
    }
    std::vector<double> ratios;
    double rosterNs = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        const double t0 = threadCpuNs();
        const auto withLog = onair::MakeRoster(heard, spots, needs, {}, now, 900, &countries);
        const double t1 = threadCpuNs();
        const auto without = onair::MakeRoster(heard, spots, noLog, {}, now, 900, &countries);
        const double t2 = threadCpuNs();
        rows = withLog.size();
        benchmark::DoNotOptimize(without.size());
        ratios.push_back((t1 - t0) / (t2 - t1));
        rosterNs += t1 - t0;
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["roster/no_log"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
    state.counters["roster_ms"] = rosterNs / double(state.iterations()) / 1e6;
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_InTurnRoster)->Iterations(21)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    benchlog::removeLogs();
    return 0;
}
