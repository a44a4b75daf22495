// Replay scripts read from a file on Windows, by its UTF-16 name.
#include <windows.h>

#include <string>

#include "platform/headless/ReplayScript.h"
#include "shared/win32/WideText.h"

namespace platform {

ReplayScript LoadReplayScript(const std::string& path) {
  ReplayScript script;
  const std::wstring wide = WideFromUtf8(path);
  // Asked first so a folder gets its own message; when the attributes cannot be read, CreateFileW
  // below reports the plain error.
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    script.error = "cannot read replay script " + path + " (it is a directory)";
    return script;
  }
  // Shared for reading and writing, so a file another program still has open for writing can be
  // read.
  HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    script.error = "cannot read replay script " + path;
    return script;
  }
  std::string text;
  char buffer[65536];
  // Reads 64 KiB at a time until ReadFile reports zero bytes at the end; a failed read keeps the
  // error number and skips parsing.
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
      script.error = "cannot read replay script " + path + " (error " + std::to_string(GetLastError()) + ")";
      break;
    }
    if (got == 0) break;
    text.append(buffer, got);
  }
  CloseHandle(file);
  if (!script.error.empty()) return script;
  return ParseReplayScript(text);
}

}  // namespace platform
