#pragma once
// Where a program finds the map (coastline data file) it ships with. Plain C++:
// the caller passes the executable's folder, so no build or source path is ever
// compiled in and tests can stage any layout.

#include <string>
#include <vector>

namespace sphaerix {

constexpr const char* DefaultMapName = "SPHAERIX.DAT";
constexpr const char* MapEnvironmentVariable = "GRIDLOC_DATA";

struct MapSearch {
    std::string found;               // the file to use; empty when none was found
    std::vector<std::string> tried;  // every place looked at, in order
};

// Looks, in order, at:
// 1. explicitFile, when not empty, and then nowhere else: a file the user named is
//    never silently replaced by another;
// 2. environment (the value of GRIDLOC_DATA): a folder holding `name`, or the map
//    file itself, beside which any other `name` (the country file) is looked for;
// 3. exeDir/name, the executable's own folder;
// 4. exeDir/../share/gridloc/name, the installed layout (the build tree has it too).
// Empty arguments are skipped. A directory never counts as the file.
MapSearch FindMapFile(const std::string& explicitFile, const std::string& environment, const std::string& exeDir,
                      const std::string& name = DefaultMapName);

// The message for a search that found nothing: "Cannot find X" for a single place,
// otherwise "Cannot find NAME; looked at A, B, C".
std::string MapNotFoundMessage(const MapSearch& search, const std::string& name = DefaultMapName);

} // namespace sphaerix
