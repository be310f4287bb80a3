#include "callreport.h"

#include "args.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace gridcalc {

std::string CallLine(const logbook::CountryFile& countries, std::string_view call, logbook::CallProblem* problem)
{
    logbook::CallProblem why = logbook::CallProblem::None;
    const auto place = countries.Locate(call, &why);
    if (problem)
        *problem = why;
    std::string line(call);
    for (char& c : line)
        c = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    switch (why) {
    case logbook::CallProblem::Malformed:
        return {};
    case logbook::CallProblem::NoEntity:
        return line + ": in no entity (maritime or aeronautical mobile)";
    case logbook::CallProblem::Unknown:
        return line + ": in no entity (no prefix of the country file matches)";
    case logbook::CallProblem::None:
        break;
    }
    const logbook::Entity& e = *place->entity;
    line += ": " + e.name + ", ";
    if (e.waeOnly)
        line += "not a DXCC entity (counts for DXCC " + std::to_string(e.countsFor) + "), prefix *";
    else
        line += "DXCC " + std::to_string(e.dxcc) + ", prefix ";
    char rest[96];
    std::snprintf(rest, sizeof rest, ", CQ %d, ITU %d, %s, %.2f %.2f", place->cqZone, place->ituZone,
                  place->continent.c_str(), place->latitude, place->longitude);
    line += e.primaryPrefix + rest;
    if (place->exactCall)
        line += ", exact call";
    return line;
}

const logbook::CountryFile& CountryFileFor(const std::string& name)
{
    if (name.empty())
        return logbook::BuiltInCountryFile();
    static std::unique_ptr<logbook::CountryFile> read;
    std::ifstream in(name, std::ios::binary);
    if (!in)
        throw BadInput("cannot open " + Quote(name) + ": " + std::strerror(errno));
    constexpr std::size_t kMaxSize = 16 << 20;  // the file is about 330 kB
    std::string text(kMaxSize + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxSize)
        throw BadInput(Quote(name) + " is too large for a country file");
    read = std::make_unique<logbook::CountryFile>();
    std::string error;
    if (!read->Parse(text, &error))
        throw BadInput(Quote(name) + ": " + error);
    return *read;
}

} // namespace gridcalc
