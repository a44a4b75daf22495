// The odds panel's figures: each exact one equals what `petsim odds` writes for the same goal,
// the merge is the command's simulation on the panel's seed, and the refusals come in the order
// the buttons check them.

#include "odds/OddsPanelFigures.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "odds/BookOdds.h"
#include "odds/JsonWriter.h"
#include "odds/MergeSimulation.h"
#include "odds/OddsOptions.h"

namespace {

// A number as the odds command's JSON writes it.
std::string JsonText(double value) { return JsonWriter().Number(value).Text(); }

// What `petsim odds wash SPECIES --want WANT --json` writes as the goal's chance.
std::string CommandWashChance(int species, const std::string& want) {
  std::string error;
  const std::vector<std::string> words = {"wash", std::to_string(species), "--want", want, "--json"};
  const auto options = ParseOddsOptions(words, error);
  EXPECT_TRUE(options) << error;
  if (!options) return {};
  std::ostringstream out, err;
  OddsIo io{out, err, nullptr, 1};
  EXPECT_EQ(RunWashOdds(*options, io), kOddsOk) << err.str();
  const std::string text = out.str();
  const std::string key = "\"conditions\":" + JsonWriter().String(want).Text() + ",\"chance\":";
  const std::size_t at = text.find(key);
  if (at == std::string::npos) return "(no goal in " + text + ")";
  const std::size_t start = at + key.size();
  return text.substr(start, text.find_first_of(",}", start) - start);
}

OddsPanelInputs WashInputs(int species, std::array<int, 6> values, std::vector<int> skills) {
  OddsPanelInputs inputs;
  inputs.tab = TabState::Wash;
  inputs.slot = 3;
  inputs.species = species;
  inputs.values = values;
  inputs.skills = std::move(skills);
  return inputs;
}

MergeSide Side(int slot, int species, std::array<double, 5> aptitudes, std::vector<int> skills) {
  MergeSide side;
  side.slot = slot;
  side.species = species;
  for (std::size_t k = 0; k < 5; ++k) side.aptitudes[k + 1] = aptitudes[k];
  side.aptitudes[6] = 1.0;
  side.skills = std::move(skills);
  return side;
}

// Every exact wash figure, digit for digit, for pets inside their species' ranges, at their
// edges, beyond them (a merged child) and with a growth under a tenth (whose --want text must
// still read back as the same thousandths).
TEST(OddsPanelFigures, EveryWashFigureIsTheCommandsForTheSameGoal) {
  const struct {
    const char* name;
    OddsPanelInputs inputs;
  } cases[] = {
      {"a washed pet", WashInputs(12, {1300, 950, 3000, 1700, 1000, 1085}, {19, 20, 5})},
      {"lowest values", WashInputs(1, {1104, 0, 0, 0, 0, 952}, {53})},
      {"beyond the ranges", WashInputs(18, {9000, 1, 1, 1, 1, 2000}, {28, 5, 57, 1, 2, 3})},
      {"a tiny growth", WashInputs(7, {0, 0, 0, 0, 0, 50}, {})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const OddsPanelFigures figures = ComputeOddsPanelFigures(c.inputs);
    ASSERT_EQ(figures.notice, "");
    const WashPanelFigures& wash = figures.wash;
    for (const WashGoal& goal : wash.values)
      EXPECT_EQ(JsonText(goal.chance), CommandWashChance(c.inputs.species, goal.want)) << goal.want;
    EXPECT_EQ(JsonText(wash.allValues.chance), CommandWashChance(c.inputs.species, wash.allValues.want));
    EXPECT_EQ(JsonText(wash.skills.chance), CommandWashChance(c.inputs.species, wash.skills.want));
    EXPECT_EQ(wash.skills.want, "skills>=" + std::to_string(c.inputs.skills.size()));
  }
}

TEST(OddsPanelFigures, WashGoalsAndTriesFollowThePetsValues) {
  const OddsPanelFigures washed = ComputeOddsPanelFigures(WashInputs(12, {1300, 950, 3000, 1700, 1000, 1085}, {19}));
  const WashPanelFigures& wash = washed.wash;
  EXPECT_EQ(wash.values[0].want, "attack>=1300");
  EXPECT_EQ(wash.values[5].want, "growth>=1.085");
  EXPECT_EQ(wash.allValues.want, "attack>=1300,defence>=950,stamina>=3000,magic>=1700,speed>=1000,growth>=1.085");
  // All six at once is each of them together: the draws are independent.
  double product = 1.0;
  for (const WashGoal& goal : wash.values) product *= goal.chance;
  EXPECT_NEAR(wash.allValues.chance, product, 1e-15);
  EXPECT_EQ(wash.tries.expected, 1.0 / wash.allValues.chance);
  ASSERT_TRUE(wash.tries.forHalf && wash.tries.forNinety);
  EXPECT_LT(*wash.tries.forHalf, *wash.tries.forNinety);
  EXPECT_EQ(wash.growth.low, 1072);
  EXPECT_EQ(wash.growth.High(), 1120);

  // The lowest pet of a species is reached by every wash; one beyond its ranges by none.
  const OddsPanelFigures lowest = ComputeOddsPanelFigures(WashInputs(1, {0, 0, 0, 0, 0, 0}, {}));
  EXPECT_EQ(lowest.wash.allValues.chance, 1.0);
  EXPECT_EQ(lowest.wash.skills.chance, 1.0);
  EXPECT_EQ(*lowest.wash.tries.forNinety, 1.0);
  const OddsPanelFigures beyond = ComputeOddsPanelFigures(WashInputs(1, {0, 0, 0, 0, 0, 1001}, {53, 17, 3}));
  EXPECT_EQ(beyond.wash.values[5].chance, 0.0);
  EXPECT_EQ(beyond.wash.skills.chance, 0.0);  // species 1 has two default skills
  EXPECT_FALSE(beyond.wash.tries.forHalf);
}

TEST(OddsPanelFigures, WithoutAUsablePetTheWashTabSaysWhy) {
  OddsPanelInputs none;
  none.tab = TabState::Wash;
  EXPECT_EQ(ComputeOddsPanelFigures(none).notice, "当前没有宠物");
  OddsPanelInputs damaged = WashInputs(12, {}, {});
  damaged.damaged = true;
  EXPECT_EQ(ComputeOddsPanelFigures(damaged).notice, "宠物数据已损坏，无法操作");
}

// The merge figures are the command's simulation of these sides, seed and trials, and its exact
// species split and ranges.
TEST(OddsPanelFigures, MergeIsTheCommandsSimulationOnThePanelsSeed) {
  const MergeSide side1 = Side(4, 12, {1300, 950, 3000, 1700, 1000}, {19, 20, 5});
  const MergeSide side2 = Side(6, 18, {1400, 800, 4200, 1900, 1200}, {28, 5, 57});
  OddsPanelInputs inputs;
  inputs.tab = TabState::Merge;
  inputs.side1 = side1;
  inputs.side2 = side2;
  const OddsPanelFigures figures = ComputeOddsPanelFigures(inputs);
  ASSERT_EQ(figures.notice, "");
  const MergePanelFigures& merge = figures.merge;

  const MergeSetup setup = PrepareMerge(side1, side2);
  TrialPlan plan;
  plan.trials = kOddsPanelMergeTrials;
  plan.seed = kOddsPanelMergeSeed;
  plan.threads = 1;  // the shares do not depend on the threads
  const MergeTally tally = SimulateMerges(setup, WantConditions{}, plan);
  const double n = static_cast<double>(tally.trials);
  EXPECT_EQ(merge.trials, kOddsPanelMergeTrials);
  EXPECT_EQ(merge.seed, kOddsPanelMergeSeed);
  EXPECT_EQ(merge.side1SpeciesChance, setup.side1SpeciesChance);
  for (std::size_t k = 0; k < 6; ++k) {
    EXPECT_EQ(merge.ranges[k].lowest, setup.values[k].low) << k;
    EXPECT_EQ(merge.ranges[k].highest, setup.values[k].High()) << k;
  }
  EXPECT_EQ(merge.ranges[0].lowest, 1266);  // 1300 - 100 / 3, truncated
  EXPECT_EQ(merge.pool, (std::vector<int>{19, 20, 5, 28, 57}));
  ASSERT_EQ(merge.skillChances.size(), setup.pool.size());
  for (std::size_t i = 0; i < setup.pool.size(); ++i) EXPECT_EQ(merge.skillChances[i], tally.skillHits[i] / n) << i;
  ASSERT_EQ(merge.atLeast.size(), setup.pool.size() + 1);
  EXPECT_EQ(merge.atLeast[1], 1.0);  // a merge always gives at least one skill
  double tail = 0.0;
  for (std::size_t k = setup.pool.size(); k >= 1; --k) {
    tail += tally.countHits[k] / n;
    EXPECT_NEAR(merge.atLeast[k], tail, 1e-12) << k;
  }
  // One decimal of a percentage: the widest 95 % interval is under two tenths of a point.
  EXPECT_LT(merge.margin95, 0.002);
}

TEST(OddsPanelFigures, MergeTrialsShrinkOnlyForHugePools) {
  EXPECT_EQ(OddsPanelMergeTrials(1), kOddsPanelMergeTrials);
  EXPECT_EQ(OddsPanelMergeTrials(kOddsPanelFullTrialsPool), kOddsPanelMergeTrials);
  EXPECT_EQ(OddsPanelMergeTrials(2 * kOddsPanelFullTrialsPool), kOddsPanelMergeTrials / 2);
  EXPECT_EQ(OddsPanelMergeTrials(2000), kTrialsPerChunk);
  for (std::size_t pool : {33u, 100u, 999u}) EXPECT_EQ(OddsPanelMergeTrials(pool) % kTrialsPerChunk, 0u) << pool;
}

// The merge button's refusals, in its order, instead of figures.
TEST(OddsPanelFigures, RefusedMergesShowTheButtonsMessage) {
  const MergeSide full = Side(4, 12, {1, 1, 1, 1, 1}, {19});
  const MergeSide bare = Side(5, 12, {1, 1, 1, 1, 1}, {});
  const struct {
    MergeSide side1, side2;
    const char* notice;
  } cases[] = {
      {MergeSide{}, full, "请添加宠物"},
      {full, MergeSide{}, "请添加宠物"},
      {full, full, "不能用同一只宠物合宠"},
      {bare, Side(6, 3, {1, 1, 1, 1, 1}, {}), "两只宠物都没有技能，无法合宠"},
  };
  for (const auto& c : cases) {
    OddsPanelInputs inputs;
    inputs.tab = TabState::Merge;
    inputs.side1 = c.side1;
    inputs.side2 = c.side2;
    EXPECT_EQ(ComputeOddsPanelFigures(inputs).notice, c.notice);
  }
}

// The book tab: the learn button's refusals in its order (the slot, the pet, then the book's
// own), or the chance of each position, as `petsim odds book` computes them.
TEST(OddsPanelFigures, BookShowsTheLearnButtonsRefusalOrTheChances) {
  const auto book = [](int slot, bool damaged, std::vector<int> skills, bool certified, int bookSkill) {
    OddsPanelInputs inputs;
    inputs.tab = TabState::Book;
    inputs.slot = slot;
    inputs.damaged = damaged;
    inputs.species = 12;
    inputs.skills = std::move(skills);
    inputs.certified = certified;
    inputs.bookSkill = bookSkill;
    return ComputeOddsPanelFigures(inputs).book;
  };
  EXPECT_EQ(book(0, false, {}, false, 0).refusal, "请放入兽决");
  EXPECT_EQ(book(0, false, {}, false, 44).refusal, "当前没有宠物");
  EXPECT_EQ(book(2, true, {19}, false, 44).refusal, "宠物数据已损坏，无法操作");
  EXPECT_EQ(book(2, false, {19, 44}, false, 44).refusal, "技能重复");
  EXPECT_EQ(book(2, false, {71}, true, 44).refusal, "没有可被兽决替换的技能");

  const BookPanelFigures taught = book(2, false, {71, 5, 73, 13}, true, 44);
  EXPECT_EQ(taught.refusal, "");
  EXPECT_EQ(taught.replaceChances, ComputeBookOdds({71, 5, 73, 13}, true, 44).replaceChances);
  EXPECT_EQ(taught.replaceChances[0], 0.0);  // the certified skill stays
  EXPECT_EQ(taught.skills, (std::vector<int>{71, 5, 73, 13}));
}

TEST(OddsPanelFigures, JsonNamesTheTabAndEachGoal) {
  const OddsPanelFigures wash = ComputeOddsPanelFigures(WashInputs(12, {1300, 950, 3000, 1700, 1000, 1085}, {19}));
  const std::string text = OddsPanelFiguresJson(wash);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(text.rfind("{\"tab\":\"wash\",\"slot\":3,\"notice\":null,", 0), 0u) << text;
  EXPECT_NE(text.find("{\"want\":\"attack>=1300\",\"chance\":" + JsonText(wash.wash.values[0].chance) + "}"),
            std::string::npos)
      << text;
  OddsPanelInputs none;
  none.tab = TabState::Merge;
  EXPECT_EQ(OddsPanelFiguresJson(ComputeOddsPanelFigures(none)),
            "{\"tab\":\"merge\",\"slot\":0,\"notice\":\"请添加宠物\"}");
}

}  // namespace
