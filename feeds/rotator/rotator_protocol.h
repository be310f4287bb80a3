#pragma once
// The network protocol of Hamlib's rotator daemon rotctld (its default, terse
// form): one command per line, answered in order, each answer either the
// values asked for, one per line, or the line "RPRT n" with n = 0 on success
// and minus a Hamlib error number on failure. No Qt: the transport feeds bytes.
// Angles in degrees as the daemon gives them (a rotator may report -180..450).

#include "hamlibconversation.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rotator {

// Where rotctld listens unless told otherwise.
constexpr const char* kDefaultHost = "localhost";
constexpr int kDefaultPort = 4533;

enum class CommandKind { SetPosition, GetPosition, Stop, Park };

struct Command {
    CommandKind kind = CommandKind::GetPosition;
    double azimuth = 0, elevation = 0;  // SetPosition only
};

Command SetPosition(double azimuth, double elevation);
Command GetPosition();
Command Stop();
Command Park();

// The line sent to the daemon, newline included: "P 30 0\n", "p\n", "S\n", "K\n".
// Numbers are written without locale, with at most two decimals.
std::string Encode(const Command& command);

enum class ReplyKind {
    Done,         // RPRT 0 to a set, stop or park
    Position,     // the two values of a get
    DaemonError,  // RPRT with any number but 0
    Garbage,      // a line that is no answer to the command, or an absurd position
    LineTooLong,  // a line longer than kMaxLine: nothing sane is that long
};

struct Reply {
    Command command;
    ReplyKind kind = ReplyKind::Done;
    int code = 0;                       // DaemonError: the number as sent (Hamlib's are negative)
    double azimuth = 0, elevation = 0;  // Position, each within kMinAngle..kMaxAngle
    std::string line;                   // Garbage: the line, cut to 40 bytes, control bytes as '?'
};

// Angles a rotator may report: a 0..450° rotator, a -180..180° one, with room
// to spare. Anything else (1e308, a subnormal 1e-320) is no position.
constexpr double kMinAngle = -360, kMaxAngle = 720;

constexpr std::size_t kMaxLine = 256;

// Hamlib's name for an error number as RPRT sends it ("RIG_EINVAL" for -1) and
// its meaning in Portuguese, marked for translation in the context "rotator";
// any other number (positive ones included) has an empty name and the meaning
// "erro desconhecido". rotctld and rigctld share the numbers; the two meanings
// that name the device ("rejeitado pelo rotor", "rotor desligado") name the one asked.
struct ErrorName {
    const char* name;
    const char* meaning;
};
enum class Device { Rotator, Rig };
ErrorName HamlibError(int code, Device device = Device::Rotator);

// One connection's conversation with rotctld (see hamlibconversation.h).
class Conversation : public hamlib::Conversation<Conversation, Command, Reply> {
public:
    Conversation() : hamlib::Conversation<Conversation, Command, Reply>(kMaxLine) {}
    // Records the command as waiting and gives the bytes to send.
    std::string Send(const Command& command);

private:
    friend class hamlib::Conversation<Conversation, Command, Reply>;
    std::optional<Reply> TakeLine(std::string_view line);
};

} // namespace rotator
