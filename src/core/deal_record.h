#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/bid.h"
#include "core/card.h"

namespace tarvelin {

// One deal as it went, by player number (0 the dummy, 1 the host, 2 the
// joiner) rather than by place, so that it reads the same on both instances
// and in a kept record. Everything in it is known to both players once the
// deal is over; nothing of it travels on the wire.
struct DealRecord {
  struct Bid {
    std::int16_t PlayerNo = 0;
    float Value = kPass;
  };
  struct Play {
    std::int16_t PlayerNo = 0;  // 0: the dummy's card, played by the defender
    Card Played{};
  };

  int Number = 0;  // the deal's number in the game, from 1
  std::int16_t DealerNo = 1;
  std::array<Hand, 3> Dealt{};  // as dealt
  std::array<Card, 2> Talon{};
  std::vector<Bid> Bids;  // the players' words in order, the dummy's passes left out
  float Contract = kNoBid;  // -1 all-pass
  std::int16_t DeclarerNo = -1;  // -1 in an all-pass deal
  bool Whisting = false;
  bool WithoutThree = false;
  std::array<Card, 2> Discard{};  // the declarer's; meaningful when DeclarerNo > 0
  std::vector<Play> Plays;  // every card played, in order
  bool Settled = false;     // the play was ended by an accepted offer
  // Tricks of the side of player 1 and of player 2 as the deal was settled
  // (the dummy's count for the defender); index 0 unused.
  std::array<std::int16_t, 3> Takes{};
  std::int16_t HostPoints = 0;  // the host's points in whists after the deal

  // The declarer's ten cards at the opening lead.
  Hand Kept() const;
  bool PlayedOut() const { return DeclarerNo > 0 && Whisting; }
};

// Every deal of one game.
struct GameRecord {
  std::string HostName;
  std::string JoinerName;
  std::int16_t Variacy = 0;
  std::vector<DealRecord> Deals;
};

}  // namespace tarvelin
