#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tarvelin {

// The system calls a kept file is written and set aside with. The program
// uses SystemFileCalls(); a test passes its own to watch the order of the
// calls or to make one of them fail.
class FileCalls {
 public:
  virtual ~FileCalls() = default;
  // A new file for writing (created or emptied); -1 when it cannot be.
  virtual int Create(const std::filesystem::path& path) const;
  // The same, readable and writable by its owner alone (a file that holds a
  // password), also when an old file of that name had wider rights.
  virtual int CreateOwnerOnly(const std::filesystem::path& path) const;
  // All of `bytes`, or false.
  virtual bool Write(int fd, std::string_view bytes) const;
  // The file's bytes on the disk (fsync).
  virtual bool Sync(int fd) const;
  virtual bool Close(int fd) const;
  virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to) const;
  virtual void Remove(const std::filesystem::path& path) const;
};

// The real calls; holds no state.
const FileCalls& SystemFileCalls();

// Writes `bytes` to `path` atomically, creating the folder: the whole text
// goes into "<path>.new", which is synced to the disk and only then renamed
// over `path`. A crash or a power loss leaves the old file or the whole new
// one, never a part. False (and the old file untouched) when any step fails.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         const FileCalls& calls = SystemFileCalls());
// The same for a file only its owner may read (mode 0600 from the start:
// the text is never readable by others, not even for a moment).
bool WriteOwnerOnlyFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                  const FileCalls& calls = SystemFileCalls());

// Renames an unusable file (a journal, a record, a settings file) to
// "<name>.damaged" (or ".damaged-2", ...), never over another file; returns
// the new path, empty when it could not be renamed (a read-only folder).
std::filesystem::path SetAsideFile(const std::filesystem::path& path,
                                   const FileCalls& calls = SystemFileCalls());

// A small file the program keeps (a settings line, a record): read only when
// it is a regular file of at most `maxBytes`. A FIFO, a device or a folder in
// its place is never opened for reading, so it can neither block the program
// nor feed it without end.
struct SmallFile {
  enum class Status { Missing, Read, NotAFile, TooLarge, Unreadable };
  Status status = Status::Missing;
  std::string bytes;  // when Read
};
SmallFile ReadSmallFile(const std::filesystem::path& path, std::size_t maxBytes);

// " Файл отложен под именем <aside>." or, when setting it aside failed,
// " Отложить файл под другим именем не удалось.", for the end of a message
// about a damaged file.
std::string SetAsideNote(const std::filesystem::path& aside);

// Sets a damaged file aside (SetAsideFile) and returns what the player is
// told: `what` (which file, what the program does instead) and where the
// file went (SetAsideNote).
std::string SetAsideDamaged(const std::filesystem::path& path, const std::string& what,
                            const FileCalls& calls = SystemFileCalls());

}  // namespace tarvelin
