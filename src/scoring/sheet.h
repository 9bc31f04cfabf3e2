#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/variables.h"

namespace tarvelin {

// Height in twips of a (multi-line) text in the score sheet's font. The window
// measures with its font; tests and the computer player use LineHeightMeasure.
using TextHeight = std::function<int(std::string_view text)>;

// One line per line feed (an empty text is one line), 195 twips a line: the
// default font of the sheet.
int LineHeightMeasure(std::string_view text);

// The heights of the history labels, in twips, by column (Висты, Пуля, Гора).
int HistoryLabelHeight(SheetColumnIndex column);

// What the score sheet window shows after one computation.
struct SheetResult {
  std::int16_t TotalPula = 0;                          // the pool length T
  std::array<std::string, kSheetColumnCount> History;  // history label texts
  std::array<std::string, kSheetColumnCount> Current;  // green labels ("" none)
  std::int16_t MyPoints = 0;
  std::int16_t OpponentPoints = 0;
  bool GameOver = false;
};

// The computation run each time the sheet opens, for v.Conv.Variacy 0, 1 or 2
// (any other variant computes nothing and shows only the pool length). It
// settles the pools, brings the columns of v.Sheet up to date, works out the
// points, records them in v.History[v.DealNo] and tells whether the game is
// over.
SheetResult UpdateSheet(Variables& v, const TextHeight& measure = LineHeightMeasure);

SheetResult CalculatePool_Sochi(Variables& v, const TextHeight& measure);
SheetResult CalculatePool_Leningrad(Variables& v, const TextHeight& measure);
SheetResult CalculatePool_Rostov(Variables& v, const TextHeight& measure);

// The variant steps of v.Conv.Variacy (Ростов takes Сочинка's). For a variant
// the game does not know they settle nothing, close no pool and give 0 points.
void SettlePools(Variables& v);
bool IsPoolClosed(const Variables& v, SheetColumnIndex poolColumn);

// The local player's points in whists, reckoned on the host's side: the host's
// conventions govern the game, and the joiner's points are the exact negative
// of the host's, so both sheets always agree. Kept within -32767..32767.
std::int16_t ComputePoints(const Variables& v);

// The local player's points as the sheet would show them on the current
// totals, without changing anything (the end-of-game report).
std::int16_t ResultPoints(const Variables& v);

}  // namespace tarvelin
