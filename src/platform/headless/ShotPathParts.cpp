/*
 * Splits a relative shot path on '/' into folder names and the file name, refusing at the first
 * broken rule with `why` set and an empty vector returned; an empty result is the caller's sign of
 * refusal.
 */
#include "platform/headless/ShotFolder.h"

namespace platform {

std::vector<std::string> ShotPathParts(std::string_view relative, std::string& why) {
  why.clear();
  if (relative.empty() || relative.front() == '/') {
    why = "not a relative path";
    return {};
  }
  if (relative.find_first_of("\\:") != std::string_view::npos) {
    why = "\\ and : are not allowed in a file name";
    return {};
  }
  std::vector<std::string> parts;
  for (std::string_view rest = relative; !rest.empty();) {
    const std::size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    if (part == "..") {
      why = "`..` leads out of the folder";
      return {};
    }
    if (!part.empty() && part != ".") parts.emplace_back(part);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  }
  // A trailing slash is refused even when names were found; "a//./b.png" gives {"a", "b.png"},
  // while "./." gives none.
  if (parts.empty() || relative.back() == '/') {
    why = "no file name";
    return {};
  }
  return parts;
}

}  // namespace platform
