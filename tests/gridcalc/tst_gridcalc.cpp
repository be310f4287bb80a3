#include <QProcess>
#include <QtTest>

class TestGridcalc : public QObject {
    Q_OBJECT
private slots:
    void run_data();
    void run();
};

void TestGridcalc::run_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("out");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err");  // a fragment of the error line, empty when none
    auto row = [](const char* name, QStringList a, QString out, int status, QString err = {}) {
        QTest::newRow(name) << a << out << status << err;
    };
    row("decode", {"decode", "GG66qs"}, "-23.2291670000 -46.6249996667 -23:13:45 -46:37:29\n", 0);
    row("decode lower case", {"decode", "im58kr"}, "38.7291663333 -9.1249996667 38:43:44 -09:07:29\n", 0);
    row("decode just south-west of origin", {"decode", "II99xx"}, "-0.0208336667 -0.0416663333 -00:01:15 -00:02:29\n", 0);
    row("decode refused", {"decode", "SS00aa"}, "", 2, "'SS00aa'");
    row("encode angle texts", {"encode", "-23:12:50", "-46:38:00"}, "GG66qs\n", 0);
    row("encode decimals", {"encode", "90", "180"}, "RR99xx\n", 0);
    row("encode out of range", {"encode", "95", "0"}, "??????\n", 1);
    row("encode not a number", {"encode", "north", "0"}, "", 2, "'north'");
    row("distance locators", {"distance", "GG66qs", "IM58kr"}, "7919 30\n", 0);
    row("distance reverse", {"distance", "IM58kr", "GG66qs"}, "7919 216\n", 0);
    row("distance coordinates", {"distance", "0,0", "0,30"}, "3336 90\n", 0);
    row("distance bad point", {"distance", "GG66qs", "here"}, "", 2, "'here'");
    row("check", {"check", "AB12C/"}, "1\n", 0);
    row("dms", {"dms", "-0.5"}, "-00:30:00\n", 0);
    row("dms infinite", {"dms", "inf"}, "", 2, "'inf'");
    row("degrees", {"degrees", "-23:12:50"}, "-23.2138888888889\n", 0);
    row("degrees refused", {"degrees", "- 5:00:00"}, "", 2, "'- 5' is not a valid integer value");
    row("missing argument", {"encode", "10"}, "", 2, "encode");
    row("unknown command", {"frobnicate"}, "", 2, "frobnicate");
}

void TestGridcalc::run()
{
    QFETCH(QStringList, args);
    QFETCH(QString, out);
    QFETCH(int, status);
    QFETCH(QString, err);
    QProcess p;
    p.start(GRIDCALC_PATH, args);
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), out);
    QCOMPARE(p.exitCode(), status);
    const QString stderrText = QString::fromUtf8(p.readAllStandardError());
    if (err.isEmpty()) {
        QVERIFY(stderrText.isEmpty());
    } else {
        QVERIFY2(stderrText.contains(err), qPrintable(stderrText));
        QCOMPARE(stderrText.count('\n'), 1);
    }
}

QTEST_APPLESS_MAIN(TestGridcalc)
#include "tst_gridcalc.moc"
