#pragma once

#include <ctime>
#include <filesystem>

#include "core/game_summary.h"
#include "core/variables.h"

namespace tarvelin {

// What the statistics keep of the game that has just ended, from the local
// player's side: its finished deals, each judged against best play when it
// was played out. The game is over when both pools are full.
GameSummary SummaryOfGame(const Variables& v, bool againstComputer, std::time_t ended);

// Adds the summary of a game with at least one finished deal to `file` (none
// when the file is empty). False when it could not be written.
bool KeepGameSummary(const Variables& v, const std::filesystem::path& file, bool againstComputer,
                     std::time_t ended);

}  // namespace tarvelin
