#pragma once
// WSJT-X's UDP network messages, as its NetworkMessage.hpp documents them:
// a big-endian QDataStream layout, a header of the magic 0xadbccbda, the
// schema number and the message type, then the unique id of the sending
// instance and the fields of that type. Schemas 2 (Qt 5.2 stream) and 3
// (Qt 5.4 stream) lay out every field read here alike. Fields a newer
// WSJT-X appends after the last one known here are ignored; fields that an
// older WSJT-X did not send yet are optional (std::optional) where the
// document marks them as later additions.
//
// Written by hand rather than read through QDataStream: the decoder stays
// free of Qt, so it runs under the fuzzer, and every length that arrives from
// the network is checked against the datagram's end before it is used.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace wsjtx {

constexpr std::uint32_t kMagic = 0xadbccbda;
constexpr std::uint32_t kOldestSchema = 2;
constexpr std::uint32_t kNewestSchema = 3;
// Where WSJT-X sends unless told otherwise; the listener binds to loopback.
constexpr const char* kDefaultHost = "127.0.0.1";
constexpr int kDefaultPort = 2237;
// The longest string field accepted: a logged contact's ADIF record is the
// longest thing WSJT-X sends, well under this. Anything longer is refused.
constexpr std::size_t kMaxField = 8192;
// The longest datagram read (WSJT-X's are a few hundred bytes).
constexpr std::size_t kMaxDatagram = 65536;

enum class MessageType : std::uint32_t {
    Heartbeat = 0,
    Status = 1,
    Decode = 2,
    Clear = 3,
    Reply = 4,
    QsoLogged = 5,
    Close = 6,
    Replay = 7,
    HaltTx = 8,
    FreeText = 9,
    WsprDecode = 10,
    Location = 11,
    LoggedAdif = 12,
    HighlightCallsign = 13,
};

// A utf8 field: a null string (length 0xffffffff) differs from an empty one.
struct Text {
    std::string value;
    bool null = false;
    bool operator==(const Text&) const = default;
    static Text Null() { return {{}, true}; }
};

// QTime: milliseconds since midnight; 0xffffffff is the null time.
struct Time {
    std::uint32_t msecs = 0xffffffff;
    bool IsNull() const { return msecs == 0xffffffff; }
    bool operator==(const Time&) const = default;
};

// QDateTime: a Julian day (QDate; the null date is the smallest qint64),
// a QTime and a Qt::TimeSpec (0 local, 1 UTC, 2 offset in seconds, 3 time zone).
struct DateTime {
    std::int64_t julianDay = INT64_MIN;
    Time time;
    std::uint8_t timeSpec = 1;
    std::int32_t offsetSeconds = 0;  // timeSpec 2, or the zone's own offset (timeSpec 3)
    std::string zone;                // timeSpec 3: the zone's IANA id, or a fixed offset's id
    // timeSpec 3 with a fixed offset ("OffsetFromUtc" on the wire): its id, offset,
    // name, abbreviation, country and comment follow, kept so it encodes as it came.
    struct FixedOffset {
        std::string name, abbreviation, comment;
        std::int32_t country = 0;
        bool operator==(const FixedOffset&) const = default;
    };
    std::optional<FixedOffset> fixedOffset;
    bool operator==(const DateTime&) const = default;
};

struct Heartbeat {
    std::optional<std::uint32_t> maxSchema;  // absent: schema 2 is the most
    Text version, revision;
    bool operator==(const Heartbeat&) const = default;
};

struct Status {
    std::uint64_t dialFrequency = 0;  // Hz
    Text mode, dxCall, report, txMode;
    bool txEnabled = false, transmitting = false, decoding = false;
    std::uint32_t rxDf = 0, txDf = 0;
    Text deCall, deGrid, dxGrid;
    // Later additions.
    std::optional<bool> txWatchdog;
    std::optional<Text> subMode;
    std::optional<bool> fastMode;
    std::optional<std::uint8_t> specialOperationMode;
    std::optional<std::uint32_t> frequencyTolerance, trPeriod;
    std::optional<Text> configurationName;
    bool operator==(const Status&) const = default;
};

struct Decode {
    bool isNew = true;
    Time time;
    std::int32_t snr = 0;
    double deltaTime = 0;  // seconds
    std::uint32_t deltaFrequency = 0;  // Hz
    Text mode, message;
    std::optional<bool> lowConfidence, offAir;
    bool operator==(const Decode&) const = default;
};

struct Clear {
    std::optional<std::uint8_t> window;  // only in a Clear sent to WSJT-X
    bool operator==(const Clear&) const = default;
};

// Sent to WSJT-X: answer this decode, as a double-click on it would. WSJT-X
// acts only if the fields describe exactly one of its own CQ or QRZ decodes.
struct Reply {
    Time time;
    std::int32_t snr = 0;
    double deltaTime = 0;
    std::uint32_t deltaFrequency = 0;
    Text mode, message;
    bool lowConfidence = false;
    std::uint8_t modifiers = 0;  // keyboard modifiers as if held: 0x02 Shift, 0x04 Ctrl, 0x08 Alt
    bool operator==(const Reply&) const = default;
};

struct QsoLogged {
    DateTime timeOff;
    Text dxCall, dxGrid;
    std::uint64_t txFrequency = 0;  // Hz
    Text mode, reportSent, reportReceived, txPower, comments, name;
    // Later additions.
    std::optional<DateTime> timeOn;
    std::optional<Text> operatorCall, myCall, myGrid, exchangeSent, exchangeReceived;
    bool operator==(const QsoLogged&) const = default;
};

struct Close {
    bool operator==(const Close&) const = default;
};

// The logged contact as one ADIF record with a header.
struct LoggedAdif {
    Text adif;
    bool operator==(const LoggedAdif&) const = default;
};

// QColor as QDataStream writes it: its colour model (0 invalid, 1 RGB), then alpha,
// red, green, blue and a pad, 16 bits each (a channel of 8 bits times 0x101).
struct Color {
    std::int8_t model = 0;  // 0 invalid, 1 RGB
    std::uint16_t alpha = 0xffff, red = 0, green = 0, blue = 0, pad = 0;
    bool operator==(const Color&) const = default;
    static Color Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return {1, 0xffff, std::uint16_t(r * 0x101), std::uint16_t(g * 0x101), std::uint16_t(b * 0x101), 0}; }
    static Color Invalid() { return {}; }
};

// Sent to WSJT-X: colour a call wherever it appears in the Band Activity
// window (the last decode only, or all of them); an invalid colour clears it.
struct HighlightCallsign {
    Text call;
    Color background, foreground;
    bool highlightLast = false;
    bool operator==(const HighlightCallsign&) const = default;
};

// A well-formed message of a type this program does not use (Replay,
// WSPR decodes, a newer type): its header only.
struct Other {
    bool operator==(const Other&) const = default;
};

using Payload = std::variant<Other, Heartbeat, Status, Decode, Clear, Reply, QsoLogged, Close, LoggedAdif, HighlightCallsign>;

struct Message {
    std::uint32_t schema = kNewestSchema;
    std::uint32_t type = 0;  // MessageType's number, or a newer one's
    Text id;                 // the sending instance's unique key, "WSJT-X" by default
    Payload payload;
    bool operator==(const Message&) const = default;
};

enum class Fault {
    None,
    Short,          // ends inside the header
    WrongMagic,
    UnknownSchema,  // a schema other than 2 and 3
    Overrun,        // a field, or a length, runs past the end
    FieldTooLong,   // a string field longer than kMaxField
    TooLong,        // a datagram longer than kMaxDatagram
};

struct Decoded {
    Fault fault = Fault::None;
    Message message;  // meaningful when fault is None
};

Decoded DecodeDatagram(std::string_view bytes);

// The datagram for a message, in its schema; for every payload kind, so the
// tests build their datagrams with it. Optional fields absent are not written,
// so an absent one must not come before a present one.
std::string EncodeDatagram(const Message& message);

// The Reply to a Decode, for the instance that sent it.
Message ReplyTo(const Text& id, std::uint32_t schema, const Decode& decode);

// The highlight of `call` in that instance's window; invalid colours clear it.
Message HighlightOf(const Text& id, std::uint32_t schema, const std::string& call, Color background, Color foreground);

// English names of the faults, for the log; the window has its own words.
const char* FaultName(Fault fault);

} // namespace wsjtx
