// The file of game summaries: each game one checked line, a damaged line
// costing only itself, appends that never spoil the lines before them.

#include "settings/summary_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tarvelin {
namespace {

namespace fs = std::filesystem;
using Declarer = SummaryDeal::Declarer;

// whisting is set whenever there is a declarer, so a deal made here has a declarer without whist
// only if the field is changed afterwards.
SummaryDeal Deal(int number, float contract, Declarer declarer, int declarerTricks, int myTricks,
                 int points, std::optional<int> given) {
  SummaryDeal d;
  d.number = number;
  d.contract = contract;
  d.declarer = declarer;
  d.whisting = declarer != Declarer::None;
  d.declarerTricks = declarerTricks;
  d.myTricks = myTricks;
  d.pointsAfter = points;
  d.given = given;
  return d;
}

GameSummary Game(std::time_t ended, const std::string& opponent, int points) {
  GameSummary g;
  g.ended = ended;
  g.variant = 2;
  g.pool = 20;
  g.over = true;
  g.myName = "Анна";
  g.opponentName = opponent;
  g.finalPoints = points;
  // The four deals cover a played contract, a pass, a misère and a last deal whose points equal
  // the game's final points. Their given field is 0, absent, 2 and absent, so both a value and its
  // absence round-trip.
  g.deals = {Deal(1, 7, Declarer::Me, 7, 7, 40, 0), Deal(2, kPass, Declarer::None, 0, 3, 12, {}),
             Deal(3, kMisere, Declarer::Opponent, 1, 9, -10, 2),
             Deal(4, 24, Declarer::Opponent, 10, 0, points, std::nullopt)};
  return g;
}

// SummaryToLine returns no line end, and the file's line end is a single LF, which this adds.
std::string LineOf(const GameSummary& g) { return SummaryToLine(g) + "\n"; }

class SummaryFolder : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tarvelin-summary-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    file_ = folder_ / "games-summary";
  }
  // Unlike the other fixtures, this cleanup throws if the folder cannot be removed.
  void TearDown() override { fs::remove_all(folder_); }
  void Write(const std::string& bytes) { std::ofstream(file_, std::ios::binary) << bytes; }
  std::string Bytes() const {
    std::ifstream in(file_, std::ios::binary);
    // The whole file is read in binary mode, so the tests can compare its exact bytes.
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path folder_;
  fs::path file_;
};

TEST(SummaryLine, ComesBackAsItWasWritten) {
  GameSummary g = Game(1797000000, "Борис", -37);
  // Changing againstComputer, over and withoutThree from their defaults shows that these fields
  // are written and read back too.
  g.againstComputer = true;
  g.over = false;
  g.deals[0].withoutThree = true;
  const std::optional<GameSummary> back = SummaryFromLine(SummaryToLine(g));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, g);
  // No deal at all is a summary too (a game left in its first deal has none
  // to keep, but the line must read).
  g.deals.clear();
  EXPECT_EQ(SummaryFromLine(SummaryToLine(g)), g);
}

TEST(SummaryLine, NamesStayInTheirField) {
  GameSummary g = Game(1797000000, "Бо\tрис\nЗ", 5);
  g.myName = std::string(300, 'x');
  const std::string line = SummaryToLine(g);
  // Control characters in a name must never break the summary onto a second line.
  EXPECT_EQ(line.find('\n'), std::string::npos);
  const std::optional<GameSummary> back = SummaryFromLine(line);
  ASSERT_TRUE(back.has_value());
  // Each tab and each newline in the name becomes one space.
  EXPECT_EQ(back->opponentName, "Бо рис З");
  // A 300-byte name is cut to 128 bytes, while the deals are unaffected.
  EXPECT_EQ(back->myName, std::string(128, 'x'));
  EXPECT_EQ(back->deals, g.deals);
}

// A line changed anywhere, or one that says what no game can, is refused.
TEST(SummaryLine, RefusesWhatWasChanged) {
  const std::string good = SummaryToLine(Game(1797000000, "Борис", 5));
  // The final points lie between two tabs, so this finds the field that holds 5.
  const std::size_t points = good.find("\t5\t");
  ASSERT_NE(points, std::string::npos);
  std::string changed = good;
  // Adding one skips the leading tab. The digit becomes 6 while the checksum stays that of the old
  // line, so the line must be refused.
  changed[points + 1] = '6';
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"points changed", changed},
      {"cut short", good.substr(0, good.size() - 3)},
      {"empty", ""},
      {"another file's line", "Тарвелин: запись игры 1"},
      {"checksum only", good.substr(good.rfind('\t') + 1)},
  };
  for (const auto& [name, line] : rows)
    EXPECT_FALSE(SummaryFromLine(line).has_value()) << name;
  EXPECT_TRUE(SummaryFromLine(good).has_value());
}

TEST_F(SummaryFolder, SkipsDamagedLinesAndKeepsTheRest) {
  const std::string first = LineOf(Game(1797000000, "Борис", 5));
  std::string second = LineOf(Game(1797000100, "Вера", -8));
  // Flipping between x and y guarantees that byte 40 really changes, whatever it held.
  second[40] = second[40] == 'x' ? 'y' : 'x';
  const std::string third = LineOf(Game(1797000200, "Глеб", 12));
  const std::string huge(kMaxSummaryLine + 10, 'z');
  // The changed line, the junk line and the overlong line count as damaged, 3 in all. The empty
  // line after the overlong one is not counted.
  Write(first + second + "мусор\n" + huge + "\n\n" + third);
  const SummaryRead read = ReadSummaries(file_);
  ASSERT_EQ(read.games.size(), 2u);
  EXPECT_EQ(read.games[0].opponentName, "Борис");
  EXPECT_EQ(read.games[1].opponentName, "Глеб");
  EXPECT_EQ(read.damagedLines, 3);
  EXPECT_FALSE(read.unreadable);
  // The problem text carries the count of damaged lines.
  EXPECT_NE(SummaryProblemText(read).find("3"), std::string::npos);
  // The file itself is never touched by reading.
  EXPECT_EQ(Bytes(), first + second + "мусор\n" + huge + "\n\n" + third);
}

TEST_F(SummaryFolder, AppendsWholeLinesAfterACutOne) {
  ASSERT_TRUE(AppendSummary(file_, Game(1797000000, "Борис", 5)));
  // A crash left half a line without its end.
  const std::string cut = LineOf(Game(1797000100, "Вера", 1)).substr(0, 50);
  // The fragment of 50 bytes is left without its LF, as a crash would leave it.
  std::ofstream(file_, std::ios::binary | std::ios::app) << cut;
  ASSERT_TRUE(AppendSummary(file_, Game(1797000200, "Глеб", 12)));
  const SummaryRead read = ReadSummaries(file_);
  ASSERT_EQ(read.games.size(), 2u);
  EXPECT_EQ(read.games[0], Game(1797000000, "Борис", 5));
  EXPECT_EQ(read.games[1], Game(1797000200, "Глеб", 12));
  // The append did not glue the new game onto the fragment: the fragment costs one damaged line,
  // and both whole games read.
  EXPECT_EQ(read.damagedLines, 1);
}

TEST_F(SummaryFolder, ReadsOnFromWhereItStopped) {
  ASSERT_TRUE(AppendSummary(file_, Game(1797000000, "Борис", 5)));
  const SummaryRead first = ReadSummaries(file_);
  ASSERT_EQ(first.games.size(), 1u);
  // end is the byte offset just past the last complete line, and here that is the whole file.
  EXPECT_EQ(first.end, fs::file_size(file_));

  // A line being written, not yet ended, waits for the next read.
  const std::string next = LineOf(Game(1797000100, "Вера", 1));
  std::ofstream(file_, std::ios::binary | std::ios::app) << next.substr(0, 30);
  // The 30 bytes without an LF are neither a game nor damage, and end stays put so the next read
  // starts at them again.
  const SummaryRead partial = ReadSummaries(file_, first.end);
  EXPECT_TRUE(partial.games.empty());
  EXPECT_EQ(partial.damagedLines, 0);
  EXPECT_EQ(partial.end, first.end);

  std::ofstream(file_, std::ios::binary | std::ios::app) << next.substr(30);
  // Reading from the earlier end picks up the now completed line alone.
  const SummaryRead rest = ReadSummaries(file_, partial.end);
  ASSERT_EQ(rest.games.size(), 1u);
  EXPECT_EQ(rest.games[0].opponentName, "Вера");
  EXPECT_EQ(rest.end, fs::file_size(file_));
}

TEST_F(SummaryFolder, MissingFileIsNoGames) {
  const SummaryRead read = ReadSummaries(file_);
  EXPECT_TRUE(read.games.empty());
  // A missing file is not unreadable, and it gives no problem text.
  EXPECT_FALSE(read.unreadable);
  EXPECT_EQ(SummaryProblemText(read), "");
}

// Only a regular file is read or written: a folder, a link or a pipe in its
// place is left alone and the player is told.
TEST_F(SummaryFolder, ReadsAndWritesOnlyARegularFile) {
  const fs::path real = folder_ / "real";
  std::ofstream(real, std::ios::binary) << LineOf(Game(1797000000, "Борис", 5));
  const std::vector<std::pair<std::string, std::function<void()>>> rows = {
      {"folder", [&] { fs::create_directory(file_); }},
      {"link", [&] { fs::create_symlink(real, file_); }},
      {"pipe", [&] { ASSERT_EQ(mkfifo(file_.c_str(), 0600), 0); }},
  };
  for (const auto& [name, make] : rows) {
    // Each kind is made under the summary name in turn and removed after its checks.
    make();
    const SummaryRead read = ReadSummaries(file_);
    EXPECT_TRUE(read.unreadable) << name;
    EXPECT_TRUE(read.games.empty()) << name;
    EXPECT_NE(SummaryProblemText(read), "") << name;
    // Appending through the link, the folder or the pipe is refused too.
    EXPECT_FALSE(AppendSummary(file_, Game(1797000100, "Вера", 1))) << name;
    fs::remove(file_);
  }
  // The link's target is still intact with its one game, so the refused append did not write
  // through the link.
  EXPECT_EQ(ReadSummaries(real).games.size(), 1u);
}

// Games of another number of players are counted apart, never as damage.
TEST_F(SummaryFolder, KeepsOtherGamesApart) {
  GameSummary three = Game(1797000000, "Борис", 5);
  // players is changed only on this summary, so the other line stays a normal game.
  three.players = 3;
  Write(LineOf(three) + LineOf(Game(1797000100, "Вера", 1)));
  const SummaryRead read = ReadSummaries(file_);
  ASSERT_EQ(read.games.size(), 1u);
  // The three-player line is counted in otherGames, not in games and not as damage.
  EXPECT_EQ(read.otherGames, 1);
  EXPECT_EQ(read.damagedLines, 0);
}

}  // namespace
}  // namespace tarvelin
