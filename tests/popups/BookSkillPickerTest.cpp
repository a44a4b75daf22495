/*
 * Tests the book-skill picker, which opens from the main window's book slot on the book tab. The
 * fixture stores a pet in slot 1 whose record fields from the ninth on are skills 5 and 9. Inputs
 * are posted, Shot captures windows along the way, and Run carries everything out before the
 * checks. The checks cover icon colours drawn in the picker and the slot, the refused special
 * skills, the moving highlight frame, where the picker opens, and learning a book.
 */
#include "PopupsFixture.h"
#include "ui/windows/BookSkillPicker.h"

namespace popupstest {
namespace {

struct PickerPoint {
  int x, y;
};
// Clicks 30 px inside the icon's cell. Cells are 64 px apart from 22, ten to a row, so skill 47,
// in row 5 and column 7, is clicked at (64·6+52, 64·4+52).
PickerPoint IconOf(int skill) {
  const Rect cell = BookPickerCellRect(skill);
  return {cell.x + 30, cell.y + 30};
}
// The book slot's icon area in the main window, checked for the chosen skill's colour.
constexpr Rect kBookSlotIcon{485, 141, 66, 66};

class BookSkillPickerTest : public PopupsTest {
protected:
  void SetUp() override {
    PopupsTest::SetUp();
    Record(1, "3|1000|1100|1200|1300|1400|1013|2|5|9");
    Start();
    ClickMain(kBookTab);
  }
  void Pick(int skill) { Click("bookpicker", IconOf(skill).x, IconOf(skill).y); }
  void Choose(int skill) {
    ClickMain(kBookSlot);
    Pick(skill);
  }
};

TEST_F(BookSkillPickerTest, SeventhColumnOfTheFifthRowIsSkill47AndFillsTheBookSlot) {
  EXPECT_EQ(IconOf(47).x, 64 * 6 + 52);
  EXPECT_EQ(IconOf(47).y, 64 * 4 + 52);
  ClickMain(kBookSlot);
  Shot("bookpicker", "picker");
  Pick(47);
  ExpectPopupsClosed();
  Shot("main", "main");
  Run();

  EXPECT_EQ(app.bookSkill, 47);
  EXPECT_TRUE(Filled(Taken("main").View(), kBookSlotIcon, IconColour(47)));
  const auto picker = Taken("picker");
  // The 74x74 opening frame reaches over skills 1, 2 and 11; the others fill their cells.
  for (int skill : {3, 13, 47, 66, 79})
    EXPECT_TRUE(Filled(picker.View(), BookPickerCellRect(skill), IconColour(skill))) << skill;
}

// Skills 66–70 and 79 each raise the refusal message and leave the picker open, which is why the
// later shot and right click can still reach it. The neighbours 65 and 71 are accepted without any
// new message, so the count stays at 6.
TEST_F(BookSkillPickerTest, SpecialSkillsAreRefusedAndTheirNeighboursAccepted) {
  for (int skill : {66, 67, 68, 69, 70, 79}) {
    ClickMain(kBookSlot);
    Pick(skill);
    Shot("bookpicker", "still-open");
    RightClick("bookpicker");
    Run();
    EXPECT_EQ(system.Messages().back().text, "特殊技能不能选取") << skill;
    EXPECT_EQ(app.bookSkill, 0) << skill;
  }
  EXPECT_EQ(system.Messages().size(), 6u);
  for (int skill : {65, 71}) {
    Choose(skill);
    ExpectPopupsClosed();
    Run();
    EXPECT_EQ(app.bookSkill, skill);
  }
  EXPECT_EQ(system.Messages().size(), 6u);
}

// Three clicks miss every icon: the unused tenth cell of row 8, the gap between skills 1 and 2,
// and the row above skill 2's icon. None picks a skill or shows a message.
TEST_F(BookSkillPickerTest, TheTenthCellOfTheLastRowAndTheGapsAreNoSkill) {
  ClickMain(kBookSlot);
  Click("bookpicker", 64 * 9 + 52, 64 * 7 + 52);  // where skill 80 would be
  Click("bookpicker", 84, 52);                    // between skills 1 and 2
  Click("bookpicker", IconOf(2).x, 22);           // skill 2's first row
  Shot("bookpicker", "still-open");
  RightClick("bookpicker");
  ExpectPopupsClosed();
  Run();
  EXPECT_EQ(app.bookSkill, 0);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{});
}

// The frame follows skill 65, in row 7 and column 5, to (64·4+20, 64·6+20). It stays there over
// special skill 66 and over the background. Reopening puts it back to the 74×74 frame at (22, 22).
TEST_F(BookSkillPickerTest, FrameSkipsSpecialSkillsAndIsResetAtEveryOpening) {
  ClickMain(kBookSlot);
  Move("bookpicker", IconOf(65).x, IconOf(65).y);
  Move("bookpicker", IconOf(66).x, IconOf(66).y);
  Move("bookpicker", 5, 5);
  RightClick("bookpicker");
  Run();
  EXPECT_EQ(app.bookPickerHighlightRect, MakeRect(64 * 4 + 20, 64 * 6 + 20, 64, 64));

  ClickMain(kBookSlot);
  RightClick("bookpicker");
  Run();
  EXPECT_EQ(app.bookPickerHighlightRect, MakeRect(22, 22, 74, 74));
}

// A right click on an icon closes the picker without picking it, so the earlier book, 47, stays in
// place and stays drawn.
TEST_F(BookSkillPickerTest, RightClickKeepsTheBookThatWasThere) {
  Choose(47);
  ClickMain(kBookSlot);
  Post(InputKind::RightClick, "bookpicker", IconOf(12).x, IconOf(12).y);
  ExpectPopupsClosed();
  Shot("main", "main");
  Run();
  EXPECT_EQ(app.bookSkill, 47);
  EXPECT_TRUE(Filled(Taken("main").View(), kBookSlotIcon, IconColour(47)));
}

// The right click lands at the picker's pixel (5, 5), so the cursor minus 5 is the picker's
// origin. That origin is centred on a 920×620 main window whose left and top are 50.
TEST_F(BookSkillPickerTest, OpensCentredOnTheMainWindow) {
  ClickMain(kBookSlot);
  RightClick("bookpicker");  // at the picker's pixel (5, 5)
  Run();
  EXPECT_EQ(system.CursorPosition().x - 5, 50 + (920 - kBookPickerWidth) / 2);
  EXPECT_EQ(system.CursorPosition().y - 5, 50 + (620 - kBookPickerHeight) / 2);
}

// Learning replaces one of the two skills with 47, at random, so both orders are accepted. The
// first eight record fields stay unchanged and the slot empties. The second learn, with no book in
// the slot, only shows the message, and the learn button is left at its resting rectangle.
TEST_F(BookSkillPickerTest, LearningUsesTheBookUpAndASecondLearnAsksForANewOne) {
  Choose(47);
  ClickMain(kLearnButton);
  Shot("main", "learned");
  ClickMain(kLearnButton);
  Run();

  ASSERT_EQ(app.currentSkills.size(), 2u);
  EXPECT_TRUE(app.currentSkills == (std::vector<int>{47, 9}) || app.currentSkills == (std::vector<int>{5, 47}));
  const auto fields = Fields(1);
  EXPECT_EQ((std::vector<std::string>(fields.begin(), fields.begin() + 8)),
            (std::vector<std::string>{"3", "1000", "1100", "1200", "1300", "1400", "1013", "2"}));
  EXPECT_EQ(app.bookSkill, 0);
  EXPECT_EQ(app.learnButtonRect, MakeRect(735, 145, 99, 53));
  EXPECT_EQ(app.bookIcon.ImageHandle(), nullptr);
  EXPECT_FALSE(Filled(Taken("learned").View(), kBookSlotIcon, IconColour(47)));
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"请放入兽决"}));
}

// A book for a skill the pet already has is refused. The skills stay 5 and 9, and the book stays
// shown in the slot.
TEST_F(BookSkillPickerTest, ABookThePetAlreadyHasStaysInTheSlot) {
  Choose(9);
  ClickMain(kLearnButton);
  Shot("main", "refused");
  Run();
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"技能重复"}));
  EXPECT_EQ(app.bookSkill, 9);
  EXPECT_EQ(app.currentSkills, (std::vector<int>{5, 9}));
  EXPECT_TRUE(Filled(Taken("refused").View(), kBookSlotIcon, IconColour(9)));
}

}  // namespace
}  // namespace popupstest
