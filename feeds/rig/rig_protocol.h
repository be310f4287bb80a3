#pragma once
// The network protocol of Hamlib's rig daemon rigctld (its default, terse form),
// as far as this program speaks it: the dial frequency, the mode and passband and
// the PTT asked for (f, m, t), the frequency and the mode set (F, M). Never a
// transmit command. Each command is answered in order, by its values one per line
// or by "RPRT n" (0 on success, minus a Hamlib error number on failure). Every
// value is checked for sense before it is used: a frequency of 0 Hz or of
// 10^15 Hz is no answer. No Qt: the transport feeds bytes.

#include "hamlibconversation.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rig {

// Where rigctld listens unless told otherwise.
constexpr const char* kDefaultHost = "127.0.0.1";
constexpr int kDefaultPort = 4532;

// Frequencies a rig may be tuned to: 1 kHz to 300 GHz.
constexpr std::int64_t kMinHertz = 1'000, kMaxHertz = 300'000'000'000;
// A passband in hertz; 0 is the rig's normal one for the mode.
constexpr int kMaxPassband = 1'000'000;
constexpr std::size_t kMaxLine = 256;

// Whether a word is one of Hamlib's mode names ("USB", "PKTUSB", "CW").
bool IsMode(std::string_view mode);

enum class CommandKind { GetFrequency, GetMode, GetPtt, SetFrequency, SetMode };

struct Command {
    CommandKind kind = CommandKind::GetFrequency;
    std::int64_t hertz = 0;  // SetFrequency
    std::string mode;        // SetMode: one of Hamlib's names
    int passband = 0;        // SetMode
    bool operator==(const Command&) const = default;
};

Command GetFrequency();
Command GetMode();
Command GetPtt();
Command SetFrequency(std::int64_t hertz);
Command SetMode(std::string mode, int passband = 0);

// The line sent, newline included: "f\n", "F 14074000\n", "M PKTUSB 0\n". A
// set whose value makes no sense (out of range, no mode name) gives "".
std::string Encode(const Command& command);

enum class ReplyKind {
    Done,         // RPRT 0 to a set
    Frequency,    // hertz
    Mode,         // mode and passband
    Ptt,          // ptt
    DaemonError,  // RPRT with any number but 0
    Garbage,      // a line that is no answer to the command, or a value out of range
    LineTooLong,  // a line longer than kMaxLine
};

struct Reply {
    Command command;
    ReplyKind kind = ReplyKind::Done;
    int code = 0;            // DaemonError: as sent
    std::int64_t hertz = 0;  // Frequency: within kMinHertz..kMaxHertz
    std::string mode;        // Mode: a Hamlib name
    int passband = 0;        // Mode: 0..kMaxPassband
    bool ptt = false;        // Ptt: transmitting
    std::string line;        // Garbage: the line, cut to 40 bytes, control bytes as '?'
};

// One connection's conversation with rigctld (see hamlibconversation.h). A command
// that cannot be encoded (a frequency or mode out of range) is not sent.
class Conversation : public hamlib::Conversation<Conversation, Command, Reply> {
public:
    Conversation() : hamlib::Conversation<Conversation, Command, Reply>(kMaxLine) {}
    std::string Send(const Command& command);

private:
    friend class hamlib::Conversation<Conversation, Command, Reply>;
    std::optional<Reply> TakeLine(std::string_view line);
};

} // namespace rig
