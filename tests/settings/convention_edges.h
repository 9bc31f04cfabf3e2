#pragma once

#include <array>

namespace tarvelin {

// Each field of a conventions line at the edge of what it may hold: the
// largest value the conventions dialog offers for it, and the next one, the
// first no game can be played under. Everything else is the standard Сочинка
// line "20;01100100112".
struct ConventionEdge {
  const char* field;
  const char* lastValid;
  const char* firstInvalid;
};

inline constexpr std::array<ConventionEdge, 11> kConventionEdges{{
    {"variant", "20;21100100112", "20;31100100112"},
    {"all-pass progression", "20;04100100112", "20;05100100112"},
    {"all-pass exit", "20;01200100112", "20;01300100112"},
    {"passing of the deal", "20;01120100112", "20;01130100112"},
    {"all-pass trick price", "20;01101100112", "20;01102100112"},
    {"ten-level game", "20;01100100112", "20;01100200112"},
    {"whist", "20;01100110112", "20;01100120112"},
    {"jumps in bidding", "20;01100101112", "20;01100102112"},
    {"without three without whists", "20;01100100112", "20;01100100212"},
    {"halving of the mountain", "20;01100100112", "20;01100100122"},
    {"consolation", "20;01100100112", "20;01100100113"},
}};

}  // namespace tarvelin
