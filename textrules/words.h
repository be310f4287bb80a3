#pragma once
// The words of a line: runs of anything but spaces, split at spaces.

#include <cstddef>
#include <string_view>
#include <vector>

namespace textrules {

// At most `most` words, the first ones; the views point into `text`.
std::vector<std::string_view> Words(std::string_view text, std::size_t most = static_cast<std::size_t>(-1));

} // namespace textrules
