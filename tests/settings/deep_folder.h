#pragma once

#include <filesystem>
#include <string>

namespace tarvelin {

// A folder nested so deep under `base` that `folder / fileName` is a path the
// system still takes, while the same path with ".damaged" added is too long:
// a file there can be read but never set aside, as in a read-only folder,
// and unlike permission bits this holds for root too.
inline std::filesystem::path FolderTooDeepToSetAside(const std::filesystem::path& base,
                                                     const std::string& fileName) {
  constexpr std::size_t kLongestPath = 4095;  // PATH_MAX less the closing zero
  const std::size_t wanted = kLongestPath - 4;  // ".damaged" no longer fits
  std::filesystem::path folder = base;
  for (;;) {
    const std::size_t length = (folder / fileName).string().size();
    if (length >= wanted) break;
    // The last step is cut to land exactly on the length wanted.
    const std::size_t step = std::min<std::size_t>(200, wanted - length);
    if (step < 2) break;
    folder /= std::string(step - 1, 'd');
  }
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace tarvelin
