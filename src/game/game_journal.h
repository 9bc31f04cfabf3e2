#pragma once

#include <QLockFile>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

// The cards of the deal just dealt as a journal keeps them (JournalEntry::
// Dealt): the pack in the order it was dealt, then the hands of the host, the
// joiner and the dummy and the talon, each sorted, so that both sides of one
// deal write the same text whatever order the cards came in.
std::string DealtText(const Variables& v);
// The pack of a kept deal; false when `dealt` holds no whole pack.
bool PackOfDealt(const std::string& dealt, std::array<Card, 32>& pack);

// The record of the deals of `record` that were finished, as a journal keeps
// it (Journal::RecordText), and back: the deals of a kept record before deal
// `nextDeal` (an empty record when there is none or it cannot be read).
std::string FinishedRecordText(const GameRecord& record);
GameRecord RecordBefore(const std::string& recordText, std::int16_t nextDeal);

// This side's kept games in `folder`, in one role. A file that cannot be used
// is set aside, and so is one that holds the other role's game: it was not
// written by this side and cannot be continued from here. A game that another
// copy of the program on this computer is playing on is left out; one kept
// under an earlier version's name goes to its game's own name.
struct KeptJournal {
  std::filesystem::path Path;
  Journal Contents;
};
struct UnusableJournal {
  JournalStatus Status = JournalStatus::Damaged;
  std::filesystem::path SetAside;  // where it went; empty if it stayed
};
struct OwnJournals {
  std::vector<KeptJournal> Games;  // the most recently written first
  std::vector<UnusableJournal> Problems;
};
OwnJournals ReadOwnJournals(const std::filesystem::path& folder, bool host);

// How many interrupted games `folder` keeps, both roles together.
std::size_t KeptJournalCount(const std::filesystem::path& folder);
// The game kept longest ago, which a new game would push out of a full
// folder; none when the folder is not full.
std::optional<KeptJournal> JournalToGiveWay(const std::filesystem::path& folder);

// What the player is told when the journal of the game could not be written.
inline constexpr const char* kJournalNotWritten = "Запись игры не удалось сохранить.";

// Keeps one side's journal file of one game up to date: the states after the
// last two finished deals, rewritten after every deal and once the next deal
// is dealt; the file goes when the game has been played to its end. The file
// is this program's alone while the game lasts (a lock file beside it), so
// two copies of the program on one computer never write one journal. No
// folder: nothing is written (the computer opponent of a windowed game keeps
// none).
class JournalKeeper {
 public:
  JournalKeeper(const std::filesystem::path& folder, bool host, bool againstComputer);
  ~JournalKeeper();
  JournalKeeper(const JournalKeeper&) = delete;
  JournalKeeper& operator=(const JournalKeeper&) = delete;

  // A new game whose folder already keeps kMaxKeptJournals games: with
  // giveWay its first write removes the game kept longest ago (the player
  // agreed to it); without, this game is played without a journal.
  void GiveWayWhenFull(bool giveWay) { giveWay_ = giveWay; }

  // A continued game: the states kept so far, up to the agreed one, and its
  // file. False when another copy of the program is playing that game on.
  bool ContinueFrom(const Journal& journal, std::int16_t dealNo);
  // `current`, the state the deal was dealt from, with its cards (Dealt).
  void DealDealt(const JournalEntry& current, const GameRecord& record);
  // The cards kept for deal dealNo: those a cut-off deal had, once this game
  // was continued from the state it was dealt from; empty when none.
  std::string KeptDealt(std::int16_t dealNo) const;
  void DealFinished(const JournalEntry& next, const GameRecord& record, bool gameOver);
  bool AgainstComputer() const { return againstComputer_; }
  // The last write failed (a full disk, a folder that cannot be written or
  // made, a file-size limit), or this game could not be kept at all (a full
  // folder, a journal another copy of the program holds); cleared by a
  // write that succeeds and when the game has been played to its end.
  bool WriteFailed() const { return writeFailed_; }
  // The journal file of this game; empty until its first write.
  const std::filesystem::path& Path() const { return path_; }

 private:
  bool Claim(const std::string& gameId);
  void Write(const GameRecord& record);

  std::filesystem::path folder_;
  bool host_;
  bool againstComputer_;
  bool giveWay_ = false;
  Journal journal_;
  std::filesystem::path path_;
  std::unique_ptr<QLockFile> lock_;
  bool unkept_ = false;  // a full folder: this game keeps no journal
  bool writeFailed_ = false;
};

}  // namespace tarvelin
