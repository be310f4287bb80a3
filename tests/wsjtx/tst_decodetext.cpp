// Who sent a decode and from which square, from the texts WSJT-X shows.

#include "decodetext.h"

#include <QtTest>

using wsjtx::HeardStation;

class TestDecodeText : public QObject {
    Q_OBJECT
private slots:
    void stations_data();
    void stations();
    void gridTokens();
};

void TestDecodeText::stations_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("call");  // empty: no station
    QTest::addColumn<QString>("grid");
    QTest::addColumn<bool>("cq");
    QTest::newRow("cq") << "CQ K1ABC FN42" << "K1ABC" << "FN42" << true;
    QTest::newRow("cq dx") << "CQ DX K1ABC FN42" << "K1ABC" << "FN42" << true;
    QTest::newRow("cq pota") << "CQ POTA W9XYZ EN61" << "W9XYZ" << "EN61" << true;
    QTest::newRow("cq test") << "CQ TEST OH2AB KP20" << "OH2AB" << "KP20" << true;
    QTest::newRow("cq na") << "CQ NA K1ABC FN42" << "K1ABC" << "FN42" << true;
    QTest::newRow("cq frequency") << "CQ 145 K1ABC FN42" << "K1ABC" << "FN42" << true;
    QTest::newRow("cq call like modifier") << "CQ NA1A FN42" << "NA1A" << "FN42" << true;
    QTest::newRow("cq no grid") << "CQ DX K1ABC" << "K1ABC" << "" << true;
    QTest::newRow("cq portable") << "CQ PY2XYZ/P GG66" << "PY2XYZ/P" << "GG66" << true;
    QTest::newRow("cq compound") << "CQ EA8/DL1ABC" << "EA8/DL1ABC" << "" << true;
    QTest::newRow("qrz") << "QRZ K1ABC FN42" << "K1ABC" << "FN42" << true;
    QTest::newRow("lower case") << "cq k1abc fn42" << "K1ABC" << "FN42" << true;
    QTest::newRow("extra spaces") << "  CQ   K1ABC  FN42 " << "K1ABC" << "FN42" << true;
    QTest::newRow("answer with grid") << "K1ABC PY2XYZ GG66" << "PY2XYZ" << "GG66" << false;
    QTest::newRow("report") << "PY2XYZ K1ABC -12" << "K1ABC" << "" << false;
    QTest::newRow("r report") << "K1ABC PY2XYZ R-15" << "PY2XYZ" << "" << false;
    QTest::newRow("rr73 is no grid") << "PY2XYZ K1ABC RR73" << "K1ABC" << "" << false;
    QTest::newRow("rrr") << "PY2XYZ K1ABC RRR" << "K1ABC" << "" << false;
    QTest::newRow("73") << "PY2XYZ K1ABC 73" << "K1ABC" << "" << false;
    QTest::newRow("calls only") << "PY2XYZ K1ABC" << "K1ABC" << "" << false;
    QTest::newRow("hashed receiver") << "<...> K1ABC FN42" << "K1ABC" << "FN42" << false;
    QTest::newRow("hashed sender known") << "K1ABC <PY2XYZ/MM> -05" << "PY2XYZ/MM" << "" << false;
    QTest::newRow("hashed sender unknown") << "K1ABC <...> RR73" << "" << "" << false;
    QTest::newRow("grid past R") << "CQ K1ABC SZ42" << "K1ABC" << "" << true;
    QTest::newRow("six-character grid") << "CQ K1ABC FN42AB" << "K1ABC" << "" << true;
    QTest::newRow("free text") << "TNX FER QSO 73" << "" << "" << false;
    QTest::newRow("cq cq") << "CQ CQ CQ" << "" << "" << false;
    QTest::newRow("too many words") << "K1ABC PY2XYZ R GG66 X" << "" << "" << false;
    QTest::newRow("empty") << "" << "" << "" << false;
    QTest::newRow("lone call") << "K1ABC" << "" << "" << false;
    QTest::newRow("telemetry") << "1A2B3C4D5E6F7A8B9C" << "" << "" << false;
}

void TestDecodeText::stations()
{
    QFETCH(QString, text);
    QFETCH(QString, call);
    QFETCH(QString, grid);
    QFETCH(bool, cq);
    const auto station = wsjtx::StationFromText(text.toStdString());
    if (call.isEmpty()) {
        QVERIFY2(!station, station ? station->call.c_str() : "");
        return;
    }
    QVERIFY(station);
    QCOMPARE(*station, (HeardStation{call.toStdString(), grid.toStdString(), cq}));
}

void TestDecodeText::gridTokens()
{
    for (const char* grid : {"AA00", "RR99", "FN42", "JJ00", "RR72", "RR74"})
        QVERIFY2(wsjtx::IsGridToken(grid), grid);
    for (const char* other : {"RR73", "R-15", "73", "RRR", "-12", "SA00", "AS00", "FN4", "FN422", "fn42", "<...>", "F N4"})
        QVERIFY2(!wsjtx::IsGridToken(other), other);
}

QTEST_APPLESS_MAIN(TestDecodeText)
#include "tst_decodetext.moc"
