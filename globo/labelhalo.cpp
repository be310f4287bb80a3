#include "labelhalo.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace labelhalo {

namespace {
struct Offset {
    int dx, dy;
    int within;  // in 255ths of a pixel: the width less the distance
};

// The halo covers a pixel as far as it lies within the width of the glyphs. A pixel
// covered c by the glyphs has their edge about 1 - c from its far side, so a pixel d away
// is within the width by about width - d + c: a straight edge grows by the width, the
// halo's last pixel partly covered, and a thin stem, nowhere wholly covered, is ringed
// as fully as a thick one.
std::vector<Offset> offsetsFor(double haloWidth)
{
    std::vector<Offset> offsets;
    const int reach = int(std::ceil(haloWidth + 1));
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const int within = int(std::lrint((haloWidth - std::hypot(dx, dy)) * 255));
            if (within > -255)
                offsets.push_back({dx, dy, within});
        }
    return offsets;
}

std::uint32_t channel(std::uint32_t rgb, int shift) { return (rgb >> shift) & 0xff; }
} // namespace

void Paint(const std::uint8_t* coverage, std::ptrdiff_t coverageStride, int width, int height, double haloWidth,
           std::uint32_t haloRgb, std::uint32_t textRgb, std::uint32_t* pixels, std::ptrdiff_t pixelStride)
{
    const std::vector<Offset> offsets = offsetsFor(haloWidth);
    int reach = 0;
    for (const Offset& o : offsets)
        reach = std::max(reach, std::abs(o.dx));
    // The halo with a border of the reach all round, so that no offset needs a bounds check.
    const std::ptrdiff_t haloStride = width + 2 * reach;
    std::vector<std::uint8_t> halo(std::size_t(haloStride * (height + 2 * reach)), 0);
    std::vector<std::ptrdiff_t> steps;
    for (const Offset& o : offsets)
        steps.push_back(o.dy * haloStride + o.dx);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int c = coverage[y * coverageStride + x];
            if (c == 0)
                continue;
            std::uint8_t* at = &halo[std::size_t((y + reach) * haloStride + x + reach)];
            for (std::size_t i = 0; i < offsets.size(); ++i) {
                std::uint8_t& h = at[steps[i]];
                h = std::uint8_t(std::max(int(h), std::clamp(offsets[i].within + c, 0, 255)));
            }
        }
    // The text over the halo, each channel premultiplied: (text * c + halo * h * (255 - c) / 255) / 255.
    constexpr std::uint32_t Full = 255 * 255, Half = Full / 2;
    const std::uint32_t haloPixel = 0xff000000 | haloRgb, textPixel = 0xff000000 | textRgb;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* covered = coverage + y * coverageStride;
        const std::uint8_t* haloed = &halo[std::size_t((y + reach) * haloStride + reach)];
        std::uint32_t* row = pixels + y * pixelStride;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = covered[x], h = haloed[x];
            if (c == 255 || (c == 0 && (h == 0 || h == 255))) {
                row[x] = c == 255 ? textPixel : h == 255 ? haloPixel : 0;
                continue;
            }
            const std::uint32_t under = h * (255 - c);
            std::uint32_t pixel = ((255 * 255 * c + 255 * under + Half) / Full) << 24;
            for (int shift : {16, 8, 0})
                pixel |= ((channel(textRgb, shift) * 255 * c + channel(haloRgb, shift) * under + Half) / Full) << shift;
            row[x] = pixel;
        }
    }
}

} // namespace labelhalo
