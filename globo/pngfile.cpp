#include "pngfile.h"

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <png.h>

namespace pngfile {

namespace {
struct Failure {
    std::string message;
};

[[noreturn]] void onError(png_structp png, png_const_charp message)
{
    *static_cast<Failure*>(png_get_error_ptr(png)) = {message};
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// Everything between setjmp and the longjmp lives in this function, with no destructor to skip.
bool Write(std::FILE* file, const RgbRows& rows, int zlibLevel, Failure* failure)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, failure, onError, onWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, zlibLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, png_uint_32(rows.width), png_uint_32(rows.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    if (rows.pixels == Pixels::Word32) {  // the word's bytes in memory: B G R 0xff, or 0xff R G B
        if constexpr (std::endian::native == std::endian::little) {
            png_set_bgr(png);
            png_set_filler(png, 0, PNG_FILLER_AFTER);
        } else {
            png_set_filler(png, 0, PNG_FILLER_BEFORE);
        }
    }
    for (int y = 0; y < rows.height; ++y)
        png_write_row(png, rows.first + std::ptrdiff_t(y) * rows.stride);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}
} // namespace

bool WriteRgb(const std::string& path, const RgbRows& rows, int zlibLevel, std::string* error)
{
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    if (rows.width <= 0 || rows.height <= 0 || !rows.first)
        return fail("empty picture");
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file)
        return fail(std::strerror(errno));
    Failure failure;
    if (!Write(file.get(), rows, zlibLevel, &failure))
        return fail(failure.message.empty() ? "libpng failed" : failure.message);
    if (std::fflush(file.get()) != 0 || std::ferror(file.get()))
        return fail(std::strerror(errno));
    return true;
}

} // namespace pngfile
