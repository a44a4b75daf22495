// The odds panel in the whole program: opened and closed by its button on the title strip, kept
// beside the main window, brought up to date by every change it shows, with the figures of
// `petsim odds` on the same data folder, and without touching the program's generator.

#include <sstream>

#include "PopupsFixture.h"
#include "odds/JsonWriter.h"
#include "odds/OddsCommand.h"
#include "odds/OddsPanelFigures.h"
#include "rules/Merge.h"
#include "ui/windows/BookSkillPicker.h"
#include "ui/windows/MergePetPicker.h"
#include "ui/windows/OddsPanel.h"

namespace popupstest {
namespace {

constexpr MainPoint kOddsButton{765, 27};

// A number as the odds command's JSON writes it.
std::string JsonText(double value) { return JsonWriter().Number(value).Text(); }

// The text of the value that follows `key` in `json`, from `from` on; empty when not found.
std::string ValueAfter(const std::string& json, const std::string& key, std::size_t from = 0) {
  const std::size_t at = json.find(key, from);
  if (at == std::string::npos) return {};
  const std::size_t start = at + key.size();
  return json.substr(start, json.find_first_of(",}]", start) - start);
}

class OddsPanelTest : public PopupsTest {
protected:
  void SetUp() override {
    PopupsTest::SetUp();
    Record(2, "12|1300|950|3000|1700|1000|1085|3|19|20|5");
    Record(4, "18|1400|800|4200|1900|1200|1210|4|28|5|57|19");
    Record(7, "5|790|1012|3350|1844|967|1018|3|72|26|20");
    Certified(7, 72);
    Start();
  }

  platform::Window* Panel() const { return system.Find("odds"); }

  void PickMergeSide(int side, int slot) {
    ClickMain(side == 1 ? kMergeSide1 : kMergeSide2);
    const Rect cell = MergePickerCellRect(slot);
    Click("mergepicker", cell.x + 30, cell.y + 30);
  }
  void PickBook(int skill) {
    ClickMain(kBookSlot);
    const Rect cell = BookPickerCellRect(skill);
    Click("bookpicker", cell.x + 20, cell.y + 20);
  }

  // `petsim odds WORDS --json` on the test's data folder, run in this process.
  static std::string OddsJson(std::vector<std::string> words) {
    words.insert(words.end(), {"--json", "--dir", "."});
    std::ostringstream out, err;
    OddsIo io{out, err, nullptr, 1};
    EXPECT_EQ(RunOdds(words, io), kOddsOk) << err.str();
    return out.str();
  }

  // What the panel shows now, as its pixels.
  Surface PanelPicture() const { return Surface::CopyOf(system.Presented("odds")); }
};

TEST_F(OddsPanelTest, ItsButtonOpensAndClosesItBesideTheMainWindow) {
  ClickMain(kOddsButton);
  Run();
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(app.oddsPanel, Panel());
  platform::Window* main = system.Find("main");
  EXPECT_EQ(Panel()->Left(), main->Left() + 914);
  EXPECT_EQ(Panel()->Top(), main->Top() + 52);
  EXPECT_EQ(Panel()->Width(), kOddsPanelWidth);
  EXPECT_EQ(Panel()->Height(), kOddsPanelHeight);
  EXPECT_FALSE(system.Presented("odds").Empty());

  // A press on the button released beside it changes nothing; a click closes the panel.
  Post(InputKind::Press, "main", kOddsButton.x, kOddsButton.y);
  Post(InputKind::Release, "main", kOddsButton.x, 80);
  Run();
  EXPECT_NE(Panel(), nullptr);
  ClickMain(kOddsButton);
  Run();
  EXPECT_EQ(Panel(), nullptr);
  EXPECT_EQ(app.oddsPanel, nullptr);
  // The button's picture is back at rest, and the panel opens again.
  EXPECT_EQ(app.oddsButtonRect, MakeRect(740, 2, 50, 50));
  ClickMain(kOddsButton);
  Run();
  EXPECT_NE(Panel(), nullptr);
}

TEST_F(OddsPanelTest, ItFollowsTheMainWindowMovedAndDragged) {
  ClickMain(kOddsButton);
  Post(InputKind::MoveWindow, "main", 300, 200);
  Run();
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->Left(), 300 + 914);
  EXPECT_EQ(Panel()->Top(), 200 + 52);
  // The title strip drags the main window; the panel moves with every step of the drag.
  Post(InputKind::Press, "main", 300, 20);
  Post(InputKind::Move, "main", 340, 50);
  Run();
  EXPECT_EQ(Panel()->Left(), 340 + 914);
  EXPECT_EQ(Panel()->Top(), 230 + 52);
  Post(InputKind::Release, "main", 340, 50);
  Run();
  EXPECT_EQ(system.Find("main")->Left(), 340);
  EXPECT_EQ(Panel()->Left(), 340 + 914);
  // Moved by a window manager (back onto the screen, say), it goes back beside the main window.
  Post(InputKind::MoveWindow, "odds", 900, 300);
  Run();
  EXPECT_EQ(Panel()->Left(), 340 + 914);
  EXPECT_EQ(Panel()->Top(), 230 + 52);
  // The tabs do not close it (the roster panel goes on the merge tab; this one stays).
  ClickMain(kMergeTab);
  Run();
  EXPECT_NE(Panel(), nullptr);
}

// Every change the panel shows is followed at once: a wash, a tab, a pick on each merge side,
// a book in the slot and its learning.
TEST_F(OddsPanelTest, ItIsUpToDateAfterEveryChange) {
  ClickMain(kOddsButton);
  Run();
  ASSERT_NE(Panel(), nullptr);
  ASSERT_EQ(app.oddsFigures.tab, TabState::Wash);
  EXPECT_EQ(app.oddsFigures.slot, 2);
  EXPECT_EQ(app.oddsFigures.wash.values[0].want, "attack>=1300");

  ClickMain(MainPoint{800, 550});  // wash
  Run();
  const auto fields = Fields(2);
  ASSERT_GE(fields.size(), 8u);
  EXPECT_EQ(app.oddsFigures.wash.values[0].want, "attack>=" + fields[1]);
  EXPECT_EQ(app.oddsFigures.wash.current[5], ParseRecordNumber(fields[6]));
  EXPECT_EQ(app.oddsFigures.wash.currentSkillCount, ParseRecordNumber(fields[7]));

  ClickMain(kMergeTab);
  Run();
  EXPECT_EQ(app.oddsFigures.tab, TabState::Merge);
  EXPECT_EQ(app.oddsFigures.notice, "请添加宠物");
  PickMergeSide(1, 2);
  Run();
  EXPECT_EQ(app.oddsFigures.notice, "请添加宠物");
  EXPECT_EQ(app.oddsInputs.side1.slot, 2);
  const Surface before = PanelPicture();
  PickMergeSide(2, 4);
  Run();
  EXPECT_EQ(app.oddsFigures.notice, "");
  EXPECT_EQ(app.oddsFigures.merge.side2.slot, 4);
  EXPECT_EQ(app.oddsFigures.merge.pool, MergeSkillPool(app.mergeSide[1].skills, app.mergeSide[2].skills));
  EXPECT_EQ(app.oddsFigures.merge.trials, kOddsPanelMergeTrials);
  // Repainted: the skills the child can inherit are shown by their icons.
  EXPECT_FALSE(SameRegion(before.View(), system.Presented("odds"), MakeRect(0, 60, 300, 480)));

  ClickMain(kBookTab);
  Run();
  EXPECT_EQ(app.oddsFigures.tab, TabState::Book);
  EXPECT_EQ(app.oddsFigures.book.refusal, "请放入兽决");
  PickBook(44);
  Run();
  EXPECT_EQ(app.oddsFigures.book.bookSkill, 44);
  EXPECT_EQ(app.oddsFigures.book.refusal, "");
  ASSERT_EQ(app.oddsFigures.book.replaceChances.size(), app.currentSkills.size());
  // Learnt, the book is used up: the panel says so and shows the new skill list.
  ClickMain(kLearnButton);
  Run();
  EXPECT_EQ(app.oddsFigures.book.refusal, "请放入兽决");
  EXPECT_EQ(app.oddsFigures.book.skills, app.currentSkills);
  EXPECT_NE(std::find(app.currentSkills.begin(), app.currentSkills.end(), 44), app.currentSkills.end());

  // Another current pet from the roster panel: the head of slot 7 (column 1, row 1).
  ClickMain(kWashTab);
  Post(InputKind::Press, "roster", 120, 103);
  Post(InputKind::Move, "roster", 121, 103);
  Post(InputKind::Release, "roster", 121, 103);
  Run();
  EXPECT_EQ(app.currentSlot, 7);
  EXPECT_EQ(app.oddsFigures.slot, 7);
  EXPECT_EQ(app.oddsFigures.wash.species, 5);
}

// The figures the panel shows are those `petsim odds --json` gives for the same pets: the exact
// ones to the last digit, the merge's with the panel's seed and trials.
TEST_F(OddsPanelTest, ItsFiguresAreTheOddsCommands) {
  ClickMain(kOddsButton);
  Run();
  const WashPanelFigures& wash = app.oddsFigures.wash;
  for (const WashGoal* goal : {&wash.values[0], &wash.values[3], &wash.values[5], &wash.allValues, &wash.skills}) {
    const std::string json = OddsJson({"wash", "slot:2", "--want", goal->want});
    EXPECT_EQ(ValueAfter(json, "\"chance\":", json.find("\"want\":{")), JsonText(goal->chance)) << goal->want;
  }
  const std::string all = OddsJson({"wash", "slot:2", "--want", wash.allValues.want});
  EXPECT_EQ(ValueAfter(all, "\"washesFor90\":"), JsonText(*wash.tries.forNinety));

  ClickMain(kMergeTab);
  PickMergeSide(1, 2);
  PickMergeSide(2, 4);
  Run();
  const MergePanelFigures& merge = app.oddsFigures.merge;
  const std::string merged =
      OddsJson({"merge", "2", "4", "--seed", std::to_string(merge.seed), "--trials", std::to_string(merge.trials)});
  EXPECT_EQ(ValueAfter(merged, "\"side1Exact\":"), JsonText(merge.side1SpeciesChance));
  EXPECT_EQ(ValueAfter(merged, "\"lowest\":", merged.find("\"magic\":")), std::to_string(merge.ranges[3].lowest));
  EXPECT_EQ(ValueAfter(merged, "\"highest\":", merged.find("\"growth\":{\"lowest\"")),
            std::to_string(merge.ranges[5].highest));
  for (std::size_t i = 0; i < merge.pool.size(); ++i)
    EXPECT_EQ(ValueAfter(merged, "{\"skill\":" + std::to_string(merge.pool[i]) + ",\"chance\":"),
              JsonText(merge.skillChances[i]))
        << merge.pool[i];
  // The command gives the share of each count; the panel those of at least k.
  const std::string lastCount = std::to_string(merge.pool.size());
  EXPECT_EQ(ValueAfter(merged, "{\"count\":" + lastCount + ",\"chance\":"), JsonText(merge.atLeast.back()));

  ClickMain(kBookTab);
  PickBook(44);
  Run();
  const BookPanelFigures& book = app.oddsFigures.book;
  const std::string taught = OddsJson({"book", "2", "44"});
  for (std::size_t i = 0; i < book.skills.size(); ++i)
    EXPECT_EQ(ValueAfter(taught, "{\"position\":" + std::to_string(i + 1) +
                                     ",\"skill\":" + std::to_string(book.skills[i]) + ",\"chance\":"),
              JsonText(book.replaceChances[i]))
        << i;
}

// The report a replay prints is the figures as one line of JSON, and needs the panel open.
TEST_F(OddsPanelTest, ItsReportNeedsThePanelOpen) {
  Post(InputKind::Report, "odds");
  system.Run();
  EXPECT_NE(system.Failure().find("window odds is not open"), std::string::npos) << system.Failure();
}

TEST_F(OddsPanelTest, ItsReportIsItsFiguresAsJson) {
  ClickMain(kOddsButton);
  Post(InputKind::Report, "odds");
  ClickMain(kBookTab);
  Post(InputKind::Report, "odds");
  Run();
  ASSERT_EQ(system.Reports().size(), 2u);
  EXPECT_EQ(system.Reports()[0].window, "odds");
  EXPECT_EQ(system.Reports()[0].text.rfind("{\"tab\":\"wash\",\"slot\":2,", 0), 0u) << system.Reports()[0].text;
  EXPECT_EQ(system.Reports()[1].text, OddsPanelFiguresJson(app.oddsFigures));
}

// Opening, updating and closing the panel draw nothing from the program's generator and do not
// seed it: the next wash gives the same pet as without the panel.
TEST_F(OddsPanelTest, ItLeavesTheProgramsGeneratorAlone) {
  const std::uint32_t state = app.random.State();
  const std::uint32_t counter = app.random.SeedCounter();
  ClickMain(kOddsButton);
  ClickMain(kBookTab);
  Run();
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(app.oddsFigures.tab, TabState::Book);
  EXPECT_EQ(app.random.State(), state);
  EXPECT_EQ(app.random.SeedCounter(), counter);
  ClickMain(kOddsButton);
  Run();
  EXPECT_EQ(app.random.State(), state);
  EXPECT_EQ(app.random.SeedCounter(), counter);
}

}  // namespace
}  // namespace popupstest
