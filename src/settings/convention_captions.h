#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/variables.h"

namespace tarvelin {

// One option group of the conventions dialog: option k stands for the value k
// of its field. The conventions box ("Договоренности") names each value by the
// caption of its option, so the dialog and the box read from this one table.
struct ConventionGroup {
  std::int16_t Conventions::*Field;
  std::string_view BoxLabel;  // "Разновидность: " ...
  std::vector<std::string_view> Captions;
};

// The eleven groups in the order of the box: Variacy, Pass, PassExit,
// PassDeal, TakePass, Ten, Whist, TradeJumps, Wo3WoWhist, Hill, Consolation.
// The TakePass captions are those of variant 0; see TakePassCaptions.
const std::array<ConventionGroup, 11>& ConventionGroups();

// The price of an all-pass trick is counted in whists under Ростов and in
// mountain points otherwise, and its two options say so.
std::array<std::string_view, 2> TakePassCaptions(std::int16_t variant);

// Whether every value has an option in its group (the pool is a number and
// always has one).
bool ConventionsHaveOptions(const Conventions& c);

// A value without an option cannot be shown; such conventions are replaced by
// the standard Сочинка ones, as the dialog does when it opens.
void RepairConventions(Conventions& c);

// The text of the box "Договоренности", one line per convention, each ended by
// a line feed; the consolation only for Ростов. Expects repaired conventions.
std::string ConventionsBoxText(const Conventions& c);

}  // namespace tarvelin
