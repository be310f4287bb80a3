#pragma once
// The long path: from the QTH away from the DX, round the far side of the earth,
// to the DX; the rest of the great circle that the short path begins.

#include "path.h"

#include <vector>

namespace globo {

// About `count` points from qth to dx along the long arc, both ends included,
// longitudes in [-180, 180). Empty when the stations coincide or are antipodal,
// where no one great circle joins them.
std::vector<LatLon> LongPath(LatLon qth, LatLon dx, int count);

} // namespace globo
