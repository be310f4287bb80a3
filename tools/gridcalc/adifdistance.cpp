#include "adifdistance.h"

#include "adifreader.h"
#include "maidenhead.h"
#include "output.h"

#include <algorithm>
#include <charconv>
#include <ostream>
#include <vector>

namespace gridcalc {
namespace {

constexpr std::size_t kFlushAt = 1 << 16;

// The fields a distance needs, found once as each field is read.
enum Wanted { Grid, GridExt, MyGrid, MyGridExt, Distance, kWanted };
constexpr std::string_view kWantedNames[kWanted] = {"GRIDSQUARE", "GRIDSQUARE_EXT", "MY_GRIDSQUARE",
                                                     "MY_GRIDSQUARE_EXT", "DISTANCE"};

int wantedIndex(std::string_view name)
{
    for (int i = 0; i < kWanted; ++i)
        if (adif::SameName(name, kWantedNames[i]))
            return i;
    return -1;
}

// One record (or the header) as read: its bytes and where its wanted fields lie in them.
struct Record {
    struct Field {
        std::size_t rawAt = 0, rawSize = 0, nameSize = 0;  // in bytes
        std::size_t valueAt = 0, valueSize = 0, typeAt = 0, typeSize = 0;
    };
    std::string bytes;
    Field fields[kWanted];
    bool has[kWanted] = {};
    bool anyField = false;
    std::vector<Field> distances;  // every DISTANCE, in order
    bool spilled = false;  // longer than kMaxRecordBytes: its start has gone out already
    void clear()
    {
        bytes.clear();
        distances.clear();
        std::fill(std::begin(has), std::end(has), false);
        anyField = false;
        spilled = false;
    }
    std::string_view value(const Field& f) const { return std::string_view(bytes).substr(f.valueAt, f.valueSize); }
    std::string_view name(const Field& f) const { return std::string_view(bytes).substr(f.rawAt + 1, f.nameSize); }
    // The first field of that name, or none.
    const Field* find(Wanted which) const { return has[which] ? &fields[which] : nullptr; }
};

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// Blanks, perhaps after a UTF-8 byte-order mark.
bool blankText(std::string_view text)
{
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    return trimmed(text).empty();
}

bool lowerCase(std::string_view tag)
{
    for (char c : tag)
        if (c >= 'a' && c <= 'z')
            return true;
    return false;
}

class Copier {
public:
    Copier(std::ostream& out, std::ostream& err, const AdifOptions& options, AdifSummary& summary)
        : out_(out), err_(err), options_(options), summary_(summary), measurer_(options.measure)
    {
        buffer_.reserve(kFlushAt + 4096);
    }

    void run(std::istream& in)
    {
        adif::Reader reader(in);
        adif::Item item;
        bool first = true;
        while (reader.next(item)) {
            if (first) {
                // A log with a header starts with anything but '<' (a byte-order
                // mark and blanks aside); one that starts with fields may still
                // be a header of fields, as some loggers write it: its <EOH> says so.
                header_ = item.kind == adif::Kind::Text && !blankText(item.raw) ? Header::Text : Header::Maybe;
                first = false;
            }
            switch (item.kind) {
            case adif::Kind::Field: {
                const int which = wantedIndex(item.name);
                record_.anyField = true;
                if (!item.problem.empty()) {
                    ++summary_.malformed;
                    err_ << "gridcalc: adif: " << adif::Place(item.offset, record()) << ": " << item.problem << '\n';
                }
                if (which >= 0) {
                    Record::Field f;
                    f.rawAt = record_.bytes.size();
                    f.rawSize = item.raw.size();
                    f.nameSize = item.name.size();
                    f.valueAt = f.rawAt + static_cast<std::size_t>(item.value.data() - item.raw.data());
                    f.valueSize = item.value.size();
                    f.typeAt = item.type.empty() ? 0
                                                 : f.rawAt + static_cast<std::size_t>(item.type.data() - item.raw.data());
                    f.typeSize = item.type.size();
                    if (!record_.has[which])
                        record_.fields[which] = f;
                    record_.has[which] = true;
                    if (which == Distance)
                        record_.distances.push_back(f);
                }
                record_.bytes.append(item.raw);
                break;
            }
            case adif::Kind::Text:
                record_.bytes.append(item.raw);
                break;
            case adif::Kind::Malformed:
                ++summary_.malformed;
                err_ << "gridcalc: adif: " << adif::Place(item.offset, record()) << ": " << item.problem << '\n';
                record_.bytes.append(item.raw);
                break;
            case adif::Kind::EndOfHeader:
                if (header_ != Header::Done) {
                    header_ = Header::Done;
                } else {
                    ++summary_.malformed;
                    err_ << "gridcalc: adif: " << adif::Place(item.offset, record()) << ": " << adif::kEohAfterHeader << '\n';
                }
                record_.bytes.append(item.raw);
                emit(record_.bytes);
                record_.clear();
                break;
            case adif::Kind::EndOfRecord:
                if (header_ == Header::Text) {
                    ++summary_.malformed;
                    err_ << "gridcalc: adif: byte " << item.offset << ": " << adif::kEorBeforeEoh << '\n';
                }
                header_ = Header::Done;
                ++summary_.records;
                finishRecord(item.raw);
                break;
            }
            if (record_.bytes.size() > kMaxRecordBytes)
                spill(item.offset);
            flushIfFull();
        }
        if (record_.anyField) {
            ++summary_.malformed;
            err_ << "gridcalc: adif: " << adif::RecordName(record()) << " has no <EOR> at the end of the input; copied unchanged\n";
        }
        emit(record_.bytes);
        out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        out_.flush();
        if (!out_)
            throw OutputError();
        summary_.readError = reader.readError();
        summary_.adifData = reader.anyData();
        summary_.characterCounts = reader.characterCounted() > 0;
    }

private:
    // The record being read; 0 in the header.
    long record() const { return header_ == Header::Text ? 0 : summary_.records + 1; }

    void emit(std::string_view bytes) { buffer_.append(bytes); }
    void flushIfFull()
    {
        if (buffer_.size() >= kFlushAt) {
            out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
            buffer_.clear();
            if (!out_)
                throw OutputError();  // no use reading on: nothing more reaches the file
        }
    }

    // A record too long to hold goes out as it comes, without DISTANCE, so that
    // memory stays bounded whatever the input (a log without <EOR>, a huge value).
    void spill(std::uint64_t offset)
    {
        if (!record_.spilled) {
            err_ << "gridcalc: adif: " << adif::Place(offset, record()) << ": longer than " << kMaxRecordBytes
                 << " bytes; copied unchanged without DISTANCE\n";
            record_.spilled = true;
        }
        emit(record_.bytes);
        record_.bytes.clear();
        record_.distances.clear();
        std::fill(std::begin(record_.has), std::end(record_.has), false);
    }

    // The locator of GRIDSQUARE (or MY_GRIDSQUARE) with its _EXT after an
    // eight-character square; empty when the record has none.
    std::string locator(Wanted name, Wanted extName) const
    {
        const Record::Field* f = record_.find(name);
        if (!f)
            return {};
        std::string text(trimmed(record_.value(*f)));
        if (text.size() == 8)
            if (const Record::Field* ext = record_.find(extName))
                text += trimmed(record_.value(*ext));
        return text;
    }

    bool position(const std::string& text, const char* name, Position& p)
    {
        // Only locators here, though ParsePosition would also take "LAT,LON".
        if (LocatorPosition(text, p))
            return true;
        err_ << "gridcalc: adif: record " << summary_.records << ": " << name << ' ' << Quote(text) << ": "
             << LocatorFault(text) << '\n';
        return false;
    }

    // The own station is most often the same record after record.
    bool myPosition(const std::string& text, Position& p)
    {
        if (text != lastMyText_) {
            if (!position(text, "MY_GRIDSQUARE", lastMy_)) {
                lastMyText_.clear();
                return false;
            }
            lastMyText_ = text;
        }
        p = lastMy_;
        return true;
    }

    // Writes the record with its DISTANCE added or replaced, then its <EOR>.
    void finishRecord(std::string_view eor)
    {
        const Record::Field* existing = record_.find(Distance);
        const std::string grid = locator(Grid, GridExt);
        const std::string myGridText = locator(MyGrid, MyGridExt);
        Position theirs, mine;
        bool measured = false;
        if (record_.spilled) {
            ++summary_.tooLong;
        } else if (existing && !options_.overwrite) {
            ++summary_.kept;
        } else if (grid.empty()) {
            ++summary_.noGrid;
        } else if (myGridText.empty() && !options_.myGrid) {
            ++summary_.noMyGrid;
        } else if (!position(grid, "GRIDSQUARE", theirs) || (!myGridText.empty() && !myPosition(myGridText, mine))) {
            ++summary_.badGrid;
        } else {
            if (myGridText.empty())
                mine = *options_.myGrid;
            measured = true;
        }
        if (!measured) {
            emit(record_.bytes);
        } else {
            value_.clear();
            AppendDistance(value_, measurer_.Distance(mine, theirs), options_.measure);
            char length[16];
            const auto end = std::to_chars(length, length + sizeof length, value_.size()).ptr;
            const std::string_view bytes(record_.bytes);
            if (existing) {
                // Every DISTANCE of the record, so that none keeps an old figure.
                ++summary_.replaced;
                std::size_t from = 0;
                for (const Record::Field& d : record_.distances) {
                    emit(bytes.substr(from, d.rawAt - from));
                    emit("<");
                    emit(record_.name(d));
                    emit(":");
                    emit(std::string_view(length, static_cast<std::size_t>(end - length)));
                    if (d.typeSize > 0) {
                        emit(":");
                        emit(bytes.substr(d.typeAt, d.typeSize));
                    }
                    emit(">");
                    emit(value_);
                    from = d.rawAt + d.rawSize;
                }
                emit(bytes.substr(from));
            } else {
                ++summary_.added;
                emit(bytes);
                emit(lowerCase(eor) ? "<distance:" : "<DISTANCE:");
                emit(std::string_view(length, static_cast<std::size_t>(end - length)));
                emit(">");
                emit(value_);
                emit(" ");
            }
        }
        emit(eor);
        record_.clear();
    }

    std::ostream& out_;
    std::ostream& err_;
    const AdifOptions& options_;
    AdifSummary& summary_;
    Measurer measurer_;
    Record record_;
    std::string buffer_, value_, lastMyText_;
    Position lastMy_;
    // Text: the log starts with a header's text; Maybe: with fields, which an
    // <EOH> before any <EOR> makes a header; Done: past the header.
    enum class Header { Text, Maybe, Done } header_ = Header::Maybe;
};

} // namespace

AdifSummary AddDistances(std::istream& in, std::ostream& out, std::ostream& err, const AdifOptions& options)
{
    AdifSummary summary;
    Copier(out, err, options, summary).run(in);
    return summary;
}

std::string SummaryLine(const AdifSummary& s)
{
    auto count = [](long n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    std::string line = count(s.records, "record", "records") + " read, " + count(s.added, "distance", "distances")
                       + " added, " + std::to_string(s.replaced) + " replaced, " + std::to_string(s.kept) + " kept, "
                       + std::to_string(s.skipped()) + " skipped";
    std::string why;
    auto reason = [&](long n, const char* text) {
        if (n == 0)
            return;
        why += why.empty() ? " (" : ", ";
        why += std::to_string(n) + " " + text;
    };
    reason(s.noGrid, "without GRIDSQUARE");
    reason(s.noMyGrid, "without MY_GRIDSQUARE");
    reason(s.badGrid, "with a locator that is not valid");
    reason(s.tooLong, "too long to hold");
    if (!why.empty())
        line += why + ")";
    if (s.characterCounts)
        line += "; " + std::string(adif::kCharacterCountNote);
    if (s.malformed > 0)
        line += "; " + count(s.malformed, "fault", "faults") + " in the log";
    return line;
}

} // namespace gridcalc
