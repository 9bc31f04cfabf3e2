#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/deal_record.h"

namespace tarvelin {

// The kept records of finished games: one text file a game in
// $XDG_DATA_HOME/tarvelin/records (~/.local/share/tarvelin/records when
// XDG_DATA_HOME is not set or not absolute), named by the time the game
// ended and a counter that grows with every record written; the newest 50 by
// the counter are kept.
std::filesystem::path DefaultRecordsFolder();
constexpr int kKeptGames = 50;

// The record as text (UTF-8, one item a line) and back; nothing when the
// text is not a record this program wrote.
std::string RecordToText(const GameRecord& record);
std::optional<GameRecord> RecordFromText(const std::string& text);

// Writes the record as a new file (atomically, see WriteFileAtomically) and
// removes the oldest beyond kKeptGames, never the one just written. False
// when it could not be written.
bool KeepRecord(const GameRecord& record, const std::filesystem::path& folder, std::time_t ended);

// The newest kKeptGames records, the newest first; older files that could
// not be removed are left unread.
std::vector<std::filesystem::path> KeptRecords(const std::filesystem::path& folder);

struct LoadedRecord {
  std::optional<GameRecord> record;
  std::string problem;  // in Russian, for the player, when there is no record
};
// Reads one kept record. A file that cannot be read as a record is set
// aside (renamed with ".damaged" added) so that it is neither shown again
// nor overwritten, and the problem says so.
LoadedRecord LoadRecord(const std::filesystem::path& file);

// "13.12.2026 07:45" from a kept record's file name.
std::string RecordTitle(const std::filesystem::path& file);

}  // namespace tarvelin
