// The journal of a game for three: its text and back, and every way a file
// in its place can be unusable.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "settings/journal.h"
#include "settings/three_journal.h"

using namespace tarvelin;

namespace {

// A pack of 32 two-character cards separated by spaces, each card appearing once.
const std::string kPack =
    "7s 8s 9s Ts Js Qs Ks As 7c 8c 9c Tc Jc Qc Kc Ac 7d 8d 9d Td Jd Qd Kd Ad 7h 8h 9h Th Jh Qh Kh "
    "Ah";

ThreeJournal Sample() {
  ThreeJournal journal;
  // The name holds a ';', a '.' and spaces, so none of them may be taken as a separator.
  journal.MyName = "Игрок; с точкой.";
  journal.Conv.Pool = 30;
  journal.Conv.Variacy = kLeningrad;
  // A seed near the 64-bit maximum checks that all 64 bits survive the text form.
  journal.Seed = 0xFFFFFFFFFFFFFFF1ull;
  // Each deal carries its numbers, the pack and a list of moves, each move written as a letter
  // prefix and a colon.
  journal.Deals.push_back({1, 0, kPack, {"b:6s", "b:pass", "b:pass", "o:7s8s:6s", "w:v", "w:p", "c:1", "p:Ah"}});
  journal.Deals.push_back({2, 1, kPack, {"b:misere", "o:7d8d:misere:3", "w:h", "p:7s"}});
  return journal;
}

// The text with its checksum made right again after a change.
std::string Resealed(std::string text) {
  // The last "checksum " is taken, so the same word earlier in the text does not split the body
  // wrongly.
  const std::size_t last = text.rfind("checksum ");
  const std::string body = text.substr(0, last);
  // The body is kept byte for byte, and only the checksum line is rebuilt from it.
  return body + "checksum " + JournalHash(body) + "\n";
}

}  // namespace

TEST(ThreeJournal, ReadsBackWhatItWrites) {
  const ThreeJournal journal = Sample();
  const ThreeJournalRead read = ParseThreeJournal(ThreeJournalToText(journal));
  ASSERT_EQ(read.Status, ThreeJournalStatus::Read);
  EXPECT_EQ(read.Contents, journal);
  // No deal finished yet is a journal too.
  ThreeJournal fresh = journal;
  fresh.Deals.clear();
  // The journal with no deals must read back equal to what was written.
  EXPECT_EQ(ParseThreeJournal(ThreeJournalToText(fresh)).Contents, fresh);
}

struct DamageRow {
  const char* name;
  std::string from;
  std::string to;
  // With the checksum made right, the checksum passes and only the parser's own checks on the
  // changed content can refuse the text.
  bool reseal;  // the checksum made right, so that only the change counts
  ThreeJournalStatus status;
};

// The first row keeps the stale checksum, so the checksum alone must catch the change. A foreign
// header gives NotAJournal even without resealing, and a higher version gives Newer. The remaining
// rows are resealed, so the parser's content checks must give Damaged.
const DamageRow kDamageRows[] = {
    {"a byte changed", "b:6s", "b:7s", false, ThreeJournalStatus::Damaged},
    {"another file", "tarvelin-three-journal 1", "Преферанс", false,
     ThreeJournalStatus::NotAJournal},
    {"a newer version", "tarvelin-three-journal 1", "tarvelin-three-journal 9", true,
     ThreeJournalStatus::Newer},
    {"a card twice in the pack", "7s 8s 9s", "7s 7s 9s", true, ThreeJournalStatus::Damaged},
    {"a move of no kind", "w:v", "q:v", true, ThreeJournalStatus::Damaged},
    {"a whist word unknown", "w:v", "w:x", true, ThreeJournalStatus::Damaged},
    {"a dealer off the table", "deal 1 0", "deal 3 0", true, ThreeJournalStatus::Damaged},
    {"conventions that cannot be played", "conventions 30;1", "conventions 30;9", true,
     ThreeJournalStatus::Damaged},
    {"a seed that is no number", "seed ", "seed x", true, ThreeJournalStatus::Damaged},
};

class ThreeJournalDamage : public testing::TestWithParam<DamageRow> {};

TEST_P(ThreeJournalDamage, IsRefused) {
  std::string text = ThreeJournalToText(Sample());
  // Only the first occurrence is replaced, and the fatal assert stops the row if the text has no
  // such fragment.
  const std::size_t at = text.find(GetParam().from);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, GetParam().from.size(), GetParam().to);
  if (GetParam().reseal) text = Resealed(text);
  EXPECT_EQ(ParseThreeJournal(text).Status, GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Table, ThreeJournalDamage, testing::ValuesIn(kDamageRows),
                         [](const testing::TestParamInfo<DamageRow>& info) {
                           std::string name;
                           for (char c : std::string(info.param.name))
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

TEST(ThreeJournal, AFileIsWrittenAndReadWhole) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tarvelin-three-journal-" + std::to_string(::getpid()));
  // Any leftover from an earlier run is removed, so the first read must find no file.
  std::filesystem::remove_all(folder);
  EXPECT_EQ(ReadThreeJournal(ThreeJournalPath(folder)).Status, ThreeJournalStatus::Missing);
  // The folder was just removed, so the write must create it before it can succeed.
  ASSERT_TRUE(WriteThreeJournal(ThreeJournalPath(folder), Sample()));
  const ThreeJournalRead read = ReadThreeJournal(ThreeJournalPath(folder));
  EXPECT_EQ(read.Status, ThreeJournalStatus::Read);
  EXPECT_EQ(read.Contents, Sample());
  std::filesystem::remove_all(folder);
}
