#include "awardsreport.h"

#include "adifreader.h"
#include "args.h"
#include "bands.h"
#include "logloader.h"

#include <cstdio>
#include <ostream>

namespace gridcalc {
namespace {

using namespace logbook;

void row(std::ostream& out, const std::string& name, int worked, int confirmed, int total)
{
    char line[96];
    if (total > 0)
        std::snprintf(line, sizeof line, "%-14s %7d %10d %5d\n", name.c_str(), worked, confirmed, total);
    else
        std::snprintf(line, sizeof line, "%-14s %7d %10d\n", name.c_str(), worked, confirmed);
    out << line;
}

} // namespace

GridsResult AwardsReport(std::istream& in, std::ostream& out, std::ostream& err, const AwardsOptions& o)
{
    const bool gridAward = o.award == logbook::Award::Vucc || o.award == logbook::Award::Ffma;
    if (gridAward && o.mode != ModeClass::Any)
        throw BadInput("--mode takes no mode class with VUCC or FFMA (gridcalc grids --mode takes a MODE)");
    if (o.missing && !o.award)
        throw BadInput("--missing needs --award");
    if (gridAward) {
        GridsOptions g;
        g.band = o.band;
        g.satellite = o.satellite;
        g.confirmations = o.confirmations;
        g.award = o.award == logbook::Award::Vucc ? gridcalc::Award::Vucc : gridcalc::Award::Ffma;
        g.missing = o.missing;
        return GridsReport(in, out, err, g);
    }
    if (o.satellite && o.band >= 0)
        throw BadInput("satellite contacts count in no band (--sat with --band)");

    const CountryFile& countries = o.countries ? *o.countries : BuiltInCountryFile();
    GridLog grids;
    AwardLog awards;
    LogLoader loader(grids, &awards, &countries);
    loader.onProblem = [&err](const LogProblem& p) {
        if (p.fault)
            err << "gridcalc: awards: " << adif::Place(p.offset, p.record) << ": " << p.text << '\n';
    };
    loader.Read(in);
    loader.Finish();
    const LoadSummary& s = loader.summary();
    if (!s.adifData)
        return {s.faults, s.readError, false};
    err << "gridcalc: awards: " << s.records << (s.records == 1 ? " record" : " records") << " read";
    if (s.faults > 0)
        err << "; " << s.faults << (s.faults == 1 ? " fault" : " faults") << " in the log";
    err << '\n';

    AwardFilter filter;
    filter.band = o.band;
    filter.mode = o.mode;
    filter.satellite = o.satellite;
    filter.confirmations = o.confirmations;
    if (o.missing) {
        for (const MissingUnit& m : MissingUnits(awards, *o.award, filter, &countries))
            out << m.name << (m.worked ? " (worked)" : "") << '\n';
        return {s.faults, s.readError};
    }
    out << "award           worked  confirmed    of\n";
    for (logbook::Award a : {logbook::Award::Dxcc, logbook::Award::Waz, logbook::Award::Was}) {
        if (o.award && *o.award != a)
            continue;
        const AwardProgress p = UnitAwardProgress(awards, a, filter);
        row(out, std::string(AwardName(a)), p.worked, p.confirmed, p.total);
        if (a == logbook::Award::Dxcc && (p.deletedWorked > 0 || o.award))
            row(out, "DXCC deleted", p.deletedWorked, p.deletedConfirmed, 0);
    }
    return {s.faults, s.readError};
}

} // namespace gridcalc
