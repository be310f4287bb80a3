#pragma once
// Where every pixel of the beam-heading map lies: its cell in the equirectangular
// picture of the land, and its unit vector (for the night shade). Made again
// whenever the centre or the size changes, so it must be quick.
//
// `Raster` gets exactly the cells of `RasterReference` (the per-pixel long double
// inverse of the projection) and unit vectors within 1e-12 of its: it works in
// double, turning each pixel's distance and bearing about the centre's unit
// vector, and hands a pixel to the reference wherever double rounding could
// move it across a cell's edge or the rim.

#include "placement.h"
#include "projection_azimuthal.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace beamraster {

struct Pixels {
    int width = 0, height = 0;
    std::vector<std::int32_t> cells;                // line * worldWidth + column; -1 off the disc
    std::vector<std::optional<UnitVector>> units;   // none off the disc
};

Pixels Raster(const sphaerix::AzimuthalView& view, int width, int height, int worldWidth, int worldHeight);
Pixels RasterReference(const sphaerix::AzimuthalView& view, int width, int height, int worldWidth, int worldHeight);

} // namespace beamraster
