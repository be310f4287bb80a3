#include "angletext.h"

#include <QtTest>

class TestAngleText : public QObject {
    Q_OBJECT
private slots:
    void degreesToStr_data();
    void degreesToStr();
    void strToDegrees_data();
    void strToDegrees();
    void strToDegreesRefuses_data();
    void strToDegreesRefuses();
    void dmsToDegrees();
    void writtenTextReadsBackWithinASecond();
};

void TestAngleText::degreesToStr_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("GG66qs lat") << -23.229167 << "-23:13:45";
    QTest::newRow("GG66qs lon") << static_cast<double>(-46.625L + 1.0L / 3000000) << "-46:37:29";
    QTest::newRow("IM58kr lat") << static_cast<double>(38.0L + 17.0L / 24 + 0.020833L) << "38:43:44";
    QTest::newRow("5.5") << 5.5 << "05:30:00";
    QTest::newRow("123.75") << 123.75 << "123:45:00";
    QTest::newRow("-123.5") << -123.5 << "-123:30:00";
    QTest::newRow("zero") << 0.0 << "00:00:00";
    QTest::newRow("negative zero") << -0.0 << "00:00:00";
    QTest::newRow("-1") << -1.0 << "-01:00:00";
    QTest::newRow("0.999999") << 0.999999 << "00:59:59";
    QTest::newRow("59.999999999") << 59.999999999 << "59:59:59";
    QTest::newRow("cut not rounded") << 10.020833 << "10:01:14";
    QTest::newRow("23.325") << 23.325 << "23:19:29";
    // Between -1 and 0 the minus stands before a zero degree piece.
    QTest::newRow("-0.5") << -0.5 << "-00:30:00";
    QTest::newRow("II99xx lat") << static_cast<double>(-1.0L + 23.0L / 24 + 0.020833L) << "-00:01:15";
    QTest::newRow("tiny negative") << -1e-12 << "00:00:00";
    // Seconds from the same product as the minutes.
    QTest::newRow("19/60") << 19.0 / 60 << "00:18:59";
    QTest::newRow("-180") << -180.0 << "-180:00:00";
}

void TestAngleText::degreesToStr()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(DegreesToStr(value)), text);
}

void TestAngleText::strToDegrees_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("south") << "-23:12:50" << -23.21388888888889;
    QTest::newRow("north") << "23:12:50" << 23.21388888888889;
    QTest::newRow("plus") << "+23:12:50" << 23.21388888888889;
    QTest::newRow("leading space") << " 23:12:50" << 23.21388888888889;
    QTest::newRow("two-digit degrees") << " 05:30:00" << 5.5;
    QTest::newRow("23:19:30") << "23:19:30" << 23.325;
    QTest::newRow("minutes past 60") << "23:99:99" << 23 + 99 / 60.0 + 99 / 3600.0;
    QTest::newRow("minus zero degrees") << "-00:30:00" << -0.5;
    QTest::newRow("minus one-digit zero") << "-0:30:00" << -0.5;
    QTest::newRow("spaced minus zero") << " -0:30:00" << -0.5;
    QTest::newRow("plus half") << "00:30:00" << 0.5;
    QTest::newRow("four-place longitude") << " -05:30:00" << -5.5;
    QTest::newRow("-179:57:29") << "-179:57:29" << -(179 + 57 / 60.0 + 29 / 3600.0);
}

void TestAngleText::strToDegrees()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    const double got = StrToDegrees(text.toStdString());
    QVERIFY2(got == value, qPrintable(QString::number(got, 'g', 17)));
}

void TestAngleText::strToDegreesRefuses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty field") << "   :  :  " << "'   ' is not a valid integer value";
    QTest::newRow("space after digit") << "-23:1 :50" << "'1 ' is not a valid integer value";
    QTest::newRow("space after sign") << "- 5:00:00" << "'- 5' is not a valid integer value";
    QTest::newRow("no colon") << "-231250" << "'-231250' is not a valid integer value";
    QTest::newRow("one colon") << "23:12" << "'' is not a valid integer value";
    QTest::newRow("letter") << "2a:00:00" << "'2a' is not a valid integer value";
    QTest::newRow("overflow") << "99999999999:00:00" << "'99999999999' is not a valid integer value";
}

void TestAngleText::strToDegreesRefuses()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    try {
        StrToDegrees(text.toStdString());
        QFAIL("no error");
    } catch (const ConversionError& e) {
        QCOMPARE(QString::fromUtf8(e.what()), message);
    }
}

void TestAngleText::dmsToDegrees()
{
    QVERIFY(DmsToDegrees(23, 12, 50) == 23.21388888888889);
    QVERIFY(DmsToDegrees(0, 30, 0) == 0.5);
}

// A text written from any value reads back to within one second (cutting
// can lose at most one), with the same sign.
void TestAngleText::writtenTextReadsBackWithinASecond()
{
    QRandomGenerator rng(12345);
    for (int i = 0; i < 20000; ++i) {
        const double v = rng.bounded(360.0) - 180.0;
        const double back = StrToDegrees(DegreesToStr(v));
        QVERIFY2(std::fabs(back - v) < 1.0 / 3600 + 1e-12, qPrintable(QString::number(v, 'g', 17)));
        QVERIFY(std::fabs(back) <= std::fabs(v) + 1e-12);
    }
}

QTEST_APPLESS_MAIN(TestAngleText)
#include "tst_angletext.moc"
