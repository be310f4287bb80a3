// A weekend of operation at accelerated time: globo's window fed for HOURS simulated
// hours (48 by default) with contest traffic on loopback, as fast as it takes it:
// - WSJT-X: a heartbeat, a status and 30 to 40 FT8 decodes every 15 s, from a pool
//   of 20 000 calls (one decode in five a CQ, one in twenty without a square);
// - a DX cluster node (a local TCP server) sending 30 spots a minute;
// - a logger appending a contact every two minutes to the log the window follows.
// The window's clock is the simulated one (stations fade by it). Each simulated hour
// prints the resident memory, the stations heard, the spots kept, the log's entries
// and the longest stall of the event loop (the longest stretch it spent busy between
// two waits for events). The verdict at the end: memory after the last hour within
// 10 % of the first's, and no stall over 200 ms; status 1 otherwise.
//
// With --flood SECONDS it measures instead, in real time, the key-to-screen latency
// under a flood of 200 spots a second: every quarter of a second an arrow key is
// posted to the globe (which turns it 5°), and the latency is the time from posting
// it to the end of the globe's next paint. It prints the median and the longest;
// status 1 when the median is over 100 ms.
//
// Run: build-rel/bench/globo/soak_globo [HOURS]
//      build-rel/bench/globo/soak_globo --flood 10
#include "globowindow.h"
#include "prefault.h"
#include "logfollower.h"
#include "messages.h"
#include "onair.h"
#include "tsphaerix.h"
#include "wsjtx_protocol.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kCycleSeconds = 15, kPoolSize = 20000;
constexpr std::int64_t kStart = 1'798'761'600;  // 2027-01-01 00:00 UTC

double residentMb()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / 1e6;
}

struct Station {
    std::string call, grid;
};

std::vector<Station> pool(std::mt19937& random)
{
    std::vector<Station> out;
    const char* prefixes[] = {"K", "W", "N", "DL", "G", "JA", "PY", "LU", "VK", "ZS", "EA", "I", "F", "UA", "VE", "OH"};
    for (int i = 0; i < kPoolSize; ++i) {
        std::string call = std::string(prefixes[random() % std::size(prefixes)]) + char('0' + random() % 10);
        for (int k = 0; k < 3; ++k)
            call += char('A' + random() % 26);
        const std::string grid{char('A' + random() % 18), char('A' + random() % 18), char('0' + random() % 10),
                               char('0' + random() % 10)};
        out.push_back({call, grid});
    }
    return out;
}

// The application, timing each event it delivers from the event loop (not those sent
// from within another's handling): the longest is the longest stall a user would feel.
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        if (depth_++ > 0) {
            const bool paint = event->type() == QEvent::Paint && receiver == watched;
            const bool done = QApplication::notify(receiver, event);
            if (paint && painted)
                painted();
            --depth_;
            return done;
        }
        QElapsedTimer timer;
        timer.start();
        const bool paint = event->type() == QEvent::Paint && receiver == watched;
        const bool done = QApplication::notify(receiver, event);
        if (paint && painted)
            painted();
        longest_ = std::max(longest_, timer.nsecsElapsed() / 1e6);
        busyNs_ += timer.nsecsElapsed();
        --depth_;
        return done;
    }
    // The longest since the last call, in ms.
    double takeLongest() { return std::exchange(longest_, 0.0); }
    // Called at the end of each paint `watched` gets.
    std::function<void()> painted;
    QObject* watched = nullptr;
    double busySeconds() const { return double(busyNs_) / 1e9; }

private:
    int depth_ = 0;
    double longest_ = 0;
    qint64 busyNs_ = 0;
};

class Traffic {
public:
    Traffic(GloboWindow& window, const QString& logName) : window_(window), logName_(logName), random_(48), pool_(pool(random_))
    {
        udp_.bind(QHostAddress::LocalHost, 0);
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            node_ = server_.nextPendingConnection();
            node_->write("soak node\r\nlogin: ");
        });
        QObject::connect(window_.onAir()->listener(), &WsjtxListener::decodeReceived, [this] { ++received_; });
    }
    quint16 nodePort() const { return server_.serverPort(); }

    void datagram(const wsjtx::Payload& payload)
    {
        const std::string bytes = wsjtx::EncodeDatagram({3, 0, {"WSJT-X"}, payload});
        udp_.writeDatagram(bytes.data(), qint64(bytes.size()), QHostAddress::LocalHost, quint16(wsjtxPort));
    }

    // One 15-s cycle at `now`: decodes; a spot every two seconds; a contact every two minutes.
    void cycle(std::int64_t now)
    {
        datagram(wsjtx::Heartbeat{3, {"2.6.1"}, {"soak"}});
        wsjtx::Status status;
        status.dialFrequency = 14074000;
        status.mode = {"FT8"};
        status.deCall = {"PY2XYZ"};
        status.deGrid = {"GG66"};
        datagram(status);
        const int decodes = 30 + int(random_() % 11);
        for (int i = 0; i < decodes; ++i) {
            const Station& s = pool_[random_() % pool_.size()];
            wsjtx::Decode d;
            d.time = {std::uint32_t(now % 86400 * 1000)};
            d.snr = -int(random_() % 24);
            d.deltaFrequency = 200 + std::uint32_t(random_() % 2800);
            d.mode = {"~"};
            const int kind = int(random_() % 20);
            d.message = {kind == 0 ? "CQ " + s.call : kind < 5 ? "CQ " + s.call + " " + s.grid
                                                             : "PY2XYZ " + s.call + " " + s.grid};
            datagram(d);
        }
        sent_ += decodes;
        spots(kCycleSeconds / 2, now);
        if (now % 120 == 0)
            logContact(now);
    }

    void logContact(std::int64_t now)
    {
        const Station& s = pool_[random_() % pool_.size()];
        const QDateTime at = QDateTime::fromSecsSinceEpoch(now, Qt::UTC);
        QFile log(logName_);
        if (!log.open(QIODevice::Append))
            return;
        log.write(QStringLiteral("<CALL:%1>%2 <GRIDSQUARE:4>%3 <BAND:3>20m <MODE:3>FT8 <QSO_DATE:8>%4 <TIME_ON:4>%5 <EOR>\n")
                      .arg(s.call.size())
                      .arg(QString::fromStdString(s.call), QString::fromStdString(s.grid), at.toString("yyyyMMdd"),
                           at.toString("HHmm"))
                      .toLatin1());
    }

    // Until the window has taken every decode sent (or a second has passed: a datagram lost).
    void drain()
    {
        QElapsedTimer waited;
        waited.start();
        while (received_ < sent_ && waited.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        QCoreApplication::processEvents();
    }

    // `count` spot lines at once, from the node.
    void spots(int count, std::int64_t now)
    {
        if (!node_)
            return;
        QByteArray lines;
        for (int i = 0; i < count; ++i) {
            const Station& s = pool_[random_() % pool_.size()];
            lines += QStringLiteral("DX de W3LPL:     %1  %2 FT8 %3 %4Z\r\n")
                         .arg(double(14000 + int(random_() % 350)), 0, 'f', 1)
                         .arg(QString::fromStdString(s.call), -12)
                         .arg(QString::fromStdString(s.grid))
                         .arg(now % 86400 / 3600 * 100 + now % 3600 / 60, 4, 10, QChar('0'))
                         .toLatin1();
        }
        node_->write(lines);
    }
    bool nodeConnected() const { return node_ != nullptr; }

    int wsjtxPort = 0;

private:
    GloboWindow& window_;
    QString logName_;
    std::mt19937 random_;
    std::vector<Station> pool_;
    QUdpSocket udp_;
    QTcpServer server_;
    QTcpSocket* node_ = nullptr;
    long sent_ = 0, received_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    reserveHugePageHeap();  // the heap as globo has it
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool flooding = argc > 2 && std::string(argv[1]) == "--flood";
    const int flood = flooding ? std::max(1, std::atoi(argv[2])) : 0;
    const int hours = !flooding && argc > 1 ? std::max(1, std::atoi(argv[1])) : 48;
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());  // no remembered state read, none left behind
    qputenv("GRIDLOC_DATA", GRIDLOC_DATA_DIR "/SPHAERIX.DAT");
    TimedApplication app(argc, argv);
    messages::setHandler([](messages::Kind, const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); });

    const QString logName = config.filePath(QStringLiteral("contest.adi"));
    QFile(logName).open(QIODevice::WriteOnly);
    GloboWindow window;
    window.setQth(QStringLiteral("GG66qs"));
    window.show();
    std::int64_t now = kStart;
    OnAir* onAir = window.onAir();
    onAir->setClock([&now] { return now; });
    Traffic traffic(window, logName);
    for (int port = 40000 + getpid() % 20000; !onAir->listener()->listen({}, port); ++port)
        ;
    traffic.wsjtxPort = onAir->listener()->port();
    onAir->cluster()->start(QStringLiteral("127.0.0.1"), traffic.nodePort(), QStringLiteral("PY2XYZ"));
    window.logFollower()->open(logName);

    if (flood > 0) {
        QElapsedTimer wait;
        wait.start();
        while (!traffic.nodeConnected() && wait.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        std::vector<double> latencies;
        QElapsedTimer sincePosted;
        bool waiting = false;
        app.watched = window.globe();
        app.painted = [&] {
            if (waiting)
                latencies.push_back(sincePosted.nsecsElapsed() / 1e6);
            waiting = false;
        };
        QTimer spotTimer, keyTimer;
        QObject::connect(&spotTimer, &QTimer::timeout, [&] { traffic.spots(2, now); });  // 200 a second
        QObject::connect(&keyTimer, &QTimer::timeout, [&] {
            if (waiting)
                return;  // the last key not on the screen yet: counted when it is
            waiting = true;
            sincePosted.start();
            QCoreApplication::postEvent(window.globe(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier));
        });
        spotTimer.start(10);
        keyTimer.start(250);
        QTimer::singleShot(flood * 1000, &app, &QCoreApplication::quit);
        app.exec();
        std::sort(latencies.begin(), latencies.end());
        const double median = latencies.empty() ? 0 : latencies[latencies.size() / 2];
        const double longest = latencies.empty() ? 0 : latencies.back();
        std::printf("200 spots a second for %d s: %zu spots kept, %zu keys; key to screen: median %.1f ms, longest %.1f ms (%s)\n",
                    flood, onAir->spots().All().size(), latencies.size(), median, longest,
                    median <= 100 ? "median under 100 ms" : "median OVER 100 ms");
        return median <= 100 && !latencies.empty() ? 0 : 1;
    }

    std::printf("hour  resident_MB  heard  spots  log_entries  longest_stall_ms\n");
    double first = 0, last = 0, worstStall = 0;
    for (int hour = 1; hour <= hours; ++hour) {
        for (int c = 0; c < 3600 / kCycleSeconds; ++c) {
            now += kCycleSeconds;
            traffic.cycle(now);
            traffic.drain();
            if (now % 30 == 0)
                onAir->setFadeMinutes(onAir->fadeMinutes());  // the fade timer's round, on the simulated clock
        }
        const double stall = app.takeLongest();
        last = residentMb();
        if (hour == 1)
            first = last;
        else
            worstStall = std::max(worstStall, stall);  // the first hour's includes start-up
        std::printf("%4d  %11.1f  %5zu  %5zu  %11zu  %16.1f\n", hour, last, onAir->heard().Stations().size(),
                    onAir->spots().All().size(), window.logFollower()->log().entries(), stall);
        std::fflush(stdout);
    }
    const bool flat = last <= 1.1 * first, smooth = worstStall <= 200;
    std::printf("%.1f s spent in the window's event handling\n", app.busySeconds());
    std::printf("memory after hour %d / hour 1: %.3f (%s); longest stall after hour 1: %.1f ms (%s)\n", hours,
                last / first, flat ? "within 10 %" : "GREW", worstStall, smooth ? "under 200 ms" : "OVER 200 ms");
    return flat && smooth ? 0 : 1;
}
