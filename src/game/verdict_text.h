#pragma once

#include <optional>
#include <string>

#include "core/deal_record.h"
#include "strategy/verdict.h"

namespace tarvelin {

// "1 взятка", "3 взятки", "7 взяток".
std::string TricksText(int tricks);

// The name of a player of the record: the host's, the joiner's, or "Болван".
std::string PlayerName(const GameRecord& game, std::int16_t playerNo);

// A card lost by the verdict as the player reads it: "4-я взятка, Болван:
// Дама пик; лучше: Туз пик (−1)".
std::string LossText(const GameRecord& game, const strategy::CardLoss& loss);

// The verdict of a deal in a few Russian sentences, one a line, for the
// score sheet's "Разбор"; for a deal that was not played out, why there is
// nothing to show.
std::string VerdictText(const GameRecord& game, const DealRecord& deal,
                        const std::optional<strategy::Verdict>& verdict);

}  // namespace tarvelin
