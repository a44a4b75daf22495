// Text and filled rectangles on the canvas: where the ink lands, in what colour, and that
// nothing reaches outside the place asked for.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "GfxTestSupport.h"
#include "gfx/LayeredCanvas.h"

namespace {

using gfxtest::FakeWindow;
using gfxtest::Pixel;
using gfxtest::ReadPixel;

constexpr int kWidth = 240;
constexpr int kHeight = 80;

// The pixels that are not fully transparent, as a bounding box; empty when none.
Rect InkBox(const platform::SurfaceView& surface) {
  int left = surface.width, top = surface.height, right = -1, bottom = -1;
  for (int y = 0; y < surface.height; ++y)
    for (int x = 0; x < surface.width; ++x)
      if (ReadPixel(surface, x, y).a != 0) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
  if (right < 0) return {};
  return MakeRect(left, top, right - left + 1, bottom - top + 1);
}

bool Inside(Rect inner, Rect outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

TextStyle Style(int size, Colour colour, TextAlign align = TextAlign::Left) {
  TextStyle style;
  style.pixelSize = size;
  style.colour = colour;
  style.align = align;
  return style;
}

class CanvasText : public testing::Test {
protected:
  void SetUp() override { canvas.Bind(&window, kWidth, kHeight); }
  Rect Ink() const { return InkBox(canvas.View()); }

  FakeWindow window;
  LayeredCanvas canvas;
};

TEST_F(CanvasText, FillRectangleCoversExactlyItsPlaceInItsColour) {
  canvas.FillRectangle(MakeRect(10, 20, 30, 5), Colour{255, 0, 0, 255});
  EXPECT_EQ(Ink(), MakeRect(10, 20, 30, 5));
  EXPECT_EQ(ReadPixel(canvas.View(), 10, 20), (Pixel{255, 255, 0, 0}));
  // Half transparent: premultiplied over nothing, then blended source over a blue one.
  canvas.FillRectangle(MakeRect(100, 10, 4, 4), Colour{0, 0, 255, 255});
  canvas.FillRectangle(MakeRect(100, 10, 4, 4), Colour{255, 255, 255, 128});
  const Pixel blended = ReadPixel(canvas.View(), 101, 11);
  EXPECT_EQ(blended.a, 255);
  EXPECT_NEAR(blended.r, 128, 1);
  EXPECT_NEAR(blended.b, 255, 1);
  // A transparent colour or an empty place changes nothing.
  const Rect before = Ink();
  canvas.FillRectangle(MakeRect(200, 60, 10, 10), Colour{255, 0, 0, 0});
  canvas.FillRectangle(MakeRect(200, 60, 0, 10), Colour{255, 0, 0, 255});
  EXPECT_EQ(Ink(), before);
}

// The ink stays inside the place whichever way the line is aligned, and lies at its left edge,
// its right edge or its middle as asked; vertically it is centred.
TEST_F(CanvasText, LineLiesInsideItsPlaceWhereItsAlignmentPutsIt) {
  const Rect place = MakeRect(20, 10, 200, 40);
  const struct {
    TextAlign align;
    const char* name;
  } cases[] = {{TextAlign::Left, "left"}, {TextAlign::Centre, "centre"}, {TextAlign::Right, "right"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    canvas.Clear();
    canvas.WriteText("攻击资质 48.6 %", place, Style(16, Colour{0, 0, 0, 255}, c.align));
    const Rect ink = Ink();
    ASSERT_GT(ink.width, 60);
    EXPECT_TRUE(Inside(ink, place)) << ink.x << "," << ink.y << " " << ink.width << "x" << ink.height;
    const int leftGap = ink.x - place.x;
    const int rightGap = place.x + place.width - (ink.x + ink.width);
    switch (c.align) {
      case TextAlign::Left:
        EXPECT_LE(leftGap, 3);
        break;
      case TextAlign::Right:
        EXPECT_LE(rightGap, 3);
        break;
      case TextAlign::Centre:
        EXPECT_LE(std::abs(leftGap - rightGap), 3);
        break;
    }
    const int topGap = ink.y - place.y;
    const int bottomGap = place.y + place.height - (ink.y + ink.height);
    EXPECT_LE(std::abs(topGap - bottomGap), 6) << topGap << " above, " << bottomGap << " below";
  }
}

TEST_F(CanvasText, TheInkHasTheStylesColourAndGrowsWithTheSize) {
  canvas.WriteText("洗炼", MakeRect(0, 0, 120, 80), Style(20, Colour{40, 120, 200, 255}));
  const Rect small = Ink();
  // Every pixel is the colour at some coverage: premultiplied, the channels scale together.
  const platform::SurfaceView view = canvas.View();
  bool sawSolid = false;
  for (int y = small.y; y < small.y + small.height; ++y)
    for (int x = small.x; x < small.x + small.width; ++x) {
      const Pixel p = ReadPixel(view, x, y);
      if (p.a == 255) {
        sawSolid = true;
        EXPECT_EQ(p, (Pixel{255, 40, 120, 200}));
      }
      EXPECT_NEAR(p.b, p.a * 200 / 255, 2);
    }
  EXPECT_TRUE(sawSolid);
  canvas.Clear();
  canvas.WriteText("洗炼", MakeRect(0, 0, 120, 80), Style(40, Colour{40, 120, 200, 255}));
  const Rect large = Ink();
  EXPECT_GT(large.width, small.width * 3 / 2);
  EXPECT_GT(large.height, small.height * 3 / 2);
}

// A line wider than its place is cut short (with an ellipsis) and clipped: nothing reaches past
// the place, not even the outline.
TEST_F(CanvasText, LongLinesAndOutlinesStayInsideThePlace) {
  const Rect place = MakeRect(30, 20, 70, 24);
  TextStyle style = Style(16, Colour{255, 255, 255, 255});
  style.outline = Colour{120, 50, 0, 255};
  style.outlineWidth = 3.0;
  canvas.WriteText("五项资质与成长同时达到的几率", place, style);
  const Rect ink = Ink();
  ASSERT_GT(ink.width, 0);
  EXPECT_TRUE(Inside(ink, place));
  bool sawOutline = false;
  const platform::SurfaceView view = canvas.View();
  for (int y = ink.y; y < ink.y + ink.height; ++y)
    for (int x = ink.x; x < ink.x + ink.width; ++x)
      if (ReadPixel(view, x, y) == (Pixel{255, 120, 50, 0})) sawOutline = true;
  EXPECT_TRUE(sawOutline);
}

TEST_F(CanvasText, OutlineReachesBeyondThePlainGlyphs) {
  const Rect place = MakeRect(10, 10, 200, 50);
  canvas.WriteText("合宠", place, Style(24, Colour{0, 0, 0, 255}, TextAlign::Centre));
  const Rect plain = Ink();
  canvas.Clear();
  TextStyle outlined = Style(24, Colour{0, 0, 0, 255}, TextAlign::Centre);
  outlined.outline = Colour{255, 0, 0, 255};
  outlined.outlineWidth = 2.0;
  canvas.WriteText("合宠", place, outlined);
  const Rect ringed = Ink();
  EXPECT_GE(ringed.width, plain.width + 3);
  EXPECT_GE(ringed.height, plain.height + 3);
}

// The font has the Chinese characters: a missing glyph would come out as the same box for every
// character. 一 is one flat stroke, 丨 one upright stroke.
TEST_F(CanvasText, ChineseCharactersComeOutInTheirOwnShapes) {
  const Rect place = MakeRect(0, 0, 80, 80);
  canvas.WriteText("一", place, Style(40, Colour{0, 0, 0, 255}, TextAlign::Centre));
  const Rect flat = Ink();
  canvas.Clear();
  canvas.WriteText("丨", place, Style(40, Colour{0, 0, 0, 255}, TextAlign::Centre));
  const Rect upright = Ink();
  ASSERT_GT(flat.width, 0);
  ASSERT_GT(upright.width, 0);
  EXPECT_GT(flat.width, 4 * flat.height) << flat.width << "x" << flat.height;
  EXPECT_GT(upright.height, 4 * upright.width) << upright.width << "x" << upright.height;
}

// Bold keeps the advances: a bold line fits where the regular one does, instead of being cut.
// The place holds four full-width characters and a little more; cut, the last would be "…", a
// row of dots, where 率 reaches over most of the line's height.
TEST_F(CanvasText, BoldLinesKeepTheirWidth) {
  constexpr int kSize = 16;
  const Rect place = MakeRect(10, 10, 4 * kSize + 4, 30);
  TextStyle bold = Style(kSize, Colour{0, 0, 0, 255});
  bold.bold = true;
  canvas.WriteText("率率率率", place, bold);
  ASSERT_GT(Ink().width, 0);
  const platform::SurfaceView view = canvas.View();
  int top = kHeight, bottom = -1;
  for (int y = 0; y < kHeight; ++y)
    for (int x = place.x + 3 * kSize + 2; x < place.x + place.width; ++x)
      if (ReadPixel(view, x, y).a != 0) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  EXPECT_GT(bottom - top + 1, kSize / 2) << "the last character is not 率";
}

// A half-transparent colour is that opaque at most, bold glyphs included: strokes that overlap do
// not add up.
TEST_F(CanvasText, TheColoursOpacityIsTheInksMost) {
  for (const bool bold : {false, true}) {
    SCOPED_TRACE(bold ? "bold" : "regular");
    canvas.Clear();
    TextStyle style = Style(24, Colour{200, 40, 0, 128});
    style.bold = bold;
    canvas.WriteText("资质成长", MakeRect(0, 0, kWidth, kHeight), style);
    const Rect ink = Ink();
    ASSERT_GT(ink.width, 0);
    const platform::SurfaceView view = canvas.View();
    int most = 0;
    for (int y = ink.y; y < ink.y + ink.height; ++y)
      for (int x = ink.x; x < ink.x + ink.width; ++x) most = std::max(most, int(ReadPixel(view, x, y).a));
    EXPECT_GE(most, 127);
    EXPECT_LE(most, 129);
  }
}

TEST_F(CanvasText, NothingToWriteDrawsNothing) {
  canvas.WriteText("", MakeRect(0, 0, 100, 30), Style(14, Colour{0, 0, 0, 255}));
  canvas.WriteText("几率", MakeRect(0, 0, 0, 30), Style(14, Colour{0, 0, 0, 255}));
  canvas.WriteText("几率", MakeRect(0, 0, 100, 30), Style(0, Colour{0, 0, 0, 255}));
  EXPECT_EQ(Ink(), Rect{});
  LayeredCanvas unbound;
  unbound.WriteText("几率", MakeRect(0, 0, 100, 30), Style(14, Colour{0, 0, 0, 255}));
  unbound.FillRectangle(MakeRect(0, 0, 10, 10), Colour{0, 0, 0, 255});
  EXPECT_TRUE(unbound.View().Empty());
}

}  // namespace
