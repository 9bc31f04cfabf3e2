#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/variables.h"

namespace tarvelin {

// The one-line files ".convention", ".user" and ".window" (UTF-8, ended by
// CR LF) live in the per-user configuration folder: $XDG_CONFIG_HOME/tarvelin, or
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

// The main window's size and place between runs, in the one-line file
// ".window" of the same folder: "left top width height maximised" (the
// window's inside, in device-independent pixels; maximised 1 or 0).
inline constexpr const char* kWindowPlaceFileName = ".window";

struct WindowPlace {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool maximised = false;
};
// Nothing when the line is not five whole numbers with a sensible size.
std::optional<WindowPlace> WindowPlaceFromText(const std::string& line);
std::string WindowPlaceToText(const WindowPlace& place);

// No place without a file (the first start), and none from a damaged file,
// which is set aside as the settings files are; the problem tells the player.
struct LoadedWindowPlace {
  std::optional<WindowPlace> place;
  std::string problem;
};
LoadedWindowPlace LoadWindowPlace(const std::filesystem::path& folder);
bool SaveWindowPlace(const WindowPlace& place, const std::filesystem::path& folder);

// "-unconfig": delete ".convention", then ".user"; a missing file is no error.
void DeleteSettingsFiles(const std::filesystem::path& folder);

}  // namespace tarvelin
