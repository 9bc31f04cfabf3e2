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
  // The cards of deal DealNo as they were dealt from this state, once dealt
  // (the game's own text of them); empty before. A deal cut off is dealt
  // again with these cards, so that breaking off never gives new cards.
  std::string Dealt;

  friend bool operator==(const JournalEntry&, const JournalEntry&);
};

// The states after the last two finished deals, the older first. Both are
// kept because a connection may die after one side has finished a deal and
// before the other has: both sides then continue from the earlier state.
struct Journal {
  std::vector<JournalEntry> Entries;  // one or two, of one game, in deal order
  // The game's record of its finished deals (the game's own text of it),
  // so that a continued game keeps all its deals; empty when none.
  std::string RecordText;

  const JournalEntry& Latest() const { return Entries.back(); }
  // The entry whose next deal is dealNo, if kept.
  const JournalEntry* Find(std::int16_t dealNo) const;
  // Keeps `entry` as the latest, with the one before it when that is the
  // previous deal of the same game.
  void Record(const JournalEntry& entry);
};

// One journal file per game and role, so that every interrupted game is kept
// until it is continued or played to its end, and a host and a joiner of one
// game on one computer keep apart: "journal-host-<game id>" and
// "journal-join-<game id>" in the data folder, $XDG_DATA_HOME/tarvelin or
// ~/.local/share/tarvelin. "journal-host" and "journal-join" are the names an
// earlier version kept its one journal per role under.
std::filesystem::path DefaultJournalFolder();
std::filesystem::path JournalPath(const std::filesystem::path& folder, bool host,
                                  std::string_view gameId);
// The journal files of one role in `folder` (and anything else under such a
// name), the most recently written first.
std::vector<std::filesystem::path> JournalFiles(const std::filesystem::path& folder, bool host);
// At most this many interrupted games are kept in one folder, both roles
// together: a player offered more could not choose among them.
inline constexpr std::size_t kMaxKeptJournals = 6;

inline constexpr int kJournalVersion = 2;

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
// "Сочинка, пуля 20, сыграно 14 раздач": the rules and the deals of a game.
std::string GameDetails(const Conventions& conventions, int played);
std::string ContinueCaption(const JournalEntry& entry);

}  // namespace tarvelin
