#pragma once
// The calls coloured in WSJT-X's Band Activity window (its HighlightCallsign
// message): given the calls that should be coloured now, each in the instance
// that decoded it, what to send — a highlight for a call new or recoloured, a
// clearing one for a call no longer needed — and, at the end, the clearing of
// all. WSJT-X keeps every highlight it is sent, so none is left behind and the
// number coloured is bounded. Pure C++.

#include "wsjtx_protocol.h"

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace onair {

struct Highlight {
    std::string instance, call;
    wsjtx::Color background, foreground;  // invalid colours: clear
    bool operator==(const Highlight&) const = default;
};

class Highlights {
public:
    static constexpr std::size_t kMaxShown = 500;

    // `wanted`: the highlights that should be shown (at most kMaxShown taken, in
    // their order). Returns the messages to send, clearings first.
    std::vector<Highlight> Update(const std::vector<Highlight>& wanted);
    // Everything shown cleared (the program is closing, or the log went away).
    std::vector<Highlight> ClearAll();
    std::size_t shown() const { return shown_.size(); }

private:
    std::map<std::pair<std::string, std::string>, std::pair<wsjtx::Color, wsjtx::Color>> shown_;
};

} // namespace onair
