/*
 * Checks a game's JSON deal lines one at a time against the rules alone: the pack, the order of
 * bidding, the discard, each trick, the reported tricks, the best-play block and the score sheet.
 * Check parses a line and hands it to CheckDeal, which returns the first failure it finds. The
 * deal count and the game-over flag then move on whatever the verdict. Lines must come in game
 * order, since deal numbers and each pair's whists are compared with the line before.
 */
#pragma once

// An independent check of the JSON lines of a game for three: it knows only
// the rules as a player knows them (the cards, whose turn, following suit,
// who takes a trick), nothing of the program's own records.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace tarvelin::testing {

class ThreeLines {
 public:
  // The length every player's pool is held against on the sheet; the game may end only once all
  // three pools reach it.
  explicit ThreeLines(int poolLength) : poolLength_(poolLength) {}

  // Checks one more line; returns what is wrong with it ("" when nothing).
  QString Check(const QByteArray& line) {
    QJsonParseError parse;
    const QJsonDocument json = QJsonDocument::fromJson(line, &parse);
    // A line that is not a JSON object returns before the count moves, so it is not counted as a
    // deal.
    if (parse.error != QJsonParseError::NoError || !json.isObject()) return "not a JSON object";
    const QJsonObject deal = json.object();
    const QString why = CheckDeal(deal);
    // Counted after CheckDeal, which expects this line to carry deal number deals_ + 1; a line
    // that failed still counts.
    ++deals_;
    // Taken from the line itself, so GameOver reports the last line's flag even when that line
    // failed.
    gameOver_ = deal["game_over"].toBool();
    return why;
  }

  int Deals() const { return deals_; }
  bool GameOver() const { return gameOver_; }

 private:
  // Index of the suit letter: "Th" gives 3, "7s" gives 0, and an unknown letter gives -1.
  static int Suit(const QString& card) { return QString("scdh").indexOf(card[1]); }
  // Rank order used only within one suit: '7' is 0 and 'A' is 7.
  static int Rank(const QString& card) { return QString("789TJQKA").indexOf(card[0]); }

  QString CheckDeal(const QJsonObject& deal) {
    // The first line must be deal 1 dealt by player 1, and each later line numbers one past the
    // last line checked.
    if (deal["deal"].toInt() != deals_ + 1) return "deal numbers are not consecutive";
    if (deals_ == 0 && deal["dealer"].toInt() != 1) return "player 1 deals first";
    const int dealer = deal["dealer"].toInt();
    if (dealer < 1 || dealer > 3) return "no dealer";
    // The cards: three hands of ten and a talon of two, the whole pack.
    std::array<std::set<QString>, 4> hands;
    std::set<QString> pack;
    for (int p = 1; p <= 3; ++p) {
      for (const auto card : deal["hands"].toObject()[QString::number(p)].toArray())
        hands[static_cast<std::size_t>(p)].insert(card.toString());
      // Sets drop repeats, so a hand that lists a card twice shows fewer than ten cards and fails
      // here.
      if (hands[static_cast<std::size_t>(p)].size() != 10) return "a hand of other than ten";
      pack.insert(hands[static_cast<std::size_t>(p)].begin(), hands[static_cast<std::size_t>(p)].end());
    }
    std::set<QString> talon;
    for (const auto card : deal["talon"].toArray())
      talon.insert(card.toString());
    pack.insert(talon.begin(), talon.end());
    // Thirty hand cards and two talon cards make 32 distinct cards only when no card appears twice
    // anywhere.
    if (talon.size() != 2 || pack.size() != 32) return "the cards are not the pack";

    // The bidding: from the dealer's left, each player still in in turn.
    std::array<bool, 4> out{};
    // Seats run 1 to 3 clockwise, and the dealer's left is dealer % 3 + 1: dealer 3 gives player
    // 1.
    int speaker = dealer % 3 + 1;
    int declarer = -1;
    QString lastGame;
    for (const auto entry : deal["bids"].toArray()) {
      const QJsonArray word = entry.toArray();
      if (word[0].toInt() != speaker) return "a word out of turn";
      if (word[1].toString() == "pass") {
        // A pass puts the player out for the rest of the bidding, so any later word from him is
        // out of turn.
        out[static_cast<std::size_t>(speaker)] = true;
      } else {
        // Each game word makes its speaker the declarer so far; the contract is then held to the
        // last such word.
        declarer = speaker;
        lastGame = word[1].toString();
      }
      // Moves on to the next player still in, looking at most three seats ahead.
      for (int step = 0; step < 3; ++step) {
        speaker = speaker % 3 + 1;
        if (!out[static_cast<std::size_t>(speaker)]) break;
      }
    }
    const int passes = static_cast<int>(out[1]) + out[2] + out[3];
    const QString contract = deal["contract"].toString();
    const bool allPass = passes == 3;
    if (allPass != (contract == "pass")) return "all-pass and the bids disagree";
    // Outside all-pass exactly two players must have passed, leaving one in.
    if (!allPass && passes != 2) return "the bidding ended with more than one player in";
    if (!allPass && deal["declarer"].toInt() != declarer) return "the declarer is not the last bidder";
    if (allPass && !deal["declarer"].isNull()) return "a declarer in an all-pass deal";
    if (lastGame == "misere" && contract != "misere") return "a misere ordered as a game";

    // The declarer's ten: his hand and the talon less the discard.
    std::set<QString> discard;
    for (const auto card : deal["discard"].toArray())
      discard.insert(card.toString());
    if (!allPass) {
      // The declarer's hand gains the talon (twelve cards) and loses the two discards, leaving
      // ten; the play below checks against this same set.
      auto& own = hands[static_cast<std::size_t>(declarer)];
      own.insert(talon.begin(), talon.end());
      for (const QString& card : discard)
        if (own.erase(card) != 1) return "a discard the declarer did not hold";
      // Checked after the erasures; discard is a set, so a card named twice counts once.
      if (discard.size() != 2) return "a discard of other than two";
    } else if (!discard.empty()) {
      return "a discard in an all-pass deal";
    }

    // The play: whose turn, following suit, trumps, who takes each trick.
    const QJsonArray plays = deal["plays"].toArray();
    // The trump is the suit of the contract's last letter: "7h" gives 3. All-pass, misere and a
    // contract ending in any other letter give -1, which means no trumps.
    const int trump = allPass || contract == "misere" ? -1 : QString("scdh").indexOf(contract.back());
    std::array<int, 4> tricks{};
    // An empty play list is allowed, and the reported tricks must then all be zero.
    if (!plays.isEmpty()) {
      if (plays.size() != 30) return "a play of other than thirty cards";
      // The first trick is led from the dealer's left, the same seat that opened the bidding.
      int leader = dealer % 3 + 1;
      for (int t = 0; t < 10; ++t) {
        QString best;
        int winner = 0;
        for (int k = 0; k < 3; ++k) {
          const QJsonArray play = plays[3 * t + k].toArray();
          const int player = play[0].toInt();
          const QString card = play[1].toString();
          // Seat k of a trick counts clockwise from the leader: leader 3 and k 1 give (3 - 1 + 1)
          // % 3 + 1 = 1.
          if (player != (leader - 1 + k) % 3 + 1) return "a card out of turn";
          auto& hand = hands[static_cast<std::size_t>(player)];
          // Erasing the card proves the player held it and keeps it from being played again.
          if (hand.erase(card) != 1) return "a card the player did not hold: " + card;
          if (k == 0) {
            best = card;
            winner = player;
            continue;
          }
          const int lead = Suit(plays[3 * t][1].toString());
          // Looks at the hand after this card was taken out, that is, at what the player still
          // holds.
          auto holds = [&](int suit) {
            for (const QString& c : hand)
              if (Suit(c) == suit) return true;
            return false;
          };
          if (Suit(card) != lead && holds(lead)) return "did not follow suit";
          // A player void in the led suit who still holds a trump must play one.
          if (Suit(card) != lead && trump >= 0 && Suit(card) != trump && holds(trump))
            return "did not trump";
          // Only a higher card of the winning card's suit, or a first trump, beats it. With hearts
          // as trumps and 9s led, 7h beats, then Ah beats 7h, but As played after 7h does not.
          const bool beats = Suit(card) == Suit(best) ? Rank(card) > Rank(best)
                                                      : Suit(card) == trump;
          if (beats) {
            best = card;
            winner = player;
          }
        }
        ++tricks[static_cast<std::size_t>(winner)];
        // The winner of a trick leads the next one.
        leader = winner;
      }
    }
    const QJsonObject told = deal["tricks"].toObject();
    int total = 0;
    for (int p = 1; p <= 3; ++p) {
      if (told[QString::number(p)].toInt() != tricks[static_cast<std::size_t>(p)])
        return "the tricks are not those of the play";
      total += tricks[static_cast<std::size_t>(p)];
    }
    if (total != (plays.isEmpty() ? 0 : 10)) return "the tricks do not sum to ten";

    // The best-play count belongs to a game or misere played out.
    const bool played = !allPass && !plays.isEmpty();
    // The dd block must be present exactly when a game or misere was played out.
    if (played != deal["dd"].isObject()) return "dd on the wrong deal";
    if (played) {
      const QJsonObject dd = deal["dd"].toObject();
      // taken must equal the declarer's tricks as counted from the play.
      if (dd["taken"].toInt() != tricks[static_cast<std::size_t>(declarer)]) return "dd taken";
      if (dd["best"].toInt() < 0 || dd["best"].toInt() > 10) return "dd best";
    }

    // The sheet: whists only grow, a settled pool never stands above the
    // length (Сочинка, Ростов), the points sum to nothing.
    const QJsonObject sheet = deal["sheet"].toObject();
    // Variant 1 is exempt from the ceiling on a pool.
    const bool leningrad = deal["variant"].toInt() == 1;
    double sum = 0;
    bool allFull = true;
    for (int p = 1; p <= 3; ++p) {
      const QJsonObject column = sheet[QString::number(p)].toObject();
      const int pool = column["pool"].toInt();
      if (!leningrad && pool > poolLength_) return "a pool above its length";
      // The game may be over only when every pool has reached the length.
      allFull = allFull && pool >= poolLength_;
      for (int q = 1; q <= 3; ++q) {
        if (q == p) continue;
        const int whists = column["whists"].toObject()[QString::number(q)].toInt();
        const auto key = std::pair{p, q};
        // A pair not seen before reads 0 through the map lookup, so on the first deal only a
        // negative whist count fails.
        if (whists < lastWhists_[key]) return "whists went down";
        lastWhists_[key] = whists;
      }
      sum += deal["points"].toObject()[QString::number(p)].toDouble();
    }
    // Points are doubles, so a sum within 0.03 of zero passes.
    if (std::abs(sum) > 0.03) return "the points do not sum to zero";
    // game_over must be set exactly when all three pools are full, neither earlier nor later.
    if (deal["game_over"].toBool() != allFull) return "game over before the pools are full";
    return {};
  }

  int poolLength_;
  // The number of lines checked so far, failed ones included.
  int deals_ = 0;
  bool gameOver_ = false;
  // The last whists seen, keyed by (column owner, player written against).
  std::map<std::pair<int, int>, int> lastWhists_;
};

}  // namespace tarvelin::testing
