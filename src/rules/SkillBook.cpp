/*
 * Carries out a skill book on the current pet. OnLearnClicked checks that a book is in its slot,
 * that there is a usable current pet and that the pet lacks the book's skill. LearnBookSkill
 * repeats the pet and duplicate checks, draws the entry to replace, rewrites the record and blanks
 * the book icon. Only after it succeeds does OnLearnClicked empty bookSkill and redraw.
 */
#include "rules/SkillBook.h"

#include <algorithm>

#include "core/AppState.h"
#include "core/PetRecord.h"
#include "core/RosterStore.h"
#include "rules/CurrentPet.h"

namespace {
bool HasSkill(const AppState& app, int skill) {
  return std::find(app.currentSkills.begin(), app.currentSkills.end(), skill) != app.currentSkills.end();
}
}  // namespace

// Example: a certified pet with 3 skills draws RandomInt(2, 3); a certified pet with 1 skill
// returns 0 with no draw, so the generator does not move.
int PickBookSlot(RandomGenerator& random, int n, bool certified) {
  const int first = certified ? 2 : 1;
  if (n < first) return 0;
  return random.RandomInt(first, n);
}

bool LearnBookSkill(AppState& app, int skill) {
  if (!RequireUsableCurrentPet(app, true)) return false;
  if (HasSkill(app, skill)) {
    ShowMessage(app, kDuplicateSkillText);
    return false;
  }
  // Read before currentSkills changes, so the rewritten record keeps the other fields as they are
  // on disk.
  const auto stored = ReadRecordFields(app.currentSlot);
  const int n = static_cast<int>(app.currentSkills.size());
  const int k = PickBookSlot(app.random, n, IsSlotCertified(app.currentSlot));
  if (k == 0) {
    ShowMessage(app, kNothingToReplaceText);
    return false;
  }
  // k is 1-based, so entry k sits at index k - 1.
  app.currentSkills[static_cast<std::size_t>(k - 1)] = skill;
  if (!WriteRecord(app.currentSlot, FormatCopiedRecord(stored, app.currentSkills)))
    ShowMessage(app, kBookSaveFailedText);
  // A failed write still counts: the icon is blanked and the call returns true.
  app.bookIcon.LoadFromBytes(kEmptyByteConstant);
  return true;
}

LearnOutcome OnLearnClicked(AppState& app) {
  if (app.bookSkill == 0) {
    ShowMessage(app, kNoBookText);
    return LearnOutcome::Refused;
  }
  if (!RequireUsableCurrentPet(app, true)) return LearnOutcome::Refused;
  if (HasSkill(app, app.bookSkill)) {
    ShowMessage(app, kDuplicateSkillText);
    return LearnOutcome::Refused;
  }
  if (!LearnBookSkill(app, app.bookSkill)) return LearnOutcome::Refused;
  // The slot is emptied before the redraw, so that what follows the redraw (the odds panel)
  // sees the book used up.
  app.bookSkill = 0;
  WindowsOf(app).RedrawMainWindow();
  return LearnOutcome::Learned;
}
