#pragma once
// Lines of a byte stream that comes in pieces (a socket's reads), each at most
// a bounded length: a peer that never ends its line costs no memory.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace textrules {

class LineSplitter {
public:
    struct Line {
        std::string text;      // without its end
        bool tooLong = false;  // a line went past the bound: text is empty, the rest of it up to its end is skipped
        bool operator==(const Line&) const = default;
    };

    // Any of `ends` ends a line. An empty line comes out only with keepEmpty
    // (with "\r\n" as ends and no empty lines, CR, LF or both end a line).
    LineSplitter(std::size_t maxLine, std::string_view ends = "\n", bool keepEmpty = true);

    // The lines the bytes complete, and a tooLong mark where a line went past
    // maxLine bytes, in stream order. The rest is kept for the next bytes.
    std::vector<Line> Feed(std::string_view bytes);
    // The unfinished line so far (empty while skipping an over-long one).
    const std::string& Pending() const { return partial_; }
    void DropPending() { partial_.clear(); }
    void Reset();

private:
    std::size_t maxLine_;
    std::string ends_;
    bool keepEmpty_;
    std::string partial_;
    bool skipping_ = false;
};

} // namespace textrules
