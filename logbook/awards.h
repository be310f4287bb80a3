#pragma once
// The awards: the ARRL's DXCC (the current entities of the DXCC list; deleted
// ones apart), CQ's WAZ (the 40 CQ zones) and the ARRL's WAS (the 50 states),
// counted from an AwardLog; and the grid-square awards VUCC (a number of squares
// confirmed on one band, or through satellites) and FFMA (the 488 squares of the
// 48 contiguous United States, confirmed on 6 m without satellites). Card and
// LoTW confirmations count as the user chooses, eQSL's never.

#include "awardlog.h"
#include "countryfile.h"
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

enum class Award { Dxcc, Waz, Was, Vucc, Ffma };
constexpr unsigned AwardBit(Award a) { return 1u << static_cast<unsigned>(a); }
constexpr unsigned kAllAwards = (1u << 5) - 1;
std::string_view AwardName(Award award);  // "DXCC", "WAZ", "WAS", "VUCC", "FFMA"

struct AwardProgress {
    int worked = 0, confirmed = 0, total = 0;  // current units only
    int deletedWorked = 0, deletedConfirmed = 0;  // DXCC's deleted entities
};

// A unit an award still needs: not confirmed (it may be worked).
struct MissingUnit {
    int unit = 0;      // DXCC number, CQ zone or state index
    std::string name;  // "Bouvet", "CQ 38", "Maine"
    bool worked = false;
};

// DXCC, WAZ or WAS (the unit awards) from the award model.
AwardProgress UnitAwardProgress(const AwardLog& log, Award award, const AwardFilter& filter);
// Its current units not confirmed, in the order of their numbers (states alphabetically by code).
std::vector<MissingUnit> MissingUnits(const AwardLog& log, Award award, const AwardFilter& filter,
                                      const CountryFile* countries = nullptr);
// A unit's name: the country file's name of a DXCC entity (else the DXCC list's),
// "CQ 38", "Maine".
std::string UnitName(Award award, int unit, const CountryFile* countries = nullptr);

} // namespace logbook
