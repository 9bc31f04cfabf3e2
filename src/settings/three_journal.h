#pragma once

// The journal of a game for three against the two computers: enough to go on
// with an interrupted game as it stood. A deal is kept as it was dealt (its
// dealer, the all-pass deals before it and the pack) with every move made
// in it, so the deals are played over again by the rules to give the sheet,
// the record and the verdicts; the deal cut off is dealt again from the
// game's seed with the same cards. Standard library only.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/variables.h"
#include "settings/journal.h"

namespace tarvelin {

// One finished deal of the game for three.
struct ThreeDealLog {
  int dealer = 0;        // seat 0..2
  int passesBefore = 0;  // all-pass deals in a row before it
  std::string pack;      // 32 card codes ("7s Th ...") in deal order
  // The moves in the order made, each one word: "b:6s" a bid (BidCode),
  // "o:7sTh:7h" or "o:7sTh:7h:3" the discard and the contract (":3" without
  // three), "w:v", "w:p", "w:h" whist, pass, half-whist, "c:1", "c:0" open or
  // closed, "p:Ah" a card.
  std::vector<std::string> moves;

  friend bool operator==(const ThreeDealLog&, const ThreeDealLog&) = default;
};

struct ThreeJournal {
  std::string MyName;
  Conventions Conv;
  std::uint64_t Seed = 0;  // the deals and the computers' draws come from it
  std::vector<ThreeDealLog> Deals;  // the finished deals, in order

  friend bool operator==(const ThreeJournal&, const ThreeJournal&) = default;
};

// "journal-three" in the journal folder: one game for three is kept at a time.
std::filesystem::path ThreeJournalPath(const std::filesystem::path& folder);

inline constexpr int kThreeJournalVersion = 1;

// Reading goes as a two-handed journal's does, and is told to the player the
// same way.
using ThreeJournalStatus = JournalStatus;

struct ThreeJournalRead {
  ThreeJournalStatus Status = ThreeJournalStatus::Missing;
  ThreeJournal Contents;  // when Read
};

// The text and back. ParseThreeJournal checks the first line, the version,
// the checksum over everything before the last line and the form of every
// field; whether the moves fit the rules is the game's to check.
std::string ThreeJournalToText(const ThreeJournal& journal);
ThreeJournalRead ParseThreeJournal(std::string_view text);

ThreeJournalRead ReadThreeJournal(const std::filesystem::path& path);
// Atomically (see WriteFileAtomically).
bool WriteThreeJournal(const std::filesystem::path& path, const ThreeJournal& journal);

}  // namespace tarvelin
