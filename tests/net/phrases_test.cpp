#include "net/phrases.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tarvelin {
namespace {

// The ordering rule of the list, written independently: letter case does not
// count, Cyrillic letters go in the order of the Russian alphabet, and blanks
// and punctuation (in code order, so "." before ":") come before any letter.
std::vector<int> SortKey(std::string_view utf8) {
  static const std::u32string kLower = U"абвгдеёжзийклмнопрстуфхцчшщъыьэюя";
  static const std::u32string kUpper = U"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
  std::vector<int> key;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t c = static_cast<unsigned char>(utf8[i]);
    if (c >= 0xC0) {  // two-byte sequences cover all the Cyrillic used here
      c = ((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F);
      i += 2;
    } else {
      ++i;
    }
    std::size_t letter = kLower.find(c);
    if (letter == std::u32string::npos) {
      letter = kUpper.find(c);
    }
    key.push_back(letter != std::u32string::npos ? 1000 + static_cast<int>(letter)
                                                 : static_cast<int>(c));
  }
  return key;
}

TEST(PhraseList, SixtyFourDistinctPhrasesInSortedOrder) {
  const auto& phrases = PhraseList();
  std::set<std::string_view> distinct(phrases.begin(), phrases.end());
  EXPECT_EQ(distinct.size(), 64u);
  for (std::size_t i = 1; i < phrases.size(); ++i) {
    EXPECT_LT(SortKey(phrases[i - 1]), SortKey(phrases[i]))
        << i - 1 << " \"" << phrases[i - 1] << "\" should come before " << i << " \"" << phrases[i]
        << "\"";
  }
}

TEST(PhraseText, LookupByNumber) {
  struct Row {
    int number;
    const char* text;
  };
  const Row rows[] = {
      {21, "Знал бы прикуп — жил бы в Сочи."},
      {48, "ПОМОГИТЕЕЕЕ!"},
      {30, "Мизера парами ходят."},
      {31, "Мизера парами ходят: но только на одну руку."},
      {0, "А у меня в горе 3200, а мой сосед играет мизера."},
      {63, "Я несу пику, и покойничек — пику."},
      {64, ""},
      {-1, ""},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(PhraseText(row.number), row.text) << row.number;
  }
}

}  // namespace
}  // namespace tarvelin
