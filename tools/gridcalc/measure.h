#pragma once
// Distance and azimuths between two positions, on the calculator's sphere or on
// the WGS84 ellipsoid (GeographicLib), in km, statute or nautical miles.

#include "args.h"
#include "distazimuth.h"

#include <string>
#include <string_view>
#include <vector>

namespace gridcalc {

enum class Unit { Km, Mi, Nmi };

struct MeasureOptions {
    Unit unit = Unit::Km;
    bool wgs84 = false;
    int decimals = 0;  // of every distance, and with wgs84 of every azimuth
};

// "km", "mi" or "nmi"; throws BadInput.
Unit ParseUnit(std::string_view text);
const char* UnitName(Unit unit);
// The unit for the distance arithmetic.
geodesy::DistanceUnit DistanceUnitOf(Unit unit);
// 0 to 9; throws BadInput.
int ParseDecimals(std::string_view text);

// Distances in the chosen unit; azimuths in degrees clockwise from north, 0 <= x < 360
// (whole degrees on the sphere, where they are the calculator's figures).
struct PathFigures {
    long double shortDistance = 0;
    long double azimuth = 0;         // at A toward B
    long double reverseAzimuth = 0;  // at B toward A
    long double longDistance = 0;    // the other way round
    long double longAzimuth = 0;     // at A
};

// On the sphere without decimals the distances are the printed whole numbers, from
// geodesy::WholeFigures (the shortcut where it vouches for them, else the reference).
PathFigures Measure(Position a, Position b, const MeasureOptions& options);
// The same figures by the extended-precision reference alone, distances not
// rounded: what the faster paths are checked against.
PathFigures MeasureReference(Position a, Position b, const MeasureOptions& options);

// The short path's distance alone (what the ADIF DISTANCE field holds), in the chosen unit.
long double MeasureDistance(Position a, Position b, const MeasureOptions& options);

// Measure and MeasureDistance for many pairs, with exactly the same figures, keeping
// the sines and cosines of positions met before (a log comes back to the same
// squares) for the shortcut and for the reference.
class Measurer {
public:
    explicit Measurer(const MeasureOptions& options);
    PathFigures Path(Position a, Position b);
    long double Distance(Position a, Position b);

private:
    geodesy::SphereEnd end(Position p);
    // The shortcut's sines and cosines of a position met before (the own station of
    // a log comes on every record); false where the shortcut does not take it.
    bool trig(Position p, geodesy::SphereTrig& t);
    struct TrigSlot {
        long double lat = 0, lon = 0;
        geodesy::SphereTrig trig;
        bool used = false;
    };
    std::vector<TrigSlot> trigSlots_;
    geodesy::DistanceUnit unit_;
    struct Slot {
        long double lat = 0, sinPhi = 0, cosPhi = 1;
        bool used = false;
    };
    std::vector<Slot> slots_;
    MeasureOptions options_;
};

// Number texts as printed: distances with options.decimals, azimuths whole on the
// sphere. A sphere distance in km without decimals is DistAzimuth's own.
void AppendDistance(std::string& out, long double distance, const MeasureOptions& options);
void AppendAzimuth(std::string& out, long double azimuth, const MeasureOptions& options);

// "7919 30": distance and azimuth at A, as `distance` prints them.
std::string ShortLine(const PathFigures& f, const MeasureOptions& options);
// "7919 30 216 32113 210": the five figures of `distance --all`, as `batch` prints them.
void AppendAllFigures(std::string& out, const PathFigures& f, const MeasureOptions& options);
// The same for the whole figures of the shortcut (no decimals, on the sphere),
// written at p, which has room for kWholeFiguresRoom characters; returns the end.
constexpr std::size_t kWholeFiguresRoom = 128;
char* WriteAllFigures(char* p, const geodesy::SphereWhole& w);
// The labelled report of `distance --all`.
std::string AllReport(const PathFigures& f, const MeasureOptions& options);

} // namespace gridcalc
