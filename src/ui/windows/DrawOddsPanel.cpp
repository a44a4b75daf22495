/*
 * Paints the odds panel's canvas from the figures already computed into app.oddsFigures, with one
 * layout per tab. A small pen object wraps the panel canvas and holds the shared text styles,
 * section headings, label-and-figure rows and skill-icon loading. The per-tab functions place
 * everything at fixed pixel rows inside the parchment's text column, from x 20 to 280 and above y
 * 546. Each tab shows either a notice or refusal in place of its figures, or its sections from top
 * to bottom. Lists that may not fit are cut short, with a marker in the last place.
 */
#include "ui/windows/DrawOddsPanel.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/AppState.h"
#include "core/DataPaths.h"
#include "odds/OddsFormat.h"
#include "ui/windows/OddsPanel.h"

namespace {

// The artwork's browns and golds (tools/artlib.py), and two marks for the merge sides.
constexpr Colour kInk{107, 54, 13};
constexpr Colour kSoftInk{140, 92, 46};
constexpr Colour kValueInk{60, 30, 8};
constexpr Colour kCream{255, 250, 235};
constexpr Colour kPlateOutline{115, 51, 5};
constexpr Colour kRule{158, 107, 56, 150};
constexpr Colour kRefusal{158, 40, 12};
constexpr Colour kProtected{40, 118, 36};
constexpr Colour kSide1{48, 92, 180};
constexpr Colour kSide2{196, 48, 36};
constexpr Colour kTrack{214, 188, 146};
constexpr Colour kBar{198, 160, 96};
constexpr Colour kBarReached{226, 140, 38};

constexpr int kLeft = 20;  // the text column inside the parchment
constexpr int kRight = 280;
// The text column is 260 pixels wide, and every row, rule and chart below is laid out inside it.
constexpr int kWidth = kRight - kLeft;
constexpr int kBottom = 546;  // above the parchment's lower border
constexpr Rect kHeadingPlace{62, 15, 176, 30};

// Index 5 is growth. ValueText and the merge ranges treat it apart from the five whole-number
// aptitudes.
constexpr const char* kAptitudeLabels[6] = {"攻击资质", "防御资质", "体力资质", "法力资质", "速度资质", "成长"};

TextStyle Style(int size, Colour colour, TextAlign align = TextAlign::Left, bool bold = false) {
  TextStyle style;
  style.pixelSize = size;
  style.colour = colour;
  style.align = align;
  style.bold = bold;
  return style;
}

// Growth is held in thousandths, so 1234 is written "1.234".
std::string GrowthText(int thousandths) { return FixedText(thousandths / 1000.0, 3); }

// A whole value or a growth as the main window shows it.
std::string ValueText(std::size_t k, int value) { return k < 5 ? std::to_string(value) : GrowthText(value); }

// Simulated shares carry one decimal.
std::string ShareText(double share) { return FixedText(share * 100.0, 1) + " %"; }

std::string SpeciesName(int species) { return "召唤兽" + std::to_string(species); }

// Every drawing call goes to app.oddsCanvas. The pen keeps references, so it must not outlive the
// AppState it was made from.
class PanelPen {
public:
  explicit PanelPen(AppState& app) : app_(app), canvas_(app.oddsCanvas) {}

  void Text(std::string_view text, Rect place, const TextStyle& style) { canvas_.WriteText(text, place, style); }

  // A line across the text column.
  void Rule(int y) { canvas_.FillRectangle(MakeRect(kLeft, y, kWidth, 1), kRule); }

  void Fill(Rect place, Colour colour) { canvas_.FillRectangle(place, colour); }

  // A heading of a section, bold, with an optional note at the right.
  void Section(int y, std::string_view title, std::string_view note = {}) {
    Text(title, MakeRect(kLeft, y, kWidth, 20), Style(13, kInk, TextAlign::Left, true));
    // The note box starts 110 pixels into the column and is right-aligned, so a short note sits at
    // the right edge opposite the title.
    if (!note.empty()) Text(note, MakeRect(kLeft + 110, y, kWidth - 110, 20), Style(10, kSoftInk, TextAlign::Right));
  }

  // A label at the left and a figure at the right of one line.
  void Row(int y, std::string_view label, std::string_view figure, int height = 22) {
    // The 160-pixel label box overlaps the figure box, which starts 100 pixels in. The figure is
    // right-aligned so both fit on one line.
    Text(label, MakeRect(kLeft, y, 160, height), Style(13, kInk));
    Text(figure, MakeRect(kLeft + 100, y, kWidth - 100, height), Style(13, kValueInk, TextAlign::Right, true));
  }

  // Skill icon `index` of the panel's icons, read from the data folder, at `place`.
  void Icon(int index, int skill, Rect place) {
    // An index outside 1..kOddsIconCount draws nothing. Inside the range, the icon object is
    // reloaded from disk on each draw.
    if (index < 1 || index > kOddsIconCount) return;
    ImageObject& icon = app_.oddsSkillIcons[static_cast<std::size_t>(index)];
    icon.LoadFromFile(SkillIconPath(skill));
    canvas_.DrawImage(icon, place);
  }

  void Notice(std::string_view notice, std::string_view hint = {}) {
    // The notice sits centred at y 110, just under the heading and subtitle, in the refusal
    // colour.
    Text(notice, MakeRect(kLeft, 110, kWidth, 26), Style(16, kRefusal, TextAlign::Centre, true));
    if (!hint.empty()) Text(hint, MakeRect(kLeft, 138, kWidth, 20), Style(12, kSoftInk, TextAlign::Centre));
  }

private:
  AppState& app_;
  LayeredCanvas& canvas_;
};

void DrawHeading(PanelPen& pen, std::string_view heading) {
  TextStyle style = Style(18, kCream, TextAlign::Centre, true);
  style.outline = kPlateOutline;
  style.outlineWidth = 2.0;
  pen.Text(heading, kHeadingPlace, style);
}

void DrawSubtitle(PanelPen& pen, std::string_view subtitle) {
  pen.Text(subtitle, MakeRect(kLeft, 60, kWidth, 20), Style(12, kSoftInk, TextAlign::Centre));
}

// The growth's distribution as bars, those at least the current growth lit, and the current
// growth marked.
void DrawGrowthChart(PanelPen& pen, const WashPanelFigures& wash, int top) {
  const DrawCounts& growth = wash.growth;
  const Rect area = MakeRect(kLeft + 4, top, kWidth - 8, 84);
  const int count = static_cast<int>(growth.rawCounts.size());
  // Returning on an empty distribution also keeps max_element from handing back the end iterator
  // for dereferencing.
  if (count == 0) return;
  const std::uint32_t most = *std::max_element(growth.rawCounts.begin(), growth.rawCounts.end());
  const int current = wash.current[5];
  for (int i = 0; i < count; ++i) {
    const int left = area.x + area.width * i / count;
    // Bar i spans width·i/count to width·(i + 1)/count in integer pixels. With 100 values, for
    // example, each bar is 2 or 3 pixels wide and they tile the area exactly.
    const int right = area.x + area.width * (i + 1) / count;
    // When every count is zero, all bars have zero height instead of dividing by zero.
    const int height = most == 0 ? 0
                                 : static_cast<int>(static_cast<double>(area.height - 8) *
                                                    growth.rawCounts[static_cast<std::size_t>(i)] / most);
    // A gap between bars while they are wide enough to show one.
    const int width = std::max(1, right - left - (area.width / count >= 3 ? 1 : 0));
    pen.Fill(MakeRect(left, area.y + area.height - height, width, height),
             growth.low + i >= current ? kBarReached : kBar);
  }
  pen.Fill(MakeRect(area.x, area.y + area.height, area.width, 1), kRule);
  // The red marker is drawn only when the current growth lies inside the distribution's range. It
  // goes at the centre of that value's bar, width·(2i + 1)/(2·count) from the area's left edge.
  if (current >= growth.low && current <= growth.High()) {
    const int i = current - growth.low;
    const int x = area.x + (area.width * i + area.width * (i + 1)) / (2 * count);
    pen.Fill(MakeRect(x - 1, area.y - 2, 2, area.height + 6), kSide2);
  }
  const int labels = area.y + area.height + 3;
  pen.Text(GrowthText(growth.low), MakeRect(kLeft, labels, 80, 14), Style(11, kSoftInk));
  pen.Text(GrowthText(growth.High()), MakeRect(kRight - 80, labels, 80, 14), Style(11, kSoftInk, TextAlign::Right));
  pen.Text("当前 " + GrowthText(current), MakeRect(kLeft + 80, labels, kWidth - 160, 14),
           Style(11, kSide2, TextAlign::Centre, true));
}

void DrawWash(PanelPen& pen, const OddsPanelFigures& figures) {
  DrawHeading(pen, "洗炼几率");
  // A notice replaces all the wash figures below the heading.
  if (!figures.notice.empty()) {
    pen.Notice(figures.notice);
    return;
  }
  const WashPanelFigures& wash = figures.wash;
  DrawSubtitle(pen, SpeciesName(wash.species) + " · 第" + std::to_string(figures.slot) + "格 · 洗一次");
  pen.Section(82, "不低于当前的几率", "精确");
  for (std::size_t k = 0; k < 6; ++k) {
    // Rows are 22 pixels apart from y 104. The growth row (k = 5) ends at 236, just above the rule
    // at 238.
    const int y = 104 + 22 * static_cast<int>(k);
    pen.Text(kAptitudeLabels[k], MakeRect(kLeft, y, 70, 22), Style(13, kInk));
    pen.Text("≥ " + ValueText(k, wash.current[k]), MakeRect(kLeft + 72, y, 80, 22), Style(13, kSoftInk));
    pen.Text(PercentText(wash.values[k].chance), MakeRect(kLeft + 150, y, kWidth - 150, 22),
             Style(13, kValueInk, TextAlign::Right, true));
  }
  pen.Rule(238);
  pen.Row(242, "五项资质与成长同时", PercentText(wash.allValues.chance));
  pen.Row(264, "技能数 ≥ " + std::to_string(wash.currentSkillCount), PercentText(wash.skills.chance));
  pen.Rule(290);
  pen.Section(296, "同时达到要洗几次");
  // Without a value in forHalf, the wash is treated as unable to reach all current values
  // together. When it does hold one, forNinety is read as well.
  if (!wash.tries.forHalf) {
    pen.Text("洗炼达不到", MakeRect(kLeft, 318, kWidth, 22), Style(13, kRefusal, TextAlign::Left, true));
  } else {
    const double expected = wash.tries.expected;
    // Averages below 1e15 keep one decimal. Larger ones are written by CountText.
    pen.Row(318, "平均", (expected < 1e15 ? FixedText(expected, 1) : CountText(expected)) + " 次");
    pen.Row(340, "五成把握", CountText(*wash.tries.forHalf) + " 次");
    pen.Row(362, "九成把握", CountText(*wash.tries.forNinety) + " 次");
  }
  pen.Rule(390);
  pen.Section(396, "成长分布", "红线为当前宠物");
  // The chart starts at 422, so its baseline is at 506 and its labels at 509, above kBottom.
  DrawGrowthChart(pen, wash, 422);
}

// One aptitude's range as a track from its lowest to its highest value, the parents marked.
void DrawRange(PanelPen& pen, int y, std::string_view label, ValueRange range, const double* parents, bool growth) {
  constexpr int kTrackLeft = kLeft + 60;
  constexpr int kTrackWidth = kWidth - 64;
  pen.Text(label, MakeRect(kLeft, y - 2, 60, 18), Style(12, kInk));
  pen.Fill(MakeRect(kTrackLeft, y + 6, kTrackWidth, 4), kTrack);
  const Colour marks[2] = {kSide1, kSide2};
  for (int side = 0; parents != nullptr && side < 2; ++side) {
    const double span = range.highest - range.lowest;
    // A range with no span puts both marks at the middle. The clamp on the next line pins parents
    // outside the range to the track's ends.
    const double at = span <= 0 ? 0.5 : (parents[side] - range.lowest) / span;
    // Scaling by width − 3 keeps the 3-pixel mark inside the track at position 1.
    const int x = kTrackLeft + static_cast<int>(std::clamp(at, 0.0, 1.0) * (kTrackWidth - 3));
    pen.Fill(MakeRect(x, y + 1, 3, 14), marks[side]);
  }
  const auto text = [growth](int value) { return growth ? GrowthText(value) : std::to_string(value); };
  pen.Text(text(range.lowest), MakeRect(kTrackLeft, y + 14, 90, 13), Style(10, kSoftInk));
  pen.Text(text(range.highest), MakeRect(kTrackLeft + kTrackWidth - 90, y + 14, 90, 13),
           Style(10, kSoftInk, TextAlign::Right));
}

void DrawMerge(PanelPen& pen, const OddsPanelFigures& figures) {
  DrawHeading(pen, "合宠几率");
  if (!figures.notice.empty()) {
    // A notice replaces every merge figure, with a hint under it.
    pen.Notice(figures.notice, "点击两边的加号选择宠物");
    return;
  }
  const MergePanelFigures& merge = figures.merge;
  DrawSubtitle(
      pen, "第" + std::to_string(merge.side1.slot) + "格 + 第" + std::to_string(merge.side2.slot) + "格 · 合宠一次");
  pen.Section(82, "子代种类", "精确");
  // When both parents are of the same species, that species is certain and only one row is
  // written.
  if (merge.side1.species == merge.side2.species) {
    pen.Row(104, SpeciesName(merge.side1.species) + "（两边相同）", PercentText(1.0));
  } else {
    pen.Row(104, SpeciesName(merge.side1.species) + "（宠物一）", PercentText(merge.side1SpeciesChance));
    pen.Row(126, SpeciesName(merge.side2.species) + "（宠物二）", PercentText(1.0 - merge.side1SpeciesChance));
  }
  pen.Rule(152);
  pen.Section(156, "资质范围");
  pen.Fill(MakeRect(kRight - 118, 163, 8, 8), kSide1);
  pen.Text("宠物一", MakeRect(kRight - 106, 158, 50, 18), Style(11, kSide1));
  pen.Fill(MakeRect(kRight - 56, 163, 8, 8), kSide2);
  pen.Text("宠物二", MakeRect(kRight - 44, 158, 44, 18), Style(11, kSide2));
  for (std::size_t k = 0; k < 5; ++k) {
    // Aptitudes are indexed from 1, so range k pairs with aptitudes[k + 1]. Rows are 29 pixels
    // apart from y 180, and growth takes the sixth row at 325 without parent marks.
    const double parents[2] = {merge.side1.aptitudes[k + 1], merge.side2.aptitudes[k + 1]};
    DrawRange(pen, 180 + 29 * static_cast<int>(k), kAptitudeLabels[k], merge.ranges[k], parents, false);
  }
  DrawRange(pen, 180 + 29 * 5, "成长", merge.ranges[5], nullptr, true);
  pen.Rule(356);

  const std::string note =
      "模拟 " + std::to_string(merge.trials) + " 次 · ±" + FixedText(merge.margin95 * 100.0, 1) + " %";
  pen.Section(360, "技能继承几率", note);
  // Six icons to a row, at most two rows (room stays for the counts below); the last cell says how
  // many more there are.
  constexpr int kPerRow = 6;
  constexpr int kCell = kWidth / kPerRow;
  const int pool = static_cast<int>(merge.pool.size());
  // Up to 12 skills are all shown. With more, only 11 are shown and the twelfth cell holds "+n". A
  // pool of 15, for example, shows 11 icons and "+4" in row 1, column 5.
  const int shown = pool <= 2 * kPerRow ? pool : 2 * kPerRow - 1;
  int y = 384;
  for (int i = 0; i < shown; ++i) {
    const int x = kLeft + kCell * (i % kPerRow);
    const int rowY = y + 44 * (i / kPerRow);
    pen.Icon(i + 1, merge.pool[static_cast<std::size_t>(i)], MakeRect(x + (kCell - 28) / 2, rowY, 28, 28));
    pen.Text(ShareText(merge.skillChances[static_cast<std::size_t>(i)]), MakeRect(x, rowY + 28, kCell, 13),
             Style(10, kValueInk, TextAlign::Centre, true));
  }
  if (shown < pool) {
    const int x = kLeft + kCell * (shown % kPerRow);
    pen.Text("+" + std::to_string(pool - shown), MakeRect(x, y + 44 * (shown / kPerRow), kCell, 28),
             Style(13, kSoftInk, TextAlign::Centre, true));
  }
  // Advances past the rows used, counting the "+n" cell, with at least one row even for an empty
  // pool. A pool of 7 takes (7 + 5)/6 = 2 rows, so y becomes 472, and an empty pool takes one row,
  // giving 428.
  y += 44 * ((std::max(shown + (shown < pool ? 1 : 0), 1) + kPerRow - 1) / kPerRow);

  pen.Section(y, "至少几个技能");
  y += 22;
  // Four to a row as far as the parchment reaches; when they do not all fit, the last place says so.
  constexpr int kColumns = 4;
  constexpr int kColumn = kWidth / kColumns;
  // Entry 0 of atLeast is skipped, and the written counts start at "≥1".
  const int counts = static_cast<int>(merge.atLeast.size()) - 1;
  // Each 15-pixel line that fits above kBottom gives four places. After a pool of 7 the counts
  // start at 494, so (546 − 494)/15 = 3 lines give 12 places. With 20 counts, 11 are written and
  // "…" takes the twelfth.
  const int places = std::max(0, (kBottom - y) / 15) * kColumns;
  const int written = counts <= places ? counts : places - 1;
  // When no line fits, places is 0 and written is −1. The guard here and the one on the "…" draw
  // nothing then.
  for (int index = 0; index < std::max(written, 0); ++index) {
    const int k = index + 1;
    pen.Text("≥" + std::to_string(k) + " " + ShareText(merge.atLeast[static_cast<std::size_t>(k)]),
             MakeRect(kLeft + kColumn * (index % kColumns), y + 15 * (index / kColumns), kColumn, 15),
             Style(10, kValueInk));
  }
  if (written < counts && written >= 0)
    pen.Text("…", MakeRect(kLeft + kColumn * (written % kColumns), y + 15 * (written / kColumns), kColumn, 15),
             Style(10, kValueInk));
}

void DrawBook(PanelPen& pen, const OddsPanelFigures& figures) {
  DrawHeading(pen, "学技能几率");
  const BookPanelFigures& book = figures.book;
  // Slot 0 means there is no current pet, and the subtitle then omits the slot.
  const std::string slot = figures.slot != 0 ? "第" + std::to_string(figures.slot) + "格 · " : "";
  DrawSubtitle(pen, slot + (book.bookSkill != 0 ? "兽决 技能" + std::to_string(book.bookSkill) : "兽决槽是空的"));
  // When the learn button would refuse, the panel shows its message instead of any chances.
  if (!book.refusal.empty()) {
    pen.Text("学习按钮会提示：", MakeRect(kLeft, 92, kWidth, 20), Style(13, kInk, TextAlign::Centre));
    pen.Text(book.refusal, MakeRect(kLeft, 116, kWidth, 26), Style(16, kRefusal, TextAlign::Centre, true));
    return;
  }
  pen.Section(82, "每个技能被替换的几率", "精确");
  constexpr int kRowHeight = 36;
  // (546 − 24 − 104)/36 gives 11 rows, leaving room for the footer at kBottom − 20.
  const int fit = (kBottom - 24 - 104) / kRowHeight;
  const int count = static_cast<int>(book.skills.size());
  // With more skills than fit, one row gives way to the "…另有 n 个技能" line. Twelve skills, for
  // example, show 10 rows and "2" more.
  const int shown = count <= fit ? count : fit - 1;
  for (int i = 0; i < shown; ++i) {
    const int y = 104 + kRowHeight * i;
    const int skill = book.skills[static_cast<std::size_t>(i)];
    pen.Icon(i + 1, skill, MakeRect(kLeft + 4, y + 3, 30, 30));
    pen.Text("技能" + std::to_string(skill), MakeRect(kLeft + 42, y, 80, kRowHeight), Style(13, kInk));
    // For a certified pet, the first skill shows the protected note instead of a replacement
    // chance.
    if (i == 0 && book.certified)
      pen.Text("已认证，不会被替换", MakeRect(kLeft + 110, y, kWidth - 110, kRowHeight),
               Style(12, kProtected, TextAlign::Right, true));
    else
      pen.Text(PercentText(book.replaceChances[static_cast<std::size_t>(i)]),
               MakeRect(kLeft + 110, y, kWidth - 110, kRowHeight), Style(13, kValueInk, TextAlign::Right, true));
  }
  if (shown < count)
    pen.Text("…另有 " + std::to_string(count - shown) + " 个技能",
             MakeRect(kLeft, 104 + kRowHeight * shown, kWidth, 22), Style(12, kSoftInk, TextAlign::Centre));
  pen.Text("学习后技能数不变（" + std::to_string(count) + " 个）", MakeRect(kLeft, kBottom - 20, kWidth, 18),
           Style(11, kSoftInk, TextAlign::Centre));
}

}  // namespace

void DrawOddsPanel(AppState& app) {
  app.oddsCanvas.Clear();
  // The background is drawn first, so every text and fill lands on it. With TabState::None only
  // the background is presented.
  app.oddsCanvas.DrawImage(app.oddsBackgroundImage, app.oddsBackgroundRect);
  PanelPen pen(app);
  switch (app.oddsFigures.tab) {
    case TabState::Wash:
      DrawWash(pen, app.oddsFigures);
      break;
    case TabState::Merge:
      DrawMerge(pen, app.oddsFigures);
      break;
    case TabState::Book:
      DrawBook(pen, app.oddsFigures);
      break;
    case TabState::None:
      break;
  }
  app.oddsCanvas.Present();
}
