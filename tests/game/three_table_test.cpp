// The game for three at the table without windows: a scripted player at the
// bottom against the two computers, the journal the flow keeps, the moves it
// replays, and a game cut off and continued.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <filesystem>
#include <functional>

#include "game/game_ended.h"
#include "game/three_table.h"
#include "settings/three_journal.h"

using namespace tarvelin;
using namespace tarvelin::three;

namespace {

// A player who says the plainest thing at every turn, and the table's
// record of what it was shown.
class ScriptedTable : public TableView {
 public:
  // Stops the game (as a closed window does) at the first deal shown of
  // this number; 0: never. Leaves from the sheet after `sheets` deals.
  int cutAtDeal = 0;
  int sheets = 1000;
  bool bidGames = true;

  // The seats the player was asked to play for, and whether each ask was
  // his to answer with the cards the rules allowed.
  std::vector<int> cardSeats;
  bool asksRight = true;
  int asksThisDeal = 0;
  int partnerDeals = 0;
  int partnerAsked = 0;
  bool partnerCardsPlayed = true;

  int dealsShown = 0;
  std::vector<Deal> dealtShown;  // each deal as first shown
  int sheetsShown = 0;
  bool sawGameOver = false;

  void SeatNames(const std::array<std::string, kPlayers>&) override {}
  void ShowDeal(const Deal& deal) override {
    if (deal.bidLog.empty() && deal.stage == Stage::Bidding &&
        (dealtShown.empty() || dealtShown.back().dealt != deal.dealt ||
         dealtShown.back().dealer != deal.dealer)) {
      dealtShown.push_back(deal);
      if (static_cast<int>(dealtShown.size()) == cutAtDeal)
        throw GameEnded{GameEnded::Reason::LocalLeave, {}};
    }
  }
  void SetStatus(const std::string&) override {}
  void SetThinking(bool) override {}
  void Watch(double) override {}
  float ChooseBid(const Deal&, const BidChoices& choices) override {
    return bidGames && !choices.games.empty() ? choices.games.front() : kPass;
  }
  void ShowTalon(const Deal&, const std::string&) override {}
  Cards ChooseDiscard(const Deal& deal) override {
    const Cards hand = deal.hands[static_cast<std::size_t>(deal.declarer)];
    const Cards first = CardBit(std::countr_zero(hand));
    return first | CardBit(std::countr_zero(hand & ~first));
  }
  PlayerOrder ChooseOrder(const Deal& deal) override { return {deal.contract, false}; }
  WhistWord whistWord = WhistWord::Whist;
  WhistWord ChooseWhist(const Deal&, const std::vector<WhistWord>&) override {
    return whistWord;
  }
  bool ChooseOpen(const Deal&) override { return false; }
  int ChooseCard(const Deal& deal, int seat, Cards legal) override {
    cardSeats.push_back(seat);
    ++asksThisDeal;
    asksRight = asksRight && seat == deal.turn && Controller(deal, seat) == kPlayerSeat &&
                legal == LegalCards(deal) && legal != 0;
    return std::countr_zero(legal);
  }
  bool ShowSheet(const std::vector<DealReport>& deals) override {
    ++sheetsShown;
    // A computer whisting alone with the hands open plays the player's cards.
    const Deal& deal = deals.back().deal;
    if (LoneWhister(deal) > 0 && deal.defendersOpen) {
      ++partnerDeals;
      partnerAsked += asksThisDeal;
      partnerCardsPlayed = partnerCardsPlayed && std::popcount(deal.playedBy[kPlayerSeat]) == 10;
    }
    asksThisDeal = 0;
    sawGameOver = deals.back().gameOver;
    return sheetsShown < sheets;
  }
};

TableGame QuickGame(const std::filesystem::path& journal) {
  TableGame game;
  game.myName = "Игрок";
  game.conventions.Pool = 4;
  game.seed = 5;
  game.effort = Effort{2, 1, 2};
  game.wordPause = 0;
  game.trickPause = 0;
  game.journal = journal;
  return game;
}

GameEnded::Reason Play(ScriptedTable& table, const TableGame& game) {
  try {
    PlayTableGame(table, game);
  } catch (const GameEnded& ended) {
    return ended.reason;
  }
  return GameEnded::Reason::BadVariant;
}

class ThreeTableTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("tarvelin-three-table-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path Journal() const { return ThreeJournalPath(folder_); }

  std::filesystem::path folder_;
};

TEST_F(ThreeTableTest, AGameIsPlayedToItsEndAndItsJournalGoes) {
  ScriptedTable table;
  EXPECT_EQ(Play(table, QuickGame(Journal())), GameEnded::Reason::GameOver);
  EXPECT_TRUE(table.sawGameOver);
  EXPECT_GE(table.sheetsShown, 2);
  // A game played to its end leaves nothing to continue.
  EXPECT_FALSE(std::filesystem::exists(Journal()));
}

// A lone whister who plays open plays his partner's cards: a computer that
// whists alone against another plays the player's hand, and the player is
// asked only for cards that are his to choose.
TEST_F(ThreeTableTest, TheOpenWhisterPlaysForHisPartner) {
  ScriptedTable table;
  table.bidGames = false;
  table.whistWord = WhistWord::Pass;
  TableGame game = QuickGame(Journal());
  game.conventions.Pool = 8;
  EXPECT_EQ(Play(table, game), GameEnded::Reason::GameOver);
  EXPECT_TRUE(table.asksRight);
  EXPECT_GT(table.partnerDeals, 0);
  EXPECT_EQ(table.partnerAsked, 0);
  EXPECT_TRUE(table.partnerCardsPlayed);
}

TEST_F(ThreeTableTest, TheJournalReplaysToTheSheetsShown) {
  ScriptedTable table;
  table.sheets = 4;
  ASSERT_EQ(Play(table, QuickGame(Journal())), GameEnded::Reason::LocalLeave);
  const ThreeJournalRead read = ReadThreeJournal(Journal());
  ASSERT_EQ(read.Status, ThreeJournalStatus::Read);
  ASSERT_EQ(read.Contents.Deals.size(), 4u);
  const std::optional<PlayedGame> replayed = ReplayGame(read.Contents);
  ASSERT_TRUE(replayed);
  ASSERT_EQ(replayed->deals.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_EQ(replayed->deals[i].deal.dealt, table.dealtShown[i].dealt) << "deal " << i + 1;
}

TEST_F(ThreeTableTest, AGameCutOffGoesOnWithTheSameCards) {
  ScriptedTable first;
  first.cutAtDeal = 3;
  ASSERT_EQ(Play(first, QuickGame(Journal())), GameEnded::Reason::LocalLeave);
  const ThreeJournalRead kept = ReadThreeJournal(Journal());
  ASSERT_EQ(kept.Status, ThreeJournalStatus::Read);
  ASSERT_EQ(kept.Contents.Deals.size(), 2u);

  ScriptedTable second;
  second.sheets = 1;
  TableGame again = QuickGame(Journal());
  again.seed = 99;  // the journal's seed counts, not this one
  again.continuing = kept.Contents;
  ASSERT_EQ(Play(second, again), GameEnded::Reason::LocalLeave);
  ASSERT_FALSE(second.dealtShown.empty());
  // The deal cut off comes again with its cards and its dealer.
  EXPECT_EQ(second.dealtShown.front().dealt, first.dealtShown.back().dealt);
  EXPECT_EQ(second.dealtShown.front().dealer, first.dealtShown.back().dealer);
  EXPECT_EQ(ReadThreeJournal(Journal()).Contents.Deals.size(), 3u);
}

TEST_F(ThreeTableTest, AJournalOffTheRulesIsNotContinued) {
  ScriptedTable table;
  table.sheets = 2;
  ASSERT_EQ(Play(table, QuickGame(Journal())), GameEnded::Reason::LocalLeave);
  ThreeJournal journal = ReadThreeJournal(Journal()).Contents;
  // A card its player never held.
  for (std::string& move : journal.Deals.back().moves) {
    if (move.starts_with("p:")) {
      move = move == "p:7s" ? "p:8s" : "p:7s";
      break;
    }
  }
  EXPECT_FALSE(ReplayGame(journal));
  TableGame again = QuickGame(Journal());
  again.continuing = journal;
  ScriptedTable second;
  EXPECT_EQ(Play(second, again), GameEnded::Reason::NotContinued);
}

struct MoveRow {
  const char* name;
  std::vector<std::string> before;  // moves made first
  std::string move;
  bool applies;
};

// Deal 1 of seed 5: the moves before set the stage the move is tried at.
const MoveRow kMoveRows[] = {
    {"a bid while bidding", {}, "b:6s", true},
    {"a pass", {}, "b:pass", true},
    {"misere as a first word", {}, "b:misere", true},
    {"a bid below the one standing", {"b:7s"}, "b:6s", false},
    {"a card while bidding", {}, "p:7s", false},
    {"a word off the scale", {}, "b:11s", false},
    {"a whist while bidding", {}, "w:v", false},
    {"nonsense", {}, "x", false},
};

class MoveTest : public testing::TestWithParam<MoveRow> {};

TEST_P(MoveTest, AppliesOnlyWhatTheRulesAllow) {
  Conventions conventions;
  std::array<int, 32> pack{};
  for (int i = 0; i < 32; ++i)
    pack[static_cast<std::size_t>(i)] = i;
  Deal deal = StartDeal(conventions, 0, 0, pack);
  for (const std::string& move : GetParam().before)
    ASSERT_TRUE(ApplyMove(deal, move)) << move;
  const Deal before = deal;
  EXPECT_EQ(ApplyMove(deal, GetParam().move), GetParam().applies);
  if (!GetParam().applies) {
    EXPECT_EQ(deal.bidLog, before.bidLog);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, MoveTest, testing::ValuesIn(kMoveRows),
                         [](const testing::TestParamInfo<MoveRow>& info) {
                           std::string name;
                           for (char c : std::string(info.param.name))
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

TEST(ThreeMoves, AWholeDealReplaysFromItsMoves) {
  // The moves a deal is written with give the deal back.
  Conventions conventions;
  std::array<int, 32> pack{};
  for (int i = 0; i < 32; ++i)
    pack[static_cast<std::size_t>(i)] = (i * 7) % 32;
  Deal deal = StartDeal(conventions, 1, 0, pack);
  ThreeDealLog log{1, 0, "", {}};
  for (int card : pack) {
    if (!log.pack.empty()) log.pack += ' ';
    log.pack += CardCode(card);
  }
  for (const std::string move : {"b:pass", "b:6s", "b:pass"}) {
    ASSERT_TRUE(ApplyMove(deal, move)) << move;
    log.moves.push_back(move);
  }
  ASSERT_EQ(deal.stage, Stage::Ordering);
  const Cards hand = deal.hands[static_cast<std::size_t>(deal.declarer)];
  const std::vector<int> cards = CardList(hand);
  const std::string order = OrderMove(CardBit(cards[0]) | CardBit(cards[1]), deal.contract, false);
  ASSERT_TRUE(ApplyMove(deal, order));
  log.moves.push_back(order);
  while (deal.stage != Stage::Over) {
    std::string move;
    if (deal.stage == Stage::Whisting) move = WhistMove(WhistWord::Whist);
    if (deal.stage == Stage::Choosing) move = OpenMove(true);
    if (deal.stage == Stage::Playing) move = CardMove(std::countr_zero(LegalCards(deal)));
    ASSERT_TRUE(ApplyMove(deal, move)) << move;
    log.moves.push_back(move);
  }
  const std::optional<Deal> replayed = ReplayDeal(conventions, log);
  ASSERT_TRUE(replayed);
  EXPECT_EQ(replayed->plays, deal.plays);
  EXPECT_EQ(replayed->tricks, deal.tricks);
  // One move short is not a whole deal.
  log.moves.pop_back();
  EXPECT_FALSE(ReplayDeal(conventions, log));
}

}  // namespace
