#pragma once
// Reads an ADIF log through adif::Reader into a GridLog, record by record, and
// can go on later from the end of the last complete record: a logger that
// appends to its file is followed without reading the file again.

#include "gridlog.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace logbook {

// A record the model cannot place, or a fault in the file.
struct LogProblem {
    std::uint64_t offset = 0;  // of the record's <EOR>, or of the faulty tag
    long record = 0;           // 1-based; 0 in the header
    std::string text;
    std::string call;    // the record's CALL, for a record left off the map
    bool fault = false;  // a fault in the file, not a record the model cannot place
};

struct LoadSummary {
    long records = 0;     // records read (their <EOR> seen)
    long placed = 0;      // records that gave the model at least one square
    long noSquare = 0;    // without GRIDSQUARE or VUCC_GRIDS
    long badSquare = 0;   // whose squares are none ("FN", "XX99")
    long noBand = 0;      // without BAND or FREQ (satellite contacts need none)
    long badBand = 0;     // BAND or FREQ in no ADIF band
    long faults = 0;      // malformed tags, a misplaced <EOH> or <EOR>
    bool readError = false;
    bool adifData = false;  // a field, <EOH> or <EOR> was read: the file is no mere text
    bool characterCounts = false;  // some lengths count characters
    // The first kMaxKept records without a usable square or band, and faults.
    static constexpr std::size_t kMaxKept = 100;
    std::vector<LogProblem> unplaced, faultList;
    long unplacedCount() const { return noSquare + badSquare + noBand + badBand; }
};

class AwardLog;
class CountryFile;

class LogLoader {
public:
    // With an award model, every record (with a square or without) also goes to
    // it: its DXCC entity (DXCC, else from CALL through the country file), CQ zone
    // (CQZ, else from the call), US state (STATE), band, mode class and confirmations.
    explicit LogLoader(GridLog& log, AwardLog* awards = nullptr, const CountryFile* countries = nullptr)
        : log_(log), awards_(awards), countries_(countries)
    {
    }

    // Reads `in` to its end; `in` starts at byte ResumeOffset() of the log (0
    // at first). A record the input ends inside is read again next time.
    void Read(std::istream& in);
    // Forgets everything read: the model and the summary start again from byte 0.
    void Restart();
    // The input has truly ended (no logger is writing it): a record without its
    // <EOR> becomes a fault. Read after Finish goes on as before.
    void Finish();

    std::uint64_t resumeOffset() const { return resume_; }
    // True when the last Read ended inside a record (a logger still writing it,
    // or a log that lacks its last <EOR>).
    bool pendingRecord() const { return pending_; }
    const LoadSummary& summary() const { return summary_; }

    // Called for every problem as it is met (also those past kMaxKept).
    std::function<void(const LogProblem&)> onProblem;

private:
    struct Fields;
    void keep(std::vector<LogProblem>& list, LogProblem p);
    void finishRecord(std::uint64_t offset);
    void placeRecord(std::uint64_t offset);
    template <typename Value>
    void addAward(const Value& value);

    GridLog& log_;
    AwardLog* awards_ = nullptr;
    const CountryFile* countries_ = nullptr;
    Contact contact_;
    std::vector<std::string> values_;   // the record's wanted fields, by slot
    unsigned has_ = 0;                  // bit by slot: the record gave that field
    std::vector<LogProblem> recordFaults_;  // reported when the record is complete
    bool recordStarted_ = false;
    LoadSummary summary_;
    std::uint64_t resume_ = 0;
    bool pending_ = false, started_ = false, inHeader_ = false;
    bool lotwReport_ = false;  // the header's PROGRAMID is LoTW: QSL_RCVD confirms through LoTW
};

// "12 records read, 10 placed, 2 without a usable square (record 3 K1ABC: ...)".
std::string SummaryText(const LoadSummary& summary, std::size_t named = 5);

} // namespace logbook
