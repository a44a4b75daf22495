// Time of one update of the odds panel, as a change on the main window makes it: the inputs read
// from the state and the slot's files, the figures computed (on the merge tab the simulation on
// every core), the panel repainted with its text and the skill icons of the default data folder
// (data/ of the source tree, only read). Wall time: the merge runs on several threads.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "NullWindow.h"
#include "core/AppState.h"
#include "core/RosterStore.h"
#include "gfx/StoredPictures.h"
#include "rules/MergeSideFromRecord.h"
#include "ui/windows/DrawOddsPanel.h"
#include "ui/windows/OddsPanel.h"

namespace {

MergeSide SideOfSlot(int slot) { return MergeSideFromRecord(slot, ReadRecordFields(slot)); }

// Twelve skills a side, none shared: a pool of 24, the most two pets of the game's size hold.
MergeSide TwelveSkills(int slot, int first) {
  MergeSide side = SideOfSlot(slot);
  side.skills.clear();
  for (int k = 0; k < 12; ++k) side.skills.push_back(first + k);
  return side;
}

class Fixture {
public:
  Fixture() {
    if (chdir(PETSIM_SOURCE_DIR "/data") != 0) {
      std::fprintf(stderr, "the default data folder %s/data is missing\n", PETSIM_SOURCE_DIR);
      std::abort();
    }
    app.oddsPanel = &window;
    app.oddsCanvas.Bind(&window, kOddsPanelWidth, kOddsPanelHeight);
    app.oddsBackgroundImage.LoadFromBytes(stored::oddsPanel);
    app.oddsBackgroundRect = MakeRect(0, 0, kOddsPanelWidth, kOddsPanelHeight);
    // The default roster's slot 1: species 12, three skills.
    app.currentSlot = 1;
    app.currentSpecies = 12;
    app.slotAptitudes[1] = {0, 1300, 950, 3000, 1700, 1000, 1.085};
    app.currentSkills = {19, 20, 5};
    app.bookSkill = 44;
    app.mergeSide[1] = SideOfSlot(1);
    app.mergeSide[2] = SideOfSlot(2);
  }

  // One update per iteration: the figures shown are forgotten, so the refresh recomputes them.
  void Update(benchmark::State& state, TabState tab) {
    app.tabState = tab;
    for (auto _ : state) {
      app.oddsInputs = OddsPanelInputs{};
      RefreshOddsPanel(app);
      benchmark::DoNotOptimize(app.oddsCanvas.View().pixels);
    }
  }

  NullWindow window{"odds", 964, 102, kOddsPanelWidth, kOddsPanelHeight};
  AppState app;
};

void BM_OddsPanelUpdateWash(benchmark::State& state) { Fixture().Update(state, TabState::Wash); }
void BM_OddsPanelUpdateMerge(benchmark::State& state) { Fixture().Update(state, TabState::Merge); }
void BM_OddsPanelUpdateMerge24Skills(benchmark::State& state) {
  Fixture fixture;
  fixture.app.mergeSide[1] = TwelveSkills(1, 1);
  fixture.app.mergeSide[2] = TwelveSkills(2, 21);
  fixture.Update(state, TabState::Merge);
}
void BM_OddsPanelUpdateBook(benchmark::State& state) { Fixture().Update(state, TabState::Book); }

// The repaint alone, figures unchanged.
void BM_OddsPanelDrawMerge(benchmark::State& state) {
  Fixture fixture;
  fixture.app.tabState = TabState::Merge;
  RefreshOddsPanel(fixture.app);
  for (auto _ : state) {
    DrawOddsPanel(fixture.app);
    benchmark::DoNotOptimize(fixture.app.oddsCanvas.View().pixels);
  }
}

}  // namespace

BENCHMARK(BM_OddsPanelUpdateWash)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_OddsPanelUpdateMerge)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_OddsPanelUpdateMerge24Skills)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_OddsPanelUpdateBook)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_OddsPanelDrawMerge)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
