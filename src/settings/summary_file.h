#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_summary.h"

namespace tarvelin {

// The summaries of all finished games, kept for ever in one append-only file
// of the data folder ($XDG_DATA_HOME/tarvelin/games-summary): one game a
// line, each line whole in itself with a checksum at its end, so a damaged
// line costs that game only and never the rest of the file.
std::filesystem::path DefaultSummaryFile();

// One game as its line (without the line end) and back; nothing when the
// line is not a whole, unchanged summary this program wrote.
std::string SummaryToLine(const GameSummary& game);
std::optional<GameSummary> SummaryFromLine(std::string_view line);

// Adds the game as one line at the end of the file (made with its folder
// when missing), in one write, flushed to the disk. Two programs ending
// games at once each add a whole line. False when it could not be written
// (or the name holds something other than a regular file).
bool AppendSummary(const std::filesystem::path& file, const GameSummary& game);

// The longest line a real game can give, and the most games read.
inline constexpr std::size_t kMaxSummaryLine = 256 * 1024;
inline constexpr std::size_t kMaxSummaries = 1'000'000;

struct SummaryRead {
  std::vector<GameSummary> games;  // in the order they were kept
  int damagedLines = 0;            // skipped: not a summary, changed, or too long
  int otherGames = 0;              // kept apart: games of another number of players
  bool unreadable = false;         // not a regular file, or it could not be opened
  // Where a later read goes on from: after the last whole line read. A last
  // line without its end is left for then (it may be being written).
  std::uintmax_t end = 0;
};

// Reads the summaries from byte `from` on (0: the whole file). A missing
// file is an empty one.
SummaryRead ReadSummaries(const std::filesystem::path& file, std::uintmax_t from = 0);

// What the player is told about a read, in Russian; empty when all was well.
std::string SummaryProblemText(const SummaryRead& read);

}  // namespace tarvelin
