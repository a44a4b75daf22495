#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The folder below which a replay writes its screenshots: the one petsim was started in. A script
// may come from someone else, so it must not be able to overwrite files elsewhere: every folder on
// the way and the file itself are opened without following links (symbolic links, junctions), and
// only a regular file with no other name (hard link) is overwritten.
class ShotFolder {
public:
  ShotFolder();
  ~ShotFolder();
  ShotFolder(ShotFolder&&) noexcept;
  ShotFolder& operator=(ShotFolder&&) noexcept;

  // Opens the folder at a UTF-8 path, closing the one held before. False when it cannot be opened;
  // every write then fails.
  bool Open(const std::string& utf8Path);
  bool IsOpen() const { return folder_ != nullptr; }

  // Writes `png` to `relative`, a path below the folder (see ShotPathParts). Returns an empty
  // string on success, otherwise why not.
  std::string Write(std::string_view relative, std::span<const std::uint8_t> png) const;

private:
  struct Handle;  // the open folder, as the system keeps it
  struct HandleDeleter {
    void operator()(Handle* handle) const;
  };
  std::unique_ptr<Handle, HandleDeleter> folder_;
};

// The names on the way to a shot's file, the file's last: a relative path with "/" between names
// ("." and empty names are skipped). Refused, with `why` set: an absolute path, "..", no file
// name, and "\" or ":" anywhere, which Windows reads as separators, drives or streams (a script
// then means the same on every system).
std::vector<std::string> ShotPathParts(std::string_view relative, std::string& why);

}  // namespace platform
