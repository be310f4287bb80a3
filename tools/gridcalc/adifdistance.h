#pragma once
// gridcalc adif: copies an ADIF log and adds DISTANCE (km) to each record that
// has both stations' locators; everything else stays byte for byte.

#include "measure.h"

#include <iosfwd>
#include <optional>
#include <string>

namespace gridcalc {

struct AdifOptions {
    std::optional<Position> myGrid;  // used where a record has no MY_GRIDSQUARE
    std::string myGridText;
    bool overwrite = false;          // replace every existing DISTANCE
    MeasureOptions measure;          // unit stays km, as the ADIF field says
};

struct AdifSummary {
    long records = 0, added = 0, replaced = 0, kept = 0;
    long noGrid = 0, noMyGrid = 0, badGrid = 0, tooLong = 0;  // records skipped, by reason
    long malformed = 0;  // malformed tags, misplaced <EOH> or <EOR>, a last record without <EOR>
    bool readError = false;
    bool adifData = false;  // a field, <EOH> or <EOR> was read: the input is no mere text
    bool characterCounts = false;  // some lengths count characters (said once in the summary)
    long skipped() const { return noGrid + noMyGrid + badGrid + tooLong; }
};

// A record (or header) longer than this is copied through in pieces, unchanged.
constexpr std::size_t kMaxRecordBytes = 1 << 20;

// Reads the log from in, writes it to out; one line per malformed tag or bad
// locator on err, each with its byte offset or record number. Memory stays
// bounded for any input. Throws OutputError when out fails.
AdifSummary AddDistances(std::istream& in, std::ostream& out, std::ostream& err, const AdifOptions& options);

// "12 records read, 9 distances added, 1 kept, 2 skipped (1 without GRIDSQUARE, ...)".
std::string SummaryLine(const AdifSummary& summary);

} // namespace gridcalc
