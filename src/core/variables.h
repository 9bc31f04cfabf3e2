#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/bid.h"
#include "core/card.h"
#include "core/deal_record.h"
#include "core/talk_history.h"

namespace tarvelin {

// The agreed rules of a game. The host's conventions govern both players; the
// joiner receives them once (message 030) and never saves them.
struct Conventions {
  std::int16_t Pool = 20;        // pool length
  std::int16_t Variacy = 0;      // 0 Сочинка, 1 Ленинградка, 2 Ростов
  std::int16_t Pass = 1;         // all-pass progression, 0..4
  std::int16_t PassExit = 1;     // lowest game after all-pass deals, 0..2
  std::int16_t PassDeal = 0;     // passing of the deal after all-pass, 0..2
  std::int16_t TakePass = 0;     // price of an all-pass trick: 0 one, 1 two
  std::int16_t Ten = 1;          // ten-level game: 0 whisted, 1 checked (always played)
  std::int16_t Whist = 0;        // 0 responsible, 1 half-responsible
  std::int16_t TradeJumps = 0;   // 0 jumps allowed, 1 forbidden
  std::int16_t Wo3WoWhist = 1;   // "Без трех без вистов": 0 allowed, 1 forbidden
  std::int16_t Hill = 1;         // mountain in the reckoning: 0 halved, 1 whole
  std::int16_t Consolation = 2;  // Ростов consolation: 0 ten, 1 fifteen, 2 by game

  friend bool operator==(const Conventions&, const Conventions&) = default;
};

// The scoring variants (Conventions::Variacy).
constexpr std::int16_t kSochi = 0;
constexpr std::int16_t kLeningrad = 1;
constexpr std::int16_t kRostov = 2;

// What the user file keeps between runs.
struct UserRecord {
  std::string UserName;
  std::string LastHostName;
  bool LastRoleHost = true;
  // The last game was against the computer (the player hosted it). Written
  // as the role "2", which only this program reads as such.
  bool LastRoleComputer = false;
  // The pace after a trick against the computer (kTrickPace...): the trick
  // stays a second, a moment, or until the player clicks the table.
  std::int16_t TrickPace = 0;
  // The last game was for three, against two computers (the player hosted
  // it): the role "3".
  bool LastRoleThree = false;

  friend bool operator==(const UserRecord&, const UserRecord&) = default;
};

// UserRecord::TrickPace.
constexpr std::int16_t kTrickPaceSecond = 0;
constexpr std::int16_t kTrickPaceShort = 1;
constexpr std::int16_t kTrickPaceClick = 2;

// One received message and whether it has been handled.
struct InboxEntry {
  std::string Text;        // UTF-8: tag and payload
  std::int16_t State = 0;  // 0 waiting, -1 handled
};

// One column of the score sheet, kept for the whole run.
struct SheetColumn {
  std::string Text;        // the history: values joined by ".\n"
  std::int16_t Shown = 0;  // the total the column last recorded
};

// Column order of the score sheet, left to right.
enum SheetColumnIndex {
  kColMyVist,
  kColMyPula,
  kColMyGora,
  kColOpponentGora,
  kColOpponentPula,
  kColOpponentVist,
  kSheetColumnCount
};

// The local player's points at the start of each deal, for the statistics
// graph. Indexes run from -1 to DealNo; -1, 0 and 1 stay 0.
class PointsHistory {
 public:
  PointsHistory() : values_(3, 0) {}
  // Makes the last index dealNo (at least 1), keeping what is there.
  void Resize(int dealNo) { values_.resize(static_cast<std::size_t>(std::max(dealNo, 1) + 2), 0); }
  int LastIndex() const { return static_cast<int>(values_.size()) - 2; }
  std::int16_t At(int index) const { return values_.at(static_cast<std::size_t>(index + 1)); }
  void Set(int index, std::int16_t points) {
    values_.at(static_cast<std::size_t>(index + 1)) = points;
  }

 private:
  std::vector<std::int16_t> values_;
};

// The whole game state of one instance. There is one record per instance and
// nothing here is global, so two instances can live in one process.
//
// Places: Cntr (bottom) is always the local player; Left and Right hold the
// other player and the dummy, by the seat table of the deal. "My", "Our" and
// "Opponent" are seen from the local player, so the two instances hold mirror
// images of the same game.
//
// Booleans that never reach the wire or a file are plain bool.
struct Variables {
  std::string MyName;
  std::string OpponentName;
  bool IsHost = false;
  std::string HostName;
  std::int16_t DealerNo = 1;  // PlayerNo of the dealer: 1 host, 2 joiner
  std::int16_t TurnNo = 0;    // PlayerNo to bid or play; 0 the dummy
  bool Connected = false;
  std::string OutMessage;
  bool PeerDone = false;  // the peer has finished its step

  std::array<Card, 32> NewDeck{};
  std::array<Card, 32> Deck{};
  Hand HandLeft{};
  Hand HandRight{};
  Hand HandCntr{};
  std::array<Card, 2> Talon{};
  std::array<Card, 2> Discard{};
  std::array<Card, 12> HandWithTalon{};
  std::array<std::int16_t, 12> DiscardMarks{};  // -1 chosen for discard

  float BidLeft = kNoBid;
  float BidRight = kNoBid;
  float BidCntr = kNoBid;
  Card TableLeft = kEmptyPlace;
  Card TableRight = kEmptyPlace;
  Card TableCntr = kEmptyPlace;
  float Contract = kNoBid;
  std::int16_t OurTakes = 0;
  std::int16_t OpponentTakes = 0;
  bool CardPlayed = false;
  bool Discarding = false;
  std::int16_t LeadSuit = 0;  // suit of the trick's first card; 0 none yet

  // The running totals of the game, seen from the local player.
  std::int16_t MyVist = 0;
  std::int16_t MyPula = 0;
  std::int16_t MyGora = 0;
  std::int16_t OpponentVist = 0;
  std::int16_t OpponentPula = 0;
  std::int16_t OpponentGora = 0;

  bool DealSettled = false;   // an offer was accepted: trick play ends
  std::int16_t BidTurns = 0;  // bidding turns so far, the dummy's included
  bool Whisting = false;
  bool WithoutThree = false;
  std::int16_t ShowAllMessages = 1;  // 1 incoming chat is shown, 0 dropped
  bool PeerQuit = false;             // the peer left from the score sheet (014)
  bool LinkLost = false;             // the peer closed its window mid-deal (015)
  PointsHistory History;
  // The messages and phrases of this game, both ways, in order (the newest).
  TalkHistory Talk;
  std::int16_t DealNo = 1;
  bool SendDone = false;
  std::vector<InboxEntry> Inbox{InboxEntry{{}, -1}};
  std::int16_t PassCount = 0;  // all-pass deals in a row

  UserRecord User;
  Conventions Conv;
  bool ConventionsReceived = false;

  // PlayerNo at each place (0 dummy, 1 host, 2 joiner), set every deal by the
  // seat table; the windows show them as the name labels.
  std::int16_t TagCntr = 1;
  std::int16_t TagLeft = 0;
  std::int16_t TagRight = 2;

  // Whether the card at each of the ten places of a hand may be played now.
  std::array<bool, 10> PlayableCntr{};
  std::array<bool, 10> PlayableLeft{};
  std::array<bool, 10> PlayableRight{};

  std::array<SheetColumn, kSheetColumnCount> Sheet{};

  // Every deal of this game as it went, for the verdicts and the record.
  GameRecord Record;
  // Continuing an interrupted game. GameId is made from the first deal's pack
  // and the conventions, so both sides know it without a word on the wire;
  // empty until then. PeerContinueCheck is the peer's "Kerbo032:" payload once it
  // has come.
  std::string GameId;
  std::optional<std::string> PeerContinueCheck;
};

}  // namespace tarvelin
