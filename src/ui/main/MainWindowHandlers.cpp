/*
 * Gives the main window's controls their behaviour. Each handler takes the table row of its
 * control, and most first drop the event when the current tab is not the row's tab. They then swap
 * the row's picture rectangle in AppState between its pressed and resting place, act through the
 * rules or the window, and lay out and redraw. For the frame, wash and release buttons the release
 * acts only when the cursor is still over the resting place, so moving off the button before
 * letting go does nothing.
 */
#include "ui/main/MainWindowHandlers.h"

#include "core/AppState.h"
#include "platform/System.h"
#include "rules/Certification.h"
#include "rules/Merge.h"
#include "rules/PetRoll.h"
#include "rules/Release.h"
#include "rules/SkillBook.h"
#include "ui/main/HitTest.h"
#include "ui/main/LayoutMainWindow.h"
#include "ui/main/MainWindowControls.h"
#include "ui/main/RedrawMainWindow.h"
#include "ui/main/TabSwitch.h"
#include "ui/windows/OddsPanel.h"
#include "ui/windows/Popups.h"
#include "ui/windows/RosterPanel.h"

namespace {

// Layout runs before the redraw, so the redraw shows the places just laid out.
void LayoutAndRedraw(AppState& app) {
  LayoutMainWindow(app);
  RedrawMainWindow(app);
}

// Example: the Wash row acts only while tabState is Wash; a TabState::None row, such as Close,
// acts on every tab.
bool IsOnItsTab(const AppState& app, const MainControlRow& control) {
  return control.tab == TabState::None || app.tabState == control.tab;
}

// Tests the resting place, not the pressed one: Close rests at {850, 2, 50, 50} and is pressed at
// {852, 4, 46, 46}, so the full 50 by 50 area counts even while the smaller picture shows.
bool IsOverPicture(const AppState& app, const MainControlRow& control) {
  const Rect& r = control.resting;
  return HitTest(app, r.x, r.y, r.width, r.height);
}

// Precondition: the row's picture is not null. Each row wired to a handler that calls these has
// one.
void ShowPressed(AppState& app, const MainControlRow& control) { app.*control.picture = control.pressed; }
void ShowResting(AppState& app, const MainControlRow& control) { app.*control.picture = control.resting; }

}  // namespace

void CloseMainWindow(AppState& app) {
  if (app.mainWindow != nullptr) app.mainWindow->Destroy();
}

// The redraw runs even when the press missed the picture.
void OnFrameButtonPress(AppState& app, const MainControlRow& control) {
  if (IsOverPicture(app, control)) ShowPressed(app, control);
  RedrawMainWindow(app);
}

// On a hit, the window is destroyed and this handler neither lays out nor redraws it.
void OnCloseButtonRelease(AppState& app, const MainControlRow& control) {
  if (IsOverPicture(app, control)) {
    CloseMainWindow(app);
    return;
  }
  LayoutAndRedraw(app);
}

// The layout and redraw run whether or not the window was minimised.
void OnMinimizeButtonRelease(AppState& app, const MainControlRow& control) {
  LayoutMainWindow(app);
  if (IsOverPicture(app, control) && app.mainWindow != nullptr) app.mainWindow->Minimize();
  RedrawMainWindow(app);
}

void OnOddsButtonRelease(AppState& app, const MainControlRow& control) {
  LayoutMainWindow(app);
  if (IsOverPicture(app, control)) ToggleOddsPanel(app);
  RedrawMainWindow(app);
}

// A press off the picture lays out instead of showing the pressed look.
void OnWashOrReleasePress(AppState& app, const MainControlRow& control) {
  if (!IsOnItsTab(app, control)) return;
  if (IsOverPicture(app, control))
    ShowPressed(app, control);
  else
    LayoutMainWindow(app);
  RedrawMainWindow(app);
}

// The wash comes before the layout and redraw, so they follow the washed pet.
void OnWashButtonRelease(AppState& app, const MainControlRow& control) {
  if (!IsOnItsTab(app, control)) return;
  if (IsOverPicture(app, control)) WashCurrentPet(app);
  LayoutAndRedraw(app);
}

// On a hit, the picture goes back to rest before ReleasePet, and this handler does no layout or
// redraw after it.
void OnReleaseButtonRelease(AppState& app, const MainControlRow& control) {
  if (!IsOnItsTab(app, control)) return;
  if (!IsOverPicture(app, control)) {
    LayoutAndRedraw(app);
    return;
  }
  ShowResting(app, control);
  ReleasePet(app);
}

// No hit test: a press anywhere in the control's hot area shows the pressed look; the action waits
// for the click.
void OnMergeLearnCertifyPress(AppState& app, const MainControlRow& control) {
  if (!IsOnItsTab(app, control)) return;
  ShowPressed(app, control);
  RedrawMainWindow(app);
}

void OnMergeLearnCertifyRelease(AppState& app, const MainControlRow& control) {
  if (!IsOnItsTab(app, control)) return;
  ShowResting(app, control);
  RedrawMainWindow(app);
}

// A refused or failed merge shows its own message inside MergePets.
void OnMergeButtonClick(AppState& app, const MainControlRow& control) {
  if (!IsOnItsTab(app, control)) return;
  MergePets(app);
}

void OnLearnButtonClick(AppState& app, const MainControlRow& control) {
  if (!IsOnItsTab(app, control)) return;
  // The button's part: its picture at rest (where its release has already put it).
  ShowResting(app, control);
  OnLearnClicked(app);
}

void OnCertifyButtonClick(AppState& app, const MainControlRow& control) {
  if (!IsOnItsTab(app, control)) return;
  ToggleCertification(app);
}

// MergeSide1 gives side 1; MergeSide2, the only other row with this handler, gives 2. The picker
// reads mergePickSide to know which side to fill.
void OnMergeSideClick(AppState& app, const MainControlRow& control) {
  if (!IsOnItsTab(app, control)) return;
  app.mergePickSide = control.id == MainControl::MergeSide1 ? 1 : 2;
  OpenMergePetPicker(app);
}

void OnBookSlotClick(AppState& app, const MainControlRow& control) {
  if (!IsOnItsTab(app, control)) return;
  OpenBookSkillPicker(app);
}

// Tab buttons pass their row's tab, which is the tab they show, and skip the tab check, so they
// work on every tab.
void OnTabSelectorPress(AppState& app, const MainControlRow& control) { OnTabPress(app, control.tab); }
void OnTabSelectorRelease(AppState& app, const MainControlRow& control) { OnTabRelease(app, control.tab); }
void OnTabSelectorClick(AppState& app, const MainControlRow& control) { OnTabClick(app, control.tab); }

void OnTitleStripPress(AppState& app, const MainControlRow&) {
  if (app.mainWindow != nullptr) app.mainWindow->BeginTitleDrag();
}

// Each panel is placed again only while it is open.
void OnMainWindowMoved(AppState& app) {
  if (IsRosterPanelOpen(app)) PlaceRosterPanel(app);
  if (IsOddsPanelOpen(app)) PlaceOddsPanel(app);
}
