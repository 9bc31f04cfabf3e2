#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cards/bids.h"
#include "core/card.h"
#include "core/variables.h"

namespace tarvelin {

// The steps of the game at which the peer acts and this side waits for it.
enum class PeerStep {
  None,          // the peer has nothing of the game to send
  HostGreeting,  // joiner: the host's 008 after the connection
  JoinerName,    // host: the joiner's name (002)
  Conventions,   // joiner: the host's conventions (030), or its continue check (032)
  Continue,      // host: the joiner's answer (032); joiner: the host's 032, or 030
  Deal,          // joiner: 002, 003, 004, 005, 006, 007, then 008
  Bid,           // the peer's bid (009)
  Order,         // defender: the declarer's new hand, 012, 011, 031 when announced, 008
  Whist,         // declarer: the defender's 013, then 008
  Card,          // the peer's card or the dummy's (010), then 008; offers before it
  SheetDone,     // host: the joiner's 008 from the score sheet
};

// Which message of the peer can belong to the game at this moment.
//
// The deal flow names each step it waits for (Expect); before a message is
// handled the session asks Admit. A message that fits neither the step nor
// what is welcome at any time cannot come from a correct peer, and the game
// ends. Welcome at any time after the connection: chat (028), a standard
// phrase (029), the peer leaving from its score sheet (014) or closing its
// window (015), and the answer to an offer of this side while it waits.
//
// Within a step every message must have the exact form of its tag and come
// from the player who acts: the cards of a deal form the pack; a bid is one
// the rules allow at that turn; the declarer's new hand and discard are the
// twelve cards he held with the talon, his contract one he may order, and
// "Без трех без вистов" only where it may be announced; a card is held by
// the hand that is to play and follows the rules; an offer comes at the
// peer's turn, before its card, each offer once a deal and one offer a
// turn, and only where its panel shows it. Each message counts once; the step signal (008) only once all that
// belongs before it has come.
class Admission {
 public:
  void Expect(const Variables& v, PeerStep step);
  PeerStep Step() const { return step_; }

  // The local player has offered (019, 022 or 025); its answer may come once.
  void OfferSent(std::string_view code);

  // Whether the message fits now; one that fits is counted as come.
  bool Admit(const Variables& v, std::string_view message);

 private:
  bool AdmitInStep(const Variables& v, int code, std::string_view message);
  bool AdmitDeal(const Variables& v, int code, std::string_view message);
  bool AdmitOrder(const Variables& v, int code, std::string_view message);
  bool AdmitCard(const Variables& v, int code, std::string_view message);
  bool AdmitPeerOffer(const Variables& v, int code);
  bool AdmitAnswer(int code);
  // The step is complete: nothing more of the game until the next Expect.
  bool Close();
  // Codes of the catalogue only (below 64).
  bool Seen(int code) const { return code < 64 && (seen_ >> code & 1u) != 0; }
  void See(int code) {
    if (code < 64) seen_ |= std::uint64_t{1} << code;
  }

  PeerStep step_ = PeerStep::None;
  std::uint64_t seen_ = 0;  // codes already come in this step

  // Order: the declarer's twelve cards, his options and what came so far.
  std::vector<Card> declarerCards_;
  OrderOptions orderOptions_;
  float winningBid_ = 0;
  std::vector<Card> newHand_;
  float contract_ = 0;

  int offerWaiting_ = 0;  // the code of the local player's open offer, 0 none
  int offerDeal_ = 0;     // the deal whose offers of the peer offered_ records
  std::array<bool, 3> offered_{};
};

}  // namespace tarvelin
