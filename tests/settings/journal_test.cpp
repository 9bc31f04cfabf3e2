/*
 * Tests the game journal: states of one game kept as a list, written as text with a version line
 * and a checksum, read back with a status, and set aside when they cannot be used. Entry builds
 * states with every field set, Journal::Record keeps the last two of one game, and ParseJournal
 * must give back what JournalToText wrote. JournalDigest must agree for the host's and the
 * joiner's view of one state. The file tests each run in a temporary folder of their own and go
 * through WriteJournal, ReadJournal, SetAsideFile and JournalProblemText.
 */
#include "settings/journal.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "settings/conventions.h"
#include "settings/convention_edges.h"
#include "settings/deep_folder.h"
#include "settings/row_name.h"

namespace tarvelin {
namespace {

namespace fs = std::filesystem;

Conventions Standard(std::int16_t variant) {
  Conventions c;
  StandardConventions(c, variant);
  return c;
}

// A state after `finished` deals, with every field set to something that
// shows whether it came back.
JournalEntry Entry(std::int16_t variant, std::int16_t finished) {
  JournalEntry e;
  e.GameId = "0123456789abcdef";
  e.IsHost = variant != kLeningrad;
  e.AgainstComputer = variant == kRostov;
  e.MyName = "Андрей 100%";
  e.OpponentName = "Вася";
  e.Conv = Standard(variant);
  // DealNo is one past the finished deals, so Entry(kSochi, 14) has DealNo 15 and its caption
  // counts 14.
  e.DealNo = static_cast<std::int16_t>(finished + 1);
  // The dealer alternates: 1 after an even number of finished deals and 2 after an odd one, so
  // TwoDeals holds dealer 1 and then dealer 2.
  e.DealerNo = finished % 2 == 0 ? 1 : 2;
  e.ShowAllMessages = 0;
  // History gets DealNo + 2 values for the indexes -1 to DealNo: zero up to index 1 and index * 7
  // - 20 after. For 4 finished deals, DealNo 5 gives 0 0 0 -6 1 8 15, the history 0 0 0 that a
  // damage row shortens.
  for (int index = -1; index <= e.DealNo; ++index) {
    e.History.push_back(static_cast<std::int16_t>(index > 1 ? index * 7 - 20 : 0));
  }
  return e;
}

struct RoundTripRow {
  const char* name;
  JournalEntry entry;
};

RoundTripRow SochiInAllPassRun() {
  JournalEntry e = Entry(kSochi, 6);
  e.PassCount = 2;  // the third all-pass deal in a row would be next
  e.MyGora = 6;
  e.OpponentGora = 2;
  e.MyPula = 1;
  e.Sheet[kColMyGora] = {"2.\n6", 6};
  e.Sheet[kColOpponentGora] = {"2", 2};
  e.Sheet[kColMyPula] = {"1>>", 1};
  return {"Сочинка, mid all-pass progression", e};
}

RoundTripRow LeningradAfterMisere() {
  JournalEntry e = Entry(kLeningrad, 3);
  e.MyPula = 10;
  // The extreme 16-bit values check that the text keeps the full range in both directions.
  e.OpponentVist = -32768;
  e.MyVist = 32767;
  e.Sheet[kColMyPula] = {"10", 10};
  e.Sheet[kColMyVist] = {"32767", 32767};
  e.Sheet[kColOpponentVist] = {"-32768", -32768};
  return {"Ленинградка, after a misere", e};
}

RoundTripRow RostovLongGame() {
  JournalEntry e = Entry(kRostov, 120);
  e.Conv.Pool = 999;
  e.MyVist = 150;
  e.OpponentVist = 45;
  e.OpponentPula = 998;
  e.Sheet[kColMyVist] = {"10.\n30.\n150", 150};
  e.Sheet[kColOpponentPula] = {"998", 998};
  e.MyName = "a\tb\rc\nd%0A";  // bytes a line could not hold as they are
  return {"Ростов, a long game against the computer", e};
}

class JournalRoundTrip : public testing::TestWithParam<RoundTripRow> {};

TEST_P(JournalRoundTrip, EveryFieldComesBack) {
  Journal journal;
  JournalEntry older = GetParam().entry;
  // The older entry is one deal earlier, one history value shorter and has another MyVist, so
  // Record keeps both and the round trip compares two different states.
  older.DealNo = static_cast<std::int16_t>(older.DealNo - 1);
  older.History.pop_back();
  older.MyVist = 1;
  journal.Record(older);
  journal.Record(GetParam().entry);
  ASSERT_EQ(journal.Entries.size(), 2u);

  const JournalRead read = ParseJournal(JournalToText(journal));

  ASSERT_EQ(read.Status, JournalStatus::Read);
  ASSERT_EQ(read.Contents.Entries.size(), 2u);
  EXPECT_TRUE(read.Contents.Entries[0] == older);
  EXPECT_TRUE(read.Contents.Entries[1] == GetParam().entry);
  // The digest of the parsed latest entry must equal that of the written one, so reading loses
  // nothing the two sides compare.
  EXPECT_EQ(JournalDigest(read.Contents.Latest()), JournalDigest(GetParam().entry));
}

INSTANTIATE_TEST_SUITE_P(Sheets, JournalRoundTrip,
                         testing::Values(SochiInAllPassRun(), LeningradAfterMisere(),
                                         RostovLongGame()),
                         RowName<RoundTripRow>);

TEST(JournalRecord, KeepsTheLastTwoDealsOfOneGame) {
  Journal journal;
  // Recording DealNos 2 to 5 leaves only 4 and 5, because each entry that follows the latest keeps
  // the one before it and drops the rest.
  for (std::int16_t finished = 1; finished <= 4; ++finished)
    journal.Record(Entry(kSochi, finished));
  ASSERT_EQ(journal.Entries.size(), 2u);
  EXPECT_EQ(journal.Entries[0].DealNo, 4);
  EXPECT_EQ(journal.Entries[1].DealNo, 5);
  ASSERT_NE(journal.Find(4), nullptr);
  EXPECT_EQ(journal.Find(3), nullptr);

  // Another game, or a state that does not follow, starts the list anew.
  JournalEntry other = Entry(kSochi, 5);
  other.GameId = "fedcba9876543210";
  // Only GameId differs, so a new game id alone drops both earlier entries.
  journal.Record(other);
  ASSERT_EQ(journal.Entries.size(), 1u);
  EXPECT_EQ(journal.Latest().GameId, other.GameId);
}

TEST(JournalDigest, BothSidesOfOneStateAgreeAndAnyChangeShows) {
  JournalEntry host = Entry(kSochi, 5);
  host.MyVist = 12;
  host.OpponentGora = 4;
  // In the joiner's view of the same state, names, whists and mountains are swapped, the history
  // is negated and one sheet caption differs. The digest must still come out equal.
  JournalEntry joiner = host;
  joiner.IsHost = false;
  std::swap(joiner.MyName, joiner.OpponentName);
  std::swap(joiner.MyVist, joiner.OpponentVist);
  std::swap(joiner.MyGora, joiner.OpponentGora);
  for (std::int16_t& points : joiner.History)
    points = static_cast<std::int16_t>(-points);
  joiner.Sheet[kColMyVist] = {"whatever the fonts made of it", 0};
  EXPECT_EQ(JournalDigest(host), JournalDigest(joiner));

  JournalEntry changed = joiner;
  // In turn, one change in a compared value, the all-pass count or the last history value, must
  // change the digest.
  changed.PassCount = 1;
  EXPECT_NE(JournalDigest(changed), JournalDigest(host));
  changed = joiner;
  changed.History.back() = static_cast<std::int16_t>(changed.History.back() + 1);
  EXPECT_NE(JournalDigest(changed), JournalDigest(host));
}

TEST(ContinueCaption, NamesTheOpponentTheRulesAndTheDeals) {
  JournalEntry e = Entry(kSochi, 14);
  e.OpponentName = "Андрей";
  EXPECT_EQ(ContinueCaption(e),
            "Продолжить игру с игроком Андрей (Сочинка, пуля 20, сыграно 14 раздач)");
  e = Entry(kRostov, 21);
  // Against the computer the title names no opponent, and 21 takes the form сыграна … раздача.
  EXPECT_EQ(ContinueCaption(e),
            "Продолжить игру с компьютером (Ростов, пуля 20, сыграна 21 раздача)");
  e = Entry(kLeningrad, 3);
  e.Conv.Pool = 10;
  EXPECT_EQ(ContinueCaption(e),
            "Продолжить игру с игроком Вася (Ленинградка, пуля 10, сыграно 3 раздачи)");
}

// The Russian forms after a number: 11 to 14 take the many-form whatever
// their last digit, in every hundred.
TEST(ContinueCaption, TheWordsAgreeWithTheNumberOfDeals) {
  struct Row {
    std::int16_t played;
    const char* words;
  };
  // A last digit of 1 gives сыграна … раздача, 2 to 4 give сыграно … раздачи, and any other digit
  // gives сыграно … раздач. When the last two digits are 11 to 14 the form is раздач in every
  // case, as 111 and 1013 show.
  const Row rows[] = {
      {1, "сыграна 1 раздача"},     {2, "сыграно 2 раздачи"},     {4, "сыграно 4 раздачи"},
      {5, "сыграно 5 раздач"},      {11, "сыграно 11 раздач"},    {12, "сыграно 12 раздач"},
      {13, "сыграно 13 раздач"},    {14, "сыграно 14 раздач"},    {21, "сыграна 21 раздача"},
      {22, "сыграно 22 раздачи"},   {25, "сыграно 25 раздач"},    {101, "сыграна 101 раздача"},
      {111, "сыграно 111 раздач"},  {112, "сыграно 112 раздач"},  {113, "сыграно 113 раздач"},
      {114, "сыграно 114 раздач"},  {121, "сыграна 121 раздача"}, {122, "сыграно 122 раздачи"},
      {1011, "сыграно 1011 раздач"}, {1013, "сыграно 1013 раздач"},
  };
  for (const Row& row : rows) {
    // ContinueDetails is the bracketed part of the caption, without the opponent.
    EXPECT_EQ(ContinueDetails(Entry(kSochi, row.played)),
              std::string("Сочинка, пуля 20, ") + row.words);
  }
}

TEST(ContinueCaption, KeepsBracketsInTheOpponentNameToTheTitle) {
  JournalEntry e = Entry(kSochi, 14);
  e.OpponentName = "Вася (дом)";
  EXPECT_EQ(ContinueTitle(e), "Продолжить игру с игроком Вася (дом)");
  EXPECT_EQ(ContinueDetails(e), "Сочинка, пуля 20, сыграно 14 раздач");
  // The caption is the title, a blank and the details in brackets, so a name with brackets of its
  // own still comes first and whole.
  EXPECT_EQ(ContinueCaption(e),
            "Продолжить игру с игроком Вася (дом) (Сочинка, пуля 20, сыграно 14 раздач)");
}

// Files: every test gets a folder of its own.
class JournalFileTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tarvelin-journal-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    // Every file test uses the host path for the same game id that Entry gives.
    path_ = JournalPath(folder_, true, "0123456789abcdef");
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  static std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
  }
  static Journal TwoDeals() {
    Journal journal;
    journal.Record(Entry(kSochi, 4));
    journal.Record(Entry(kSochi, 5));
    return journal;
  }

  fs::path folder_;
  fs::path path_;
};

TEST_F(JournalFileTest, AWriteReplacesTheFileWholeAndLeavesNothingBeside) {
  ASSERT_TRUE(WriteJournal(path_, TwoDeals()));
  Journal next = TwoDeals();
  next.Record(Entry(kSochi, 6));
  ASSERT_TRUE(WriteJournal(path_, next));

  EXPECT_EQ(ReadFile(path_), JournalToText(next));
  // A single item in the folder shows that no .new file or other leftover remains after two
  // writes.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
  const JournalRead read = ReadJournal(path_);
  ASSERT_EQ(read.Status, JournalStatus::Read);
  // Entry(kSochi, 6) has DealNo 7, so the file read back is the second write.
  EXPECT_EQ(read.Contents.Latest().DealNo, 7);
}

TEST_F(JournalFileTest, AFailedWriteKeepsTheOldJournal) {
  ASSERT_TRUE(WriteJournal(path_, TwoDeals()));
  const std::string before = ReadFile(path_);
  // The new file cannot be made: a folder stands in its place.
  fs::create_directory(fs::path(path_.string() + ".new"));
  Journal next = TwoDeals();
  next.Record(Entry(kSochi, 6));

  // With a folder in place of the .new file the write fails, and the journal keeps the bytes of
  // the first write.
  EXPECT_FALSE(WriteJournal(path_, next));
  EXPECT_EQ(ReadFile(path_), before);
}

// In a folder that refuses the new name the journal stays where it was, and
// the message says so instead of naming a file that does not exist.
TEST_F(JournalFileTest, AJournalThatCannotBeSetAsideIsToldSo) {
  const fs::path deep = FolderTooDeepToSetAside(folder_, path_.filename().string());
  const fs::path path = deep / path_.filename();
  // The first line is taken for a journal but the body cannot be parsed, so the status is Damaged,
  // not NotAJournal.
  WriteFile(path, "tarvelin-journal 1\nbroken\n");
  const JournalRead read = ReadJournal(path);
  ASSERT_EQ(read.Status, JournalStatus::Damaged);
  const fs::path aside = SetAsideFile(path);
  EXPECT_TRUE(aside.empty());
  EXPECT_TRUE(fs::exists(path));
  // With an empty set-aside path, every problem message says the file could not be set aside and
  // names no .damaged file.
  for (const JournalStatus status : {JournalStatus::Unreadable, JournalStatus::NotAJournal,
                                     JournalStatus::Newer, JournalStatus::Damaged}) {
    const std::string message = JournalProblemText(status, aside);
    EXPECT_NE(message.find("не удалось"), std::string::npos) << message;
    EXPECT_EQ(message.find(".damaged"), std::string::npos) << message;
  }
}

TEST_F(JournalFileTest, NoFileIsMissingNotDamaged) {
  // A missing file has a status of its own, so a first start is not treated as damage.
  EXPECT_EQ(ReadJournal(path_).Status, JournalStatus::Missing);
}

struct DamagedRow {
  const char* name;
  std::function<std::string(const std::string& good)> damage;
  JournalStatus expected;
};

class DamagedJournal : public JournalFileTest, public testing::WithParamInterface<DamagedRow> {};

TEST_P(DamagedJournal, IsRefusedAndSetAsideWithItsBytes) {
  const std::string bytes = GetParam().damage(JournalToText(TwoDeals()));
  WriteFile(path_, bytes);

  const JournalRead read = ReadJournal(path_);
  EXPECT_EQ(read.Status, GetParam().expected);
  // A refused journal gives no entries at all, not the part that could be read.
  EXPECT_TRUE(read.Contents.Entries.empty());

  const fs::path aside = SetAsideFile(path_);
  ASSERT_FALSE(aside.empty());
  // Setting aside moves the file, which frees the journal's own name for a new game. The moved
  // file keeps its bytes exactly.
  EXPECT_FALSE(fs::exists(path_));
  EXPECT_EQ(ReadFile(aside), bytes);
  const std::string message = JournalProblemText(read.Status, aside);
  EXPECT_NE(message.find(aside.string()), std::string::npos) << message;
  // The message names the moved file and speaks of a new game (новую игру).
  EXPECT_NE(message.find("новую игру"), std::string::npos) << message;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Changes a field and writes the checksum the new text would have, as a
// program with a bug (or a hand with an editor and a calculator) might.
std::string WithValidChecksum(const std::string& text) {
  // Everything up to the last checksum line is hashed with JournalHash and a fresh checksum line
  // appended. Without such a line, rfind gives npos and the whole text is hashed.
  const std::size_t last = text.rfind("checksum ");
  const std::string body = text.substr(0, last);
  return body + "checksum " + JournalHash(body) + "\n";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedJournal,
    testing::Values(
        DamagedRow{"cut off in the middle",
                   [](const std::string& g) { return g.substr(0, g.size() / 2); },
                   JournalStatus::Damaged},
        DamagedRow{"cut off before the checksum's line end",
                   [](const std::string& g) { return g.substr(0, g.size() - 1); },
                   JournalStatus::Damaged},
        DamagedRow{"one byte changed",
                   [](const std::string& g) { return Replace(g, "totals 0", "totals 1"); },
                   JournalStatus::Damaged},
        DamagedRow{"an impossible dealer with a fitting checksum",
                   [](const std::string& g) {
                     // Only the first dealer 2 is replaced, and a fitting checksum does not save
                     // the journal: dealer 3 still makes it Damaged.
                     return WithValidChecksum(Replace(g, "dealer 2", "dealer 3"));
                   },
                   JournalStatus::Damaged},
        DamagedRow{"a history too short with a fitting checksum",
                   [](const std::string& g) {
                     // Dropping one zero leaves the history one value shorter than the entry's
                     // deal number calls for, which is refused even with a fitting checksum.
                     return WithValidChecksum(Replace(g, "history 0 0 0 ", "history 0 0 "));
                   },
                   JournalStatus::Damaged},
        DamagedRow{"a conventions line the program never writes",
                   [](const std::string& g) {
                     return WithValidChecksum(Replace(g, "conventions 20;", "conventions 020;"));
                   },
                   JournalStatus::Damaged},
        DamagedRow{"from a newer version",
                   [](const std::string& g) {
                     // The checksum is left as it was, yet the status is Newer: a higher version
                     // number is reported as such rather than as damage.
                     return Replace(g, "tarvelin-journal " + std::to_string(kJournalVersion),
                                    "tarvelin-journal " + std::to_string(kJournalVersion + 1));
                   },
                   JournalStatus::Newer},
        DamagedRow{"dealt cards that are no cards, with a fitting checksum",
                   [](const std::string& g) {
                     return WithValidChecksum(Replace(g, "\nend\n", "\ndealt 7x\nend\n"));
                   },
                   JournalStatus::Damaged},
        DamagedRow{"a record line that is not the last, with a fitting checksum",
                   [](const std::string& g) {
                     // A record line placed before an entry rather than at the end is refused.
                     return WithValidChecksum(Replace(g, "entry\n", "record x\nentry\n"));
                   },
                   JournalStatus::Damaged},
        DamagedRow{"not a journal at all",
                   [](const std::string&) { return std::string("\x89PNG\r\n\x1a\n", 8); },
                   JournalStatus::NotAJournal},
        DamagedRow{"empty", [](const std::string&) { return std::string(); },
                   JournalStatus::NotAJournal}),
    RowName<DamagedRow>);

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search goes on after the inserted text, so a replacement that contains from is not
  // replaced again and the loop ends.
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

struct ConventionsRow {
  const char* name;
  const char* line;  // put in both entries, with a fitting checksum
  JournalStatus expected;
};

class JournalConventions : public JournalFileTest,
                           public testing::WithParamInterface<ConventionsRow> {};

// A value no field can have would change the rules of the continued game.
TEST_P(JournalConventions, AnUnplayableLineIsDamaged) {
  const std::string standard = "conventions " + ConventionsToText(Standard(kSochi)) + "\n";
  const std::string good = JournalToText(TwoDeals());
  ASSERT_NE(good.find(standard), std::string::npos);
  const std::string changed = "conventions " + std::string(GetParam().line) + "\n";
  WriteFile(path_, WithValidChecksum(ReplaceAll(good, standard, changed)));

  EXPECT_EQ(ReadJournal(path_).Status, GetParam().expected);
}

// A pool of 0 is refused just like a field past its last value, while other playable rules, here
// pool 10 with the Ленинградка fields, still read.
INSTANTIATE_TEST_SUITE_P(
    Fields, JournalConventions,
    testing::Values(
        ConventionsRow{"other playable rules", "10;11101110112", JournalStatus::Read},
        ConventionsRow{"a fourth variant", "20;31100100112", JournalStatus::Damaged},
        ConventionsRow{"an unknown all-pass progression", "20;09100100112", JournalStatus::Damaged},
        ConventionsRow{"a third pass exit", "20;01300100112", JournalStatus::Damaged},
        ConventionsRow{"a third pass deal", "20;01130100112", JournalStatus::Damaged},
        ConventionsRow{"a third whist", "20;01100120112", JournalStatus::Damaged},
        ConventionsRow{"an unknown hill", "20;01100100152", JournalStatus::Damaged},
        ConventionsRow{"a fourth consolation", "20;01100100113", JournalStatus::Damaged},
        ConventionsRow{"no pool", "0;01100100112", JournalStatus::Damaged}),
    RowName<ConventionsRow>);

TEST_F(JournalFileTest, EveryConventionsFieldRefusesItsFirstInvalidValue) {
  const std::string standard = "conventions " + ConventionsToText(Standard(kSochi)) + "\n";
  const std::string good = JournalToText(TwoDeals());
  ASSERT_NE(good.find(standard), std::string::npos);
  for (const ConventionEdge& edge : kConventionEdges) {
    for (const bool valid : {true, false}) {
      const std::string line = valid ? edge.lastValid : edge.firstInvalid;
      // Each edge line from kConventionEdges goes into both entries with a fitting checksum, so
      // only the one field value decides between Read and Damaged.
      WriteFile(path_, WithValidChecksum(ReplaceAll(good, standard, "conventions " + line + "\n")));
      EXPECT_EQ(ReadJournal(path_).Status, valid ? JournalStatus::Read : JournalStatus::Damaged)
          << edge.field << " " << line;
    }
  }
}

TEST_F(JournalFileTest, AFolderInPlaceOfTheFileIsUnreadable) {
  fs::create_directory(path_);
  // A folder at the journal path exists but cannot be read as a file, which is Unreadable rather
  // than Missing.
  EXPECT_EQ(ReadJournal(path_).Status, JournalStatus::Unreadable);
}

TEST_F(JournalFileTest, SettingAsideNeverOverwritesAnEarlierOne) {
  WriteFile(path_, "first");
  const fs::path first = SetAsideFile(path_);
  WriteFile(path_, "second");
  const fs::path second = SetAsideFile(path_);
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  // The second setting aside takes a different name, so the first damaged copy keeps its bytes.
  EXPECT_NE(first, second);
  EXPECT_EQ(ReadFile(first), "first");
  EXPECT_EQ(ReadFile(second), "second");
}

// What a continued game needs beyond the sheet: the cards of a deal cut off
// and the record of the deals before it.
TEST(JournalDealtAndRecord, ComeBackAsWritten) {
  Journal journal;
  JournalEntry older = Entry(kSochi, 4);
  older.Dealt = "7181|E2D3|9A";
  JournalEntry newer = Entry(kSochi, 5);
  newer.Dealt = "C3C4|8e";
  journal.Record(older);
  journal.Record(newer);
  // RecordText belongs to the journal as a whole, not to one entry.
  journal.RecordText = "Тарвелин: запись игры 1\nhost\tАндрей 100%\n\ndeal\t1\n";

  const JournalRead read = ParseJournal(JournalToText(journal));

  ASSERT_EQ(read.Status, JournalStatus::Read);
  ASSERT_EQ(read.Contents.Entries.size(), 2u);
  EXPECT_TRUE(read.Contents.Entries[0] == older);
  EXPECT_TRUE(read.Contents.Entries[1] == newer);
  EXPECT_EQ(read.Contents.RecordText, journal.RecordText);
  // The cards are no part of the state both sides compare.
  JournalEntry undealt = newer;
  undealt.Dealt.clear();
  // Clearing Dealt leaves the digest unchanged, so two sides holding different cut-off cards still
  // agree.
  EXPECT_EQ(JournalDigest(undealt), JournalDigest(newer));
}

// A journal an earlier version wrote has neither; it is read as it was.
TEST(JournalDealtAndRecord, AVersionOneJournalStillReads) {
  Journal journal;
  journal.Record(Entry(kSochi, 4));
  std::string text = JournalToText(journal);
  // Rewriting the version line to 1 and recomputing the checksum gives a journal as version 1
  // wrote it. It reads with its entry and an empty RecordText.
  text = Replace(text, "tarvelin-journal " + std::to_string(kJournalVersion), "tarvelin-journal 1");
  text = WithValidChecksum(text);

  const JournalRead read = ParseJournal(text);

  ASSERT_EQ(read.Status, JournalStatus::Read);
  EXPECT_TRUE(read.Contents.Latest() == Entry(kSochi, 4));
  EXPECT_TRUE(read.Contents.RecordText.empty());
}

// Every game its own file: the journals of one role are listed, the most
// recently written first, and nothing else of the folder is taken for one.
TEST_F(JournalFileTest, TheJournalsOfOneRoleAreListedNewestFirst) {
  const fs::path older = JournalPath(folder_, true, "00000000000000aa");
  const fs::path newer = JournalPath(folder_, true, "00000000000000bb");
  const fs::path earlierVersion = folder_ / "journal-host";
  const fs::path joiner = JournalPath(folder_, false, "00000000000000aa");
  for (const fs::path& path : {older, newer, earlierVersion, joiner})
    WriteFile(path, "x");
  // None of these is a journal: names with a .new, .lock or .damaged suffix, an id shorter than
  // sixteen characters or in capitals, and an unrelated name.
  for (const char* other : {"journal-host-00000000000000aa.new", "journal-host-00000000000000aa.lock",
                            "journal-host-00000000000000aa.damaged", "journal-host-0000",
                            "journal-host-00000000000000AA", "records"})
    WriteFile(folder_ / other, "x");
  const auto now = fs::file_time_type::clock::now();
  // Write times three, two and one hour back fix the expected order, whatever the order of
  // creation.
  fs::last_write_time(earlierVersion, now - std::chrono::hours(3));
  fs::last_write_time(older, now - std::chrono::hours(2));
  fs::last_write_time(newer, now - std::chrono::hours(1));

  // The host list holds both game files and the file named journal-host without an id, newest
  // first. The joiner's file is listed only for the joiner role.
  EXPECT_EQ(JournalFiles(folder_, true), (std::vector<fs::path>{newer, older, earlierVersion}));
  EXPECT_EQ(JournalFiles(folder_, false), std::vector<fs::path>{joiner});
  // A folder that does not exist gives an empty list.
  EXPECT_TRUE(JournalFiles(folder_ / "none", true).empty());
}

}  // namespace
}  // namespace tarvelin
