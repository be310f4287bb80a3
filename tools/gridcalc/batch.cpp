#include "batch.h"

#include "fastposition.h"
#include "output.h"

#include <cstring>
#include <memory>
#include <istream>
#include <ostream>

namespace gridcalc {
namespace {
constexpr std::size_t kChunk = 1 << 16;
constexpr std::size_t kFlushAt = 1 << 16;

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '\r'; }
} // namespace

LineReader::LineReader(std::istream& in, std::size_t maxLine)
    : in_(in), buffer_(std::max(kChunk, 2 * maxLine)), maxLine_(maxLine)
{
}

bool LineReader::fill()
{
    if (atEnd_)
        return false;
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    in_.read(buffer_.data() + end_, static_cast<std::streamsize>(buffer_.size() - end_));
    const auto got = static_cast<std::size_t>(in_.gcount());
    end_ += got;
    if (got == 0 || !in_) {
        atEnd_ = true;
        readError_ = in_.bad();
    }
    return got > 0;
}

bool LineReader::next(std::string_view& line, bool& tooLong)
{
    tooLong = false;
    std::size_t scanFrom = begin_;
    for (;;) {
        const char* base = buffer_.data();
        if (const void* nl = std::memchr(base + scanFrom, '\n', end_ - scanFrom)) {
            const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(nl) - base);
            line = std::string_view(base + begin_, std::min(at - begin_, maxLine_ + 1));
            begin_ = at + 1;
            if (line.size() > maxLine_) {
                tooLong = true;
                line = line.substr(0, maxLine_);
                return true;
            }
            break;
        }
        if (end_ - begin_ > maxLine_) {
            // Keep the first maxLine bytes for the message and skip the rest of the line.
            tooLong = true;
            std::memmove(buffer_.data(), base + begin_, maxLine_);
            begin_ = 0;
            end_ = maxLine_;
            while (fill()) {
                char* rest = buffer_.data() + maxLine_;
                if (const void* nl = std::memchr(rest, '\n', end_ - maxLine_)) {
                    const std::size_t after = static_cast<std::size_t>(static_cast<const char*>(nl) - rest) + 1;
                    std::memmove(rest, rest + after, end_ - maxLine_ - after);
                    end_ -= after;
                    break;
                }
                end_ = maxLine_;
            }
            line = std::string_view(buffer_.data(), maxLine_);
            begin_ = maxLine_;
            return true;
        }
        const std::size_t scanned = end_ - begin_;
        if (!fill()) {
            if (end_ == begin_)
                return false;
            line = std::string_view(buffer_.data() + begin_, end_ - begin_);
            begin_ = end_;
            break;
        }
        scanFrom = begin_ + scanned;
    }
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return true;
}

bool SplitPair(std::string_view line, PairTexts& pair, std::string& why)
{
    std::string_view pieces[5];
    bool commaAfter[5] = {};  // the piece is followed by a lone comma
    int count = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSeparator(line[i]))
            ++i;
        if (i == line.size())
            break;
        const std::size_t from = i;
        while (i < line.size() && !isSeparator(line[i]))
            ++i;
        if (count == 5) {
            why = "more than two positions";
            return false;
        }
        const std::string_view piece = line.substr(from, i - from);
        if (const std::string problem = NonAsciiProblem(piece); !problem.empty()) {
            why = Quote(piece) + " " + problem;
            return false;
        }
        commaAfter[count] = i + 1 < line.size() && line[i] == ',' && !isSeparator(line[i + 1]);
        pieces[count++] = piece;
    }
    pair = PairTexts{};
    if (count == 0) {
        pair.blank = true;
        return true;
    }
    int at = 0;
    bool commaJoined[2] = {};  // each position's latitude and longitude joined by a lone comma
    for (std::string_view* position : {pair.a, pair.b}) {
        if (at == count) {
            why = "needs two positions (locators or LAT,LON), found one";
            return false;
        }
        const bool joined = commaAfter[at];
        position[0] = pieces[at++];
        if (!IsLocatorPiece(position[0])) {
            if (at == count || IsLocatorPiece(pieces[at])) {
                why = "latitude " + Quote(position[0]) + " has no longitude after it";
                return false;
            }
            position[1] = pieces[at++];
            commaJoined[position == pair.b] = joined;
        }
    }
    if (at != count) {
        why = "more than two positions";
        return false;
    }
    if (commaJoined[0] && commaJoined[1] && LooksLikeDecimalCommas(pair.a[0], pair.a[1], pair.b[0], pair.b[1])) {
        why = DecimalCommaProblem(pair.a[0], pair.a[1]);
        return false;
    }
    return true;
}

void ParsePair(const PairTexts& pair, Position& a, Position& b)
{
    a = pair.a[1].empty() ? ParsePosition(pair.a[0]) : ParseLatLon(pair.a[0], pair.a[1]);
    b = pair.b[1].empty() ? ParsePosition(pair.b[0]) : ParseLatLon(pair.b[0], pair.b[1]);
}

namespace {

// One line the reference way: its figures, or the marked line and the message.
void slowLine(std::string_view line, bool tooLong, Measurer& measurer, const MeasureOptions& options,
              std::string& buffer, std::ostream& err, BatchSummary& summary)
{
    PairTexts pair;
    Position a, b;
    std::string why;
    try {
        if (tooLong)
            throw BadInput("line " + Quote(line) + " is too long");
        if (!SplitPair(line, pair, why))
            throw BadInput(Quote(line) + ": " + why);
        if (!pair.blank) {
            ParsePair(pair, a, b);
            AppendAllFigures(buffer, measurer.Path(a, b), options);
        }
    } catch (const BadInput& e) {
        ++summary.bad;
        buffer += "? ? ? ? ?";
        err << "gridcalc: batch: line " << summary.lines << ": " << e.what() << '\n';
    }
}

// Lines go through in blocks: read and split, then the shortcut over the block's
// pairs in one pass (no parsing between them, so the processor overlaps their
// arithmetic), then written in order, each line the shortcut cannot vouch for
// through the Measurer (geodesy::WholeFigures: the reference) from a copy of its text.
struct Block {
    static constexpr int kLines = 128;
    std::string text;
    std::size_t from[kLines + 1] = {};
    bool tooLong[kLines] = {};
    int slot[kLines] = {};  // in the shortcut's arrays, or -1
    geodesy::SphereTrig a[kLines], b[kLines];
    geodesy::SphereWhole whole[kLines];
    bool ok[kLines] = {};
    int count = 0, slots = 0;
};

// The output lines, written to the stream in pieces of about kFlushAt bytes.
class OutBuffer {
public:
    explicit OutBuffer(std::ostream& out) : out_(out), data_(kFlushAt + kWholeFiguresRoom + 1) {}
    // Room for kWholeFiguresRoom characters and a line end.
    char* room() { return data_.data() + used_; }
    void commit(char* end)
    {
        used_ = static_cast<std::size_t>(end - data_.data());
        if (used_ >= kFlushAt)
            flush();
    }
    void append(std::string_view text)
    {
        if (used_ + text.size() > kFlushAt)
            flush();
        if (text.size() > kFlushAt) {
            out_.write(text.data(), static_cast<std::streamsize>(text.size()));
            if (!out_)
                throw OutputError();
            return;
        }
        std::memcpy(data_.data() + used_, text.data(), text.size());
        used_ += text.size();
    }
    void flush()
    {
        out_.write(data_.data(), static_cast<std::streamsize>(used_));
        used_ = 0;
        if (!out_)
            throw OutputError();  // no use reading on: nothing more reaches the file
    }

private:
    std::ostream& out_;
    std::vector<char> data_;
    std::size_t used_ = 0;
};

} // namespace

BatchSummary RunBatch(std::istream& in, std::ostream& out, std::ostream& err, const MeasureOptions& options)
{
    BatchSummary summary;
    LineReader reader(in);
    OutBuffer buffer(out);
    std::string slow, why;
    std::string_view line;
    bool tooLong = false;
    Measurer measurer(options);
    // Whole figures on the sphere: the shortcut from table sines where it vouches for them.
    const bool whole = !options.wgs84 && options.decimals == 0;
    const double unitsPerKm = DistanceUnitOf(options.unit).unitsPerKm;
    auto block = std::make_unique<Block>();
    PairTexts pair;
    Block& k = *block;
    for (;;) {
        k.count = k.slots = 0;
        k.text.clear();
        while (k.count < Block::kLines && reader.next(line, tooLong)) {
            const int i = k.count++;
            k.from[i] = k.text.size();
            k.text.append(line);
            k.tooLong[i] = tooLong;
            const bool fast = whole && !tooLong && SplitPair(line, pair, why) && !pair.blank
                              && FastPosition(pair.a, k.a[k.slots]) && FastPosition(pair.b, k.b[k.slots]);
            k.slot[i] = fast ? k.slots++ : -1;
        }
        if (k.count == 0)
            break;
        k.from[k.count] = k.text.size();
        geodesy::SphereWholeFigures(k.slots, k.a, k.b, unitsPerKm, true, true, k.whole, k.ok);
        for (int i = 0; i < k.count; ++i) {
            ++summary.lines;
            if (k.slot[i] >= 0 && k.ok[k.slot[i]]) {
                char* end = WriteAllFigures(buffer.room(), k.whole[k.slot[i]]);
                *end++ = '\n';
                buffer.commit(end);
            } else {
                slow.clear();
                slowLine(std::string_view(k.text).substr(k.from[i], k.from[i + 1] - k.from[i]), k.tooLong[i], measurer,
                         options, slow, err, summary);
                slow += '\n';
                buffer.append(slow);
            }
        }
    }
    buffer.flush();
    out.flush();
    summary.readError = reader.readError();
    return summary;
}

} // namespace gridcalc
