/*
 * Reduces kept game summaries to the player's figures and writes them as JSON, Russian text or CSV
 * rows. Every entry point filters games with GameFilter::Takes. ComputeStatistics counts finished
 * games by the sign of their final points and passes each deal to CountDeal, which fills one
 * Statistics value. Averages are empty on a zero count, so the JSON writes null and the text drops
 * the line. GamesCsv reuses ComputeStatistics on a one-game vector for its per-game columns.
 */
#include "scoring/statistics.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "cards/bids.h"

namespace tarvelin {

namespace {

using Declarer = SummaryDeal::Declarer;

// Empty on a zero count, so callers can tell no data from an average of zero; otherwise a floating
// division, so a sum of 7 over 2 gives 3.5 rather than 3.
std::optional<double> Average(long long sum, int count) {
  if (count == 0) return std::nullopt;
  return static_cast<double>(sum) / count;
}

// An all-pass deal adds only its count and the player's tricks, then returns before the given-away
// figures. Judged all-pass deals therefore never reach the judged counts or the costliest deal.
void CountDeal(Statistics& s, const GameSummary& game, const SummaryDeal& deal) {
  ++s.deals;
  if (deal.declarer == Declarer::None) {
    ++s.allPassDeals;
    s.allPassTricks += deal.myTricks;
    return;
  }
  const bool mine = deal.declarer == Declarer::Me;
  const bool misere = deal.contract == kMisere;
  if (mine) {
    // Levels 6 to 10 map to slots 0 to 4, so a seven lands in declared[1]; a misere goes to its
    // own tally instead. The index expects GameLevel to give a level in that range for any
    // non-misere contract.
    Tally& tally = misere ? s.misere : s.declared[static_cast<std::size_t>(GameLevel(deal.contract) - 6)];
    ++tally.played;
    if (ContractMade(deal)) ++tally.made;
    if (deal.withoutThree) ++s.withoutThree;
    // A misere is left out because it is never whisted.
    if (deal.whisting && !misere) ++s.whistedAgainstMe;
  } else {
    ++s.opponentGames;
    if (misere) {
      // Nobody whists a misere: the defender catches it.
    } else if (deal.whisting) {
      ++s.whisted;
      if (!ContractMade(deal)) ++s.whistedFell;
    } else {
      ++s.passed;
    }
  }
  // A deal without a judgement adds nothing more. A judged deal counts once, on the side the
  // player was on, and its given tricks are summed on that side.
  if (!deal.given) return;
  (mine ? s.judgedAsDeclarer : s.judgedAsDefender) += 1;
  (mine ? s.givenAsDeclarer : s.givenAsDefender) += *deal.given;
  // The latest of equally costly deals: the one the player remembers.
  if (*deal.given > 0 && (!s.costliest || *deal.given >= s.costliest->given))
    s.costliest = CostliestDeal{game.ended, game.opponentName, deal.number, deal.contract, mine,
                                *deal.given};
}

std::string Fixed(double value) {
  char text[32];
  // Two decimals, so 3.456 becomes 3.46.
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string JsonNumber(const std::optional<double>& value) {
  return value ? Fixed(*value) : std::string("null");
}

std::string CsvField(const std::string& text) {
  // Text without a comma, quote, CR or LF is written bare. Anything else is wrapped in quotes with
  // each inner quote doubled, so a"b,c becomes "a""b,c".
  if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text)
    out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

std::string DateTime(std::time_t when, const char* format) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[32];
  std::strftime(text, sizeof text, format, &local);
  return text;
}

}  // namespace

// Each part that is set must match: the variant exactly, the opponent kind and, for a person, the
// exact name. The end time must fall in the half-open span from..to, so a game ending exactly at
// to is left out. A computer-opponent filter ignores the name.
bool GameFilter::Takes(const GameSummary& game) const {
  if (variant && game.variant != *variant) return false;
  if (opponent) {
    if (opponent->computer != game.againstComputer) return false;
    if (!opponent->computer && opponent->name != game.opponentName) return false;
  }
  if (from && game.ended < *from) return false;
  if (to && game.ended >= *to) return false;
  return true;
}

bool ContractMade(const SummaryDeal& deal) {
  // Nobody declared in an all-pass deal. A game given up without three counts as failed whatever
  // the tricks.
  if (deal.declarer == Declarer::None || deal.withoutThree) return false;
  if (deal.contract == kMisere) return deal.declarerTricks == 0;
  // A game nobody whisted is written as made without a card played.
  return !deal.whisting || deal.declarerTricks >= GameLevel(deal.contract);
}

int Statistics::DeclaredDeals() const {
  int count = misere.played;
  for (const Tally& level : declared)
    count += level.played;
  return count;
}

std::optional<double> Statistics::AveragePoints() const { return Average(points, games); }
std::optional<double> Statistics::AverageGivenAsDeclarer() const {
  return Average(givenAsDeclarer, judgedAsDeclarer);
}
std::optional<double> Statistics::AverageGivenAsDefender() const {
  return Average(givenAsDefender, judgedAsDefender);
}

// Unfinished parts add to unfinished but not to games or points, yet their deals still count.
// Exactly one of won, drawn or lost rises per finished game, by the sign of finalPoints.
Statistics ComputeStatistics(const std::vector<GameSummary>& games, const GameFilter& filter) {
  Statistics s;
  for (const GameSummary& game : games) {
    if (!filter.Takes(game)) continue;
    if (game.over) {
      ++s.games;
      s.points += game.finalPoints;
      if (game.finalPoints > 0) ++s.won;
      if (game.finalPoints == 0) ++s.drawn;
      if (game.finalPoints < 0) ++s.lost;
    } else {
      ++s.unfinished;
    }
    for (const SummaryDeal& deal : game.deals)
      CountDeal(s, game, deal);
  }
  return s;
}

std::vector<GamePoint> GameResults(const std::vector<GameSummary>& games, const GameFilter& filter) {
  std::vector<GamePoint> points;
  for (const GameSummary& game : games) {
    if (game.over && filter.Takes(game)) points.push_back({game.ended, game.finalPoints});
  }
  return points;
}

std::vector<GivenPoint> GivenPerDeal(const std::vector<GameSummary>& games, const GameFilter& filter) {
  std::vector<GivenPoint> points;
  for (const GameSummary& game : games) {
    if (!filter.Takes(game)) continue;
    for (const SummaryDeal& deal : game.deals) {
      // Every judged deal is included, all-pass ones too with declarer false, since only
      // Declarer::Me marks the player as declarer.
      if (deal.given) points.push_back({game.ended, deal.declarer == Declarer::Me, *deal.given});
    }
  }
  return points;
}

std::vector<std::string> OpponentNames(const std::vector<GameSummary>& games) {
  std::vector<std::string> names;
  for (const GameSummary& game : games) {
    if (game.againstComputer) continue;
    // A linear search keeps first-meeting order and drops repeats; computer games never add a
    // name.
    if (std::find(names.begin(), names.end(), game.opponentName) == names.end())
      names.push_back(game.opponentName);
  }
  return names;
}

std::string StatisticsJson(const Statistics& s) {
  std::ostringstream json;
  json << "{\"games\": " << s.games << ", \"won\": " << s.won << ", \"drawn\": " << s.drawn
       << ", \"lost\": " << s.lost << ", \"unfinished\": " << s.unfinished
       << ", \"average_points\": " << JsonNumber(s.AveragePoints()) << ", \"deals\": " << s.deals
       << ", \"declared\": {";
  // Keys "6" to "10" are the slot index plus six.
  for (std::size_t i = 0; i < s.declared.size(); ++i) {
    json << (i ? ", " : "") << "\"" << i + 6 << "\": {\"played\": " << s.declared[i].played
         << ", \"made\": " << s.declared[i].made << "}";
  }
  json << "}, \"misere\": {\"called\": " << s.misere.played << ", \"made\": " << s.misere.made
       << "}, \"without_three\": " << s.withoutThree << ", \"whists\": {\"opponent_games\": "
       << s.opponentGames << ", \"whisted\": " << s.whisted << ", \"fell\": " << s.whistedFell
       << ", \"passed\": " << s.passed << ", \"against_me\": " << s.whistedAgainstMe
       << "}, \"all_pass\": {\"deals\": " << s.allPassDeals << ", \"tricks\": " << s.allPassTricks
       << "}, \"given_away\": {\"declarer\": {\"deals\": " << s.judgedAsDeclarer
       << ", \"tricks\": " << s.givenAsDeclarer
       << ", \"average\": " << JsonNumber(s.AverageGivenAsDeclarer())
       << "}, \"defender\": {\"deals\": " << s.judgedAsDefender << ", \"tricks\": " << s.givenAsDefender
       << ", \"average\": " << JsonNumber(s.AverageGivenAsDefender()) << "}}, \"costliest\": ";
  if (s.costliest) {
    const CostliestDeal& c = *s.costliest;
    // time_t is cast so it prints as a plain integer whatever its underlying type.
    json << "{\"ended\": " << static_cast<long long>(c.ended)
         << ", \"opponent\": " << JsonString(c.opponentName) << ", \"deal\": " << c.number
         << ", \"contract\": " << JsonString(ContractName(c.contract))
         << ", \"declarer\": " << (c.declarerIsMe ? "\"me\"" : "\"opponent\"")
         << ", \"given\": " << c.given << "}";
  } else {
    // With no deal that gave a trick away, the field is null rather than an object.
    json << "null";
  }
  json << "}";
  return json.str();
}

std::string StatisticsText(const Statistics& s) {
  std::ostringstream text;
  text << "Игр сыграно: " << s.games << " (выиграно " << s.won << ", вничью " << s.drawn
       << ", проиграно " << s.lost << ")\n";
  // Several lines are optional: interrupted parts appear only when there are any, averages only
  // when their count is non-zero, and level rows only for levels played.
  if (s.unfinished > 0) text << "Прерванных частей игр: " << s.unfinished << "\n";
  if (const auto average = s.AveragePoints())
    text << "Средний итог игры в вистах: " << Fixed(*average) << "\n";
  text << "Сдач: " << s.deals << ", из них своих игр: " << s.DeclaredDeals() << "\n";
  for (std::size_t i = 0; i < s.declared.size(); ++i) {
    if (s.declared[i].played == 0) continue;
    text << "  " << i + 6 << ": сыграно " << s.declared[i].played << ", выполнено "
         << s.declared[i].made << "\n";
  }
  text << "Мизеров заказано: " << s.misere.played << ", сыграно: " << s.misere.made << "\n";
  text << "Игр соперника: " << s.opponentGames << ", вистовали: " << s.whisted
       << " (из них игра соперника не выполнена: " << s.whistedFell << "), пас: " << s.passed
       << "\n";
  text << "Распасовок: " << s.allPassDeals << ", взято в них взяток: " << s.allPassTricks << "\n";
  if (const auto given = s.AverageGivenAsDeclarer())
    text << "Отдано взяток за сдачу разыгрывающим: " << Fixed(*given) << "\n";
  if (const auto given = s.AverageGivenAsDefender())
    text << "Отдано взяток за сдачу вистующим: " << Fixed(*given) << "\n";
  if (s.costliest) {
    text << "Дороже всего обошлась сдача " << s.costliest->number << " игры "
         << DateTime(s.costliest->ended, "%d.%m.%Y %H:%M") << " с игроком "
         << s.costliest->opponentName << " (" << ContractName(s.costliest->contract)
         << "): отдано взяток " << s.costliest->given << "\n";
  }
  return text.str();
}

std::string GamesCsv(const std::vector<GameSummary>& games, const GameFilter& filter) {
  std::ostringstream csv;
  // Rows end in CRLF. The header has fourteen columns, matching the fourteen values written for
  // each game that passes the filter.
  csv << "Дата,Вариант,Соперник,Компьютер,Пуля,Доиграна,Очки,Сдач,Своих игр,Выполнено,Мизеров,"
         "Вистов,Распасовок,Отдано взяток\r\n";
  for (const GameSummary& game : games) {
    if (!filter.Takes(game)) continue;
    // This game's figures alone, with the default filter that takes everything, since the game
    // already passed the filter above.
    const Statistics s = ComputeStatistics({game});
    // Made contracts are summed over the misere and all five levels, as DeclaredDeals does for
    // played ones.
    int made = s.misere.made;
    for (const Tally& level : s.declared)
      made += level.made;
    csv << DateTime(game.ended, "%Y-%m-%d %H:%M") << "," << VariantName(game.variant) << ","
        << CsvField(game.opponentName) << "," << (game.againstComputer ? "да" : "нет") << ","
        << game.pool << "," << (game.over ? "да" : "нет") << "," << game.finalPoints << ","
        << s.deals << "," << s.DeclaredDeals() << "," << made << "," << s.misere.played << ","
        << s.whisted << "," << s.allPassDeals << "," << s.givenAsDeclarer + s.givenAsDefender
        << "\r\n";
  }
  return csv.str();
}

// Any value other than 1 or 2 is shown as Сочинка.
std::string VariantName(std::int16_t variant) {
  switch (variant) {
    case 1:
      return "Ленинградка";
    case 2:
      return "Ростов";
    default:
      return "Сочинка";
  }
}

std::string ContractName(float contract) {
  // An all-pass deal has no bid to name, so it gets its own word; every other contract goes to
  // BidName.
  if (contract == kPass) return "распасовка";
  return BidName(contract);
}

}  // namespace tarvelin
