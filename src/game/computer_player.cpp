/*
 * Plays the local side without windows: each choice the game asks of the view is drawn at random
 * among those offered, weighted by the style's chances. Game choices draw from decisions_ and chat
 * from chat_, so the peer's chat never shifts the game's draws. Drawing calls do nothing.
 */
#include "game/computer_player.h"

#include <vector>

#include "cards/bids.h"
#include "cards/play.h"
#include "net/phrases.h"

namespace tarvelin {

namespace {

const std::array<const char*, 4> kChatLines = {
    "Удачи!",
    "Интересный расклад.",
    "Подумаю...",
    "Хорошо играете.",
};

// A fraction from one draw: the draw shifted right by 11, times 2^-53, which is then compared
// against a chance.
double Unit(Rng& rng) { return static_cast<double>(rng() >> 11) * 0x1.0p-53; }

// The enabled game buttons, lowest first.
std::vector<int> EnabledGames(const std::array<bool, 25>& buttons) {
  std::vector<int> games;
  for (int i = 0; i < 25; ++i) {
    if (buttons[static_cast<std::size_t>(i)]) games.push_back(i);
  }
  return games;
}

}  // namespace

ComputerPlayer::ComputerPlayer(const Variables& v, Rng decisions, Rng chat, ComputerStyle style)
    : v_(v), style_(style), decisions_(decisions), chat_(chat) {}

// True with the given probability on the decisions stream; a chance of 0 never holds.
bool ComputerPlayer::Chance(double probability) { return Unit(decisions_) < probability; }

float ComputerPlayer::ChooseBid(const BidOptions& options) {
  const std::vector<int> games = EnabledGames(options.Game);
  if (options.Misere && Chance(style_.misereChance)) return kMisere;
  if (games.empty()) return kPass;
  // The higher the lowest game on offer, the likelier a pass.
  const int lowestLevel = 6 + games.front() / 5;
  if (Chance(style_.passChance + 0.15 * (lowestLevel - 6))) return kPass;
  // With jumps forbidden only the lowest game takes effect.
  if (v_.Conv.TradeJumps == 1 || games.size() == 1 || Chance(0.75))
    return static_cast<float>(games.front());
  // Otherwise it jumps to one of the up to three games just above the lowest; with five enabled,
  // for example, that is index 1, 2 or 3.
  const int reach = std::min<int>(3, static_cast<int>(games.size()) - 1);
  return static_cast<float>(games[static_cast<std::size_t>(1 + Below(reach))]);
}

OrderChoice ComputerPlayer::ChooseOrder(const OrderOptions& options) {
  // Without-three comes back as game 0 with its flag set; otherwise 15% of orders take the
  // second-lowest game.
  if (options.WithoutThreeShown && Chance(style_.withoutThreeChance)) return {0, true};
  const std::vector<int> games = EnabledGames(options.Game);
  if (games.size() > 1 && Chance(0.15)) return {static_cast<float>(games[1]), false};
  return {static_cast<float>(games.front()), false};
}

bool ComputerPlayer::ChooseWhist() { return Chance(style_.whistChance); }

void ComputerPlayer::TakeTurn(LocalTurn turn, TableActions& actions) {
  switch (turn) {
    case LocalTurn::DismissTalon:
      // Clearing the flag is the whole answer: the talon loop sees TalonShown false and stops.
      talonShown_ = false;
      return;
    case LocalTurn::Discard:
      ChooseDiscard(actions);
      return;
    case LocalTurn::PlayOwnCard:
    case LocalTurn::PlayDummyCard:
      // While its own offer waits for an answer it plays nothing; SetHandEnabled(true) clears
      // that.
      if (!awaitingAnswer_) PlayTurn(turn, actions);
      return;
  }
}

void ComputerPlayer::ChooseDiscard(TableActions& actions) {
  // Clicks random unmarked cards of the twelve until two are chosen, then confirms the discard.
  while (ChosenDiscards(v_) < 2) {
    std::vector<int> free;
    for (int k = 0; k < 12; ++k) {
      if (v_.DiscardMarks[static_cast<std::size_t>(k)] == 0) free.push_back(k);
    }
    actions.ClickCntrCard(free[static_cast<std::size_t>(Below(static_cast<int>(free.size())))]);
  }
  actions.ClickDiscardNext();
}

void ComputerPlayer::MaybeChat(TableActions& actions) {
  // Only chat_ is drawn here: half the time a phrase, otherwise one of the four lines.
  if (Unit(chat_) >= style_.chatChance) return;
  if (Unit(chat_) < 0.5) {
    actions.SendPhrase(RandomBelow(chat_, kPhraseCount));
  } else {
    actions.SendChat(kChatLines[static_cast<std::size_t>(RandomBelow(chat_, kChatLines.size()))]);
  }
}

void ComputerPlayer::PlayTurn(LocalTurn turn, TableActions& actions) {
  MaybeChat(actions);
  if (Chance(style_.offerChance)) {
    std::vector<int> offers;
    for (int slot = 0; slot < 3; ++slot) {
      if (actions.OfferAvailable(slot)) offers.push_back(slot);
    }
    if (!offers.empty()) {
      // An offer takes the turn: no card is played until the answer re-enables the hand.
      awaitingAnswer_ = true;
      actions.MakeOffer(offers[static_cast<std::size_t>(Below(static_cast<int>(offers.size())))]);
      return;
    }
  }
  const Place place = turn == LocalTurn::PlayOwnCard ? Place::Cntr : DummyPlace(v_);
  const Hand& hand = HandAt(v_, place);
  const std::array<bool, 10>& playable = PlayableAt(v_, place);
  std::vector<int> cards;
  for (int k = 0; k < 10; ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (hand[i].Mark == kHeld && playable[i]) cards.push_back(k);
  }
  // With no held, playable card it returns without a click.
  if (cards.empty()) return;
  const int k = cards[static_cast<std::size_t>(Below(static_cast<int>(cards.size())))];
  if (place == Place::Cntr) {
    actions.ClickCntrCard(k);
  } else {
    actions.ClickDummyCard(place, k);
  }
}

OfferAnswer ComputerPlayer::AskOffer(const std::string&, const std::string&) {
  return Chance(style_.acceptChance) ? OfferAnswer::Accept : OfferAnswer::Refuse;
}

void ComputerPlayer::SetHandEnabled(bool enabled) {
  if (enabled) awaitingAnswer_ = false;
}

MessageWindowResult ComputerPlayer::ShowMessage(const std::string&, const std::string&,
                                                bool canReply, std::int16_t showAllMessages) {
  MessageWindowResult result;
  result.ShowAllMessages = showAllMessages;
  // ShowAllMessages is handed back unchanged; only a reply may be added.
  if (canReply && Unit(chat_) < style_.replyChance) result.Reply = "Понятно.";
  return result;
}

void ComputerPlayer::DealScored(const SheetResult& result) {
  if (onDeal_) onDeal_(MakeDealReport(v_, result));
}

SheetChoice ComputerPlayer::ShowScoreSheet(const SheetResult& result) {
  return result.GameOver ? SheetChoice::Leave : SheetChoice::Continue;
}

void ComputerPlayer::ShowGameEnd(const std::string& report) {
  if (onEnd_) onEnd_(report);
}

// The socket error's text reaches the end listener the same way a final report does.
void ComputerPlayer::ShowSocketError(SocketFailure, const std::string& description) {
  if (onEnd_) onEnd_(description);
}

}  // namespace tarvelin
