// Arbitrary bytes of a peer, cut into arbitrary arrivals with quiet spells
// between some of them, through the receiving side of the protocol:
// reassembly, decoding, the admission of each message at the step the game
// is at, and the dispatcher. A small driver plays the local side the way the
// deal flow does (the dummy and the local player pass in the bidding, the
// local player plays its first legal card, the host deals again after the
// sheet), so the input reaches the bidding, the order, the whist decision and
// whole deals of trick play, not only the first message.
//
// Input: byte 0 seeds the arrival sizes; byte 1 picks the role (bit 0: host),
// the dealer (bit 1: the joiner), the step to start from (bits 2 to 5),
// whether "Без трех без вистов" may be announced (bit 6) and whether the
// local player offers at its first card (bit 7); byte 2 seeds the shuffle
// (0: the ordered pack) and picks the game of the peer's bid; the rest is the
// peer's byte stream.
//
// Besides the sanitizers it checks what reassembly promises (nothing
// reordered or invented; a message ends at a tag, where its form is whole,
// at a quiet line, or, for a value, before a byte that cannot go on with it)
// and what admission promises: an admitted card was held by the hand to
// play, an admitted game bid lies above the table, an admitted order keeps
// the declarer's twelve cards, an agreement only follows an offer, the trick
// count never passes ten, and no reply of the dispatcher carries a tag inside
// its text.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cards/bids.h"
#include "cards/deck.h"
#include "cards/play.h"
#include "core/seats.h"
#include "net/admission.h"
#include "net/catalogue.h"
#include "net/codec.h"
#include "net/dispatcher.h"
#include "net/inbox.h"
#include "net/splitter.h"
#include "settings/conventions.h"

namespace tarvelin {
namespace {

void Check(bool condition) {
  if (!condition) {
    __builtin_trap();
  }
}

// Accepts every other offer and answers every chat with its own text, so the
// answering paths run as well.
class ScriptedView : public PeerView {
 public:
  void ShowHand(Place, bool) override {}
  void ShowTable(Place) override {}
  void MisereStrikeCard(const Card&) override {}
  void MisereStrikeSuit(std::int16_t) override {}
  void ShowTakes() override {}
  OfferAnswer AskOffer(const std::string&, const std::string&) override {
    accept_ = !accept_;
    ++offersAsked;
    return accept_ ? OfferAnswer::Accept : OfferAnswer::Refuse;
  }
  void SetHandEnabled(bool) override {}
  void ShowOfferAnswer(const std::string&, const std::string&) override {}
  void RestoreStatus() override {}
  MessageWindowResult ShowMessage(const std::string&, const std::string& text, bool canReply,
                                  std::int16_t showAllMessages) override {
    MessageWindowResult result;
    result.ShowAllMessages = showAllMessages;
    if (canReply) {
      result.Reply = text;
    }
    return result;
  }
  void Beep() override {}

  int offersAsked = 0;

 private:
  bool accept_ = false;
};

class RecordingSender : public MessageSender {
 public:
  void SendMessage(const std::string& message) override {
    Check(IsTagAt(message, 0));
    for (std::size_t pos = 1; pos < message.size(); ++pos) {
      Check(!IsTagAt(message, pos));
    }
  }
};

// Arrival sizes from a tiny generator seeded by the first byte, so a corpus
// file is three bytes followed by a readable message stream.
class ArrivalSizes {
 public:
  explicit ArrivalSizes(std::uint8_t seed) : state_(seed), longest_(1 + seed) {}
  std::size_t Next() {
    state_ = state_ * 1103515245u + 12345u;
    return 1 + (state_ >> 16) % longest_;
  }
  // Whether the line goes quiet after this arrival.
  bool QuietAfter() { return (state_ >> 8) % 5 == 0; }

 private:
  std::uint32_t state_;
  std::uint32_t longest_;
};

int PlayedCards(const Variables& v) {
  int played = 0;
  for (const Hand* hand : {&v.HandCntr, &v.HandLeft, &v.HandRight}) {
    played += static_cast<int>(
        std::count_if(hand->begin(), hand->end(), [](const Card& c) { return c.Mark == kPlayed; }));
  }
  return played;
}

bool SameCards(std::vector<Card> a, std::vector<Card> b) {
  auto order = [](const Card& x, const Card& y) { return SortKey(x) < SortKey(y); };
  std::sort(a.begin(), a.end(), order);
  std::sort(b.begin(), b.end(), order);
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameCard);
}

// The local side of the game, played by the rules without a window.
class Game {
 public:
  Game(std::uint8_t setup, std::uint8_t shuffleSeed)
      : shuffle_(shuffleSeed), localOffers_((setup & 0x80) != 0) {
    InitInbox(v_);
    v_.IsHost = (setup & 1) != 0;
    v_.DealerNo = (setup & 2) != 0 ? kJoinerPlayer : kHostPlayer;
    v_.OpponentName = "Вася";
    v_.ConventionsReceived = v_.IsHost;
    StandardConventions(v_.Conv, 0);
    v_.Conv.Wo3WoWhist = (setup & 0x40) != 0 ? 0 : 1;
    SetSeats(v_);
    Deal();
    Begin(((setup >> 2) & 0x0F) % 9, shuffleSeed);
  }

  // One message of the peer as the session takes it. False once the game
  // would have ended.
  bool Receive(const std::string& text) {
    const PeerStep step = admission_.Step();
    const float tableBefore = MaxBid(v_.BidLeft, v_.BidCntr, v_.BidRight);
    const int playedBefore = PlayedCards(v_);
    const int offersBefore = view_.offersAsked;
    const bool settledBefore = v_.DealSettled;
    if (!admission_.Admit(v_, text)) return false;
    HandleMessage(v_, view_, sender_, text);
    Check(v_.OurTakes + v_.OpponentTakes <= 10);
    Check(v_.TurnNo >= 0 && v_.TurnNo <= 2);
    if (text.starts_with(tag::kCard)) Check(PlayedCards(v_) == playedBefore + 1);
    if (text.starts_with(tag::kBid)) {
      const float bid = DecodeBid(std::string_view(text).substr(kTagLength));
      Check(bid == kPass || bid > tableBefore);
    }
    if (v_.DealSettled && !settledBefore) Check(offerOut_ || view_.offersAsked > offersBefore);
    if (v_.PeerQuit || v_.LinkLost) return false;
    if (step != PeerStep::None && admission_.Step() == PeerStep::None) {
      StepDone(step);
    } else if (offerOut_ && text == tag::kRefuseRestMine) {
      offerOut_ = false;
      RunPlay();
    } else if (v_.DealSettled) {
      EndDeal();  // an agreement, either way
    }
    return true;
  }

 private:
  // The step of the game the input starts at.
  void Begin(int start, std::uint8_t shuffleSeed) {
    const auto game = static_cast<float>(shuffleSeed % 25);
    switch (start) {
      case 0:
        return Await(v_.IsHost ? PeerStep::JoinerName : PeerStep::HostGreeting);
      case 1:
        return Await(v_.IsHost ? PeerStep::SheetDone : PeerStep::Conventions);
      case 2:
        return NextDeal();
      case 3:
        return StartBidding();
      case 4:
        return PeerWinsTheBidding(game, false);
      case 5:
        return PeerWinsTheBidding(kMisere, false);
      case 6:
        return PeerWinsTheBidding(game, true);
      case 7:
        return LocalDeclares(game);
      default:
        return StartPlay(kPass);
    }
  }

  void Await(PeerStep step) {
    awaiting_ = step;
    admission_.Expect(v_, step);
  }

  void Deal() {
    MakeDeck(v_);
    if (shuffle_ != 0) {
      Rng rng(shuffle_ + static_cast<unsigned>(v_.DealNo));
      ShuffleDeck(v_, rng);
    }
    DealCards(v_);
  }

  // The step the driver waited for is complete: the flow goes on.
  void StepDone(PeerStep step) {
    awaiting_ = PeerStep::None;
    switch (step) {
      case PeerStep::HostGreeting:
        return Await(PeerStep::Conventions);
      case PeerStep::JoinerName:
      case PeerStep::Conventions:
      case PeerStep::Continue:
      case PeerStep::SheetDone:
        return NextDeal();
      case PeerStep::Deal:
        return StartBidding();
      case PeerStep::Bid:
        return AfterBidTurn();
      case PeerStep::Order:
        return AfterOrder();
      case PeerStep::Whist:
        return v_.Whisting ? StartPlay(v_.Contract) : EndDeal();
      case PeerStep::Card:
        if (AfterCard()) RunPlay();
        return;
      case PeerStep::None:
        return;
    }
  }

  void NextDeal() {
    v_.DealSettled = false;
    v_.Contract = kNoBid;
    SetSeats(v_);
    if (v_.IsHost) {
      Deal();
      return StartBidding();
    }
    Await(PeerStep::Deal);
  }

  void StartBidding() {
    v_.TurnNo = kDummy;
    v_.BidCntr = v_.BidLeft = v_.BidRight = kNoBid;
    v_.BidTurns = 0;
    RunBidding();
  }

  // The turns of the dummy and the local player, who always passes, until
  // the peer is to speak or the bidding ends.
  void RunBidding() {
    for (;;) {
      if (v_.TurnNo != kDummy && v_.TurnNo != v_.TagCntr) return Await(PeerStep::Bid);
      if (v_.TurnNo == kDummy) {
        BidAt(v_, DummyPlace(v_)) = kPass;
      } else {
        ApplyLocalBid(v_, kPass);
      }
      if (!NextBidTurn()) return;
    }
  }

  void AfterBidTurn() {
    if (NextBidTurn()) RunBidding();
  }

  // False when the bidding has ended (and the deal has gone on).
  bool NextBidTurn() {
    v_.TurnNo = NextPlayer(v_, v_.TurnNo);
    ++v_.BidTurns;
    if (!EndOfBidding(v_)) return true;
    const float winning = MaxBid(v_.BidLeft, v_.BidCntr, v_.BidRight);
    if (winning == kPass) {
      StartPlay(kPass);
    } else {
      AwaitOrder();
    }
    return false;
  }

  void PeerWinsTheBidding(float bid, bool localWasFirst) {
    v_.BidCntr = localWasFirst ? kPass : kNoBid;
    BidAt(v_, PlaceOf(v_, PeerPlayer())) = bid;
    BidAt(v_, DummyPlace(v_)) = kPass;
    AwaitOrder();
  }

  void AwaitOrder() {
    v_.WithoutThree = false;
    Await(PeerStep::Order);
    const std::optional<Place> declarer = DeclarerPlace(v_);
    declarerCards_.assign(HandAt(v_, *declarer).begin(), HandAt(v_, *declarer).end());
    declarerCards_.insert(declarerCards_.end(), v_.Talon.begin(), v_.Talon.end());
  }

  void AfterOrder() {
    std::vector<Card> kept(HandAt(v_, PlaceOf(v_, PeerPlayer())).begin(),
                           HandAt(v_, PlaceOf(v_, PeerPlayer())).end());
    kept.insert(kept.end(), v_.Discard.begin(), v_.Discard.end());
    Check(SameCards(kept, declarerCards_));
    DecideWhist();
  }

  void LocalDeclares(float contract) {
    BidAt(v_, PlaceOf(v_, PeerPlayer())) = kPass;
    BidAt(v_, DummyPlace(v_)) = kPass;
    ApplyOrder(v_, contract, false);
    DecideWhist();
  }

  void DecideWhist() {
    switch (WhistDecision(v_)) {
      case WhistRule::AlwaysPlayed:
        v_.Whisting = true;
        return StartPlay(v_.Contract);
      case WhistRule::NotPlayed:
        return EndDeal();
      case WhistRule::Ask:
        break;
    }
    if (LocalIsDeclarer(v_)) return Await(PeerStep::Whist);
    v_.Whisting = true;  // the local defender whists
    StartPlay(v_.Contract);
  }

  void StartPlay(float contract) {
    v_.Contract = contract;
    if (contract == kPass) {
      v_.TurnNo = NonDealer(v_);
      ++v_.PassCount;
    } else {
      v_.TurnNo = kDummy;
    }
    v_.OurTakes = v_.OpponentTakes = 0;
    v_.LeadSuit = 0;
    v_.TableLeft.Mark = v_.TableRight.Mark = v_.TableCntr.Mark = kPlayed;
    play_ = 0;
    RunPlay();
  }

  int Plays() const { return v_.Contract == kPass ? 20 : 30; }
  int TrickSize() const { return v_.Contract == kPass ? 2 : 3; }
  std::int16_t PeerPlayer() const { return v_.IsHost ? kJoinerPlayer : kHostPlayer; }

  // The local side's cards until the peer is to play or the deal is over.
  void RunPlay() {
    while (play_ < Plays()) {
      const bool localDummy = v_.TurnNo == kDummy && !LocalIsDeclarer(v_);
      if (v_.TurnNo != v_.TagCntr && !localDummy) return Await(PeerStep::Card);
      if (localOffers_ && !offerMade_) {
        offerMade_ = offerOut_ = true;
        admission_.OfferSent(tag::kOfferRestMine);
        return;  // its answer comes as a message of no step
      }
      const Place place = localDummy ? DummyPlace(v_) : Place::Cntr;
      localDummy ? MarkPlayableDummy(v_) : MarkPlayableCntr(v_);
      const Hand& hand = HandAt(v_, place);
      const std::array<bool, 10>& playable = PlayableAt(v_, place);
      std::size_t k = 0;
      while (k < hand.size() && !(hand[k].Mark == kHeld && playable[k]))
        ++k;
      Check(k < hand.size());
      if (localDummy) {
        PlayDummyCard(v_, place, static_cast<int>(k));
      } else {
        PlayCntrCard(v_, static_cast<int>(k));
      }
      v_.CardPlayed = false;
      EnableAllCards(v_);
      if (!AfterCard()) return;
    }
  }

  // The card is on the table: the next player, or the trick decided. False
  // when the deal ended with it.
  bool AfterCard() {
    ++play_;
    if (play_ % TrickSize() != 0) {
      do {
        v_.TurnNo = NextPlayer(v_, v_.TurnNo);
      } while (v_.Contract == kPass && v_.TurnNo == kDummy);
    } else {
      if (v_.Contract == kPass) {
        DecidePassTrick(v_);
      } else {
        Check(DecideTrick(v_).has_value());
      }
      v_.LeadSuit = 0;
      v_.TableLeft.Mark = v_.TableRight.Mark = v_.TableCntr.Mark = kPlayed;
    }
    if (play_ < Plays()) return true;
    Check(v_.OurTakes + v_.OpponentTakes == 10);
    EndDeal();
    return false;
  }

  void EndDeal() {
    awaiting_ = PeerStep::None;
    offerOut_ = false;
    ++v_.DealNo;
    v_.BidCntr = v_.BidLeft = v_.BidRight = kNoBid;
    v_.DealerNo = v_.DealerNo == kHostPlayer ? kJoinerPlayer : kHostPlayer;
    if (v_.IsHost) return Await(PeerStep::SheetDone);
    NextDeal();
  }

  Variables v_;
  Admission admission_;
  ScriptedView view_;
  RecordingSender sender_;
  PeerStep awaiting_ = PeerStep::None;
  unsigned shuffle_;
  bool localOffers_;
  bool offerMade_ = false;
  bool offerOut_ = false;
  int play_ = 0;
  std::vector<Card> declarerCards_;
};

}  // namespace
}  // namespace tarvelin

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvelin;
  if (size < 3) {
    return 0;
  }
  ArrivalSizes sizes(data[0]);
  const std::string_view stream(reinterpret_cast<const char*>(data + 3), size - 3);

  // Reassembly, with a quiet line now and then.
  struct Piece {
    std::string bytes;
    bool byQuietLine;
  };
  StreamSplitter splitter;
  std::vector<Piece> pieces;
  for (std::size_t pos = 0; pos < stream.size();) {
    const std::size_t length = sizes.Next();
    for (std::string& m : splitter.Feed(stream.substr(pos, length))) {
      pieces.push_back({std::move(m), false});
    }
    pos += length;
    if (sizes.QuietAfter() || pos >= stream.size()) {
      if (auto text = splitter.Flush()) pieces.push_back({std::move(*text), true});
    }
  }

  // In order, nothing invented: the pieces are the stream, unless a message
  // was cut to the size limit or the late rest of a text was dropped. A text
  // ended by a quiet line keeps its last bytes, which may also begin the tag
  // that comes next.
  std::string joined;
  bool dropped = false;
  std::size_t shared = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const std::string& m = pieces[i].bytes;
    Check(!m.empty() && m.size() <= StreamSplitter::kMaxMessageBytes);
    const MessageForm form = FormOf(m);
    // Only a quiet line, a following tag or the size limit ends a text, and
    // only a tag ends a payload that is only begun.
    // The tag may begin a message still held at the end of the stream.
    const bool tagFollows =
        i + 1 < pieces.size() ? IsTagAt(pieces[i + 1].bytes, 0) : splitter.HasPending();
    const bool capped = m.size() == StreamSplitter::kMaxMessageBytes;
    const bool mayGoOn = form == MessageForm::FreeText || form == MessageForm::OpenEnded;
    if (form == MessageForm::FreeText) Check(tagFollows || pieces[i].byQuietLine || capped);
    // A value also ends where the next byte cannot go on with it (the first
    // byte of what looked like a tag and was not).
    const bool strangerFollows =
        i + 1 < pieces.size() &&
        FormOf(m + pieces[i + 1].bytes.substr(0, 1)) == MessageForm::Broken;
    if (form == MessageForm::OpenEnded)
      Check(tagFollows || pieces[i].byQuietLine || strangerFollows);
    if (form == MessageForm::Unfinished) Check(tagFollows || capped);
    if (pieces[i].byQuietLine) Check(mayGoOn);
    // A text ended by a quiet line may lose its late rest; a value never does.
    const bool textByQuietLine = pieces[i].byQuietLine && form == MessageForm::FreeText;
    dropped = dropped || capped || textByQuietLine;
    if (textByQuietLine) shared += kTagLength - 1;
    joined += m;
  }
  Check(dropped ? joined.size() <= stream.size() + shared : stream.starts_with(joined));

  Game game(data[1], data[2]);
  for (const Piece& piece : pieces) {
    if (!game.Receive(Cp1251ToUtf8(piece.bytes))) break;
  }
  return 0;
}
