#include "spotmode.h"

#include "rig_protocol.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace rig {

namespace {
// A band's segments, kHz: CW from `low` to `cwTop`, data to `dataTop`, then
// phone (in `phone`) to `fmFrom`, FM from there to `high`.
struct BandPlan {
    double low, cwTop, dataTop, fmFrom, high;
    const char* phone;
};
constexpr std::array<BandPlan, 13> kPlans{{
    {1800, 1838, 1843, 2000, 2000, "LSB"},
    {3500, 3570, 3600, 4000, 4000, "LSB"},
    {5351.5, 5354, 5354, 5366.5, 5366.5, "USB"},  // 60 m: USB by convention
    {7000, 7040, 7050, 7300, 7300, "LSB"},
    {10100, 10130, 10150, 10150, 10150, "PKTUSB"},  // 30 m: no phone
    {14000, 14070, 14099, 14350, 14350, "USB"},
    {18068, 18095, 18109, 18168, 18168, "USB"},
    {21000, 21070, 21150, 21450, 21450, "USB"},
    {24890, 24915, 24929, 24990, 24990, "USB"},
    {28000, 28070, 28190, 29500, 29700, "USB"},
    {50000, 50100, 50100, 51000, 54000, "USB"},
    {144000, 144150, 144150, 145000, 148000, "USB"},
    {430000, 432100, 432100, 432400, 440000, "USB"},
}};

// FT8, then FT4, at their usual dial frequencies (kHz).
constexpr std::array<double, 21> kDataDials{
    1840, 3573, 5357, 7074, 10136, 14074, 18100, 21074, 24915, 28074, 50313, 144174,
    3575, 7047.5, 10140, 14080, 18104, 21140, 24919, 28180, 50318};
constexpr double kDataWindow = 3;  // kHz above the dial

// Modes as spotters write them and the Hamlib mode each stands for; "SSB" is the sideband of the band.
struct Named {
    std::string_view word;
    const char* mode;
};
constexpr std::array<Named, 20> kNamed{{
    {"CW", "CW"},        {"SSB", ""},         {"USB", "USB"},      {"LSB", "LSB"},     {"AM", "AM"},
    {"FM", "FM"},        {"RTTY", "RTTY"},    {"FT8", "PKTUSB"},   {"FT4", "PKTUSB"},  {"JT65", "PKTUSB"},
    {"JT9", "PKTUSB"},   {"JS8", "PKTUSB"},   {"Q65", "PKTUSB"},   {"FST4", "PKTUSB"}, {"MSK144", "PKTUSB"},
    {"PSK", "PKTUSB"},   {"PSK31", "PKTUSB"}, {"PSK63", "PKTUSB"}, {"BPSK31", "PKTUSB"}, {"OLIVIA", "PKTUSB"},
}};

const BandPlan* PlanAt(double kHz)
{
    for (const BandPlan& plan : kPlans)
        if (kHz >= plan.low && kHz <= plan.high)
            return &plan;
    return nullptr;
}

std::string Sideband(double kHz)
{
    if (const BandPlan* plan = PlanAt(kHz); plan && std::string_view(plan->phone) != "PKTUSB")
        return plan->phone;
    return kHz < 10000 ? "LSB" : "USB";
}
} // namespace

std::optional<double> DataDial(double kHz)
{
    std::optional<double> best;
    for (const double dial : kDataDials)
        if (kHz >= dial && kHz < dial + kDataWindow && (!best || dial > *best))
            best = dial;
    return best;
}

std::string ModeOfBandPlan(double kHz)
{
    if (DataDial(kHz))
        return "PKTUSB";
    const BandPlan* plan = PlanAt(kHz);
    if (!plan)
        return {};
    if (kHz < plan->cwTop)
        return "CW";
    if (kHz < plan->dataTop)
        return "PKTUSB";
    if (kHz >= plan->fmFrom && plan->fmFrom < plan->high)
        return "FM";
    return plan->phone;
}

std::string ModeInComment(std::string_view comment, double kHz)
{
    std::size_t i = 0;
    while (i < comment.size()) {
        while (i < comment.size() && !std::isalnum(static_cast<unsigned char>(comment[i])))
            ++i;
        std::string word;
        while (i < comment.size() && std::isalnum(static_cast<unsigned char>(comment[i])))
            word += static_cast<char>(std::toupper(static_cast<unsigned char>(comment[i++])));
        for (const Named& named : kNamed)
            if (word == named.word)
                return *named.mode ? named.mode : Sideband(kHz);
    }
    return {};
}

std::optional<Tuning> TuningForSpot(double kHz, std::string_view comment)
{
    if (!std::isfinite(kHz))
        return std::nullopt;
    Tuning tuning;
    tuning.mode = ModeInComment(comment, kHz);
    tuning.modeFromComment = !tuning.mode.empty();
    if (tuning.mode.empty())
        tuning.mode = ModeOfBandPlan(kHz);
    // A data spot gives the tone heard; the rig goes to the dial below it.
    const std::optional<double> dial = DataDial(kHz);
    const double tuneKHz = tuning.mode == "PKTUSB" && dial ? *dial : kHz;
    const double hertz = tuneKHz * 1000;
    if (!(hertz >= static_cast<double>(kMinHertz) && hertz <= static_cast<double>(kMaxHertz)))
        return std::nullopt;
    tuning.hertz = std::llrint(hertz);
    return tuning;
}

} // namespace rig
