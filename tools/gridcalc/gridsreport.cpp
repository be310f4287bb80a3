#include "gridsreport.h"

#include "adifreader.h"
#include "args.h"
#include "awards.h"
#include "bands.h"
#include "gridlog.h"
#include "logloader.h"

#include <cstdio>
#include <ostream>

namespace gridcalc {
namespace {

using namespace logbook;

std::string layerName(int band, bool satellite)
{
    if (!satellite)
        return band < 0 ? "all" : std::string(Bands()[static_cast<std::size_t>(band)].name);
    return band < 0 ? "SAT" : "SAT " + std::string(Bands()[static_cast<std::size_t>(band)].name);
}

void row(std::ostream& out, const std::string& name, int worked, int confirmed)
{
    char line[96];
    std::snprintf(line, sizeof line, "%-10s %7d %10d\n", name.c_str(), worked, confirmed);
    out << line;
}

void check(const GridsOptions& o)
{
    if (o.award == Award::Ffma && o.satellite)
        throw BadInput("satellite contacts do not count for FFMA (--sat with --award ffma)");
    if (o.award == Award::Ffma && o.band >= 0 && o.band != FfmaBand())
        throw BadInput("FFMA counts 6 m contacts only (--band " + std::string(Bands()[static_cast<std::size_t>(o.band)].name)
                       + " with --award ffma)");
    if (o.missing && o.award == Award::None)
        throw BadInput("--missing needs --award vucc or --award ffma");
    if (o.missing && o.award == Award::Vucc && o.band < 0 && !o.satellite)
        throw BadInput("--missing with --award vucc needs --band or --sat");
    if (o.award == Award::Vucc && o.band >= 0 && VuccThreshold(o.band, o.satellite) == 0)
        throw BadInput("VUCC has no award on " + std::string(Bands()[static_cast<std::size_t>(o.band)].name));
}

} // namespace

GridsResult GridsReport(std::istream& in, std::ostream& out, std::ostream& err, const GridsOptions& o)
{
    check(o);
    GridLog log;
    LogLoader loader(log);
    loader.onProblem = [&err](const LogProblem& p) {
        err << "gridcalc: grids: ";
        if (p.fault)
            err << adif::Place(p.offset, p.record);
        else
            err << "record " << p.record << (p.call.empty() ? "" : " (" + p.call + ")") << " left off the map";
        err << ": " << p.text << '\n';
    };
    loader.Read(in);
    loader.Finish();
    const LoadSummary& s = loader.summary();
    if (!s.adifData)
        return {s.faults, s.readError, false};
    err << "gridcalc: grids: " << SummaryText(s, 0) << '\n';

    Filter filter;
    filter.mode = o.mode;
    filter.confirmations = o.confirmations;
    if (o.award == Award::Ffma) {
        filter.band = FfmaBand();
        filter.satellite = Satellite::Exclude;
        const SquareStates states = log.States(filter);
        if (o.missing) {
            for (Square square : FfmaSquares()) {
                const SquareStatus* st = states.find(square);
                if (!st || st->state != SquareState::Confirmed)
                    out << square.Text() << '\n';
            }
        } else {
            row(out << "band          worked  confirmed\n", layerName(filter.band, false), states.worked(), states.confirmed());
            out << ProgressText("FFMA", FfmaProgress(states)) << '\n';
        }
        return {s.faults, s.readError};
    }

    // The rows: the chosen band or satellite layer, else every layer in the log.
    std::vector<LayerCount> layers;
    if (o.band >= 0 || o.satellite) {
        filter.band = o.band;
        filter.satellite = o.satellite ? Satellite::Only : Satellite::Exclude;
        const SquareStates states = log.States(filter);
        if (o.missing) {
            for (const SquareStatus& st : states.squares())
                if (st.state != SquareState::Confirmed)
                    out << st.square.Text() << '\n';
            return {s.faults, s.readError};
        }
        layers.push_back({o.band, o.satellite, states.worked(), states.confirmed()});
    } else {
        layers = log.Layers(filter);
    }
    out << "band          worked  confirmed\n";
    for (const LayerCount& l : layers)
        row(out, layerName(l.band, l.satellite), l.worked, l.confirmed);
    if (o.award == Award::Vucc)
        for (const LayerCount& l : layers)
            if (const int needed = VuccThreshold(l.band, l.satellite))
                out << ProgressText("VUCC " + layerName(l.satellite ? -1 : l.band, l.satellite),
                                    {l.worked, l.confirmed, needed})
                    << '\n';
    return {s.faults, s.readError};
}

} // namespace gridcalc
