#pragma once
// Writes 8-bit RGB rows as a PNG file through libpng, at the zlib level given and
// unfiltered. The rows may hold 3 bytes a pixel, or the 32-bit words 0xffRRGGBB of a
// composed picture, which libpng then reads in place (no converted copy made). Qt's writer lets libpng try all five filters on each row and keep the
// best by its guess; on globo's maps (large areas of one colour) that guess costs
// more time than the deflating and gives a larger file than no filter at all
// (the 464 x 640 sphere at level 2: 145 kB against 121 kB).

#include <cstdint>
#include <string>

namespace pngfile {

enum class Pixels {
    Rgb,     // 3 bytes: R G B
    Word32,  // one std::uint32_t 0xffRRGGBB in the machine's byte order
};

struct RgbRows {
    int width = 0, height = 0;
    const std::uint8_t* first = nullptr;  // the top row: width pixels
    std::ptrdiff_t stride = 0;            // bytes from a row to the next
    Pixels pixels = Pixels::Rgb;
};

// False, with a reason in *error, when the file cannot be written.
bool WriteRgb(const std::string& path, const RgbRows& rows, int zlibLevel, std::string* error);

} // namespace pngfile
