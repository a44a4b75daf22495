#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/MergeSide.h"
#include "core/SpeciesCatalogue.h"
#include "core/TabState.h"
#include "odds/ExactDraw.h"
#include "odds/OddsPanelInputs.h"
#include "odds/WashOdds.h"

// What the odds panel shows for the tab and pet on screen, computed by the functions of
// `petsim odds`: every exact figure equals the command's for the same goal, and the merge is
// simulated with the command's simulation on a fixed seed (petsim odds merge SLOT1 SLOT2
// --seed kOddsPanelMergeSeed --trials N gives the same shares).

inline constexpr std::uint32_t kOddsPanelMergeSeed = 1;
// The standard error of a share is at most sqrt(0.25 / n): below 0.1 percentage point, the unit
// of the one decimal the panel shows, from 250,000 merges on; 2^18 is the next whole number of
// the runner's chunks. About 40 ms on the two cores of the build machine for pets of a few
// skills (bench_odds_panel).
inline constexpr std::uint64_t kOddsPanelMergeTrials = 262144;
// A merge costs more the more skills its pool holds: beyond this many the trials shrink in
// proportion (whole chunks, at least one), so that every update costs about what one of a
// 12-skill pool does, the most two pets of six skills bring, and a hand-made record of
// hundreds of skills does not freeze the window. The shares then carry a wider interval, which
// the panel states.
inline constexpr std::size_t kOddsPanelFullTrialsPool = 12;

// One goal as `petsim odds wash --want` states it, and its exact chance per wash.
struct WashGoal {
  std::string want;  // e.g. "attack>=1300"
  double chance = 0.0;
};

struct WashPanelFigures {
  int species = 0;
  std::array<int, 6> current{};  // the current pet's aptitudes 1..5, growth in thousandths
  int currentSkillCount = 0;
  std::array<WashGoal, 6> values;  // each value at least the current pet's
  WashGoal allValues;              // the five aptitudes and the growth at once
  WashGoal skills;                 // a skill count at least the current pet's
  TriesToGoal tries;               // washes until allValues is reached
  DrawCounts growth;               // the growth's distribution, for the chart
};

struct MergePanelFigures {
  MergeSide side1;
  MergeSide side2;
  double side1SpeciesChance = 0.0;     // exact
  std::array<ValueRange, 6> ranges{};  // exact: aptitudes 1..5, growth in thousandths
  std::vector<int> pool;               // the skills the child can inherit, in pool order
  // Simulated: the chance of each pool skill, and atLeast[k] of k or more skills (k = 1..pool
  // size; atLeast[0] is 1).
  std::vector<double> skillChances;
  std::vector<double> atLeast;
  std::uint64_t trials = 0;
  std::uint32_t seed = 0;
  double margin95 = 0.0;  // the widest 95 % interval's half width of these shares
};

struct BookPanelFigures {
  int bookSkill = 0;
  bool certified = false;
  std::vector<int> skills;
  // What the learn button says instead of teaching, as it checks: no book, no usable pet, then
  // the book's own refusals (`petsim odds book`'s). Empty when it teaches.
  std::string_view refusal;
  std::vector<double> replaceChances;  // by position in skills; empty when refused
};

struct OddsPanelFigures {
  TabState tab = TabState::None;
  int slot = 0;  // wash and book tabs: the current pet's slot, 0 for none
  // Why the tab has no figures (no current pet, a damaged one, a merge the button refuses);
  // empty when it has. The book tab shows its refusal in `book` instead.
  std::string_view notice;
  WashPanelFigures wash;
  MergePanelFigures merge;
  BookPanelFigures book;
};

// The figures for `inputs`. Uses generators of its own (the merge simulation one per chunk, on
// every core): the program's generator is left alone.
OddsPanelFigures ComputeOddsPanelFigures(const OddsPanelInputs& inputs);

// How many merges the panel simulates for a skill pool of that size.
std::uint64_t OddsPanelMergeTrials(std::size_t poolSize);

// The figures as one line of JSON, numbers as `petsim odds --json` writes them (17 significant
// digits), each wash goal with its --want text.
std::string OddsPanelFiguresJson(const OddsPanelFigures& figures);
