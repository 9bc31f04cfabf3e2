/*
 * Tests that TalkHistory, fed lines of one size, keeps only the newest lines in order, counts the
 * others as dropped, and stays within kMaxLines and kMaxBytes. Each row sets how many lines go in,
 * their text size and how many should stay.
 */
#include "core/talk_history.h"

#include <gtest/gtest.h>

namespace tarvelin {
namespace {

TalkLine LineOf(int number, std::size_t textBytes) {
  std::string text = std::to_string(number);
  // Pads the number with dots up to textBytes but never shortens it: number 12 with textBytes 1
  // stays "12".
  text.resize(std::max(textBytes, text.size()), '.');
  return {1, "Вася", text};  // "Вася": 8 bytes
}

// Lines of one size go in; the newest stay, in order, within both limits,
// and the rest are counted as dropped.
TEST(TalkHistory, KeepsTheNewestWithinItsLimits) {
  struct Row {
    const char* name;
    std::size_t added;
    std::size_t textBytes;
    std::size_t kept;
  };
  // Each 320-byte line also counts its 8 sender bytes, so kMaxBytes / 328 whole lines fit.
  const std::size_t byBytes = TalkHistory::kMaxBytes / (8 + 320);
  const Row rows[] = {
      {"a few short lines", 5, 10, 5},
      {"as many lines as are kept", TalkHistory::kMaxLines, 10, TalkHistory::kMaxLines},
      {"one line more", TalkHistory::kMaxLines + 1, 10, TalkHistory::kMaxLines},
      {"a flood of short lines", 4 * TalkHistory::kMaxLines, 1, TalkHistory::kMaxLines},
      {"long lines fill the bytes first", 10000, 320, byBytes},
      {"one line larger than all", 1, TalkHistory::kMaxBytes * 2, 1},
  };
  for (const Row& row : rows) {
    TalkHistory talk;
    for (std::size_t i = 0; i < row.added; ++i)
      talk.Add(LineOf(static_cast<int>(i), row.textBytes));
    EXPECT_EQ(talk.size(), row.kept) << row.name;
    EXPECT_EQ(talk.Dropped(), row.added - row.kept) << row.name;
    std::size_t bytes = 0;
    int expected = static_cast<int>(row.added - row.kept);
    for (const TalkLine& line : talk) {
      bytes += line.Sender.size() + line.Text.size();
      // The dot after the number keeps "1" from matching "10...".
      EXPECT_TRUE(line.Text.starts_with(std::to_string(expected) + ".") ||
                  line.Text == std::to_string(expected))
          << row.name << ": " << line.Text.substr(0, 12);
      ++expected;
    }
    // A lone line larger than kMaxBytes is still kept, so the byte limit holds only when more than
    // one line stays.
    if (row.kept > 1) {
      EXPECT_LE(bytes, TalkHistory::kMaxBytes) << row.name;
    }
  }
}

}  // namespace
}  // namespace tarvelin
