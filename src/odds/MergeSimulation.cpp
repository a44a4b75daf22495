/*
 * Turns two merge sides into a MergeSetup of exact distributions, then counts simulated merges
 * into MergeTally histograms and hit counters. PrepareMerge must come first, because
 * EmptyMergeTally sizes each tally's bins and skill counters from the setup, and RunMergeTrials
 * indexes them by value and by position in the setup's pool. SimulateMerges gives RunTrials a
 * factory of empty tallies and a function that runs a number of trials on a given generator into
 * one tally. MergeTally::Add sums tallies built from the same setup.
 */
#include "odds/MergeSimulation.h"

#include <algorithm>
#include <cmath>

#include "rules/Merge.h"

MergeSetup PrepareMerge(const MergeSide& side1, const MergeSide& side2) {
  MergeSetup setup;
  setup.side1 = side1;
  setup.side2 = side2;
  // The species draw: one RandomInt(1, 10) whose upper half keeps side 1's species.
  const DrawCounts species = RandomIntCounts(1, 10);
  // A RandomInt(1, 10) of 6 or more keeps side 1's species, so the chance is taken from the raw
  // draw counts over 6..10 instead of being assumed to be a half.
  setup.side1SpeciesChance = species.ChanceAtLeast(6);
  // With one species on both sides the child always takes it.
  if (side1.species == side2.species) setup.side1SpeciesChance = 1.0;
  for (int k = 1; k <= 5; ++k) {
    const ValueRange bounds =
        MergeAptitudeBounds(side1.aptitudes[static_cast<std::size_t>(k)], side2.aptitudes[static_cast<std::size_t>(k)]);
    // Aptitude k of a side (indexes 1..5) fills values[k - 1].
    setup.values[static_cast<std::size_t>(k - 1)] = RandomIntCounts(bounds.lowest, bounds.highest);
  }
  const ValueRange growth = MergeGrowthBounds(side1.species, side2.species);
  setup.values[5] = RandomIntCounts(growth.lowest, growth.highest);
  setup.pool = MergeSkillPool(side1.skills, side2.skills);
  setup.poolJumps = MergeAttemptJumps(setup.pool.size());
  return setup;
}

std::uint64_t ValueHistogram::Total() const {
  std::uint64_t total = 0;
  for (auto c : counts) total += c;
  return total;
}

double ValueHistogram::Mean() const {
  double sum = 0.0;
  // Bin i stands for the value low + i; an empty histogram gives 0 instead of a division by zero.
  for (std::size_t i = 0; i < counts.size(); ++i)
    sum += static_cast<double>(counts[i]) * (low + static_cast<double>(i));
  const std::uint64_t total = Total();
  return total == 0 ? 0.0 : sum / static_cast<double>(total);
}

int ValueHistogram::Quantile(double q) const {
  // Example: with low 10 and counts {2, 0, 3, 5}, q = 0.25 gives a target of 2.5. Bin 0 reaches
  // only 2, empty bin 1 is skipped, and bin 2 reaches 5, so the result is 12. Skipping empty bins
  // keeps q = 0 on the lowest value seen, and when no bin reaches the target, Highest() is
  // returned.
  const double target = q * static_cast<double>(Total());
  std::uint64_t cumulative = 0;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    cumulative += counts[i];
    if (counts[i] != 0 && static_cast<double>(cumulative) >= target) return low + static_cast<int>(i);
  }
  return Highest();
}

int ValueHistogram::Lowest() const {
  for (std::size_t i = 0; i < counts.size(); ++i)
    if (counts[i] != 0) return low + static_cast<int>(i);
  return low;
}

int ValueHistogram::Highest() const {
  for (std::size_t i = counts.size(); i > 0; --i)
    if (counts[i - 1] != 0) return low + static_cast<int>(i - 1);
  return low;
}

void MergeTally::Add(const MergeTally& other) {
  trials += other.trials;
  side1SpeciesHits += other.side1SpeciesHits;
  // Sizes are compared so that tallies with unequal bins add only their shared part; tallies made
  // by EmptyMergeTally from one setup have equal sizes.
  for (std::size_t k = 0; k < values.size(); ++k)
    for (std::size_t i = 0; i < values[k].counts.size() && i < other.values[k].counts.size(); ++i)
      values[k].counts[i] += other.values[k].counts[i];
  for (std::size_t c = 0; c < countHits.size() && c < other.countHits.size(); ++c) countHits[c] += other.countHits[c];
  for (std::size_t s = 0; s < skillHits.size() && s < other.skillHits.size(); ++s) skillHits[s] += other.skillHits[s];
  wantHits += other.wantHits;
}

MergeTally EmptyMergeTally(const MergeSetup& setup) {
  MergeTally tally;
  for (std::size_t k = 0; k < tally.values.size(); ++k) {
    tally.values[k].low = setup.values[k].low;
    // One bin for each raw value the exact draw can give, starting at its low.
    tally.values[k].counts.assign(setup.values[k].rawCounts.size(), 0);
  }
  // pool size + 1 counters, one for each skill count from 0 to the whole pool.
  tally.countHits.assign(setup.pool.size() + 1, 0);
  tally.skillHits.assign(setup.pool.size(), 0);
  return tally;
}

namespace {
void CountValue(ValueHistogram& histogram, int value) {
  // Every value the draw can give has a bin; the bins come from the same draw's distribution.
  const auto index = static_cast<std::size_t>(value - histogram.low);
  // A value outside the bins is dropped. The value >= low test comes first because a value below
  // low would wrap to a huge index.
  if (value >= histogram.low && index < histogram.counts.size()) ++histogram.counts[index];
}
}  // namespace

void RunMergeTrials(RandomGenerator& random, const MergeSetup& setup, const WantConditions& want, std::uint64_t count,
                    MergeTally& tally) {
  // The draws of DrawMergeChild without the re-seeding (a simulation keeps its own sequence),
  // on the pool made once; the skills are counted by their place in it.
  const bool checkWant = !want.Empty();
  // The setup's jumps are reused when they cover pool size + 2; otherwise they are built here,
  // once per call and not once per trial.
  const bool madeJumps = setup.poolJumps.MaxCount() >= setup.pool.size() + 2;
  const RandomJumps ownJumps = madeJumps ? RandomJumps() : MergeAttemptJumps(setup.pool.size());
  const RandomJumps& jumps = madeJumps ? setup.poolJumps : ownJumps;
  for (std::uint64_t i = 0; i < count; ++i) {
    MergeChild child = DrawMergeValues(random, setup.side1, setup.side2);
    const std::vector<std::size_t> positions = DrawMergeSkillPositions(random, setup.pool.size(), jumps);
    child.skills.reserve(positions.size());
    for (std::size_t position : positions) {
      child.skills.push_back(setup.pool[position]);
      // Hits are keyed by position in setup.pool, the order in which both reports list the skills.
      ++tally.skillHits[position];
    }
    if (child.species == setup.side1.species) ++tally.side1SpeciesHits;
    for (std::size_t k = 0; k < 5; ++k) CountValue(tally.values[k], child.aptitudes[k]);
    CountValue(tally.values[5], child.growth);
    if (child.skills.size() < tally.countHits.size()) ++tally.countHits[child.skills.size()];
    // The want test runs only when conditions were given.
    if (checkWant && want.Holds(child.species, child.aptitudes, child.growth, child.skills)) ++tally.wantHits;
  }
  tally.trials += count;
}

MergeTally SimulateMerges(const MergeSetup& setup, const WantConditions& want, const TrialPlan& plan,
                          const TrialProgress& progress) {
  return RunTrials<MergeTally>(
      plan, [&setup] { return EmptyMergeTally(setup); },
      [&setup, &want](RandomGenerator& random, std::uint64_t count, MergeTally& tally) {
        RunMergeTrials(random, setup, want, count, tally);
      },
      progress);
}

// Normal approximation: at a share of 0.5 and 10,000 trials, 1.96 × √(0.25 / 10,000) = 0.0098,
// just under one percentage point.
double Margin95(double share, double trials) { return 1.96 * std::sqrt(share * (1.0 - share) / trials); }
