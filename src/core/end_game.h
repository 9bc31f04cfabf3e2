#pragma once

#include <string>
#include <string_view>

namespace tarvelin {

// The final report shown when the peer leaves or the link is lost, e.g.
// "Вася прерывает игру. Ваш проигрыш в вистах: -12."
std::string EndGameText(std::string_view opponentName, int points);

}  // namespace tarvelin
