// The shared text rules: ASCII case, words, bounded lines and the rules of values.

#include "ascii.h"
#include "linesplitter.h"
#include "valuerules.h"
#include "words.h"

#include <QtTest>

class TestTextRules : public QObject {
    Q_OBJECT
private slots:
    void asciiCase_data();
    void asciiCase();
    void sameName();
    void words_data();
    void words();
    void lines_data();
    void lines();
    void ports_data();
    void ports();
    void hosts_data();
    void hosts();
    void multicastGroups_data();
    void multicastGroups();
    void callsigns_data();
    void callsigns();
    void fadeMinutes();
};

void TestTextRules::asciiCase_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("upper");
    QTest::addColumn<QByteArray>("lower");
    QTest::newRow("letters and digits") << QByteArray("io91Wm") << QByteArray("IO91WM") << QByteArray("io91wm");
    QTest::newRow("next to the letters") << QByteArray("@[`{") << QByteArray("@[`{") << QByteArray("@[`{");
    QTest::newRow("UTF-8 bytes left alone") << QByteArray("\xc3\xa9t\xc3\xa9") << QByteArray("\xc3\xa9T\xc3\xa9")
                                            << QByteArray("\xc3\xa9t\xc3\xa9");
    QTest::newRow("Latin-1 byte left alone") << QByteArray("\xe9z") << QByteArray("\xe9Z") << QByteArray("\xe9z");
    QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray();
}

void TestTextRules::asciiCase()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, upper);
    QFETCH(QByteArray, lower);
    QCOMPARE(QByteArray::fromStdString(textrules::AsciiUppered(text.toStdString())), upper);
    QCOMPARE(QByteArray::fromStdString(textrules::AsciiLowered(upper.toStdString())), lower);
}

void TestTextRules::sameName()
{
    QVERIFY(textrules::SameAsciiName("gridsquare", "GRIDSQUARE"));
    QVERIFY(textrules::SameAsciiName("GridSquare", "GRIDSQUARE"));
    QVERIFY(!textrules::SameAsciiName("gridsquar", "GRIDSQUARE"));
    QVERIFY(!textrules::SameAsciiName("gridsquarf", "GRIDSQUARE"));
    QVERIFY(!textrules::SameAsciiName("\xc7", "\xe7"));  // no case beyond ASCII
}

void TestTextRules::words_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("most");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("one space") << "CQ K1ABC FN42" << -1 << QStringList{"CQ", "K1ABC", "FN42"};
    QTest::newRow("runs of spaces, ends") << "  CQ   K1ABC  " << -1 << QStringList{"CQ", "K1ABC"};
    QTest::newRow("tabs are no spaces") << "a\tb c" << -1 << QStringList{"a\tb", "c"};
    QTest::newRow("empty") << "" << -1 << QStringList{};
    QTest::newRow("spaces only") << "    " << -1 << QStringList{};
    QTest::newRow("bounded") << "a b c d e" << 3 << QStringList{"a", "b", "c"};
    QTest::newRow("bound not reached") << "a b" << 3 << QStringList{"a", "b"};
    QTest::newRow("bound of none") << "a b" << 0 << QStringList{};
}

void TestTextRules::words()
{
    QFETCH(QString, text);
    QFETCH(int, most);
    QFETCH(QStringList, words);
    const std::string bytes = text.toStdString();
    QStringList got;
    for (std::string_view w : most < 0 ? textrules::Words(bytes) : textrules::Words(bytes, static_cast<std::size_t>(most)))
        got << QString::fromStdString(std::string(w));
    QCOMPARE(got, words);
}

void TestTextRules::lines_data()
{
    QTest::addColumn<QStringList>("pieces");  // fed one after the other
    QTest::addColumn<int>("maxLine");
    QTest::addColumn<QString>("ends");
    QTest::addColumn<bool>("keepEmpty");
    QTest::addColumn<QStringList>("lines");  // "<long>" for a line past the bound
    QTest::addColumn<QString>("pending");
    QTest::newRow("LF, empty lines kept") << QStringList{"a\n\nb\n"} << 8 << "\n" << true << QStringList{"a", "", "b"} << "";
    QTest::newRow("a line across pieces") << QStringList{"ab", "c\nd"} << 8 << "\n" << true << QStringList{"abc"} << "d";
    QTest::newRow("CR kept in an LF line") << QStringList{"ab\r\n"} << 8 << "\n" << true << QStringList{"ab\r"} << "";
    QTest::newRow("CR, LF or both, no empty lines") << QStringList{"a\r\nb\rc\n\n"} << 8 << "\r\n" << false
                                                    << QStringList{"a", "b", "c"} << "";
    QTest::newRow("exactly the bound") << QStringList{"abcd\n"} << 4 << "\n" << true << QStringList{"abcd"} << "";
    QTest::newRow("one past the bound") << QStringList{"abcde\nok\n"} << 4 << "\n" << true << QStringList{"<long>", "ok"} << "";
    QTest::newRow("the CR counts") << QStringList{"abcd\r\n"} << 4 << "\n" << true << QStringList{"<long>"} << "";
    QTest::newRow("past the bound across pieces") << QStringList{"abc", "de", "fgh", "ij\nok"} << 4 << "\n" << true
                                                  << QStringList{"<long>"} << "ok";
    QTest::newRow("past the bound, unfinished") << QStringList{"abcdefgh"} << 4 << "\n" << true << QStringList{"<long>"} << "";
    QTest::newRow("a bound of none") << QStringList{"\na\n"} << 0 << "\n" << true << QStringList{"", "<long>"} << "";
}

void TestTextRules::lines()
{
    QFETCH(QStringList, pieces);
    QFETCH(int, maxLine);
    QFETCH(QString, ends);
    QFETCH(bool, keepEmpty);
    QFETCH(QStringList, lines);
    QFETCH(QString, pending);
    textrules::LineSplitter split(static_cast<std::size_t>(maxLine), ends.toStdString(), keepEmpty);
    QStringList got;
    for (const QString& piece : pieces)
        for (const textrules::LineSplitter::Line& line : split.Feed(piece.toStdString()))
            got << (line.tooLong ? QStringLiteral("<long>") : QString::fromStdString(line.text));
    QCOMPARE(got, lines);
    QCOMPARE(QString::fromStdString(split.Pending()), pending);
    split.Reset();
    QVERIFY(split.Pending().empty());
}

void TestTextRules::ports_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("port");  // 0: refused
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("1") << "1" << 1;
    QTest::newRow("65535") << "65535" << 65535;
    QTest::newRow("65536") << "65536" << 0;
    QTest::newRow("99999") << "99999" << 0;
    QTest::newRow("leading zeros") << "02237" << 2237;
    QTest::newRow("six digits") << "002237" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("sign") << "+2237" << 0;
    QTest::newRow("negative") << "-1" << 0;
    QTest::newRow("blank inside") << "22 37" << 0;
    QTest::newRow("blank before") << " 2237" << 0;
    QTest::newRow("hexadecimal") << "0x8BD" << 0;
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("\u0662\u0662") << 0;
}

void TestTextRules::ports()
{
    QFETCH(QString, text);
    QFETCH(int, port);
    QCOMPARE(textrules::PortFromDigits(text.toStdString()).value_or(0), port);
    QCOMPARE(textrules::IsPort(port), port != 0);
}

void TestTextRules::hosts_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("plain");    // without a judge of letters beyond ASCII
    QTest::addColumn<bool>("unicode");  // letters beyond ASCII judged letters
    QTest::newRow("name") << "dxc.example.org" << true << true;
    QTest::newRow("IPv4") << "192.0.2.7" << true << true;
    QTest::newRow("IPv6") << "2001:db8::7" << true << true;
    QTest::newRow("underscore and dash") << "my_node-2.local" << true << true;
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("with a space") << "dxc example.org" << false << false;
    QTest::newRow("with a slash") << "dxc.example.org/x" << false << false;
    QTest::newRow("with a semicolon") << "localhost;rm" << false << false;
    QTest::newRow("253 characters") << QString(253, u'a') << true << true;
    QTest::newRow("254 characters") << QString(254, u'a') << false << false;
    QTest::newRow("letter beyond ASCII") << QString::fromUtf8("b\u00fccher.example") << false << true;
}

void TestTextRules::hosts()
{
    QFETCH(QString, host);
    QFETCH(bool, plain);
    QFETCH(bool, unicode);
    const std::u16string_view units(reinterpret_cast<const char16_t*>(host.utf16()), host.size());
    QCOMPARE(textrules::IsHostName(units), plain);
    QCOMPARE(textrules::IsHostName(units, [](char16_t c) { return c == u'\u00fc'; }), unicode);
}

void TestTextRules::multicastGroups_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("group");
    QTest::newRow("WSJT-X's IPv4 group") << "224.0.0.1" << true;
    QTest::newRow("last IPv4 group") << "239.255.255.255" << true;
    QTest::newRow("below the groups") << "223.255.255.255" << false;
    QTest::newRow("above the groups") << "240.0.0.1" << false;
    QTest::newRow("loopback") << "127.0.0.1" << false;
    QTest::newRow("IPv6 link-local group") << "ff02::1" << true;
    QTest::newRow("IPv6 group with a zone") << "ff12::1%eth0" << true;
    QTest::newRow("IPv6 loopback") << "::1" << false;
    QTest::newRow("IPv6 unicast") << "fe80::1" << false;
    QTest::newRow("a host name") << "wsjtx.local" << false;
    QTest::newRow("short IPv4 form") << "224.1" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("group and garbage") << "224.0.0.1 x" << false;
    QTest::newRow("over-long") << QString("ff02::1") + QString(80, u'0') << false;
}

void TestTextRules::multicastGroups()
{
    QFETCH(QString, address);
    QFETCH(bool, group);
    QCOMPARE(textrules::IsMulticastGroup(address.toStdString()), group);
}

void TestTextRules::callsigns_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "PY2XYZ" << true;
    QTest::newRow("lower case") << "py2xyz" << true;
    QTest::newRow("prefix") << "EA8/DL1ABC" << true;
    QTest::newRow("SSID") << "K1ABC-2" << true;
    QTest::newRow("two characters") << "K1" << true;
    QTest::newRow("one character") << "K" << false;
    QTest::newRow("16 characters") << "PY2XYZPY2XYZPY2X" << true;
    QTest::newRow("17 characters") << "PY2XYZPY2XYZPY2XY" << false;
    QTest::newRow("ends with a slash") << "PY2XYZ/" << false;
    QTest::newRow("begins with a dash") << "-PY2XYZ" << false;
    QTest::newRow("with a space") << "PY2 XYZ" << false;
    QTest::newRow("with a semicolon") << "K1ABC;rm" << false;
    QTest::newRow("letter beyond ASCII") << QString::fromUtf8("PY2\u00c7") << false;
    QTest::newRow("empty") << "" << false;
}

void TestTextRules::callsigns()
{
    QFETCH(QString, call);
    QFETCH(bool, valid);
    QCOMPARE(textrules::IsCallsign(call.toStdString()), valid);
}

void TestTextRules::fadeMinutes()
{
    QVERIFY(!textrules::IsFadeMinutes(0));
    QVERIFY(textrules::IsFadeMinutes(1));
    QVERIFY(textrules::IsFadeMinutes(24 * 60));
    QVERIFY(!textrules::IsFadeMinutes(24 * 60 + 1));
    QVERIFY(!textrules::IsFadeMinutes(-15));
}

QTEST_GUILESS_MAIN(TestTextRules)
#include "tst_textrules.moc"
