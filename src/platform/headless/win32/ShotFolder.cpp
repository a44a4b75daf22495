// Screenshot files on Windows. There is no openat here: each folder on the way is opened by its
// full path without following a reparse point (FILE_FLAG_OPEN_REPARSE_POINT: symbolic links and
// junctions are seen, not followed) and held open without FILE_SHARE_DELETE, so that it cannot be
// renamed or replaced by a link while the file below it is written. Under Wine a Unix link to a
// file looks like the file itself and is followed; Windows has no such links.
#include <windows.h>

#include "platform/headless/ShotFolder.h"
#include "shared/win32/WideText.h"

namespace platform {

namespace {

struct HandleCloser {
  void operator()(HANDLE handle) const {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

UniqueHandle Hold(HANDLE handle) { return UniqueHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle); }

std::string ErrorText(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return "no such file or folder";
    case ERROR_ACCESS_DENIED:
      return "access denied";
    case ERROR_SHARING_VIOLATION:
      return "in use by another program";
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
      return "not a valid name";
    default:
      return "error " + std::to_string(error);
  }
}

// True when the name is a reparse point by what the folder lists. Asked besides the open handle:
// Wine shows a Unix link to a folder this way only.
bool ListedAsLink(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// Opens a folder or file without following a reparse point at its last name.
UniqueHandle OpenNoFollow(const std::wstring& path, DWORD access, DWORD disposition, DWORD flags) {
  return Hold(CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, disposition,
                          flags | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
}

bool WriteAll(HANDLE file, std::span<const std::uint8_t> bytes) {
  const std::uint8_t* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const DWORD chunk = left > 1u << 30 ? 1u << 30 : static_cast<DWORD>(left);
    DWORD written = 0;
    if (!WriteFile(file, data, chunk, &written, nullptr) || written == 0) return false;
    data += written;
    left -= written;
  }
  return true;
}

}  // namespace

struct ShotFolder::Handle {
  UniqueHandle folder;
  std::wstring path;  // full path, no trailing separator
};

void ShotFolder::HandleDeleter::operator()(Handle* handle) const { delete handle; }

ShotFolder::ShotFolder() = default;
ShotFolder::~ShotFolder() = default;
ShotFolder::ShotFolder(ShotFolder&&) noexcept = default;
ShotFolder& ShotFolder::operator=(ShotFolder&&) noexcept = default;

bool ShotFolder::Open(const std::string& utf8Path) {
  folder_.reset();
  const std::wstring given = WideFromUtf8(utf8Path);
  const DWORD size = GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
  if (size == 0) return false;
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(given.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return false;
  full.resize(length);
  while (full.size() > 3 && (full.back() == L'\\' || full.back() == L'/')) full.pop_back();
  // The launch folder itself may be reached through links: it is the user's own choice.
  UniqueHandle folder = Hold(CreateFileW(full.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (folder == nullptr || !GetFileInformationByHandle(folder.get(), &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    return false;
  }
  folder_.reset(new Handle{std::move(folder), std::move(full)});
  return true;
}

std::string ShotFolder::Write(std::string_view relative, std::span<const std::uint8_t> png) const {
  if (folder_ == nullptr) return "no folder to write in";
  std::string why;
  const std::vector<std::string> parts = ShotPathParts(relative, why);
  if (parts.empty()) return why;

  std::vector<UniqueHandle> held;
  std::wstring path = folder_->path;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    path += L'\\' + WideFromUtf8(parts[i]);
    if (ListedAsLink(path)) return parts[i] + " is a link";
    UniqueHandle next = OpenNoFollow(path, FILE_READ_ATTRIBUTES, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    if (next == nullptr) return parts[i] + ": " + ErrorText(GetLastError());
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(next.get(), &info)) return parts[i] + ": " + ErrorText(GetLastError());
    if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return parts[i] + " is a link";
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return parts[i] + ": not a folder";
    held.push_back(std::move(next));
  }
  path += L'\\' + WideFromUtf8(parts.back());
  if (ListedAsLink(path)) return parts.back() + " is a link";
  // Not truncated before its kind is known.
  UniqueHandle file = OpenNoFollow(path, GENERIC_WRITE | FILE_READ_ATTRIBUTES, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL);
  if (file == nullptr) {
    const DWORD error = GetLastError();
    // Opening a folder for writing is refused; say what it is.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
      return parts.back() + " is a folder";
    return parts.back() + ": " + ErrorText(error);
  }
  // A device name (NUL, CON, COM1...) opens a device, not a file.
  if (GetFileType(file.get()) != FILE_TYPE_DISK) return parts.back() + " is not a regular file";
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file.get(), &info)) return parts.back() + ": " + ErrorText(GetLastError());
  if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return parts.back() + " is a link";
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return parts.back() + " is a folder";
  // A hard link would make the write land on a file that also lives elsewhere.
  if (info.nNumberOfLinks > 1) return parts.back() + " has other names (hard links)";
  if (SetFilePointer(file.get(), 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER || !SetEndOfFile(file.get()))
    return parts.back() + ": " + ErrorText(GetLastError());
  if (!WriteAll(file.get(), png)) return "the picture could not be written";
  return {};
}

}  // namespace platform
