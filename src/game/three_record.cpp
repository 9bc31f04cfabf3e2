/*
 * Turns the finished deals of a game for three into Russian text for the score sheet's record and
 * review screens. It builds a one-line title, a full record of a deal with the sheet after it, and
 * a verdict that compares the declarer's tricks with a solver's best play. Seat names come from
 * the caller's array, and cards and bids are spelled through small local helpers. BestPlayTricks
 * is computed first, and its result is passed to DealVerdictText.
 */
#include "game/three_record.h"

#include <cmath>
#include <cstdio>

#include "cards/bids.h"
#include "core/plural.h"
#include "game/three_table.h"
#include "strategy/solver.h"

namespace tarvelin::three {

namespace {

std::string Name(const SeatNames& names, int seat) {
  return names[static_cast<std::size_t>(seat)];
}

std::string CardWordsShort(int card) {
  // A card number splits into a rank index in its low three bits and a suit index above them: card
  // 11 gives rank 3 and suit 1, that is "10♣".
  static constexpr std::array<const char*, 8> kRanks = {"7", "8", "9", "10", "В", "Д", "К", "Т"};
  static constexpr std::array<const char*, 4> kSuits = {"♠", "♣", "♦", "♥"};
  return std::string(kRanks[static_cast<std::size_t>(card & 7)]) +
         kSuits[static_cast<std::size_t>(card >> 3)];
}

std::string CardsWords(Cards cards) {
  std::string text;
  for (int card : CardList(cards)) {
    if (!text.empty()) text += ' ';
    text += CardWordsShort(card);
  }
  // An empty set is written as "-".
  return text.empty() ? "-" : text;
}

std::string Whists(double value) {
  char text[32];
  // The result always carries a sign and one decimal: -3.333 becomes "-3.3" and 5 becomes "+5.0".
  std::snprintf(text, sizeof text, "%+.1f", std::round(value * 10) / 10);
  return text;
}

std::string EndingWords(const Deal& deal) {
  switch (deal.ending) {
    case Ending::AllPass:
      return "распасовка";
    case Ending::NotWhisted:
      return "без вистов";
    case Ending::HalfWhisted:
      return "полвиста";
    case Ending::WithoutThree:
      return "без трех без вистов";
    case Ending::Played:
      // A deal played out falls through to the result below.
      break;
  }
  // A misere counts as made only when no trick was taken.
  if (deal.contract == kMisere)
    return deal.tricks[static_cast<std::size_t>(deal.declarer)] == 0 ? "мизер сыгран"
                                                                     : "мизер пойман";
  const int level = GameLevel(deal.contract);
  const int taken = deal.tricks[static_cast<std::size_t>(deal.declarer)];
  // Otherwise the shortfall is named: a contract of level 7 with 5 tricks taken gives "без 2".
  if (taken >= level) return "сыграна";
  return "без " + std::to_string(level - taken);
}

}  // namespace

std::string DealTitle(const DealReport& report, const SeatNames& names) {
  const Deal& deal = report.deal;
  std::string title = "Раздача " + std::to_string(report.number) + ": ";
  // A deal whose contract stayed a pass returns here, before Name is asked for the declarer's
  // seat.
  if (deal.contract == kPass) return title + "распасовка";
  return title + Name(names, deal.declarer) + ", " + BidName(deal.contract) + ", " +
         EndingWords(deal);
}

std::string DealRecordText(const DealReport& report, const SeatNames& names) {
  const Deal& deal = report.deal;
  std::string text = DealTitle(report, names) + "\n\n";
  text += "Сдает " + Name(names, deal.dealer) + ".\n";
  for (int seat = 0; seat < kPlayers; ++seat)
    text += Name(names, seat) + ": " + CardsWords(deal.dealt[static_cast<std::size_t>(seat)]) + "\n";
  text += "Прикуп: " + CardsWords(deal.talon) + "\n\nТорговля:";
  for (const auto& [seat, bid] : deal.bidLog)
    text += " " + Name(names, seat) + " - " + BidName(bid) + ";";
  text += "\n";
  // The discard, the order and the whists are written only when there is a declarer.
  if (deal.declarer >= 0) {
    text += "Снос: " + CardsWords(deal.discard) + ". Заказ: " +
            (deal.withoutThree ? std::string("без трех без вистов") : BidName(deal.contract)) +
            ".\n";
    if (!deal.whistLog.empty()) {
      text += "Вист:";
      for (const auto& [seat, word] : deal.whistLog)
        text += " " + Name(names, seat) + " - " + WhistWords(word) + ";";
      text += "\n";
    }
    // Open or closed play is named only when LoneWhister gives a seat and cards were played.
    if (LoneWhister(deal) >= 0 && !deal.plays.empty())
      text += deal.defendersOpen ? "Игра в светлую.\n" : "Игра в темную.\n";
  }
  if (!deal.plays.empty()) {
    text += "\nРозыгрыш:\n";
    // Plays are grouped kPlayers to a line, one line per trick, so plays 3 to 5 make trick 2. A
    // comma follows every play except the last slot of its trick.
    for (std::size_t i = 0; i < deal.plays.size(); i += kPlayers) {
      text += std::to_string(i / kPlayers + 1) + ".";
      for (std::size_t j = i; j < i + kPlayers && j < deal.plays.size(); ++j)
        text += " " + Name(names, deal.plays[j].first) + " " + CardWordsShort(deal.plays[j].second) +
                (j + 1 < i + kPlayers ? "," : "");
      text += "\n";
    }
    text += "Взятки:";
    for (int seat = 0; seat < kPlayers; ++seat)
      text += " " + Name(names, seat) + " " +
              std::to_string(deal.tricks[static_cast<std::size_t>(seat)]) +
              (seat + 1 < kPlayers ? "," : ".");
    text += "\n";
  }
  text += "\nЗапись после раздачи:\n";
  for (int seat = 0; seat < kPlayers; ++seat) {
    const auto s = static_cast<std::size_t>(seat);
    text += Name(names, seat) + ": пуля " + std::to_string(report.sheet.pool[s]) + ", гора " +
            std::to_string(report.sheet.mountain[s]);
    for (int other = 0; other < kPlayers; ++other) {
      if (other == seat) continue;
      text += ", висты на " + Name(names, other) + " " +
              std::to_string(report.sheet.whists[s][static_cast<std::size_t>(other)]);
    }
    // The total goes through Whists, so it is always signed.
    text += "; итог " + Whists(report.points[s]) + "\n";
  }
  return text;
}

std::optional<int> BestPlayTricks(const Deal& deal) {
  // The hand is rebuilt as in the game runner's double-dummy check: the declarer takes the talon
  // and drops the discard, and the player after the dealer leads first. Each call builds a fresh
  // solver.
  if (deal.ending != Ending::Played || deal.declarer < 0) return std::nullopt;
  std::array<Cards, kPlayers> hands = deal.dealt;
  const auto declarer = static_cast<std::size_t>(deal.declarer);
  hands[declarer] = (hands[declarer] | deal.talon) & ~deal.discard;
  strategy::Solver solver(16);
  return BestDeclarerTricks(hands, deal.declarer, deal.contract, NextPlayer(deal.dealer), solver);
}

std::string DealVerdictText(const DealReport& report, const SeatNames& names,
                            std::optional<int> best) {
  const Deal& deal = report.deal;
  std::string text = DealTitle(report, names) + "\n\n";
  if (!best) {
    return text + "Раздача не разыгрывалась до конца, разбирать нечего.";
  }
  const int taken = deal.tricks[static_cast<std::size_t>(deal.declarer)];
  const std::string who = Name(names, deal.declarer);
  if (deal.contract == kMisere) {
    text += "При лучшей игре всех троих " + who + " берет на мизере взяток: " +
            std::to_string(*best) + ". Взято: " + std::to_string(taken) + ".\n";
  } else {
    text += "При лучшей игре всех троих с открытыми картами " + who + " берет " +
            std::to_string(*best) + ". Взято: " + std::to_string(taken) + ".\n";
  }
  // On a misere, fewer tricks are the declarer's gain, so the comparison flips. A misere with best
  // 1 and taken 0 means the defence gave one trick away. A seven with best 7 and taken 6 means the
  // declarer lost one.
  const bool declarerGained = deal.contract == kMisere ? taken < *best : taken > *best;
  if (taken == *best) {
    text += "Розыгрыш не отступил от лучшего.";
  } else if (declarerGained) {
    // abs keeps the count positive whichever way the comparison ran.
    const int given = std::abs(taken - *best);
    text += "Защита отдала разыгрывающему " + std::to_string(given) + " " +
            PluralWord(given, "взятку", "взятки", "взяток") + " сверх лучшей игры.";
  } else {
    const int lost = std::abs(taken - *best);
    text += who + " потерял " + std::to_string(lost) + " " +
            PluralWord(lost, "взятку", "взятки", "взяток") + " против лучшей игры.";
  }
  return text;
}

}  // namespace tarvelin::three
