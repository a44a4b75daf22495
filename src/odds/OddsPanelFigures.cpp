/*
 * Computes what the odds panel shows for the tab on screen and writes it as one JSON object.
 * ComputeOddsPanelFigures picks a builder by tab. The wash builder states each goal as a --want
 * text, parses it back and takes its exact chance from the species' wash odds. The merge builder
 * takes exact ranges from PrepareMerge and simulates the skill shares on a seed, with a trial
 * count that depends on the pool's size. The book builder repeats the learn button's checks. A
 * wash or merge notice suppresses that tab's figures, and OddsPanelFiguresJson writes a tab's
 * object only while the notice is empty.
 */
#include "odds/OddsPanelFigures.h"

#include <algorithm>

#include "odds/BookOdds.h"
#include "odds/JsonWriter.h"
#include "odds/MergeSimulation.h"
#include "odds/OddsFormat.h"
#include "odds/TrialRunner.h"
#include "odds/WantConditions.h"
#include "rules/CurrentPet.h"
#include "rules/Merge.h"
#include "rules/SkillBook.h"

namespace {

// The growth as --want writes it best: the real with its three decimals, which reads back as
// exactly these thousandths whatever their size.
std::string GrowthWant(int thousandths) { return "growth>=" + FixedText(thousandths / 1000.0, 3); }

// Index k picks an aptitude's name for k in 0..4, so a name N with the value 1300 gives "N>=1300".
std::string AptitudeWant(std::size_t k, int value) {
  return std::string(kAptitudeNames[k]) + ">=" + std::to_string(value);
}

// The want text is parsed back into conditions and scored exactly against the species' odds. Any
// parse error text is dropped, and the goal keeps the text so the JSON can show it.
WashGoal Goal(const WashOdds& odds, std::string want) {
  std::string error;
  const auto conditions = ParseWantConditions(want, error);
  // Made above from whole numbers, the texts always parse; a goal that did not would have no chance.
  const double chance = conditions ? WashWantChance(odds, *conditions) : 0.0;
  return WashGoal{std::move(want), chance};
}

// Builds six single-value goals, one combined goal and a skill-count goal, all scored against one
// ComputeWashOdds result for the current species. For example, a growth of 1234 thousandths
// becomes "growth>=1.234", the last part of the comma-joined combined text.
WashPanelFigures WashFigures(const OddsPanelInputs& inputs) {
  WashPanelFigures figures;
  figures.species = inputs.species;
  figures.current = inputs.values;
  figures.currentSkillCount = static_cast<int>(inputs.skills.size());
  const WashOdds odds = ComputeWashOdds(inputs.species);
  std::string all;
  for (std::size_t k = 0; k < 6; ++k) {
    // Index 5 holds the growth in thousandths, which GrowthWant turns into a real. Indexes 0..4
    // are whole aptitudes.
    std::string want = k < 5 ? AptitudeWant(k, inputs.values[k]) : GrowthWant(inputs.values[k]);
    // A comma goes before every part but the first, so `all` gets its copy of the text before the
    // move below empties `want`.
    all += (k == 0 ? "" : ",") + want;
    figures.values[k] = Goal(odds, std::move(want));
  }
  figures.allValues = Goal(odds, all);
  figures.skills = Goal(odds, "skills>=" + std::to_string(figures.currentSkillCount));
  // A combined chance of zero leaves an infinite expected count and no 50 % or 90 % figures, which
  // the JSON writes as null.
  figures.tries = TriesFor(figures.allValues.chance);
  figures.growth = odds.values[5];
  return figures;
}

// Exact figures come from PrepareMerge. The simulation runs with empty WantConditions, so the
// tally counts skills over every trial rather than over a filtered subset.
MergePanelFigures MergeFigures(const MergeSide& side1, const MergeSide& side2) {
  MergePanelFigures figures;
  figures.side1 = side1;
  figures.side2 = side2;
  const MergeSetup setup = PrepareMerge(side1, side2);
  figures.side1SpeciesChance = setup.side1SpeciesChance;
  for (std::size_t k = 0; k < 6; ++k) figures.ranges[k] = ValueRange{setup.values[k].low, setup.values[k].High()};
  figures.pool = setup.pool;

  TrialPlan plan;
  // A fixed seed makes equal sides give equal shares on every recompute, matching the command run
  // with the same seed and trial count.
  plan.trials = OddsPanelMergeTrials(setup.pool.size());
  plan.seed = kOddsPanelMergeSeed;
  plan.threads = DefaultThreadCount();
  const MergeTally tally = SimulateMerges(setup, WantConditions{}, plan);
  const double n = static_cast<double>(tally.trials);
  figures.trials = tally.trials;
  figures.seed = plan.seed;
  figures.margin95 = Margin95(0.5, n);  // the widest, at a share of one half
  // Each share is hits over all trials, in the tally's order, which the JSON pairs by index with
  // the pool.
  for (std::uint64_t hits : tally.skillHits) figures.skillChances.push_back(hits / n);
  figures.atLeast.assign(tally.countHits.size(), 0.0);
  std::uint64_t atLeast = 0;
  // This is a running sum from the highest count down, so atLeast[c] is the share of trials with c
  // or more skills. For example, countHits {10, 30, 60} over 100 trials gives atLeast {1.0, 0.9,
  // 0.6}.
  for (std::size_t c = tally.countHits.size(); c > 0; --c) {
    atLeast += tally.countHits[c - 1];
    figures.atLeast[c - 1] = atLeast / n;
  }
  return figures;
}

// The checks run in the learn button's order, and the first that fails becomes the refusal. Book
// odds are computed only once the book slot holds a skill and the pet is present and usable.
BookPanelFigures BookFigures(const OddsPanelInputs& inputs) {
  BookPanelFigures figures;
  figures.bookSkill = inputs.bookSkill;
  figures.certified = inputs.certified;
  figures.skills = inputs.skills;
  // The learn button's order: the book slot, the pet, then what the book itself meets.
  if (inputs.bookSkill == 0) {
    figures.refusal = kNoBookText;
  } else if (inputs.slot == 0) {
    figures.refusal = kNoCurrentPetText;
  } else if (inputs.damaged) {
    figures.refusal = kDamagedPetText;
  } else {
    const BookOdds odds = ComputeBookOdds(inputs.skills, inputs.certified, inputs.bookSkill);
    // Only the first of the book's own refusals is kept.
    if (!odds.refusals.empty()) figures.refusal = odds.refusals.front();
    figures.replaceChances = odds.replaceChances;
  }
  return figures;
}

// These are the same pet checks as the book tab's, without the book check. An empty view means the
// pet can be used.
std::string_view PetNotice(const OddsPanelInputs& inputs) {
  if (inputs.slot == 0) return kNoCurrentPetText;
  if (inputs.damaged) return kDamagedPetText;
  return {};
}

// TabState::None, and any value the switch does not name, falls through to "none".
const char* TabName(TabState tab) {
  switch (tab) {
    case TabState::Wash:
      return "wash";
    case TabState::Merge:
      return "merge";
    case TabState::Book:
      return "book";
    case TabState::None:
      break;
  }
  return "none";
}

void WriteGoal(JsonWriter& json, const WashGoal& goal) {
  json.BeginObject().Key("want").String(goal.want).Key("chance").Number(goal.chance).EndObject();
}

// Writes keys into an object the caller has already opened. The growth under "current" stays in
// thousandths, as read.
void WriteWash(JsonWriter& json, const WashPanelFigures& wash) {
  json.Key("species").Integer(wash.species).Key("current").BeginObject();
  for (std::size_t k = 0; k < 5; ++k) json.Key(kAptitudeNames[k]).Integer(wash.current[k]);
  json.Key("growth").Integer(wash.current[5]).Key("skills").Integer(wash.currentSkillCount).EndObject();
  json.Key("values").BeginArray();
  for (const WashGoal& goal : wash.values) WriteGoal(json, goal);
  json.EndArray().Key("allValues").BeginObject();
  json.Key("want").String(wash.allValues.want).Key("chance").Number(wash.allValues.chance);
  json.Key("expectedWashes").Number(wash.tries.expected).Key("washesFor50");
  // These optionals are empty when the combined chance is zero, and are then written as null.
  wash.tries.forHalf ? json.Number(*wash.tries.forHalf) : json.Null();
  json.Key("washesFor90");
  wash.tries.forNinety ? json.Number(*wash.tries.forNinety) : json.Null();
  json.EndObject().Key("skills");
  WriteGoal(json, wash.skills);
  // The growth chart's span is taken from its draw distribution: its lowest value and High().
  json.Key("growth").BeginObject().Key("lowest").Integer(wash.growth.low).Key("highest").Integer(wash.growth.High());
  json.EndObject();
}

void WriteMerge(JsonWriter& json, const MergePanelFigures& merge) {
  json.Key("sides").BeginArray();
  // Iterating over pointers writes both sides without copying them.
  for (const MergeSide* side : {&merge.side1, &merge.side2}) {
    json.BeginObject().Key("slot").Integer(side->slot).Key("species").Integer(side->species).EndObject();
  }
  json.EndArray().Key("side1SpeciesExact").Number(merge.side1SpeciesChance).Key("values").BeginObject();
  for (std::size_t k = 0; k < 6; ++k) {
    json.Key(k < 5 ? kAptitudeNames[k] : "growth").BeginObject();
    json.Key("lowest").Integer(merge.ranges[k].lowest).Key("highest").Integer(merge.ranges[k].highest).EndObject();
  }
  json.EndObject().Key("trials").Integer(static_cast<std::int64_t>(merge.trials)).Key("seed").Integer(merge.seed);
  json.Key("margin95").Number(merge.margin95).Key("skills").BeginArray();
  // Pool skills and skillChances are paired by index, with one chance per pool entry.
  for (std::size_t i = 0; i < merge.pool.size(); ++i)
    json.BeginObject().Key("skill").Integer(merge.pool[i]).Key("chance").Number(merge.skillChances[i]).EndObject();
  json.EndArray().Key("atLeast").BeginArray();
  // The loop starts at 1, because atLeast[0] (zero or more skills) carries no information.
  for (std::size_t k = 1; k < merge.atLeast.size(); ++k)
    json.BeginObject()
        .Key("skills")
        .Integer(static_cast<std::int64_t>(k))
        .Key("chance")
        .Number(merge.atLeast[k])
        .EndObject();
  json.EndArray();
}

// A refusal is written as a string, and no refusal as null. Positions count from 1. A position
// past the end of replaceChances, as when no odds were computed, gets a null chance.
void WriteBook(JsonWriter& json, const BookPanelFigures& book) {
  json.Key("skill").Integer(book.bookSkill).Key("certified").Bool(book.certified).Key("refusal");
  book.refusal.empty() ? json.Null() : json.String(book.refusal);
  json.Key("skills").BeginArray();
  for (std::size_t i = 0; i < book.skills.size(); ++i) {
    json.BeginObject().Key("position").Integer(static_cast<std::int64_t>(i + 1)).Key("skill").Integer(book.skills[i]);
    json.Key("chance");
    i < book.replaceChances.size() ? json.Number(book.replaceChances[i]) : json.Null();
    json.EndObject();
  }
  json.EndArray();
}

}  // namespace

// Pools up to kOddsPanelFullTrialsPool get the full count. Larger pools get it scaled by that size
// over the pool's size and then rounded down to whole chunks, never below one chunk. For example,
// a pool of 24 gives 262144 × 12 / 24 = 131072 before rounding.
std::uint64_t OddsPanelMergeTrials(std::size_t poolSize) {
  if (poolSize <= kOddsPanelFullTrialsPool) return kOddsPanelMergeTrials;
  const std::uint64_t scaled = kOddsPanelMergeTrials * kOddsPanelFullTrialsPool / poolSize;
  return std::max(kTrialsPerChunk, scaled / kTrialsPerChunk * kTrialsPerChunk);
}

// The merge tab leaves slot at 0. The book tab never sets a notice, because its refusal lives
// inside the book figures.
OddsPanelFigures ComputeOddsPanelFigures(const OddsPanelInputs& inputs) {
  OddsPanelFigures figures;
  figures.tab = inputs.tab;
  switch (inputs.tab) {
    case TabState::Wash:
      figures.slot = inputs.slot;
      figures.notice = PetNotice(inputs);
      if (figures.notice.empty()) figures.wash = WashFigures(inputs);
      break;
    case TabState::Merge:
      figures.notice = MergeRefusal(inputs.side1, inputs.side2);
      if (figures.notice.empty()) figures.merge = MergeFigures(inputs.side1, inputs.side2);
      break;
    case TabState::Book:
      figures.slot = inputs.slot;
      figures.book = BookFigures(inputs);
      break;
    case TabState::None:
      break;
  }
  return figures;
}

// "slot" and "notice" are written for every tab. The tab's own object follows only with no notice,
// and TabState::None writes none.
std::string OddsPanelFiguresJson(const OddsPanelFigures& figures) {
  JsonWriter json;
  json.BeginObject().Key("tab").String(TabName(figures.tab)).Key("slot").Integer(figures.slot).Key("notice");
  figures.notice.empty() ? json.Null() : json.String(figures.notice);
  if (figures.notice.empty()) {
    if (figures.tab == TabState::Wash) {
      json.Key("wash").BeginObject();
      WriteWash(json, figures.wash);
      json.EndObject();
    } else if (figures.tab == TabState::Merge) {
      json.Key("merge").BeginObject();
      WriteMerge(json, figures.merge);
      json.EndObject();
    } else if (figures.tab == TabState::Book) {
      json.Key("book").BeginObject();
      WriteBook(json, figures.book);
      json.EndObject();
    }
  }
  json.EndObject();
  return json.Text();
}
