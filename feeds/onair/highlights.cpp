/*
 * Compares the wanted colours with those last sent and returns only the differences, so each call
 * to Update must have its result sent for the two to stay in step.
 */
#include "highlights.h"

namespace onair {

std::vector<Highlight> Highlights::Update(const std::vector<Highlight>& wanted)
{
    decltype(shown_) next;
    for (const Highlight& h : wanted) {
        if (next.size() >= kMaxShown)
            break;
        // The first entry wins when a call appears twice for one instance.
        next.emplace(std::pair(h.instance, h.call), std::pair(h.background, h.foreground));
    }
    std::vector<Highlight> out;
    for (const auto& [key, colours] : shown_)
        if (!next.count(key))
            out.push_back({key.first, key.second, wsjtx::Color::Invalid(), wsjtx::Color::Invalid()});
    for (const auto& [key, colours] : next) {
        const auto was = shown_.find(key);
        if (was == shown_.end() || was->second != colours)
            out.push_back({key.first, key.second, colours.first, colours.second});
    }
    shown_ = std::move(next);
    return out;
}

std::vector<Highlight> Highlights::ClearAll() { return Update({}); }

} // namespace onair
