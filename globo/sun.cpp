#include "sun.h"

#include "constants.h"

#include <libnova/julian_day.h>
#include <libnova/precession.h>
#include <libnova/sidereal_time.h>
#include <libnova/solar.h>
#include <libnova/transform.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace globo {
namespace {
constexpr double kRad = sphaerix::RadiansPerDegreeDouble;
constexpr UtcSeconds kDay = 86400;
constexpr UtcSeconds kScanStep = 120;  // no rise and set of the sun fall within two minutes of each other

double julianDay(UtcSeconds t) { return 2440587.5 + static_cast<double>(t) / kDay; }

// libnova gives the sun for the equinox of J2000; the earth turns under the equinox of the
// date, so precess it there (0.36 degrees of right ascension, a minute and a half, by 2026).
ln_equ_posn sunOfDate(double jd)
{
    ln_equ_posn j2000{}, ofDate{};
    ln_get_solar_equ_coords(jd, &j2000);
    ln_get_equ_prec2(&j2000, JD2000, jd, &ofDate);
    return ofDate;
}

// The sun through one day: libnova's full position (VSOP87, thousands of terms) at the
// day's start, middle and end, and between them a quadratic through the three, which
// stays within 0.0001 degree of it (right ascension and declination change smoothly
// and slowly); the sidereal time likewise from its mean and the day's nutation.
class DaySun {
public:
    explicit DaySun(UtcSeconds start) : start_(start)
    {
        for (int i = 0; i < 3; ++i)
            at_[i] = sunOfDate(julianDay(start + i * kDay / 2));
        at_[1].ra = at_[0].ra + std::remainder(at_[1].ra - at_[0].ra, 360.0);
        at_[2].ra = at_[1].ra + std::remainder(at_[2].ra - at_[1].ra, 360.0);
        const double middle = julianDay(start + kDay / 2);
        nutationHours_ = ln_get_apparent_sidereal_time(middle) - ln_get_mean_sidereal_time(middle);
    }

    // Altitude of the sun's centre without refraction.
    double altitude(LatLon place, UtcSeconds t) const
    {
        const double u = static_cast<double>(t - start_) / (kDay / 2) - 1;  // -1 .. 1 over the day
        auto through = [u](double a, double b, double c) { return b + u * (c - a) / 2 + u * u * (a - 2 * b + c) / 2; };
        ln_equ_posn sun{through(at_[0].ra, at_[1].ra, at_[2].ra), through(at_[0].dec, at_[1].dec, at_[2].dec)};
        ln_lnlat_posn observer{static_cast<double>(place.lon), static_cast<double>(place.lat)};
        ln_hrz_posn horizon{};
        ln_get_hrz_from_equ_sidereal_time(&sun, &observer, ln_get_mean_sidereal_time(julianDay(t)) + nutationHours_,
                                          &horizon);
        return horizon.alt;
    }

private:
    UtcSeconds start_;
    ln_equ_posn at_[3];
    double nutationHours_ = 0;
};

// The second at which the altitude crosses SunriseAltitude between a and b (one crossing inside).
UtcSeconds crossing(const DaySun& sun, LatLon place, UtcSeconds a, UtcSeconds b)
{
    const bool risingAtA = sun.altitude(place, a) < SunriseAltitude;
    while (b - a > 1) {
        const UtcSeconds m = a + (b - a) / 2;
        if ((sun.altitude(place, m) < SunriseAltitude) == risingAtA)
            a = m;
        else
            b = m;
    }
    return std::abs(sun.altitude(place, a) - SunriseAltitude) < std::abs(sun.altitude(place, b) - SunriseAltitude) ? a : b;
}
} // namespace

LatLon SubsolarPoint(UtcSeconds t)
{
    const double jd = julianDay(t);
    const ln_equ_posn sun = sunOfDate(jd);
    const double greenwichHours = ln_get_apparent_sidereal_time(jd);
    return {sun.dec, sphaerix::WrapLongitude(sun.ra - greenwichHours * 15)};
}

double SunElevation(LatLon s, LatLon p)
{
    const double ps = static_cast<double>(s.lat) * kRad, pp = static_cast<double>(p.lat) * kRad;
    const double dl = static_cast<double>(p.lon - s.lon) * kRad;
    const double cosZenith = std::sin(ps) * std::sin(pp) + std::cos(ps) * std::cos(pp) * std::cos(dl);
    return std::asin(std::clamp(cosZenith, -1.0, 1.0)) / kRad;
}

SunTimes SunriseSunset(LatLon place, UtcSeconds t)
{
    SunTimes r;
    const auto offset = static_cast<UtcSeconds>(std::lround(static_cast<double>(place.lon) * 240));  // s per degree
    const UtcSeconds local = t + offset;
    const UtcSeconds localMidnight = (local >= 0 ? local / kDay : (local - kDay + 1) / kDay) * kDay;
    r.localDayStart = localMidnight - offset;
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{localMidnight / kDay}}};
    r.year = static_cast<int>(date.year());
    r.month = static_cast<int>(static_cast<unsigned>(date.month()));
    r.dayOfMonth = static_cast<int>(static_cast<unsigned>(date.day()));

    const DaySun sun(r.localDayStart);
    bool sawUp = false, sawDown = false;
    UtcSeconds prev = r.localDayStart;
    bool prevUp = sun.altitude(place, prev) >= SunriseAltitude;
    (prevUp ? sawUp : sawDown) = true;
    for (UtcSeconds s = prev + kScanStep; s <= r.localDayStart + kDay; s += kScanStep) {
        const bool up = sun.altitude(place, s) >= SunriseAltitude;
        (up ? sawUp : sawDown) = true;
        if (up != prevUp) {
            const UtcSeconds at = crossing(sun, place, prev, s);
            (up ? r.rise : r.set) = at;
        }
        prev = s;
        prevUp = up;
    }
    if (!r.rise && !r.set)
        r.day = sawUp ? SunDay::AlwaysUp : SunDay::AlwaysDown;
    return r;
}

} // namespace globo
