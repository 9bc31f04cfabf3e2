/*
 * Plays a game for three at a table with one human seat and two computer seats, and keeps the game
 * as a journal of text moves that can be replayed to continue it. Every decision, human or
 * computer, becomes a short move string that ApplyMove checks against the rules and applies.
 * PlayDeal records each applied move, and ReplayDeal and ReplayGame rebuild the deals and the
 * sheet from those records. Computer thinking and hints run through ThinkAside while the calling
 * thread keeps serving events. PlayTableGame ties the deals together, writes the journal through
 * Keeper and ends by throwing GameEnded.
 */
#include "game/three_table.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>
#include <atomic>
#include <bit>
#include <thread>

#include "cards/bids.h"
#include "game/game_ended.h"
#include "net/event_wait.h"
#include "settings/file_store.h"
#include "strategy/three_view.h"

namespace tarvelin::three {

namespace {

constexpr std::string_view kStrains = "scdhn";

// A bid code is a level from 6 to 10 followed by a strain letter from kStrains, and its value is
// five per level above six plus the strain's index. "7h" gives (7-6)*5+3 = 8 and "10n" gives 4*5+4
// = 24. "pass" and "misere" are matched whole.
std::optional<float> BidFromCode(std::string_view code) {
  if (code == "pass") return kPass;
  if (code == "misere") return kMisere;
  if (code.size() < 2 || code.size() > 3) return std::nullopt;
  const std::size_t strain = kStrains.find(code.back());
  const std::string_view level = code.substr(0, code.size() - 1);
  // Any level other than "10" must be one character; a level of another length gives -1, which
  // fails the range test below.
  const int number = level == "10" ? 10 : (level.size() == 1 ? level[0] - '0' : -1);
  if (strain == std::string_view::npos || number < 6 || number > 10) return std::nullopt;
  return static_cast<float>((number - 6) * 5 + static_cast<int>(strain));
}

int CardOfCode(std::string_view code) { return CardFromCode(std::string(code)); }

// A pack is 32 two-character card codes one character apart, 95 characters in all. Codes are read
// at every third position, and an unknown code or a card seen twice refuses the whole text.
std::optional<std::array<int, 32>> PackFromText(const std::string& text) {
  std::array<int, 32> pack{};
  Cards seen = 0;
  if (text.size() != 32 * 3 - 1) return std::nullopt;
  for (std::size_t i = 0; i < 32; ++i) {
    const int card = CardOfCode(std::string_view(text).substr(i * 3, 2));
    if (card < 0 || (seen & CardBit(card))) return std::nullopt;
    seen |= CardBit(card);
    pack[i] = card;
  }
  return pack;
}

// Writes the form that PackFromText reads.
std::string PackText(const std::array<int, 32>& pack) {
  std::string text;
  for (int card : pack) {
    if (!text.empty()) text += ' ';
    text += CardCode(card);
  }
  return text;
}

std::string SeatName(const std::array<std::string, kPlayers>& names, int seat) {
  return names[static_cast<std::size_t>(seat)];
}

}  // namespace

std::string BidMove(float bid) { return "b:" + BidCode(bid); }

// The move is "o:", then the discard's two card codes back to back, ":" and the contract code,
// with ":3" added for without three.
std::string OrderMove(Cards discard, float contract, bool withoutThree) {
  const std::vector<int> cards = CardList(discard);
  std::string move = "o:";
  for (int card : cards)
    move += CardCode(card);
  move += ":" + BidCode(contract);
  if (withoutThree) move += ":3";
  return move;
}

std::string WhistMove(WhistWord word) {
  switch (word) {
    case WhistWord::Whist:
      return "w:v";
    case WhistWord::HalfWhist:
      return "w:h";
    default:
      return "w:p";
  }
}

std::string OpenMove(bool open) { return open ? "c:1" : "c:0"; }

std::string CardMove(int card) { return "p:" + CardCode(card); }

bool ApplyMove(Deal& deal, std::string_view move) {
  // Every move is a letter, a colon and at least one more character.
  if (move.size() < 3 || move[1] != ':') return false;
  const std::string_view rest = move.substr(2);
  switch (move[0]) {
    case 'b': {
      const std::optional<float> bid = BidFromCode(rest);
      if (deal.stage != Stage::Bidding || !bid || !MayBid(deal, *bid)) return false;
      Bid(deal, *bid);
      return true;
    }
    case 'o': {
      // rest[4] must be the colon that follows the two two-character card codes.
      if (deal.stage != Stage::Ordering || rest.size() < 6 || rest[4] != ':') return false;
      const int first = CardOfCode(rest.substr(0, 2));
      const int second = CardOfCode(rest.substr(2, 2));
      if (first < 0 || second < 0 || first == second) return false;
      std::string_view tail = rest.substr(5);
      const bool withoutThree = tail.ends_with(":3");
      if (withoutThree) tail.remove_suffix(2);
      const std::optional<float> contract = BidFromCode(tail);
      if (!contract) return false;
      Order(deal, CardBit(first) | CardBit(second), *contract, withoutThree);
      // Order may refuse the choice and leave the deal in Ordering, which counts as a failed move.
      return deal.stage != Stage::Ordering;
    }
    case 'w': {
      // Any other letter maps to None, so the move is applied only when AllowedWhists lists the
      // word it names.
      const WhistWord word = rest == "v"   ? WhistWord::Whist
                             : rest == "h" ? WhistWord::HalfWhist
                             : rest == "p" ? WhistWord::Pass
                                           : WhistWord::None;
      const std::vector<WhistWord> allowed = AllowedWhists(deal);
      if (std::find(allowed.begin(), allowed.end(), word) == allowed.end()) return false;
      Whist(deal, word);
      return true;
    }
    case 'c':
      if (deal.stage != Stage::Choosing || (rest != "1" && rest != "0")) return false;
      ChooseOpen(deal, rest == "1");
      return true;
    case 'p': {
      const int card = CardOfCode(rest);
      // Only a card that LegalCards allows is played.
      if (card < 0 || (LegalCards(deal) & CardBit(card)) == 0) return false;
      Play(deal, card);
      return true;
    }
    default:
      return false;
  }
}

// A deal replays only if the pack is valid, the dealer is a seat, every move applies in turn with
// none after the deal is over, and the deal ends over. A log cut off mid-deal is refused.
std::optional<Deal> ReplayDeal(const Conventions& conventions, const ThreeDealLog& log) {
  const std::optional<std::array<int, 32>> pack = PackFromText(log.pack);
  if (!pack || log.dealer < 0 || log.dealer >= kPlayers) return std::nullopt;
  Deal deal = StartDeal(conventions, log.dealer, log.passesBefore, *pack);
  for (const std::string& move : log.moves) {
    if (deal.stage == Stage::Over || !ApplyMove(deal, move)) return std::nullopt;
  }
  if (deal.stage != Stage::Over) return std::nullopt;
  return deal;
}

namespace {

// sheet is the game's running sheet. The deal's entries are added and the pools settled before the
// report copies it, so reports must be made in deal order.
DealReport ReportOf(const Deal& deal, int number, Score& sheet) {
  AddEntries(sheet, DealEntries(deal));
  SettlePools(sheet, deal.conventions);
  DealReport report;
  report.number = number;
  report.deal = deal;
  report.sheet = sheet;
  report.points = Points(sheet, deal.conventions);
  report.gameOver = GameOver(sheet, deal.conventions);
  return report;
}

}  // namespace

// Each logged deal must start with the dealer and pass count that AfterDeal gave after the deal
// before it; for the first deal that is dealer 0 with no passes. No deal may follow one that ended
// the game, and a journal whose last deal ended the game is refused as well.
std::optional<PlayedGame> ReplayGame(const ThreeJournal& journal) {
  PlayedGame game;
  Score sheet;
  for (const ThreeDealLog& log : journal.Deals) {
    if (!game.deals.empty() && game.deals.back().gameOver) return std::nullopt;
    if (log.dealer != game.next.dealer || log.passesBefore != game.next.passesBefore)
      return std::nullopt;
    const std::optional<Deal> deal = ReplayDeal(journal.Conv, log);
    if (!deal) return std::nullopt;
    game.deals.push_back(ReportOf(*deal, static_cast<int>(game.deals.size()) + 1, sheet));
    game.logs.push_back(log);
    game.next = AfterDeal(journal.Conv, deal->dealer, deal->passesBefore, deal->ending);
  }
  if (!game.deals.empty() && game.deals.back().gameOver) return std::nullopt;
  return game;
}

std::string BidWords(float bid) { return BidName(bid); }

std::string WhistWords(WhistWord word) {
  switch (word) {
    case WhistWord::Whist:
      return "вист";
    case WhistWord::HalfWhist:
      return "полвиста";
    case WhistWord::Pass:
      return "пас";
    default:
      return "";
  }
}

// Without an application object the work runs on the calling thread. Otherwise it runs on a worker
// while the calling thread waits in WaitForEvents, so the window keeps being served. The worker
// sets done before posting the wake-up event, so the wait that the event ends finds done already
// set.
void ThinkAside(const std::function<void()>& work) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) {
    work();
    return;
  }
  std::atomic<bool> done{false};
  std::thread worker([&work, &done, app] {
    work();
    done.store(true, std::memory_order_release);
    // Wakes the event loop the flow sleeps in: an event the application
    // ignores, posted the thread-safe way. The application outlives the wait.
    QCoreApplication::postEvent(app, new QEvent(QEvent::User));
  });
  while (!done.load(std::memory_order_acquire))
    WaitForEvents();
  // By now the worker has finished the work, and join waits only for its last post.
  worker.join();
}

namespace {

std::string CardWords(int card) {
  static constexpr std::array<const char*, 8> kRanks = {"7",     "8",    "9",      "10",
                                                        "Валет", "Дама", "Король", "Туз"};
  static constexpr std::array<const char*, 4> kSuits = {"пик", "треф", "бубен", "черв"};
  return std::string(kRanks[static_cast<std::size_t>(card & 7)]) + " " +
         kSuits[static_cast<std::size_t>(card >> 3)];
}

// The move the computer player in `seat` makes, thought out aside.
std::string ComputerMove(const Deal& deal, ThreePlayer& player, int seat) {
  // The view is built on the calling thread before the worker starts. The lambda captures by
  // reference, which holds because ThinkAside returns only after the work has run.
  const View view = ViewOf(deal, seat);
  std::string move;
  ThinkAside([&] {
    switch (deal.stage) {
      case Stage::Bidding:
        move = BidMove(player.ChooseBid(view));
        break;
      case Stage::Ordering: {
        const OrderChoice order = player.ChooseOrder(view);
        move = OrderMove(order.discard, order.contract, order.withoutThree);
        break;
      }
      case Stage::Whisting:
        move = WhistMove(player.ChooseWhist(view));
        break;
      case Stage::Choosing:
        move = OpenMove(player.ChooseOpen(view));
        break;
      case Stage::Playing:
        move = CardMove(player.ChooseCard(view));
        break;
      // A finished deal leaves the move empty, and ApplyMove refuses an empty move.
      case Stage::Over:
        break;
    }
  });
  return move;
}

// What stands when an answer does not fit the rules: the plainest move.
std::string PlainMove(const Deal& deal) {
  switch (deal.stage) {
    case Stage::Bidding:
      return BidMove(kPass);
    case Stage::Ordering: {
      // The discard is the declarer's two lowest cards, the contract stays as bid and without
      // three is never chosen, the same defaults TakeTurn falls back on.
      const Cards hand = deal.hands[static_cast<std::size_t>(deal.declarer)];
      const Cards first = CardBit(std::countr_zero(hand));
      return OrderMove(first | CardBit(std::countr_zero(hand & ~first)), deal.contract, false);
    }
    case Stage::Whisting:
      return WhistMove(WhistWord::Pass);
    case Stage::Choosing:
      return OpenMove(false);
    case Stage::Playing:
      // The lowest legal card.
      return CardMove(std::countr_zero(LegalCards(deal)));
    case Stage::Over:
      break;
  }
  return {};
}

// The player's own decision, asked of the view.
std::string PlayerMove(TableView& view, const Deal& deal) {
  switch (deal.stage) {
    case Stage::Bidding:
      view.SetStatus("Ваше слово.");
      return BidMove(view.ChooseBid(deal, AllowedBids(deal)));
    case Stage::Ordering: {
      view.SetStatus("Снесите две карты.");
      const Cards discard = view.ChooseDiscard(deal);
      // The contract stays as bid, without three, unless the order is asked for.
      PlayerOrder order{deal.contract, false};
      // The order is asked for unless the contract is a misere, or the contract is at least 24
      // (the value BidFromCode gives "10n") while Wo3WoWhist is nonzero.
      const bool asked =
          deal.contract != kMisere && (deal.contract < 24 || deal.conventions.Wo3WoWhist == 0);
      if (asked) {
        view.SetStatus("Закажите игру.");
        // The order dialog is given a copy with the discard already out of the declarer's hand and
        // recorded, while the move carries the discard separately.
        Deal discarded = deal;
        discarded.hands[static_cast<std::size_t>(deal.declarer)] &= ~discard;
        discarded.discard = discard;
        order = view.ChooseOrder(discarded);
      }
      return OrderMove(discard, order.contract, order.withoutThree);
    }
    case Stage::Whisting:
      view.SetStatus("Решите: вист или пас.");
      return WhistMove(view.ChooseWhist(deal, AllowedWhists(deal)));
    case Stage::Choosing:
      view.SetStatus("Решите: играть в светлую или в темную.");
      return OpenMove(view.ChooseOpen(deal));
    case Stage::Playing:
      return CardMove(view.ChooseCard(deal, deal.turn, LegalCards(deal)));
    case Stage::Over:
      break;
  }
  return {};
}

std::string AwaitedText(const Deal& deal, const std::string& name) {
  switch (deal.stage) {
    case Stage::Bidding:
      return "Ожидание слова игрока " + name + ".";
    case Stage::Ordering:
      return "Ожидание заказа игрока " + name + ".";
    case Stage::Whisting:
    case Stage::Choosing:
      return "Ожидание решения игрока " + name + ".";
    default:
      return "Ожидание хода игрока " + name + ".";
  }
}

// What the player is told of a computer's move, once made.
std::string MoveText(const Deal& before, const Deal& after, const std::string& name) {
  switch (before.stage) {
    case Stage::Bidding:
      // The bid is read from the seat that was on turn before the move.
      return name + ": " + BidWords(after.bids[static_cast<std::size_t>(before.turn)]) + ".";
    case Stage::Ordering:
      if (after.withoutThree) return name + ": без трех без вистов.";
      return name + " заказывает " + BidWords(after.contract) + ".";
    case Stage::Whisting:
      return name + ": " + WhistWords(after.whistLog.back().second) + ".";
    case Stage::Choosing:
      return name + (after.defendersOpen ? " играет в светлую." : " играет в темную.");
    case Stage::Playing:
      return name + ": " + CardWords(after.plays.back().second) + ".";
    case Stage::Over:
      break;
  }
  return {};
}

// The table with the trick's last card still on it, before the trick is taken.
Deal WithTrickShown(const Deal& before, int card) {
  // Play has already gathered the trick in the new deal, so the table shown is rebuilt from the
  // deal before it: the last card leaves the hand, sits at that seat and the trick counts as full.
  Deal shown = before;
  const auto seat = static_cast<std::size_t>(before.turn);
  shown.hands[seat] &= ~CardBit(card);
  shown.trick[seat] = card;
  shown.trickCards = kPlayers;
  return shown;
}

// Holds the journal of the game under way and writes it to path_ after each deal that does not end
// the game; an empty path keeps nothing. When the game ends the file is removed, so a finished
// game cannot be continued from it.
class Keeper {
 public:
  Keeper(TableView& view, std::filesystem::path path, ThreeJournal journal)
      : view_(view), path_(std::move(path)), journal_(std::move(journal)) {}

  void Write() {
    if (path_.empty()) return;
    const bool written = WriteThreeJournal(path_, journal_);
    // The problem line changes only when the outcome changes. lastWritten_ starts true, so a first
    // write that succeeds shows nothing, a failure shows the warning, and the next success clears
    // it with an empty text.
    if (written != lastWritten_)
      view_.ShowKeepingProblem(
          written ? "" : "Запись игры втроем не удалось сохранить: прерванную игру нельзя будет продолжить.");
    lastWritten_ = written;
  }
  void DealFinished(const ThreeDealLog& log, bool gameOver) {
    journal_.Deals.push_back(log);
    if (!gameOver) {
      Write();
    } else if (!path_.empty()) {
      std::error_code ignored;
      // A failed removal is ignored.
      std::filesystem::remove(path_, ignored);
    }
  }

 private:
  TableView& view_;
  std::filesystem::path path_;
  ThreeJournal journal_;
  bool lastWritten_ = true;
};

void PlayDeal(TableView& view, Deal& deal, ThreeDealLog& log,
              std::array<ThreePlayer, kPlayers>& players,
              const std::array<std::string, kPlayers>& names, const TableGame& game) {
  view.ShowDeal(deal);
  while (deal.stage != Stage::Over) {
    // During play the chooser is the seat that Controller names for the hand on turn, and that
    // chooser decides whether the human or a computer moves.
    const int actor = deal.stage == Stage::Playing ? Controller(deal, deal.turn) : deal.turn;
    const bool computer = actor != kPlayerSeat;
    if (computer) {
      view.SetStatus(AwaitedText(deal, SeatName(names, actor)));
      view.SetThinking(true);
    }
    std::string move = computer ? ComputerMove(deal, players[static_cast<std::size_t>(actor)], actor)
                                : PlayerMove(view, deal);
    if (computer) view.SetThinking(false);
    const Deal before = deal;
    // A refused move is replaced by PlainMove, and the log records the move that was applied, so
    // replaying the log rebuilds the same deal.
    if (!ApplyMove(deal, move)) {
      move = PlainMove(deal);
      ApplyMove(deal, move);
    }
    log.moves.push_back(move);
    // This is measured before the move: the move that completes a trick is made with kPlayers - 1
    // cards already on it.
    const bool trickTaken = before.stage == Stage::Playing && before.trickCards == kPlayers - 1;
    // When bidding ends with the talon shown, the talon is displayed and the loop goes straight on
    // to ordering, without the move text or a pause.
    if (before.stage == Stage::Bidding && deal.stage == Stage::Ordering && deal.talonShown) {
      view.ShowDeal(deal);
      const int declarer = deal.declarer;
      const std::string who =
          declarer == kPlayerSeat ? std::string("Вы берете") : SeatName(names, declarer) + " берет";
      view.ShowTalon(deal, who + " прикуп на " + BidWords(deal.contract));
      continue;
    }
    if (computer) view.SetStatus(MoveText(before, deal, SeatName(names, actor)));
    if (trickTaken) {
      // The finished trick is shown from the deal before the move with the last card added,
      // because deal has already gathered it. The status names deal.leader as the trick's taker.
      view.ShowDeal(WithTrickShown(before, deal.plays.back().second));
      view.SetStatus(deal.leader == kPlayerSeat
                         ? std::string("Взятка ваша.")
                         : "Взятку берет " + SeatName(names, deal.leader) + ".");
      view.Watch(game.trickPause);
    } else if (computer && deal.stage != Stage::Over) {
      view.ShowDeal(deal);
      view.Watch(game.wordPause);
    }
    view.ShowDeal(deal);
  }
}

}  // namespace

Suggestion Suggest(const Deal& deal, std::uint64_t seed, const Effort& effort) {
  // Seeded by the deal and the moment, so that asking again gives the same.
  ThreePlayer advisor =
      SeatPlayer(seed ^ (static_cast<std::uint64_t>(deal.plays.size() + deal.bidLog.size()) << 20),
                 kPlayerSeat, effort);
  Suggestion suggestion;
  // The advisor's view is built from this copy of the deal.
  const Deal copy = deal;
  ThinkAside([&] {
    const int seat = deal.stage == Stage::Playing ? deal.turn : kPlayerSeat;
    // During play the hint is for the hand on turn. When the player controls that hand, the view
    // is taken from the player's own seat.
    const View view = ViewOf(copy, Controller(copy, seat) == kPlayerSeat ? kPlayerSeat : seat);
    switch (copy.stage) {
      case Stage::Bidding:
        suggestion.text = "Подсказка: " + BidWords(advisor.ChooseBid(view)) + ".";
        break;
      case Stage::Ordering: {
        const OrderChoice order = advisor.ChooseOrder(view);
        const std::vector<int> cards = CardList(order.discard);
        suggestion.text = "Подсказка: снести " + CardWords(cards.at(0)) + " и " +
                          CardWords(cards.at(1)) + ", заказать " +
                          (order.withoutThree ? std::string("без трех без вистов")
                                              : BidWords(order.contract)) +
                          ".";
        // For an order, the hinted card is the first of the two to discard.
        suggestion.card = cards.at(0);
        break;
      }
      case Stage::Whisting:
        suggestion.text = "Подсказка: " + WhistWords(advisor.ChooseWhist(view)) + ".";
        break;
      case Stage::Choosing:
        suggestion.text =
            advisor.ChooseOpen(view) ? "Подсказка: в светлую." : "Подсказка: в темную.";
        break;
      case Stage::Playing: {
        const int card = advisor.ChooseCard(view);
        suggestion.card = card;
        suggestion.text = "Подсказка: " + CardWords(card) + ".";
        break;
      }
      case Stage::Over:
        break;
    }
  });
  return suggestion;
}

void PlayTableGame(TableView& view, const TableGame& game) {
  // A journal being continued overrides the setup's conventions, seed and name, so the game goes
  // on under those it began with.
  const ThreeJournal* continuing = game.continuing ? &*game.continuing : nullptr;
  const Conventions conventions = continuing ? continuing->Conv : game.conventions;
  const std::uint64_t seed = continuing ? continuing->Seed : game.seed;
  PlayedGame played;
  if (continuing) {
    std::optional<PlayedGame> replayed = ReplayGame(*continuing);
    // A journal that no longer replays ends the table with NotContinued.
    if (!replayed) {
      throw GameEnded{GameEnded::Reason::NotContinued,
                      "Запись прерванной игры втроем не сходится с правилами. Можно начать новую "
                      "игру."};
    }
    played = std::move(*replayed);
  }
  const std::string myName = continuing ? continuing->MyName : game.myName;
  // Short names: they stand beside the bids under the hands.
  const std::array<std::string, kPlayers> names{myName, "Левый", "Правый"};
  view.SeatNames(names);
  // The players are built fresh from the seed, whether the game is new or continued.
  std::array<ThreePlayer, kPlayers> players{SeatPlayer(seed, 0, game.effort),
                                            SeatPlayer(seed, 1, game.effort),
                                            SeatPlayer(seed, 2, game.effort)};
  // The keeper starts with the deals already replayed and writes at once, before the first new
  // deal is played.
  Keeper keeper(view, game.journal, ThreeJournal{myName, conventions, seed, played.logs});
  keeper.Write();
  NextDeal next = played.next;
  for (;;) {
    const int number = static_cast<int>(played.deals.size()) + 1;
    // The pack depends only on the seed and the deal number, as in PlayGame, so a continued game
    // deals the same cards it would have dealt.
    const std::array<int, 32> pack = PackOfDeal(seed, number);
    Deal deal = StartDeal(conventions, next.dealer, next.passesBefore, pack);
    ThreeDealLog log{next.dealer, next.passesBefore, PackText(pack), {}};
    PlayDeal(view, deal, log, players, names, game);
    // The sheet is taken from the last report, and ReportOf adds this deal to it; the first deal
    // starts from an empty Score.
    Score sheet = played.deals.empty() ? Score{} : played.deals.back().sheet;
    played.deals.push_back(ReportOf(deal, number, sheet));
    played.logs.push_back(log);
    const bool over = played.deals.back().gameOver;
    keeper.DealFinished(log, over);
    view.SetStatus(over ? "Игра закончена." : "Нажмите кнопку Продолжить.");
    const bool goOn = view.ShowSheet(played.deals);
    // The loop ends only by throwing GameEnded: GameOver when GameOver reported the sheet
    // finished, LocalLeave when ShowSheet returned false.
    if (over) throw GameEnded{GameEnded::Reason::GameOver, {}};
    if (!goOn) throw GameEnded{GameEnded::Reason::LocalLeave, {}};
    view.SetStatus("");
    next = AfterDeal(conventions, deal.dealer, deal.passesBefore, deal.ending);
  }
}

}  // namespace tarvelin::three
