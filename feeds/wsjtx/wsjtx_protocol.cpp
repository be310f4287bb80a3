/*
 * Translates between datagram bytes and Message values, keeping no state between calls.
 * DecodeDatagram checks the size, magic and schema, then picks a reader by message type; the
 * readers pull fields through one Reader, whose position and first fault they share, and the fault
 * is examined at the end. EncodeDatagram goes the other way, appending to a Writer. Nothing on the
 * wire names a field, so the order of statements is the layout: a change to a reader needs the
 * same change in EncodeDatagram.
 */
#include "wsjtx_protocol.h"

#include <bit>
#include <cstring>
#include <type_traits>

namespace wsjtx {

namespace {
// A QTimeZone of a fixed offset streams this word before its fields.
constexpr std::string_view kFixedOffsetZone = "OffsetFromUtc";

// Reads big-endian fields from the datagram; the first fault sticks and every
// later read gives a zero value, so a decoder reads straight through and
// looks at the fault once.
class Reader {
public:
    // Keeps a view, not a copy, so the bytes must outlive the Reader; the strings it returns are
    // copies.
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    Fault fault() const { return fault_; }
    bool AtEnd() const { return pos_ >= bytes_.size(); }

    template <typename T>
    T Integer()
    {
        // Take() has already moved pos_ past the field, so the bytes are read from behind it. 00
        // 00 08 BD gives 2237.
        static_assert(std::is_integral_v<T>);
        if (!Take(sizeof(T)))
            return 0;
        // Built up unsigned and converted last, so the sign comes from the top bit: FF FF FF F4
        // read as int32 is -12.
        std::make_unsigned_t<T> value = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            value = static_cast<std::make_unsigned_t<T>>((value << 8) | static_cast<unsigned char>(bytes_[pos_ - sizeof(T) + i]));
        return static_cast<T>(value);
    }

    // Any nonzero byte is true, so a 2 on the wire is encoded again as 1.
    bool Bool() { return Integer<std::uint8_t>() != 0; }
    double Double() { return std::bit_cast<double>(Integer<std::uint64_t>()); }

    Text Utf8()
    {
        const std::uint32_t length = Integer<std::uint32_t>();
        if (fault_ != Fault::None)
            return {};
        // Tested before the limit, or the null marker would be taken for a length of 4294967295
        // and refused.
        if (length == 0xffffffff)
            return Text::Null();
        // Both cases are refused; the remaining bytes decide the name. A length of 9000 with 100
        // bytes left is Overrun, with 20000 left FieldTooLong. The subtraction cannot wrap, since
        // Take() keeps pos_ within the datagram.
        if (length > kMaxField) {
            Fail(length > bytes_.size() - pos_ ? Fault::Overrun : Fault::FieldTooLong);
            return {};
        }
        if (!Take(length))
            return {};
        // Length 0 arrives here and gives an empty Text that is not null.
        return {std::string(bytes_.substr(pos_ - length, length)), false};
    }

    // A QString (UTF-16, length in bytes), as in a QTimeZone: kept only when
    // it is plain ASCII, which every IANA zone id is.
    std::string Utf16()
    {
        // Null and empty strings both come back as "", unlike in Utf8().
        const std::uint32_t length = Integer<std::uint32_t>();
        if (fault_ != Fault::None || length == 0xffffffff)
            return {};
        if (length > kMaxField) {
            Fail(length > bytes_.size() - pos_ ? Fault::Overrun : Fault::FieldTooLong);
            return {};
        }
        if (!Take(length))
            return {};
        std::string out;
        // Steps through two-byte units; the bound i + 1 < pos_ leaves out an odd last byte, so a
        // length of 5 gives two characters.
        for (std::size_t i = pos_ - length; i + 1 < pos_; i += 2) {
            const unsigned high = static_cast<unsigned char>(bytes_[i]), low = static_cast<unsigned char>(bytes_[i + 1]);
            out.push_back(high == 0 && low >= 0x20 && low < 0x7f ? static_cast<char>(low) : '?');
        }
        return out;
    }

    Time QTime() { return {Integer<std::uint32_t>()}; }

    DateTime QDateTime()
    {
        DateTime out;
        out.julianDay = Integer<std::int64_t>();
        out.time = QTime();
        out.timeSpec = Integer<std::uint8_t>();
        // Only specs 2 and 3 have anything after this byte; for other values the next field starts
        // at once.
        if (out.timeSpec == 2) {
            out.offsetSeconds = Integer<std::int32_t>();
        } else if (out.timeSpec == 3) {
            // QTimeZone: its id, or for a fixed offset the word "OffsetFromUtc"
            // and id, offset, name, abbreviation, country and comment.
            out.zone = Utf16();
            // The first string is either the zone id itself, such as "Europe/Lisbon", or the
            // marker word. After the marker the real id follows and replaces it in zone;
            // fixedOffset being set then tells the Writer to put the marker back.
            if (out.zone == kFixedOffsetZone) {
                DateTime::FixedOffset fixed;
                out.zone = Utf16();
                out.offsetSeconds = Integer<std::int32_t>();
                fixed.name = Utf16();
                fixed.abbreviation = Utf16();
                fixed.country = Integer<std::int32_t>();
                fixed.comment = Utf16();
                out.fixedOffset = std::move(fixed);
            }
        }
        return out;
    }

    // The first fault is the cause and later ones mere consequences, so it is not overwritten.
    void Fail(Fault fault)
    {
        if (fault_ == Fault::None)
            fault_ = fault;
    }

private:
    // Every read passes through here. Comparing with the bytes left, rather than adding n to pos_,
    // cannot overflow and keeps pos_ at or below the size. On failure pos_ stays where it was.
    bool Take(std::size_t n)
    {
        if (fault_ != Fault::None)
            return false;
        if (n > bytes_.size() - pos_) {
            Fail(Fault::Overrun);
            return false;
        }
        pos_ += n;
        return true;
    }

    std::string_view bytes_;
    std::size_t pos_ = 0;
    Fault fault_ = Fault::None;
};

// An optional later field: read when the datagram goes on.
template <typename Read>
auto Later(Reader& in, Read read) -> std::optional<decltype(read())>
{
    // At the end pos_ no longer moves, so once one field is absent all later ones are too. A field
    // cut short is different: with one byte left of a four-byte number, read() sets Overrun.
    if (in.AtEnd() || in.fault() != Fault::None)
        return std::nullopt;
    return read();
}

// The plain reads are required, and a datagram ending among them is an Overrun. From txWatchdog
// on, ending between two fields is valid and leaves the rest absent.
Status ReadStatus(Reader& in)
{
    Status s;
    s.dialFrequency = in.Integer<std::uint64_t>();
    s.mode = in.Utf8();
    s.dxCall = in.Utf8();
    s.report = in.Utf8();
    s.txMode = in.Utf8();
    s.txEnabled = in.Bool();
    s.transmitting = in.Bool();
    s.decoding = in.Bool();
    s.rxDf = in.Integer<std::uint32_t>();
    s.txDf = in.Integer<std::uint32_t>();
    s.deCall = in.Utf8();
    s.deGrid = in.Utf8();
    s.dxGrid = in.Utf8();
    s.txWatchdog = Later(in, [&] { return in.Bool(); });
    s.subMode = Later(in, [&] { return in.Utf8(); });
    s.fastMode = Later(in, [&] { return in.Bool(); });
    s.specialOperationMode = Later(in, [&] { return in.Integer<std::uint8_t>(); });
    s.frequencyTolerance = Later(in, [&] { return in.Integer<std::uint32_t>(); });
    s.trPeriod = Later(in, [&] { return in.Integer<std::uint32_t>(); });
    s.configurationName = Later(in, [&] { return in.Utf8(); });
    return s;
}

// Ending right after the message text is valid: lowConfidence and offAir are then absent, which is
// kept distinct from false.
Decode ReadDecode(Reader& in)
{
    Decode d;
    d.isNew = in.Bool();
    d.time = in.QTime();
    d.snr = in.Integer<std::int32_t>();
    d.deltaTime = in.Double();
    d.deltaFrequency = in.Integer<std::uint32_t>();
    d.mode = in.Utf8();
    d.message = in.Utf8();
    d.lowConfidence = Later(in, [&] { return in.Bool(); });
    d.offAir = Later(in, [&] { return in.Bool(); });
    return d;
}

Reply ReadReply(Reader& in)
{
    Reply r;
    r.time = in.QTime();
    r.snr = in.Integer<std::int32_t>();
    r.deltaTime = in.Double();
    r.deltaFrequency = in.Integer<std::uint32_t>();
    r.mode = in.Utf8();
    r.message = in.Utf8();
    // Required here, though optional in a Decode. A missing modifiers byte reads as 0, and
    // encoding the result writes that byte out.
    r.lowConfidence = in.Bool();
    r.modifiers = Later(in, [&] { return in.Integer<std::uint8_t>(); }).value_or(0);
    return r;
}

// Always 11 bytes, one for the model and five pairs, even for an invalid colour. The pad must be
// read too, or the next colour would start two bytes early.
Color ReadColor(Reader& in)
{
    Color c;
    c.model = in.Integer<std::int8_t>();
    c.alpha = in.Integer<std::uint16_t>();
    c.red = in.Integer<std::uint16_t>();
    c.green = in.Integer<std::uint16_t>();
    c.blue = in.Integer<std::uint16_t>();
    c.pad = in.Integer<std::uint16_t>();
    return c;
}

QsoLogged ReadQsoLogged(Reader& in)
{
    QsoLogged q;
    // Varies in length: 13 bytes for local time or UTC, 17 with an offset in seconds, more with a
    // zone. A wrong branch in QDateTime() would therefore shift every field after it.
    q.timeOff = in.QDateTime();
    q.dxCall = in.Utf8();
    q.dxGrid = in.Utf8();
    q.txFrequency = in.Integer<std::uint64_t>();
    q.mode = in.Utf8();
    q.reportSent = in.Utf8();
    q.reportReceived = in.Utf8();
    q.txPower = in.Utf8();
    q.comments = in.Utf8();
    q.name = in.Utf8();
    q.timeOn = Later(in, [&] { return in.QDateTime(); });
    q.operatorCall = Later(in, [&] { return in.Utf8(); });
    q.myCall = Later(in, [&] { return in.Utf8(); });
    q.myGrid = Later(in, [&] { return in.Utf8(); });
    q.exchangeSent = Later(in, [&] { return in.Utf8(); });
    q.exchangeReceived = Later(in, [&] { return in.Utf8(); });
    return q;
}

// Appends fields in the form Reader expects. It sets no length limit of its own; callers keep
// strings within kMaxField, as DecodeDatagram refuses longer ones.
class Writer {
public:
    // The argument's type sets the width on the wire, so changing the type of a struct's field
    // changes the layout.
    template <typename T>
    void Integer(T value)
    {
        // Highest byte first: -12 as int32 goes out as FF FF FF F4. The shift is a signed int
        // because the loop ends by going below zero; for a single byte it runs 0, then -8.
        const auto u = static_cast<std::make_unsigned_t<T>>(value);
        for (int shift = 8 * (sizeof(T) - 1); shift >= 0; shift -= 8)
            out_.push_back(static_cast<char>((u >> shift) & 0xff));
    }
    void Bool(bool value) { Integer<std::uint8_t>(value ? 1 : 0); }
    void Double(double value) { Integer(std::bit_cast<std::uint64_t>(value)); }
    void Utf8(const Text& text)
    {
        // Null is the marker alone, and value is ignored; an empty text writes length 0 instead.
        if (text.null) {
            Integer<std::uint32_t>(0xffffffff);
            return;
        }
        Integer(static_cast<std::uint32_t>(text.value.size()));
        out_ += text.value;
    }
    // The length counts bytes, not characters: "OffsetFromUtc" has 13 characters and writes 26.
    // Input must be ASCII, because each char becomes the low byte of a unit whose high byte is
    // zero.
    void Utf16(std::string_view ascii)
    {
        Integer(static_cast<std::uint32_t>(2 * ascii.size()));
        for (char c : ascii) {
            out_.push_back('\0');
            out_.push_back(c);
        }
    }
    void QTime(Time time) { Integer(time.msecs); }
    void QDateTime(const DateTime& t)
    {
        Integer(t.julianDay);
        QTime(t.time);
        Integer(t.timeSpec);
        // For spec 3 the presence of fixedOffset decides the form; without it only the zone id is
        // written and offsetSeconds stays off the wire.
        if (t.timeSpec == 2)
            Integer(t.offsetSeconds);
        else if (t.timeSpec == 3 && t.fixedOffset) {
            Utf16(kFixedOffsetZone);
            Utf16(t.zone);
            Integer(t.offsetSeconds);
            Utf16(t.fixedOffset->name);
            Utf16(t.fixedOffset->abbreviation);
            Integer(t.fixedOffset->country);
            Utf16(t.fixedOffset->comment);
        } else if (t.timeSpec == 3)
            Utf16(t.zone);
    }
    // An absent field leaves no gap. With txWatchdog absent but fastMode present in a Status, the
    // fastMode byte would be read back as txWatchdog.
    template <typename T, typename Write>
    void Later(const std::optional<T>& value, Write write)
    {
        if (value)
            write(*value);
    }
    // Moves the buffer out, so it is the last call on a Writer.
    std::string Take() { return std::move(out_); }

private:
    std::string out_;
};

// The payload decides the number, not message.type, so the two cannot disagree on the wire: a
// Decode payload goes out as 2 whatever type says. Only Other uses the stored number, which is how
// the listener sends a Replay, type 7. A new alternative in Payload does not compile until it has
// an overload here.
std::uint32_t TypeOf(const Message& message)
{
    struct {
        std::uint32_t type;
        std::uint32_t operator()(const Other&) const { return type; }
        std::uint32_t operator()(const Heartbeat&) const { return std::uint32_t(MessageType::Heartbeat); }
        std::uint32_t operator()(const Status&) const { return std::uint32_t(MessageType::Status); }
        std::uint32_t operator()(const Decode&) const { return std::uint32_t(MessageType::Decode); }
        std::uint32_t operator()(const Clear&) const { return std::uint32_t(MessageType::Clear); }
        std::uint32_t operator()(const Reply&) const { return std::uint32_t(MessageType::Reply); }
        std::uint32_t operator()(const QsoLogged&) const { return std::uint32_t(MessageType::QsoLogged); }
        std::uint32_t operator()(const Close&) const { return std::uint32_t(MessageType::Close); }
        std::uint32_t operator()(const LoggedAdif&) const { return std::uint32_t(MessageType::LoggedAdif); }
        std::uint32_t operator()(const HighlightCallsign&) const { return std::uint32_t(MessageType::HighlightCallsign); }
    } visitor{message.type};
    return std::visit(visitor, message.payload);
}

} // namespace

Decoded DecodeDatagram(std::string_view bytes)
{
    Decoded out;
    if (bytes.size() > kMaxDatagram) {
        out.fault = Fault::TooLong;
        return out;
    }
    // The magic, schema and type take four bytes each. With at least four bytes a wrong magic is
    // named first; three bytes, or eight that start with the right magic, are Short.
    if (bytes.size() < 12) {
        out.fault = bytes.size() >= 4 && Reader(bytes).Integer<std::uint32_t>() != kMagic ? Fault::WrongMagic : Fault::Short;
        return out;
    }
    Reader in(bytes);
    if (in.Integer<std::uint32_t>() != kMagic) {
        out.fault = Fault::WrongMagic;
        return out;
    }
    Message& m = out.message;
    m.schema = in.Integer<std::uint32_t>();
    // Refused before anything beyond the schema is read, since the layout is known only for this
    // range.
    if (m.schema < kOldestSchema || m.schema > kNewestSchema) {
        out.fault = Fault::UnknownSchema;
        return out;
    }
    m.type = in.Integer<std::uint32_t>();
    // If the id is faulty the switch still runs; its reads give zero values and the fault is
    // picked up at the end.
    m.id = in.Utf8();
    switch (static_cast<MessageType>(m.type)) {
    case MessageType::Heartbeat: {
        Heartbeat h;
        // The maximum schema came with schema 3; without it, 2 is the most.
        h.maxSchema = Later(in, [&] { return in.Integer<std::uint32_t>(); });
        // Version and revision are looked for only after a maximum schema. Where missing they
        // become empty rather than null.
        if (h.maxSchema) {
            h.version = Later(in, [&] { return in.Utf8(); }).value_or(Text{});
            h.revision = Later(in, [&] { return in.Utf8(); }).value_or(Text{});
        }
        m.payload = h;
        break;
    }
    case MessageType::Status:
        m.payload = ReadStatus(in);
        break;
    case MessageType::Decode:
        m.payload = ReadDecode(in);
        break;
    case MessageType::Clear:
        m.payload = Clear{Later(in, [&] { return in.Integer<std::uint8_t>(); })};
        break;
    case MessageType::Reply:
        m.payload = ReadReply(in);
        break;
    case MessageType::QsoLogged:
        m.payload = ReadQsoLogged(in);
        break;
    case MessageType::Close:
        m.payload = Close{};
        break;
    case MessageType::LoggedAdif:
        m.payload = LoggedAdif{in.Utf8()};
        break;
    case MessageType::HighlightCallsign: {
        HighlightCallsign h;
        h.call = in.Utf8();
        h.background = ReadColor(in);
        h.foreground = ReadColor(in);
        h.highlightLast = in.Bool();
        m.payload = h;
        break;
    }
    // Known but unused types such as Replay and unknown numbers both end here. The number stays in
    // m.type, and the unread fields are no fault.
    default:
        m.payload = Other{};
        break;
    }
    // The one check for all the reads above. Bytes left over do not count, but after a fault the
    // message may be half filled, so callers look at the fault first.
    out.fault = in.fault();
    return out;
}

std::string EncodeDatagram(const Message& message)
{
    Writer out;
    out.Integer(kMagic);
    out.Integer(message.schema);
    out.Integer(TypeOf(message));
    out.Utf8(message.id);
    // These adapt Writer's methods for Later(); the parameter types of u8 and u32 also fix the
    // width written.
    const auto utf8 = [&](const Text& t) { out.Utf8(t); };
    const auto boolean = [&](bool b) { out.Bool(b); };
    const auto u8 = [&](std::uint8_t v) { out.Integer(v); };
    const auto u32 = [&](std::uint32_t v) { out.Integer(v); };
    // Other and Close match no branch, so their datagrams are the header alone.
    if (const auto* h = std::get_if<Heartbeat>(&message.payload)) {
        // Without maxSchema, version and revision are dropped even if set, because a reader would
        // take their first bytes for the schema.
        if (h->maxSchema) {
            out.Integer(*h->maxSchema);
            out.Utf8(h->version);
            out.Utf8(h->revision);
        }
    } else if (const auto* s = std::get_if<Status>(&message.payload)) {
        out.Integer(s->dialFrequency);
        // The order in these braces is the wire order, here and in the loops below; sorting the
        // list would change the format.
        for (const Text* t : {&s->mode, &s->dxCall, &s->report, &s->txMode})
            out.Utf8(*t);
        out.Bool(s->txEnabled);
        out.Bool(s->transmitting);
        out.Bool(s->decoding);
        out.Integer(s->rxDf);
        out.Integer(s->txDf);
        for (const Text* t : {&s->deCall, &s->deGrid, &s->dxGrid})
            out.Utf8(*t);
        out.Later(s->txWatchdog, boolean);
        out.Later(s->subMode, utf8);
        out.Later(s->fastMode, boolean);
        out.Later(s->specialOperationMode, u8);
        out.Later(s->frequencyTolerance, u32);
        out.Later(s->trPeriod, u32);
        out.Later(s->configurationName, utf8);
    } else if (const auto* d = std::get_if<Decode>(&message.payload)) {
        out.Bool(d->isNew);
        out.QTime(d->time);
        out.Integer(d->snr);
        out.Double(d->deltaTime);
        out.Integer(d->deltaFrequency);
        out.Utf8(d->mode);
        out.Utf8(d->message);
        out.Later(d->lowConfidence, boolean);
        out.Later(d->offAir, boolean);
    } else if (const auto* c = std::get_if<Clear>(&message.payload)) {
        out.Later(c->window, u8);
    } else if (const auto* r = std::get_if<Reply>(&message.payload)) {
        out.QTime(r->time);
        out.Integer(r->snr);
        out.Double(r->deltaTime);
        out.Integer(r->deltaFrequency);
        out.Utf8(r->mode);
        out.Utf8(r->message);
        out.Bool(r->lowConfidence);
        // Written even when 0, unlike the optional fields.
        out.Integer(r->modifiers);
    } else if (const auto* q = std::get_if<QsoLogged>(&message.payload)) {
        out.QDateTime(q->timeOff);
        out.Utf8(q->dxCall);
        out.Utf8(q->dxGrid);
        out.Integer(q->txFrequency);
        for (const Text* t : {&q->mode, &q->reportSent, &q->reportReceived, &q->txPower, &q->comments, &q->name})
            out.Utf8(*t);
        out.Later(q->timeOn, [&](const DateTime& t) { out.QDateTime(t); });
        for (const auto* t : {&q->operatorCall, &q->myCall, &q->myGrid, &q->exchangeSent, &q->exchangeReceived})
            out.Later(*t, utf8);
    } else if (const auto* a = std::get_if<LoggedAdif>(&message.payload)) {
        out.Utf8(a->adif);
    } else if (const auto* h = std::get_if<HighlightCallsign>(&message.payload)) {
        out.Utf8(h->call);
        // Background goes before foreground, as DecodeDatagram reads them; swapped, both would
        // still decode without a fault.
        for (const Color* c : {&h->background, &h->foreground}) {
            out.Integer(c->model);
            for (std::uint16_t v : {c->alpha, c->red, c->green, c->blue, c->pad})
                out.Integer(v);
        }
        out.Bool(h->highlightLast);
    }
    return out.Take();
}

// Copies the values that identify the decode unchanged, since WSJT-X matches them against its own.
// An absent lowConfidence becomes false, because the Reply field is not optional, and modifiers
// stays 0, as if no key were held.
Message ReplyTo(const Text& id, std::uint32_t schema, const Decode& decode)
{
    Reply reply;
    reply.time = decode.time;
    reply.snr = decode.snr;
    reply.deltaTime = decode.deltaTime;
    reply.deltaFrequency = decode.deltaFrequency;
    reply.mode = decode.mode;
    reply.message = decode.message;
    reply.lowConfidence = decode.lowConfidence.value_or(false);
    return {schema, std::uint32_t(MessageType::Reply), id, reply};
}

Message HighlightOf(const Text& id, std::uint32_t schema, const std::string& call, Color background, Color foreground)
{
    // The inner braces make a non-null Text of the call. The final false is highlightLast, so the
    // colour is not limited to the last decode.
    HighlightCallsign h{{call}, background, foreground, false};
    return {schema, std::uint32_t(MessageType::HighlightCallsign), id, h};
}

const char* FaultName(Fault fault)
{
    // There is no default case, so a compiler can warn when a new Fault lacks a name; "?" covers
    // values outside the enum. The results are string literals and need no freeing.
    switch (fault) {
    case Fault::None: return "none";
    case Fault::Short: return "short datagram";
    case Fault::WrongMagic: return "wrong magic number";
    case Fault::UnknownSchema: return "unknown schema";
    case Fault::Overrun: return "field runs past the end";
    case Fault::FieldTooLong: return "field too long";
    case Fault::TooLong: return "datagram too long";
    }
    return "?";
}

} // namespace wsjtx
