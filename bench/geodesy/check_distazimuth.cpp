// check_distazimuth [pairs]: DistAzimuth against its extended-precision reference on
// random pairs (ten million by default): all over the globe, close together, nearly
// antipodal, on one meridian or parallel, on opposite meridians, at opposite latitudes,
// beyond the poles (which the calculator's arithmetic takes as they come).
// Prints the count of differing pairs and exits 1 when there is any.
#include "distazimuth.h"

#include <cstdio>
#include <cstdlib>
#include <random>

int main(int argc, char** argv)
{
    const long long pairs = argc > 1 ? std::atoll(argv[1]) : 10'000'000;
    std::mt19937_64 random(2026);
    std::uniform_real_distribution<double> lat(-90, 90), lon(-180, 180), tiny(-1e-3, 1e-3), unit(0, 1);
    long long differing = 0;
    for (long long i = 0; i < pairs; ++i) {
        long double a = lat(random), b = lon(random), c = lat(random), d = lon(random);
        switch (i % 7) {
        case 1: c = a + tiny(random), d = b + tiny(random); break;              // close together
        case 2: c = -a + tiny(random), d = b + 180 + tiny(random); break;       // nearly antipodal
        case 3: unit(random) < 0.5 ? void(d = b) : void(c = a); break;         // one meridian or parallel
        case 4: d = b + (unit(random) < 0.5 ? 180 : -180); break;               // opposite meridians
        case 5: c = unit(random) < 0.5 ? -a : -a + tiny(random) * 1e-9; break;  // opposite latitudes
        case 6: a = (a < 0 ? -180 : 180) - a, c *= 2; break;                    // latitudes beyond the poles
        default: break;
        }
        int km = -7, az = -7, refKm = -7, refAz = -7;
        geodesy::DistAzimuth(km, az, a, b, c, d);
        geodesy::reference::DistAzimuth(refKm, refAz, a, b, c, d);
        if (km != refKm || az != refAz) {
            if (++differing <= 10)
                std::printf("differ: %.21Lg %.21Lg %.21Lg %.21Lg: %d km %d deg, reference %d km %d deg\n", a, b, c, d,
                            km, az, refKm, refAz);
        }
    }
    std::printf("%lld pairs, %lld differ from the reference\n", pairs, differing);
    return differing == 0 ? 0 : 1;
}
