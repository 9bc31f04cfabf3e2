#include "settings/settings_files.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "settings/conventions.h"

namespace tarvelin {
namespace {

constexpr const char* kFolderName = "tarvelin";
constexpr const char* kLineEnd = "\r\n";

// An environment variable's value; empty when it is not set.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// Closes a file being read however the reading function leaves. C streams
// are used because the C++ file streams of the standard library may throw on
// a read error (a folder in place of the file).
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The first line of a file, up to CR or LF. Empty when the file cannot be
// opened or read or holds no byte at all, so those cases fall back to the
// defaults while an empty first line still reaches the parser.
std::optional<std::string> ReadFirstLine(const std::filesystem::path& path) {
  const File file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    return std::nullopt;
  }
  int c = std::fgetc(file.get());
  if (c == EOF) {
    return std::nullopt;
  }
  std::string line;
  for (; c != EOF && c != '\r' && c != '\n'; c = std::fgetc(file.get())) {
    line.push_back(static_cast<char>(c));
  }
  return line;
}

bool WriteLine(const std::filesystem::path& folder, const char* fileName, const std::string& line) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    return false;
  }
  std::FILE* file = std::fopen((folder / fileName).c_str(), "wb");
  if (file == nullptr) {
    return false;
  }
  const std::string bytes = line + kLineEnd;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose flushes, so its result counts as part of the write.
  const bool closed = std::fclose(file) == 0;
  return written && closed;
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

void LoadConventions(Conventions& c, const std::filesystem::path& folder) {
  const std::optional<std::string> line = ReadFirstLine(folder / kConventionsFileName);
  if (!line) {
    DefaultConventions(c);
    return;
  }
  ConventionsFromText(c, *line);
}

void LoadUser(UserRecord& user, const std::filesystem::path& folder) {
  const std::optional<std::string> line = ReadFirstLine(folder / kUserFileName);
  if (!line) {
    user = UserRecord{};
    return;
  }
  UserFromText(user, *line);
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
