// WSJT-X's network messages: datagrams spelled out field by field from the
// protocol's documentation, decoded; every kind encoded and decoded back;
// short, corrupt and overrunning datagrams refused with the right fault.

#include "wsjtx_protocol.h"

#include <QtTest>

#include <string>

using namespace wsjtx;

namespace {

// Bytes from hex digits; spaces and '|' only separate fields for the reader.
std::string Hex(std::string_view digits)
{
    std::string out;
    int high = -1;
    for (char c : digits) {
        const int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (v < 0)
            continue;
        if (high < 0) {
            high = v;
        } else {
            out.push_back(static_cast<char>(high * 16 + v));
            high = -1;
        }
    }
    return out;
}

// "WSJT-X" as a utf8 field.
constexpr std::string_view kId = "00000006 57534a542d58";

std::string BigEndian32(std::uint32_t v)
{
    std::string out;
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((v >> shift) & 0xff));
    return out;
}

std::string Header(std::uint32_t schema, std::uint32_t type)
{
    return Hex("adbccbda") + BigEndian32(schema) + BigEndian32(type) + Hex(kId);
}

std::string Utf8(std::string_view s)
{
    return BigEndian32(static_cast<std::uint32_t>(s.size())) + std::string(s);
}

template <typename T>
T As(const Decoded& d)
{
    if (d.fault != Fault::None || !std::holds_alternative<T>(d.message.payload))
        qFatal("datagram not decoded as expected: %s", FaultName(d.fault));
    return std::get<T>(d.message.payload);
}

} // namespace

Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(wsjtx::Fault)

class TestWsjtxProtocol : public QObject {
    Q_OBJECT
private slots:
    void decodeInBothSchemas_data();
    void decodeInBothSchemas();
    void statusOldAndNew();
    void heartbeatClearCloseAdif();
    void qsoLogged();
    void timeZones_data();
    void timeZones();
    void replyFixture();
    void highlightFixture();
    void everyKindRoundTrips();
    void faults_data();
    void faults();
    void trailingFieldsIgnored();
};

void TestWsjtxProtocol::decodeInBothSchemas_data()
{
    QTest::addColumn<int>("schema");
    QTest::newRow("schema 2") << 2;
    QTest::newRow("schema 3") << 3;
}

void TestWsjtxProtocol::decodeInBothSchemas()
{
    QFETCH(int, schema);
    // New, 12:34:45, -12 dB, DT 0.2 s, DF 1234 Hz, "~", "CQ K1ABC FN42", low confidence no, off air no.
    const std::string bytes = Header(schema, 2) + Hex("01 02b2fe88 fffffff4 3fc999999999999a 000004d2") + Utf8("~") +
                              Utf8("CQ K1ABC FN42") + Hex("00 00");
    const Decoded d = DecodeDatagram(bytes);
    const Decode decode = As<Decode>(d);
    QCOMPARE(d.message.schema, std::uint32_t(schema));
    QCOMPARE(d.message.id.value, std::string("WSJT-X"));
    QVERIFY(decode.isNew);
    QCOMPARE(decode.time.msecs, 45285000u);
    QCOMPARE(decode.snr, -12);
    QCOMPARE(decode.deltaTime, 0.2);
    QCOMPARE(decode.deltaFrequency, 1234u);
    QCOMPARE(decode.mode.value, std::string("~"));
    QCOMPARE(decode.message.value, std::string("CQ K1ABC FN42"));
    QCOMPARE(decode.lowConfidence, std::optional<bool>(false));
    QCOMPARE(EncodeDatagram(d.message), bytes);
}

void TestWsjtxProtocol::statusOldAndNew()
{
    // 14.074 MHz, FT8, DX K1ABC, report -10, tx FT8, tx on, not sending, decoding, DFs, DE/DX calls and grids.
    const std::string common = Header(3, 1) + Hex("0000000000d6c090") + Utf8("FT8") + Utf8("K1ABC") + Utf8("-10") +
                               Utf8("FT8") + Hex("01 00 01 000005dc 000005dc") + Utf8("PY2XYZ") + Utf8("GG66") +
                               Utf8("FN42");
    // An older WSJT-X ends there.
    const Status old = As<Status>(DecodeDatagram(common));
    QCOMPARE(old.dialFrequency, 14074000u);
    QCOMPARE(old.dxCall.value, std::string("K1ABC"));
    QCOMPARE(old.deCall.value, std::string("PY2XYZ"));
    QCOMPARE(old.deGrid.value, std::string("GG66"));
    QCOMPARE(old.dxGrid.value, std::string("FN42"));
    QVERIFY(old.txEnabled && !old.transmitting && old.decoding);
    QVERIFY(!old.txWatchdog && !old.configurationName);

    // A current one adds watchdog, sub-mode (null), fast mode, special mode, tolerance (n/a), T/R period, configuration.
    const std::string current = common + Hex("00 ffffffff 00 05 ffffffff 0000000f") + Utf8("Default");
    const Status now = As<Status>(DecodeDatagram(current));
    QCOMPARE(now.subMode, std::optional<Text>(Text::Null()));
    QCOMPARE(now.specialOperationMode, std::optional<std::uint8_t>(5));
    QCOMPARE(now.frequencyTolerance, std::optional<std::uint32_t>(0xffffffff));
    QCOMPARE(now.trPeriod, std::optional<std::uint32_t>(15));
    QCOMPARE(now.configurationName->value, std::string("Default"));
    QCOMPARE(EncodeDatagram(DecodeDatagram(current).message), current);
}

void TestWsjtxProtocol::heartbeatClearCloseAdif()
{
    const Heartbeat h = As<Heartbeat>(DecodeDatagram(Header(3, 0) + Hex("00000003") + Utf8("2.6.1") + Utf8("")));
    QCOMPARE(h.maxSchema, std::optional<std::uint32_t>(3));
    QCOMPARE(h.version.value, std::string("2.6.1"));
    // Before schema 3 a heartbeat had no maximum schema.
    QVERIFY(!As<Heartbeat>(DecodeDatagram(Header(2, 0))).maxSchema);

    QVERIFY(!As<Clear>(DecodeDatagram(Header(2, 3))).window);
    QCOMPARE(As<Clear>(DecodeDatagram(Header(2, 3) + Hex("02"))).window, std::optional<std::uint8_t>(2));
    QVERIFY(std::holds_alternative<Close>(DecodeDatagram(Header(3, 6)).message.payload));

    const std::string adif = "<adif_ver:5>3.1.0<programid:6>WSJT-X<EOH><call:5>K1ABC<gridsquare:4>FN42<EOR>";
    QCOMPARE(As<LoggedAdif>(DecodeDatagram(Header(3, 12) + Utf8(adif))).adif.value, adif);

    // A type this program does not use, or a newer one, decodes to its header.
    const Decoded replay = DecodeDatagram(Header(3, 7));
    QCOMPARE(replay.fault, Fault::None);
    QCOMPARE(replay.message.type, 7u);
    QVERIFY(std::holds_alternative<Other>(DecodeDatagram(Header(3, 9) + Hex("ffffffff")).message.payload));
}

void TestWsjtxProtocol::qsoLogged()
{
    // Off 2026-12-16 12:34:45 UTC, K1ABC FN42, 14.075 MHz... my call PY2XYZ GG66.
    const std::string dateTime = "0000000000258ecf 02b2fe88 01";
    const std::string bytes = Header(3, 5) + Hex(dateTime) + Utf8("K1ABC") + Utf8("FN42") + Hex("0000000000d6c478") +
                              Utf8("FT8") + Utf8("-10") + Utf8("-12") + Utf8("100") + Utf8("") + Utf8("Ann") +
                              Hex("0000000000258ecf 02b2c7d8 02 ffffe3e0") + Utf8("") + Utf8("PY2XYZ") + Utf8("GG66") +
                              Utf8("") + Utf8("");
    const QsoLogged q = As<QsoLogged>(DecodeDatagram(bytes));
    QCOMPARE(q.timeOff.julianDay, 2461391);
    QCOMPARE(q.timeOff.time.msecs, 45285000u);
    QCOMPARE(q.timeOff.timeSpec, 1);
    QCOMPARE(q.dxCall.value, std::string("K1ABC"));
    QCOMPARE(q.dxGrid.value, std::string("FN42"));
    QCOMPARE(q.name.value, std::string("Ann"));
    QCOMPARE(q.timeOn->timeSpec, 2);
    QCOMPARE(q.timeOn->offsetSeconds, -7200);
    QCOMPARE(q.myGrid->value, std::string("GG66"));
    QCOMPARE(EncodeDatagram(DecodeDatagram(bytes).message), bytes);

}

// A QString as QDataStream writes it: its length in bytes, then UTF-16.
static std::string Utf16(std::string_view ascii)
{
    std::string out = Hex("00000000");
    out[3] = static_cast<char>(2 * ascii.size());
    for (char c : ascii)
        out += std::string{'\0', c};
    return out;
}

void TestWsjtxProtocol::timeZones_data()
{
    QTest::addColumn<std::string>("dateTime");
    QTest::addColumn<int>("timeSpec");
    QTest::addColumn<std::string>("zone");
    QTest::addColumn<int>("offsetSeconds");
    const std::string when = Hex("0000000000258ecf 02b2fe88");
    QTest::newRow("UTC") << when + Hex("01") << 1 << std::string() << 0;
    QTest::newRow("local") << when + Hex("00") << 0 << std::string() << 0;
    QTest::newRow("offset") << when + Hex("02 ffffe3e0") << 2 << std::string() << -7200;
    QTest::newRow("named zone") << when + Hex("03") + Utf16("UTC+1") << 3 << std::string("UTC+1") << 0;
    QTest::newRow("OffsetFromUtc") << when + Hex("03") + Utf16("OffsetFromUtc") + Utf16("UTC+01:00") + Hex("00000e10") +
                                          Utf16("UTC+01:00") + Utf16("+01") + Hex("00000000") + Utf16("")
                                   << 3 << std::string("UTC+01:00") << 3600;
}

// Each kind of time decodes, and encodes back to the bytes it came in.
void TestWsjtxProtocol::timeZones()
{
    QFETCH(std::string, dateTime);
    QFETCH(int, timeSpec);
    QFETCH(std::string, zone);
    QFETCH(int, offsetSeconds);
    const std::string bytes = Header(3, 5) + dateTime + Utf8("K1ABC") + Utf8("") + Hex("0000000000d6c478") +
                              std::string(6 * 4, '\0');
    const Decoded decoded = DecodeDatagram(bytes);
    const QsoLogged q = As<QsoLogged>(decoded);
    QCOMPARE(int(q.timeOff.timeSpec), timeSpec);
    QCOMPARE(q.timeOff.zone, zone);
    QCOMPARE(q.timeOff.offsetSeconds, offsetSeconds);
    QCOMPARE(q.dxCall.value, std::string("K1ABC"));
    QCOMPARE(EncodeDatagram(decoded.message), bytes);
}

void TestWsjtxProtocol::replyFixture()
{
    Decode decode;
    decode.time = {45285000};
    decode.snr = -12;
    decode.deltaTime = 0.2;
    decode.deltaFrequency = 1234;
    decode.mode = {"~"};
    decode.message = {"CQ K1ABC FN42"};
    decode.lowConfidence = false;
    const std::string expected = Header(2, 4) + Hex("02b2fe88 fffffff4 3fc999999999999a 000004d2") + Utf8("~") +
                                 Utf8("CQ K1ABC FN42") + Hex("00 00");
    QCOMPARE(EncodeDatagram(ReplyTo({"WSJT-X"}, 2, decode)), expected);
}

// The layout NetworkMessage.hpp gives: id, callsign, background and foreground
// QColor (its colour model, then alpha, red, green, blue, pad, 16 bits each), highlight last.
void TestWsjtxProtocol::highlightFixture()
{
    const std::string set = Header(2, 13) + Utf8("K1ABC") + Hex("01 ffff ffff 2020 0000 0000") +
                            Hex("01 ffff 0000 0000 0000 0000") + Hex("00");
    QCOMPARE(EncodeDatagram(HighlightOf({"WSJT-X"}, 2, "K1ABC", Color::Rgb(0xff, 0x20, 0), Color::Rgb(0, 0, 0))), set);
    const std::string clear = Header(3, 13) + Utf8("K1ABC") + Hex("00 ffff 0000 0000 0000 0000") +
                              Hex("00 ffff 0000 0000 0000 0000") + Hex("00");
    const Message cleared = HighlightOf({"WSJT-X"}, 3, "K1ABC", Color::Invalid(), Color::Invalid());
    QCOMPARE(EncodeDatagram(cleared), clear);
    QVERIFY(DecodeDatagram(clear).message == cleared);
}

void TestWsjtxProtocol::everyKindRoundTrips()
{
    Status status;
    status.dxCall = Text::Null();
    status.txWatchdog = true;
    status.subMode = Text{"A"};
    QsoLogged logged;
    logged.timeOff = {2461391, {1000}, 3, 0, "Europe/Lisbon"};
    logged.timeOn = DateTime{};
    logged.operatorCall = Text{"PY2XYZ"};
    const Payload payloads[] = {Heartbeat{3, {"2.6.1"}, {"abc"}}, status, Decode{false, {}, 5, -0.5, 300, {"+"}, {"K1ABC PY2XYZ R-05"}, true, true},
                                Clear{1}, Reply{{7}, -3, 0.1, 900, {"~"}, {"CQ DX K1ABC FN42"}, true, 0x02}, logged,
                                Close{}, LoggedAdif{{"<call:5>K1ABC<EOR>"}},
                                HighlightCallsign{{"K1ABC"}, Color::Rgb(1, 2, 3), Color::Invalid(), true}};
    for (const Payload& payload : payloads) {
        for (std::uint32_t schema : {2u, 3u}) {
            Message m{schema, 0, {"WSJT-X - rig 2"}, payload};
            const Decoded d = DecodeDatagram(EncodeDatagram(m));
            QCOMPARE(d.fault, Fault::None);
            m.type = d.message.type;
            QVERIFY(d.message == m);
        }
    }
}

void TestWsjtxProtocol::faults_data()
{
    QTest::addColumn<std::string>("bytes");
    QTest::addColumn<Fault>("fault");
    const std::string decode = Header(3, 2) + Hex("01 02b2fe88 fffffff4 3fc999999999999a 000004d2") + Utf8("~") + Utf8("CQ K1ABC FN42");
    QTest::newRow("empty") << std::string() << Fault::Short;
    QTest::newRow("magic only") << Hex("adbccbda") << Fault::Short;
    QTest::newRow("inside header") << decode.substr(0, 11) << Fault::Short;
    QTest::newRow("wrong magic") << Hex("dacbbcad 00000003 00000002") + Hex(kId) << Fault::WrongMagic;
    QTest::newRow("text") << std::string("CQ K1ABC FN42 from a stray sender") << Fault::WrongMagic;
    QTest::newRow("schema 1") << Hex("adbccbda 00000001 00000000") + Hex(kId) << Fault::UnknownSchema;
    QTest::newRow("schema 4") << Hex("adbccbda 00000004 00000000") + Hex(kId) << Fault::UnknownSchema;
    QTest::newRow("id cut") << Header(3, 2).substr(0, 17) << Fault::Overrun;
    QTest::newRow("no id") << Hex("adbccbda 00000003 00000006") << Fault::Overrun;
    QTest::newRow("message cut") << decode.substr(0, decode.size() - 1) << Fault::Overrun;
    QTest::newRow("fields missing") << Header(3, 2) + Hex("01 02b2") << Fault::Overrun;
    QTest::newRow("length past end") << Header(3, 12) + Hex("00001000") + "<call:5>K1ABC" << Fault::Overrun;
    QTest::newRow("length huge") << Header(3, 12) + Hex("fffffffe") << Fault::Overrun;
    QTest::newRow("field too long") << Header(3, 12) + Utf8(std::string(kMaxField + 1, 'x')) << Fault::FieldTooLong;
    QTest::newRow("datagram too long") << Header(3, 7) + std::string(kMaxDatagram, '\0') << Fault::TooLong;
    QTest::newRow("zone cut") << Header(3, 5) + Hex("0000000000258ecf 02b2fe88 03 00000040 0055") << Fault::Overrun;
}

void TestWsjtxProtocol::faults()
{
    QFETCH(std::string, bytes);
    QFETCH(Fault, fault);
    QCOMPARE(DecodeDatagram(bytes).fault, fault);
}

void TestWsjtxProtocol::trailingFieldsIgnored()
{
    // A newer WSJT-X may append fields: what is known still decodes.
    const std::string bytes = Header(3, 2) + Hex("01 02b2fe88 fffffff4 3fc999999999999a 000004d2") + Utf8("~") +
                              Utf8("CQ K1ABC FN42") + Hex("00 00") + Utf8("a field from the future") + Hex("0102030405");
    QCOMPARE(As<Decode>(DecodeDatagram(bytes)).message.value, std::string("CQ K1ABC FN42"));
    const std::string close = Header(3, 6) + Hex("deadbeef");
    QVERIFY(std::holds_alternative<Close>(DecodeDatagram(close).message.payload));
}

QTEST_APPLESS_MAIN(TestWsjtxProtocol)
#include "tst_wsjtx_protocol.moc"
