#pragma once
// gridcalc awards: the progress of an ADIF log toward DXCC, WAZ and WAS (and
// the grid awards VUCC and FFMA, as gridcalc grids counts them), or what an
// award still needs.

#include "awards.h"
#include "gridsreport.h"

#include <iosfwd>
#include <optional>

namespace gridcalc {

struct AwardsOptions {
    std::optional<logbook::Award> award;  // none: DXCC, WAZ and WAS
    int band = -1;                        // index into logbook::Bands(); -1: every band
    logbook::ModeClass mode = logbook::ModeClass::Any;
    bool satellite = false;               // the satellite awards: satellite contacts only
    unsigned confirmations = 3;           // logbook::Confirmation bits
    bool missing = false;                 // what the award still needs, one per line
    const logbook::CountryFile* countries = nullptr;  // the built-in one when null
};

// Reads the log from `in`; the report goes to `out`, faults and the summary to
// `err`. Throws BadInput for options that do not go together.
GridsResult AwardsReport(std::istream& in, std::ostream& out, std::ostream& err, const AwardsOptions& options);

} // namespace gridcalc
