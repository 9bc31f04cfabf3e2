#pragma once

#include <string_view>
#include <vector>

#include "game/session.h"

namespace tarvelin {

// The host waits for its joiner: a connection that has named itself (the
// link greets each caller with "Kerbo008:" and waits for its 002), then the
// handling of that name. The listening itself is started by the caller.
// `status` is what the table says meanwhile.
inline constexpr std::string_view kAwaitingJoiner = "Ожидание подключения второго игрока...";
void AwaitJoiner(Session& s, std::string_view status = kAwaitingJoiner);

// The joiner, once connecting: waits for the host's "Kerbo008:" and sends its
// name. A connection that cannot be made ends with the socket error.
void JoinHost(Session& s, const std::string& name);

// The six totals, the dealer and the all-pass count of a new game.
void StartNewGame(Variables& v);

// The conventions (the host sends its own, the joiner waits for them), then
// the deal loop of the agreed variant. Ends only by throwing GameEnded; an
// unknown variant ends with GameEnded::Reason::BadVariant.
[[noreturn]] void PlayGame(Session& s);

// Instead of PlayGame, once connected, for a player who chose to continue an
// interrupted game: the host sends its continue check (032) and waits for the
// joiner's (at most answerSeconds), the joiner waits for the host's and
// answers. `kept` holds the games this side may continue (at least one): the
// host takes the one with the opponent of that name, the joiner the one of
// the host's game id, either the first when none fits. When both kept the same state, the game goes on from it with the
// next deal; otherwise both players are told why and the game ends with
// GameEnded::Reason::NotContinued, no journal touched.
[[noreturn]] void ContinueGame(Session& s, const std::vector<Journal>& kept,
                               double answerSeconds = 10);

// The deal loops of the three variants. They run the same deals and differ
// only in the entries the scoring writes for them (by Conventions::Variacy).
[[noreturn]] void PlaySochi(Session& s);
[[noreturn]] void PlayLeningrad(Session& s);
[[noreturn]] void PlayRostov(Session& s);

// One deal: seats, dealing, bidding, then the game or the all-pass deal, the
// score entries, the score sheet and the passing of the deal.
void PlayDeal(Session& s);

}  // namespace tarvelin
