#pragma once

#include "core/seats.h"
#include "core/variables.h"

namespace tarvelin {

// A game state with the seats of one deal taken: host or joiner, and who
// deals (1 the host, 2 the joiner).
inline Variables Seated(bool isHost, std::int16_t dealerNo) {
  Variables v;
  v.IsHost = isHost;
  v.DealerNo = dealerNo;
  SetSeats(v);
  return v;
}

}  // namespace tarvelin
