/*
 * Tests the merge pet picker, which fills side 1 or side 2 of the merge tab from a roster slot's
 * record. The fixture stores a normal pet, a second pet, a certified pet with a marker and a
 * record too short to be a pet, leaves slot 2 empty, and enters the merge tab, which empties both
 * sides. Clicks go to head centres. The tests check the side's fields parsed from the record, the
 * refusals and their messages, the highlight frame kept between openings, and clicks that must do
 * nothing.
 */
#include "PopupsFixture.h"
#include "rules/CurrentPet.h"
#include "ui/windows/MergePetPicker.h"
#include "ui/windows/Popups.h"

namespace popupstest {
namespace {

// The point a user clicks on slot s's head in the picker.
struct PickerPoint {
  int x, y;
};
// Clicks 35 px inside the slot's cell, on the head.
PickerPoint HeadOf(int slot) {
  const Rect cell = MergePickerCellRect(slot);
  return {cell.x + 35, cell.y + 35};
}

// Slot numbers in the roster. kEmpty has no record.
constexpr int kPet = 4;        // 12|1100|1200|3000|1300|1150|1042|3|5|17|20
constexpr int kOther = 5;      // a second pet
constexpr int kCertified = 6;  // holds rz.txt
constexpr int kDamaged = 7;    // too few fields to be a pet
constexpr int kEmpty = 2;

class MergePetPickerTest : public PopupsTest {
protected:
  void SetUp() override {
    PopupsTest::SetUp();
    Record(1, "3|1000|1000|1000|1000|1000|1000|1|5");
    Record(kPet, "12|1100|1200|3000|1300|1150|1042|3|5|17|20");
    Record(kOther, "7|1000|1300|2000|1000|1000|1100|2|5|9");
    Record(kCertified, "8|1000|1000|1000|1000|1000|1000|2|71|11");
    Certified(kCertified, 71);
    Record(kDamaged, "9|1000|1000");
    Start();
    ClickMain(kMergeTab);  // entering the merge tab empties both sides
    Run();
  }
  void OpenSide(int side) { ClickMain(side == 1 ? kMergeSide1 : kMergeSide2); }
  void Pick(int slot) { Click("mergepicker", HeadOf(slot).x, HeadOf(slot).y); }
  void Fill(int side, int slot) {
    OpenSide(side);
    Pick(slot);
  }
};

// Fields 1–5 become aptitudes as they are, while field 6, 1042, is scaled down to 1.042. The
// skills come from the fields after the count. Side 2 stays empty.
TEST_F(MergePetPickerTest, LeftClickFillsTheSideFromTheRecordAndShowsItsHead) {
  Fill(1, kPet);
  ExpectPopupsClosed();
  Shot("main", "main");
  Run();

  const MergeSide& side = app.mergeSide[1];
  EXPECT_EQ(side.species, 12);
  EXPECT_EQ(side.slot, kPet);
  EXPECT_EQ((std::vector<double>(side.aptitudes.begin() + 1, side.aptitudes.begin() + 7)),
            (std::vector<double>{1100, 1200, 3000, 1300, 1150, 1.042}));
  EXPECT_EQ(side.skills, (std::vector<int>{5, 17, 20}));
  EXPECT_EQ(app.mergeSide[2].species, 0);
  EXPECT_TRUE(Filled(Taken("main").View(), app.mergePetRects[1], HeadColour(12)));
}

TEST_F(MergePetPickerTest, RefusedPetsLeaveThePickerOpenAndTheSideUnchanged) {
  struct Case {
    int side;
    int slot;
    std::string message;
  };
  // Each case starts with kPet on side 2 and side 1 empty. Choosing kPet for side 1 is a
  // duplicate. The certified pet is refused on either side. The short record gets kDamagedPetText.
  // The picker stays open for the shot and the right click.
  const Case cases[] = {
      {1, kPet, "不能重复选择"},  // already on side 2
      {1, kCertified, "请先取消认证"},
      {2, kCertified, "请先取消认证"},
      {1, kDamaged, std::string(kDamagedPetText)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message + " on side " + std::to_string(c.side));
    const std::size_t before = system.Messages().size();
    app.mergeSide[1] = MergeSide{};
    app.mergeSide[2] = MergeSide{};
    app.mergeSide[2].species = 12;
    app.mergeSide[2].slot = kPet;
    OpenSide(c.side);
    Pick(c.slot);
    Shot("mergepicker", "still-open");
    RightClick("mergepicker");
    Run();
    ASSERT_EQ(system.Messages().size(), before + 1);
    EXPECT_EQ(system.Messages().back().text, c.message);
    EXPECT_EQ(system.Messages().back().caption, "信息：");
    // Side 2 keeps the kPet it was reset to, and side 1 stays empty after every refusal.
    EXPECT_EQ(app.mergeSide[c.side].slot, c.side == 2 ? kPet : 0);
    EXPECT_EQ(app.mergeSide[1].species, 0);
  }
}

// After the duplicate refusal the same opening accepts kOther, with only the one message shown.
TEST_F(MergePetPickerTest, AfterARefusalAnotherPetCanBeChosen) {
  Fill(2, kPet);
  Fill(1, kPet);
  Pick(kOther);
  ExpectPopupsClosed();
  Run();
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"不能重复选择"}));
  EXPECT_EQ(app.mergeSide[1].slot, kOther);
  EXPECT_EQ(app.mergeSide[1].species, 7);
  EXPECT_EQ(app.mergeSide[2].slot, kPet);
}

// Picking the pet a side already holds, for that same side, is no duplicate.
TEST_F(MergePetPickerTest, RefillingASideWithItsOwnPetIsAllowed) {
  Fill(2, kPet);
  Fill(2, kPet);
  ExpectPopupsClosed();
  Run();
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{});
  EXPECT_EQ(app.mergeSide[2].slot, kPet);
  EXPECT_EQ(app.mergeSide[2].skills, (std::vector<int>{5, 17, 20}));
}

// An empty slot, the background and the head's first column, x = cell.x, neither fill a side nor
// show a message.
TEST_F(MergePetPickerTest, EmptyCellsAndTheBackgroundDoNothing) {
  OpenSide(1);
  Pick(kEmpty);
  Click("mergepicker", 10, 10);
  Click("mergepicker", MergePickerCellRect(kPet).x, HeadOf(kPet).y);  // the head's first column
  Shot("mergepicker", "still-open");
  RightClick("mergepicker");
  ExpectPopupsClosed();
  Run();
  EXPECT_EQ(app.mergeSide[1].slot, 0);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{});
}

// A right click on kOther's head closes the picker without filling side 2.
TEST_F(MergePetPickerTest, RightClickClosesAndKeepsBothSides) {
  Fill(1, kPet);
  OpenSide(2);
  Post(InputKind::RightClick, "mergepicker", HeadOf(kOther).x, HeadOf(kOther).y);
  ExpectPopupsClosed();
  Run();
  EXPECT_EQ(app.mergeSide[1].slot, kPet);
  EXPECT_EQ(app.mergeSide[2].slot, 0);
  EXPECT_EQ(app.mergeSide[2].species, 0);
}

// The first opening shows no frame. Moving over kOther frames it at (350, 17, 74, 74), and the
// background keeps the frame. The second opening looks the same as the framed shot. Hovering kPet,
// now on side 1, does not move the frame.
TEST_F(MergePetPickerTest, FrameKeepsItsPlaceBetweenOpeningsAndSkipsPetsOnASide) {
  const Rect frameOnOther{350, 17, 74, 74};
  OpenSide(1);
  Shot("mergepicker", "first-opening");  // nothing framed yet
  Move("mergepicker", HeadOf(kOther).x, HeadOf(kOther).y);
  Move("mergepicker", 10, 10);  // the background keeps the frame
  Shot("mergepicker", "framed");
  Pick(kPet);
  OpenSide(2);
  Shot("mergepicker", "second-opening");
  Move("mergepicker", HeadOf(kPet).x, HeadOf(kPet).y);  // on side 1: no frame
  RightClick("mergepicker");
  ExpectPopupsClosed();
  Run();

  EXPECT_EQ(app.mergePickerHighlightRect, frameOnOther);
  const auto first = Taken("first-opening"), framed = Taken("framed"), second = Taken("second-opening");
  EXPECT_FALSE(SameRegion(first.View(), framed.View(), frameOnOther));
  EXPECT_TRUE(SameRegion(framed.View(), second.View(), MakeRect(0, 0, kMergePickerWidth, kMergePickerHeight)));
}

// With mergePickSide at 0 the picker is opened directly, not through a side button. The queued
// pick then fills neither side and shows no message.
TEST_F(MergePetPickerTest, WithoutASideToFillAClickChangesNothing) {
  app.mergePickSide = 0;
  Pick(kPet);
  Shot("mergepicker", "still-open");
  RightClick("mergepicker");
  ExpectPopupsClosed();
  OpenMergePetPicker(app);
  Run();
  EXPECT_EQ(app.mergeSide[1].slot, 0);
  EXPECT_EQ(app.mergeSide[2].slot, 0);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{});
}

}  // namespace
}  // namespace popupstest
