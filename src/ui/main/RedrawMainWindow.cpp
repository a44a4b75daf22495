/*
 * Composes the main window's canvas for the tab in app.tabState. Each tab draws the window frame,
 * the tab row, its panels and buttons, and then the values and skill icons of the current pet or
 * of the two merge sides. It presents the result and then lets the odds panel catch up. The skill
 * grids share one icon loop, and PlaceOf supplies each grid's list, icon objects and pixel
 * geometry. The merge geometry depends on mergePanelRect, which DrawMergeTab sets before its grids
 * are drawn.
 */
#include "ui/main/RedrawMainWindow.h"

#include <algorithm>

#include "core/AppState.h"
#include "core/DataPaths.h"
#include "gfx/DrawNumber.h"
#include "ui/windows/OddsPanel.h"

namespace {

// A slot counts as current only when IsValidSlot accepts it. For any other slot, the wash and book
// tabs skip values and icons.
bool HasCurrentPet(const AppState& app) { return IsValidSlot(app.currentSlot); }

void DrawFrame(AppState& app) {
  app.mainCanvas.DrawImage(app.mainBackgroundImage, app.mainBackgroundRect);
  app.mainCanvas.DrawImage(app.closeButtonImage, app.closeButtonRect);
  app.mainCanvas.DrawImage(app.minimizeButtonImage, app.minimizeButtonRect);
  app.mainCanvas.DrawImage(app.oddsButtonImage, app.oddsButtonRect);
}

void DrawTabRow(AppState& app) {
  for (int k = 1; k <= 3; ++k) {
    // Tabs start at x 145, 373 and 601 (228·k − 83). tabButtonRect is overwritten on each pass, so
    // afterwards it holds the third tab's place.
    app.tabButtonRect = MakeRect(228 * k - 83, 58, 198, 51);
    app.mainCanvas.DrawImage(app.tabButtonImages[k], app.tabButtonRect);
  }
}

void DrawWashTab(AppState& app) {
  // Drawing order is stacking order. The frame goes down first, the panels over it, and the values
  // and icons over the panels.
  DrawFrame(app);
  app.mainCanvas.DrawImage(app.petPicture, app.currentPetRect);
  app.mainCanvas.DrawImage(app.washButtonImage, app.washButtonRect);
  app.mainCanvas.DrawImage(app.releaseButtonImage, app.releaseButtonRect);
  app.mainCanvas.DrawImage(app.plainPanelImage, app.plainPanelRect);
  app.mainCanvas.DrawImage(app.washPanelImage, app.washPanelRect);
  app.mainCanvas.DrawImage(app.skillGridImage, app.skillGridRect);
  DrawTabRow(app);
  if (HasCurrentPet(app)) {
    DrawSlotAptitudes(app, app.currentSlot);
    DrawSkillIcons(app, SkillGrid::Wash);
  }
  // The certification badge is drawn even when there is no current pet, last so it sits on top.
  app.mainCanvas.DrawImage(app.certBadge, app.certifiedMarkRect);
}

void DrawMergeTab(AppState& app) {
  DrawFrame(app);
  DrawTabRow(app);
  // This must come before the merge skill grids are drawn, because PlaceOf reads mergePanelRect
  // for both merge sides.
  app.mergePanelRect = MakeRect(36, 120, 846, 468);
  app.mainCanvas.DrawImage(app.mergePanelImage, app.mergePanelRect);
  app.mainCanvas.DrawImage(app.mergeButtonImage, app.mergeButtonRect);
  app.mainCanvas.DrawImage(app.mergeHeads[1], app.mergePetRects[1]);
  app.mainCanvas.DrawImage(app.mergeHeads[2], app.mergePetRects[2]);
  DrawMergeAptitudes(app, 1);
  DrawMergeAptitudes(app, 2);
  DrawSkillIcons(app, SkillGrid::MergeSide1);
  DrawSkillIcons(app, SkillGrid::MergeSide2);
}

void DrawBookTab(AppState& app) {
  DrawFrame(app);
  DrawTabRow(app);
  app.mainCanvas.DrawImage(app.plainPanelImage, app.plainPanelRect);
  app.mainCanvas.DrawImage(app.petPicture, app.currentPetRect);
  app.mainCanvas.DrawImage(app.bookPanelImage, app.bookPanelRect);
  app.mainCanvas.DrawImage(app.learnButtonImage, app.learnButtonRect);
  if (HasCurrentPet(app)) DrawSkillIcons(app, SkillGrid::Book);
  app.mainCanvas.DrawImage(app.bookIcon, app.bookSkillIconRect);
  app.mainCanvas.DrawImage(app.certifyButtonPicture, app.certifyButtonRect);
  app.mainCanvas.DrawImage(app.certBadge, app.certifiedMarkRect);
}

// One grid: its skill list, its icon objects, its scratch place, the first icon's top-left
// corner, the steps between columns and rows, and the icons' size.
struct GridPlace {
  // Points into AppState, so the list, icons and scratch place are the live ones, not copies.
  const std::vector<int>* skills;
  std::array<ImageObject, kSkillIconCount + 1>* icons;
  Rect* scratch;
  int x0, y0, dx, dy, size;
};

// The formatter would give every value a line of its own; each grid stays on two lines.
// clang-format off
GridPlace PlaceOf(AppState& app, SkillGrid grid) {
  // MergeSide2, and any value the switch does not list, falls through to the right merge card's
  // geometry below.
  switch (grid) {
    case SkillGrid::Wash:
      return {&app.currentSkills, &app.currentSkillIcons, &app.currentSkillIconRect,
              app.skillGridRect.x - 1, app.skillGridRect.y - 1, 82, 68, 59};
    case SkillGrid::Book:
      return {&app.currentSkills, &app.currentSkillIcons, &app.currentSkillIconRect,
              app.bookPanelRect.x + 21, app.bookPanelRect.y + 161, 98, 83, 70};
    case SkillGrid::MergeSide1:
      return {&app.mergeSide[1].skills, &app.mergeSkillIcons1, &app.mergeSkillIconRect1,
              app.mergePanelRect.x + 32, app.mergePanelRect.y + 256, 82, 68, 59};
    case SkillGrid::MergeSide2:
      break;
  }
  return {&app.mergeSide[2].skills, &app.mergeSkillIcons2, &app.mergeSkillIconRect2,
          app.mergePanelRect.x + 501, app.mergePanelRect.y + 256, 82, 68, 59};
}
// clang-format on

}  // namespace

// With TabState::None the function returns before Present and before RefreshOddsPanel, so neither
// the window nor the odds panel changes.
void RedrawMainWindow(AppState& app) {
  app.mainCanvas.Clear();
  switch (app.tabState) {
    case TabState::Wash:
      DrawWashTab(app);
      break;
    case TabState::Merge:
      DrawMergeTab(app);
      break;
    case TabState::Book:
      DrawBookTab(app);
      break;
    case TabState::None:
    default:
      return;
  }
  app.mainCanvas.Present();
  // Whatever the main window now shows, the odds panel shows the figures of: every change it
  // follows (an operation, a tab, a pick, another current pet) ends in this redraw.
  RefreshOddsPanel(app);
}

// Values go in two columns (x 598 and 798) and rows 43 apart from y 138. For example, j = 3 is
// column 0, row 1, giving (598, 181).
void DrawSlotAptitudes(AppState& app, int slot) {
  if (!IsValidSlot(slot)) return;
  for (int j = 1; j <= kAptitudeCount; ++j)
    DrawNumber(app.digitImages, app.mainCanvas, app.slotAptitudes[slot][j], 598 + 200 * ((j - 1) % 2),
               138 + 43 * ((j - 1) / 2));
}

void DrawMergeAptitudes(AppState& app, int side) {
  if (side < 1 || side > 2) return;
  // Side 1's card starts at x 140 and side 2's at x 610. Both use rows 43 apart from y 234. For
  // example, j = 6 lands at x0 + 200, y 320.
  const int x0 = side == 1 ? 140 : 610;
  for (int j = 1; j <= kAptitudeCount; ++j)
    DrawNumber(app.digitImages, app.mainCanvas, app.mergeSide[side].aptitudes[j], x0 + 200 * ((j - 1) % 2),
               234 + 43 * ((j - 1) / 2));
}

void DrawSkillIcons(AppState& app, SkillGrid grid) {
  const GridPlace place = PlaceOf(app, grid);
  // The count is capped by the number of icon objects; icon k shows skill k − 1 of the list.
  const int count = std::min(static_cast<int>(place.skills->size()), kSkillIconCount);
  for (int k = 1; k <= count; ++k) {
    ImageObject& icon = (*place.icons)[k];
    icon.LoadFromFile(SkillIconPath((*place.skills)[k - 1]));
    const int col = (k - 1) % 4;
    const int row = (k - 1) / 4;
    *place.scratch = MakeRect(place.x0 + place.dx * col, place.y0 + place.dy * row, place.size, place.size);
    app.mainCanvas.DrawImage(icon, *place.scratch);
  }
}
