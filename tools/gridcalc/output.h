#pragma once
// gridcalc's standard output: a stream buffer over file descriptor 1 that keeps
// the first write error (errno), so that a full disk or a closed pipe is told
// apart from success. Written by hand because std::cout's buffer drops errno.

#include <cstddef>
#include <stdexcept>
#include <streambuf>
#include <vector>

namespace gridcalc {

// Thrown by a command that stops because its output can no longer be written.
struct OutputError : std::runtime_error {
    OutputError() : std::runtime_error("writing standard output") {}
};

// Throws OutputError when out has failed (after flushing it).
void CheckWritten(std::ostream& out);

class DescriptorBuffer : public std::streambuf {
public:
    explicit DescriptorBuffer(int fd, std::size_t size = 1 << 16);
    ~DescriptorBuffer() override;
    // The errno of the first failed write or close, 0 while none failed.
    int error() const { return error_; }
    // Flushes and closes the descriptor; false (with error() set) when either fails.
    bool close();

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    bool writeAll(const char* data, std::size_t size);
    bool flushBuffer();

    int fd_;
    std::vector<char> buffer_;
    int error_ = 0;
    bool closed_ = false;
};

} // namespace gridcalc
