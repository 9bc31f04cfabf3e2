#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/variables.h"
#include "scoring/sheet.h"

namespace tarvelin {

// One finished deal as the local player's score sheet computed it.
struct DealReport {
  int deal = 0;  // finished deals, from 1
  std::int16_t variant = 0;
  float contract = kPass;            // -1 all-pass, 14.5 misere
  std::optional<bool> declarerIsMe;  // empty in an all-pass deal
  bool whisting = false;
  bool withoutThree = false;
  std::int16_t ourTakes = 0;
  std::int16_t opponentTakes = 0;
  // A deal played out: the declarer's tricks with best play by both sides
  // from the opening lead, and those he took as the deal was settled.
  struct BestPlay {
    int best = 0;
    int taken = 0;
  };
  std::optional<BestPlay> dd;
  std::int16_t myVist = 0, myPula = 0, myGora = 0;
  std::int16_t opponentVist = 0, opponentPula = 0, opponentGora = 0;
  std::int16_t points = 0;
  bool gameOver = false;
};

// Read after the sheet's computation (and the deal's record) and before the
// deal's bids are cleared.
DealReport MakeDealReport(const Variables& v, const SheetResult& sheet);

// One line of JSON, UTF-8, no line end:
// {"deal": 1, "variant": 0, "contract": 7, "declarer": "me", ...}
std::string DealReportJson(const DealReport& report);

}  // namespace tarvelin
