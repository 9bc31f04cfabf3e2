/*
 * Checks that relay settings survive a save and a load, that the saved file is readable by its
 * owner alone, how the text form is parsed, that a damaged file is renamed aside, and where a
 * headless login comes from. Each test works in a fresh folder made by mkdtemp, and TearDown
 * removes that folder. TearDown also clears the two login variables that one test sets, so no test
 * sees another's folder or environment.
 */
#include "settings/relay_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace tarvelin {
namespace {

namespace fs = std::filesystem;

// The user name is outside ASCII and the password holds both '=' and a space. A round trip
// therefore shows that neither is cut at the key separator or at whitespace.
const RelaySettings kRelay{"turn.example.org", 5349, "петя", "p=ss word"};

class RelaySettingsTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tarvelin-relay-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, which is why the string's own buffer is
    // passed. On failure it returns null, and the fatal assert stops the test before folder_ is
    // used.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
    // setenv overwrites process-wide state, so the variables set by the headless-login test must
    // go before the next test runs.
    unsetenv("TARVELIN_RELAY_USER");
    unsetenv("TARVELIN_RELAY_PASSWORD");
  }
  void Write(const fs::path& path, const std::string& text, fs::perms perms) {
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the rights are set. Setting them afterwards makes the mode exact, whatever the umask was at
    // creation.
    std::ofstream(path, std::ios::binary) << text;
    fs::permissions(path, perms);
  }
  static fs::perms Perms(const fs::path& path) {
    // Masking with perms::all drops the set-user-ID, set-group-ID and sticky bits, so only the
    // nine read, write and execute rights are compared.
    return fs::status(path).permissions() & fs::perms::all;
  }
  fs::path folder_;
};

TEST_F(RelaySettingsTest, SavedSettingsReadBack) {
  ASSERT_TRUE(SaveRelaySettings(kRelay, folder_));
  RelaySettings read;
  EXPECT_EQ(LoadRelaySettings(read, folder_), "");
  EXPECT_EQ(read, kRelay);
}

// The password is never readable by other users, also where an older file,
// or a "<name>.new" left by a crash, had wider rights.
TEST_F(RelaySettingsTest, FileIsOwnerOnly) {
  const fs::path path = folder_ / kRelayFileName;
  const struct {
    const char* name;
    const char* oldFile;
  } rows[] = {{"no file before", nullptr}, {"older file", ".relay"}, {"stale new file", ".relay.new"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row starts without a saved file. The overload without an error code simply returns
    // false when the path is already missing.
    fs::remove(path);
    // Mode 0644 leaves the planted file readable by group and others: the wider rights the save
    // must not carry over to the settings file.
    if (row.oldFile) Write(folder_ / row.oldFile, "server=x\r\n", fs::perms(0644));
    ASSERT_TRUE(SaveRelaySettings(kRelay, folder_));
    EXPECT_EQ(Perms(path), fs::perms::owner_read | fs::perms::owner_write);
    // Whatever the row planted under the ".new" name, nothing may remain under it once the save
    // has returned.
    EXPECT_FALSE(fs::exists(folder_ / ".relay.new"));
  }
}

TEST_F(RelaySettingsTest, Parsing) {
  const struct {
    const char* name;
    const char* text;
    std::optional<RelaySettings> expected;
  } rows[] = {
      {"empty", "", RelaySettings{}},
      {"LF only", "server=a\nuser=b\n", RelaySettings{"a", kStandardTurnPort, "b", ""}},
      {"equals in the password", "password=a=b\r\n", RelaySettings{"", kStandardTurnPort, "", "a=b"}},
      {"unknown key", "server=a\r\ncolour=red\r\n", RelaySettings{"a", kStandardTurnPort, "", ""}},
      {"no equals", "server a\r\n", std::nullopt},
      {"port zero", "port=0\r\n", std::nullopt},
      {"port too big", "port=65536\r\n", std::nullopt},
      {"port not a number", "port=34x\r\n", std::nullopt},
  };
  // Empty text is valid and gives default settings, and a missing port becomes kStandardTurnPort.
  // Only the first '=' splits key from value, and unknown keys are skipped. A line without '=', or
  // a port that is zero, above 65535 or not wholly digits, refuses the whole text.
  for (const auto& row : rows) EXPECT_EQ(ParseRelaySettings(row.text), row.expected) << row.name;
}

TEST_F(RelaySettingsTest, DamagedFileIsSetAside) {
  Write(folder_ / kRelayFileName, "port=abc\r\n", fs::perms(0600));
  // Starting from configured settings shows that a failed load clears them rather than keeping the
  // old values.
  RelaySettings read{kRelay};
  const std::string problem = LoadRelaySettings(read, folder_);
  EXPECT_NE(problem.find("поврежден"), std::string::npos) << problem;
  EXPECT_FALSE(read.Configured());
  // The damaged file is renamed, not deleted, so its contents remain for inspection under the
  // ".damaged" name.
  EXPECT_TRUE(fs::exists(folder_ / ".relay.damaged"));
}

TEST_F(RelaySettingsTest, HeadlessLoginFromEnvironmentOrFile) {
  std::string problem;
  // With no file and neither variable set there is no login, and the problem text names the
  // variable to set.
  EXPECT_FALSE(ReadRelayLogin(std::nullopt, problem).has_value());
  EXPECT_NE(problem.find("TARVELIN_RELAY_USER"), std::string::npos);

  setenv("TARVELIN_RELAY_USER", "alice", 1);
  setenv("TARVELIN_RELAY_PASSWORD", "secret", 1);
  auto login = ReadRelayLogin(std::nullopt, problem);
  ASSERT_TRUE(login.has_value());
  EXPECT_EQ(login->user, "alice");
  EXPECT_EQ(login->password, "secret");

  // A file given wins over the environment.
  Write(folder_ / "login", "user=bob\npassword=hidden\n", fs::perms(0600));
  login = ReadRelayLogin(folder_ / "login", problem);
  ASSERT_TRUE(login.has_value());
  EXPECT_EQ(login->user, "bob");
  EXPECT_EQ(login->password, "hidden");

  // A file that is named but does not exist gives no login, even though the environment still
  // holds one.
  EXPECT_FALSE(ReadRelayLogin(folder_ / "missing", problem).has_value());
}

}  // namespace
}  // namespace tarvelin
