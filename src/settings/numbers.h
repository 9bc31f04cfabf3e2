#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvelin {

// The number at the start of a text: spaces, tabs and line feeds are skipped
// wherever they stand; then an optional sign, digits, an optional "." with
// more digits and an optional exponent (E or D, optional sign, digits). Reading
// stops at the first character that does not fit; no number gives 0. Only "."
// is a decimal point, whatever the locale.
double NumberFromText(std::string_view text);

// The nearest integer, halves to the even neighbour (20.5 -> 20, 21.5 -> 22).
// Empty when the result lies outside -32768..32767 (an overflow).
std::optional<std::int16_t> RoundToInteger(double number);

}  // namespace tarvelin
