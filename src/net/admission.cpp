#include "net/admission.h"

#include <algorithm>

#include "cards/play.h"
#include "core/seats.h"
#include "net/catalogue.h"
#include "net/codec.h"
#include "settings/conventions.h"

namespace tarvelin {

namespace {

constexpr int Code(std::string_view tag) {
  return (tag[5] - '0') * 100 + (tag[6] - '0') * 10 + (tag[7] - '0');
}

constexpr int kName = Code(tag::kName);
constexpr int kDeck = Code(tag::kDeck);
constexpr int kHostHand = Code(tag::kHostHand);
constexpr int kJoinerHand = Code(tag::kJoinerHand);
constexpr int kDummyHand = Code(tag::kDummyHand);
constexpr int kTalon = Code(tag::kTalon);
constexpr int kDone = Code(tag::kDone);
constexpr int kBid = Code(tag::kBid);
constexpr int kCard = Code(tag::kCard);
constexpr int kContract = Code(tag::kContract);
constexpr int kDiscard = Code(tag::kDiscard);
constexpr int kWhist = Code(tag::kWhist);
constexpr int kQuit = Code(tag::kQuit);
constexpr int kWindowClosed = Code(tag::kWindowClosed);
constexpr int kOfferRestMine = Code(tag::kOfferRestMine);
constexpr int kOfferNoMore = Code(tag::kOfferNoMore);
constexpr int kOfferOwnGame = Code(tag::kOfferOwnGame);
constexpr int kChat = Code(tag::kChat);
constexpr int kPhrase = Code(tag::kPhrase);
constexpr int kConventions = Code(tag::kConventions);
constexpr int kWithoutThree = Code(tag::kWithoutThree);
constexpr int kContinueCheck = Code(tag::kContinueCheck);

constexpr std::size_t kHandSize = 10;

// The three offers in the order of their slots; each answer code is the
// offer's code plus 1 (accepted) or 2 (refused).
constexpr std::array<int, 3> kOffers = {kOfferRestMine, kOfferNoMore, kOfferOwnGame};

// The cards of a whole message (tag and payload).
std::vector<Card> CardsOf(std::string_view message) {
  std::vector<Card> cards;
  for (std::size_t k = 0; kTagLength + 2 * k + 1 < message.size(); ++k) {
    cards.push_back(DecodeCardAt(message, k));
  }
  return cards;
}

bool Contains(const std::vector<Card>& cards, const Card& card) {
  return std::any_of(cards.begin(), cards.end(),
                     [&card](const Card& c) { return SameCard(c, card); });
}

// The three hands and the talon hold the 32 cards of the pack once each.
bool HandsFormThePack(const Variables& v) {
  std::vector<Card> cards;
  for (const Hand* hand : {&v.HandCntr, &v.HandLeft, &v.HandRight}) {
    cards.insert(cards.end(), hand->begin(), hand->end());
  }
  cards.insert(cards.end(), v.Talon.begin(), v.Talon.end());
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const Card& card = cards[i];
    if (card.Rank < 7 || card.Rank > 14 || card.Suit < 1 || card.Suit > 4) return false;
    for (std::size_t j = 0; j < i; ++j) {
      if (SameCard(cards[j], card)) return false;
    }
  }
  return cards.size() == 32;
}

// The place of the player whose card is due, as the card message places it.
Place PlaceOnTurn(const Variables& v) { return v.TagLeft == v.TurnNo ? Place::Left : Place::Right; }

// Whether the peer is the one to play now: its own turn, or the dummy's when
// it defends against this side.
bool PeerPlays(const Variables& v) {
  if (v.TurnNo == LocalPlayer(v)) return false;
  return v.TurnNo != kDummy || LocalIsDeclarer(v);
}

}  // namespace

void Admission::Expect(const Variables& v, PeerStep step) {
  step_ = step;
  seen_ = 0;
  if (step != PeerStep::Order) return;
  // The defender knows the declarer's dealt hand and the talon.
  const std::optional<Place> declarer = DeclarerPlace(v);
  declarerCards_.clear();
  if (declarer) {
    const Hand& hand = HandAt(v, *declarer);
    declarerCards_.assign(hand.begin(), hand.end());
    declarerCards_.insert(declarerCards_.end(), v.Talon.begin(), v.Talon.end());
  }
  orderOptions_ = AllowedOrders(v);
  winningBid_ = MaxBid(v.BidLeft, v.BidCntr, v.BidRight);
  newHand_.clear();
}

void Admission::OfferSent(std::string_view code) {
  offerWaiting_ = IsTagAt(code, 0) ? Code(code) : 0;
}

bool Admission::Admit(const Variables& v, std::string_view message) {
  if (!IsTagAt(message, 0)) return false;
  const int code = Code(message);
  const MessageForm form = FormOf(message);
  if (code == kChat) return true;
  const bool whole = form == MessageForm::Whole || form == MessageForm::OpenEnded;
  if (!whole && code != kName) return false;
  if (code == kPhrase || code == kQuit || code == kWindowClosed) return true;
  if (std::find(kOffers.begin(), kOffers.end(), code) != kOffers.end()) {
    return AdmitPeerOffer(v, code);
  }
  for (int offer : kOffers) {
    if (code == offer + 1 || code == offer + 2) return AdmitAnswer(code);
  }
  return AdmitInStep(v, code, message);
}

bool Admission::Close() {
  step_ = PeerStep::None;
  seen_ = 0;
  return true;
}

bool Admission::AdmitInStep(const Variables& v, int code, std::string_view message) {
  const std::string_view payload = message.substr(kTagLength);
  switch (step_) {
    case PeerStep::None:
      return false;
    case PeerStep::HostGreeting:
    case PeerStep::SheetDone:
      return code == kDone && Close();
    case PeerStep::JoinerName:
      return code == kName && Close();
    case PeerStep::Conventions:
      // A line no dialog could make (a fifth variant, a value out of range)
      // would end the game later, and in a way that blames this side. A host
      // that continues an interrupted game asks first; the joiner that
      // started anew answers that it has none.
      return ((code == kConventions && IsPlayableConventionsLine(payload)) ||
              code == kContinueCheck) &&
             Close();
    case PeerStep::Continue:
      // The joiner also learns so when its host started anew.
      return (code == kContinueCheck ||
              (code == kConventions && !v.IsHost && IsPlayableConventionsLine(payload))) &&
             Close();
    case PeerStep::Deal:
      return AdmitDeal(v, code, message);
    case PeerStep::Bid:
      return code == kBid &&
             BidTakesEffect(AllowedBids(v), v.Conv.TradeJumps, DecodeBid(payload)) && Close();
    case PeerStep::Order:
      return AdmitOrder(v, code, message);
    case PeerStep::Whist:
      if (code == kWhist && !Seen(kWhist)) {
        See(kWhist);
        return true;
      }
      return code == kDone && Seen(kWhist) && Close();
    case PeerStep::Card:
      return AdmitCard(v, code, message);
  }
  return false;
}

bool Admission::AdmitDeal(const Variables& v, int code, std::string_view message) {
  const std::string_view payload = message.substr(kTagLength);
  struct Part {
    int code;
    std::size_t cards;  // 0: the host's name
  };
  constexpr Part kParts[] = {{kName, 0},
                             {kDeck, 32},
                             {kHostHand, kHandSize},
                             {kJoinerHand, kHandSize},
                             {kDummyHand, kHandSize},
                             {kTalon, 2}};
  for (const Part& part : kParts) {
    if (part.code != code) continue;
    if (Seen(code) || (part.cards > 0 && !IsCardList(payload, part.cards))) return false;
    See(code);
    return true;
  }
  if (code != kDone) return false;
  const bool all = std::all_of(std::begin(kParts), std::end(kParts),
                               [this](const Part& part) { return Seen(part.code); });
  return all && HandsFormThePack(v) && Close();
}

bool Admission::AdmitOrder(const Variables& v, int code, std::string_view message) {
  const std::string_view payload = message.substr(kTagLength);
  const int handCode = v.IsHost ? kJoinerHand : kHostHand;  // the declarer is the other one
  if (code == handCode && seen_ == 0) {
    if (!IsCardList(payload, kHandSize)) return false;
    newHand_ = CardsOf(message);
    for (const Card& card : newHand_) {
      if (!Contains(declarerCards_, card)) return false;
    }
    See(code);
    return true;
  }
  if (code == kDiscard && Seen(handCode) && !Seen(kDiscard)) {
    if (!IsCardList(payload, 2)) return false;
    for (const Card& card : CardsOf(message)) {
      if (!Contains(declarerCards_, card) || Contains(newHand_, card)) return false;
    }
    See(code);
    return true;
  }
  if (code == kContract && Seen(kDiscard) && !Seen(kContract)) {
    contract_ = DecodeBid(payload);
    const bool whole = contract_ >= 0 && contract_ <= 24 &&
                       contract_ == static_cast<float>(static_cast<int>(contract_));
    const bool legal =
        orderOptions_.Automatic
            ? contract_ == winningBid_
            : whole && orderOptions_.Game[static_cast<std::size_t>(static_cast<int>(contract_))];
    if (!legal) return false;
    See(code);
    return true;
  }
  if (code == kWithoutThree && Seen(kContract) && !Seen(kWithoutThree)) {
    // Announced with the lowest game the declarer may order: his own bid.
    if (!orderOptions_.WithoutThreeShown || contract_ != winningBid_) return false;
    See(code);
    return true;
  }
  return code == kDone && Seen(kContract) && Close();
}

bool Admission::AdmitCard(const Variables& v, int code, std::string_view message) {
  if (code == kCard && !Seen(kCard)) {
    if (!IsCardList(message.substr(kTagLength), 1) || !PeerPlays(v)) return false;
    if (!MayPlay(v, PlaceOnTurn(v), DecodeCardAt(message, 0))) return false;
    See(code);
    return true;
  }
  return code == kDone && Seen(kCard) && Close();
}

bool Admission::AdmitPeerOffer(const Variables& v, int code) {
  if (step_ != PeerStep::Card || Seen(kCard) || v.DealSettled) return false;
  // One offer a turn: the panel stays hidden after it until the next turn.
  if (std::any_of(kOffers.begin(), kOffers.end(), [this](int offer) { return Seen(offer); }))
    return false;
  See(code);
  if (offerDeal_ != v.DealNo) {
    offerDeal_ = v.DealNo;
    offered_.fill(false);
  }
  const auto slot =
      static_cast<std::size_t>(std::find(kOffers.begin(), kOffers.end(), code) - kOffers.begin());
  // The all-pass panel holds only "Остальные мои"; "Своя игра" goes once it
  // can no longer come true; a refused offer is gone for the deal.
  if (slot > 0 && v.Contract == kPass) return false;
  if (code == kOfferOwnGame && OwnGameImpossible(v)) return false;
  if (offered_[slot]) return false;
  offered_[slot] = true;
  return true;
}

bool Admission::AdmitAnswer(int code) {
  if (offerWaiting_ == 0 || (code != offerWaiting_ + 1 && code != offerWaiting_ + 2)) return false;
  offerWaiting_ = 0;
  return true;
}

}  // namespace tarvelin
