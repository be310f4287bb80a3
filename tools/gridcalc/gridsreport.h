#pragma once
// gridcalc grids: the worked and confirmed squares of an ADIF log per band, the
// progress toward VUCC or FFMA, or the squares an award still needs.

#include <iosfwd>
#include <optional>
#include <string>

namespace gridcalc {

enum class Award { None, Vucc, Ffma };

struct GridsOptions {
    int band = -1;             // index into logbook::Bands(); -1: every band
    bool satellite = false;    // satellite contacts only (else a SAT row of their own; none with a band)
    std::string mode;          // MODE or SUBMODE, upper case; empty: every mode
    unsigned confirmations = 3;  // logbook::Confirmation bits
    Award award = Award::None;
    bool missing = false;      // only the squares the award still needs, one per line
};

struct GridsResult {
    long faults = 0;
    bool readError = false;
    bool adifData = true;  // false: the input held no field, <EOH> or <EOR>, and no report was made
};

// Reads the log from `in`; the report goes to `out`; each fault, each record
// left off the map and the summary line go to `err`. Throws BadInput for
// options that do not go together.
GridsResult GridsReport(std::istream& in, std::ostream& out, std::ostream& err, const GridsOptions& options);

} // namespace gridcalc
