#include "settings/file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace tarvelin {

int FileCalls::Create(const std::filesystem::path& path) const {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

int FileCalls::CreateOwnerOnly(const std::filesystem::path& path) const {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  // O_CREAT's mode counts only for a new file; a stale "<name>.new" keeps its own.
  if (fd >= 0 && ::fchmod(fd, 0600) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool FileCalls::Write(int fd, std::string_view bytes) const {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool FileCalls::Sync(int fd) const { return ::fsync(fd) == 0; }

bool FileCalls::Close(int fd) const { return ::close(fd) == 0; }

bool FileCalls::Rename(const std::filesystem::path& from, const std::filesystem::path& to) const {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

void FileCalls::Remove(const std::filesystem::path& path) const { ::unlink(path.c_str()); }

const FileCalls& SystemFileCalls() {
  static const FileCalls calls;
  return calls;
}

namespace {

bool WriteAtomically(const std::filesystem::path& path, std::string_view bytes,
                     const FileCalls& calls, bool ownerOnly) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) return false;
  std::filesystem::path fresh = path;
  fresh += ".new";
  const int fd = ownerOnly ? calls.CreateOwnerOnly(fresh) : calls.Create(fresh);
  if (fd < 0) return false;
  // write() leaves nothing in a buffer of ours: once it returns the bytes are
  // the system's, and fsync puts them on the disk before the name moves, so
  // that after a power loss the name holds the old file or the whole new one.
  bool written = calls.Write(fd, bytes);
  written = written && calls.Sync(fd);
  written = calls.Close(fd) && written;
  if (written && calls.Rename(fresh, path)) return true;
  calls.Remove(fresh);
  return false;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         const FileCalls& calls) {
  return WriteAtomically(path, bytes, calls, false);
}

bool WriteOwnerOnlyFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                  const FileCalls& calls) {
  return WriteAtomically(path, bytes, calls, true);
}

std::filesystem::path SetAsideFile(const std::filesystem::path& path, const FileCalls& calls) {
  std::error_code error;
  for (int n = 1; n < 1000; ++n) {
    std::filesystem::path aside = path;
    aside += n == 1 ? std::string(".damaged") : ".damaged-" + std::to_string(n);
    // Any name in use, even a dangling link, is left alone.
    if (std::filesystem::symlink_status(aside, error).type() != std::filesystem::file_type::not_found)
      continue;
    return calls.Rename(path, aside) ? aside : std::filesystem::path();
  }
  return {};
}

SmallFile ReadSmallFile(const std::filesystem::path& path, std::size_t maxBytes) {
  SmallFile file;
  // Without O_NONBLOCK opening a FIFO would wait for a writer; the type is
  // checked on the open file, so nothing can be swapped in between.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    file.status = errno == ENOENT || errno == ENOTDIR ? SmallFile::Status::Missing
                                                      : SmallFile::Status::Unreadable;
    return file;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    file.status = SmallFile::Status::Unreadable;
  } else if (!S_ISREG(info.st_mode)) {
    file.status = SmallFile::Status::NotAFile;
  } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    file.status = SmallFile::Status::TooLarge;
  } else {
    file.status = SmallFile::Status::Read;
    // Read to the end, not to the size fstat gave: a file that grew since
    // is still held to the limit.
    char chunk[4096];
    for (;;) {
      const ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) file.status = SmallFile::Status::Unreadable;
      if (n <= 0) break;
      file.bytes.append(chunk, static_cast<std::size_t>(n));
      if (file.bytes.size() > maxBytes) {
        file.status = SmallFile::Status::TooLarge;
        break;
      }
    }
    if (file.status != SmallFile::Status::Read) file.bytes.clear();
  }
  ::close(fd);
  return file;
}

std::string SetAsideNote(const std::filesystem::path& aside) {
  if (aside.empty()) return " Отложить файл под другим именем не удалось.";
  return " Файл отложен под именем " + aside.string() + ".";
}

std::string SetAsideDamaged(const std::filesystem::path& path, const std::string& what,
                            const FileCalls& calls) {
  return what + SetAsideNote(SetAsideFile(path, calls));
}

}  // namespace tarvelin
