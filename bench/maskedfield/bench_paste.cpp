// Pasting into a masked angle field and into a locator field: a megabyte of
// text against the floor of a text that fits, and the resident memory that 100
// megabyte pastes leave behind (read from /proc/self/statm, in MB).
#include "tedit.h"
#include "tform1.h"
#include "tmaskedit.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <unistd.h>

namespace {

double residentMegabytes()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The resident memory after the pastes, after the first, and once the clipboard is
// cleared, as growth over where it started.
void reportGrowth(benchmark::State& state, double start, double afterFirst)
{
    const double afterAll = residentMegabytes();
    QApplication::clipboard()->clear();
    state.counters["rss_start_MB"] = start;
    state.counters["rss_growth_first_MB"] = afterFirst - start;
    state.counters["rss_growth_all_MB"] = afterAll - start;
    state.counters["rss_growth_cleared_MB"] = residentMegabytes() - start;
}

void paste(QLineEdit& field)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(&field, &press);
}

QString pastedText(int kind)
{
    switch (kind) {
    case 0: return QStringLiteral("-23:12:50");
    case 1: return QString(1 << 20, u'1');                    // digits: too many for the places
    case 2: return QStringLiteral("é:ß:00").repeated((1 << 20) / 6);  // non-ASCII
    default: return QStringLiteral("12:30:00 ") + QString((1 << 20) - 9, u' ');  // fits once trimmed
    }
}

void BM_Paste(benchmark::State& state)
{
    const QString text = pastedText(static_cast<int>(state.range(0)));
    TMaskEdit field;
    const double start = residentMegabytes();
    double afterFirst = 0;
    long pastes = 0;
    for (auto _ : state) {
        QApplication::clipboard()->setText(text);
        paste(field);
        if (++pastes == 1)
            afterFirst = residentMegabytes();
    }
    reportGrowth(state, start, afterFirst);
    state.SetLabel(field.Text().toStdString());
}
// The window's locator field, a plain line edit: each paste replaces the whole
// text, and the field's undo history keeps every character it took.
void BM_PasteLocator(benchmark::State& state)
{
    const QString text = state.range(0) ? QString(1 << 20, u'A') : QStringLiteral("GG66qs");
    TForm1 window;
    TEdit& field = *window.findChild<TEdit*>(QStringLiteral("Locator1MSK"));
    const double start = residentMegabytes();
    double afterFirst = 0;
    long pastes = 0;
    for (auto _ : state) {
        QApplication::clipboard()->setText(text);
        field.selectAll();
        paste(field);
        if (++pastes == 1)
            afterFirst = residentMegabytes();
    }
    reportGrowth(state, start, afterFirst);
    state.counters["length"] = field.text().size();
}
BENCHMARK(BM_PasteLocator)->Arg(0)->Iterations(100);
BENCHMARK(BM_PasteLocator)->Arg(1)->Iterations(100);

BENCHMARK(BM_Paste)->Arg(0)->Iterations(100);
BENCHMARK(BM_Paste)->Arg(1)->Iterations(100);
BENCHMARK(BM_Paste)->Arg(2)->Iterations(100);
BENCHMARK(BM_Paste)->Arg(3)->Iterations(100);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
