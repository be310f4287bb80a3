#pragma once
// A label's pixels from its glyphs' coverage: the glyphs in the text colour over a halo
// that covers what lies within `haloWidth` pixels of them (the glyphs' shape widened,
// its edges kept soft). Grown from the coverage rather than stroked along the outline,
// the halo costs a few operations a pixel instead of an outline of every glyph.

#include <cstddef>
#include <cstdint>

namespace labelhalo {

// coverage: width x height bytes, 0 to 255, rows `coverageStride` apart; pixels: premultiplied
// ARGB of the same size, rows `pixelStride` words apart, overwritten. The colours are opaque RGB.
void Paint(const std::uint8_t* coverage, std::ptrdiff_t coverageStride, int width, int height, double haloWidth,
           std::uint32_t haloRgb, std::uint32_t textRgb, std::uint32_t* pixels, std::ptrdiff_t pixelStride);

} // namespace labelhalo
