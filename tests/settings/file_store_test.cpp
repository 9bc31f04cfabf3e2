// The one way kept files are written, read and set aside: the atomic write
// puts the bytes on the disk before the name moves, a failed step leaves the
// old file as it was, and only a small regular file is ever read.

#include "settings/file_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "settings/deep_folder.h"
#include "settings/row_name.h"

namespace tarvelin {
namespace {

namespace fs = std::filesystem;

// The real calls, each written down as it is made, and one of them made to
// fail when asked.
class TracedCalls : public FileCalls {
 public:
  // An empty name, the default, matches no call, so nothing fails.
  explicit TracedCalls(std::string failing = {}) : failing_(std::move(failing)) {}

  int Create(const fs::path& path) const override {
    // The descriptor is mapped to the file name even when it is -1, so the later calls can still
    // name the file in the trace.
    const int fd = Fails("create") ? -1 : FileCalls::Create(path);
    names_[fd] = path.filename().string();
    Note("create " + path.filename().string());
    return fd;
  }
  bool Write(int fd, std::string_view bytes) const override {
    // Each call is noted before it can fail, so the trace also holds the failing step.
    Note("write " + names_[fd]);
    return !Fails("write") && FileCalls::Write(fd, bytes);
  }
  bool Sync(int fd) const override {
    Note("sync " + names_[fd]);
    return !Fails("sync") && FileCalls::Sync(fd);
  }
  bool Close(int fd) const override {
    Note("close " + names_[fd]);
    // The real close runs even when close is set to fail, so the test leaves no descriptor open.
    const bool closed = FileCalls::Close(fd);
    return !Fails("close") && closed;
  }
  bool Rename(const fs::path& from, const fs::path& to) const override {
    Note("rename " + from.filename().string() + " " + to.filename().string());
    // A failing rename returns false without calling the real rename, so the old file keeps its
    // name and bytes.
    return !Fails("rename") && FileCalls::Rename(from, to);
  }
  void Remove(const fs::path& path) const override {
    Note("remove " + path.filename().string());
    FileCalls::Remove(path);
  }

  const std::vector<std::string>& Trace() const { return trace_; }

 private:
  bool Fails(const std::string& call) const { return call == failing_; }
  void Note(std::string call) const { trace_.push_back(std::move(call)); }

  std::string failing_;
  // Mutable because every override is const, yet each call must add to the trace and the
  // descriptor map.
  mutable std::vector<std::string> trace_;
  mutable std::map<int, std::string> names_;
};

class FileStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X in place with a unique suffix, so every test gets an empty folder
    // of its own, which TearDown removes whole.
    std::string pattern = (fs::temp_directory_path() / "tarvelin-files-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  static void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  fs::path folder_;
};

TEST_F(FileStoreTest, TheNewFileIsSyncedBeforeItTakesTheName) {
  const fs::path path = folder_ / "journal";
  WriteFile(path, "old");
  const TracedCalls calls;
  ASSERT_TRUE(WriteFileAtomically(path, "new text", calls));
  // The bytes are synced and the descriptor closed before the rename, so the name never points at
  // data not yet on the disk.
  const std::vector<std::string> expected = {"create journal.new", "write journal.new",
                                             "sync journal.new", "close journal.new",
                                             "rename journal.new journal"};
  EXPECT_EQ(calls.Trace(), expected);
  EXPECT_EQ(ReadFile(path), "new text");
}

struct FailingStepRow {
  const char* name;  // the call that fails
};

class FailingStep : public FileStoreTest, public testing::WithParamInterface<FailingStepRow> {};

// Whatever step fails, the old file stays whole and no half-written new one
// is left beside it.
TEST_P(FailingStep, LeavesTheOldFileAsItWas) {
  const fs::path path = folder_ / "record";
  WriteFile(path, "old");
  const TracedCalls calls(GetParam().name);
  EXPECT_FALSE(WriteFileAtomically(path, "new text", calls));
  EXPECT_EQ(ReadFile(path), "old");
  // The file written beside the target is the target's name plus .new, as the trace of the first
  // test shows.
  EXPECT_FALSE(fs::exists(folder_ / "record.new"));
  // Nothing is renamed once a step before it failed.
  const bool renamed =
      std::find(calls.Trace().begin(), calls.Trace().end(), "rename record.new record") !=
      calls.Trace().end();
  // Rename is noted before it fails, so it appears in the trace only for the rename row. For every
  // earlier step the write stops before reaching it.
  EXPECT_EQ(renamed, std::string(GetParam().name) == "rename");
}

INSTANTIATE_TEST_SUITE_P(Steps, FailingStep,
                         testing::Values(FailingStepRow{"create"}, FailingStepRow{"write"},
                                         FailingStepRow{"sync"}, FailingStepRow{"close"},
                                         FailingStepRow{"rename"}),
                         RowName<FailingStepRow>);

TEST_F(FileStoreTest, WritesIntoAFolderItCreates) {
  const fs::path path = folder_ / "a" / "b" / "file";
  ASSERT_TRUE(WriteFileAtomically(path, "text"));
  EXPECT_EQ(ReadFile(path), "text");
}

struct SmallFileRow {
  const char* name;
  void (*make)(const fs::path& path);
  SmallFile::Status expected;
};

// The limit passed to ReadSmallFile is 64, so 64 bytes read and 65 are refused as too large. A
// link is judged by its target: a link to a short file reads, and a link to /dev/zero is not a
// file.
const SmallFileRow kSmallFileRows[] = {
    {"missing", [](const fs::path&) {}, SmallFile::Status::Missing},
    {"a short file", [](const fs::path& p) { std::ofstream(p) << "20;01100100112\r\n"; },
     SmallFile::Status::Read},
    {"exactly the limit", [](const fs::path& p) { std::ofstream(p) << std::string(64, 'x'); },
     SmallFile::Status::Read},
    {"one byte over the limit",
     [](const fs::path& p) { std::ofstream(p) << std::string(65, 'x'); },
     SmallFile::Status::TooLarge},
    {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
     SmallFile::Status::NotAFile},
    {"a link to an endless device",
     [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, SmallFile::Status::NotAFile},
    {"a folder", [](const fs::path& p) { fs::create_directory(p); }, SmallFile::Status::NotAFile},
    {"a link to a short file",
     [](const fs::path& p) {
       std::ofstream(p.string() + "-target") << "x";
       fs::create_symlink(p.string() + "-target", p);
     },
     SmallFile::Status::Read},
};

class SmallFileTest : public FileStoreTest, public testing::WithParamInterface<SmallFileRow> {};

// A FIFO would block the read and a device would feed it without end: both
// are refused without reading a byte.
TEST_P(SmallFileTest, ReadsOnlyASmallRegularFile) {
  const fs::path path = folder_ / "file";
  GetParam().make(path);
  const SmallFile file = ReadSmallFile(path, 64);
  EXPECT_EQ(file.status, GetParam().expected);
  // Whatever the refusal, no bytes come back.
  if (file.status != SmallFile::Status::Read) EXPECT_TRUE(file.bytes.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, SmallFileTest, testing::ValuesIn(kSmallFileRows),
                         RowName<SmallFileRow>);

TEST_F(FileStoreTest, AFailedSettingAsideNamesNoFile) {
  const fs::path path = folder_ / "journal";
  WriteFile(path, "broken");
  // A temporary TracedCalls that fails rename makes SetAsideFile return an empty path and leaves
  // the file under its own name.
  const fs::path aside = SetAsideFile(path, TracedCalls("rename"));
  EXPECT_TRUE(aside.empty());
  EXPECT_EQ(ReadFile(path), "broken");
  // Given an empty path, the note says the setting aside failed instead of naming a .damaged file.
  const std::string note = SetAsideNote(aside);
  EXPECT_NE(note.find("не удалось"), std::string::npos) << note;
  EXPECT_EQ(note.find(".damaged"), std::string::npos) << note;

  // Set aside with the real calls, the same file gets a new name holding the same bytes, and the
  // note names that path.
  const fs::path done = SetAsideFile(path);
  ASSERT_FALSE(done.empty());
  EXPECT_EQ(ReadFile(done), "broken");
  EXPECT_NE(SetAsideNote(done).find(done.string()), std::string::npos);
}

// The same through the system: a folder where the longer name cannot be made.
TEST_F(FileStoreTest, AFolderThatRefusesTheNewNameKeepsTheFile) {
  const fs::path deep = FolderTooDeepToSetAside(folder_, "journal");
  WriteFile(deep / "journal", "broken");
  // The file still reads, so the empty result below comes from the longer name alone.
  ASSERT_EQ(ReadSmallFile(deep / "journal", 64).status, SmallFile::Status::Read);
  EXPECT_TRUE(SetAsideFile(deep / "journal").empty());
  EXPECT_TRUE(fs::exists(deep / "journal"));
}

}  // namespace
}  // namespace tarvelin
