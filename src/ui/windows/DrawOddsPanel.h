#pragma once

struct AppState;

// Repaints the odds panel from app.oddsFigures: the background, the tab's heading on its plate,
// then the figures of that tab (nothing is presented while the panel is closed). Exact figures
// are written as `petsim odds` writes them (four decimals of a percentage), simulated ones with
// the one decimal their trials carry. Skill icons are read from the data folder.
void DrawOddsPanel(AppState& app);
