#pragma once
// gridcalc's commands: each takes the words after its name, writes its result to
// out and its messages to err, and returns the exit status (throws BadInput for
// a bad argument, which main reports with status 2).

#include <iosfwd>
#include <string>
#include <vector>

namespace gridcalc {

struct Streams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

using Words = std::vector<std::string>;

int CheckCommand(const Words& words, Streams io);
int ValidCommand(const Words& words, Streams io);
int DecodeCommand(const Words& words, Streams io);
int EncodeCommand(const Words& words, Streams io);
int DistanceCommand(const Words& words, Streams io);
int BatchCommand(const Words& words, Streams io);
int AdifCommand(const Words& words, Streams io);
int GridsCommand(const Words& words, Streams io);
int AwardsCommand(const Words& words, Streams io);
int CallCommand(const Words& words, Streams io);
int DmsCommand(const Words& words, Streams io);
int DegreesCommand(const Words& words, Streams io);

extern const char* const kUsage;

} // namespace gridcalc
