/*
 * Renders the main window once per tab into a fake window and writes each presented frame as a PNG
 * in the source tree's docs folder. The working directory is the default data folder for the whole
 * test, so the roster scan, slot records and picture paths are read from there, and that roster
 * must hold at least two pets. The merge tab is shot first, with the first two slots the scan
 * returns on sides 1 and 2. The wash tab follows with the first of those slots made current, then
 * the book tab with skill 44's icon. ShowTab loads the tab button pictures before it lays out and
 * redraws, so each shot shows its own tab lit.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/AppState.h"
#include "core/DataPaths.h"
#include "core/LoadSlot.h"
#include "core/RosterStore.h"
#include "gfx/GfxTestSupport.h"
#include "gfx/StoredPictures.h"
#include "ui/main/CertificationLook.h"
#include "ui/main/LayoutMainWindow.h"
#include "ui/main/MainWindowPictures.h"
#include "ui/main/RedrawMainWindow.h"

// Writes the README's pictures of the three tabs (docs/*-tab.png) from the stored artwork and the
// default data folder. It writes into the source tree, so it is disabled in the normal run:
//   test_ui --gtest_also_run_disabled_tests --gtest_filter='ReadmePictures.*'

namespace {

// Loads the bright picture for the chosen button and the dull one for the other two, sets
// tabState, then lays out and redraws. The number is cast straight to TabState, so callers pass
// the enum's own values. The pictures must be loaded before the redraw that draws them.
void ShowTab(AppState& app, int tab) {
  app.tabButtonImages[1].LoadFromBytes(tab == 1 ? stored::tabWashBright : stored::tabWashDull);
  app.tabButtonImages[2].LoadFromBytes(tab == 2 ? stored::tabMergeBright : stored::tabMergeDull);
  app.tabButtonImages[3].LoadFromBytes(tab == 3 ? stored::tabBookBright : stored::tabBookDull);
  app.tabState = static_cast<TabState>(tab);
  LayoutMainWindow(app);
  RedrawMainWindow(app);
}

// Puts the pet of `slot` on a merge side as the merge pet picker does.
void PlaceOnMergeSide(AppState& app, int side, int slot) {
  // A failed ASSERT in a void helper returns only from this helper, so the test goes on. The
  // fields below are copied only after LoadSlot has filled them for this slot.
  ASSERT_EQ(LoadSlot(app, slot), SlotLoad::Loaded) << "slot " << slot;
  auto& s = app.mergeSide[side];
  s.species = app.slotSpecies[slot];
  s.slot = slot;
  // Aptitudes are indexed from 1 to kAptitudeCount, so index 0 is not copied.
  for (int j = 1; j <= kAptitudeCount; ++j) s.aptitudes[j] = app.slotAptitudes[slot][j];
  s.skills = app.currentSkills;
  app.mergeHeads[side].LoadFromFile(HeadPicturePath(s.species));
}

TEST(ReadmePictures, DISABLED_WriteTabPictures) {
  const std::filesystem::path docs = std::filesystem::path(PETSIM_SOURCE_DIR) / "docs";
  ASSERT_TRUE(std::filesystem::is_directory(PETSIM_SOURCE_DIR "/data")) << "the default data folder is missing";
  // While this object lives, relative paths such as slot records and pictures are looked up in the
  // data folder.
  gfxtest::ScopedWorkingDirectory inData(PETSIM_SOURCE_DIR "/data");
  gfxtest::FakeWindow window("main", 50, 50);
  AppState app;
  app.mainWindow = &window;
  LoadMainWindowPictures(app);
  app.mainCanvas.Bind(&window, 920, 620);

  // The two merge sides and the current pet are taken from the first two entries of this scan.
  const auto occupied = ScanOccupiedSlots();
  ASSERT_GE(occupied.size(), 2u) << "the default roster needs two pets";
  app.tabState = TabState::Wash;
  LayoutMainWindow(app);
  // An ASSERT inside the lambda returns only from the lambda. The folder is created on each call,
  // so a missing docs folder is not an error.
  const auto write = [&](const char* name) {
    std::filesystem::create_directories(docs);
    ASSERT_TRUE(platform::WritePngFile(window.Presented(), (docs / name).string()));
  };

  PlaceOnMergeSide(app, 1, occupied[0]);
  PlaceOnMergeSide(app, 2, occupied[1]);
  ShowTab(app, 2);
  write("merge-tab.png");

  // The current slot is set and loaded before ShowSlotCertificationLook, which is given that slot.
  app.currentSlot = occupied[0];
  ASSERT_EQ(LoadSlot(app, app.currentSlot), SlotLoad::Loaded);
  app.currentSpecies = app.slotSpecies[app.currentSlot];
  app.petPicture.LoadFromFile(PetPicturePath(app.currentSpecies));
  ShowSlotCertificationLook(app, app.currentSlot);
  ShowTab(app, 1);
  write("wash-tab.png");

  // The book tab shows the icon of whatever skill is in bookSkill, so the icon is loaded from the
  // same number.
  app.bookSkill = 44;
  app.bookIcon.LoadFromFile(SkillIconPath(app.bookSkill));
  ShowTab(app, 3);
  write("book-tab.png");
}

}  // namespace
