// The rotator daemon's protocol on any answer: the first bytes choose the
// commands sent, the rest arrive split at any point. Every reply answers a
// command in order; a position is always a sane angle; a quoted line is short
// and free of control bytes; the same bytes split otherwise give the same replies.
#include "fuzzcheck.h"
#include "rotator_protocol.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace {
std::string describe(const rotator::Reply& r)
{
    return rotator::Encode(r.command) + std::to_string(static_cast<int>(r.kind)) + ' ' + std::to_string(r.code) + ' '
           + std::to_string(r.azimuth) + ' ' + std::to_string(r.elevation) + ' ' + r.line;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    const std::size_t commands = data[0] % 8, cut = data[1];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    std::vector<std::string> seen[2];
    for (int way = 0; way < 2; ++way) {
        rotator::Conversation talk;
        for (std::size_t i = 0; i < commands; ++i) {
            const std::uint8_t pick = data[2 + i % (size - 2)] % 4;
            talk.Send(pick == 0 ? rotator::SetPosition(30, 0) : pick == 1 ? rotator::GetPosition()
                                                                : pick == 2 ? rotator::Stop()
                                                                            : rotator::Park());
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
            const std::vector<rotator::Reply> replies = talk.Receive(piece);
            FUZZ_CHECK(talk.Waiting() <= before);
            for (const rotator::Reply& r : replies) {
                if (r.kind == rotator::ReplyKind::Position)
                    FUZZ_CHECK(std::isfinite(r.azimuth) && r.azimuth >= rotator::kMinAngle
                               && r.azimuth <= rotator::kMaxAngle && r.elevation >= rotator::kMinAngle
                               && r.elevation <= rotator::kMaxAngle);
                FUZZ_CHECK(r.line.size() <= 40);
                for (char c : r.line)
                    FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
                seen[way].push_back(describe(r));
            }
        }
    }
    FUZZ_CHECK(seen[0] == seen[1]);
    return 0;
}
