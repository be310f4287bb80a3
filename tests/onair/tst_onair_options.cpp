// The command line's --wsjtx, --cluster and --call; --rig and --gps.

#include "options.h"

#include <QtTest>

// Qt Test runs each case once per row of the function with the same name and _data, which is not
// run as a case itself.
class TestOnAirOptions : public QObject {
    Q_OBJECT
private slots:
    void options_data();
    void options();
    void rigAndGps_data();
    void rigAndGps();
};

void TestOnAirOptions::options_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("error");  // empty: accepted
    // Joining the results in one string lets a row check that the options it doesn't name stayed
    // unset: they show as nothing between the bars.
    QTest::addColumn<QString>("parsed");  // group|port|host|port|call
    QTest::newRow("port") << QStringList{"--wsjtx", "2238"} << "" << "|2238|||";
    QTest::newRow("group") << QStringList{"--wsjtx", "239.255.0.1:2237"} << "" << "239.255.0.1|2237|||";
    // The brackets keep the colons of the v6 address apart from the one before the port, and are
    // gone from the stored group.
    QTest::newRow("v6 group") << QStringList{"--wsjtx", "[ff02::1]:2237"} << "" << "ff02::1|2237|||";
    // The callsign is kept as typed, in lower case. GG66 belongs to no option and must not disturb
    // the ones before it.
    QTest::newRow("cluster") << QStringList{"--cluster", "dxc.example.org:7300", "--call", "py2xyz", "GG66"} << ""
                             << "||dxc.example.org|7300|py2xyz";
    // Ports run from 1 to 65535, so 0 and 65536 are the nearest values refused on either side.
    QTest::newRow("port 0") << QStringList{"--wsjtx", "0"} << "bad address for --wsjtx: 0 ([GROUP:]PORT, e.g. 2237 or 239.255.0.1:2237)" << "";
    QTest::newRow("port too big") << QStringList{"--wsjtx", "65536"}
                                  << "bad address for --wsjtx: 65536 ([GROUP:]PORT, e.g. 2237 or 239.255.0.1:2237)" << "";
    QTest::newRow("cluster without port") << QStringList{"--cluster", "dxc.example.org"}
                                          << "bad address for --cluster: dxc.example.org (HOST:PORT, e.g. dxc.example.org:7300)" << "";
    // A lone number is enough for --wsjtx, where the group is optional, but not here: a cluster
    // has no default host.
    QTest::newRow("cluster without host") << QStringList{"--cluster", "7300"}
                                          << "bad address for --cluster: 7300 (HOST:PORT, e.g. dxc.example.org:7300)" << "";
    QTest::newRow("bad call") << QStringList{"--call", "K1ABC;rm"} << "bad callsign for --call: K1ABC;rm" << "";
    // The option is the last argument, so there is nothing left to take as its value.
    QTest::newRow("no call") << QStringList{"--call"} << "--call needs a value" << "";
}

void TestOnAirOptions::options()
{
    QFETCH(QStringList, args);
    QFETCH(QString, error);
    QFETCH(QString, parsed);
    std::vector<std::string> raw;
    for (const QString& a : args)
        raw.push_back(a.toStdString());
    globo::Options o;
    std::string message;
    // The message is compared on success too: accepted arguments must leave it empty.
    QCOMPARE(globo::ParseOptions(raw, o, message), error.isEmpty());
    QCOMPARE(QString::fromStdString(message), error);
    // After a refusal the options are not looked at; a caller should not count on their contents.
    if (!error.isEmpty())
        return;
    // The arg call with several strings fills in all the places at once, so a percent sign in a
    // value is not taken for a place.
    const QString got = QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(QString::fromStdString(o.wsjtxGroup), o.wsjtxPort ? QString::number(*o.wsjtxPort) : QString(),
                                 QString::fromStdString(o.clusterHost.value_or("")),
                                 o.clusterPort ? QString::number(*o.clusterPort) : QString(), QString::fromStdString(o.call.value_or("")));
    QCOMPARE(got, parsed);
}

void TestOnAirOptions::rigAndGps_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("error");   // empty: accepted
    // The last field is a count: it shows whether an argument after --gps was taken as its address
    // or left as a station.
    QTest::addColumn<QString>("parsed");  // rig host|rig port|gps|gps host|gps port|stations
    QTest::newRow("rig") << QStringList{"--rig", "127.0.0.1:4532", "GG66"} << "" << "127.0.0.1|4532|0|||1";
    // Unlike --gps, --rig needs both host and port.
    QTest::newRow("rig without host") << QStringList{"--rig", "4532"} << "bad address for --rig: 4532 (HOST:PORT, e.g. 127.0.0.1:4532)" << "";
    QTest::newRow("rig without value") << QStringList{"--rig"} << "--rig needs a value" << "";
    QTest::newRow("gps alone") << QStringList{"--gps"} << "" << "||1|||0";
    // The value of --gps is optional. GG66qs is neither HOST:PORT nor a port, so it stays a
    // station, and with JN58 that makes 2.
    QTest::newRow("gps before the QTH") << QStringList{"--gps", "GG66qs", "JN58"} << "" << "||1|||2";
    QTest::newRow("gps with an address") << QStringList{"--gps", "gpsbox.local:2948", "GG66"} << "" << "||1|gpsbox.local|2948|1";
    // A bare number is the port alone; the host stays empty and no station is counted.
    QTest::newRow("gps with a port") << QStringList{"--gps", "2948"} << "" << "||1||2948|0";
}

void TestOnAirOptions::rigAndGps()
{
    QFETCH(QStringList, args);
    QFETCH(QString, error);
    QFETCH(QString, parsed);
    std::vector<std::string> raw;
    for (const QString& a : args)
        raw.push_back(a.toStdString());
    globo::Options o;
    std::string message;
    QCOMPARE(globo::ParseOptions(raw, o, message), error.isEmpty());
    QCOMPARE(QString::fromStdString(message), error);
    if (!error.isEmpty())
        return;
    // Each arg call fills the lowest places still open, so the order of the calls must follow the
    // order of the fields. The numbers need calls of their own, as the form with several values
    // takes strings only.
    const QString got = QStringLiteral("%1|%2|%3|%4|%5|%6")
                            .arg(QString::fromStdString(o.rigHost.value_or("")), o.rigPort ? QString::number(*o.rigPort) : QString())
                            .arg(int(o.gps))
                            .arg(QString::fromStdString(o.gpsHost), o.gpsPort ? QString::number(*o.gpsPort) : QString())
                            .arg(o.stations.size());
    QCOMPARE(got, parsed);
}

QTEST_APPLESS_MAIN(TestOnAirOptions)
#include "tst_onair_options.moc"
