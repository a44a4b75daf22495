// Screenshots of a replay stay below the folder petsim was started in (Windows: symbolic links,
// junction-like folder links, hard links and folders that a script could aim at).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/headless/ShotFolder.h"
#include "shared/Utf8Path.h"

namespace {

using platform::ShotFolder;

bool IsLink(const std::filesystem::path& path) {
  // Symbolic links and junctions both carry the reparse-point attribute. A missing path gives
  // INVALID_FILE_ATTRIBUTES and so counts as no link.
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// Only the size of this content matters to the checks below.
const std::vector<std::uint8_t> kPicture = {0x89, 'P', 'N', 'G', 1, 2, 3};

class WindowsShotFolder : public testing::Test {
protected:
  void SetUp() override {
    // A random suffix keeps runs apart. The launch folder's non-ASCII name exercises the UTF-8
    // path conversion.
    root = std::filesystem::temp_directory_path() / ("petsim-shots-" + std::to_string(std::random_device()()));
    launch = root / PathFromUtf8("启动");
    user = root / "user";
    std::filesystem::create_directories(launch / "sub");
    std::filesystem::create_directories(user);
    std::ofstream(user / "notes.txt") << "keep me";
    // A second name inside the launch folder for a file outside it, which Write must refuse to
    // write through.
    ASSERT_TRUE(CreateHardLinkW((launch / "hard.png").c_str(), (user / "notes.txt").c_str(), nullptr));
    // Links need a privilege on Windows, and Wine says it made them but makes none: the link
    // cases run where the links really are there.
    CreateSymbolicLinkW((launch / "linkdir").c_str(), user.c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY);
    CreateSymbolicLinkW((launch / "link.png").c_str(), (user / "notes.txt").c_str(), 0);
    // The link cases run only when both links really exist as reparse points.
    linksMade = IsLink(launch / "linkdir") && IsLink(launch / "link.png");
    ASSERT_TRUE(folder.Open(Utf8FromPath(launch)));
  }
  void TearDown() override {
    std::error_code ignored;
    // The error_code overload keeps a failed cleanup from throwing.
    std::filesystem::remove_all(root, ignored);
  }

  std::string UserNotes() const {
    std::ifstream in(user / "notes.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path root, launch, user;
  bool linksMade = false;
  ShotFolder folder;
};

TEST_F(WindowsShotFolder, WritesBelowTheLaunchFolder) {
  // Write returns an empty string on success and a reason otherwise.
  EXPECT_EQ(folder.Write("plain.png", kPicture), "");
  // "./" and a doubled "/" are accepted and lead into sub.
  EXPECT_EQ(folder.Write("./sub//更深.png", kPicture), "");
  EXPECT_EQ(folder.Write("plain.png", std::vector<std::uint8_t>{1, 2}), "") << "an earlier shot is overwritten";
  // A size of 2 bytes shows that the second write replaced the first.
  EXPECT_EQ(std::filesystem::file_size(launch / "plain.png"), 2u);
  EXPECT_EQ(std::filesystem::file_size(launch / "sub" / PathFromUtf8("更深.png")), kPicture.size());
}

TEST_F(WindowsShotFolder, RefusesEveryWayOutOfTheLaunchFolder) {
  struct Case {
    std::string file;
    std::string why;
  };
  // Each case must return exactly this reason string.
  std::vector<Case> cases = {
      {"hard.png", "hard.png has other names (hard links)"},
      {"sub", "sub is a folder"},
      {"missing/x.png", "missing: no such file or folder"},
      {"../user/notes.txt", "`..` leads out of the folder"},
      {"..\\user\\notes.txt", "\\ and : are not allowed in a file name"},
      {"C:notes.png", "\\ and : are not allowed in a file name"},
      {Utf8FromPath(user / "notes.txt"), "\\ and : are not allowed in a file name"},
  };
  if (linksMade) {
    cases.push_back({"linkdir/notes.txt", "linkdir is a link"});
    cases.push_back({"linkdir/new.png", "linkdir is a link"});
    cases.push_back({"link.png", "link.png is a link"});
  } else {
    std::printf("note: this system made no symbolic links; the link cases were not run\n");
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(folder.Write(c.file, kPicture), c.why);
  }
  // Every refused write left the user's file as it was, and nothing was created through the folder
  // link.
  EXPECT_EQ(UserNotes(), "keep me");
  EXPECT_FALSE(std::filesystem::exists(user / "new.png"));
}

TEST(WindowsShotFolderOpen, AFolderThatCannotBeOpenedWritesNothing) {
  ShotFolder folder;
  // After a failed Open, Write refuses with its own reason instead of writing anywhere.
  EXPECT_FALSE(folder.Open("C:\\no such folder\\petsim"));
  EXPECT_EQ(folder.Write("anywhere.png", kPicture), "no folder to write in");
}

}  // namespace
