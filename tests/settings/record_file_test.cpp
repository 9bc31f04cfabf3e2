// The kept records of finished games: written and read back whole, the
// newest fifty kept, a damaged file set aside and never shown.

#include "settings/record_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "game/record_text.h"
#include "settings/deep_folder.h"
#include "strategy/known_deals.h"

namespace tarvelin {
namespace {

using namespace known_deals;

// A scratch folder per test, under the system temp folder and named by process id and test name,
// so concurrent runs and separate tests never share files. It is emptied on construction and on
// destruction, but never created here: KeepRecord or the test itself makes it.
class TempFolder {
 public:
  TempFolder() {
    path_ = std::filesystem::temp_directory_path() /
            ("tarvelin-records-" + std::to_string(::getpid()) + "-" +
             testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears whatever an earlier run with the same process id and test name left, which would
    // otherwise change the file counts the tests assert.
    std::filesystem::remove_all(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Builds a three-deal game: a misere, a deal with plays and takes, and an all-pass deal. The host
// name holds a tab, which the written text cannot keep as is.
GameRecord SampleGame() {
  GameRecord game;
  game.HostName = "Анна\tс табуляцией";
  game.JoinerName = "Борис";
  game.Variacy = 2;
  DealRecord misere = CatchableMisere();
  PlayCards(misere, "9S 8S JC");
  Settle(misere, 0);
  misere.HostPoints = 10;
  game.Deals.push_back(misere);
  DealRecord six = HostsGame(4);
  six.Number = 2;
  PlayCards(six, "10D JD AD  AS 9C 8H");
  six.Takes = {0, 9, 1};
  six.HostPoints = -4;
  game.Deals.push_back(six);
  // An all-pass deal keeps no discard.
  DealRecord allPass = HostsGame(4);
  allPass.Number = 3;
  allPass.Contract = kPass;
  // The all-pass deal is built with DeclarerNo -1, no whisting, no discard and only pass bids.
  allPass.DeclarerNo = -1;
  allPass.Whisting = false;
  allPass.Discard = {};
  allPass.Bids = {{2, kPass}, {1, kPass}};
  allPass.Takes = {0, 4, 6};
  game.Deals.push_back(allPass);
  return game;
}

// A round trip through RecordToText and RecordFromText must keep every deal field. The only
// expected change is the tab in the host name coming back as a blank.
TEST(RecordFile, ReadsBackWhatItWrote) {
  const GameRecord game = SampleGame();
  const std::optional<GameRecord> back = RecordFromText(RecordToText(game));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->HostName, "Анна с табуляцией");  // a tab would split the line
  EXPECT_EQ(back->JoinerName, game.JoinerName);
  EXPECT_EQ(back->Variacy, 2);
  ASSERT_EQ(back->Deals.size(), 3u);
  // This copy takes the read-back host name, so texts built from the whole game can be compared
  // without tripping over the tab.
  GameRecord named = game;
  named.HostName = back->HostName;
  // Everything of the deals comes back: their texts and verdicts read the same.
  for (std::size_t i = 0; i < 3; ++i) {
    const DealRecord& a = game.Deals[i];
    const DealRecord& b = back->Deals[i];
    EXPECT_EQ(b.Contract, a.Contract);
    EXPECT_EQ(b.Dealt, a.Dealt);
    EXPECT_EQ(b.Talon, a.Talon);
    EXPECT_EQ(b.Discard, a.Discard);
    EXPECT_EQ(b.Takes, a.Takes);
    EXPECT_EQ(b.Settled, a.Settled);
    EXPECT_EQ(b.HostPoints, a.HostPoints);
    EXPECT_EQ(BiddingText(*back, b), BiddingText(named, a));
    ASSERT_EQ(b.Plays.size(), a.Plays.size());
    for (std::size_t p = 0; p < a.Plays.size(); ++p) {
      EXPECT_EQ(b.Plays[p].PlayerNo, a.Plays[p].PlayerNo);
      EXPECT_EQ(b.Plays[p].Played, a.Plays[p].Played);
    }
    EXPECT_EQ(DealSummary(*back, b), DealSummary(named, a));
  }
}

// Each row spoils the written text in one way, and RecordFromText must refuse every spoiled text.
TEST(RecordFile, RefusesWhatItDidNotWrite) {
  const std::string good = RecordToText(SampleGame());
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"Not a record", "hello\n"},
      {"Card off the pack", "15-1"},
      {"Unknown line", "weather\tfine"},
      {"Dealer none", "deal\t3\t0"},
      {"Too many plays", "plays\t"},
  };
  for (const auto& [name, spoil] : rows) {
    std::string text = good;
    if (name == "Not a record") {
      text = spoil;
    } else if (name == "Card off the pack") {
      // Replaces the first "14-1" of the written text with "15-1", so this row relies on the
      // sample game's text containing "14-1".
      text.replace(text.find("14-1"), 4, spoil);
    } else if (name == "Dealer none") {
      // Appends a complete deal line instead of the row's short spoil value, so the refusal comes
      // from the line's values, which the row names as having no dealer.
      text += "deal\t3\t0\t-1\t-1\t0\t0\t0\t0\t0\t0\n";
    } else if (name == "Too many plays") {
      std::string plays = "plays\t";
      // A plays line with 31 entries, which the row expects to be more than a record may hold.
      for (int i = 0; i < 31; ++i)
        plays += "1:7-1 ";
      text += plays + "\n";
    } else {
      text += spoil + "\n";
    }
    EXPECT_FALSE(RecordFromText(text).has_value()) << name;
  }
}

// Writes kKeptGames+3 records one minute apart, starting at 1'800'000'000, then one more record.
TEST(RecordFile, KeepsTheNewestFifty) {
  TempFolder folder;
  const GameRecord game = SampleGame();
  const std::time_t start = 1'800'000'000;
  for (int i = 0; i < kKeptGames + 3; ++i)
    ASSERT_TRUE(KeepRecord(game, folder.Path(), start + 60 * i));
  // Two games ending in the same second are both kept.
  const std::vector<std::filesystem::path> before = KeptRecords(folder.Path());
  // Here i = kKeptGames+2 repeats the time of the loop's last record, so two records share one
  // second. The new record must get a name of its own and still be listed first.
  ASSERT_TRUE(KeepRecord(game, folder.Path(), start + 60 * (kKeptGames + 2)));
  const std::vector<std::filesystem::path> kept = KeptRecords(folder.Path());
  ASSERT_EQ(kept.size(), static_cast<std::size_t>(kKeptGames));
  // KeptRecords lists newest first: the newest entry is the one just written, and the next is what
  // was newest before.
  EXPECT_EQ(std::find(before.begin(), before.end(), kept[0]), before.end()) << kept[0];
  EXPECT_EQ(kept[1], before[0]);
  // Every file left has the .record extension, so no temporary file outlives a write.
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    EXPECT_EQ(entry.path().extension(), ".record") << entry.path();  // no half-written file
  const LoadedRecord newest = LoadRecord(kept[0]);
  ASSERT_TRUE(newest.record.has_value());
  EXPECT_EQ(newest.record->Deals.size(), 3u);
}

// What the folder holds when the next game ends: records whose names sort
// after the new one's, because the clock was set back or they were copied
// from elsewhere (named by the time alone, as older versions did).
struct LaterNamesRow {
  const char* name;
  // Fills the folder before the new record is kept, with files whose names sort after the new
  // one's.
  void (*fill)(const std::filesystem::path& folder, const GameRecord& game);
};

const LaterNamesRow kLaterNamesRows[] = {
    {"the clock set back a day",
     [](const std::filesystem::path& folder, const GameRecord& game) {
       // 1'800'086'400 is 1'800'000'000 plus 86'400 seconds, so every filled record is at least a
       // day later than the new game's time.
       for (int i = 0; i < kKeptGames; ++i)
         ASSERT_TRUE(KeepRecord(game, folder, 1'800'086'400 + 60 * i));
     }},
    {"records copied from a computer whose clock runs ahead",
     [](const std::filesystem::path& folder, const GameRecord& game) {
       std::filesystem::create_directories(folder);
       for (int i = 0; i < kKeptGames + 5; ++i) {
         // Two-digit seconds keep the names in order. There are kKeptGames+5 files, more than are
         // kept, all dated far beyond the new record's time.
         const std::string second = (i < 10 ? "0" : "") + std::to_string(i);
         std::ofstream(folder / ("2099-01-01_00-" + second + "-00.record"), std::ios::binary)
             << RecordToText(game);
       }
     }},
};

TEST(RecordFile, TheRecordJustWrittenIsNeverPruned) {
  for (const LaterNamesRow& row : kLaterNamesRows) {
    SCOPED_TRACE(row.name);
    TempFolder folder;
    GameRecord game = SampleGame();
    row.fill(folder.Path(), game);
    const std::vector<std::filesystem::path> before = KeptRecords(folder.Path());
    game.HostName = "Новая";
    // The new record's time, 1'800'000'000, sorts before every filled name. It must still be
    // listed first and survive the pruning, while the last entry of the earlier list is removed.
    ASSERT_TRUE(KeepRecord(game, folder.Path(), 1'800'000'000));

    const std::vector<std::filesystem::path> kept = KeptRecords(folder.Path());
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(kKeptGames));
    EXPECT_EQ(std::find(before.begin(), before.end(), kept[0]), before.end()) << kept[0];
    const LoadedRecord newest = LoadRecord(kept[0]);
    ASSERT_TRUE(newest.record.has_value()) << newest.problem;
    EXPECT_EQ(newest.record->HostName, "Новая");
    // The oldest of the others made room.
    EXPECT_EQ(kept[1], before[0]);
    EXPECT_FALSE(std::filesystem::exists(before.back()));
  }
}

// Files beyond the newest fifty (left when they could not be removed) are
// never read: a folder of many large records opens as fast as one of fifty.
TEST(RecordFile, ListsOnlyTheNewestFifty) {
  // The five files added below have names that sort before every kept record and contents that are
  // no record, so listing or reading them would show.
  TempFolder folder;
  for (int i = 0; i < kKeptGames; ++i)
    ASSERT_TRUE(KeepRecord(SampleGame(), folder.Path(), 1'800'000'000 + 60 * i));
  std::vector<std::filesystem::path> older;
  for (int i = 0; i < 5; ++i) {
    older.push_back(folder.Path() / ("2020-01-01_00-00-0" + std::to_string(i) + ".record"));
    std::ofstream(older.back(), std::ios::binary) << "not read";
  }
  const std::vector<std::filesystem::path> kept = KeptRecords(folder.Path());
  ASSERT_EQ(kept.size(), static_cast<std::size_t>(kKeptGames));
  for (const std::filesystem::path& file : older)
    EXPECT_EQ(std::find(kept.begin(), kept.end(), file), kept.end()) << file;
}

TEST(RecordFile, SetsADamagedFileAside) {
  TempFolder folder;
  ASSERT_TRUE(KeepRecord(SampleGame(), folder.Path(), 1'800'000'000));
  const std::filesystem::path file = KeptRecords(folder.Path()).at(0);
  // The first line has the record's own heading form, so the damage lies past the first line.
  // Loading must return no record, give a problem message, rename the file with ".damaged", and
  // drop it from the listing.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "Тарвелин: запись игры 1\ndeal\tx\n";
  const LoadedRecord loaded = LoadRecord(file);
  EXPECT_FALSE(loaded.record.has_value());
  EXPECT_NE(loaded.problem.find("повреждена"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_TRUE(std::filesystem::exists(file.string() + ".damaged"));
  EXPECT_TRUE(KeptRecords(folder.Path()).empty());
}

// A second damaged record of the same name never replaces the one set aside
// before it.
TEST(RecordFile, SettingAsideKeepsAnEarlierDamagedFile) {
  // A ".damaged" file already exists, so the new damaged file must go to ".damaged-2", and the
  // message must name that path.
  TempFolder folder;
  ASSERT_TRUE(KeepRecord(SampleGame(), folder.Path(), 1'800'000'000));
  const std::filesystem::path file = KeptRecords(folder.Path()).at(0);
  std::ofstream(file.string() + ".damaged", std::ios::binary) << "earlier";
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "broken";
  const LoadedRecord loaded = LoadRecord(file);
  EXPECT_FALSE(loaded.record.has_value());
  EXPECT_NE(loaded.problem.find(file.string() + ".damaged-2"), std::string::npos);
  std::ifstream earlier(file.string() + ".damaged", std::ios::binary);
  std::string kept;
  std::getline(earlier, kept);
  EXPECT_EQ(kept, "earlier");
  EXPECT_TRUE(std::filesystem::exists(file.string() + ".damaged-2"));
}

// Where the folder refuses the new name, the message says the file stays
// and names no file that does not exist.
TEST(RecordFile, ADamagedRecordThatCannotBeSetAsideIsToldSo) {
  TempFolder folder;
  // The folder is made too deep for the longer set-aside name. The message must still give the
  // record's date from the file name, reordered as day.month.year with hours and minutes and
  // without seconds, and must name no ".damaged" file.
  const std::string name = "2026-12-13_07-45-10.1.record";
  const std::filesystem::path deep = FolderTooDeepToSetAside(folder.Path(), name);
  std::ofstream(deep / name, std::ios::binary) << "broken";
  const LoadedRecord loaded = LoadRecord(deep / name);
  EXPECT_FALSE(loaded.record.has_value());
  EXPECT_NE(loaded.problem.find("13.12.2026 07:45"), std::string::npos) << loaded.problem;
  EXPECT_NE(loaded.problem.find("не удалось"), std::string::npos) << loaded.problem;
  EXPECT_EQ(loaded.problem.find(".damaged"), std::string::npos) << loaded.problem;
  EXPECT_TRUE(std::filesystem::exists(deep / name));
}

TEST(RecordFile, FolderFollowsXdgDataHome) {
  const char* saved = std::getenv("XDG_DATA_HOME");
  // The value is copied before setenv, which may invalidate the pointer getenv returned. It is
  // restored at the end so later tests see the original environment.
  const std::string before = saved ? saved : "";
  ::setenv("XDG_DATA_HOME", "/somewhere/data", 1);
  // An absolute XDG_DATA_HOME gets tarvelin/records appended. A relative one falls back to a
  // folder under .local/share.
  EXPECT_EQ(DefaultRecordsFolder(), std::filesystem::path("/somewhere/data/tarvelin/records"));
  ::setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored
  EXPECT_NE(DefaultRecordsFolder().string().find(".local/share/tarvelin/records"), std::string::npos);
  if (saved) {
    ::setenv("XDG_DATA_HOME", before.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
}

}  // namespace
}  // namespace tarvelin
