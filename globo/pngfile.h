#pragma once
// Writes a composed picture, rows of 32-bit words 0xffRRGGBB, as an 8-bit RGB PNG
// file: unfiltered, all its pixels deflated in one call by libdeflate.
//
// Written around libdeflate by hand: libpng deflates row by row through zlib, at
// about half libdeflate's speed for a file of the same size, and takes no other
// compressor; around the pixels a PNG file is four short chunks.
// Unfiltered: on globo's maps (large areas of one colour) trying the five filters on
// each row, as Qt's writer has libpng do, costs more time than the deflating and
// gives a larger file (the 464 x 640 sphere: 145 kB against 121 kB).
// The rows are packed into PNG's own form (a filter byte, then R G B) in place, so
// the picture is used up: a second buffer of its size would cost, the first time its
// pages are touched, about what the faster deflating saves.

#include <cstddef>
#include <cstdint>
#include <string>

namespace pngfile {

struct Picture {
    int width = 0, height = 0;
    std::uint8_t* first = nullptr;  // the top row: width words
    std::ptrdiff_t stride = 0;      // bytes from a row to the next, at least 4 * width
};

// level: libdeflate's, 1 (fastest) to 12. False, with a reason in *error, when the
// file cannot be written; the picture is used up either way.
bool WritePacking(const std::string& path, Picture picture, int level, std::string* error);

} // namespace pngfile
