/*
 * Decides whether a station may alert now, testing its own last alert on the band first and then
 * the number of recent alerts for all stations.
 */
#include "alertlimit.h"

#include <iterator>

namespace onair {

bool AlertLimit::Allow(std::string_view call, std::string_view band, std::int64_t now)
{
    // At now = 100 an alert from 40 leaves the window, while one from 41 still counts.
    while (!recent_.empty() && recent_.front() <= now - 60)
        recent_.pop_front();
    std::string key;
    key.reserve(call.size() + band.size() + 1);
    key.append(call).append(1, ' ').append(band);
    const auto it = last_.find(key);
    if (it != last_.end() && now - it->second < kRepeatSeconds)
        return false;
    // A refused alert is not recorded, so it neither restarts the station's hour nor uses up the
    // minute's share.
    if (recent_.size() >= std::size_t(kPerMinute))
        return false;
    if (it != last_.end())
        it->second = now;
    else {
        if (last_.size() >= kMaxRemembered)
            forgetOld(now);
        if (last_.size() >= kMaxRemembered)
            return false;  // an hour of more distinct stations than that: quiet until some age out
        last_.emplace(std::move(key), now);
    }
    recent_.push_back(now);
    return true;
}

void AlertLimit::forgetOld(std::int64_t now)
{
    for (auto it = last_.begin(); it != last_.end();)
        it = now - it->second >= kRepeatSeconds ? last_.erase(it) : std::next(it);
}

} // namespace onair
