#include "squarestates.h"

namespace onair {

SquareState LiveWorkedSquares::StateOf(std::string_view square, std::string_view band) const
{
    return worked_.count(std::pair<std::string, std::string>(square, band)) ? SquareState::Worked : SquareState::Heard;
}

void LiveWorkedSquares::AddWorked(std::string_view square, std::string_view band)
{
    if (square.size() >= 4)
        worked_.emplace(std::string(square.substr(0, 4)), std::string(band));
}

} // namespace onair
