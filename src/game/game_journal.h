#pragma once

#include <filesystem>
#include <string>

#include "core/variables.h"
#include "settings/journal.h"

namespace tarvelin {

// The state of `v` for its journal, taken after a deal's score sheet has been
// computed: the deal to play next, the totals as the pool rule left them, and
// the dealer and all-pass count of the next deal (nextDealerNo, nextPassCount).
JournalEntry EntryOf(const Variables& v, std::int16_t nextDealerNo, std::int16_t nextPassCount,
                     bool againstComputer);

// Puts a kept state back into `v`: names, role, conventions, the deal to play
// next and everything of the sheet.
void RestoreEntry(Variables& v, const JournalEntry& entry);

// The same state as the other side kept it.
JournalEntry MirrorEntry(const JournalEntry& entry);

// A game id both sides make alike from what both know after the first deal:
// its pack and the conventions.
std::string MakeGameId(const Variables& v);

// This side's journal file in `folder`. A file that cannot be used is set
// aside, and so is one that holds the other role's game: it was not written
// by this side and cannot be continued from here.
struct OwnJournal {
  JournalStatus Status = JournalStatus::Missing;
  Journal Contents;                // when Read
  std::filesystem::path SetAside;  // where an unusable file went; empty if it stayed
};
OwnJournal ReadOwnJournal(const std::filesystem::path& folder, bool host);

// Keeps one side's journal file up to date: the states after the last two
// finished deals, rewritten after every deal; the file goes when the game has
// been played to its end. No folder: nothing is written (the computer
// opponent of a windowed game keeps none).
class JournalKeeper {
 public:
  JournalKeeper(const std::filesystem::path& folder, bool host, bool againstComputer);

  // A continued game: the states kept so far, up to the agreed one.
  void ContinueFrom(const Journal& journal, std::int16_t dealNo);
  void DealFinished(const JournalEntry& entry, bool gameOver);
  bool AgainstComputer() const { return againstComputer_; }
  // The last write failed (a full disk, a folder that cannot be written).
  bool WriteFailed() const { return writeFailed_; }

 private:
  std::filesystem::path path_;
  bool againstComputer_;
  Journal journal_;
  bool writeFailed_ = false;
};

}  // namespace tarvelin
