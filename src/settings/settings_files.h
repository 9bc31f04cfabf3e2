#pragma once

#include <filesystem>
#include <string>

#include "core/variables.h"

namespace tarvelin {

// The two one-line files ".convention" and ".user" (UTF-8, ended by CR LF)
// live in the per-user configuration folder: $XDG_CONFIG_HOME/tarvelin, or
// ~/.config/tarvelin when XDG_CONFIG_HOME is not set or not absolute.
std::filesystem::path DefaultSettingsFolder();

inline constexpr const char* kConventionsFileName = ".convention";
inline constexpr const char* kUserFileName = ".user";

// Only the first line counts, up to CR or LF. A missing or zero-byte file
// gives the defaults (standard Сочинка conventions; empty name and host with
// hosting preselected); an empty first line is parsed as such. Anything that
// cannot be a settings file of ours (a FIFO, a device, a folder, more than a
// few kilobytes) or cannot be read gives the defaults too, is set aside as
// "<name>.damaged", and the returned text tells the player (empty otherwise).
std::string LoadConventions(Conventions& c, const std::filesystem::path& folder);
std::string LoadUser(UserRecord& user, const std::filesystem::path& folder);

// Create or overwrite the file (and its folder), atomically. False when it
// could not be written; the caller decides whether to tell the user.
bool SaveConventions(const Conventions& c, const std::filesystem::path& folder);
bool SaveUser(const UserRecord& user, const std::filesystem::path& folder);

// "-unconfig": delete ".convention", then ".user"; a missing file is no error.
void DeleteSettingsFiles(const std::filesystem::path& folder);

}  // namespace tarvelin
