#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tarvelin {

inline constexpr int kPhraseCount = 64;

// The 64 standard phrases in their fixed order; a phrase travels as its index
// (message 029), so both instances must hold the identical list.
const std::array<std::string_view, kPhraseCount>& PhraseList();

// The phrase with that number; "" outside 0..63.
std::string PhraseText(int number);

}  // namespace tarvelin
