/*
 * Manages the odds panel window that sits beside the main window and shows the chances of the
 * current operation. Opening it goes through a window form whose callbacks record the window in
 * app.oddsPanel, bind the panel canvas and draw it once, and clear the record and release the
 * canvas when the window is destroyed. RefreshOddsPanel recomputes and redraws only when the
 * inputs taken from AppState have changed. Move reports snap the panel back beside the main window
 * once when it strays.
 */
#include "ui/windows/OddsPanel.h"

#include <utility>

#include "core/AppState.h"
#include "gfx/StoredPictures.h"
#include "odds/OddsPanelFigures.h"
#include "platform/System.h"
#include "ui/windows/DrawOddsPanel.h"

namespace {

void ComputeFigures(AppState& app, OddsPanelInputs inputs) {
  // The inputs are kept so RefreshOddsPanel can compare the next set against them and skip
  // unchanged redraws.
  app.oddsInputs = std::move(inputs);
  app.oddsFigures = ComputeOddsPanelFigures(app.oddsInputs);
}

}  // namespace

platform::WindowForm OddsPanelForm(AppState& app) {
  platform::WindowForm form;
  form.name = "odds";
  form.title = "几率";
  // The panel is offset from the main window's corner, or from (0, 0) when there is no main
  // window.
  form.left = (app.mainWindow != nullptr ? app.mainWindow->Left() : 0) + kOddsPanelOffsetX;
  form.top = (app.mainWindow != nullptr ? app.mainWindow->Top() : 0) + kOddsPanelOffsetY;
  form.width = kOddsPanelWidth;
  form.height = kOddsPanelHeight;
  form.owner = app.mainWindow;
  // No controls: its pixels take the pointer (the panel is not clicked through) and do nothing.
  // Unlike the pop-ups, it does not seed the generator when created: opening it must not change
  // what the next wash gives.
  form.created = [&app](platform::Window& window) {
    app.oddsPanel = &window;
    OnOddsPanelCreated(app);
  };
  form.positionChanged = [&app](platform::Window& window) {
    // Reports from any window other than the recorded panel are ignored.
    if (app.oddsPanel == &window) OnOddsPanelMoved(app);
  };
  form.destroyed = [&app](platform::Window& window) {
    if (app.oddsPanel != &window) return;
    app.oddsPanel = nullptr;
    // The window object goes away after this; the canvas must not present to it any more.
    app.oddsCanvas.Release();
  };
  form.report = [&app](platform::Window&) { return OddsPanelFiguresJson(app.oddsFigures); };
  return form;
}

bool OpenOddsPanel(AppState& app) {
  if (app.oddsPanel != nullptr) return true;
  if (app.system == nullptr || app.mainWindow == nullptr) return false;
  // Success also needs the created callback to have run and recorded the window. A form that opens
  // without creating it counts as failure.
  return app.system->Open(OddsPanelForm(app)) != nullptr && app.oddsPanel != nullptr;
}

void CloseOddsPanel(AppState& app) {
  if (app.oddsPanel != nullptr) app.oddsPanel->Destroy();
}

bool IsOddsPanelOpen(const AppState& app) { return app.oddsPanel != nullptr; }

void ToggleOddsPanel(AppState& app) {
  if (IsOddsPanelOpen(app))
    CloseOddsPanel(app);
  else
    OpenOddsPanel(app);
}

void PlaceOddsPanel(AppState& app) {
  if (app.oddsPanel != nullptr && app.mainWindow != nullptr)
    app.oddsPanel->Move(app.mainWindow->Left() + kOddsPanelOffsetX, app.mainWindow->Top() + kOddsPanelOffsetY);
}

void OnOddsPanelMoved(AppState& app) {
  if (app.oddsPanel == nullptr || app.mainWindow == nullptr) return;
  // The panel counts as beside the main window only at exactly the two offsets.
  const bool beside = app.oddsPanel->Left() == app.mainWindow->Left() + kOddsPanelOffsetX &&
                      app.oddsPanel->Top() == app.mainWindow->Top() + kOddsPanelOffsetY;
  if (beside) {
    app.oddsPanelPutBack = false;
    return;
  }
  // The flag allows one snap back per stray. If the panel is still away on the next report, it
  // stays where it is, so a Move that does not land cannot keep repeating.
  if (app.oddsPanelPutBack) return;
  app.oddsPanelPutBack = true;
  PlaceOddsPanel(app);
}

void RefreshOddsPanel(AppState& app) {
  if (app.oddsPanel == nullptr) return;
  OddsPanelInputs inputs = OddsPanelInputsOf(app);
  // Equal inputs mean equal figures, so the computation and the redraw are both skipped.
  if (inputs == app.oddsInputs) return;
  ComputeFigures(app, std::move(inputs));
  DrawOddsPanel(app);
}

void OnOddsPanelCreated(AppState& app) {
  PlaceOddsPanel(app);
  // The canvas is bound before anything is drawn, because DrawOddsPanel presents to it.
  app.oddsCanvas.Bind(app.oddsPanel, kOddsPanelWidth, kOddsPanelHeight);
  app.oddsBackgroundImage.LoadFromBytes(stored::oddsPanel);
  app.oddsBackgroundRect = MakeRect(0, 0, kOddsPanelWidth, kOddsPanelHeight);
  ComputeFigures(app, OddsPanelInputsOf(app));
  DrawOddsPanel(app);
}
