/*
 * Encodes commands as rigctld lines and decodes its answer lines into checked replies. Send() puts
 * each encoded command at the back of waiting_, and TakeLine(), called by the base class for whole
 * lines, judges a line by the command at the front, so that queue must match what went on the
 * wire. A get gathers its lines in values_ until it has enough; a set is settled by one RPRT line.
 * The same mode list and ranges apply in both directions.
 */
#include "rig_protocol.h"

#include "linefields.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace rig {

namespace {
// rig_strrmode's names (Hamlib 4).
constexpr std::array<std::string_view, 39> kModes{
    "AM",     "CW",     "USB",   "LSB",   "RTTY",  "FM",      "WFM",    "CWR",    "RTTYR",  "AMS",
    "PKTLSB", "PKTUSB", "PKTFM", "ECSSUSB", "ECSSLSB", "FAX", "SAM",    "SAL",    "SAH",    "DSB",
    "FMN",    "PKTAM",  "P25",   "D-STAR", "DPMR",  "NXDN-VN", "NXDN-N", "DCR",    "AMN",    "PSK",
    "PSKR",   "DD",     "C4FM",  "PKTFMN", "SPEC",  "CWN",     "IQ",     "ISBUSB", "ISBLSB"};

using linefields::Number;
using linefields::Trimmed;

// Bytes from 0x7F up become '?' too, so the text is plain ASCII whatever arrived.
std::string Shown(std::string_view line)
{
    std::string text(line.substr(0, 40));
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
            c = '?';
    return text;
}

// Gives -11 for "RPRT -11", and nothing when the prefix is absent or no number follows; TakeLine()
// then treats the line as no report.
std::optional<int> ReportCode(std::string_view line)
{
    line = Trimmed(line);
    constexpr std::string_view prefix = "RPRT ";
    if (line.substr(0, prefix.size()) != prefix)
        return std::nullopt;
    return Number<int>(line.substr(prefix.size()));
}

// The daemon writes whole hertz; a rig's driver may add decimals.
std::optional<std::int64_t> Hertz(std::string_view text)
{
    const std::optional<double> value = Number<double>(text);
    // Written as negated comparisons so that NaN, which fails them, is refused. The check also
    // keeps llrint() to values that fit its result.
    if (!value || !(*value >= static_cast<double>(kMinHertz)) || !(*value <= static_cast<double>(kMaxHertz)))
        return std::nullopt;
    return std::llrint(*value);
}

bool SanePassband(int passband) { return passband >= 0 && passband <= kMaxPassband; }

// How many lines answer a command; 0 marks a set, which is how TakeLine() tells sets from gets.
std::size_t ValuesOf(CommandKind kind)
{
    switch (kind) {
    case CommandKind::GetFrequency:
    case CommandKind::GetPtt:
        return 1;
    case CommandKind::GetMode:
        return 2;
    default:
        return 0;
    }
}
} // namespace

// Exact and case-sensitive: "usb" and an empty name are refused.
bool IsMode(std::string_view mode) { return std::find(kModes.begin(), kModes.end(), mode) != kModes.end(); }

namespace {
Command Make(CommandKind kind, std::int64_t hertz = 0, std::string mode = {}, int passband = 0)
{
    Command command;
    command.kind = kind;
    command.hertz = hertz;
    command.mode = std::move(mode);
    command.passband = passband;
    return command;
}
} // namespace

Command GetFrequency() { return Make(CommandKind::GetFrequency); }
Command GetMode() { return Make(CommandKind::GetMode); }
Command GetPtt() { return Make(CommandKind::GetPtt); }
Command SetFrequency(std::int64_t hertz) { return Make(CommandKind::SetFrequency, hertz); }
Command SetMode(std::string mode, int passband) { return Make(CommandKind::SetMode, 0, std::move(mode), passband); }

std::string Encode(const Command& command)
{
    switch (command.kind) {
    case CommandKind::GetFrequency:
        return "f\n";
    case CommandKind::GetMode:
        return "m\n";
    case CommandKind::GetPtt:
        return "t\n";
    case CommandKind::SetFrequency:
        if (command.hertz < kMinHertz || command.hertz > kMaxHertz)
            return {};
        return "F " + std::to_string(command.hertz) + '\n';
    case CommandKind::SetMode:
        if (!IsMode(command.mode) || !SanePassband(command.passband))
            return {};
        return "M " + command.mode + ' ' + std::to_string(command.passband) + '\n';
    }
    return {};
}

std::string Conversation::Send(const Command& command)
{
    std::string bytes = Encode(command);
    // Only what is to be written may wait; a refused command left here would be paired with the
    // next one's answer.
    if (!bytes.empty())
        waiting_.push_back(command);
    return bytes;
}

std::optional<Reply> Conversation::TakeLine(std::string_view line)
{
    const std::optional<int> code = ReportCode(line);
    // The flag lasts for one line. After f is answered by "14074000", a following "RPRT 0" is
    // swallowed here, unless a set is at the front, which takes it as its own success.
    const bool wasAfterValues = std::exchange(afterValues_, false);
    // Some daemons close a get's values with "RPRT 0": where no set waits for
    // it, it can only end the get already answered.
    if (code == 0 && wasAfterValues && (waiting_.empty() || ValuesOf(waiting_.front().kind) > 0))
        return std::nullopt;

    Reply reply;
    if (waiting_.empty()) {
        reply.kind = ReplyKind::Garbage;
        reply.line = Shown(Trimmed(line));
        return reply;
    }
    reply.command = waiting_.front();
    const std::size_t wanted = ValuesOf(reply.command.kind);
    // An error ends a get at any point, even between its two values.
    if (code && *code != 0) {
        reply.kind = ReplyKind::DaemonError;
        reply.code = *code;
    } else if (wanted == 0) {
        // An empty optional also differs from 0, so a line that is no report becomes Garbage;
        // otherwise the default kind, Done, stands.
        if (code != 0)
            reply.kind = ReplyKind::Garbage;
    } else if (code) {
        reply.kind = ReplyKind::Garbage;  // RPRT 0 with no values
    } else {
        values_.emplace_back(Trimmed(line));
        // For m, "USB" is kept and the command stays at the front until the passband line arrives.
        if (values_.size() < wanted)
            return std::nullopt;
        // Garbage stands unless a case below accepts the values; bad picks the line to show.
        reply.kind = ReplyKind::Garbage;
        std::size_t bad = 0;
        switch (reply.command.kind) {
        case CommandKind::GetFrequency:
            if (const std::optional<std::int64_t> hertz = Hertz(values_[0])) {
                reply.kind = ReplyKind::Frequency;
                reply.hertz = *hertz;
            }
            break;
        case CommandKind::GetMode: {
            const std::optional<int> passband = Number<int>(values_[1]);
            if (!IsMode(values_[0])) {
                bad = 0;
            } else if (!passband || !SanePassband(*passband)) {
                bad = 1;
            } else {
                reply.kind = ReplyKind::Mode;
                reply.mode = values_[0];
                reply.passband = *passband;
            }
            break;
        }
        case CommandKind::GetPtt:
            // 0 is receiving, 1 to 3 all count as transmitting, and 4 is Garbage.
            if (const std::optional<int> ptt = Number<int>(values_[0]); ptt && *ptt >= 0 && *ptt <= 3) {
                reply.kind = ReplyKind::Ptt;
                reply.ptt = *ptt != 0;
            }
            break;
        default:
            break;
        }
        if (reply.kind == ReplyKind::Garbage)
            reply.line = Shown(values_[bad]);
        else
            afterValues_ = true;
        values_.clear();
        waiting_.pop_front();
        return reply;
    }
    // Also discards a mode name left by a get that ended in an error, which would otherwise count
    // as the next get's first value.
    values_.clear();
    waiting_.pop_front();
    if (reply.kind == ReplyKind::Garbage)
        reply.line = Shown(Trimmed(line));
    return reply;
}

} // namespace rig
