#include "strategy/solver.h"

#include <algorithm>
#include <utility>

namespace tarvelin::strategy {

namespace {

// Relative[live][held]: the cards `held` of one suit written as their places
// among the `live` cards of that suit (the lowest live card is bit 0). Two
// positions whose hands read the same this way play alike, whatever cards
// have gone.
struct RelativeRankTable {
  std::array<std::array<std::uint8_t, 256>, 256> bits{};

  RelativeRankTable() {
    for (unsigned live = 0; live < 256; ++live) {
      for (unsigned held = 0; held < 256; ++held) {
        unsigned out = 0;
        int place = 0;
        for (int rank = 0; rank < kRankCount; ++rank) {
          if ((live & (1u << rank)) == 0) continue;
          if (held & (1u << rank)) out |= 1u << place;
          ++place;
        }
        bits[live][held] = static_cast<std::uint8_t>(out);
      }
    }
  }
};

const RelativeRankTable& RelativeRanks() {
  static const RelativeRankTable table;
  return table;
}

constexpr int kMaxMoves = 10;

// The cards strictly above and strictly below a card, over the whole pack.
constexpr CardSet Above(int card) { return ~((Bit(card) << 1) - 1); }
constexpr CardSet Below(int card) { return Bit(card) - 1; }

}  // namespace

int Table::TricksLeft() const {
  const int leaderCards = Count(hands[static_cast<std::size_t>(leader)]);
  return played == 0 ? leaderCards : leaderCards + 1;
}

CardSet LegalCards(const Table& table) {
  const CardSet hand = table.hands[static_cast<std::size_t>(table.ToMove())];
  if (table.played == 0) return hand;
  const CardSet follow = hand & SuitMask(SuitOf(table.trick[0]));
  if (follow) return follow;
  if (table.trump != kNoTrump) {
    const CardSet trumps = hand & SuitMask(table.trump);
    if (trumps) return trumps;
  }
  return hand;
}

namespace {

bool Beats(int card, int best, int trump) {
  if (SuitOf(card) == SuitOf(best)) return card > best;
  return trump != kNoTrump && SuitOf(card) == trump;
}

}  // namespace

int TrickWinner(const Table& table, const std::array<int, 3>& trick, int leader) {
  int best = 0;
  for (int i = 1; i < table.seats; ++i) {
    if (Beats(trick[static_cast<std::size_t>(i)], trick[static_cast<std::size_t>(best)],
              table.trump)) {
      best = i;
    }
  }
  return (leader + best) % table.seats;
}

bool WantsCountedTricks(const Table& table, int seat) {
  const bool counted = OnCountedSide(table, seat);
  return table.goal == Goal::Game ? counted : !counted;
}

// The search itself: the position being searched, kept in members and changed
// in place card by card, and the transposition table.
class Solver::Search {
 public:
  explicit Search(int tableBits)
      : entries_(std::size_t{1} << tableBits), mask_((std::size_t{1} << tableBits) - 1) {}

  void Load(const Table& table) {
    table_ = table;
    ++age_;
    hands_ = table.hands;
    trick_ = table.trick;
    played_ = table.played;
    leader_ = table.leader;
    counted_ = 0;
    for (int seat = 0; seat < 3; ++seat) {
      const auto s = static_cast<std::size_t>(seat);
      maximizer_[s] = seat < table.seats && WantsCountedTricks(table, seat);
      // A seat wants to take the trick itself when its own tricks are what
      // its side is after: both sides of a game; nobody otherwise.
      wantsTrick_[s] = table.goal == Goal::Game;
    }
    config_ = static_cast<std::uint64_t>(table.goal) |
              static_cast<std::uint64_t>(table.trump + 1) << 2 |
              static_cast<std::uint64_t>(table.counted) << 5 |
              static_cast<std::uint64_t>(table.seats) << 7;
  }

  // Whether the side that wants the counted seat's tricks can bring them (from
  // the loaded position) to at least `target`.
  bool Reach(int target);

  // The exact value between low and high, searched outwards from a guess:
  // the searches next to the true value cost the most, so start there.
  int Exact(int low, int high) {
    int guess = std::clamp(Playout(), low, high);
    if (Reach(guess)) {
      while (guess < high && Reach(guess + 1))
        ++guess;
      return guess;
    }
    while (guess - 1 > low && !Reach(guess - 1))
      --guess;
    return guess - 1;
  }

  // The counted tricks when every seat plays the card it would try first.
  int Playout();

  std::uint64_t nodes = 0;

  void Clear() { std::fill(entries_.begin(), entries_.end(), Entry{}); }

 private:
  struct Entry {
    std::uint64_t a = 0;
    std::uint64_t b = 0;  // 0: the slot is empty
    std::int8_t low = 0;  // bounds on the counted tricks still to come
    std::int8_t high = 0;
    std::int8_t depth = 0;
    std::int8_t move = -1;  // the leader's card that decided it, by relative rank
    std::uint16_t age = 0;  // the search that stored it
  };

  CardSet Live() const { return hands_[0] | hands_[1] | hands_[2]; }
  int Seat() const { return (leader_ + played_) % table_.seats; }
  bool SameSide(int x, int y) const { return (x == table_.counted) == (y == table_.counted); }

  void MakeKey(std::uint64_t& a, std::uint64_t& b) const;
  Entry* Find(std::uint64_t a, std::uint64_t b);
  void Store(std::uint64_t a, std::uint64_t b, int depth, bool reached, int bound, int move);
  int RelativeMove(int card) const;
  int AbsoluteMove(int relative) const;
  int SureTricks() const;
  int TopTrumps(int seat) const;
  bool NeverWinsAgain(int seat, CardSet without = 0) const;
  bool SafeExit() const;
  bool ForcedCatch() const;
  int LastTrick() const;
  int Moves(int seat, std::array<int, kMaxMoves>& out, int preferred) const;
  int Score(int seat, int card) const;
  int LeadScore(int seat, int card) const;

  Table table_;
  std::array<CardSet, 3> hands_{};
  std::array<int, 3> trick_{};
  int played_ = 0;
  int leader_ = 0;
  int counted_ = 0;  // counted tricks taken since the search began
  std::array<bool, 3> maximizer_{};
  std::array<bool, 3> wantsTrick_{};
  std::uint64_t config_ = 0;
  std::uint16_t age_ = 0;
  std::vector<Entry> entries_;
  std::size_t mask_;
};

void Solver::Search::MakeKey(std::uint64_t& a, std::uint64_t& b) const {
  const RelativeRankTable& rel = RelativeRanks();
  const CardSet live = Live();
  a = 0;
  b = 0;
  for (int suit = 0; suit < kSuitCount; ++suit) {
    const unsigned suitLive = SuitBits(live, suit);
    const auto& row = rel.bits[suitLive];
    a |= static_cast<std::uint64_t>(row[SuitBits(hands_[0], suit)]) << (8 * suit);
    if (table_.seats == 3)
      a |= static_cast<std::uint64_t>(row[SuitBits(hands_[1], suit)]) << (32 + 8 * suit);
    b |= static_cast<std::uint64_t>(std::popcount(suitLive)) << (4 * suit);
  }
  b |= static_cast<std::uint64_t>(leader_) << 16 | config_ << 18 | std::uint64_t{1} << 63;
}

namespace {

// The bucket of a key: a full mix of both words, so that positions that
// differ in a few cards spread over the whole table.
std::size_t Hash(std::uint64_t a, std::uint64_t b) {
  std::uint64_t h = a ^ (b * 0x9E3779B97F4A7C15ull);
  h ^= h >> 30;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 27;
  h *= 0x94D049BB133111EBull;
  h ^= h >> 31;
  return static_cast<std::size_t>(h);
}

}  // namespace

Solver::Search::Entry* Solver::Search::Find(std::uint64_t a, std::uint64_t b) {
  const std::size_t slot = Hash(a, b) & mask_ & ~std::size_t{1};
  for (std::size_t i = slot; i < slot + 2; ++i) {
    if (entries_[i].a == a && entries_[i].b == b) return &entries_[i];
  }
  return nullptr;
}

void Solver::Search::Store(std::uint64_t a, std::uint64_t b, int depth, bool reached, int bound,
                           int move) {
  Entry* entry = Find(a, b);
  if (!entry) {
    const std::size_t slot = Hash(a, b) & mask_ & ~std::size_t{1};
    // Keep the deeper of the two positions of the bucket, they save more.
    Entry& first = entries_[slot];
    Entry& second = entries_[slot + 1];
    entry = first.b == 0                  ? &first
            : second.b == 0               ? &second
            : first.depth <= second.depth ? &first
                                          : &second;
    *entry = Entry{a, b, 0, static_cast<std::int8_t>(depth), static_cast<std::int8_t>(depth)};
  }
  if (move >= 0) entry->move = static_cast<std::int8_t>(move);
  if (reached) {
    entry->low = static_cast<std::int8_t>(std::max<int>(entry->low, bound));
  } else {
    entry->high = static_cast<std::int8_t>(std::min<int>(entry->high, bound));
  }
}

// Tricks the leader of a game is sure to take by leading his top cards: in
// each suit the run of highest live cards he holds. In a trump game a plain
// suit counts only when every other seat holding trumps must follow to the
// whole run: an opponent could ruff, and a partner who must trump would take
// the lead away from the run (the plain suits are cashed before the trumps).
int Solver::Search::SureTricks() const {
  const int leader = leader_;
  const CardSet mine = hands_[static_cast<std::size_t>(leader)];
  const CardSet live = Live();
  const int trump = table_.trump;
  const CardSet others = live & ~mine;
  const bool othersRuff = trump != kNoTrump && (others & SuitMask(trump)) != 0;
  int sure = 0;
  for (int suit = 0; suit < kSuitCount; ++suit) {
    CardSet rest = live & SuitMask(suit);
    int run = 0;
    while (rest && (mine & Bit(Highest(rest)))) {
      rest &= ~Bit(Highest(rest));
      ++run;
    }
    if (run == 0) continue;
    if (suit != trump && othersRuff) {
      for (int seat = 0; seat < table_.seats; ++seat) {
        const CardSet hand = hands_[static_cast<std::size_t>(seat)];
        if (seat == leader || (hand & SuitMask(trump)) == 0) continue;
        if (Count(hand & SuitMask(suit)) < run) run = 0;
      }
    }
    sure += run;
  }
  return std::min(sure, Count(mine));
}

// Whether a seat that does not lead now can go under every trick from here
// on, in a deal without trumps: in each suit its i-th lowest card lies below
// the i-th lowest card the others hold there. Led to, it plays its lowest,
// which stays under the led card; when it never wins it never leads, and
// discards by anyone only make its task easier.
bool Solver::Search::NeverWinsAgain(int seat, CardSet without) const {
  const CardSet mine = hands_[static_cast<std::size_t>(seat)] & ~without;
  const CardSet others = Live() & ~mine;
  for (int suit = 0; suit < kSuitCount; ++suit) {
    CardSet low = mine & SuitMask(suit);
    CardSet theirs = others & SuitMask(suit);
    while (low) {
      if (theirs == 0 || Lowest(low) > Lowest(theirs)) return false;
      low &= low - 1;
      theirs &= theirs - 1;
    }
  }
  return true;
}

// The misere declarer on lead: a card that some defender must beat (he holds
// that suit only above it), after which the rest of his hand never wins. The
// defenders' cards that go on that trick only make the rest safer.
bool Solver::Search::SafeExit() const {
  const CardSet mine = hands_[static_cast<std::size_t>(table_.counted)];
  for (int suit = 0; suit < kSuitCount; ++suit) {
    const CardSet own = mine & SuitMask(suit);
    if (own == 0) continue;
    const int exit = Lowest(own);
    bool beaten = false;
    for (int seat = 0; seat < table_.seats; ++seat) {
      const CardSet theirs = hands_[static_cast<std::size_t>(seat)] & SuitMask(suit);
      if (seat != table_.counted && theirs && Lowest(theirs) > exit) beaten = true;
    }
    if (beaten && NeverWinsAgain(table_.counted, Bit(exit))) return true;
  }
  return false;
}

// A misere defender on lead with a card below all the declarer's cards of its
// suit, whose partner can play under the declarer there too or has none: the
// declarer must take that trick.
bool Solver::Search::ForcedCatch() const {
  const CardSet leader = hands_[static_cast<std::size_t>(leader_)];
  const int partner = 3 - leader_ - table_.counted;
  for (int suit = 0; suit < kSuitCount; ++suit) {
    const CardSet declarer = hands_[static_cast<std::size_t>(table_.counted)] & SuitMask(suit);
    const CardSet lead = leader & SuitMask(suit);
    if (declarer == 0 || lead == 0 || Lowest(lead) > Lowest(declarer)) continue;
    const CardSet follow = hands_[static_cast<std::size_t>(partner)] & SuitMask(suit);
    if (follow == 0 || Lowest(follow) < Lowest(declarer)) return true;
  }
  return false;
}

// A card as its suit and its place among the live cards of the suit, so that
// it names the same card in every position with the same key.
int Solver::Search::RelativeMove(int card) const {
  const unsigned live = SuitBits(Live(), SuitOf(card));
  return SuitOf(card) * kRankCount + std::popcount(live & ((1u << RankOf(card)) - 1));
}

int Solver::Search::AbsoluteMove(int relative) const {
  unsigned live = SuitBits(Live(), relative / kRankCount);
  for (int place = relative % kRankCount; place > 0 && live; --place)
    live &= live - 1;
  if (live == 0) return kNoCard;
  return CardIndex(relative / kRankCount, std::countr_zero(live));
}

// The run of highest live trumps one seat holds: each of them takes a trick
// whenever it is played, and every card is played in the end.
int Solver::Search::TopTrumps(int seat) const {
  const CardSet mine = hands_[static_cast<std::size_t>(seat)];
  CardSet rest = Live() & SuitMask(table_.trump);
  int run = 0;
  while (rest && (mine & Bit(Highest(rest)))) {
    rest &= ~Bit(Highest(rest));
    ++run;
  }
  return run;
}

// The last trick: one card each, nothing to choose.
int Solver::Search::LastTrick() const {
  std::array<int, 3> trick{};
  for (int i = 0; i < table_.seats; ++i) {
    const int seat = (leader_ + i) % table_.seats;
    trick[static_cast<std::size_t>(i)] = Lowest(hands_[static_cast<std::size_t>(seat)]);
  }
  return TrickWinner(table_, trick, leader_) == table_.counted ? 1 : 0;
}

int Solver::Search::LeadScore(int seat, int card) const {
  const int suit = SuitOf(card);
  const int rank = RankOf(card);
  const CardSet live = Live();
  const CardSet suitLive = live & SuitMask(suit);
  const CardSet mine = hands_[static_cast<std::size_t>(seat)];
  const CardSet higher = suitLive & Above(card);
  CardSet higherOpponents = 0;
  CardSet opponentTrumps = 0;
  for (int other = 0; other < table_.seats; ++other) {
    if (SameSide(other, seat)) continue;
    const CardSet hand = hands_[static_cast<std::size_t>(other)];
    higherOpponents |= hand & higher;
    if (table_.trump != kNoTrump) opponentTrumps |= hand & SuitMask(table_.trump);
  }
  const int length = Count(mine & SuitMask(suit));
  if (wantsTrick_[static_cast<std::size_t>(seat)]) {
    const bool top = (higher & ~mine) == 0;
    if (top && (suit == table_.trump || opponentTrumps == 0)) return 300 + length;
    if (higherOpponents == 0) return 200 - rank;  // partner holds the top
    return 100 + 4 * length - rank;
  }
  const CardSet counted = hands_[static_cast<std::size_t>(table_.counted)] & SuitMask(suit);
  if (table_.goal == Goal::Misere && seat != table_.counted) {
    // The defenders of a misere lead under all of the declarer's cards.
    if (counted == 0) return 50 - rank;
    if (Lowest(counted) > card) return 400 + Count(counted) - rank;
    return 200 - rank;
  }
  // A player who wants no tricks leads a card that someone must beat.
  for (int other = 0; other < table_.seats; ++other) {
    const CardSet hand = hands_[static_cast<std::size_t>(other)] & SuitMask(suit);
    if (other != seat && hand && Lowest(hand) > card) return 400 - rank;
  }
  if (higherOpponents) return 300 - rank;
  return 50 - rank;
}

int Solver::Search::Score(int seat, int card) const {
  if (played_ == 0) return LeadScore(seat, card);
  const int rank = RankOf(card);
  int best = 0;
  for (int i = 1; i < played_; ++i) {
    if (Beats(trick_[static_cast<std::size_t>(i)], trick_[static_cast<std::size_t>(best)],
              table_.trump)) {
      best = i;
    }
  }
  const int bestCard = trick_[static_cast<std::size_t>(best)];
  const int winner = (leader_ + best) % table_.seats;
  const bool beats = Beats(card, bestCard, table_.trump);
  const bool last = played_ == table_.seats - 1;
  if (wantsTrick_[static_cast<std::size_t>(seat)]) {
    if (SameSide(winner, seat)) return beats ? 40 - rank : 100 - rank;
    if (beats) {
      if (last) return 200 - rank;
      // A card no later seat can beat wins now; otherwise try it high.
      return 150 + rank;
    }
    return 60 - rank;
  }
  if (table_.goal == Goal::Misere && seat != table_.counted) {
    // A defender of a misere leaves the trick to the declarer: under him
    // when he has played, low when he is still to play.
    const bool declarerPlayed = (table_.counted - leader_ + table_.seats) % table_.seats < played_;
    if (!declarerPlayed) return 300 - rank;
    if (winner == table_.counted) return beats ? 100 - rank : 300 + rank;
    return 200 + rank;
  }
  // Nobody else wants the trick: the highest card that stays under it, or,
  // when every card wins, the highest.
  return beats ? 100 + rank : 300 + rank;
}

// The legal cards of the seat, one of each run of touching cards, best first.
int Solver::Search::Moves(int seat, std::array<int, kMaxMoves>& out, int preferred) const {
  const CardSet hand = hands_[static_cast<std::size_t>(seat)];
  CardSet legal = hand;
  if (played_ > 0) {
    const CardSet follow = hand & SuitMask(SuitOf(trick_[0]));
    if (follow) {
      legal = follow;
    } else if (table_.trump != kNoTrump && (hand & SuitMask(table_.trump))) {
      legal = hand & SuitMask(table_.trump);
    }
  }
  CardSet live = Live();
  for (int i = 0; i < played_; ++i)
    live |= Bit(trick_[static_cast<std::size_t>(i)]);

  std::array<int, kMaxMoves> scores{};
  int count = 0;
  int previous = kNoCard;
  for (CardSet rest = legal; rest; rest &= rest - 1) {
    const int card = Lowest(rest);
    // Touching: no live card of another seat lies between the two.
    if (previous != kNoCard && SuitOf(previous) == SuitOf(card)) {
      const CardSet between = Below(card) & Above(previous);
      if ((live & between) == 0) {
        previous = card;
        continue;
      }
    }
    previous = card;
    const int score = Score(seat, card);
    int i = count++;
    while (i > 0 && scores[static_cast<std::size_t>(i - 1)] < score) {
      scores[static_cast<std::size_t>(i)] = scores[static_cast<std::size_t>(i - 1)];
      out[static_cast<std::size_t>(i)] = out[static_cast<std::size_t>(i - 1)];
      --i;
    }
    scores[static_cast<std::size_t>(i)] = score;
    out[static_cast<std::size_t>(i)] = card;
  }
  // The card that decided this position (or this depth) before goes first.
  for (int i = 1; i < count; ++i) {
    if (out[static_cast<std::size_t>(i)] != preferred) continue;
    for (int j = i; j > 0; --j)
      out[static_cast<std::size_t>(j)] = out[static_cast<std::size_t>(j - 1)];
    out[0] = preferred;
    break;
  }
  return count;
}

bool Solver::Search::Reach(int target) {
  ++nodes;
  std::uint64_t keyA = 0;
  std::uint64_t keyB = 0;
  int left = 0;
  int preferred = kNoCard;
  if (played_ == 0) {
    left = Count(hands_[static_cast<std::size_t>(leader_)]);
    if (counted_ >= target) return true;
    if (counted_ + left < target) return false;
    if (left == 1) return counted_ + LastTrick() >= target;
    MakeKey(keyA, keyB);
    if (const Entry* entry = Find(keyA, keyB)) {
      if (counted_ + entry->low >= target) return true;
      if (counted_ + entry->high < target) return false;
      if (entry->move >= 0) preferred = AbsoluteMove(entry->move);
    }
    if (table_.goal == Goal::Misere) {
      if (leader_ != table_.counted) {
        if (NeverWinsAgain(table_.counted)) return counted_ >= target;
        if (counted_ + 1 >= target && ForcedCatch()) return true;
      } else if (SafeExit()) {
        return counted_ >= target;
      }
    } else if (table_.goal == Goal::AllPass) {
      // Two players: whatever the one not leading never wins, the leader takes.
      const int other = 1 - leader_;
      if (NeverWinsAgain(other)) {
        return counted_ + (leader_ == table_.counted ? left : 0) >= target;
      }
    } else {
      const int sure = SureTricks();
      if (leader_ == table_.counted) {
        if (counted_ + sure >= target) return true;
      } else if (counted_ + left - sure < target) {
        return false;
      }
      if (table_.trump != kNoTrump) {
        if (counted_ + TopTrumps(table_.counted) >= target) return true;
        for (int seat = 0; seat < table_.seats; ++seat) {
          if (seat != table_.counted && counted_ + left - TopTrumps(seat) < target) return false;
        }
      }
    }
  }

  const int seat = Seat();
  const bool maximizer = maximizer_[static_cast<std::size_t>(seat)];
  std::array<int, kMaxMoves> moves{};
  const int count = Moves(seat, moves, preferred);
  bool result = !maximizer;
  int decisive = kNoCard;
  for (int i = 0; i < count; ++i) {
    const int card = moves[static_cast<std::size_t>(i)];
    hands_[static_cast<std::size_t>(seat)] &= ~Bit(card);
    trick_[static_cast<std::size_t>(played_)] = card;
    bool reached = false;
    if (played_ + 1 < table_.seats) {
      ++played_;
      reached = Reach(target);
      --played_;
    } else {
      const std::array<int, 3> trick = trick_;
      const int leader = leader_;
      const int counted = counted_;
      leader_ = TrickWinner(table_, trick_, leader_);
      if (leader_ == table_.counted) ++counted_;
      played_ = 0;
      reached = Reach(target);
      played_ = table_.seats - 1;
      counted_ = counted;
      leader_ = leader;
      trick_ = trick;
    }
    hands_[static_cast<std::size_t>(seat)] |= Bit(card);
    if (reached == maximizer) {
      result = maximizer;
      decisive = card;
      break;
    }
  }
  if (played_ == 0) {
    Store(keyA, keyB, left, result, target - counted_ - (result ? 0 : 1),
          decisive == kNoCard ? -1 : RelativeMove(decisive));
  }
  return result;
}

int Solver::Search::Playout() {
  const std::array<CardSet, 3> hands = hands_;
  const std::array<int, 3> trick = trick_;
  const int played = played_;
  const int leader = leader_;
  const int counted = counted_;
  std::array<int, kMaxMoves> moves{};
  while (Count(Live()) > 0) {
    const int seat = Seat();
    Moves(seat, moves, kNoCard);
    hands_[static_cast<std::size_t>(seat)] &= ~Bit(moves[0]);
    trick_[static_cast<std::size_t>(played_)] = moves[0];
    if (++played_ == table_.seats) {
      leader_ = TrickWinner(table_, trick_, leader_);
      if (leader_ == table_.counted) ++counted_;
      played_ = 0;
    }
  }
  const int result = counted_ - counted;
  hands_ = hands;
  trick_ = trick;
  played_ = played;
  leader_ = leader;
  counted_ = counted;
  return result;
}

Table AfterCard(const Table& table, int card, bool& countedTook) {
  Table next = table;
  const int seat = table.ToMove();
  next.hands[static_cast<std::size_t>(seat)] &= ~Bit(card);
  next.trick[static_cast<std::size_t>(table.played)] = card;
  ++next.played;
  countedTook = false;
  if (next.played == table.seats) {
    next.leader = TrickWinner(table, next.trick, table.leader);
    countedTook = next.leader == table.counted;
    next.played = 0;
    next.trick = {-1, -1, -1};
  }
  return next;
}

Solver::Solver(int tableBits) : search_(std::make_unique<Search>(tableBits)) {}
Solver::~Solver() = default;

int Solver::Solve(const Table& table, int cap) {
  search_->Load(table);
  return search_->Exact(0, std::min(table.TricksLeft(), std::max(cap, 0)));
}

bool Solver::Reaches(const Table& table, int tricks) {
  search_->Load(table);
  return search_->Reach(tricks);
}

std::vector<CardValue> Solver::Values(const Table& table) {
  std::vector<CardValue> values;
  const CardSet legal = LegalCards(table);
  if (legal == 0) return values;
  const int best = Solve(table);
  const bool maximizer = WantsCountedTricks(table, table.ToMove());
  CardSet live = table.hands[0] | table.hands[1] | table.hands[2];
  for (int i = 0; i < table.played; ++i)
    live |= Bit(table.trick[static_cast<std::size_t>(i)]);
  int previous = kNoCard;
  for (CardSet rest = legal; rest; rest &= rest - 1) {
    const int card = Lowest(rest);
    if (previous != kNoCard && SuitOf(previous) == SuitOf(card) &&
        (live & Below(card) & Above(previous)) == 0) {
      values.push_back({card, values.back().tricks});
      previous = card;
      continue;
    }
    previous = card;
    bool took = false;
    const Table next = AfterCard(table, card, took);
    const int offset = took ? 1 : 0;
    const int left = next.TricksLeft();
    search_->Load(next);
    // The best card's value bounds every other: search from there outwards.
    int value = 0;
    if (maximizer) {
      value = best - offset;
      while (value > 0 && !search_->Reach(value))
        --value;
    } else {
      value = std::max(best - offset, 0);
      while (value < left && search_->Reach(value + 1))
        ++value;
    }
    values.push_back({card, value + offset});
  }
  return values;
}

std::uint64_t Solver::Nodes() const { return search_->nodes; }

void Solver::ClearTable() { search_->Clear(); }

}  // namespace tarvelin::strategy
