#include "settings/settings_files.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

#include "settings/conventions.h"
#include "settings/file_store.h"

namespace tarvelin {
namespace {

constexpr const char* kFolderName = "tarvelin";
constexpr const char* kLineEnd = "\r\n";

// An environment variable's value; empty when it is not set.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// A real settings file is one short line; anything much longer was not
// written by the program.
constexpr std::size_t kMaxSettingsBytes = 4096;

// The first line of a settings file, up to CR or LF. Nothing when the file is
// missing or holds no byte at all, so those cases fall back to the defaults
// while an empty first line still reaches the parser. A file that cannot be
// one of ours (not a regular file, too long) or cannot be read is set aside
// and `problem` says so.
std::optional<std::string> ReadFirstLine(const std::filesystem::path& path, std::string& problem) {
  const SmallFile file = ReadSmallFile(path, kMaxSettingsBytes);
  if (file.status == SmallFile::Status::Missing) return std::nullopt;
  if (file.status != SmallFile::Status::Read) {
    problem = "Файл настроек " + path.filename().string() +
              " поврежден; взяты обычные настройки." + SetAsideNote(SetAsideFile(path));
    return std::nullopt;
  }
  if (file.bytes.empty()) return std::nullopt;
  return file.bytes.substr(0, file.bytes.find_first_of("\r\n"));
}

bool WriteLine(const std::filesystem::path& folder, const char* fileName, const std::string& line) {
  return WriteFileAtomically(folder / fileName, line + kLineEnd);
}

}  // namespace

std::filesystem::path DefaultSettingsFolder() {
  // A relative XDG_CONFIG_HOME is invalid and ignored, as the XDG base
  // directory rules ask.
  const std::filesystem::path configHome = Environment("XDG_CONFIG_HOME");
  if (!configHome.empty() && configHome.is_absolute()) {
    return configHome / kFolderName;
  }
  // Without HOME the folder is relative to the working directory.
  return std::filesystem::path(Environment("HOME")) / ".config" / kFolderName;
}

std::string LoadConventions(Conventions& c, const std::filesystem::path& folder) {
  std::string problem;
  const std::optional<std::string> line = ReadFirstLine(folder / kConventionsFileName, problem);
  if (line) {
    ConventionsFromText(c, *line);
  } else {
    DefaultConventions(c);
  }
  return problem;
}

std::string LoadUser(UserRecord& user, const std::filesystem::path& folder) {
  std::string problem;
  const std::optional<std::string> line = ReadFirstLine(folder / kUserFileName, problem);
  if (line) {
    UserFromText(user, *line);
  } else {
    user = UserRecord{};
  }
  return problem;
}

bool SaveConventions(const Conventions& c, const std::filesystem::path& folder) {
  return WriteLine(folder, kConventionsFileName, ConventionsToText(c));
}

bool SaveUser(const UserRecord& user, const std::filesystem::path& folder) {
  return WriteLine(folder, kUserFileName, UserToText(user));
}

void DeleteSettingsFiles(const std::filesystem::path& folder) {
  std::error_code ignored;
  std::filesystem::remove(folder / kConventionsFileName, ignored);
  std::filesystem::remove(folder / kUserFileName, ignored);
}

}  // namespace tarvelin
