#pragma once

#include <cstdint>

#include "core/variables.h"

namespace tarvelin {

// The running total shown in a column of the score sheet.
inline std::int16_t& TotalAt(Variables& v, SheetColumnIndex column) {
  switch (column) {
    case kColMyVist:
      return v.MyVist;
    case kColMyPula:
      return v.MyPula;
    case kColMyGora:
      return v.MyGora;
    case kColOpponentGora:
      return v.OpponentGora;
    case kColOpponentPula:
      return v.OpponentPula;
    case kColOpponentVist:
    case kSheetColumnCount:
      break;
  }
  return v.OpponentVist;
}

inline std::int16_t TotalAt(const Variables& v, SheetColumnIndex column) {
  return TotalAt(const_cast<Variables&>(v), column);
}

}  // namespace tarvelin
