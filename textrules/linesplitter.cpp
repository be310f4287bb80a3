#include "linesplitter.h"

namespace textrules {

LineSplitter::LineSplitter(std::size_t maxLine, std::string_view ends, bool keepEmpty)
    : maxLine_(maxLine), ends_(ends), keepEmpty_(keepEmpty)
{
}

std::vector<LineSplitter::Line> LineSplitter::Feed(std::string_view bytes)
{
    std::vector<Line> lines;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find_first_of(ends_);
        const std::string_view piece = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (!skipping_) {
            if (partial_.size() + piece.size() > maxLine_) {
                partial_.clear();
                skipping_ = true;
                lines.push_back({{}, true});
            } else {
                partial_.append(piece);
            }
        }
        if (end == std::string_view::npos)
            break;
        if (skipping_) {
            skipping_ = false;
            continue;
        }
        if (keepEmpty_ || !partial_.empty())
            lines.push_back({std::move(partial_), false});
        partial_.clear();
    }
    return lines;
}

void LineSplitter::Reset()
{
    partial_.clear();
    skipping_ = false;
}

} // namespace textrules
