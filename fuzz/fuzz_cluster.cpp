// DX cluster input: any bytes split into bounded lines; a spot read from a
// line has a call, a frequency in range, a bounded comment, a valid minute;
// any text read as a country file gives countries whose positions are on the
// globe, and looking up any word stays within the file.
#include "cluster_protocol.h"
#include "countryfile.h"
#include "fuzzcheck.h"

#include <string_view>

namespace {
void CheckSpot(std::string_view line)
{
    const auto spot = cluster::ParseSpot(line);
    if (!spot)
        return;
    FUZZ_CHECK(!spot->call.empty() && spot->call.size() <= cluster::kMaxCall);
    FUZZ_CHECK(spot->spotter.size() <= cluster::kMaxCall);
    FUZZ_CHECK(spot->frequencyKHz >= 1 && spot->frequencyKHz < 1e9);
    FUZZ_CHECK(spot->comment.size() <= cluster::kMaxComment);
    FUZZ_CHECK(spot->minuteOfDay >= -1 && spot->minuteOfDay < 24 * 60);
    FUZZ_CHECK(spot->dxGrid.empty() || spot->dxGrid.size() == 4);
    for (char c : spot->comment)
        FUZZ_CHECK(c >= ' ' && c < 0x7f);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckSpot(bytes);
    cluster::LineSplitter split;
    for (const std::string& line : split.Feed(bytes)) {
        FUZZ_CHECK(line.size() <= cluster::kMaxLine);
        CheckSpot(line);
    }
    FUZZ_CHECK(split.Pending().size() <= cluster::kMaxLine);
    cluster::IsLoginPrompt(split.Pending());

    logbook::CountryFile countries;
    if (countries.Parse(bytes)) {
        FUZZ_CHECK(!countries.Entities().empty());
        std::size_t start = 0;
        for (std::size_t i = 0; i <= size; ++i) {
            if (i < size && bytes[i] != ' ' && bytes[i] != '\n' && bytes[i] != ',')
                continue;
            logbook::CallProblem problem = logbook::CallProblem::None;
            const auto match = countries.Locate(bytes.substr(start, i - start), &problem);
            FUZZ_CHECK(match.has_value() == (problem == logbook::CallProblem::None));
            if (match) {
                FUZZ_CHECK(match->entity != nullptr);
                FUZZ_CHECK(match->latitude >= -90 && match->latitude <= 90);
                FUZZ_CHECK(match->longitude >= -180 && match->longitude <= 180);
            }
            start = i + 1;
        }
    }
    return 0;
}
