/*
 * Tests Admission, which judges whether one message from the peer may be handled at the step the
 * session is waiting for. Each test sets the step with Expect and then asks Admit. Run also passes
 * admitted messages to HandleMessage, so the shared Variables change and later messages are judged
 * on what earlier ones left. Table tests call SetUp again for each row to start from a fresh first
 * deal, seen from the joiner's side with the host dealing. Admission itself remembers offers and
 * their answers across calls, so those tests reset it or record a sent offer with OfferSent.
 */
#include "net/admission.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "card_notation.h"
#include "cards/deck.h"
#include "core/seats.h"
#include "fake_peer_view.h"
#include "net/codec.h"
#include "net/dispatcher.h"
#include "net/inbox.h"
#include "settings/conventions.h"

namespace tarvelin {
namespace {

using test::CardArray;

// One message of the peer and whether it may be handled at that point.
struct Exchange {
  std::string message;
  // Whether Admit is expected to let the message through at that point.
  bool admitted;
};

// Lets rows write cards readably, as in "KH AH", and sends them in the codec's encoding.
std::string Cards(std::string_view notation) {
  const std::vector<Card> cards = test::ParseCards(notation);
  return EncodeCards(cards);
}

// The joiner's side of the first deal, dealt from the ordered pack: the host
// (player 1) sits at the left with ♠7..A ♣7 ♣8, the dummy at the right with
// ♣9..A ♦7..10, the joiner holds ♦J..A ♥7..Q; the talon is ♥K ♥A.
class AdmissionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs first so the settings after it are not overwritten.
    InitInbox(v);
    // The tests play the joiner's side and judge what the host sends.
    v.IsHost = false;
    v.DealerNo = kHostPlayer;
    SetSeats(v);
    MakeDeck(v);
    DealCards(v);
    v.OpponentName = "Хозяин";
  }

  // Asks before each message, as the session does, and handles the ones
  // that fit, so later ones are judged on the state they leave.
  void Run(const char* name, const std::vector<Exchange>& exchanges) {
    // Stops at the first refused message: it was never handled, so the rest would be judged on a
    // state the session would not reach. A message admitted against expectation is still handled.
    for (const Exchange& e : exchanges) {
      const bool admitted = admission.Admit(v, e.message);
      EXPECT_EQ(admitted, e.admitted) << name << ": " << e.message;
      if (!admitted) return;
      HandleMessage(v, view, sender, e.message);
    }
  }

  // The one game state that Admit reads and HandleMessage changes.
  Variables v;
  Admission admission;
  // Fakes for the view and the sender that HandleMessage needs; view.offerAnswer sets how offers
  // get answered.
  test::FakePeerView view;
  test::RecordingSender sender;
};

// With no step expected only a few messages pass. The tag-029 payload is taken at 5 and 63 but not
// at 64 or at a letter. Plain text, an empty line and unknown tags are refused.
TEST_F(AdmissionTest, WelcomeAtAnyTimeAndNeverWelcome) {
  const std::vector<Exchange> rows = {
      {"Kerbo028:Привет", true}, {"Kerbo029:5", true},
      {"Kerbo029:63", true},     {"Kerbo014:", true},
      {"Kerbo015:", true},       {"Kerbo029:64", false},
      {"Kerbo029:x", false},     {"Kerbo014:x", false},
      {"Kerbo001:", false},      {"Kerbo016:", false},
      {"Kerbo018:", false},      {"Kerbo099:", false},
      {"GET / HTTP/1.1", false}, {"", false},
      {"Kerbo008:", false},      {"Kerbo009:-1", false},
      {"Kerbo010:E1", false},    {"Kerbo030:20;01100100112", false},
      {"Kerbo031:", false},      {"Kerbo002:Вася", false},
  };
  for (const Exchange& row : rows) {
    // Expect is set anew before every row and nothing is handled, so each row is judged on its
    // own.
    admission.Expect(v, PeerStep::None);
    EXPECT_EQ(admission.Admit(v, row.message), row.admitted) << row.message;
  }
}

// Each step admits its message once; the same message a second time is refused.
TEST_F(AdmissionTest, StepsOfTheStartAndTheEndOfADeal) {
  struct Row {
    const char* name;
    PeerStep step;
    std::vector<Exchange> exchanges;
  };
  const std::vector<Row> rows = {
      {"greeting", PeerStep::HostGreeting, {{"Kerbo008:", true}, {"Kerbo008:", false}}},
      {"greeting is only the step signal", PeerStep::HostGreeting, {{"Kerbo002:Вася", false}}},
      {"joiner's name", PeerStep::JoinerName, {{"Kerbo002:Вася", true}, {"Kerbo002:Петя", false}}},
      {"conventions once",
       PeerStep::Conventions,
       {{"Kerbo030:20;01100100112", true}, {"Kerbo030:1;20000000000", false}}},
      {"conventions cut short", PeerStep::Conventions, {{"Kerbo030:20;0110", false}}},
      {"sheet closed", PeerStep::SheetDone, {{"Kerbo008:", true}, {"Kerbo008:", false}}},
      {"a bid is no sheet signal", PeerStep::SheetDone, {{"Kerbo009:-1", false}}},
  };
  for (const Row& row : rows) {
    admission.Expect(v, row.step);
    Run(row.name, row.exchanges);
  }
}

TEST_F(AdmissionTest, TheCardsOfADealFormThePack) {
  const std::string host = "Kerbo004:" + Cards("7S 8S 9S TS JS QS KS AS 7C 8C");
  const std::string joiner = "Kerbo005:" + Cards("JD QD KD AD 7H 8H 9H TH JH QH");
  const std::string dummy = "Kerbo006:" + Cards("9C TC JC QC KC AC 7D 8D 9D TD");
  const std::string talon = "Kerbo007:" + Cards("KH AH");
  // The deck as MakeDeck left it. The duplicate row keeps 62 payload characters after the
  // 9-character tag and appends a card code that the row name says is already there.
  const std::string deck = "Kerbo003:" + EncodeCards(v.Deck);
  const std::string name = "Kerbo002:Хозяин";
  struct Row {
    const char* name;
    std::vector<Exchange> exchanges;
  };
  // The step signal is admitted only after all four parts have come and together form the whole
  // pack; a hand sent twice is refused at once.
  const std::vector<Row> rows = {
      {"the whole deal",
       {{name, true},
        {deck, true},
        {host, true},
        {joiner, true},
        {dummy, true},
        {talon, true},
        {"Kerbo008:", true}}},
      {"the step signal before the talon",
       {{name, true},
        {deck, true},
        {host, true},
        {joiner, true},
        {dummy, true},
        {"Kerbo008:", false}}},
      {"a hand twice", {{name, true}, {host, true}, {host, false}}},
      {"a card twice in the deck",
       {{name, true}, {"Kerbo003:" + std::string(deck.substr(9, 62)) + "71", false}}},
      {"a lower-case rank", {{"Kerbo007:d4e4", false}}},
      {"the dummy holds a card of the host",
       {{name, true},
        {deck, true},
        {host, true},
        {joiner, true},
        {"Kerbo006:" + Cards("7S TC JC QC KC AC 7D 8D 9D TD"), true},
        {talon, true},
        {"Kerbo008:", false}}},
      {"the joiner's own cards from the joiner's side are not part of a deal",
       {{"Kerbo009:-1", false}}},
  };
  for (const Row& row : rows) {
    // Resets v to the fresh first deal; admission itself is not reset here, only its step through
    // Expect.
    SetUp();
    admission.Expect(v, PeerStep::Deal);
    Run(row.name, row.exchanges);
  }
}

// The host's bid on the third turn, after the dummy's pass and the joiner's
// word.
TEST_F(AdmissionTest, OnlyABidTheRulesAllowAtThatTurn) {
  struct Row {
    const char* name;
    float joinerBid;
    std::int16_t passCount;
    std::string conventions;
    std::string payload;
    bool admitted;
  };
  const std::vector<Row> rows = {
      {"pass", 0, 0, "20;01100100112", "-1", true},
      {"the next game", 0, 0, "20;01100100112", " 1", true},
      {"a jump", 0, 0, "20;01100100112", " 7", true},
      {"misere as a first word", 0, 0, "20;01100100112", " 14.5", true},
      {"the same game", 0, 0, "20;01100100112", " 0", false},
      {"below the table", 3, 0, "20;01100100112", " 2", false},
      {"a jump where jumps are forbidden", 0, 0, "20;01100101112", " 2", false},
      {"the next game where jumps are forbidden", 0, 0, "20;01100101112", " 1", true},
      {"6 after an all-pass deal", kPass, 1, "20;01100100112", " 3", false},
      {"7 after an all-pass deal", kPass, 1, "20;01100100112", " 5", true},
      {"no such game", 0, 0, "20;01100100112", " 25", false},
      {"half a game", 0, 0, "20;01100100112", " 3.5", false},
  };
  // A bid is judged against the joiner's word. With the joiner at 0, 0 is refused and 1 is taken;
  // after one all-pass deal the " 3" row is refused where " 5" is taken.
  for (const Row& row : rows) {
    SetUp();
    ConventionsFromText(v.Conv, row.conventions);
    // The host's third turn: BidLeft is the host's own bid, not yet made; BidRight is the dummy's
    // pass; BidCntr is the joiner's word. The host sits at the left and the dummy at the right, as
    // the fixture lays them out.
    v.PassCount = row.passCount;
    v.BidLeft = kNoBid;
    v.BidRight = kPass;
    v.BidCntr = row.joinerBid;
    v.BidTurns = 2;
    v.TurnNo = kHostPlayer;
    admission.Expect(v, PeerStep::Bid);
    Run(row.name, {{"Kerbo009:" + row.payload, row.admitted}});
  }
}

// The host has won the talon with 7 пик (or misere) and orders; the joiner
// defends.
TEST_F(AdmissionTest, TheDeclarersOrderFromHisOwnTwelveCards) {
  // The host's ten after the discard: his own cards less 7C 8C, plus the talon's KH and AH, so the
  // discard is checked against all twelve.
  const std::string hand = "Kerbo004:" + Cards("KH 7S 8S 9S TS JS QS KS AS AH");
  const std::string discard = "Kerbo012:" + Cards("7C 8C");
  struct Row {
    const char* name;
    float winningBid;
    std::string conventions;
    std::vector<Exchange> exchanges;
  };
  const std::vector<Row> rows = {
      {"the order as sent",
       5,
       "20;01100100112",
       {{hand, true}, {discard, true}, {"Kerbo011: 5", true}, {"Kerbo008:", true}}},
      {"a higher game",
       5,
       "20;01100100112",
       {{hand, true}, {discard, true}, {"Kerbo011: 9", true}}},
      {"below the bid",
       5,
       "20;01100100112",
       {{hand, true}, {discard, true}, {"Kerbo011: 4", false}}},
      {"misere is ordered as bid",
       kMisere,
       "20;01100100112",
       {{hand, true}, {discard, true}, {"Kerbo011: 14.5", true}}},
      {"misere turned into a game",
       kMisere,
       "20;01100100112",
       {{hand, true}, {discard, true}, {"Kerbo011: 15", false}}},
      {"without three where it may be",
       5,
       "20;01100100012",
       {{hand, true},
        {discard, true},
        {"Kerbo011: 5", true},
        {"Kerbo031:", true},
        {"Kerbo008:", true}}},
      {"without three above the bid",
       5,
       "20;01100100012",
       {{hand, true}, {discard, true}, {"Kerbo011: 6", true}, {"Kerbo031:", false}}},
      {"without three where it may not be",
       5,
       "20;01100100112",
       {{hand, true}, {discard, true}, {"Kerbo011: 5", true}, {"Kerbo031:", false}}},
      {"a card he never held",
       5,
       "20;01100100112",
       {{"Kerbo004:" + Cards("JD 7S 8S 9S TS JS QS KS AS AH"), false}}},
      {"a discard he kept",
       5,
       "20;01100100112",
       {{hand, true}, {"Kerbo012:" + Cards("7C AS"), false}}},
      {"the joiner's tag for the host's hand",
       5,
       "20;01100100112",
       {{"Kerbo005:" + hand.substr(9), false}}},
      {"the discard first", 5, "20;01100100112", {{discard, false}}},
      {"the step signal before the contract",
       5,
       "20;01100100112",
       {{hand, true}, {discard, true}, {"Kerbo008:", false}}},
      {"a second contract",
       5,
       "20;01100100112",
       {{hand, true}, {discard, true}, {"Kerbo011: 5", true}, {"Kerbo011: 9", false}}},
  };
  // The order must run hand, discard, contract, then step signal, with one contract only. Tag 031
  // is admitted after the contract only under the "where it may be" conventions and only when the
  // contract equals the bid.
  for (const Row& row : rows) {
    SetUp();
    ConventionsFromText(v.Conv, row.conventions);
    // The host won the bidding with this bid; the contract he orders may not fall below it, and
    // misere stays misere.
    v.BidLeft = row.winningBid;
    v.BidRight = kPass;
    v.BidCntr = kPass;
    admission.Expect(v, PeerStep::Order);
    Run(row.name, row.exchanges);
  }
}

TEST_F(AdmissionTest, TheWhistDecisionThenItsStepSignal) {
  const std::vector<std::vector<Exchange>> rows = {
      {{"Kerbo013:True", true}, {"Kerbo008:", true}},
      {{"Kerbo013:False", true}, {"Kerbo013:True", false}},
      {{"Kerbo008:", false}},
      {{"Kerbo013:true", false}},
  };
  // Each row starts at the whist step. The decision's payload must read exactly "True" or "False",
  // and the step signal comes only after it.
  for (const std::vector<Exchange>& row : rows) {
    admission.Expect(v, PeerStep::Whist);
    Run("whist", row);
  }
}

// The host declares 7 пик (trumps: spades) and the joiner defends, unless a
// row says otherwise.
TEST_F(AdmissionTest, ACardHeldByTheHandToPlayAndByTheRules) {
  struct Row {
    const char* name;
    float contract;
    bool joinerDeclares;
    std::int16_t turnNo;
    std::int16_t leadSuit;
    std::vector<Exchange> exchanges;
  };
  const std::string aceOfSpades = "Kerbo010:" + Cards("AS");
  const std::vector<Row> rows = {
      {"the host leads", 5, false, kHostPlayer, 0, {{aceOfSpades, true}, {"Kerbo008:", true}}},
      {"a card of the joiner's own",
       5,
       false,
       kHostPlayer,
       0,
       {{"Kerbo010:" + Cards("JD"), false}}},
      {"a card of the dummy on the host's turn",
       5,
       false,
       kHostPlayer,
       0,
       {{"Kerbo010:" + Cards("9C"), false}}},
      {"follows clubs", 5, false, kHostPlayer, 2, {{"Kerbo010:" + Cards("8C"), true}}},
      {"does not follow clubs", 5, false, kHostPlayer, 2, {{aceOfSpades, false}}},
      {"no hearts: trumps", 5, false, kHostPlayer, 4, {{"Kerbo010:" + Cards("7S"), true}}},
      {"no hearts: no trump played",
       5,
       false,
       kHostPlayer,
       4,
       {{"Kerbo010:" + Cards("7C"), false}}},
      {"all-pass: no trumps, follow clubs", kPass, false, kHostPlayer, 2, {{aceOfSpades, false}}},
      {"all-pass: no diamonds, anything", kPass, false, kHostPlayer, 3, {{aceOfSpades, true}}},
      {"the dummy's card by the defending host",
       5,
       true,
       kDummy,
       0,
       {{"Kerbo010:" + Cards("AC"), true}, {"Kerbo008:", true}}},
      {"the dummy's card by the declaring host",
       5,
       false,
       kDummy,
       0,
       {{"Kerbo010:" + Cards("AC"), false}}},
      {"on the joiner's turn", 5, false, kJoinerPlayer, 0, {{aceOfSpades, false}}},
      {"the step signal without a card", 5, false, kHostPlayer, 0, {{"Kerbo008:", false}}},
      {"two cards",
       5,
       false,
       kHostPlayer,
       0,
       {{aceOfSpades, true}, {"Kerbo010:" + Cards("KS"), false}}},
      {"not a card", 5, false, kHostPlayer, 0, {{"Kerbo010:F5", false}}},
  };
  // The host may play only a card he holds, following the lead and trumping with spades when void.
  // A dummy's card from the host is admitted only when the joiner declares, and on the joiner's
  // turn the host's card is refused.
  for (const Row& row : rows) {
    SetUp();
    // The contract is set directly in v, while the bids record who declared: the host in BidLeft
    // unless the row has the joiner declare or the deal is all-pass.
    v.Contract = row.contract;
    v.BidLeft = row.joinerDeclares || row.contract == kPass ? kPass : row.contract;
    v.BidCntr = row.joinerDeclares ? row.contract : kPass;
    v.BidRight = kPass;
    v.TurnNo = row.turnNo;
    // LeadSuit 0 marks the host as leading; as the row names show, 2 stands for clubs, 3 for
    // diamonds and 4 for hearts.
    v.LeadSuit = row.leadSuit;
    admission.Expect(v, PeerStep::Card);
    Run(row.name, row.exchanges);
  }
}

TEST_F(AdmissionTest, ACardAlreadyPlayedIsNotHeld) {
  v.Contract = 5;
  v.BidLeft = 5;
  v.BidCntr = v.BidRight = kPass;
  v.TurnNo = kHostPlayer;
  // Once marked played, the ace stays in the hand array yet is refused.
  v.HandLeft[7].Mark = kPlayed;  // the ace of spades
  admission.Expect(v, PeerStep::Card);
  Run("played ace", {{"Kerbo010:" + Cards("AS"), false}});
}

// The host declares 7 пик; on its turn to play it may offer, before its card,
// one offer a turn, each offer once a deal and only where its panel shows it.
TEST_F(AdmissionTest, OffersOfThePeer) {
  struct Row {
    const char* name;
    float contract;
    std::int16_t hostTakes;
    std::vector<Exchange> exchanges;
  };
  const std::string card = "Kerbo010:" + Cards("AS");
  const std::vector<Row> rows = {
      {"one offer a turn, refused or not",
       5,
       0,
       {{"Kerbo019:", true}, {"Kerbo022:", false}}},
      {"the same offer twice in a turn", 5, 0, {{"Kerbo025:", true}, {"Kerbo025:", false}}},
      {"offer then card", 5, 0, {{"Kerbo022:", true}, {card, true}, {"Kerbo008:", true}}},
      {"offer after the card", 5, 0, {{card, true}, {"Kerbo019:", false}}},
      {"own game that cannot come true", 5, 8, {{"Kerbo025:", false}}},
      {"all-pass: rest mine", kPass, 0, {{"Kerbo019:", true}}},
      {"all-pass: no more mine", kPass, 0, {{"Kerbo022:", false}}},
      {"all-pass: own game", kPass, 0, {{"Kerbo025:", false}}},
  };
  for (const Row& row : rows) {
    SetUp();
    // Admission remembers offers for each deal, so each row starts from a new one.
    admission = Admission{};
    v.Contract = row.contract;
    v.BidLeft = row.contract;
    v.BidCntr = v.BidRight = kPass;
    // As the row name says, eight tricks already taken by the host leave the own-game offer unable
    // to come true.
    v.OpponentTakes = row.hostTakes;
    v.TurnNo = kHostPlayer;
    // The fake view refuses every offer, so play goes on and a card is still expected after an
    // offer.
    view.offerAnswer = OfferAnswer::Refuse;
    admission.Expect(v, PeerStep::Card);
    Run(row.name, row.exchanges);
  }
}

TEST_F(AdmissionTest, AnOfferIsNotMadeOutOfTurnNorTwiceInADeal) {
  v.Contract = 5;
  v.BidLeft = 5;
  v.BidCntr = v.BidRight = kPass;
  v.TurnNo = kHostPlayer;
  // An offer is refused outside the card step, even with the host's turn set.
  admission.Expect(v, PeerStep::None);
  EXPECT_FALSE(admission.Admit(v, "Kerbo019:")) << "while the joiner is to play";
  admission.Expect(v, PeerStep::Card);
  EXPECT_TRUE(admission.Admit(v, "Kerbo019:"));
  admission.Expect(v, PeerStep::Card);  // the next turn of the same deal
  EXPECT_FALSE(admission.Admit(v, "Kerbo019:"));
  // A new deal number clears the once-a-deal record.
  ++v.DealNo;
  admission.Expect(v, PeerStep::Card);
  EXPECT_TRUE(admission.Admit(v, "Kerbo019:")) << "a new deal";
}

TEST_F(AdmissionTest, AnAnswerOnlyToTheOfferThatWaits) {
  struct Row {
    const char* name;
    std::string offer;  // "" none
    std::vector<Exchange> exchanges;
  };
  const std::vector<Row> rows = {
      {"unasked acceptance", "", {{"Kerbo020:", false}}},
      {"unasked own game", "", {{"Kerbo026:", false}}},
      {"accepted", "Kerbo019:", {{"Kerbo020:", true}, {"Kerbo020:", false}}},
      {"refused", "Kerbo025:", {{"Kerbo027:", true}, {"Kerbo026:", false}}},
      {"the answer to another offer", "Kerbo022:", {{"Kerbo020:", false}}},
  };
  for (const Row& row : rows) {
    // A fresh Admission for each row, so an offer recorded for one row cannot be answered in
    // another.
    admission = Admission{};
    // Records the offer as sent from this side; only the answer that fits it is then admitted, and
    // only once.
    if (!row.offer.empty()) admission.OfferSent(row.offer);
    for (const Exchange& e : row.exchanges) {
      EXPECT_EQ(admission.Admit(v, e.message), e.admitted) << row.name << ": " << e.message;
    }
  }
}

}  // namespace
}  // namespace tarvelin
