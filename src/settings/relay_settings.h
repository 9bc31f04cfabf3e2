#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tarvelin {

// The TURN server the host asks for a relayed address when no router lets
// a friend in (the settings page "Интернет"), with the login it knows the
// player by. Kept in ".relay" beside the other settings, one "key=value" a
// line (server, port, user, password; UTF-8, CR LF), readable by its owner
// alone: it holds a password.
struct RelaySettings {
  std::string server;  // empty: no relay
  std::uint16_t port = 3478;
  std::string user;
  std::string password;

  bool Configured() const { return !server.empty(); }
  bool operator==(const RelaySettings&) const = default;
};

inline constexpr const char* kRelayFileName = ".relay";
inline constexpr std::uint16_t kStandardTurnPort = 3478;

std::string RelaySettingsText(const RelaySettings& settings);
// Unknown keys are skipped (a later version may add some); empty when a
// line is no "key=value" or the port is no number from 1 to 65535.
std::optional<RelaySettings> ParseRelaySettings(std::string_view text);

// A missing file gives no relay. A file that cannot be ours is set aside as
// "<name>.damaged" and the returned text tells the player (empty otherwise).
std::string LoadRelaySettings(RelaySettings& settings, const std::filesystem::path& folder);
// Atomically, and owner-only.
bool SaveRelaySettings(const RelaySettings& settings, const std::filesystem::path& folder);

// The headless host's login for "--relay": TARVELIN_RELAY_USER and
// TARVELIN_RELAY_PASSWORD, or the "user=" and "password=" lines of the file
// given (never the command line, which every user of the computer can read).
// Empty, with the reason, when neither gives a user.
struct RelayLogin {
  std::string user;
  std::string password;
};
std::optional<RelayLogin> ReadRelayLogin(const std::optional<std::filesystem::path>& file,
                                         std::string& problem);

}  // namespace tarvelin
