#pragma once
// Grid-square awards: the ARRL's VUCC (a number of squares confirmed on one
// band, or through satellites) and FFMA (the 488 squares of the 48 contiguous
// United States, confirmed on 6 m without satellites).

#include "gridlog.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace logbook {

// Squares VUCC asks for on a band (by index into Bands()), or through
// satellites; 0 where VUCC has no award.
int VuccThreshold(int band, bool satellite);

// The 488 FFMA squares, read once from the shipped list (data/ffma-squares.txt).
std::span<const Square> FfmaSquares();
bool IsFfmaSquare(Square square);
// FFMA counts 6 m contacts without satellites only.
int FfmaBand();

// A square list's text: one square per line; '#' lines and blank lines are comments.
// Empty `error` when every line is a square.
std::vector<Square> ParseSquareList(std::string_view text, std::string& error);

struct Progress {
    int worked = 0, confirmed = 0, needed = 0;
};
// The award's squares among `states`: FFMA counts only its 488.
Progress VuccProgress(const SquareStates& states, int band, bool satellite);
Progress FfmaProgress(const SquareStates& states);
// "FFMA: 212 worked, 140 confirmed of 488".
std::string ProgressText(std::string_view award, const Progress& progress);

} // namespace logbook
