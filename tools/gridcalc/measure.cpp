#include "measure.h"


#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

namespace gridcalc {
namespace {

constexpr long double kKmPerMile = 1.609344L;          // statute mile
constexpr long double kKmPerNauticalMile = 1.852L;

// Kilometres in one unit.
long double kmPerUnit(Unit unit)
{
    switch (unit) {
    case Unit::Mi: return kKmPerMile;
    case Unit::Nmi: return kKmPerNauticalMile;
    default: return 1;
    }
}

long double fromKm(long double km, Unit unit) { return km / kmPerUnit(unit); }

long double normalised(long double degrees)
{
    degrees = std::fmod(degrees, 360.0L);
    if (degrees < 0)
        degrees += 360;
    return degrees >= 360 ? 0 : degrees;
}

void appendFixed(std::string& out, long double value, int decimals)
{
    char text[64];
    if (decimals == 0) {
        const auto r = std::to_chars(text, text + sizeof text, std::lrint(value));
        out.append(text, r.ptr);
        return;
    }
    const auto r = std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::fixed,
                                 decimals);
    out.append(text, r.ptr);
}

// WGS84 through GeographicLib (double precision, errors of nanometres).
// The long path follows the same geodesic from A the other way round for the
// rest of a full turn of its auxiliary-sphere arc: on an ellipsoid a geodesic does
// not close, so it ends on B's latitude a little east or west of B.
PathFigures measureWgs84(Position a, Position b)
{
    using GeographicLib::Geodesic;
    const Geodesic& g = Geodesic::WGS84();
    double s12 = 0, azi1 = 0, azi2 = 0;
    const double a12 = g.Inverse(static_cast<double>(a.lat), static_cast<double>(a.lon), static_cast<double>(b.lat),
                                 static_cast<double>(b.lon), s12, azi1, azi2);
    PathFigures f;
    f.shortDistance = s12 / 1000.0L;
    f.azimuth = normalised(azi1);
    f.reverseAzimuth = normalised(azi2 + 180.0L);
    f.longAzimuth = normalised(azi1 + 180.0L);
    const GeographicLib::GeodesicLine line =
        g.Line(static_cast<double>(a.lat), static_cast<double>(a.lon), azi1 + 180, Geodesic::ALL);
    double lat = 0, lon = 0, azi = 0, s = 0;
    line.ArcPosition(360 - a12, lat, lon, azi, s);
    f.longDistance = s / 1000.0L;
    return f;
}

// The figures before rounding (for decimals), from the reference.
PathFigures exactFigures(const geodesy::SphereFigures& s, Unit unit)
{
    PathFigures f;
    f.shortDistance = fromKm(s.km, unit);
    f.azimuth = s.azimuth;
    f.reverseAzimuth = s.reverseAzimuth;
    f.longDistance = fromKm(geodesy::SphereCircumferenceKm() - s.km, unit);
    f.longAzimuth = (s.azimuth + 180) % 360;
    return f;
}

PathFigures wholeFigures(const geodesy::SphereWhole& w)
{
    PathFigures f;
    f.shortDistance = w.shortDistance;
    f.azimuth = w.azimuth;
    f.reverseAzimuth = w.reverseAzimuth;
    f.longDistance = w.longDistance;
    f.longAzimuth = (w.azimuth + 180) % 360;
    return f;
}

} // namespace

geodesy::DistanceUnit DistanceUnitOf(Unit unit) { return geodesy::DistanceUnit::Of(kmPerUnit(unit)); }

Unit ParseUnit(std::string_view text)
{
    if (text == "km")
        return Unit::Km;
    if (text == "mi")
        return Unit::Mi;
    if (text == "nmi")
        return Unit::Nmi;
    throw BadInput("unit " + Quote(text) + " is not km, mi or nmi");
}

const char* UnitName(Unit unit)
{
    switch (unit) {
    case Unit::Mi: return "mi";
    case Unit::Nmi: return "nmi";
    default: return "km";
    }
}

int ParseDecimals(std::string_view text)
{
    if (text.size() != 1 || text[0] < '0' || text[0] > '9')
        throw BadInput("decimals " + Quote(text) + " is not a number 0 to 9");
    return text[0] - '0';
}

Measurer::Measurer(const MeasureOptions& options)
    : trigSlots_(256), unit_(DistanceUnitOf(options.unit)), slots_(4096), options_(options)
{
}

bool Measurer::trig(Position p, geodesy::SphereTrig& t)
{
    if (!geodesy::ShortcutTakes(p.lat, p.lon))
        return false;
    // a multiplicative hash of the doubles' bits (equal positions, equal slots)
    const std::uint64_t key = std::bit_cast<std::uint64_t>(static_cast<double>(p.lat)) * 0x9E3779B97F4A7C15u
                              ^ std::bit_cast<std::uint64_t>(static_cast<double>(p.lon));
    const std::size_t at = static_cast<std::size_t>((key * 0xC2B2AE3D27D4EB4Fu) >> 56) % trigSlots_.size();
    TrigSlot& slot = trigSlots_[at];
    if (!slot.used || slot.lat != p.lat || slot.lon != p.lon || std::signbit(slot.lat) != std::signbit(p.lat)
        || std::signbit(slot.lon) != std::signbit(p.lon))
        slot = {p.lat, p.lon, geodesy::SphereTrigAt(p.lat, p.lon), true};
    t = slot.trig;
    return true;
}

geodesy::SphereEnd Measurer::end(Position p)
{
    Slot& slot = slots_[std::hash<long double>{}(p.lat) % slots_.size()];
    if (!slot.used || slot.lat != p.lat || std::signbit(slot.lat) != std::signbit(p.lat)) {
        const geodesy::SphereEnd e = geodesy::SphereEndAt(p.lat, p.lon);
        slot = {p.lat, e.sinPhi, e.cosPhi, true};
        return e;
    }
    return geodesy::SphereEndAt(p.lat, p.lon, slot.sinPhi, slot.cosPhi);
}

PathFigures Measurer::Path(Position a, Position b)
{
    if (options_.wgs84)
        return Measure(a, b, options_);
    if (options_.decimals > 0)
        return exactFigures(geodesy::SpherePath(end(a), end(b)), options_.unit);
    geodesy::SphereTrig ta, tb;
    const bool fast = trig(a, ta) && trig(b, tb);
    return wholeFigures(geodesy::WholeFigures(fast ? &ta : nullptr, fast ? &tb : nullptr, unit_, true, true,
                                              [&] { return std::pair{end(a), end(b)}; }));
}

long double Measurer::Distance(Position a, Position b)
{
    if (options_.wgs84)
        return MeasureDistance(a, b, options_);
    if (options_.decimals > 0)
        return fromKm(geodesy::SphereKm(end(a), end(b)), options_.unit);
    geodesy::SphereTrig ta, tb;
    const bool fast = trig(a, ta) && trig(b, tb);
    return geodesy::WholeFigures(fast ? &ta : nullptr, fast ? &tb : nullptr, unit_, false, false,
                                 [&] { return std::pair{end(a), end(b)}; })
        .shortDistance;
}

PathFigures Measure(Position a, Position b, const MeasureOptions& options)
{
    if (options.wgs84 || options.decimals > 0)
        return MeasureReference(a, b, options);
    return wholeFigures(geodesy::WholeFigures(a.lat, a.lon, b.lat, b.lon, DistanceUnitOf(options.unit)));
}

PathFigures MeasureReference(Position a, Position b, const MeasureOptions& options)
{
    if (options.wgs84) {
        PathFigures f = measureWgs84(a, b);
        f.shortDistance = fromKm(f.shortDistance, options.unit);
        f.longDistance = fromKm(f.longDistance, options.unit);
        return f;
    }
    return exactFigures(geodesy::SpherePath(a.lat, a.lon, b.lat, b.lon), options.unit);
}

long double MeasureDistance(Position a, Position b, const MeasureOptions& options)
{
    if (options.wgs84) {
        double s12 = 0;
        GeographicLib::Geodesic::WGS84().Inverse(static_cast<double>(a.lat), static_cast<double>(a.lon),
                                                 static_cast<double>(b.lat), static_cast<double>(b.lon), s12);
        return fromKm(s12 / 1000.0L, options.unit);
    }
    if (options.decimals > 0)
        return fromKm(geodesy::SphereKm(a.lat, a.lon, b.lat, b.lon), options.unit);
    return geodesy::WholeFigures(a.lat, a.lon, b.lat, b.lon, DistanceUnitOf(options.unit), false, false).shortDistance;
}

void AppendDistance(std::string& out, long double distance, const MeasureOptions& options)
{
    appendFixed(out, distance, options.decimals);
}

void AppendAzimuth(std::string& out, long double azimuth, const MeasureOptions& options)
{
    if (!options.wgs84) {
        appendFixed(out, azimuth, 0);
        return;
    }
    // Round first, so that 359.9996 with three decimals reads 0.000, not 360.000;
    // and a north of -0 (due north from the south pole) reads 0.000, not -0.000.
    const long double scale = std::pow(10.0L, options.decimals);
    long double rounded = std::nearbyint(azimuth * scale) / scale;
    if (rounded >= 360 || rounded == 0)
        rounded = 0;
    appendFixed(out, rounded, options.decimals);
}

std::string ShortLine(const PathFigures& f, const MeasureOptions& options)
{
    std::string out;
    AppendDistance(out, f.shortDistance, options);
    out += ' ';
    AppendAzimuth(out, f.azimuth, options);
    return out;
}

void AppendAllFigures(std::string& out, const PathFigures& f, const MeasureOptions& options)
{
    AppendDistance(out, f.shortDistance, options);
    out += ' ';
    AppendAzimuth(out, f.azimuth, options);
    out += ' ';
    AppendAzimuth(out, f.reverseAzimuth, options);
    out += ' ';
    AppendDistance(out, f.longDistance, options);
    out += ' ';
    AppendAzimuth(out, f.longAzimuth, options);
}

namespace {
// A whole number as text at p, which has room for 24 characters; below 100000
// without a branch on its length (lengths of random figures are not predictable).
[[gnu::always_inline]] inline char* putWhole(char* p, long v)
{
    if (std::endian::native != std::endian::little || v < 0 || v >= 100000)
        return std::to_chars(p, p + 24, v).ptr;
    // the five digits in one word, the first in its lowest byte, from a table of
    // digit pairs; then shifted past the leading zeros and stored whole
    static constexpr auto kPairs = [] {
        std::array<std::uint16_t, 100> t{};
        for (int i = 0; i < 100; ++i)
            t[i] = static_cast<std::uint16_t>(('0' + i / 10) | ('0' + i % 10) << 8);
        return t;
    }();
    const auto u = static_cast<unsigned>(v), hi = u / 100;
    const std::uint64_t word0 = static_cast<std::uint64_t>('0' + hi / 100) | std::uint64_t{kPairs[hi % 100]} << 8
                                | std::uint64_t{kPairs[u % 100]} << 24;
    const int length = 1 + (v >= 10) + (v >= 100) + (v >= 1000) + (v >= 10000);
    const std::uint64_t word = word0 >> (8 * (5 - length));
    std::memcpy(p, &word, 8);
    return p + length;
}

// "0 " to "359 " as words of four bytes, with their lengths: an azimuth and its blank in one store.
struct AzimuthTexts {
    std::uint32_t word[360];
    unsigned char length[360];
};
constexpr AzimuthTexts kAzimuthTexts = [] {
    AzimuthTexts t{};
    for (int a = 0; a < 360; ++a) {
        const int n = a >= 100 ? 3 : a >= 10 ? 2 : 1;
        std::uint32_t w = ' ' << (8 * n);
        for (int i = n - 1, v = a; i >= 0; --i, v /= 10)
            w |= static_cast<std::uint32_t>('0' + v % 10) << (8 * i);
        t.word[a] = w;
        t.length[a] = static_cast<unsigned char>(n + 1);
    }
    return t;
}();

[[gnu::always_inline]] inline char* putAzimuth(char* p, int a)
{
    if (std::endian::native != std::endian::little || a < 0 || a >= 360) {
        p = std::to_chars(p, p + 24, a).ptr;
        *p = ' ';
        return p + 1;
    }
    std::memcpy(p, &kAzimuthTexts.word[a], 4);
    return p + kAzimuthTexts.length[a];
}

} // namespace

char* WriteAllFigures(char* p, const geodesy::SphereWhole& w)
{
    p = putWhole(p, w.shortDistance);
    *p++ = ' ';
    p = putAzimuth(p, w.azimuth);
    p = putAzimuth(p, w.reverseAzimuth);
    p = putWhole(p, w.longDistance);
    *p++ = ' ';
    p = putAzimuth(p, (w.azimuth + 180) % 360);
    return p - 1;
}

std::string AllReport(const PathFigures& f, const MeasureOptions& options)
{
    const std::string unit = UnitName(options.unit);
    std::string out = "short path " + unit + ":" + std::string(11 - unit.size(), ' ');
    AppendDistance(out, f.shortDistance, options);
    out += "\nazimuth at A:          ";
    AppendAzimuth(out, f.azimuth, options);
    out += "\nazimuth at B toward A: ";
    AppendAzimuth(out, f.reverseAzimuth, options);
    out += "\nlong path " + unit + ":" + std::string(12 - unit.size(), ' ');
    AppendDistance(out, f.longDistance, options);
    out += "\nlong path azimuth:     ";
    AppendAzimuth(out, f.longAzimuth, options);
    out += "\n";
    return out;
}

} // namespace gridcalc
