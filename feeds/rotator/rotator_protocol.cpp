/*
 * Writes rotator commands as text lines and turns the daemon's lines back into replies.
 * Conversation::Send queues each command as it encodes it, and TakeLine matches an incoming line
 * to the front of that queue, so replies must come in sending order. A get collects two number
 * lines before it yields a position; the other kinds end with a single report line. Angles pass
 * through Decimal on the way out and SaneAngle on the way in.
 */
#include "rotator_protocol.h"

#include "linefields.h"

#include <array>
#include <cmath>

// Marks the Portuguese meanings for lupdate without pulling Qt into this file.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace rotator {

namespace {
// Hamlib's enum rig_errcode_e, in its order (rig.h).
constexpr std::array<ErrorName, 21> kErrors{{
    {"RIG_OK", QT_TRANSLATE_NOOP("rotator", "sem erro")},
    {"RIG_EINVAL", QT_TRANSLATE_NOOP("rotator", "parâmetro inválido")},
    {"RIG_ECONF", QT_TRANSLATE_NOOP("rotator", "configuração inválida")},
    {"RIG_ENOMEM", QT_TRANSLATE_NOOP("rotator", "falta de memória")},
    {"RIG_ENIMPL", QT_TRANSLATE_NOOP("rotator", "função não implementada")},
    {"RIG_ETIMEOUT", QT_TRANSLATE_NOOP("rotator", "tempo de comunicação esgotado")},
    {"RIG_EIO", QT_TRANSLATE_NOOP("rotator", "erro de entrada/saída")},
    {"RIG_EINTERNAL", QT_TRANSLATE_NOOP("rotator", "erro interno do Hamlib")},
    {"RIG_EPROTO", QT_TRANSLATE_NOOP("rotator", "erro de protocolo")},
    {"RIG_ERJCTED", QT_TRANSLATE_NOOP("rotator", "comando rejeitado pelo rotor")},
    {"RIG_ETRUNC", QT_TRANSLATE_NOOP("rotator", "comando executado, mas com argumento truncado")},
    {"RIG_ENAVAIL", QT_TRANSLATE_NOOP("rotator", "função não disponível")},
    {"RIG_ENTARGET", QT_TRANSLATE_NOOP("rotator", "VFO não endereçável")},
    {"RIG_BUSERROR", QT_TRANSLATE_NOOP("rotator", "erro de comunicação no barramento")},
    {"RIG_BUSBUSY", QT_TRANSLATE_NOOP("rotator", "colisão no barramento")},
    {"RIG_EARG", QT_TRANSLATE_NOOP("rotator", "argumento ou ponteiro inválido")},
    {"RIG_EVFO", QT_TRANSLATE_NOOP("rotator", "VFO inválido")},
    {"RIG_EDOM", QT_TRANSLATE_NOOP("rotator", "argumento fora do domínio da função")},
    {"RIG_EDEPRECATED", QT_TRANSLATE_NOOP("rotator", "função obsoleta")},
    {"RIG_ESECURITY", QT_TRANSLATE_NOOP("rotator", "erro de segurança")},
    {"RIG_EPOWER", QT_TRANSLATE_NOOP("rotator", "rotor desligado")},
}};

// NaN fails the comparison and is refused. Zero does not count as subnormal and passes, while
// 1e-320 lies within the range but is refused.
bool SaneAngle(double degrees)
{
    return degrees >= kMinAngle && degrees <= kMaxAngle && std::fpclassify(degrees) != FP_SUBNORMAL;
}

// A daemon's line as it may be shown: cut to 40 bytes, control bytes as '?'.
std::string Shown(std::string_view line)
{
    std::string text(line.substr(0, 40));
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return text;
}

using linefields::Number;
using linefields::Trimmed;

// "RPRT n" gives n; any other line gives nothing.
std::optional<int> ReportCode(std::string_view line)
{
    line = Trimmed(line);
    // The prefix includes the space, so the bare word without a number does not match.
    constexpr std::string_view prefix = "RPRT ";
    if (line.substr(0, prefix.size()) != prefix)
        return std::nullopt;
    return Number<int>(line.substr(prefix.size()));
}

std::string Decimal(double value)
{
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, 2);
    std::string text(buffer.data(), result.ptr);
    // 30.00 becomes 30 and 12.50 becomes 12.5; looking for the point first protects the zeros of a
    // whole number. -0.001 is rounded to -0.00, shrinks to -0 and is sent as 0.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return text == "-0" ? "0" : text;
}
} // namespace

Command SetPosition(double azimuth, double elevation) { return {CommandKind::SetPosition, azimuth, elevation}; }
Command GetPosition() { return {CommandKind::GetPosition}; }
Command Stop() { return {CommandKind::Stop}; }
Command Park() { return {CommandKind::Park}; }

std::string Encode(const Command& command)
{
    switch (command.kind) {
    case CommandKind::SetPosition:
        return "P " + Decimal(command.azimuth) + ' ' + Decimal(command.elevation) + '\n';
    case CommandKind::GetPosition:
        return "p\n";
    case CommandKind::Stop:
        return "S\n";
    case CommandKind::Park:
        return "K\n";
    }
    return {};
}

ErrorName HamlibError(int code, Device device)
{
    if (device == Device::Rig && code == -9)
        return {kErrors[9].name, QT_TRANSLATE_NOOP("rotator", "comando rejeitado pelo rádio")};
    if (device == Device::Rig && code == -20)
        return {kErrors[20].name, QT_TRANSLATE_NOOP("rotator", "rádio desligado")};
    // The table is indexed by the negated code: -1 gives entry 1 and -20 the last of the 21. -21
    // and positive numbers fall through to the unknown entry.
    if (code <= 0 && code > -static_cast<int>(kErrors.size()))
        return kErrors[static_cast<std::size_t>(-code)];
    return {"", QT_TRANSLATE_NOOP("rotator", "erro desconhecido")};
}

std::string Conversation::Send(const Command& command)
{
    waiting_.push_back(command);
    return Encode(command);
}

std::optional<Reply> Conversation::TakeLine(std::string_view line)
{
    const std::optional<int> code = ReportCode(line);
    const bool wasAfterValues = afterValues_;
    // The flag lives for one line, so a RPRT 0 that comes any later is judged as an ordinary
    // answer.
    afterValues_ = false;
    // Some daemons close a get's values with "RPRT 0". Where no set, stop or park
    // waits for it, it can only be that: it ends the get already answered.
    if (code == 0 && wasAfterValues && (waiting_.empty() || waiting_.front().kind == CommandKind::GetPosition))
        return std::nullopt;

    Reply reply;
    // With no command to name, the reply keeps its default Command, which is a get.
    if (waiting_.empty()) {
        reply.kind = ReplyKind::Garbage;
    } else {
        reply.command = waiting_.front();
        // Tested before the kinds because an error can answer any command, even a get that has
        // already given its first value; that value is dropped so that it cannot pair with one
        // from the next get.
        if (code && *code != 0) {
            reply.kind = ReplyKind::DaemonError;
            reply.code = *code;
            values_.clear();
        } else if (reply.command.kind != CommandKind::GetPosition) {
            if (code != 0)
                reply.kind = ReplyKind::Garbage;
        } else if (!code && Number<double>(line)) {
            values_.emplace_back(Trimmed(line));
            // The first value returns without removing the get, which stays at the front until the
            // second arrives: 30.0 is held, then 12.5 completes azimuth 30 and elevation 12.5.
            if (values_.size() < 2)
                return std::nullopt;
            reply.azimuth = *Number<double>(values_[0]);
            reply.elevation = *Number<double>(values_[1]);
            if (SaneAngle(reply.azimuth) && SaneAngle(reply.elevation)) {
                reply.kind = ReplyKind::Position;
                afterValues_ = true;
            } else {
                reply.kind = ReplyKind::Garbage;  // the absurd value, never shown as a heading
                // With 1000 and 10 the azimuth is out of range, so index 0 is shown; with 10 and
                // 1000 it is index 1.
                reply.line = Shown(values_[SaneAngle(reply.azimuth) ? 1 : 0]);
                reply.azimuth = reply.elevation = 0;
            }
            values_.clear();
        } else {
            reply.kind = ReplyKind::Garbage;
            values_.clear();
        }
        // Success, error and garbage alike use up one command; a half-answered get has already
        // returned above and keeps its place.
        waiting_.pop_front();
    }
    // A line already set above, the absurd angle, is kept; otherwise the line just received is
    // shown.
    if (reply.kind == ReplyKind::Garbage && reply.line.empty())
        reply.line = Shown(Trimmed(line));
    return reply;
}

} // namespace rotator
