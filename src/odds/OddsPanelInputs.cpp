/*
 * Reads the odds panel's inputs from the program state, only for the tab shown. Every other field
 * keeps its default, so comparing two inputs with operator== sees only what that tab's figures
 * depend on. The wash and book tabs share one reader for the current pet, which rounds its shown
 * values to whole numbers.
 */
#include "odds/OddsPanelInputs.h"

#include <cmath>

#include "core/AppState.h"
#include "core/RosterStore.h"

namespace {

// An invalid slot leaves slot at 0, meaning no pet. A damaged pet keeps its slot but no species,
// values or skills.
void ReadCurrentPet(const AppState& app, OddsPanelInputs& inputs) {
  if (!IsValidSlot(app.currentSlot)) return;
  inputs.slot = app.currentSlot;
  // The same test as the operations' (RequireUsableCurrentPet): they refuse such a pet.
  inputs.damaged = IsSlotDamaged(app.currentSlot) || !IsValidSpecies(app.currentSpecies);
  if (inputs.damaged) return;
  inputs.species = app.currentSpecies;
  const AptitudeRow& row = app.slotAptitudes[app.currentSlot];
  // The row is read from index 1: 1..5 are aptitudes and 6 is the growth. For example, a growth of
  // 1.234 is stored as 1234.
  for (std::size_t k = 1; k <= 5; ++k) inputs.values[k - 1] = static_cast<int>(std::lround(row[k]));
  inputs.values[5] = static_cast<int>(std::lround(row[6] * 1000.0));
  inputs.skills = app.currentSkills;
}

}  // namespace

OddsPanelInputs OddsPanelInputsOf(const AppState& app) {
  OddsPanelInputs inputs;
  inputs.tab = app.tabState;
  switch (app.tabState) {
    case TabState::Wash:
      ReadCurrentPet(app, inputs);
      break;
    case TabState::Book:
      inputs.bookSkill = app.bookSkill;
      ReadCurrentPet(app, inputs);
      // Certification is read only for a present, usable pet.
      if (inputs.slot != 0 && !inputs.damaged) inputs.certified = IsSlotCertified(inputs.slot);
      break;
    case TabState::Merge:
      inputs.side1 = app.mergeSide[1];
      inputs.side2 = app.mergeSide[2];
      break;
    case TabState::None:
      break;
  }
  return inputs;
}
