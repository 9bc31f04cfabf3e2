/*
 * Drives the peer-message dispatcher through HandleMessage and ProcessInbox, using a fake view and
 * sender that record everything. The tests check how each tagged message changes the shared
 * Variables, what the view is asked to show and which replies go out. Handle calls HandleMessage
 * directly. The queue tests use AppendToInbox and ProcessInbox, which takes the oldest waiting
 * entry. Table-driven tests reset the fields they check before each row, because v carries its
 * state from one row to the next. Malformed, oversized and control-character input must still
 * leave the connection marked and the inbox at its single entry.
 */
#include "net/dispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "card_notation.h"
#include "fake_peer_view.h"
#include "net/catalogue.h"
#include "net/codec.h"
#include "net/inbox.h"
#include "settings/conventions.h"

namespace tarvelin {
namespace {

using test::CardArray;
using test::ParseCard;
using Calls = std::vector<std::string>;

// Fixture for the dispatcher tests; v, view and sender live for one test and are passed together
// to every call.
class Dispatcher : public ::testing::Test {
 protected:
  // InitInbox leaves one handled entry, which the tests that count v.Inbox rely on; the opponent
  // name is what the offer caption quotes, as in "Вася предлагает:".
  void SetUp() override {
    InitInbox(v);
    v.OpponentName = "Вася";
  }

  // Feeds one raw text straight to HandleMessage and bypasses the inbox queue.
  void Handle(std::string text) { HandleMessage(v, view, sender, std::move(text)); }

  Variables v;
  test::FakePeerView view;
  test::RecordingSender sender;
};

TEST_F(Dispatcher, EveryMessageMarksTheConnectionAndClearsThePeersStep) {
  // Step codes, unknown codes, text with no tag and an empty string all count as contact; none of
  // them may add to the inbox or send a reply.
  const char* texts[] = {"Kerbo001:", "Kerbo016:", "Kerbo018:",  "Kerbo099:x",
                         "hello",     "",          "Kerbo010:C3"};
  for (const char* text : texts) {
    v.Connected = false;
    v.PeerDone = true;
    Handle(text);
    EXPECT_TRUE(v.Connected) << text;
    EXPECT_FALSE(v.PeerDone) << text;
  }
  // Direct handling never queues, so only the entry made by InitInbox remains.
  EXPECT_EQ(v.Inbox.size(), 1u);
  EXPECT_TRUE(sender.sent.empty());
}

TEST_F(Dispatcher, OnlyStepMessagesEndThePeersStep) {
  struct Row {
    std::string text;
    bool peerDone;
  };
  // Step-ending codes must leave PeerDone set and all others must clear it; the last row is a
  // defused tag inside chat, which must not count as a step.
  const Row rows[] = {
      {"Kerbo008:", true},
      {"Kerbo009: 3", true},
      {"Kerbo020:", true},
      {"Kerbo023:", true},
      {"Kerbo026:", true},
      {"Kerbo021:", false},
      {"Kerbo002:Вася", false},
      {"Kerbo011: 3", false},
      {"Kerbo013:True", false},
      {"Kerbo031:", false},
      {"Kerbo028:Kerbo008 :", false},
  };
  for (const Row& row : rows) {
    v.PeerDone = true;
    Handle(row.text);
    EXPECT_EQ(v.PeerDone, row.peerDone) << row.text;
  }
}

TEST_F(Dispatcher, BidGoesToThePlaceOfThePlayerOnTurn) {
  struct Row {
    const char* name;
    std::string payload;
    std::int16_t tagLeft;
    std::int16_t turnNo;
    float bidLeft;
    float bidRight;
    std::int16_t passCount;
  };
  // PassCount is 3 before every row.
  const Row rows[] = {
      {"pass from the right", "-1", 0, 2, kNoBid, -1.0f, 3},
      {"pass from the left", "-1", 2, 2, -1.0f, kNoBid, 3},
      {"misere from the left", " 14.5", 1, 1, 14.5f, kNoBid, 0},
      {"6 spades from the right", " 0", 0, 1, kNoBid, 0.0f, 0},
      {"10 no trumps from the right", " 24", 2, 1, kNoBid, 24.0f, 0},
      {"not a number reads as 6 spades", "abc", 2, 2, 0.0f, kNoBid, 0},
      {"empty payload", "", 2, 2, 0.0f, kNoBid, 0},
  };
  // The bid goes to the left when TagLeft equals TurnNo and to the right otherwise. For example,
  // TurnNo 1 with TagLeft 1 goes left, and TagLeft 0 goes right. A pass (-1) leaves PassCount at
  // 3, any other bid resets it to 0, and a payload that is not a number reads as 0.
  for (const Row& row : rows) {
    v.BidLeft = v.BidRight = v.BidCntr = kNoBid;
    v.PassCount = 3;
    v.TagLeft = row.tagLeft;
    // TagRight is 2 only when TagLeft is 0, so the two sides never share a tag.
    v.TagRight = row.tagLeft == 0 ? 2 : 0;
    v.TurnNo = row.turnNo;
    Handle("Kerbo009:" + row.payload);
    EXPECT_EQ(v.BidLeft, row.bidLeft) << row.name;
    EXPECT_EQ(v.BidRight, row.bidRight) << row.name;
    // A peer bid never touches the centre bid.
    EXPECT_EQ(v.BidCntr, kNoBid) << row.name;
    EXPECT_EQ(v.PassCount, row.passCount) << row.name;
    EXPECT_TRUE(v.PeerDone) << row.name;
  }
}

TEST_F(Dispatcher, ContractAlsoBecomesThePeersBid) {
  struct Row {
    std::string payload;
    std::int16_t tagLeft;
    float contract;
    float bidLeft;
    float bidRight;
  };
  const Row rows[] = {
      {" 14.5", 0, 14.5f, kNoBid, 14.5f},
      {" 14.5", 2, 14.5f, 14.5f, kNoBid},
      {" 7", 1, 7.0f, 7.0f, kNoBid},
      {" 20", 0, 20.0f, kNoBid, 20.0f},
  };
  // The contract is stored in every row and also becomes a side bid: TagLeft 0 puts it on the
  // right, TagLeft 1 or 2 on the left, and PeerDone stays cleared.
  for (const Row& row : rows) {
    v.BidLeft = v.BidRight = v.BidCntr = v.Contract = kNoBid;
    v.TagLeft = row.tagLeft;
    Handle("Kerbo011:" + row.payload);
    EXPECT_EQ(v.Contract, row.contract) << row.payload << " left " << row.tagLeft;
    EXPECT_EQ(v.BidLeft, row.bidLeft) << row.payload << " left " << row.tagLeft;
    EXPECT_EQ(v.BidRight, row.bidRight) << row.payload << " left " << row.tagLeft;
    EXPECT_FALSE(v.PeerDone);
  }
}

TEST_F(Dispatcher, WhistDecisionTakesOnlyTheExactWords) {
  struct Row {
    std::string payload;
    bool before;
    bool after;
  };
  // Only the exact payloads "True" and "False" change Whisting; a case change, a trailing blank,
  // an empty payload or a doubled word leaves the earlier value.
  const Row rows[] = {
      {"True", false, true}, {"False", true, false},     {"true", false, false},
      {"true", true, true},  {"-1", false, false},       {"False ", true, true},
      {"", true, true},      {"TrueTrue", false, false},
  };
  for (const Row& row : rows) {
    v.Whisting = row.before;
    Handle("Kerbo013:" + row.payload);
    EXPECT_EQ(v.Whisting, row.after) << '"' << row.payload << "\" from " << row.before;
  }
}

TEST_F(Dispatcher, DealtHandsGoToThePlaceOfTheirPlayer) {
  enum Target { kLeft, kRight, kCntr };
  struct Row {
    const char* name;
    bool isHost;
    std::int16_t tagLeft;
    std::string tag;
    Target target;
  };
  // The joiner puts code 004 on the side with tag 1, 005 in the centre and 006 on the side with
  // tag 0; the host puts 005 on the side with tag 2.
  const Row rows[] = {
      {"joiner: host's hand, host at the left", false, 1, "Kerbo004:", kLeft},
      {"joiner: host's hand, host at the right", false, 0, "Kerbo004:", kRight},
      {"joiner: own hand", false, 1, "Kerbo005:", kCntr},
      {"joiner: own hand, dummy at the left", false, 0, "Kerbo005:", kCntr},
      {"joiner: dummy at the left", false, 0, "Kerbo006:", kLeft},
      {"joiner: dummy at the right", false, 1, "Kerbo006:", kRight},
      {"host: joiner's new hand at the left", true, 2, "Kerbo005:", kLeft},
      {"host: joiner's new hand at the right", true, 0, "Kerbo005:", kRight},
  };
  const Hand cards = CardArray<10>("7S 8S 9S TS JS QS KS AS 7C 8C");
  for (const Row& row : rows) {
    v.HandLeft = v.HandRight = v.HandCntr = Hand{};
    v.IsHost = row.isHost;
    // The host holds tag 1 and the joiner tag 2; tags 0, 1 and 2 add up to 3, so TagRight gets the
    // leftover, e.g. the host with TagLeft 2 gets TagRight 0.
    v.TagCntr = row.isHost ? 1 : 2;
    v.TagLeft = row.tagLeft;
    v.TagRight = static_cast<std::int16_t>(3 - v.TagCntr - row.tagLeft);
    Handle(row.tag + EncodeCards(cards));
    EXPECT_EQ(v.HandLeft, row.target == kLeft ? cards : Hand{}) << row.name;
    EXPECT_EQ(v.HandRight, row.target == kRight ? cards : Hand{}) << row.name;
    EXPECT_EQ(v.HandCntr, row.target == kCntr ? cards : Hand{}) << row.name;
  }
}

TEST_F(Dispatcher, DeckTalonDiscardAndName) {
  std::array<Card, 32> deck{};
  for (std::size_t i = 0; i < deck.size(); ++i) {
    // A pack in a scrambled order: every card once.
    const std::size_t j = (i * 13 + 5) % 32;
    // 13 is odd, so i*13+5 mod 32 visits each j once; j mod 8 gives ranks 7..14 and j div 8 gives
    // suits 1..4, e.g. i = 1 gives j = 18, rank 9, suit 3.
    deck[i] = Card{static_cast<std::int16_t>(7 + j % 8), static_cast<std::int16_t>(1 + j / 8), 0};
  }
  Handle("Kerbo003:" + EncodeCards(deck));
  EXPECT_EQ(v.Deck, deck);

  Handle("Kerbo007:" + EncodeCards(CardArray<2>("AH 7D")));
  EXPECT_EQ(v.Talon, (CardArray<2>("AH 7D")));

  Handle("Kerbo012:" + EncodeCards(CardArray<2>("TC KS")));
  EXPECT_EQ(v.Discard, (CardArray<2>("TC KS")));

  // Names keep their Cyrillic letters and inner blank.
  Handle("Kerbo002:Пётр Ильич");
  EXPECT_EQ(v.OpponentName, "Пётр Ильич");
}

TEST_F(Dispatcher, ShortCardListsFillTheRestWithNothing) {
  // Filling with AS first shows that a short list overwrites every slot instead of leaving the old
  // cards.
  v.Deck.fill(ParseCard("AS"));
  // Three characters give one whole card, then a partial one read as Card{14, 0, 0}, then all-zero
  // cards to the end.
  Handle("Kerbo003:C3E");
  EXPECT_EQ(v.Deck[0], ParseCard("QD"));
  EXPECT_EQ(v.Deck[1], (Card{14, 0, 0}));
  for (std::size_t i = 2; i < v.Deck.size(); ++i) {
    EXPECT_EQ(v.Deck[i], (Card{0, 0, 0})) << i;
  }
}

// Each code raises only its own flag, so the flags are checked before and after their code
// arrives.
TEST_F(Dispatcher, PeerFlags) {
  Handle("Kerbo014:");
  EXPECT_TRUE(v.PeerQuit);
  EXPECT_FALSE(v.LinkLost);
  Handle("Kerbo015:");
  EXPECT_TRUE(v.LinkLost);
  EXPECT_FALSE(v.WithoutThree);
  Handle("Kerbo031:");
  EXPECT_TRUE(v.WithoutThree);
}

TEST_F(Dispatcher, ConventionsOfTheHost) {
  Conventions host;
  // Pool and Hill are set away from the standard values, so equality proves they came from the
  // text.
  StandardConventions(host, 2);
  host.Pool = 30;
  host.Hill = 0;
  Handle("Kerbo030:" + ConventionsToText(host));
  EXPECT_EQ(v.Conv, host);
  EXPECT_TRUE(v.ConventionsReceived);
  EXPECT_FALSE(v.PeerDone);
}

// The joiner defends against the host's game; the host sits at the left.
class PeerCard : public Dispatcher {
 protected:
  // The joiner has tag 2 in the centre, the host tag 1 on the left and tag 0 is on the right; only
  // the left bid is a contract, so the left declares.
  void SetUp() override {
    Dispatcher::SetUp();
    v.IsHost = false;
    v.TagCntr = 2;
    v.TagLeft = 1;
    v.TagRight = 0;
    v.Contract = 3.0f;  // 6 черв
    v.BidLeft = 3.0f;
    v.BidRight = kPass;
    v.BidCntr = kPass;
    // QD is index 1 and AH index 2 of the left hand; AS is missing here but sits at index 5 of the
    // right hand, which the card tests rely on.
    v.HandLeft = CardArray<10>("7S QD AH 8C 9C TD JH KS 8H 9D");
    v.HandRight = CardArray<10>("8S 9S TS JS QS AS 7C TC JC QC");
  }
};

TEST_F(PeerCard, DeclarersCardLandsOnTheTableAndTheHandStaysFaceDown) {
  v.TurnNo = 1;
  // The first card of the trick sets LeadSuit, and the declarer's hand is redrawn face down before
  // the table.
  Handle("Kerbo010:C3");
  EXPECT_EQ(v.TableLeft, (Card{12, 3, 0}));
  // kPlayed on the hand slot marks the card as gone from the hand.
  EXPECT_EQ(v.HandLeft[1].Mark, kPlayed);
  EXPECT_EQ(v.LeadSuit, 3);
  EXPECT_EQ(v.TableRight.Mark, kPlayed);
  EXPECT_EQ(view.calls, (Calls{"ShowHand Left down", "ShowTable Left"}));
  EXPECT_FALSE(v.PeerDone) << "the card itself does not end the step";
}

TEST_F(PeerCard, DummysCardPlayedByThePeerIsShownFaceUp) {
  v.IsHost = true;  // now the host defends and the joiner plays the dummy
  v.TagCntr = 1;
  v.TagLeft = 2;
  v.BidLeft = kPass;
  v.BidCntr = 3.0f;
  v.TurnNo = 0;
  v.LeadSuit = 1;
  Handle("Kerbo010:E1");
  EXPECT_EQ(v.TableRight, (Card{14, 1, 0}));
  // AS is at index 5 of HandRight.
  EXPECT_EQ(v.HandRight[5].Mark, kPlayed);
  EXPECT_EQ(view.calls, (Calls{"ShowHand Right up", "ShowTable Right"}));
}

TEST_F(PeerCard, CardNotInTheHandIsNotPlaced) {
  v.TurnNo = 1;
  const Hand before = v.HandLeft;
  // AS belongs to the right hand, and the other payloads are empty, unknown or non-ASCII; none of
  // them may touch the table or the hand.
  for (const char* payload : {"E1", "", "Z9", "\xFF\xFF"}) {
    Handle(std::string("Kerbo010:") + payload);
    EXPECT_EQ(v.TableLeft.Mark, kPlayed) << payload;
    EXPECT_EQ(v.HandLeft, before) << payload;
  }
}

TEST_F(PeerCard, MisereDeclarerNotFollowingSuitStrikesCardAndSuit) {
  v.Contract = kMisere;
  v.BidLeft = kMisere;
  v.TurnNo = 1;
  v.LeadSuit = 2;  // clubs led
  // AH does not follow clubs while the left hand still holds 8C and 9C, so both the card and the
  // suit are struck before the hand and table are redrawn.
  Handle("Kerbo010:E4");
  ASSERT_EQ(view.struckCards.size(), 1u);
  EXPECT_TRUE(SameCard(view.struckCards[0], ParseCard("AH")));
  EXPECT_EQ(view.struckSuits, std::vector<std::int16_t>{2});
  EXPECT_EQ(view.calls, (Calls{"MisereStrikeCard", "MisereStrikeSuit", "ShowHand Left down",
                               "ShowTable Left"}));
}

TEST_F(PeerCard, MisereDeclarerFollowingSuitStrikesOnlyTheCard) {
  v.Contract = kMisere;
  v.BidLeft = kMisere;
  v.TurnNo = 1;
  v.LeadSuit = 2;
  // This card follows the led suit, so only the card is struck.
  Handle("Kerbo010:82");
  EXPECT_EQ(view.struckCards.size(), 1u);
  EXPECT_TRUE(view.struckSuits.empty());
}

TEST_F(PeerCard, GluedStepSignalIsSplitOffAndQueuedLast) {
  v.TurnNo = 1;
  // A step tag glued after a card is cut off: the card is handled at once and the signal is queued
  // behind what already waits, here the name.
  AppendToInbox(v, "Kerbo010:C3Kerbo008:");
  AppendToInbox(v, "Kerbo002:Вася");

  ASSERT_TRUE(ProcessInbox(v, view, sender));
  // One beep announces that a glued message was split.
  EXPECT_EQ(view.beeps, 1);
  EXPECT_EQ(v.TableLeft, (Card{12, 3, 0}));
  EXPECT_FALSE(v.PeerDone);
  // Entry 0 is the handled card, 1 the name and 2 the split-off signal, waiting with State 0.
  ASSERT_EQ(v.Inbox.size(), 3u);
  EXPECT_EQ(v.Inbox[2].Text, "Kerbo008:");
  EXPECT_EQ(v.Inbox[2].State, 0);

  ASSERT_TRUE(ProcessInbox(v, view, sender));  // the name first
  EXPECT_FALSE(v.PeerDone);
  ASSERT_TRUE(ProcessInbox(v, view, sender));  // then the split-off signal
  EXPECT_TRUE(v.PeerDone);
  // Nothing waits any more, so ProcessInbox reports false.
  EXPECT_FALSE(ProcessInbox(v, view, sender));
}

TEST_F(Dispatcher, StepSignalAloneIsNotRepaired) {
  // A message that starts with the step tag is the step itself, even when the tag repeats, so
  // nothing is split, nothing beeps and nothing is queued.
  for (const char* text : {"Kerbo008:", "Kerbo008:Kerbo008:"}) {
    Handle(text);
    EXPECT_EQ(view.beeps, 0) << text;
    EXPECT_TRUE(v.PeerDone) << text;
    EXPECT_EQ(v.Inbox.size(), 1u) << text;
  }
}

TEST_F(Dispatcher, UndefusedChatEndingInAStepSignalIsShownWithoutIt) {
  // A chat line ending in an undefused step tag is shown without it, with a beep; the signal waits
  // in the inbox until ProcessInbox runs.
  Handle("Kerbo028:до встречи Kerbo008:");
  ASSERT_EQ(view.messages.size(), 1u);
  EXPECT_EQ(view.messages[0].text, "до встречи ");
  EXPECT_EQ(view.beeps, 1);
  ASSERT_TRUE(ProcessInbox(v, view, sender));
  EXPECT_TRUE(v.PeerDone);
}

// Text of the peer reaches the windows and the terminal without control
// characters, a name cut to the start dialog's 14 characters and a chat line
// to what the message window shows; characters, not bytes, are counted.
TEST_F(Dispatcher, PeerTextIsShownPlainAndBounded) {
  // The 12000-byte name must be cut to kMaxNameCharacters; each "ж" is two bytes in UTF-8, so the
  // chat cut falls at 2 * kMaxChatCharacters bytes.
  const std::string longName(12000, 'x');
  std::string longChat;
  for (int i = 0; i < 200; ++i)
    longChat += "ж";
  struct Row {
    const char* name;
    std::string tag;
    std::string payload;
    std::string shown;
  };
  // Only control bytes go: ESC and BEL vanish while "[31m" stays, and a name of 20 Cyrillic
  // letters keeps its first 14.
  const Row rows[] = {
      {"escape and bell", "Kerbo002:", "\x1b[31mВася\x07", "[31mВася"},
      {"carriage return and backspace", "Kerbo002:", "Петя\r\x08\x08Вася", "ПетяВася"},
      {"tab, line feed and DEL", "Kerbo028:", "да\t\n\x7Fнет", "данет"},
      {"12,000-byte name", "Kerbo002:", longName, std::string(kMaxNameCharacters, 'x')},
      {"Cyrillic name of 20 letters", "Kerbo002:", "ЁжикЁжикЁжикЁжикЁжик", "ЁжикЁжикЁжикЁж"},
      {"long chat line", "Kerbo028:", longChat, longChat.substr(0, 2 * kMaxChatCharacters)},
      {"name of control characters only", "Kerbo002:", "\x01\x02", ""},
  };
  for (const Row& row : rows) {
    view.messages.clear();
    Handle(row.tag + row.payload);
    // A name ends up in OpponentName and a chat line in the first message shown.
    const std::string shown = row.tag == "Kerbo002:" ? v.OpponentName : view.messages.at(0).text;
    EXPECT_EQ(shown, row.shown) << row.name;
  }
}

TEST_F(Dispatcher, ChatMessageWindow) {
  // The window receives the current ShowAllMessages, which is 1 here; the first field of its
  // result is written back, so 0 hides later chat.
  view.messageResult = MessageWindowResult{0, std::nullopt};
  Handle("Kerbo028:Привет, как дела?");
  ASSERT_EQ(view.messages.size(), 1u);
  EXPECT_EQ(view.messages[0].caption, "Сообщение");
  EXPECT_EQ(view.messages[0].text, "Привет, как дела?");
  EXPECT_TRUE(view.messages[0].canReply);
  EXPECT_EQ(view.messages[0].showAllMessages, 1);
  EXPECT_EQ(v.ShowAllMessages, 0) << "the box was cleared";
  EXPECT_TRUE(sender.sent.empty());
}

TEST_F(Dispatcher, ChatRepliesAreTrimmedAndDefused) {
  struct Row {
    const char* name;
    std::string reply;
    std::vector<std::string> sent;
  };
  // Replies are trimmed, each tag inside gets a blank before its colon so it no longer reads as a
  // tag, and a blank or empty reply sends nothing.
  const Row rows[] = {
      {"plain", "Хорошо", {"Kerbo028:Хорошо"}},
      {"blanks around", "   да  ", {"Kerbo028:да"}},
      {"tags inside", " ход Kerbo010:C3Kerbo008: ", {"Kerbo028:ход Kerbo010 :C3Kerbo008 :"}},
      {"blank only", "    ", {}},
      {"empty", "", {}},
  };
  for (const Row& row : rows) {
    sender.sent.clear();
    view.messageResult = MessageWindowResult{1, row.reply};
    Handle("Kerbo028:Как дела?");
    EXPECT_EQ(sender.sent, row.sent) << row.name;
  }
}

TEST_F(Dispatcher, PhraseWindow) {
  struct Row {
    std::string payload;
    std::string text;
  };
  // The payload selects a phrase: 64 and -3 give empty text and a non-number still shows one; the
  // prepared reply must be ignored.
  const Row rows[] = {
      {"21", "Знал бы прикуп — жил бы в Сочи."},
      {"48", "ПОМОГИТЕЕЕЕ!"},
      {"64", ""},
      {"-3", ""},
      {"abc", "А у меня в горе 3200, а мой сосед играет мизера."},
  };
  for (const Row& row : rows) {
    view.messages.clear();
    view.messageResult = MessageWindowResult{1, std::string("ignored")};
    Handle("Kerbo029:" + row.payload);
    ASSERT_EQ(view.messages.size(), 1u) << row.payload;
    EXPECT_EQ(view.messages[0].caption, "Фраза");
    EXPECT_EQ(view.messages[0].text, row.text) << row.payload;
    EXPECT_FALSE(view.messages[0].canReply);
  }
  EXPECT_TRUE(sender.sent.empty()) << "a phrase window has no reply";
}

TEST_F(Dispatcher, ChatIsDroppedWhileMessagesAreHiddenButOffersStillShow) {
  // With ShowAllMessages 0, chat and phrases are dropped without any view call, but an offer still
  // asks, and the default Refuse sends code 021.
  v.ShowAllMessages = 0;
  Handle("Kerbo028:привет");
  Handle("Kerbo029:5");
  EXPECT_TRUE(view.calls.empty());
  EXPECT_TRUE(sender.sent.empty());
  EXPECT_EQ(v.ShowAllMessages, 0);

  Handle("Kerbo019:");
  EXPECT_EQ(view.calls, (Calls{"ShowHand Right up", "AskOffer"}));
  EXPECT_EQ(sender.sent, std::vector<std::string>{"Kerbo021:"});
}

TEST_F(Dispatcher, OffersOfThePeer) {
  struct Row {
    const char* name;
    std::string tag;
    OfferAnswer answer;
    std::int16_t ourBefore, opponentBefore;
    float contract, bidCntr;
    const char* text;
    std::string sent;
    std::int16_t our, opponent;
  };
  // Accepting gives the offering side the rest: with 3 ours and 2 theirs, "rest mine" from the
  // left makes theirs 10 - 3 = 7. In own game the local player declares when BidCntr equals the
  // contract, and the declarer takes 6 tricks for 3.0, 8 for 14.0, 10 for 24.0 and 0 for misere.
  const Row rows[] = {
      {"rest mine accepted", "Kerbo019:", OfferAnswer::Accept, 3, 2, 3.0f, kPass,
       "Остальные взятки — мои.", "Kerbo020:", 3, 7},
      {"no more mine accepted", "Kerbo022:", OfferAnswer::Accept, 3, 2, 3.0f, kPass,
       "Моих взяток больше нет.", "Kerbo023:", 8, 2},
      {"own game 6 hearts, local declarer", "Kerbo025:", OfferAnswer::Accept, 1, 1, 3.0f, 3.0f,
       "Своя игра.", "Kerbo026:", 6, 4},
      {"own game 8 no trumps, peer declares", "Kerbo025:", OfferAnswer::Accept, 1, 1, 14.0f, kPass,
       "Своя игра.", "Kerbo026:", 2, 8},
      {"own game misere, local declarer", "Kerbo025:", OfferAnswer::Accept, 1, 1, kMisere, kMisere,
       "Своя игра.", "Kerbo026:", 0, 10},
      {"own game 10 no trumps, peer declares", "Kerbo025:", OfferAnswer::Accept, 1, 1, 24.0f, kPass,
       "Своя игра.", "Kerbo026:", 0, 10},
      {"rest mine refused", "Kerbo019:", OfferAnswer::Refuse, 3, 2, 3.0f, kPass,
       "Остальные взятки — мои.", "Kerbo021:", 3, 2},
      {"no more mine refused", "Kerbo022:", OfferAnswer::Refuse, 3, 2, 3.0f, kPass,
       "Моих взяток больше нет.", "Kerbo024:", 3, 2},
      {"own game refused", "Kerbo025:", OfferAnswer::Refuse, 3, 2, 3.0f, kPass, "Своя игра.",
       "Kerbo027:", 3, 2},
  };
  for (const Row& row : rows) {
    view = test::FakePeerView{};
    sender.sent.clear();
    view.offerAnswer = row.answer;
    v.TagLeft = 2;  // the offering player sits at the left
    v.TagRight = 0;
    v.OurTakes = row.ourBefore;
    v.OpponentTakes = row.opponentBefore;
    v.Contract = row.contract;
    v.BidCntr = row.bidCntr;
    // DealSettled and PeerDone must come out set only on acceptance.
    v.DealSettled = false;
    Handle(row.tag);

    const bool accepted = row.answer == OfferAnswer::Accept;
    EXPECT_EQ(view.offerCaption, "Вася предлагает:") << row.name;
    EXPECT_EQ(view.offerText, row.text) << row.name;
    EXPECT_EQ(sender.sent, std::vector<std::string>{row.sent}) << row.name;
    EXPECT_EQ(v.OurTakes, row.our) << row.name;
    EXPECT_EQ(v.OpponentTakes, row.opponent) << row.name;
    EXPECT_EQ(v.DealSettled, accepted) << row.name;
    EXPECT_EQ(v.PeerDone, accepted) << row.name;
    const Calls calls = accepted ? Calls{"ShowHand Left up", "AskOffer", "ShowTakes"}
                                 : Calls{"ShowHand Left up", "AskOffer"};
    EXPECT_EQ(view.calls, calls) << row.name;
  }
}

TEST_F(Dispatcher, AnswersToTheLocalPlayersOffer) {
  struct Row {
    std::string tag;
    std::int16_t ourBefore, opponentBefore;
    float contract, bidCntr;
    bool accepted;
    std::int16_t our, opponent;
    const char* title;
  };
  // Code 020 accepts "rest mine", so ours become 10 - 2 = 8, and code 023 makes theirs 10 - 3 = 7.
  // With 026 the local player declares when BidCntr equals the contract, so misere with BidCntr
  // pass leaves the peer 0 and gives us 10.
  const Row rows[] = {
      {"Kerbo020:", 3, 2, 3.0f, 3.0f, true, 8, 2, "Вы предложили: Остальные мои"},
      {"Kerbo021:", 3, 2, 3.0f, 3.0f, false, 3, 2, "Вы предложили: Остальные мои"},
      {"Kerbo023:", 3, 2, 3.0f, 3.0f, true, 3, 7, "Вы предложили: Моих взяток больше нет"},
      {"Kerbo024:", 3, 2, 3.0f, 3.0f, false, 3, 2, "Вы предложили: Моих взяток больше нет"},
      {"Kerbo026:", 1, 1, 3.0f, 3.0f, true, 6, 4, "Вы предложили: Своя игра"},
      {"Kerbo026:", 1, 1, 14.0f, 3.0f, true, 2, 8, "Вы предложили: Своя игра"},
      {"Kerbo026:", 1, 1, kMisere, kPass, true, 10, 0, "Вы предложили: Своя игра"},
      {"Kerbo026:", 1, 1, 24.0f, 24.0f, true, 10, 0, "Вы предложили: Своя игра"},
      {"Kerbo027:", 1, 1, 3.0f, 3.0f, false, 1, 1, "Вы предложили: Своя игра"},
  };
  for (const Row& row : rows) {
    view = test::FakePeerView{};
    v.OurTakes = row.ourBefore;
    v.OpponentTakes = row.opponentBefore;
    v.Contract = row.contract;
    v.BidCntr = row.bidCntr;
    v.DealSettled = !row.accepted;  // every answer sets it
    Handle(row.tag);

    const std::string name = row.tag + " contract " + std::to_string(row.contract);
    EXPECT_EQ(v.DealSettled, row.accepted) << name;
    EXPECT_EQ(v.PeerDone, row.accepted) << name;
    EXPECT_EQ(v.OurTakes, row.our) << name;
    EXPECT_EQ(v.OpponentTakes, row.opponent) << name;
    EXPECT_EQ(view.answerTitle, row.title) << name;
    EXPECT_EQ(view.answerText, row.accepted ? "Вася принимает ваше предложение."
                                            : "Вася отклоняет ваше предложение.")
        << name;
    // The hand is enabled again first and the status is restored last in both cases.
    const Calls calls =
        row.accepted ? Calls{"SetHandEnabled true", "ShowOfferAnswer", "ShowTakes", "RestoreStatus"}
                     : Calls{"SetHandEnabled true", "ShowOfferAnswer", "RestoreStatus"};
    EXPECT_EQ(view.calls, calls) << name;
  }
  EXPECT_TRUE(sender.sent.empty());
}

TEST_F(Dispatcher, MalformedMessagesOfEveryCodeAreSurvived) {
  // Empty text, junk, invalid UTF-8, long runs, a bare prefix, out-of-range numbers and NUL bytes.
  const std::string payloads[] = {
      "",
      "x",
      "\xFF\xFE\x98",
      std::string(100000, 'K'),
      std::string(5000, '9'),
      "Kerbo",
      " 99999999999999999999",
      "-1e400",
      std::string("\0\0\0", 3),
  };
  view.offerAnswer = OfferAnswer::Accept;
  // The prepared reply carries a step tag, so anything sent back must have it defused.
  view.messageResult = MessageWindowResult{1, std::string(" Kerbo008: ")};
  // Codes 0 to 32 inclusive, one past the highest code the other tests use.
  for (int code = 0; code <= 32; ++code) {
    char tag[16];
    // %03d pads to three digits, e.g. "Kerbo007:".
    std::snprintf(tag, sizeof tag, "Kerbo%03d:", code);
    for (const std::string& payload : payloads) {
      sender.sent.clear();
      Handle(tag + payload);
      EXPECT_TRUE(v.Connected);
      EXPECT_EQ(v.Inbox.size(), 1u) << tag;
      for (const std::string& sent : sender.sent) {
        EXPECT_TRUE(sent.starts_with("Kerbo0")) << tag;
        EXPECT_EQ(sent.find("Kerbo008:"), std::string::npos) << tag << ": an undefused reply";
      }
    }
  }
}

TEST_F(Dispatcher, ProcessInboxOnAnEmptyQueueDoesNothing) {
  // The only entry is the handled one from InitInbox (State -1), so nothing runs and Connected
  // stays false.
  EXPECT_FALSE(ProcessInbox(v, view, sender));
  EXPECT_FALSE(v.Connected);
  ASSERT_EQ(v.Inbox.size(), 1u);
  EXPECT_EQ(v.Inbox[0].State, -1);
}

TEST_F(Dispatcher, ProcessInboxHandlesTheOldestWaitingMessageOnly) {
  AppendToInbox(v, "Kerbo002:Первый");
  AppendToInbox(v, "Kerbo002:Второй");
  EXPECT_TRUE(HasWaitingMessage(v));
  EXPECT_TRUE(ProcessInbox(v, view, sender));
  EXPECT_EQ(v.OpponentName, "Первый");
  // Three entries shrink to two because one handled entry is freed; the second name now sits at
  // index 1.
  ASSERT_EQ(v.Inbox.size(), 2u) << "a handled entry is freed";
  EXPECT_EQ(v.Inbox[1].Text, "Kerbo002:Второй");
  EXPECT_EQ(v.Inbox[1].State, 0);
  EXPECT_TRUE(ProcessInbox(v, view, sender));
  EXPECT_EQ(v.OpponentName, "Второй");
  EXPECT_FALSE(HasWaitingMessage(v));
  EXPECT_EQ(v.Inbox.size(), 1u);
}

TEST_F(Dispatcher, LongInboxIsHandledInArrivalOrder) {
  constexpr int kMessages = 5000;
  for (int i = 0; i < kMessages; ++i) {
    AppendToInbox(v, "Kerbo002:" + std::to_string(i));
  }
  for (int i = 0; i < kMessages; ++i) {
    ASSERT_TRUE(ProcessInbox(v, view, sender));
    ASSERT_EQ(v.OpponentName, std::to_string(i));
    // New arrivals while the game goes on join the end of the queue.
    if (i % 100 == 0) {
      AppendToInbox(v, "Kerbo014:");
    }
  }
  // The 50 quit messages added at i = 0, 100, ..., 4900 wait behind the 5000 names, so PeerQuit is
  // still false.
  EXPECT_FALSE(v.PeerQuit) << "the later arrivals are still waiting";
  int handledLater = 0;
  while (ProcessInbox(v, view, sender)) {
    ++handledLater;
  }
  EXPECT_EQ(handledLater, kMessages / 100);
  EXPECT_TRUE(v.PeerQuit);
}

// InitInbox discards earlier appends and leaves one handled, empty entry; the next append becomes
// entry 1, the first waiting one.
TEST(Inbox, StartsWithOneHandledEntry) {
  Variables v;
  AppendToInbox(v, "Kerbo008:");
  InitInbox(v);
  ASSERT_EQ(v.Inbox.size(), 1u);
  EXPECT_EQ(v.Inbox[0].State, -1);
  EXPECT_TRUE(v.Inbox[0].Text.empty());
  EXPECT_FALSE(HasWaitingMessage(v));
  AppendToInbox(v, "Kerbo008:");
  EXPECT_TRUE(HasWaitingMessage(v));
  EXPECT_EQ(FirstWaitingEntry(v), 1u);
}

}  // namespace
}  // namespace tarvelin
