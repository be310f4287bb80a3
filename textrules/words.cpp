#include "words.h"

#include <algorithm>

namespace textrules {

std::vector<std::string_view> Words(std::string_view text, std::size_t most)
{
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (out.size() < most) {
        i = text.find_first_not_of(' ', i);
        if (i == std::string_view::npos)
            break;
        const std::size_t end = std::min(text.find(' ', i), text.size());
        out.push_back(text.substr(i, end - i));
        i = end;
    }
    return out;
}

} // namespace textrules
