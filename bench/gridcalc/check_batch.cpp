// check_batch [pairs]: the figures of `gridcalc batch` (its table sines and
// double-precision shortcut) against the extended-precision reference (MeasureReference,
// SpherePath) on random lines, ten million by default, in km, mi and nmi: locators
// of every length in either case, LAT,LON of 0 to 15 decimals, and the hard places
// (near one another, near antipodes, one meridian or parallel, opposite meridians,
// opposite latitudes, about the poles, cell edges on half units).
// Prints the count of differing lines and exits 1 when there is any.
#include "batch.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>

namespace {

std::mt19937_64 rng(2027);

std::string locator(int chars)
{
    std::string t;
    for (int i = 0; i < chars; ++i) {
        const int pair = i / 2;
        const bool lower = rng() % 4 == 0;
        if (pair == 0)
            t += static_cast<char>((lower ? 'a' : 'A') + rng() % 18);
        else if (pair % 2 == 1)
            t += static_cast<char>('0' + rng() % 10);
        else
            t += static_cast<char>((lower || rng() % 2 ? 'a' : 'A') + rng() % 24);
    }
    return t;
}

std::string decimal(double v, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }

std::string latLon(double lat, double lon)
{
    lat = std::max(-90.0, std::min(90.0, lat));
    lon = std::max(-180.0, std::min(180.0, lon));
    const int d = static_cast<int>(rng() % 16);
    return decimal(lat, d) + "," + decimal(lon, rng() % 2 ? d : static_cast<int>(rng() % 16));
}

// One line of the sweep; `kind` picks the place.
std::string line(long i)
{
    static const int lengths[] = {2, 4, 6, 6, 6, 8, 10};
    const double aLat = uniform(-90, 90), aLon = uniform(-180, 180);
    const double tiny = uniform(-0.02, 0.02), tiny2 = uniform(-0.02, 0.02);
    switch (i % 12) {
    case 0: return locator(lengths[rng() % 7]) + " " + locator(lengths[rng() % 7]);
    case 1: return locator(6) + " " + latLon(uniform(-90, 90), uniform(-180, 180));
    case 2: return latLon(aLat, aLon) + " " + latLon(aLat + tiny, aLon + tiny2);                 // close together
    case 3: return latLon(aLat, aLon) + " " + latLon(-aLat + tiny, aLon + (aLon < 0 ? 180 : -180) + tiny2);
    case 4: return latLon(aLat, aLon) + " " + latLon(uniform(-90, 90), aLon + tiny * 1e-4);     // one meridian
    case 5: return latLon(aLat, aLon) + " " + latLon(-aLat + tiny * 1e-4, uniform(-180, 180));  // opposite latitudes
    case 6: return latLon(89.9 + tiny, aLon) + " " + latLon(89.9 + tiny2, uniform(-180, 180));  // about a pole
    case 7: return latLon(aLat, aLon) + " " + latLon(aLat, uniform(-180, 180));                 // one parallel
    case 8: return latLon(aLat, aLon) + " " + latLon(uniform(-90, 90), aLon < 0 ? aLon + 180 : aLon - 180);
    case 9: {  // same locator column or row, and neighbours
        std::string a = locator(6), b = locator(6);
        const std::size_t k = rng() % 2;  // same column or same row
        b[k] = a[k], b[k + 2] = a[k + 2], b[k + 4] = a[k + 4];
        return a + (rng() % 2 ? "," : "\t") + b;
    }
    case 10: return latLon(rng() % 2 ? 90 : -90, aLon) + " " + latLon(aLat, aLon);
    default: return locator(4) + " " + locator(6);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const long pairs = argc > 1 ? std::atol(argv[1]) : 10'000'000;
    const gridcalc::Unit units[] = {gridcalc::Unit::Km, gridcalc::Unit::Mi, gridcalc::Unit::Nmi};
    long differing = 0, done = 0;
    constexpr long kChunk = 100000;
    for (long from = 0; from < pairs; from += kChunk) {
        gridcalc::MeasureOptions options;
        options.unit = units[(from / kChunk) % 3];
        std::vector<std::string> lines;
        std::string input;
        for (long i = from; i < std::min(pairs, from + kChunk); ++i) {
            lines.push_back(line(i));
            input += lines.back() + "\n";
        }
        std::istringstream in(input);
        std::ostringstream out, err;
        gridcalc::RunBatch(in, out, err, options);
        std::istringstream got(out.str());
        std::string figures;
        for (const std::string& l : lines) {
            std::getline(got, figures);
            gridcalc::PairTexts pair;
            gridcalc::Position a, b;
            std::string why, expected;
            if (!gridcalc::SplitPair(l, pair, why))
                expected = "? ? ? ? ?";
            else
                try {
                    gridcalc::ParsePair(pair, a, b);
                    gridcalc::AppendAllFigures(expected, gridcalc::MeasureReference(a, b, options), options);
                } catch (const gridcalc::BadInput&) {
                    expected = "? ? ? ? ?";
                }
            if (figures != expected && ++differing <= 10)
                std::printf("differ (%s): '%s': '%s', reference '%s'\n", gridcalc::UnitName(options.unit), l.c_str(),
                            figures.c_str(), expected.c_str());
            ++done;
        }
    }
    std::printf("%ld lines, %ld differ from the reference\n", done, differing);
    return differing == 0 ? 0 : 1;
}
