/*
 * Finds the data folder, the one that holds a 召唤兽 folder, and prepares it for use.
 * ResolveDataFolder only decides. It takes a given path, or else the current directory, the
 * portable folder or the user folder, and for a new user folder it names a default data folder to
 * copy from. ChooseDataFolder then creates the user folder and fills it. EnterDataFolder makes the
 * chosen folder the working directory and creates any missing slot folders, whose relative paths
 * resolve only after that change.
 */
#include "core/WorkingFolder.h"

#include <system_error>
#include <vector>

#include "core/DataPaths.h"
#include "core/ProgramFolders.h"
#include "core/TableSizes.h"
#include "shared/Utf8Path.h"

namespace fs = std::filesystem;

namespace {

const fs::path& PetFolderName() {
  // Built once on first use and shared by every check.
  static const fs::path name = PathFromUtf8("召唤兽");
  return name;
}

bool HoldsPetFolder(const fs::path& folder) {
  std::error_code ec;
  // The error_code form turns a missing or unreadable folder into false instead of an exception.
  return fs::is_directory(folder / PetFolderName(), ec);
}

// Folder names in error messages, in UTF-8 between single quotes.
std::string Quoted(const fs::path& folder) { return "'" + Utf8FromPath(folder) + "'"; }

// This file's own folder is src/app of the source tree the program was built from.
fs::path SourceTreeDataFolder() {
#ifdef PETSIM_SOURCE_DATA_DIR
  // A folder set at build time takes the place of the path derived from __FILE__.
  return fs::path(PETSIM_SOURCE_DATA_DIR);
#else
  const fs::path here(__FILE__);
  // A relative __FILE__ names no fixed place; the empty result is skipped by DefaultDataFolder.
  if (!here.is_absolute()) return {};
  // Three levels up from the file's own path, then its data folder.
  return here.parent_path().parent_path().parent_path() / "data";
#endif
}

}  // namespace

fs::path DefaultDataFolder() {
  // Candidates near the executable come first and the source tree last; the first that holds a 召唤兽
  // folder wins.
  std::vector<fs::path> candidates = DefaultDataFolderCandidates(ExecutableFolder());
  candidates.push_back(SourceTreeDataFolder());
  for (const fs::path& candidate : candidates) {
    if (candidate.empty() || !HoldsPetFolder(candidate)) continue;
    // A path the library cannot make canonical (one without a drive, on Windows) is used as it is.
    std::error_code ec;
    const fs::path canonical = fs::weakly_canonical(candidate, ec);
    return ec ? candidate : canonical;
  }
  // Empty when no candidate qualifies; ResolveDataFolder turns that into an error.
  return {};
}

ResolvedFolder ResolveDataFolder(const std::optional<std::string>& given) {
  std::error_code ec;
  if (given) {
    const fs::path folder = PathFromUtf8(*given);
    // A folder named by the caller never falls back to the other places: each failed check is an
    // error.
    if (!fs::exists(folder, ec)) return {{}, {}, "the data folder " + Quoted(folder) + " does not exist"};
    if (!fs::is_directory(folder, ec)) return {{}, {}, "the data folder " + Quoted(folder) + " is not a folder"};
    if (!HoldsPetFolder(folder))
      return {{},
              {},
              "the data folder " + Quoted(folder) + " holds no 召唤兽 folder (a data folder holds 召唤兽/ and UI/)"};
    return {fs::absolute(folder, ec), {}, {}};
  }

  // Order of the search: current directory, portable folder, then the user folder.
  const fs::path current = fs::current_path(ec);
  if (!ec && HoldsPetFolder(current)) return {current, {}, {}};
  if (const fs::path portable = PortableDataFolder(); !portable.empty() && HoldsPetFolder(portable))
    return {portable, {}, {}};

  const fs::path user = UserDataFolder();
  if (user.empty())
    return {{}, {}, "no data folder: the current directory holds no 召唤兽 folder and " + MissingUserFolderReason()};
  if (HoldsPetFolder(user)) return {user, {}, {}};

  const fs::path defaults = DefaultDataFolder();
  if (defaults.empty())
    return {{},
            {},
            "the data folder " + Quoted(user) + " is new and the default data folder to fill it from was not found"};
  // The user folder is returned with the folder to fill it from; ChooseDataFolder does the
  // copying.
  return {user, defaults, {}};
}

FolderResult ChooseDataFolder(const std::optional<std::string>& given) {
  const ResolvedFolder resolved = ResolveDataFolder(given);
  if (resolved.folder.empty()) return {{}, resolved.error};
  // Without a source to fill from, the folder already holds data and is used as it is.
  if (resolved.fillFrom.empty()) return {resolved.folder, {}};
  const fs::path& user = resolved.folder;
  std::error_code ec;
  fs::create_directories(user, ec);
  if (ec) return {{}, "cannot create the data folder " + Quoted(user) + ": " + ec.message()};
  // skip_existing keeps any file already in the user folder and copies only what is absent.
  fs::copy(resolved.fillFrom, user, fs::copy_options::recursive | fs::copy_options::skip_existing, ec);
  if (ec)
    return {{},
            "cannot fill the data folder " + Quoted(user) + " from " + Quoted(resolved.fillFrom) + ": " + ec.message()};
  return {user, {}};
}

std::string EnterDataFolder(const fs::path& folder) {
  std::error_code entered;
  fs::current_path(folder, entered);
  if (entered) return "cannot enter the data folder " + Quoted(folder) + ": " + entered.message();
  // Slot paths are relative, so they resolve inside the folder just entered.
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const fs::path slotFolder = PathFromUtf8(SlotFolderPath(slot));
    std::error_code ec;
    if (fs::is_directory(slotFolder, ec)) continue;
    fs::create_directories(slotFolder, ec);
    // Checked again so the loop moves on only when a folder really stands there; the system's
    // reason is added only when one was reported.
    if (ec || !fs::is_directory(slotFolder))
      return "cannot create the slot folder " + Quoted((folder / slotFolder).lexically_normal()) +
             " in the data folder " + Quoted(folder) + (ec ? ": " + ec.message() : std::string());
  }
  return {};
}
