#include "coastfile.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sphaerix {
namespace {

constexpr std::int64_t BufferRecords = 8192;  // 64 KiB per positioned read
constexpr std::size_t BufferBytes = BufferRecords * CoastRecordSize;

std::string describe(const std::string& fileName, int code) { return fileName + ": " + std::strerror(code); }

} // namespace

IoError::IoError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}

IoError::IoError(int code) : IoError(code, std::strerror(code)) {}

bool DataFileExists(const std::string& fileName)
{
    struct stat st;
    return !fileName.empty() && ::stat(fileName.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

CoastFile::CoastFile(const std::string& fileName) : fileName_(fileName)
{
    // Non-blocking, so that a FIFO or device put in the file's place cannot hold the
    // open; anything but a regular file is then refused before a byte is read.
    fd_ = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        const int code = errno;
        if (code == ENOENT || code == ENOTDIR || code == ENXIO)
            throw CoastFileNotFound(code, describe(fileName, code));
        fail(code);
    }
    struct stat st;
    if (::fstat(fd_, &st) != 0) {
        const int code = errno;
        ::close(fd_);
        fail(code);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd_);
        const int code = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        throw CoastFileNotFound(code, S_ISDIR(st.st_mode) ? describe(fileName, code)
                                                          : fileName + ": not a regular file");
    }
    const std::int64_t records = st.st_size / CoastRecordSize;
    if (records > INT32_MAX) {
        ::close(fd_);
        fail(EFBIG);
    }
    byteSize_ = st.st_size;
    recordCount_ = static_cast<std::int32_t>(records);
    buffer_ = std::make_unique<unsigned char[]>(BufferBytes);
}

CoastFile::~CoastFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void CoastFile::fail(int code) const { throw IoError(code, describe(fileName_, code)); }

// Fills the buffer from record n onward with one positioned read (repeated only
// when the system hands back fewer bytes than are there).
void CoastFile::fillFrom(std::int64_t n)
{
    recordsHeld_ = 0;
    firstRecord_ = n;
    std::size_t got = 0;
    while (got < BufferBytes) {
        const ssize_t r = ::pread(fd_, buffer_.get() + got, BufferBytes - got,
                                  static_cast<off_t>(n * CoastRecordSize + static_cast<std::int64_t>(got)));
        if (r < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        if (r == 0)
            break;
        got += static_cast<std::size_t>(r);
    }
    recordsHeld_ = static_cast<std::int64_t>(got) / CoastRecordSize;
}

// A record outside the buffer: refills it from record n.
const CoastRecord& CoastFile::readFromFile(std::int32_t n)
{
    if (fd_ < 0)
        fail(EBADF);
    if (n < 0)
        fail(EINVAL);
    fillFrom(n);
    if (recordsHeld_ == 0)
        throw IoError(EIO, fileName_ + ": Read beyond end of file");
    decode(buffer_.get());
    return record_;
}

void CoastFile::CloseDataFile()
{
    if (fd_ < 0)
        fail(EBADF);
    const int fd = fd_;
    fd_ = -1;
    recordsHeld_ = 0;
    if (::close(fd) != 0)
        fail(errno);
}

} // namespace sphaerix
