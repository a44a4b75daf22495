/*
 * Checks what the program holds and shows right after start-up, using the apptest fixture's fake
 * window system, clock and message sink. Pet and Certified write slot records and markers before
 * Start runs the program's opening. The tests then read AppState fields and pixels of the main
 * window's presented frame. SamePicture compares a loaded picture with a stored byte constant
 * pixel by pixel and counts an unloaded picture as different. Later tests cover a roster panel
 * that cannot be opened, closing without writing records, and the captions the message sink hands
 * to the window system.
 */
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "gfx/StoredPictures.h"
#include "ui/main/CertificationLook.h"
#include "ui/main/RedrawMainWindow.h"

namespace {

using apptest::PetColour;
using gfxtest::ReadPixel;

// True when both pictures hold the same pixels.
bool SamePicture(const ImageObject& a, const ByteConstant& stored) {
  // A fresh image is built on each call. If either side has no handle the pictures count as
  // different, so an empty picture never matches.
  ImageObject b;
  b.LoadFromBytes(stored);
  if (a.ImageHandle() == nullptr || b.ImageHandle() == nullptr) return false;
  return gfxtest::PicturePixels(a) == gfxtest::PicturePixels(b);
}

class StartUp : public apptest::AppTest {};

TEST_F(StartUp, LowestOccupiedSlotBecomesCurrent) {
  // The expected current slot is the lowest of the listed ones, for example {3, 7, 12} gives 3.
  const struct {
    std::vector<int> slots;
    int current;
  } cases[] = {{{3, 7, 12}, 3}, {{15}, 15}, {{1, 2}, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.current);
    // Every record is removed first so that an earlier case's pets do not carry over into this
    // one.
    for (int slot = 1; slot <= kSlotCount; ++slot) std::filesystem::remove(PathFromUtf8(RecordPath(slot)));
    // Each pet gets species slot+10 and the single skill slot, for example slot 7 gets species 17
    // and skills {7}.
    for (int slot : c.slots) Pet(slot, slot + 10, {slot});
    // Each case rebuilds the state and wires it to the fixture's system, clock, message sink and
    // windows again before it starts.
    app = InitAppState();
    app->system = &system;
    app->clock = &clock;
    app->messages = &messages;
    windows = ProgramWindows(*app);
    app->windows = &windows;
    Start();
    EXPECT_EQ(app->occupiedSlots, c.slots);
    EXPECT_EQ(app->currentSlot, c.current);
    // The current pet as its record says, before any input.
    EXPECT_EQ(app->currentSpecies, c.current + 10);
    EXPECT_EQ(app->slotSpecies[c.current], c.current + 10);
    EXPECT_EQ(app->currentSkills, std::vector<int>{c.current});
    EXPECT_EQ(app->slotAptitudes[c.current][1], 1001.0);
    EXPECT_DOUBLE_EQ(app->slotAptitudes[c.current][6], 1.013);
    EXPECT_EQ(app->tabState, TabState::Wash);
    EXPECT_EQ(app->rosterFollowsCurrent, 1);
    // Seeded from the clock once by the main window's start, once by the roster panel's.
    RandomGenerator seeded;
    seeded.SeedFromClock(clock);
    seeded.SeedFromClock(clock);
    EXPECT_EQ(app->random.SeedCounter(), seeded.SeedCounter());
    EXPECT_EQ(app->random.State(), seeded.State());
    // The first frame shows that pet's picture.
    EXPECT_EQ(MainAt(245, 240), PetColour(c.current + 10));
    // The roster panel sits beside the main window with the frame on the current pet's cell.
    ASSERT_NE(app->rosterPanel, nullptr);
    // The roster panel sits 43 px right of and 385 px below the main window's top-left corner.
    EXPECT_EQ(app->rosterPanel->Left(), app->mainWindow->Left() + 43);
    EXPECT_EQ(app->rosterPanel->Top(), app->mainWindow->Top() + 385);
    const int k = c.current - 1;
    // Cells are laid out 5 per row with a pitch of 84 px across and 83 px down, with a 74x74
    // frame. Slot 12 gives k = 11, column 1 and row 2, so the frame is at (84, 166).
    EXPECT_EQ(app->rosterHighlightRect, MakeRect(84 * (k % 5), 83 * (k / 5), 74, 74));
    // The main window is destroyed so that the next case opens a new one.
    app->mainWindow->Destroy();
  }
}

TEST_F(StartUp, CertifiedCurrentPetShowsBadgeAndCancelPictureFromTheFirstFrame) {
  Pet(4, 9, {71, 2});
  Certified(4, 71);
  Start();
  EXPECT_TRUE(SamePicture(app->certBadge, stored::certBadge));
  EXPECT_TRUE(SamePicture(app->certifyButtonPicture, stored::cancelCertifyButton));
  // The badge is in the first frame: without it the same place looks different.
  const platform::PixelImage first = platform::PixelImage::CopyOf(MainShown());
  ShowCertificationLook(*app, false);
  RedrawMainWindow(*app);
  bool differs = false;
  // Scans the 37x37 square at (526, 275), where the badge appears. A single differing pixel is
  // enough.
  for (int y = 275; y < 275 + 37; ++y)
    for (int x = 526; x < 526 + 37; ++x)
      if (!(ReadPixel(first.View(), x, y) == MainAt(x, y))) differs = true;
  EXPECT_TRUE(differs);
}

TEST_F(StartUp, UncertifiedCurrentPetShowsCertifyPictureAndNoBadge) {
  Pet(4, 9, {71, 2});
  Certified(5, 71);  // another slot's marker changes nothing
  Start();
  EXPECT_EQ(app->certBadge.ImageHandle(), nullptr);
  EXPECT_TRUE(SamePicture(app->certifyButtonPicture, stored::certifyButton));
}

TEST_F(StartUp, SlotFolderWithOnlyAMarkerHoldsNoPet) {
  // A folder that holds only a certification marker counts as empty, so it gets no roster head and
  // cannot become current.
  Certified(2, 72);
  Pet(8, 3);
  Start();
  EXPECT_EQ(app->occupiedSlots, std::vector<int>{8});
  EXPECT_EQ(app->currentSlot, 8);
  EXPECT_EQ(app->rosterHeads[2].ImageHandle(), nullptr);
  EXPECT_NE(app->rosterHeads[8].ImageHandle(), nullptr);
}

TEST_F(StartUp, RosterPanelThatCannotBeCreatedEndsTheProgram) {
  Pet(1, 1);
  // The fake system refuses to open the roster window. Opening then fails as a whole: one error
  // box is shown and no main window is left behind.
  system.RefuseOpen("roster");
  EXPECT_FALSE(OpenMainWindow(*app));
  ASSERT_EQ(system.Messages().size(), 1u);
  EXPECT_EQ(system.Messages()[0].text, "窗口组件创建失败！");
  EXPECT_EQ(system.Messages()[0].caption, "错误");
  EXPECT_EQ(app->mainWindow, nullptr);
  EXPECT_EQ(system.Find("main"), nullptr);
}

TEST_F(StartUp, ClosingWritesNothingAndReleasesTheState) {
  Pet(3, 5, {1, 2});
  // Both the content and the modification time of the record are compared after closing, so even a
  // rewrite with the same bytes fails.
  const std::string before = ReadFile(RecordPath(3));
  Start();
  const auto mtime = std::filesystem::last_write_time(PathFromUtf8(RecordPath(3)));
  // The press and release at (870, 20) close the program, as the checks below show: both windows
  // are gone.
  Press("main", 870, 20);
  Release("main", 870, 20);
  EXPECT_EQ(system.Find("main"), nullptr);
  EXPECT_EQ(system.Find("roster"), nullptr);
  EXPECT_EQ(app->rosterPanel, nullptr);
  // ReleaseAppState takes the pointer by reference and sets it to null, which also makes the
  // second call a no-op.
  ReleaseAppState(app);
  EXPECT_EQ(app, nullptr);
  ReleaseAppState(app);  // a second release is harmless
  EXPECT_EQ(ReadFile(RecordPath(3)), before);
  EXPECT_EQ(std::filesystem::last_write_time(PathFromUtf8(RecordPath(3))), mtime);
}

TEST_F(StartUp, MessagesGoToTheWindowSystemWithTheStandardCaption) {
  // An empty caption is replaced by the standard one. Show uses an OK button, and Ask uses OK and
  // Cancel with the caption it is given.
  messages.Show("text", "");
  EXPECT_TRUE(messages.Ask("question", "提示"));
  ASSERT_EQ(system.Messages().size(), 2u);
  EXPECT_EQ(system.Messages()[0].caption, "信息：");
  EXPECT_EQ(system.Messages()[0].buttons, platform::MessageButtons::Ok);
  EXPECT_EQ(system.Messages()[1].caption, "提示");
  EXPECT_EQ(system.Messages()[1].buttons, platform::MessageButtons::OkCancel);
}

}  // namespace
