// The rig daemon's protocol on any answer: the first bytes choose the commands
// sent, the rest arrive split at any point. Every reply answers a command in
// order; a frequency, a mode and a passband are always within their ranges; a
// quoted line is short and free of control bytes; the same bytes split
// otherwise give the same replies.
#include "fuzzcheck.h"
#include "rig_protocol.h"
#include "spotmode.h"

#include <string>
#include <string_view>
#include <vector>

namespace {
std::string describe(const rig::Reply& r)
{
    return rig::Encode(r.command) + std::to_string(static_cast<int>(r.kind)) + ' ' + std::to_string(r.code) + ' '
           + std::to_string(r.hertz) + ' ' + r.mode + ' ' + std::to_string(r.passband) + ' ' + std::to_string(r.ptt) + ' ' + r.line;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    const std::size_t commands = data[0] % 8, cut = data[1];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    // The spot's mode from the same bytes as a comment: a tuning is always one a rig takes.
    if (const auto tuning = rig::TuningForSpot(static_cast<double>(data[0]) * 1000 + data[1], bytes)) {
        FUZZ_CHECK(tuning->hertz >= rig::kMinHertz && tuning->hertz <= rig::kMaxHertz);
        FUZZ_CHECK(tuning->mode.empty() || rig::IsMode(tuning->mode));
    }
    std::vector<std::string> seen[2];
    for (int way = 0; way < 2; ++way) {
        rig::Conversation talk;
        for (std::size_t i = 0; i < commands; ++i) {
            const std::uint8_t pick = data[2 + i % (size - 2)] % 5;
            talk.Send(pick == 0 ? rig::GetFrequency() : pick == 1 ? rig::GetMode() : pick == 2 ? rig::GetPtt()
                                                      : pick == 3 ? rig::SetFrequency(14074000)
                                                                  : rig::SetMode("USB"));
        }
        std::vector<std::string_view> pieces;
        if (way == 0) {
            pieces = {bytes.substr(0, std::min(cut, bytes.size())), bytes.substr(std::min(cut, bytes.size()))};
        } else {
            for (std::size_t i = 0; i < bytes.size(); ++i)
                pieces.push_back(bytes.substr(i, 1));
        }
        for (std::string_view piece : pieces) {
            const std::size_t before = talk.Waiting();
            const std::vector<rig::Reply> replies = talk.Receive(piece);
            FUZZ_CHECK(talk.Waiting() <= before);
            for (const rig::Reply& r : replies) {
                if (r.kind == rig::ReplyKind::Frequency)
                    FUZZ_CHECK(r.hertz >= rig::kMinHertz && r.hertz <= rig::kMaxHertz);
                if (r.kind == rig::ReplyKind::Mode)
                    FUZZ_CHECK(rig::IsMode(r.mode) && r.passband >= 0 && r.passband <= rig::kMaxPassband);
                FUZZ_CHECK(r.line.size() <= 40);
                for (char c : r.line)
                    FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F);
                seen[way].push_back(describe(r));
            }
        }
    }
    FUZZ_CHECK(seen[0] == seen[1]);
    return 0;
}
