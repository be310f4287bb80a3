#include "output.h"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <unistd.h>

namespace gridcalc {

void CheckWritten(std::ostream& out)
{
    out.flush();
    if (!out)
        throw OutputError();
}

DescriptorBuffer::DescriptorBuffer(int fd, std::size_t size) : fd_(fd), buffer_(size)
{
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

DescriptorBuffer::~DescriptorBuffer()
{
    if (!closed_)
        flushBuffer();
}

bool DescriptorBuffer::writeAll(const char* data, std::size_t size)
{
    if (error_ != 0)
        return false;
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error_ = n < 0 ? errno : EIO;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool DescriptorBuffer::flushBuffer()
{
    const std::size_t used = static_cast<std::size_t>(pptr() - pbase());
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return used == 0 ? error_ == 0 : writeAll(buffer_.data(), used);
}

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type c)
{
    if (!flushBuffer())
        return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

std::streamsize DescriptorBuffer::xsputn(const char* s, std::streamsize n)
{
    const auto size = static_cast<std::size_t>(n);
    if (size <= static_cast<std::size_t>(epptr() - pptr())) {
        std::memcpy(pptr(), s, size);
        pbump(static_cast<int>(n));
        return n;
    }
    if (!flushBuffer())
        return 0;
    if (size >= buffer_.size() / 2)
        return writeAll(s, size) ? n : 0;
    std::memcpy(pptr(), s, size);
    pbump(static_cast<int>(n));
    return n;
}

int DescriptorBuffer::sync() { return flushBuffer() ? 0 : -1; }

bool DescriptorBuffer::close()
{
    const bool flushed = flushBuffer();
    closed_ = true;
    // A file system may report a failed write only when the file is closed.
    if (::close(fd_) != 0 && error_ == 0 && errno != EINTR)
        error_ = errno;
    return flushed && error_ == 0;
}

} // namespace gridcalc
