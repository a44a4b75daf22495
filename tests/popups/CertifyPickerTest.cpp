/*
 * Tests the certify picker, opened from the main window on the book tab. The fixture's pet in slot
 * 1 has skills 5, 73 and 71. The picker offers only the certifiable ones, in list order, in cells
 * given by CertifyCellRect. Picking one moves it to the front, appends a bonus skill of 11 or 13,
 * writes the skill to the slot's marker file and to the record, and shows a badge. Pressing
 * certify again asks first, and an ok answer undoes the certification.
 */
#include "PopupsFixture.h"
#include "rules/CertifyPicker.h"

namespace popupstest {
namespace {

struct PickerPoint {
  int x, y;
};
// Clicks 32 px inside the candidate's cell.
PickerPoint CellOf(int candidate) {
  const Rect cell = CertifyCellRect(candidate);
  return {cell.x + 32, cell.y + 32};
}

class CertifyPickerTest : public PopupsTest {
protected:
  void SetUp() override {
    PopupsTest::SetUp();
    Record(1, "3|1000|1000|1000|1000|1000|1013|3|5|73|71");
    Start();
    ClickMain(kBookTab);
  }
  void Pick(int candidate) { Click("certify", CellOf(candidate).x, CellOf(candidate).y); }
  // The record's skills from field index 8 on, so that what is on disk can be compared with
  // app.currentSkills.
  std::vector<int> StoredSkills() const {
    const auto fields = Fields(1);
    std::vector<int> skills;
    for (std::size_t j = 8; j < fields.size(); ++j) skills.push_back(ParseRecordNumber(fields[j]));
    return skills;
  }
  // Tells an icon pixel apart by opacity and its red and blue values. It shows that cells 3 and 5
  // stay empty when only two candidates exist.
  static bool IsIcon(Pixel p) { return p.a == 255 && p.r == 5 && p.b == 200; }
};

// Candidate 1 is 73 and candidate 2 is 71. Picking 2 gives skills 71, 5, 73 and a bonus. Record
// field 6 keeps 1013, the marker holds "71", and no message is shown.
TEST_F(CertifyPickerTest, OffersTheCertifiableSkillsInListOrderAndCertifiesThePick) {
  ClickMain(kCertifyButton);
  Shot("certify", "picker");
  Pick(2);
  ExpectPopupsClosed();
  Run();

  const auto picker = Taken("picker");
  EXPECT_TRUE(Filled(picker.View(), CertifyCellRect(1), IconColour(73)));
  EXPECT_TRUE(Filled(picker.View(), CertifyCellRect(2), IconColour(71)));
  EXPECT_FALSE(IsIcon(ReadPixel(picker.View(), CellOf(3).x, CellOf(3).y)));
  EXPECT_FALSE(IsIcon(ReadPixel(picker.View(), CellOf(5).x, CellOf(5).y)));

  ASSERT_EQ(app.currentSkills.size(), 4u);
  EXPECT_EQ((std::vector<int>(app.currentSkills.begin(), app.currentSkills.begin() + 3)),
            (std::vector<int>{71, 5, 73}));
  EXPECT_TRUE(app.currentSkills[3] == 11 || app.currentSkills[3] == 13) << app.currentSkills[3];
  EXPECT_EQ(StoredSkills(), app.currentSkills);
  EXPECT_EQ(Fields(1).at(6), "1013");
  EXPECT_EQ(ReadFile(MarkerPath(1)), "71");
  EXPECT_NE(app.certBadge.ImageHandle(), nullptr);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{});
}

// The frame follows only icons. Moving to x 95, between icons, leaves it at candidate 2's (98, 25,
// 68, 68). Clicks in that gap, on icon 1's first column and just below icon 1 pick nothing.
TEST_F(CertifyPickerTest, GapsBetweenIconsNeitherMoveTheFrameNorPick) {
  ClickMain(kCertifyButton);
  Move("certify", CellOf(2).x, CellOf(2).y);
  Move("certify", 95, CellOf(2).y);  // between the first two icons
  Click("certify", 95, CellOf(2).y);
  Click("certify", 26, CellOf(1).y);  // icon 1's first column
  Click("certify", CellOf(1).x, 91);  // just below icon 1
  Shot("certify", "still-open");
  RightClick("certify");
  ExpectPopupsClosed();
  Run();
  EXPECT_EQ(app.certifyHighlightRect, MakeRect(98, 25, 68, 68));
  EXPECT_FALSE(IsSlotCertified(1));
  EXPECT_EQ(app.currentSkills, (std::vector<int>{5, 73, 71}));
}

TEST_F(CertifyPickerTest, RightClickClosesWithoutCertifying) {
  ClickMain(kCertifyButton);
  Post(InputKind::RightClick, "certify", CellOf(1).x, CellOf(1).y);
  ExpectPopupsClosed();
  Run();
  EXPECT_FALSE(IsSlotCertified(1));
  EXPECT_EQ(app.currentSkills, (std::vector<int>{5, 73, 71}));
  EXPECT_EQ(StoredSkills(), (std::vector<int>{5, 73, 71}));
  EXPECT_EQ(app.certBadge.ImageHandle(), nullptr);
}

// Answers are queued before the click that asks. The cancel answer keeps the skills, the badge and
// the marker. The ok answer removes 71 and keeps the bonus. That makes three messages: the
// question twice, then the success notice.
TEST_F(CertifyPickerTest, CancellingAsksFirstAndOkRemovesTheCertifiedSkill) {
  ClickMain(kCertifyButton);
  Pick(2);
  Run();
  const int bonus = app.currentSkills.back();

  Answer(false);
  ClickMain(kCertifyButton);
  Run();
  EXPECT_TRUE(IsSlotCertified(1));
  EXPECT_EQ(app.currentSkills, (std::vector<int>{71, 5, 73, bonus}));
  EXPECT_NE(app.certBadge.ImageHandle(), nullptr);

  Answer(true);
  ClickMain(kCertifyButton);
  ExpectPopupsClosed();
  Run();
  EXPECT_FALSE(IsSlotCertified(1));
  EXPECT_EQ(app.currentSkills, (std::vector<int>{5, 73, bonus}));
  EXPECT_EQ(StoredSkills(), (std::vector<int>{5, 73, bonus}));
  EXPECT_EQ(app.certBadge.ImageHandle(), nullptr);
  ASSERT_EQ(system.Messages().size(), 3u);
  EXPECT_EQ(system.Messages()[0].text, "确定取消认证吗？");
  EXPECT_EQ(system.Messages()[0].caption, "提示");
  EXPECT_EQ(system.Messages()[0].buttons, platform::MessageButtons::OkCancel);
  EXPECT_EQ(system.Messages()[2].text, "成功取消认证");
}

// With no certifiable skill, only the caption and the start of the long message are checked, and
// the picker's background is never loaded.
TEST_F(CertifyPickerTest, APetWithoutAttackSpellsGetsTheLongMessageAndNoPicker) {
  Record(1, "3|1000|1000|1000|1000|1000|1013|2|5|9");
  app.currentSkills = {5, 9};
  ClickMain(kCertifyButton);
  ExpectPopupsClosed();
  Run();
  ASSERT_EQ(system.Messages().size(), 1u);
  EXPECT_EQ(system.Messages()[0].caption, "提示");
  EXPECT_EQ(system.Messages()[0].text.substr(0, std::string("必须拥有").size()), "必须拥有");
  EXPECT_EQ(app.certifyBackgroundImage.ImageHandle(), nullptr);  // the picker was never created
}

// With eight candidates both rows are filled. Cell i shows skill 79−i, so cell 8 holds 71, which
// moves to the front.
TEST_F(CertifyPickerTest, EightCandidatesFillBothRows) {
  Record(1, "3|1000|1000|1000|1000|1000|1013|8|78|77|76|75|74|73|72|71");
  app.currentSkills = {78, 77, 76, 75, 74, 73, 72, 71};
  ClickMain(kCertifyButton);
  Shot("certify", "eight");
  Pick(8);
  Run();
  const auto picker = Taken("eight");
  for (int i = 1; i <= 8; ++i) EXPECT_TRUE(Filled(picker.View(), CertifyCellRect(i), IconColour(79 - i))) << i;
  EXPECT_EQ(ReadFile(MarkerPath(1)), "71");
  EXPECT_EQ(app.currentSkills.front(), 71);
}

}  // namespace
}  // namespace popupstest
