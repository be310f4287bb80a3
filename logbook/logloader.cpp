/*
 * Turns the items of an ADIF stream into contacts for the square model and, when there is one, the
 * award model. Read gathers a record's fields by slot until its <EOR>; finishRecord then counts
 * the record and releases its faults, and placeRecord converts the fields and either places the
 * contact or notes why not. The resume offset moves only past a complete header or record, so
 * whatever was gathered from an unfinished one is dropped and read again by the next Read. Header
 * state lasts from one Read to the next until Restart.
 */
#include "logloader.h"

#include "adifreader.h"
#include "awardlog.h"
#include "bands.h"
#include "ascii.h"
#include "countryfile.h"

#include <algorithm>
#include <charconv>
#include <istream>

namespace logbook {
namespace {

// Each slot is an index into values_ and a bit of has_, so the 18 slots must not outgrow an
// unsigned's bits. kSlots stays last, as the count.
enum Slot { Call, QsoDate, TimeOn, BandName, Freq, Mode, Submode, Grid, VuccGrids, PropMode, QslRcvd, LotwRcvd,
            ProgramId, Dxcc, CqZone, ItuZone, State, EqslRcvd, kSlots };

// The slot of a field name, case aside; -1 for a field the model does not use.
int slotOf(std::string_view name)
{
    using adif::SameName;
    // The length picks the few names worth comparing; a new field has to go under the case of its
    // own length.
    switch (name.size()) {
    case 3:
        return SameName(name, "CQZ") ? CqZone : -1;
    case 4:
        return SameName(name, "CALL") ? Call : SameName(name, "BAND") ? BandName
               : SameName(name, "FREQ") ? Freq : SameName(name, "MODE") ? Mode
               : SameName(name, "DXCC") ? Dxcc : SameName(name, "ITUZ") ? ItuZone : -1;
    case 5:
        return SameName(name, "STATE") ? State : -1;
    case 7:
        return SameName(name, "TIME_ON") ? TimeOn : SameName(name, "SUBMODE") ? Submode : -1;
    case 8:
        return SameName(name, "QSO_DATE") ? QsoDate : SameName(name, "QSL_RCVD") ? QslRcvd : -1;
    case 9:
        return SameName(name, "PROP_MODE") ? PropMode : SameName(name, "PROGRAMID") ? ProgramId : -1;
    case 10:
        return SameName(name, "GRIDSQUARE") ? Grid : SameName(name, "VUCC_GRIDS") ? VuccGrids : -1;
    case 13:
        return SameName(name, "LOTW_QSL_RCVD") ? LotwRcvd : SameName(name, "EQSL_QSL_RCVD") ? EqslRcvd : -1;
    default:
        return -1;
    }
}

std::string_view trimmed(std::string_view s)
{
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && space(s.back()))
        s.remove_suffix(1);
    return s;
}

// QSL_RCVD and LOTW_QSL_RCVD: Y (yes) or the older V (verified) confirm.
bool confirms(const std::string& v) { return v.size() == 1 && (v[0] == 'Y' || v[0] == 'y' || v[0] == 'V' || v[0] == 'v'); }

std::string quoted(std::string_view s) { return "'" + adif::Shown(s) + "'"; }

// A whole number field within 1..limit; 0 for anything else.
int number(const std::string& v, int limit)
{
    // The whole text must be the number: with limit 40, "05" gives 5, while "41", "5a", an empty
    // value and one too large for an int give 0.
    int n = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    return ec == std::errc() && end == v.data() + v.size() && n >= 1 && n <= limit ? n : 0;
}


} // namespace

// The callback gets every problem, the list only the first kMaxKept. The callers count the totals
// themselves, so those go on past the list's end.
void LogLoader::keep(std::vector<LogProblem>& list, LogProblem p)
{
    if (onProblem)
        onProblem(p);
    if (list.size() < LoadSummary::kMaxKept)
        list.push_back(std::move(p));
}

void LogLoader::Restart()
{
    log_.Clear();
    if (awards_)
        awards_->Clear();
    summary_ = {};
    resume_ = 0;
    pending_ = started_ = inHeader_ = recordStarted_ = lotwReport_ = false;
    recordFaults_.clear();
}

void LogLoader::Read(std::istream& in)
{
    values_.resize(kSlots);
    // The reader's offsets start at 0 for each stream; adding the resume offset makes them offsets
    // in the whole log.
    const std::uint64_t base = resume_;
    has_ = 0;
    recordFaults_.clear();
    recordStarted_ = false;
    adif::Reader reader(in);
    adif::Item item;
    while (reader.next(item)) {
        const std::uint64_t offset = base + item.offset;
        // Only the log's very first item decides this. A later Read starts at a record, where a
        // leading line break would otherwise pass for a header.
        if (!started_) {
            // A log with a header starts with anything but '<'.
            inHeader_ = item.raw.front() != '<';
            started_ = true;
        }
        const long record = inHeader_ ? 0 : summary_.records + 1;
        switch (item.kind) {
        case adif::Kind::Text:
            break;
        case adif::Kind::Field: {
            recordStarted_ = true;
            // The fault waits until the record is complete: reported now, it would be reported
            // again when an unfinished record is read a second time. The field's value is used all
            // the same.
            if (!item.problem.empty())
                recordFaults_.push_back({offset, record, item.problem, {}, true});
            const int slot = slotOf(item.name);
            // The first occurrence of a field wins, even an empty one, since the bit is set
            // whatever the value.
            if (slot >= 0 && !(has_ & 1u << slot)) {
                values_[slot].assign(trimmed(item.value));
                has_ |= 1u << slot;
            }
            break;
        }
        case adif::Kind::Malformed:
            recordStarted_ = true;
            recordFaults_.push_back({offset, record, item.problem, {}, true});
            break;
        case adif::Kind::EndOfHeader:
            // Before the first record an <EOH> is accepted even when the log began with '<'; the
            // fields so far then count as a header's and are dropped.
            if (!inHeader_ && summary_.records > 0)
                recordFaults_.push_back({offset, record, std::string(adif::kEohAfterHeader), {}, true});
            // Fields before <EOH> are the header's: none of them is a contact.
            // LoTW's own reports name it there and give its confirmations as QSL_RCVD.
            if ((has_ & 1u << ProgramId) && adif::SameName(values_[ProgramId], "LOTW"))
                lotwReport_ = true;
            inHeader_ = false;
            has_ = 0;
            recordStarted_ = false;
            // These faults are released now because the resume offset moves past them and they
            // will not be met again.
            for (LogProblem& p : recordFaults_) {
                ++summary_.faults;
                keep(summary_.faultList, std::move(p));
            }
            recordFaults_.clear();
            resume_ = offset + item.raw.size();
            break;
        case adif::Kind::EndOfRecord:
            // An <EOR> while still in the header means that no <EOH> came: the fields gathered so
            // far become record 1.
            if (inHeader_) {
                recordFaults_.push_back({offset, 1, std::string(adif::kEorBeforeEoh), {}, true});
                inHeader_ = false;
            }
            finishRecord(offset);
            resume_ = offset + item.raw.size();
            break;
        }
    }
    summary_.readError = summary_.readError || reader.readError();
    summary_.adifData = summary_.adifData || reader.anyData();
    summary_.characterCounts = summary_.characterCounts || reader.characterCounted() > 0;
    // Plain text after the last <EOR>, such as a line break, leaves this false; a field or a
    // malformed tag sets it.
    pending_ = recordStarted_;
}

void LogLoader::Finish()
{
    if (!pending_)
        return;
    // The unfinished record's own faults come first, then the missing <EOR>. The record is neither
    // counted nor placed, and resume_ stays before it, so a later Read can still complete it.
    for (LogProblem& p : recordFaults_) {
        ++summary_.faults;
        keep(summary_.faultList, std::move(p));
    }
    recordFaults_.clear();
    ++summary_.faults;
    keep(summary_.faultList, {resume_, summary_.records + 1, "the last record has no <EOR> at the end of the input", {}, true});
}

void LogLoader::finishRecord(std::uint64_t offset)
{
    // Counted first, because placeRecord uses the count as this record's number.
    ++summary_.records;
    for (LogProblem& p : recordFaults_) {
        ++summary_.faults;
        keep(summary_.faultList, std::move(p));
    }
    recordFaults_.clear();
    placeRecord(offset);
    has_ = 0;
    recordStarted_ = false;
}

void LogLoader::placeRecord(std::uint64_t offset)
{
    // values_ still holds texts of earlier records; the bit in has_ tells which belong to this
    // one.
    auto value = [&](Slot s) -> const std::string& {
        static const std::string none;
        return (has_ & 1u << s) ? values_[s] : none;
    };
    Contact& c = contact_;
    c.squares.clear();
    if (const auto square = Square::Parse(value(Grid)))
        c.squares.push_back(*square);
    // VUCC_GRIDS: the two or four squares of a station on a line or a corner.
    std::string_view grids = value(VuccGrids);
    while (!grids.empty()) {
        const auto comma = grids.find(',');
        if (const auto square = Square::Parse(trimmed(grids.substr(0, comma))))
            if (std::find(c.squares.begin(), c.squares.end(), *square) == c.squares.end())
                c.squares.push_back(*square);
        // Without the npos test, npos + 1 would wrap to 0 and the loop would never end.
        grids = comma == std::string_view::npos ? std::string_view{} : grids.substr(comma + 1);
    }
    c.satellite = value(PropMode).size() == 3 && adif::SameName(value(PropMode), "SAT");
    c.band = -1;
    bool bandFault = false;
    // BAND decides when it is given: an unknown name is a fault even if FREQ would do. FREQ must
    // be a bare number, so "14.074" is looked up and "14.074 MHz" is a fault.
    if (!value(BandName).empty()) {
        c.band = BandByName(value(BandName));
        bandFault = c.band < 0;
    } else if (!value(Freq).empty()) {
        const std::string& f = value(Freq);
        double mhz = 0;
        const auto [end, ec] = std::from_chars(f.data(), f.data() + f.size(), mhz);
        if (ec == std::errc() && end == f.data() + f.size())
            c.band = BandByFrequency(mhz);
        bandFault = c.band < 0;
    }
    c.call = value(Call);
    c.mode = value(Mode);
    textrules::ToAsciiUpper(c.mode);
    c.submode = value(Submode);
    textrules::ToAsciiUpper(c.submode);
    c.confirmed = (confirms(value(QslRcvd)) ? (lotwReport_ ? kLotw : kCard) : 0u) | (confirms(value(LotwRcvd)) ? kLotw : 0u);
    // This comes before the square and band checks so that records left off the map still reach
    // the award model, and after the assignments above because addAward reads contact_.
    if (awards_)
        addAward(value);
    // At most one reason is chosen, so placed and unplacedCount() add up to the records read.
    std::string why;
    long* reason = nullptr;
    if (c.squares.empty()) {
        if (value(Grid).empty() && value(VuccGrids).empty()) {
            reason = &summary_.noSquare;
            why = "no GRIDSQUARE or VUCC_GRIDS";
        } else {
            reason = &summary_.badSquare;
            why = !value(Grid).empty() ? "GRIDSQUARE " + quoted(value(Grid)) + " has no four-character square"
                                       : "VUCC_GRIDS " + quoted(value(VuccGrids)) + " has no four-character square";
        }
    } else if (bandFault) {
        // A satellite contact with an unusable BAND or FREQ is left out here, while one with
        // neither passes the next test.
        reason = &summary_.badBand;
        why = !value(BandName).empty() ? "BAND " + quoted(value(BandName)) + " is no ADIF band"
                                       : "FREQ " + quoted(value(Freq)) + " MHz is in no ADIF band";
    } else if (c.band < 0 && !c.satellite) {
        reason = &summary_.noBand;
        why = "no BAND or FREQ";
    }
    if (reason) {
        ++*reason;
        keep(summary_.unplaced, {offset, summary_.records, why, c.call});
        log_.Add({});  // counted as a contact, placed nowhere
        return;
    }
    const std::string& date = value(QsoDate);
    // The time is kept only behind a valid date: "20240315" and "123045" give "202403151230". A
    // record with a bad date is still placed, as undated.
    const bool dated = date.size() == 8 && std::all_of(date.begin(), date.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    c.when.clear();
    if (dated)
        c.when.append(date).append(value(TimeOn), 0, 4);
    ++summary_.placed;
    log_.Add(c);
}

template <typename Value>
void LogLoader::addAward(const Value& value)
{
    const Contact& c = contact_;
    AwardContact a;
    a.band = c.band;
    a.satellite = c.satellite;
    a.mode = ModeClassOf(c.mode, c.submode);
    a.confirmed = c.confirmed | (confirms(value(EqslRcvd)) ? kEqsl : 0u);
    a.cqZone = number(value(CqZone), 40);
    a.ituZone = number(value(ItuZone), 90);
    // Given means not empty: a DXCC that is no valid number leaves the entity at 0 and is not
    // replaced by the call's.
    const bool dxccGiven = !value(Dxcc).empty();
    a.dxcc = dxccGiven ? number(value(Dxcc), AwardLog::kMaxUnit) : 0;
    // The entity and zones the record does not give, from its call.
    if (countries_ && (!dxccGiven || !a.cqZone || !a.ituZone)) {
        if (const auto place = countries_->Locate(c.call)) {
            if (!dxccGiven)
                a.dxcc = place->entity->countsFor;
            // The call's zone is used only if the call's entity agrees with the record's. With
            // DXCC 110 given and a call that counts for 291, a missing zone stays 0.
            if (!a.cqZone && (!dxccGiven || a.dxcc == place->entity->countsFor))
                a.cqZone = place->cqZone;
            if (!a.ituZone && (!dxccGiven || a.dxcc == place->entity->countsFor))
                a.ituZone = place->ituZone;
        }
    }
    if (CountsStates(a.dxcc))
        a.state = StateIndex(value(State));
    awards_->Add(a);
}

// Reasons with a zero count are left out, and at most `named` records are listed: with 12 unplaced
// and named 5, five are described and "; 7 more" follows. With named 0 only the counts appear.
std::string SummaryText(const LoadSummary& s, std::size_t named)
{
    auto count = [](long n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); };
    std::string text = count(s.records, "record", "records") + " read, " + std::to_string(s.placed) + " on the map";
    if (s.unplacedCount() > 0) {
        text += ", " + std::to_string(s.unplacedCount()) + " not (";
        std::string why;
        auto reason = [&](long n, const char* what) {
            if (n > 0)
                why += (why.empty() ? "" : ", ") + std::to_string(n) + " " + what;
        };
        reason(s.noSquare, "without GRIDSQUARE or VUCC_GRIDS");
        reason(s.badSquare, "without a four-character square");
        reason(s.noBand, "without BAND or FREQ");
        reason(s.badBand, "in no ADIF band");
        text += why;
        const std::size_t shown = std::min(named, s.unplaced.size());
        for (std::size_t i = 0; i < shown; ++i)
            text += (i ? "; " : ": ") + ("record " + std::to_string(s.unplaced[i].record)
                                         + (s.unplaced[i].call.empty() ? "" : " " + s.unplaced[i].call) + ": "
                                         + s.unplaced[i].text);
        if (shown > 0 && static_cast<std::size_t>(s.unplacedCount()) > shown)
            text += "; " + std::to_string(s.unplacedCount() - static_cast<long>(shown)) + " more";
        text += ")";
    }
    if (s.characterCounts)
        text += "; " + std::string(adif::kCharacterCountNote);
    if (s.faults > 0)
        text += "; " + count(s.faults, "fault", "faults") + " in the log";
    return text;
}

} // namespace logbook
