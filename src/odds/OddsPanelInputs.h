#pragma once

#include <array>
#include <vector>

#include "core/MergeSide.h"
#include "core/TabState.h"

struct AppState;

// What the odds panel's figures are computed from, read from the program's state for the tab
// shown; the fields of the other tabs keep their defaults. Equal inputs give equal figures, so
// the panel recomputes only when they change.
struct OddsPanelInputs {
  TabState tab = TabState::None;
  // Wash and book tabs: the current pet.
  int slot = 0;                 // 0: there is no current pet
  bool damaged = false;         // its record cannot be used, or it has no species 1..35
  int species = 0;              // the species a wash rolls (currentSpecies)
  std::array<int, 6> values{};  // aptitudes 1..5 and the growth in thousandths, as shown
  std::vector<int> skills;
  bool certified = false;  // book tab: its certification marker exists
  int bookSkill = 0;       // book tab: 0 = an empty book slot
  // Merge tab: the two sides as the merge pet picker filled them.
  MergeSide side1;
  MergeSide side2;
  friend bool operator==(const OddsPanelInputs&, const OddsPanelInputs&) = default;
};

// The inputs of the tab shown. Reads the current slot's files (is the record damaged, is the pet
// certified) and nothing else; draws nothing from the program's random generator.
OddsPanelInputs OddsPanelInputsOf(const AppState& app);
