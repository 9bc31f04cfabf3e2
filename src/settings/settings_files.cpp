#include "settings/settings_files.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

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
// and `problem` says so: `damaged` and where the file went.
std::optional<std::string> ReadFirstLine(const std::filesystem::path& path,
                                         const std::string& damaged, std::string& problem) {
  const SmallFile file = ReadSmallFile(path, kMaxSettingsBytes);
  if (file.status == SmallFile::Status::Missing) return std::nullopt;
  if (file.status != SmallFile::Status::Read) {
    problem = SetAsideDamaged(path, damaged);
    return std::nullopt;
  }
  if (file.bytes.empty()) return std::nullopt;
  return file.bytes.substr(0, file.bytes.find_first_of("\r\n"));
}

std::string SettingsDamaged(const std::filesystem::path& path) {
  return "Файл настроек " + path.filename().string() + " поврежден; взяты обычные настройки.";
}

constexpr const char* kWindowPlaceDamaged =
    "Файл размера окна поврежден; окно открыто в обычном размере.";

// A whole number and nothing else.
std::optional<int> WholeNumber(std::string_view word) {
  int number = 0;
  const char* end = word.data() + word.size();
  const auto [at, error] = std::from_chars(word.data(), end, number);
  if (error != std::errc() || at != end) return std::nullopt;
  return number;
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
  const std::filesystem::path path = folder / kConventionsFileName;
  const std::optional<std::string> line = ReadFirstLine(path, SettingsDamaged(path), problem);
  if (line) {
    ConventionsFromText(c, *line);
  } else {
    DefaultConventions(c);
  }
  return problem;
}

std::string LoadUser(UserRecord& user, const std::filesystem::path& folder) {
  std::string problem;
  const std::filesystem::path path = folder / kUserFileName;
  const std::optional<std::string> line = ReadFirstLine(path, SettingsDamaged(path), problem);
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

std::optional<WindowPlace> WindowPlaceFromText(const std::string& line) {
  std::vector<int> numbers;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t end = std::min(line.find(' ', at), line.size());
    if (end > at) {
      const std::optional<int> number = WholeNumber(std::string_view(line).substr(at, end - at));
      if (!number || numbers.size() == 5) return std::nullopt;
      numbers.push_back(*number);
    }
    at = end + 1;
  }
  if (numbers.size() != 5) return std::nullopt;
  const WindowPlace place{numbers[0], numbers[1], numbers[2], numbers[3], numbers[4] == 1};
  if (place.width <= 0 || place.height <= 0 || place.width > 100000 || place.height > 100000)
    return std::nullopt;
  if (numbers[4] != 0 && numbers[4] != 1) return std::nullopt;
  return place;
}

std::string WindowPlaceToText(const WindowPlace& place) {
  return std::to_string(place.left) + " " + std::to_string(place.top) + " " +
         std::to_string(place.width) + " " + std::to_string(place.height) + " " +
         (place.maximised ? "1" : "0");
}

LoadedWindowPlace LoadWindowPlace(const std::filesystem::path& folder) {
  const std::filesystem::path path = folder / kWindowPlaceFileName;
  LoadedWindowPlace loaded;
  const std::optional<std::string> line = ReadFirstLine(path, kWindowPlaceDamaged, loaded.problem);
  if (!line) return loaded;
  // The line as an editor may leave it: spaces around it are no damage.
  const std::size_t first = line->find_first_not_of(" \t");
  const std::size_t last = line->find_last_not_of(" \t");
  loaded.place = WindowPlaceFromText(
      first == std::string::npos ? std::string() : line->substr(first, last - first + 1));
  if (!loaded.place) loaded.problem = SetAsideDamaged(path, kWindowPlaceDamaged);
  return loaded;
}

bool SaveWindowPlace(const WindowPlace& place, const std::filesystem::path& folder) {
  return WriteLine(folder, kWindowPlaceFileName, WindowPlaceToText(place));
}

void DeleteSettingsFiles(const std::filesystem::path& folder) {
  std::error_code ignored;
  std::filesystem::remove(folder / kConventionsFileName, ignored);
  std::filesystem::remove(folder / kUserFileName, ignored);
}

}  // namespace tarvelin
