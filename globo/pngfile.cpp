#include "pngfile.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <libdeflate.h>
#include <memory>
#include <vector>

namespace pngfile {

namespace {
void Put32(std::uint8_t* at, std::uint32_t v)
{
    at[0] = std::uint8_t(v >> 24), at[1] = std::uint8_t(v >> 16), at[2] = std::uint8_t(v >> 8), at[3] = std::uint8_t(v);
}

bool WriteChunk(std::FILE* file, const char (&type)[5], const std::uint8_t* data, std::size_t size)
{
    std::array<std::uint8_t, 8> head;
    Put32(head.data(), std::uint32_t(size));
    std::memcpy(head.data() + 4, type, 4);
    std::array<std::uint8_t, 4> crc;
    std::uint32_t sum = libdeflate_crc32(0, type, 4);
    if (size > 0)  // given no data, libdeflate answers the starting value
        sum = libdeflate_crc32(sum, data, size);
    Put32(crc.data(), sum);
    return std::fwrite(head.data(), 1, head.size(), file) == head.size()
           && (size == 0 || std::fwrite(data, 1, size, file) == size) && std::fwrite(crc.data(), 1, crc.size(), file) == crc.size();
}

// Row after row to the front of the picture: a 0 (no filter), then R G B of each word.
// Each row's bytes land at or before the bytes still to be read (stride >= 4 * width).
std::size_t PackInPlace(const Picture& p)
{
    std::uint8_t* out = p.first;
    for (int y = 0; y < p.height; ++y) {
        const std::uint8_t* in = p.first + std::ptrdiff_t(y) * p.stride;
        std::uint8_t* const rowStart = out++;
        for (int x = 0; x < p.width; ++x, in += 4, out += 3) {
            std::uint32_t word;
            std::memcpy(&word, in, 4);
            out[0] = std::uint8_t(word >> 16), out[1] = std::uint8_t(word >> 8), out[2] = std::uint8_t(word);
        }
        *rowStart = 0;  // after the row: on the first row it is the first word's first byte
    }
    return std::size_t(out - p.first);
}
} // namespace

bool WritePacking(const std::string& path, Picture picture, int level, std::string* error)
{
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    if (picture.width <= 0 || picture.height <= 0 || !picture.first || picture.stride < 4 * std::ptrdiff_t(picture.width))
        return fail("empty picture");
    const std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> deflater(
        libdeflate_alloc_compressor(level), libdeflate_free_compressor);
    if (!deflater)
        return fail("no compression level " + std::to_string(level));
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file)
        return fail(std::strerror(errno));

    const std::size_t packed = PackInPlace(picture);
    std::vector<std::uint8_t> deflated(libdeflate_zlib_compress_bound(deflater.get(), packed));
    deflated.resize(libdeflate_zlib_compress(deflater.get(), picture.first, packed, deflated.data(), deflated.size()));
    if (deflated.empty())
        return fail("the pixels could not be compressed");

    static constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::array<std::uint8_t, 13> header{};
    Put32(header.data(), std::uint32_t(picture.width));
    Put32(header.data() + 4, std::uint32_t(picture.height));
    header[8] = 8;  // bits per channel
    header[9] = 2;  // RGB; then deflate, the one filter method, no interlace: all 0
    if (std::fwrite(signature, 1, sizeof signature, file.get()) != sizeof signature
        || !WriteChunk(file.get(), "IHDR", header.data(), header.size())
        || !WriteChunk(file.get(), "IDAT", deflated.data(), deflated.size()) || !WriteChunk(file.get(), "IEND", nullptr, 0)
        || std::fflush(file.get()) != 0)
        return fail(std::strerror(errno));
    return true;
}

} // namespace pngfile
