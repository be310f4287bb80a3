// The shared text rules: ASCII case, words and bounded lines.

#include "ascii.h"
#include "linesplitter.h"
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

QTEST_GUILESS_MAIN(TestTextRules)
#include "tst_textrules.moc"
