// gridcalc batch and adif over a generated million-line input, each beside its
// floor: the same file read and split by the same reader, with no arithmetic.
// Compare each pair in one run: batch / batch floor and adif / adif floor.

#include "adifreader.h"
#include "adifdistance.h"
#include "batch.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <streambuf>
#include <string>

namespace {

constexpr int kLines = 1000000;

// Counts what is written and keeps nothing: both sides of a pair write here.
class NullBuffer : public std::streambuf {
public:
    std::size_t bytes = 0;

protected:
    std::streamsize xsputn(const char*, std::streamsize n) override
    {
        bytes += static_cast<std::size_t>(n);
        return n;
    }
    int overflow(int c) override
    {
        ++bytes;
        return c;
    }
};

std::string randomLocator(std::mt19937& random, int chars)
{
    std::string t;
    for (int i = 0; i < chars; ++i) {
        const int pair = i / 2;
        if (pair == 0)
            t += static_cast<char>('A' + random() % 18);
        else if (pair % 2 == 1)
            t += static_cast<char>('0' + random() % 10);
        else
            t += static_cast<char>('a' + random() % 24);
    }
    return t;
}

std::filesystem::path tempFile(const char* name)
{
    return std::filesystem::temp_directory_path() / (std::string("gridloc-bench-") + std::to_string(::getpid()) + name);
}

// A million lines "A B": mostly six-character locators, some four-character
// ones and some LAT,LON pairs, as a log export would give them.
const std::filesystem::path& pairsFile()
{
    static const std::filesystem::path path = [] {
        const auto p = tempFile("-pairs.txt");
        std::ofstream out(p, std::ios::binary);
        std::mt19937 random(12);
        std::string line;
        for (int i = 0; i < kLines; ++i) {
            line.clear();
            line += randomLocator(random, 6);
            line += ' ';
            if (i % 10 == 3) {
                char text[64];
                std::snprintf(text, sizeof text, "%.4f,%.4f", (random() % 1800000) / 10000.0 - 90,
                              (random() % 3600000) / 10000.0 - 180);
                line += text;
            } else {
                line += randomLocator(random, i % 10 == 7 ? 4 : 6);
            }
            line += '\n';
            out << line;
        }
        return p;
    }();
    return path;
}

// A million QSO records of a contest-style log with a header, upper-case tags,
// type indicators and GRIDSQUARE on 19 of 20 records.
const std::filesystem::path& logFile()
{
    static const std::filesystem::path path = [] {
        const auto p = tempFile("-log.adi");
        std::ofstream out(p, std::ios::binary);
        out << "Generated for the gridcalc benchmark\n<ADIF_VER:5>3.1.4\n<PROGRAMID:7>gridloc\n<EOH>\n";
        std::mt19937 random(13);
        auto r = [&](unsigned n) { return static_cast<unsigned>(random() % n); };
        char record[512];
        for (int i = 0; i < kLines; ++i) {
            std::string call = randomLocator(random, 2);
            call.insert(call.begin(), static_cast<char>('0' + r(10)));
            call.insert(call.begin(), 'K');
            const std::string grid = randomLocator(random, i % 3 == 0 ? 4 : 6);
            int n = std::snprintf(record, sizeof record,
                                  "<CALL:%zu>%s <QSO_DATE:8:D>2024%02u%02u <TIME_ON:6>%02u%02u%02u <BAND:3>20m "
                                  "<MODE:3>FT8 <FREQ:9>14.0745%02u <RST_SENT:3>-%02u <RST_RCVD:3>-%02u ",
                                  call.size(), call.c_str(), 1 + r(12), 1 + r(28), r(24), r(60), r(60), r(100), r(25), r(25));
            if (i % 20 != 0)
                n += std::snprintf(record + n, sizeof record - n, "<GRIDSQUARE:%zu>%s ", grid.size(), grid.c_str());
            n += std::snprintf(record + n, sizeof record - n,
                               "<MY_GRIDSQUARE:6>IM58kr <STATION_CALLSIGN:5>CT1AB <OPERATOR:5>CT1AB <EOR>\n");
            out.write(record, n);
        }
        return p;
    }();
    return path;
}

// Writes the floor's output in 64 KiB pieces, as the commands do; everything when last.
void flushWhenFull(std::ostream& out, std::string& buffer, bool last = false)
{
    if (last || buffer.size() >= 1 << 16) {
        out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        buffer.clear();
    }
}

void BM_BatchFloor(benchmark::State& state)
{
    const auto& path = pairsFile();
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        NullBuffer sink;
        std::ostream out(&sink);
        gridcalc::LineReader reader(in);
        gridcalc::PairTexts pair;
        std::string why, buffer;
        std::string_view line;
        bool tooLong = false;
        while (reader.next(line, tooLong)) {
            if (gridcalc::SplitPair(line, pair, why)) {
                buffer.append(pair.a[0]).append(pair.a[1]).append(pair.b[0]).append(pair.b[1]);
            }
            buffer += '\n';
            flushWhenFull(out, buffer);
        }
        flushWhenFull(out, buffer, true);
        benchmark::DoNotOptimize(sink.bytes);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_Batch(benchmark::State& state)
{
    const auto& path = pairsFile();
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        NullBuffer sink, errSink;
        std::ostream out(&sink), err(&errSink);
        const gridcalc::BatchSummary s = gridcalc::RunBatch(in, out, err, {});
        if (s.bad != 0 || s.lines != kLines)
            state.SkipWithError("bad lines");
        benchmark::DoNotOptimize(sink.bytes);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_AdifFloor(benchmark::State& state)
{
    const auto& path = logFile();
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        NullBuffer sink;
        std::ostream out(&sink);
        adif::Reader reader(in);
        adif::Item item;
        std::string buffer;
        while (reader.next(item)) {
            buffer.append(item.raw);
            flushWhenFull(out, buffer);
        }
        flushWhenFull(out, buffer, true);
        benchmark::DoNotOptimize(sink.bytes);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_Adif(benchmark::State& state)
{
    const auto& path = logFile();
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        NullBuffer sink, errSink;
        std::ostream out(&sink), err(&errSink);
        const gridcalc::AdifSummary s = gridcalc::AddDistances(in, out, err, {});
        if (s.records != kLines || s.added != kLines - kLines / 20)
            state.SkipWithError("records lost");
        benchmark::DoNotOptimize(sink.bytes);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

// Floor and measured side by side, several times, so a busy machine hits both alike.
BENCHMARK(BM_BatchFloor)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_Batch)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_AdifFloor)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_Adif)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove(tempFile("-pairs.txt"), ec);
    std::filesystem::remove(tempFile("-log.adi"), ec);
}
