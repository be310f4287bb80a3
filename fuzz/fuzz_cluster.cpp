// DX cluster input: any bytes split into bounded lines; a spot read from a
// line has a call, a frequency in range, a bounded comment, a valid minute;
// any text read as a country file gives countries whose positions are on the
// globe, and looking up any word stays within the file and answers as the
// plain lookup (the reference) does.
#include "cluster_protocol.h"
#include "countryfile.h"
#include "plainlookup.h"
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
        const logbook::reference::CountryLookup plain(countries);
        std::size_t start = 0;
        for (std::size_t i = 0; i <= size; ++i) {
            if (i < size && bytes[i] != ' ' && bytes[i] != '\n' && bytes[i] != ',')
                continue;
            logbook::CallProblem problem = logbook::CallProblem::None;
            const std::string_view word = bytes.substr(start, i - start);
            const auto match = countries.Locate(word, &problem);
            FUZZ_CHECK(match.has_value() == (problem == logbook::CallProblem::None));
            logbook::CallProblem plainProblem = logbook::CallProblem::None;
            const auto expected = plain.Locate(word, &plainProblem);
            FUZZ_CHECK(plainProblem == problem && expected.has_value() == match.has_value());
            if (match)
                FUZZ_CHECK(match->entity == expected->entity && match->matched == expected->matched
                           && match->exactCall == expected->exactCall && match->cqZone == expected->cqZone
                           && match->ituZone == expected->ituZone && match->continent == expected->continent
                           && match->latitude == expected->latitude && match->longitude == expected->longitude
                           && match->utcOffset == expected->utcOffset);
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
