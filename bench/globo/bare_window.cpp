// The floor of globo's start-up: a bare Qt main window (a label and a status bar)
// of the size given, shown, and the process ended once its first picture is painted
// and handed to the screen, as globo's GLOBO_EXIT_AFTER_FIRST_FRAME ends globo.
//
// bench_bare_window WIDTHxHEIGHT
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace {
class FirstPaintWatch : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            QTimer::singleShot(0, [] {
                std::fflush(nullptr);
                _exit(0);
            });
        }
        return false;
    }

private:
    bool done_ = false;
};
} // namespace

int main(int argc, char** argv)
{
    int width = 1000, height = 720;
    if (argc > 1 && std::sscanf(argv[1], "%dx%d", &width, &height) != 2)
        return 2;
    QApplication app(argc, argv);
    QMainWindow window;
    auto* label = new QLabel(QStringLiteral("gridloc"));
    window.setCentralWidget(label);
    window.statusBar()->showMessage(QStringLiteral("ready"));
    window.resize(width, height);
    FirstPaintWatch watch;
    label->installEventFilter(&watch);
    window.show();
    return app.exec();
}
