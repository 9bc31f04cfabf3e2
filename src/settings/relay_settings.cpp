/*
 * Writes relay settings as "key=value" lines, reads them back, and finds the headless host's relay
 * login. LoadRelaySettings, for the settings file in a folder, and ReadRelayLogin, for an explicit
 * login file, both parse with ParseRelaySettings; SaveRelaySettings writes RelaySettingsText's
 * output owner-only.
 */
#include "settings/relay_settings.h"

#include <charconv>
#include <cstdlib>

#include "settings/file_store.h"

namespace tarvelin {

namespace {

constexpr std::size_t kMaxRelayFileBytes = 4096;

// from_chars must use up the whole text, so a sign, a space or trailing characters fail, as does a
// number too large for unsigned; 0 and values above 65535 are refused too.
std::optional<std::uint16_t> PortOf(std::string_view text) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value == 0 || value > 65535)
    return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

// An unset variable and one set to empty both give an empty string.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

std::string RelaySettingsText(const RelaySettings& settings) {
  return "server=" + settings.server + "\r\nport=" + std::to_string(settings.port) +
         "\r\nuser=" + settings.user + "\r\npassword=" + settings.password + "\r\n";
}

// A trailing CR is dropped, so both CR LF and LF lines read. Only the first '=' splits, so a
// password may hold '='. A later line with the same key wins. A missing port line keeps the
// default 3478.
std::optional<RelaySettings> ParseRelaySettings(std::string_view text) {
  RelaySettings settings;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view key = line.substr(0, equals);
    const std::string_view value = line.substr(equals + 1);
    if (key == "server") settings.server = value;
    if (key == "user") settings.user = value;
    if (key == "password") settings.password = value;
    if (key == "port") {
      const auto port = PortOf(value);
      if (!port) return std::nullopt;
      settings.port = *port;
    }
  }
  return settings;
}

// settings is reset first, so every failure leaves an empty server, that is, no relay.
std::string LoadRelaySettings(RelaySettings& settings, const std::filesystem::path& folder) {
  settings = {};
  const std::filesystem::path path = folder / kRelayFileName;
  const SmallFile file = ReadSmallFile(path, kMaxRelayFileBytes);
  if (file.status == SmallFile::Status::Missing) return {};
  std::optional<RelaySettings> read;
  if (file.status == SmallFile::Status::Read) read = ParseRelaySettings(file.bytes);
  if (!read) {
    return "Файл настроек " + path.filename().string() +
           " поврежден; сервер-посредник для игры через Интернет не задан." +
           SetAsideNote(SetAsideFile(path));
  }
  settings = *read;
  return {};
}

bool SaveRelaySettings(const RelaySettings& settings, const std::filesystem::path& folder) {
  return WriteOwnerOnlyFileAtomically(folder / kRelayFileName, RelaySettingsText(settings));
}

// The environment gives the starting values; a file, when one is given, replaces both user and
// password, even with empty ones. Only an empty user is refused, and an empty password is
// accepted.
std::optional<RelayLogin> ReadRelayLogin(const std::optional<std::filesystem::path>& file,
                                         std::string& problem) {
  RelayLogin login{Environment("TARVELIN_RELAY_USER"), Environment("TARVELIN_RELAY_PASSWORD")};
  if (file) {
    const SmallFile read = ReadSmallFile(*file, kMaxRelayFileBytes);
    const auto settings =
        read.status == SmallFile::Status::Read ? ParseRelaySettings(read.bytes) : std::nullopt;
    if (!settings) {
      problem = "файл " + file->string() + " не прочитан: нужны строки user=ИМЯ и password=ПАРОЛЬ";
      return std::nullopt;
    }
    login = {settings->user, settings->password};
  }
  if (login.user.empty()) {
    problem =
        "для --relay нужно имя пользователя: TARVELIN_RELAY_USER и TARVELIN_RELAY_PASSWORD в "
        "окружении или --relay-login ФАЙЛ со строками user=ИМЯ и password=ПАРОЛЬ";
    return std::nullopt;
  }
  return login;
}

}  // namespace tarvelin
