/*
 * Tests the plain-text settings files: the conventions line, the user line and the window place.
 * It covers their defaults, how the first line is parsed, how saves write and fail, how a file
 * that is not a usable settings file is renamed aside, and where the default folder lies. Loaders
 * fill an out value and return a problem text that is empty when there is nothing to tell, while
 * savers return whether they succeeded. Each test gets a fresh mkdtemp folder from
 * SettingsFolderTest, and the table-driven suites name their cases from each row through RowName.
 */
#include "settings/settings_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "settings/deep_folder.h"
#include "settings/row_name.h"

namespace tarvelin {
namespace {

namespace fs = std::filesystem;

// The value a missing or empty-bytes conventions file gives, as the tests below expect.
constexpr Conventions kSochi{20, 0, 1, 1, 0, 0, 1, 0, 0, 1, 1, 2};
// What the line "20;11101110112" parses to, as the "one line" row shows.
constexpr Conventions kLeningrad{20, 1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 2};
// What a file whose first line is empty gives, unlike a file of zero bytes, which gives kSochi.
constexpr Conventions kAllZero{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// Every field set to 7, so that any field a loader fails to overwrite shows up as a mismatch.
constexpr Conventions kScrambled{7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
// The record a missing or zero-byte user file gives: empty name and host, with the role flag set.
const UserRecord kNoUser{"", "", true};

// Every test gets a folder of its own, removed afterwards.
class SettingsFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tarvelin-settings-XXXXXX").string();
    // On failure mkdtemp returns null, and the fatal assert ends SetUp before folder_ is set.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }

  void TearDown() override {
    std::error_code ignored;
    // The error code keeps a failed cleanup from throwing out of TearDown.
    fs::remove_all(folder_, ignored);
  }

  void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    ASSERT_TRUE(out.good()) << path;
  }

  static std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Binary mode keeps CR and LF bytes as written, which the line-end tests compare exactly.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // A folder that cannot be created: its parent is a regular file. Unlike
  // permission bits this holds for root too.
  fs::path UnwritableFolder() {
    WriteFile(folder_ / "plain-file", "x");
    // Creating this path must fail with "not a directory", because "plain-file" is a regular file.
    return folder_ / "plain-file" / "settings";
  }

  fs::path folder_;
};

TEST_F(SettingsFolderTest, MissingFilesGiveTheDefaults) {
  Conventions c = kScrambled;
  // The loader must overwrite every field even when there is no file, so the scrambled start turns
  // fully into the defaults.
  LoadConventions(c, folder_);
  EXPECT_EQ(c, kSochi);

  UserRecord user{"старое", "хост", false};
  LoadUser(user, folder_);
  EXPECT_EQ(user, kNoUser);
}

TEST_F(SettingsFolderTest, MissingFolderGivesTheDefaults) {
  Conventions c = kScrambled;
  LoadConventions(c, folder_ / "absent");
  EXPECT_EQ(c, kSochi);
}

TEST_F(SettingsFolderTest, AFolderInPlaceOfTheFileGivesTheDefaults) {
  // A directory under each file's name is treated like an absent file, and the loaders give the
  // defaults.
  fs::create_directory(folder_ / kConventionsFileName);
  fs::create_directory(folder_ / kUserFileName);
  Conventions c = kScrambled;
  LoadConventions(c, folder_);
  EXPECT_EQ(c, kSochi);
  UserRecord user{"старое", "хост", false};
  LoadUser(user, folder_);
  EXPECT_EQ(user, kNoUser);
}

struct ConventionsFileRow {
  const char* name;
  std::string bytes;
  Conventions expected;
};

// Only the first line counts, and it may end in CR LF, in CR alone or in LF alone. Zero bytes give
// the defaults, while an empty first line gives all zeros. The last row shows that a short line
// sets only the fields it has: "25;1" gives 25, then 1, then zeros for the remaining ten.
const ConventionsFileRow kConventionsFileRows[] = {
    {"zero bytes", "", kSochi},
    {"empty first line", "\r\n", kAllZero},
    {"empty first line ended by LF", "\n20;11101110112\r\n", kAllZero},
    {"empty first line ended by CR", "\r20;11101110112\r\n", kAllZero},
    {"one line", "20;11101110112\r\n", kLeningrad},
    {"no line end", "20;11101110112", kLeningrad},
    {"several lines", "20;11101110112\r\n25;01100100112\r\n", kLeningrad},
    {"line ended by CR alone", "20;11101110112\r25;0", kLeningrad},
    {"line ended by LF alone", "20;11101110112\n25;0", kLeningrad},
    {"short line before a second one",
     "25;1\r\n20;11101110112\r\n",
     {25, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
};

class ConventionsFileTest : public SettingsFolderTest,
                            public testing::WithParamInterface<ConventionsFileRow> {};

TEST_P(ConventionsFileTest, ReadsOnlyTheFirstLine) {
  WriteFile(folder_ / kConventionsFileName, GetParam().bytes);
  // The scrambled start proves that the loader sets every field from the line.
  Conventions c = kScrambled;
  LoadConventions(c, folder_);
  EXPECT_EQ(c, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ConventionsFileTest, testing::ValuesIn(kConventionsFileRows),
                         RowName<ConventionsFileRow>);

struct UserFileRow {
  const char* name;
  std::string bytes;
  UserRecord expected;
};

// Fields are split by ';'. Zero bytes give kNoUser with the role flag true, but an empty first
// line gives false. A CR ends the line wherever it stands, so after "CR right after the host" the
// role field is missing and reads as false.
const UserFileRow kUserFileRows[] = {
    {"zero bytes", "", kNoUser},
    {"empty first line", "\r\nИван;сервер;1\r\n", {"", "", false}},
    {"one line", "Иван;сервер;1\r\n", {"Иван", "сервер", true}},
    {"several lines", "Иван;сервер;0\r\nПётр;хост;1\r\n", {"Иван", "сервер", false}},
    {"CR ends the role", "Иван;сервер;1\r", {"Иван", "сервер", true}},
    {"CR right after the host", "Иван;сервер\r;1", {"Иван", "сервер", false}},
};

class UserFileTest : public SettingsFolderTest, public testing::WithParamInterface<UserFileRow> {};

TEST_P(UserFileTest, ReadsOnlyTheFirstLine) {
  WriteFile(folder_ / kUserFileName, GetParam().bytes);
  // Starting from the opposite of the expected role means a loader that left the flag alone would
  // fail.
  UserRecord user{"старое", "старый хост", !GetParam().expected.LastRoleHost};
  LoadUser(user, folder_);
  EXPECT_EQ(user, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, UserFileTest, testing::ValuesIn(kUserFileRows),
                         RowName<UserFileRow>);

TEST_F(SettingsFolderTest, SavesOneLineEndedByCrLf) {
  ASSERT_TRUE(SaveConventions(kLeningrad, folder_));
  ASSERT_TRUE(SaveUser({"Иван", "сервер", false}, folder_));
  EXPECT_EQ(ReadFile(folder_ / kConventionsFileName), "20;11101110112\r\n");
  // The role is written as 0 or 1, and the line ends in CR LF.
  EXPECT_EQ(ReadFile(folder_ / kUserFileName), "Иван;сервер;0\r\n");
}

TEST_F(SettingsFolderTest, SaveOverwritesALongerFile) {
  WriteFile(folder_ / kConventionsFileName, "25;01100100112\r\nsecond line\r\n");
  WriteFile(folder_ / kUserFileName, "a much longer previous name;host;1\r\nmore\r\n");
  ASSERT_TRUE(SaveConventions(kLeningrad, folder_));
  ASSERT_TRUE(SaveUser({"Ян", "", true}, folder_));
  // The old second line is gone, so a save replaces the whole file rather than writing over its
  // start.
  EXPECT_EQ(ReadFile(folder_ / kConventionsFileName), "20;11101110112\r\n");
  // An empty host is written as an empty field between two separators.
  EXPECT_EQ(ReadFile(folder_ / kUserFileName), "Ян;;1\r\n");
}

TEST_F(SettingsFolderTest, SaveCreatesTheFolderAndLoadReadsItBack) {
  const fs::path nested = folder_ / "config" / "tarvelin";
  const Conventions written{999, 2, 4, 2, 1, 1, 0, 0, 1, 0, 0, 1};
  const UserRecord user{"Пётр Иванович", "игровой-сервер", false};
  // The nested folders do not exist yet, so the save must create every missing level. A pool of
  // 999 and names holding a space, a hyphen and non-ASCII letters must round-trip unchanged.
  ASSERT_TRUE(SaveConventions(written, nested));
  ASSERT_TRUE(SaveUser(user, nested));

  Conventions c = kScrambled;
  LoadConventions(c, nested);
  EXPECT_EQ(c, written);
  UserRecord read;
  LoadUser(read, nested);
  EXPECT_EQ(read, user);
}

TEST_F(SettingsFolderTest, SavesFailIntoAFolderThatCannotBeCreated) {
  const fs::path unwritable = UnwritableFolder();
  // Every attempt reports the failure, not only the first.
  EXPECT_FALSE(SaveConventions(kSochi, unwritable));
  // A second attempt in a row must fail again, so a failure is not reported once and then
  // remembered as done.
  EXPECT_FALSE(SaveConventions(kSochi, unwritable));
  EXPECT_FALSE(SaveUser({"Иван", "сервер", true}, unwritable));
}

TEST_F(SettingsFolderTest, SavesFailWhenTheFileNameIsTaken) {
  // A save fails rather than removing a directory that holds the file's name.
  fs::create_directory(folder_ / kConventionsFileName);
  fs::create_directory(folder_ / kUserFileName);
  EXPECT_FALSE(SaveConventions(kSochi, folder_));
  EXPECT_FALSE(SaveUser({"Иван", "сервер", true}, folder_));
}

// What may lie in a settings file's place: each would hang the program
// before the start dialog, grow its memory without end, or take far more
// memory than the file is worth.
struct NotASettingsFileRow {
  const char* name;
  // The settings file name to plant the odd object under: either the conventions file or the user
  // file.
  const char* fileName;
  // Builds the odd object at the given path.
  void (*make)(const fs::path& path);
};

// Mode 0600 with no writer attached, so any read that waits for data would wait forever.
void MakeFifo(const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }
// A link whose target yields zero bytes without end, so the file never ends.
void MakeLinkToZero(const fs::path& path) { fs::create_symlink("/dev/zero", path); }
void MakeLongFile(const fs::path& path) {
  // A valid first line, then far more than any settings line.
  std::ofstream(path, std::ios::binary) << "20;11101110112\r\n" << std::string(1 << 20, 'x');
}

const NotASettingsFileRow kNotASettingsFileRows[] = {
    {"conventions as a FIFO", kConventionsFileName, MakeFifo},
    {"conventions linked to dev zero", kConventionsFileName, MakeLinkToZero},
    {"conventions a megabyte long", kConventionsFileName, MakeLongFile},
    {"user as a FIFO", kUserFileName, MakeFifo},
    {"user linked to dev zero", kUserFileName, MakeLinkToZero},
    {"user a megabyte long", kUserFileName, MakeLongFile},
};

class NotASettingsFile : public SettingsFolderTest,
                         public testing::WithParamInterface<NotASettingsFileRow> {};

TEST_P(NotASettingsFile, GivesTheDefaultsAndIsSetAside) {
  const fs::path path = folder_ / GetParam().fileName;
  GetParam().make(path);
  // The type is taken without following links, so later the object under the ".damaged" name can
  // be shown to be the same kind: the FIFO or link itself moved, not a copy of what it points to.
  const fs::file_type type = fs::symlink_status(path).type();
  Conventions c = kScrambled;
  UserRecord user{"старое", "хост", false};
  const std::string problem = std::string(GetParam().fileName) == kConventionsFileName
                                  ? LoadConventions(c, folder_)
                                  : LoadUser(user, folder_);
  // Loading the user file must leave the conventions untouched, which is why they stay scrambled
  // in the user rows.
  EXPECT_EQ(c, std::string(GetParam().fileName) == kConventionsFileName ? kSochi : kScrambled);
  if (std::string(GetParam().fileName) == kUserFileName) EXPECT_EQ(user, kNoUser);
  EXPECT_NE(problem.find("поврежден"), std::string::npos) << problem;
  // symlink_status is used so that a link left behind would count as present even though its
  // target is not a regular file.
  EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
  // The object is set aside under its own name with ".damaged" appended.
  const fs::path aside = path.string() + ".damaged";
  EXPECT_EQ(fs::symlink_status(aside).type(), type);
  // The problem text names that path, so the player can find the set-aside object.
  EXPECT_NE(problem.find(aside.string()), std::string::npos) << problem;
  // The next start finds no file and takes the defaults without a word.
  EXPECT_EQ(LoadConventions(c, folder_) + LoadUser(user, folder_), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotASettingsFile, testing::ValuesIn(kNotASettingsFileRows),
                         RowName<NotASettingsFileRow>);

TEST_F(SettingsFolderTest, AFileThatCannotBeSetAsideIsToldSo) {
  // FolderTooDeepToSetAside supplies a folder where this test expects the ".damaged" name cannot
  // be made.
  const fs::path deep = FolderTooDeepToSetAside(folder_, kConventionsFileName);
  MakeFifo(deep / kConventionsFileName);
  Conventions c = kScrambled;
  // The loader still gives the defaults, but its problem text must report the failure and must not
  // name a ".damaged" path that was never made.
  const std::string problem = LoadConventions(c, deep);
  EXPECT_EQ(c, kSochi);
  EXPECT_NE(problem.find("не удалось"), std::string::npos) << problem;
  EXPECT_EQ(problem.find(".damaged"), std::string::npos) << problem;
}

TEST_F(SettingsFolderTest, AGoodFileIsReadWithoutAWord) {
  ASSERT_TRUE(SaveConventions(kLeningrad, folder_));
  ASSERT_TRUE(SaveUser({"Иван", "сервер", false}, folder_));
  Conventions c = kScrambled;
  UserRecord user;
  EXPECT_EQ(LoadConventions(c, folder_), "");
  EXPECT_EQ(LoadUser(user, folder_), "");
  EXPECT_EQ(c, kLeningrad);
  // No leftover file with ".new" appended to the name may remain once the saves have completed.
  EXPECT_FALSE(fs::exists(folder_ / (std::string(kConventionsFileName) + ".new")));
}

// The window's place: a line of the program's reads back as written; a
// line it did not write gives no place (the first start's) and the file is
// set aside with a word.
TEST_F(SettingsFolderTest, TheWindowPlaceReadsBackAsWritten) {
  // The second place has negative coordinates and a large size, so the sign and the width of the
  // numbers are both checked.
  for (const WindowPlace written : {WindowPlace{30, 40, 700, 600, false},
                                    WindowPlace{-1200, -8, 2560, 1440, true}}) {
    ASSERT_TRUE(SaveWindowPlace(written, folder_));
    // The file holds exactly the text form of the place followed by CR LF.
    EXPECT_EQ(ReadFile(folder_ / kWindowPlaceFileName), WindowPlaceToText(written) + "\r\n");
    const LoadedWindowPlace loaded = LoadWindowPlace(folder_);
    EXPECT_EQ(loaded.problem, "");
    ASSERT_TRUE(loaded.place.has_value());
    // The places are compared through their text form, and the maximised flag is checked on its
    // own after that.
    EXPECT_EQ(WindowPlaceToText(*loaded.place), WindowPlaceToText(written));
    EXPECT_EQ(loaded.place->maximised, written.maximised);
  }
  // A missing folder is no damage: there is no place and no problem text.
  EXPECT_FALSE(LoadWindowPlace(folder_ / "none").place.has_value());
  EXPECT_EQ(LoadWindowPlace(folder_ / "none").problem, "");
}

struct NotAWindowPlaceRow {
  const char* name;
  const char* line;
};

// A valid line has exactly five whitespace-separated integers, with a non-zero width. A height of
// 100001 is refused, the maximised field must be 0 or 1, and no fractions are allowed. An empty
// first line is refused even when a good line follows it.
const NotAWindowPlaceRow kNotAWindowPlaceRows[] = {
    {"a word for a number", "30 forty 700 600 0"},
    {"four numbers", "30 40 700 600"},
    {"six numbers", "30 40 700 600 0 1"},
    {"no width", "30 40 0 600 0"},
    {"a height beyond any screen", "30 40 700 100001 0"},
    {"maximised neither 0 nor 1", "30 40 700 600 2"},
    {"a fraction", "30 40 700.5 600 0"},
    {"an empty line", "\r\n30 40 700 600 0"},
};

class NotAWindowPlace : public SettingsFolderTest,
                        public testing::WithParamInterface<NotAWindowPlaceRow> {};

TEST_P(NotAWindowPlace, GivesNoPlaceAndIsSetAside) {
  const fs::path path = folder_ / kWindowPlaceFileName;
  WriteFile(path, std::string(GetParam().line) + "\r\n");
  const LoadedWindowPlace loaded = LoadWindowPlace(folder_);
  EXPECT_FALSE(loaded.place.has_value());
  EXPECT_NE(loaded.problem.find("поврежден"), std::string::npos) << loaded.problem;
  EXPECT_NE(loaded.problem.find(path.string() + ".damaged"), std::string::npos) << loaded.problem;
  // The damaged file has been moved away, so the good line below can be written under the same
  // name.
  EXPECT_FALSE(fs::exists(path));
  // Spaces around a good line are no damage.
  WriteFile(path, "  30 40 700  600 1 \r\n");
  EXPECT_EQ(LoadWindowPlace(folder_).problem, "");
  // Loading twice shows that reading a good file does not set it aside.
  EXPECT_TRUE(LoadWindowPlace(folder_).place.has_value());
}

INSTANTIATE_TEST_SUITE_P(Lines, NotAWindowPlace, testing::ValuesIn(kNotAWindowPlaceRows),
                         RowName<NotAWindowPlaceRow>);

struct DeleteRow {
  const char* name;
  bool conventionsPresent;
  bool userPresent;
};

const DeleteRow kDeleteRows[] = {
    {"both present", true, true},
    {"conventions missing", false, true},
    {"user missing", true, false},
    {"both missing", false, false},
};

class DeleteSettingsFilesTest : public SettingsFolderTest,
                                public testing::WithParamInterface<DeleteRow> {};

TEST_P(DeleteSettingsFilesTest, RemovesBothFilesAndNothingElse) {
  if (GetParam().conventionsPresent) {
    WriteFile(folder_ / kConventionsFileName, "20;01100100112\r\n");
  }
  if (GetParam().userPresent) {
    WriteFile(folder_ / kUserFileName, "Иван;сервер;1\r\n");
  }
  WriteFile(folder_ / "other", "keep");

  // Each of the four rows must end with both settings files gone, whichever of them existed
  // beforehand.
  DeleteSettingsFiles(folder_);

  EXPECT_FALSE(fs::exists(folder_ / kConventionsFileName));
  EXPECT_FALSE(fs::exists(folder_ / kUserFileName));
  // A file under any other name in the folder survives.
  EXPECT_TRUE(fs::exists(folder_ / "other"));
}

INSTANTIATE_TEST_SUITE_P(Table, DeleteSettingsFilesTest, testing::ValuesIn(kDeleteRows),
                         RowName<DeleteRow>);

TEST_F(SettingsFolderTest, DeletingInAMissingFolderIsNoError) {
  DeleteSettingsFiles(folder_ / "absent");
  // A missing folder raises no error, and deleting does not create it.
  EXPECT_FALSE(fs::exists(folder_ / "absent"));
}

// Sets or clears an environment variable for one test and restores it.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    // The old value is copied at once, because the pointer from getenv may not stay valid after
    // the setenv calls that follow.
    if (const char* old = getenv(name)) {
      old_ = old;
    }
    // A null value means the variable is to be absent during the test.
    if (value == nullptr) {
      unsetenv(name);
    } else {
      setenv(name, value, 1);
    }
  }
  ~ScopedEnvironment() {
    // The destructor puts back the old value, or removes the variable if it had none before.
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // Copying is deleted so the restore happens exactly once.
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; string literals are passed in
  // this file.
  const char* name_;
  std::optional<std::string> old_;
};

struct FolderRow {
  const char* name;
  const char* configHome;
  const char* expected;
};

// An absolute configuration home is used with "tarvelin" appended. A relative, empty or unset one
// falls back to ".config/tarvelin" under HOME.
const FolderRow kFolderRows[] = {
    {"XDG_CONFIG_HOME absolute", "/srv/config", "/srv/config/tarvelin"},
    {"XDG_CONFIG_HOME relative", "config", "/home/ivan/.config/tarvelin"},
    {"XDG_CONFIG_HOME empty", "", "/home/ivan/.config/tarvelin"},
    {"XDG_CONFIG_HOME unset", nullptr, "/home/ivan/.config/tarvelin"},
};

class DefaultSettingsFolderTest : public testing::TestWithParam<FolderRow> {};

TEST_P(DefaultSettingsFolderTest, FollowsTheConfigurationHome) {
  // HOME is fixed first so that the fallback path is known. The two guards are destroyed in
  // reverse order, so HOME is restored last.
  const ScopedEnvironment home("HOME", "/home/ivan");
  const ScopedEnvironment configHome("XDG_CONFIG_HOME", GetParam().configHome);
  EXPECT_EQ(DefaultSettingsFolder(), fs::path(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Table, DefaultSettingsFolderTest, testing::ValuesIn(kFolderRows),
                         RowName<FolderRow>);

}  // namespace
}  // namespace tarvelin
