#include "commands.h"

#include "adifdistance.h"
#include "angletext.h"
#include "ascii.h"
#include "args.h"
#include "bands.h"
#include "batch.h"
#include "callreport.h"
#include "awardsreport.h"
#include "gridlog.h"
#include "gridsreport.h"
#include "cmdline.h"
#include "locator.h"
#include "maidenhead.h"
#include "measure.h"
#include "output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <limits>
#include <ostream>

namespace gridcalc {

const char* const kUsage =
    "usage: gridcalc COMMAND ARGS [OPTIONS]\n"
    "  check TEXT            class of a six-character locator text: 0 Maidenhead, 1 old QRA form, 2 neither\n"
    "  valid LOCATOR         1 for a locator of 2, 4, 6, 8 or 10 characters; else 0, why on stderr, status 1\n"
    "  decode LOCATOR        cell centre: latitude longitude (decimal) and both as D:MM:SS\n"
    "      --box             a second line: south west north east corners of the cell\n"
    "  encode LAT LON        locator of a position; ?????? (status 1) when out of range\n"
    "      --chars N         2, 4, 6 (default), 8 or 10 characters\n"
    "  distance A B          distance and azimuth at A toward B; A and B are locators or LAT,LON\n"
    "      --all             labelled report: short path, azimuths at A and at B, long path\n"
    "  batch                 lines \"A B\" on stdin to lines \"short azA azB long longAz\" on stdout\n"
    "  adif [FILE|-]         copies an ADIF log to stdout adding DISTANCE (km) to its records\n"
    "      --my-grid LOC     own locator for records without MY_GRIDSQUARE\n"
    "      --overwrite       replace an existing DISTANCE (kept otherwise)\n"
    "  grids [FILE|-]        worked and confirmed four-character squares of an ADIF log, per band\n"
    "      --band B          one ADIF band (6m, 2m, 70cm, ...)\n"
    "      --mode M          one MODE or SUBMODE (FT8, SSB, ...)\n"
    "      --sat             satellite contacts (PROP_MODE SAT) only; else they count in a SAT row, in no band's\n"
    "      --confirmed K     card (QSL_RCVD), lotw (LOTW_QSL_RCVD, a LoTW report's QSL_RCVD) or any (default)\n"
    "      --award A         vucc or ffma: progress toward the award\n"
    "      --missing         only the squares the award still needs, one per line\n"
    "  awards [FILE|-]       progress of an ADIF log toward DXCC (deleted entities apart), WAZ and WAS\n"
    "      --award A         dxcc, waz, was, vucc or ffma (vucc and ffma as grids counts them)\n"
    "      --band B          one ADIF band (satellite contacts count in none)\n"
    "      --mode C          cw, phone or digital (the ADIF modes' classes)\n"
    "      --sat             the satellite award: satellite contacts only\n"
    "      --confirmed K     card, lotw or any (default); eQSL confirmations never count\n"
    "      --missing         with --award: what it still needs, one per line (\"(worked)\" when worked)\n"
    "      --country-file F  a cty.dat of its own instead of the built-in one\n"
    "  call CALL...          per call: entity, DXCC number, prefix, CQ and ITU zone, continent, position\n"
    "                        (\"in no entity\" for /MM and /AM); status 1 for a malformed call\n"
    "      --country-file F  a cty.dat of its own instead of the built-in one\n"
    "  dms DEGREES           decimal degrees (-360 to 360) as D:MM:SS\n"
    "  degrees ANGLE         D:MM:SS (or decimal degrees) as decimal degrees\n"
    "  distance, batch and adif also take:\n"
    "      --units km|mi|nmi statute mile 1.609344 km, nautical mile 1.852 km (not adif)\n"
    "      --wgs84           on the WGS84 ellipsoid (GeographicLib) instead of the 6371.29 km sphere\n"
    "      --decimals N      decimals of distances (and of WGS84 azimuths), 0 to 9; default 0\n"
    "Angles are decimal degrees (-23.2139) or D:MM:SS (-23:12:50); south and west are negative.\n"
    "  --help, --version\n"
    "Exit status 3 (and a message) when standard output cannot be written.\n";

namespace {

void need(const CommandLine& line, std::size_t n, const char* command, const char* what)
{
    if (line.args.size() != n)
        throw BadInput(std::string(command) + " takes " + what);
}

MeasureOptions measureOptions(const CommandLine& line)
{
    MeasureOptions o;
    if (const std::string* unit = line.value("units"))
        o.unit = ParseUnit(*unit);
    if (const std::string* decimals = line.value("decimals"))
        o.decimals = ParseDecimals(*decimals);
    o.wgs84 = line.has("wgs84");
    return o;
}

const std::set<std::string> kMeasureFlags = {"wgs84"};
const std::set<std::string> kMeasureValues = {"units", "decimals"};

void write(std::ostream& out, const std::string& text) { out.write(text.data(), static_cast<std::streamsize>(text.size())); }

std::string fixed(long double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.10Lf", value);
    return text;
}

// The log named on the command line, or standard input for "-".
std::istream* openLog(const std::string& name, Streams io, std::ifstream& file)
{
    if (name == "-")
        return &io.in;
    std::error_code ec;
    if (std::filesystem::is_directory(name, ec))
        throw BadInput(Quote(name) + " is a folder, not a log");
    file.open(name, std::ios::binary);
    if (!file)
        throw BadInput("cannot open " + Quote(name) + ": " + std::strerror(errno));
    return &file;
}

// For input with no field, <EOH> or <EOR> at all: a text or binary file.
std::string noAdifData(const std::string& name)
{
    return "no ADIF data in " + (name == "-" ? std::string("standard input") : Quote(name))
           + " (no field, <EOH> or <EOR>)";
}

// --band NAME: the ADIF band's index, or `otherwise` without the option.
int bandOption(const CommandLine& line, int otherwise)
{
    const std::string* band = line.value("band");
    if (!band)
        return otherwise;
    const int index = logbook::BandByName(*band);
    if (index < 0)
        throw BadInput("--band " + Quote(*band) + " is no ADIF band (160m ... 6m, 2m, 1.25m, 70cm, 23cm, ...)");
    return index;
}

// --confirmed card|lotw|any: the confirmations that count, or `otherwise` without the option.
unsigned confirmedOption(const CommandLine& line, unsigned otherwise)
{
    const std::string* kind = line.value("confirmed");
    if (!kind)
        return otherwise;
    if (*kind == "card")
        return logbook::kCard;
    if (*kind == "lotw")
        return logbook::kLotw;
    if (*kind == "any")
        return logbook::kAnyConfirmation;
    throw BadInput("--confirmed " + Quote(*kind) + " is not card, lotw or any");
}

// The log named by the command's one argument (standard input without one) through
// a report; status 1 when the log had faults or no ADIF data.
template <typename Report>
int reportLog(const char* command, const CommandLine& line, Streams io, Report report)
{
    std::ifstream file;
    const std::string name = line.args.empty() ? "-" : line.args[0];
    std::istream* in = openLog(name, io, file);
    const GridsResult r = report(*in);
    if (r.readError)
        throw BadInput("cannot read " + Quote(name));
    if (!r.adifData)
        io.err << "gridcalc: " << command << ": " << noAdifData(name) << '\n';
    return r.faults > 0 || !r.adifData ? 1 : 0;
}

} // namespace

int CheckCommand(const Words& words, Streams io)
{
    const CommandLine line = ParseCommandLine("check", words, {}, {});
    need(line, 1, "check", "one text");
    io.out << geodesy::CheckLocator(line.args[0]) << '\n';
    return 0;
}

int ValidCommand(const Words& words, Streams io)
{
    const CommandLine line = ParseCommandLine("valid", words, {}, {});
    need(line, 1, "valid", "one locator");
    const std::string problem = LocatorFault(line.args[0]);
    io.out << (problem.empty() ? "1\n" : "0\n");
    if (problem.empty())
        return 0;
    io.err << "gridcalc: valid: " << Quote(line.args[0]) << " " << problem << '\n';
    return 1;
}

int DecodeCommand(const Words& words, Streams io)
{
    const CommandLine line = ParseCommandLine("decode", words, {"box"}, {});
    need(line, 1, "decode", "one locator");
    const std::string& text = line.args[0];
    geodesy::LocatorCell cell;
    if (!geodesy::DecodeLocator(text, cell))
        throw BadInput("locator " + Quote(text) + " " + LocatorFault(text));
    // Six characters: the calculator window's own centre.
    if (cell.chars == 6)
        geodesy::LocatorToLatLong(text, cell.lat, cell.lon);
    write(io.out, fixed(cell.lat) + " " + fixed(cell.lon) + " " + DegreesToStr(static_cast<double>(cell.lat)) + " "
                      + DegreesToStr(static_cast<double>(cell.lon)) + "\n");
    if (line.has("box"))
        write(io.out, fixed(cell.south) + " " + fixed(cell.west) + " " + fixed(cell.north) + " " + fixed(cell.east)
                          + "\n");
    return 0;
}

int EncodeCommand(const Words& words, Streams io)
{
    const CommandLine line = ParseCommandLine("encode", words, {}, {"chars"});
    need(line, 2, "encode", "a latitude and a longitude");
    int chars = 6;
    if (const std::string* text = line.value("chars")) {
        const bool number = !text->empty() && text->size() <= 2
                             && text->find_first_not_of("0123456789") == std::string::npos;
        if (!number || !geodesy::IsLocatorLength(std::stoi(*text)))
            throw BadInput("--chars " + Quote(*text) + " is not 2, 4, 6, 8 or 10");
        chars = std::stoi(*text);
    }
    // Not an angle: an error; out of range: question marks and status 1.
    constexpr long double kAny = std::numeric_limits<long double>::infinity();
    const long double lat = ParseAngle(line.args[0], "latitude", kAny);
    const long double lon = ParseAngle(line.args[1], "longitude", kAny);
    std::string locator;
    const bool ok = geodesy::EncodeLocator(locator, lat, lon, chars);
    io.out << locator << '\n';
    return ok ? 0 : 1;
}

int DistanceCommand(const Words& words, Streams io)
{
    std::set<std::string> flags = kMeasureFlags;
    flags.insert("all");
    const CommandLine line = ParseCommandLine("distance", words, flags, kMeasureValues);
    need(line, 2, "distance", "two positions (locators or LAT,LON)");
    const MeasureOptions options = measureOptions(line);
    const Position a = ParsePosition(line.args[0]);  // the first fault is told first
    const Position b = ParsePosition(line.args[1]);
    const std::string_view textA = line.args[0], textB = line.args[1];
    const auto commaA = textA.find(','), commaB = textB.find(',');
    if (commaA != std::string_view::npos && commaB != std::string_view::npos
        && LooksLikeDecimalCommas(textA.substr(0, commaA), textA.substr(commaA + 1), textB.substr(0, commaB),
                                  textB.substr(commaB + 1)))
        throw BadInput(DecimalCommaProblem(textA.substr(0, commaA), textA.substr(commaA + 1)));
    const PathFigures f = Measure(a, b, options);
    write(io.out, line.has("all") ? AllReport(f, options) : ShortLine(f, options) + "\n");
    return 0;
}

int BatchCommand(const Words& words, Streams io)
{
    const CommandLine line = ParseCommandLine("batch", words, kMeasureFlags, kMeasureValues);
    need(line, 0, "batch", "no arguments (lines come on standard input)");
    const BatchSummary s = RunBatch(io.in, io.out, io.err, measureOptions(line));
    CheckWritten(io.out);
    if (s.readError)
        throw BadInput("cannot read standard input");
    return s.bad > 0 ? 1 : 0;
}

int AdifCommand(const Words& words, Streams io)
{
    std::set<std::string> flags = kMeasureFlags;
    flags.insert("overwrite");
    const CommandLine line = ParseCommandLine("adif", words, flags, {"decimals", "my-grid"});
    if (line.args.size() > 1)
        throw BadInput("adif takes at most one file");
    AdifOptions options;
    options.measure = measureOptions(line);
    options.overwrite = line.has("overwrite");
    if (const std::string* grid = line.value("my-grid")) {
        const std::string problem = LocatorFault(*grid);
        if (!problem.empty())
            throw BadInput("--my-grid " + Quote(*grid) + " " + problem);
        options.myGrid = ParsePosition(*grid);
    }
    std::ifstream file;
    const std::string name = line.args.empty() ? "-" : line.args[0];
    std::istream* in = openLog(name, io, file);
    const AdifSummary s = AddDistances(*in, io.out, io.err, options);
    CheckWritten(io.out);  // no summary of a copy that did not reach its file
    io.err << "gridcalc: adif: " << (s.adifData ? SummaryLine(s) : noAdifData(name)) << '\n';
    if (s.readError)
        throw BadInput("cannot read " + Quote(name));
    return s.malformed > 0 || !s.adifData ? 1 : 0;
}

int GridsCommand(const Words& words, Streams io)
{
    const CommandLine line =
        ParseCommandLine("grids", words, {"sat", "missing"}, {"band", "mode", "confirmed", "award"});
    if (line.args.size() > 1)
        throw BadInput("grids takes at most one file");
    GridsOptions options;
    options.band = bandOption(line, options.band);
    options.satellite = line.has("sat");
    if (const std::string* mode = line.value("mode")) {
        if (mode->empty())
            throw BadInput("--mode needs a mode name");
        options.mode += textrules::AsciiUppered(*mode);
    }
    options.confirmations = confirmedOption(line, options.confirmations);
    if (const std::string* award = line.value("award")) {
        if (*award == "vucc")
            options.award = Award::Vucc;
        else if (*award == "ffma")
            options.award = Award::Ffma;
        else
            throw BadInput("--award " + Quote(*award) + " is not vucc or ffma");
    }
    options.missing = line.has("missing");
    return reportLog("grids", line, io, [&](std::istream& in) { return GridsReport(in, io.out, io.err, options); });
}

int AwardsCommand(const Words& words, Streams io)
{
    const CommandLine line = ParseCommandLine("awards", words, {"sat", "missing"},
                                              {"band", "mode", "confirmed", "award", "country-file"});
    if (line.args.size() > 1)
        throw BadInput("awards takes at most one file");
    AwardsOptions options;
    options.band = bandOption(line, options.band);
    options.satellite = line.has("sat");
    options.missing = line.has("missing");
    if (const std::string* mode = line.value("mode")) {
        if (*mode == "cw")
            options.mode = logbook::ModeClass::Cw;
        else if (*mode == "phone")
            options.mode = logbook::ModeClass::Phone;
        else if (*mode == "digital")
            options.mode = logbook::ModeClass::Digital;
        else
            throw BadInput("--mode " + Quote(*mode) + " is not cw, phone or digital");
    }
    options.confirmations = confirmedOption(line, options.confirmations);
    if (const std::string* award = line.value("award")) {
        const std::pair<const char*, logbook::Award> names[] = {{"dxcc", logbook::Award::Dxcc}, {"waz", logbook::Award::Waz},
                                                                {"was", logbook::Award::Was},   {"vucc", logbook::Award::Vucc},
                                                                {"ffma", logbook::Award::Ffma}};
        for (const auto& [name, value] : names)
            if (*award == name)
                options.award = value;
        if (!options.award)
            throw BadInput("--award " + Quote(*award) + " is not dxcc, waz, was, vucc or ffma");
    }
    const std::string* countryFile = line.value("country-file");
    options.countries = &CountryFileFor(countryFile ? *countryFile : std::string());
    return reportLog("awards", line, io, [&](std::istream& in) { return AwardsReport(in, io.out, io.err, options); });
}

int CallCommand(const Words& words, Streams io)
{
    const CommandLine line = ParseCommandLine("call", words, {}, {"country-file"});
    if (line.args.empty())
        throw BadInput("call takes one or more calls");
    const std::string* file = line.value("country-file");
    const logbook::CountryFile& countries = CountryFileFor(file ? *file : std::string());
    int status = 0;
    for (const std::string& call : line.args) {
        const std::string text = CallLine(countries, call, nullptr);
        if (text.empty()) {
            io.err << "gridcalc: call: " << Quote(call) << " is no call\n";
            status = 1;
        } else {
            write(io.out, text + "\n");
        }
    }
    return status;
}

int DmsCommand(const Words& words, Streams io)
{
    const CommandLine line = ParseCommandLine("dms", words, {}, {});
    need(line, 1, "dms", "one number of degrees");
    io.out << DegreesToStr(static_cast<double>(ParseDecimal(line.args[0], "degrees", 360))) << '\n';
    return 0;
}

int DegreesCommand(const Words& words, Streams io)
{
    const CommandLine line = ParseCommandLine("degrees", words, {}, {});
    need(line, 1, "degrees", "one angle");
    char text[64];
    std::snprintf(text, sizeof text, "%.15g\n", static_cast<double>(ParseAngle(line.args[0], "angle", 360)));
    io.out << text;
    return 0;
}

} // namespace gridcalc
