/*
 * Tests the talon discard: ToggleDiscardMark picks or unpicks places in the twelve-card
 * DiscardMarks, up to two of them. ChosenDiscards counts them. SplitDiscard then divides
 * HandWithTalon into the ten-card bottom hand and the two-card Discard by those marks, keeping
 * hand order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/play.h"
#include "notation.h"

namespace tarvelin {
namespace {

// The places chosen for the discard, as "3 10".
std::string Chosen(const Variables& v) {
  // Lists the indices marked kPlayed, in ascending order, so the result does not depend on click
  // order.
  std::string text;
  for (std::size_t k = 0; k < v.DiscardMarks.size(); ++k) {
    if (v.DiscardMarks[k] != kPlayed) continue;
    if (!text.empty()) text += ' ';
    text += std::to_string(k);
  }
  return text;
}

TEST(ToggleDiscardMark, ChoosesAtMostTwoAndShowsNextOnlyForTwo) {
  struct Row {
    const char* name;
    std::vector<int> clicks;
    const char* chosen;
    int count;
    bool next;
  };
  // The toggle's return value is true only while exactly two places are chosen. A third pick is
  // ignored, a second click unpicks, and indices outside 0..11 change nothing.
  const Row rows[] = {
      {"one card", {3}, "3", 1, false},
      {"two cards", {3, 10}, "3 10", 2, true},
      {"a third card is refused", {3, 10, 5}, "3 10", 2, true},
      {"un-choosing one of two hides Далее", {3, 10, 3}, "10", 1, false},
      {"choose again after un-choosing", {3, 10, 3, 5}, "5 10", 2, true},
      {"a card chosen and un-chosen", {3, 3}, "", 0, false},
      {"the two talon places", {11, 10}, "10 11", 2, true},
      {"a click beside the row", {12, -1}, "", 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Variables v;
    v.Discarding = true;
    bool next = false;
    // Only the return value of the last click is kept and checked.
    for (int k : row.clicks)
      next = ToggleDiscardMark(v, k);
    EXPECT_EQ(Chosen(v), row.chosen);
    EXPECT_EQ(next, row.next);
    EXPECT_EQ(ChosenDiscards(v), row.count);
  }
}

TEST(SplitDiscard, ChosenCardsGoToTheDiscardTheRestToTheHandInOrder) {
  constexpr const char* kTwelve = "7S 9S AS 8D QD 7C TC KC 8H JH QH AH";
  struct Row {
    const char* name;
    int first, second;
    const char* hand;
    const char* discard;
  };
  // The discard keeps place order whatever the click order. Choosing 11 and then 0 still gives "7S
  // AH".
  const Row rows[] = {
      {"places 3 and 10", 3, 10, "7S 9S AS QD 7C TC KC 8H JH AH", "8D QH"},
      {"the first two", 0, 1, "AS 8D QD 7C TC KC 8H JH QH AH", "7S 9S"},
      {"the talon places", 10, 11, "7S 9S AS 8D QD 7C TC KC 8H JH", "QH AH"},
      {"chosen last place first", 11, 0, "9S AS 8D QD 7C TC KC 8H JH QH", "7S AH"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Variables v;
    v.HandWithTalon = ParseArray<12>(kTwelve);
    // The expected hand shows no '*', so SplitDiscard must clear every mark, including this stale
    // one and the mark on the first chosen card.
    v.HandWithTalon[4].Mark = kPlayed;  // a stale mark must not survive the split
    v.HandWithTalon[static_cast<std::size_t>(row.first)].Mark = kPlayed;
    v.DiscardMarks[static_cast<std::size_t>(row.first)] = kPlayed;
    v.DiscardMarks[static_cast<std::size_t>(row.second)] = kPlayed;
    SplitDiscard(v);
    EXPECT_EQ(Notation(v.HandCntr), row.hand);
    EXPECT_EQ(Notation(v.Discard), row.discard);
  }
}

}  // namespace
}  // namespace tarvelin
