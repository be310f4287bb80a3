#pragma once
// How often a needed station may ring: once per station per band per hour,
// and at most a few alerts a minute whatever the traffic (a contest opening
// must not turn into a siren). Pure C++; times are UTC seconds from the caller.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace onair {

class AlertLimit {
public:
    static constexpr std::int64_t kRepeatSeconds = 3600;  // per station and band
    static constexpr int kPerMinute = 4;                   // in any 60 seconds
    // The stations remembered; beyond it the oldest hour's are forgotten first.
    static constexpr std::size_t kMaxRemembered = 20000;

    // True, and the alert counted, when `call` on `band` may alert at `now`.
    bool Allow(std::string_view call, std::string_view band, std::int64_t now);
    std::size_t remembered() const { return last_.size(); }

private:
    void forgetOld(std::int64_t now);
    std::unordered_map<std::string, std::int64_t> last_;  // "CALL band" → its last alert
    std::deque<std::int64_t> recent_;                      // the last minute's alerts
};

} // namespace onair
