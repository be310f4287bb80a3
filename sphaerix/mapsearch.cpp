#include "mapsearch.h"

#include "coastfile.h"

#include <filesystem>

namespace sphaerix {

namespace {

std::string inFolder(const std::string& folder, const std::string& relative)
{
    return (std::filesystem::path(folder) / relative).lexically_normal().string();
}

std::string besideFile(const std::string& file, const std::string& name)
{
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    return inFolder(folder.empty() ? std::string(".") : folder.string(), name);
}

bool isFolder(const std::string& name)
{
    std::error_code ignored;
    return std::filesystem::is_directory(name, ignored);
}

} // namespace

MapSearch FindMapFile(const std::string& explicitFile, const std::string& environment, const std::string& exeDir,
                      const std::string& name)
{
    MapSearch search;
    if (!explicitFile.empty()) {
        search.tried = {explicitFile};
    } else {
        // A file named by the environment is the map, whatever its name; another data
        // file (the country file) is looked for beside it.
        if (!environment.empty())
            search.tried.push_back(isFolder(environment) ? inFolder(environment, name)
                                   : name == DefaultMapName ? environment
                                                            : besideFile(environment, name));
        if (!exeDir.empty()) {
            search.tried.push_back(inFolder(exeDir, name));
            search.tried.push_back(inFolder(exeDir, "../share/gridloc/" + name));
        }
    }
    for (const std::string& place : search.tried) {
        if (DataFileExists(place)) {
            search.found = place;
            break;
        }
    }
    return search;
}

std::string MapNotFoundMessage(const MapSearch& search, const std::string& name)
{
    if (search.tried.size() == 1)
        return "Cannot find " + search.tried.front();
    std::string message = "Cannot find " + name;
    for (std::size_t i = 0; i < search.tried.size(); ++i)
        message += (i == 0 ? "; looked at " : ", ") + search.tried[i];
    return message;
}

} // namespace sphaerix
