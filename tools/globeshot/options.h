#pragma once
// Command line of globeshot.

#include <optional>
#include <string>
#include <vector>

struct GlobeshotOptions {
    std::optional<std::string> data;
    bool flat = false;
    int width = 501, height = 501;
    std::optional<int> zoom;
    std::optional<int> rotateX, rotateY, rotateZ;
    bool noLand = false;
    std::optional<double> homeLat, homeLong;
    std::vector<std::pair<int, int>> at;
    std::optional<std::string> out;
    bool help = false;
};

constexpr const char* GlobeshotUsage =
    "usage: globeshot [--data FILE] [--flat] [--size WxH] [--zoom N] [--rotate X,Y,Z] [--no-land] "
    "[--home LAT,LON] [--at PX,PY]... [OUT.png]";

// Reads the arguments (without the program name); on a bad one returns false with a one-line reason.
bool ParseGlobeshotOptions(const std::vector<std::string>& args, GlobeshotOptions& options, std::string& error);
