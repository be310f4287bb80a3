// gridcalc: the locator, angle-text and distance arithmetic for scripts and loggers.
// One result line on standard output; on bad input one error line on standard
// error and exit status 2. Numbers use a decimal point whatever the locale.

#include "args.h"
#include "commands.h"
#include "gridloc_version.h"

#include <iostream>
#include <map>

int main(int argc, char** argv)
{
    using namespace gridcalc;
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> all(argv + 1, argv + argc);
    for (const std::string& word : all) {
        if (word == "--") 
            break;
        if (word == "--help" || word == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (word == "--version") {
            std::cout << "gridcalc " << GRIDLOC_VERSION << '\n';
            return 0;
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
        {"grids", GridsCommand},
    };
    const auto command = commands.find(all[0]);
    try {
        if (command == commands.end())
            throw BadInput("unknown command " + Quote(all[0]) + " (try --help)");
        const int status = command->second({all.begin() + 1, all.end()}, {std::cin, std::cout, std::cerr});
        std::cout.flush();
        return status;
    } catch (const std::exception& e) {
        std::cout.flush();
        std::cerr << "gridcalc: " << (command == commands.end() ? std::string("") : all[0] + ": ") << e.what() << '\n';
        return 2;
    }
}
