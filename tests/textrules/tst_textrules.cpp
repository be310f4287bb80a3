// The shared text rules: ASCII case and words.

#include "ascii.h"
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

QTEST_GUILESS_MAIN(TestTextRules)
#include "tst_textrules.moc"
