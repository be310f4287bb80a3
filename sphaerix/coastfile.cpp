#include "coastfile.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sphaerix {

CoastRecord DataRecord;
std::int32_t DataRecordCount = 0;

namespace {

constexpr std::int64_t BufferRecords = 8192;  // 64 KiB per positioned read

struct Reader {
    int fd = -1;
    unsigned char buffer[BufferRecords * CoastRecordSize];
    std::int64_t firstRecord = 0;  // record number of buffer[0]
    std::int64_t recordsHeld = 0;  // whole records in the buffer
};

Reader reader;

std::int16_t littleEndian16(const unsigned char* bytes)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)));
}

[[noreturn]] void throwErrno() { throw IoError(errno); }

void closeQuietly()
{
    if (reader.fd >= 0)
        ::close(reader.fd);
    reader.fd = -1;
    reader.recordsHeld = 0;
}

// Fills the buffer from record n onward with one positioned read (repeated only
// when the system hands back fewer bytes than are there).
void fillFrom(std::int64_t n)
{
    reader.recordsHeld = 0;
    reader.firstRecord = n;
    const auto wanted = static_cast<std::size_t>(sizeof reader.buffer);
    std::size_t got = 0;
    while (got < wanted) {
        const ssize_t r = ::pread(reader.fd, reader.buffer + got, wanted - got,
                                  static_cast<off_t>(n * CoastRecordSize + static_cast<std::int64_t>(got)));
        if (r < 0) {
            if (errno == EINTR)
                continue;
            throwErrno();
        }
        if (r == 0)
            break;
        got += static_cast<std::size_t>(r);
    }
    reader.recordsHeld = static_cast<std::int64_t>(got) / CoastRecordSize;
}

} // namespace

IoError::IoError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}

IoError::IoError(int code) : IoError(code, std::strerror(code)) {}

bool DataFileExists(const std::string& fileName)
{
    struct stat st;
    return !fileName.empty() && ::stat(fileName.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

void OpenDataFile(const std::string& fileName)
{
    closeQuietly();
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throwErrno();
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int code = errno;
        ::close(fd);
        throw IoError(code);
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        throw IoError(EISDIR);
    }
    const std::int64_t records = st.st_size / CoastRecordSize;
    if (records > INT32_MAX) {
        ::close(fd);
        throw IoError(EFBIG);
    }
    reader.fd = fd;
    reader.recordsHeld = 0;
    DataRecordCount = static_cast<std::int32_t>(records);
}

void ReadDataRecord(std::int32_t n)
{
    if (reader.fd < 0)
        throw IoError(EBADF);
    if (n < 0)
        throw IoError(EINVAL);
    if (n < reader.firstRecord || n >= reader.firstRecord + reader.recordsHeld) {
        fillFrom(n);
        if (reader.recordsHeld == 0)
            throw IoError(EIO, "Read beyond end of file");
    }
    const unsigned char* bytes = reader.buffer + (n - reader.firstRecord) * CoastRecordSize;
    DataRecord.Kind = littleEndian16(bytes);
    DataRecord.X = littleEndian16(bytes + 2);
    DataRecord.Y = littleEndian16(bytes + 4);
    DataRecord.Z = littleEndian16(bytes + 6);
}

void CloseDataFile()
{
    if (reader.fd < 0)
        throw IoError(EBADF);
    const int fd = reader.fd;
    reader.fd = -1;
    reader.recordsHeld = 0;
    if (::close(fd) != 0)
        throwErrno();
}

bool DataFileOpen() { return reader.fd >= 0; }

} // namespace sphaerix
