// gridcalc: the locator, angle-text and distance arithmetic for scripts and loggers.
// One result line on standard output; on bad input one error line on standard
// error and exit status 2; when standard output cannot be written, a message
// naming the cause and exit status 3. Numbers use a decimal point whatever the locale.

#include "args.h"
#include "commands.h"
#include "output.h"
#include "gridloc_version.h"

#include <cstring>
#include <iostream>
#include <map>

namespace {
constexpr int kWriteFailed = 3;

// The status, or kWriteFailed with a message when standard output did not take
// everything (a full disk, a closed pipe), so that no one trusts a cut result.
int finish(gridcalc::DescriptorBuffer& stdoutBuffer, const std::string& command, int status)
{
    if (stdoutBuffer.close())
        return status;
    std::cerr << "gridcalc: " << (command.empty() ? "" : command + ": ")
              << "writing standard output: " << std::strerror(stdoutBuffer.error()) << '\n';
    return kWriteFailed;
}
} // namespace

int main(int argc, char** argv)
{
    using namespace gridcalc;
    std::ios::sync_with_stdio(false);
    DescriptorBuffer stdoutBuffer(1);
    std::ostream out(&stdoutBuffer);
    const std::vector<std::string> all(argv + 1, argv + argc);
    for (const std::string& word : all) {
        if (word == "--")
            break;
        if (word == "--help" || word == "-h") {
            out << kUsage;
            return finish(stdoutBuffer, {}, 0);
        }
        if (word == "--version") {
            out << "gridcalc " << GRIDLOC_VERSION << '\n';
            return finish(stdoutBuffer, {}, 0);
        }
    }
    if (all.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    static const std::map<std::string, int (*)(const Words&, Streams)> commands = {
        {"check", CheckCommand},   {"valid", ValidCommand},     {"decode", DecodeCommand},
        {"encode", EncodeCommand}, {"distance", DistanceCommand}, {"batch", BatchCommand},
        {"adif", AdifCommand},     {"dms", DmsCommand},           {"degrees", DegreesCommand},
        {"grids", GridsCommand},   {"call", CallCommand},         {"awards", AwardsCommand},
    };
    const auto command = commands.find(all[0]);
    const std::string name = command == commands.end() ? std::string() : all[0];
    try {
        if (command == commands.end())
            throw BadInput("unknown command " + Quote(all[0]) + " (try --help)");
        return finish(stdoutBuffer, name, command->second({all.begin() + 1, all.end()}, {std::cin, out, std::cerr}));
    } catch (const OutputError&) {
        return finish(stdoutBuffer, name, kWriteFailed);
    } catch (const std::exception& e) {
        const int status = finish(stdoutBuffer, name, 2);
        if (status == 2)
            std::cerr << "gridcalc: " << (name.empty() ? "" : name + ": ") << e.what() << '\n';
        return status;
    }
}
