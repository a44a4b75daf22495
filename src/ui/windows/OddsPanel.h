#pragma once

#include "platform/WindowForm.h"

struct AppState;

// The odds panel: a 300x560 window owned by the main window, kept at the main window's
// left + 914, top + 52 (over the frame's right border, beside the window), opened and closed by
// the odds button on the title strip. It shows the odds of the next wash, merge or book for the
// tab and pet on screen (odds/OddsPanelFigures.h), recomputed whenever what they depend on
// changed; it takes no input of its own. Its fields live in AppState; each opening computes the
// figures anew. Nothing in it draws from the program's random generator or seeds it.

inline constexpr int kOddsPanelWidth = 300;
inline constexpr int kOddsPanelHeight = 560;
inline constexpr int kOddsPanelOffsetX = 914;  // from the main window's top-left corner
inline constexpr int kOddsPanelOffsetY = 52;

// The panel's window form ("odds"); its report is the figures as one line of JSON.
platform::WindowForm OddsPanelForm(AppState& app);

// Opens the panel beside the main window; true when it is open afterwards (also when it already
// was). False when the window system refused the window.
bool OpenOddsPanel(AppState& app);
// Closes the panel if it is open.
void CloseOddsPanel(AppState& app);
bool IsOddsPanelOpen(const AppState& app);
// Opens the panel when it is closed, closes it when it is open.
void ToggleOddsPanel(AppState& app);

// Puts the panel at the main window's left + 914, top + 52 (nothing while it is closed).
void PlaceOddsPanel(AppState& app);

// The panel's place changed. A window manager may have put it elsewhere than beside the main
// window (openbox moves a window that reaches past the screen's edge back onto it when it maps it
// again after a minimise): it is put back, once until it is seen beside the main window again.
void OnOddsPanelMoved(AppState& app);

// While the panel is open: reads the inputs of the tab shown and, when they differ from those of
// the figures shown, computes the figures again and repaints. Nothing while it is closed.
void RefreshOddsPanel(AppState& app);

// The created handler: binds the canvas, loads the background, places the panel, computes the
// figures and paints them.
void OnOddsPanelCreated(AppState& app);
