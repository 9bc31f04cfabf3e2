#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/variables.h"
#include "settings/file_store.h"

namespace tarvelin {

// What one side needs to start the next deal of an interrupted game as if
// nothing had happened, seen from that side.
struct JournalEntry {
  std::string GameId;  // 16 hexadecimal digits, the same on both sides
  bool IsHost = true;
  bool AgainstComputer = false;  // the host played the computer opponent
  std::string MyName;
  std::string OpponentName;
  Conventions Conv;
  std::int16_t DealNo = 2;  // the deal to play next; 1 .. DealNo-1 are finished
  std::int16_t DealerNo = 1;
  std::int16_t PassCount = 0;
  std::int16_t ShowAllMessages = 1;
  std::int16_t MyVist = 0, MyPula = 0, MyGora = 0;
  std::int16_t OpponentVist = 0, OpponentPula = 0, OpponentGora = 0;
  std::array<SheetColumn, kSheetColumnCount> Sheet{};
  std::vector<std::int16_t> History;  // indexes -1 .. DealNo, so DealNo + 2 values

  friend bool operator==(const JournalEntry&, const JournalEntry&);
};

// The states after the last two finished deals, the older first. Both are
// kept because a connection may die after one side has finished a deal and
// before the other has: both sides then continue from the earlier state.
struct Journal {
  std::vector<JournalEntry> Entries;  // one or two, of one game, in deal order

  const JournalEntry& Latest() const { return Entries.back(); }
  // The entry whose next deal is dealNo, if kept.
  const JournalEntry* Find(std::int16_t dealNo) const;
  // Keeps `entry` as the latest, with the one before it when that is the
  // previous deal of the same game.
  void Record(const JournalEntry& entry);
};

// One journal file per role, so that a host and a joiner on one computer keep
// apart: "journal-host" and "journal-join" in the data folder,
// $XDG_DATA_HOME/tarvelin or ~/.local/share/tarvelin.
std::filesystem::path DefaultJournalFolder();
std::filesystem::path JournalPath(const std::filesystem::path& folder, bool host);

inline constexpr int kJournalVersion = 1;

// How reading a journal went. Anything but Missing and Read leaves the file
// unusable: the caller sets it aside (SetAsideFile) and tells the player.
enum class JournalStatus { Missing, Read, Unreadable, NotAJournal, Newer, Damaged };

struct JournalRead {
  JournalStatus Status = JournalStatus::Missing;
  Journal Contents;  // when Read
};

// The text of a journal and back. ParseJournal checks the whole text: its
// first line, the version, the checksum over everything before the last line,
// every field and its range, and that the entries belong together; it never
// returns a journal it has not fully checked.
std::string JournalToText(const Journal& journal);
JournalRead ParseJournal(std::string_view text);

JournalRead ReadJournal(const std::filesystem::path& path);
// Written atomically: a new file beside it, flushed, then renamed over it, so
// a crash leaves the old journal or the new one, never a broken one.
bool WriteJournal(const std::filesystem::path& path, const Journal& journal);
// A game played to its end.
void RemoveJournal(const std::filesystem::path& path);

// The player's message for an unusable journal, in Russian.
std::string JournalProblemText(JournalStatus status, const std::filesystem::path& setAside);

// The state as both sides see it, from the host's side: the game id, the next
// deal, dealer, all-pass count, conventions, the six totals and the points
// history. Mirror entries of one game give the same digest.
std::string JournalDigest(const JournalEntry& entry);
// 16 hexadecimal digits of a 64-bit FNV-1a hash of `text`.
std::string JournalHash(std::string_view text);

// "Продолжить игру с игроком Андрей (Сочинка, пуля 20, сыграно 14 раздач)":
// the title names the opponent, the details the rules and the deals. They are
// kept apart because the opponent's name may hold brackets of its own.
std::string ContinueTitle(const JournalEntry& entry);
std::string ContinueDetails(const JournalEntry& entry);
std::string ContinueCaption(const JournalEntry& entry);

}  // namespace tarvelin
