/*
 * Exercises LayeredCanvas against a FakeWindow: Bind gives it a transparent surface of the
 * window's size, DrawImage stretches a decoded picture into a place and blends it source-over,
 * Clear wipes the surface, Present hands it to the bound window and Release drops it. Each test
 * binds before drawing, then reads pixels back through View() or through the window's presented
 * copy. OpaqueBox reduces a surface to the box around its non-clear pixels. FillsExactly builds on
 * it to check that a stretched solid picture covers its clipped place and nothing else.
 */
#include "gfx/LayeredCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "GfxTestSupport.h"

namespace {

using gfxtest::FakeWindow;
using gfxtest::kTransparent;
using gfxtest::Pixel;
using gfxtest::ReadPixel;
using gfxtest::SolidPngBlob;

// Pixels list alpha first, then red, green and blue, matching the packed 0xFFFF0000 read in
// ViewShowsTheSurfacePixels.
constexpr Pixel kOpaqueRed{255, 255, 0, 0};
constexpr Pixel kOpaqueBlue{255, 0, 0, 255};

ImageObject Solid(int width, int height, int r, int g, int b, int a = 255) {
  ImageObject image;
  // A failed decode is reported but the test carries on with the empty ImageObject, so its later
  // checks fail as well.
  EXPECT_TRUE(image.LoadFromBytes(SolidPngBlob(width, height, r, g, b, a)));
  return image;
}

// The opaque pixels of the surface, as a bounding box; empty when none.
Rect OpaqueBox(const platform::SurfaceView& surface) {
  const int w = surface.width;
  const int h = surface.height;
  // The edges start inverted (left at the width, right at -1), so the first opaque pixel sets all
  // four; right still at -1 means none was found. For opaque pixels spanning x 2..5 and y 3..6 the
  // result is MakeRect(2, 3, 4, 4).
  int left = w, top = h, right = -1, bottom = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (ReadPixel(surface, x, y).a != 0) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
  if (right < 0) return {};
  return MakeRect(left, top, right - left + 1, bottom - top + 1);
}

TEST(LayeredCanvas, BindMakesATransparentSurfaceOfTheWindowSize) {
  FakeWindow window;
  LayeredCanvas canvas;
  canvas.Bind(&window, 30, 20);
  ASSERT_FALSE(canvas.View().Empty());
  EXPECT_EQ(canvas.View().width, 30);
  EXPECT_EQ(canvas.View().height, 20);
  // Each pixel takes 4 bytes and rows may be padded, so the stride is only bounded from below.
  EXPECT_GE(canvas.View().stride, 30 * 4);
  // A fresh surface has no pixel with non-zero alpha.
  EXPECT_EQ(OpaqueBox(canvas.View()), Rect{});
}

// The neutral view reads the same pixels as the surface itself.
TEST(LayeredCanvas, ViewShowsTheSurfacePixels) {
  FakeWindow window;
  LayeredCanvas canvas;
  EXPECT_TRUE(canvas.View().Empty());
  canvas.Bind(&window, 30, 20);
  canvas.DrawImage(Solid(4, 4, 255, 0, 0), MakeRect(2, 3, 4, 4));
  const platform::SurfaceView view = canvas.View();
  ASSERT_FALSE(view.Empty());
  EXPECT_EQ(view.width, 30);
  EXPECT_EQ(view.height, 20);
  // Pixel() returns the packed 32-bit value, here opaque red with alpha in the top byte.
  EXPECT_EQ(view.Pixel(2, 3), 0xFFFF0000u);
  // The 4x4 picture at (2, 3) covers x 2..5; x 6 is the first column past it and stays clear.
  EXPECT_EQ(view.Pixel(6, 3), 0u);
  canvas.Release();
  // After Release the canvas has no surface again, as before Bind.
  EXPECT_TRUE(canvas.View().Empty());
}

// True when every pixel of `place` (clipped to the surface) is `colour` and nothing outside it is
// drawn: a stretched picture keeps crisp edges.
::testing::AssertionResult FillsExactly(const platform::SurfaceView& surface, Rect place, Pixel colour) {
  // Clips the place to the surface. On 600x320, (-10, -5, 37, 37) becomes (0, 0, 27, 32) and (590,
  // 300, 40, 40) becomes (590, 300, 10, 20); a place wholly outside gives the empty Rect.
  const int left = std::max(place.x, 0), top = std::max(place.y, 0);
  const int right = std::min(place.x + place.width, surface.width);
  const int bottom = std::min(place.y + place.height, surface.height);
  const Rect visible = right > left && bottom > top ? MakeRect(left, top, right - left, bottom - top) : Rect{};
  // Comparing boxes first catches any spill outside the place and any edge row or column left
  // unfilled; the loop then checks every covered pixel's colour.
  if (!(OpaqueBox(surface) == visible)) return ::testing::AssertionFailure() << "something drawn outside the place";
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (!(ReadPixel(surface, x, y) == colour))
        return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << ReadPixel(surface, x, y);
  return ::testing::AssertionSuccess();
}

// Shrunk, enlarged, or both at once, partly outside the surface or beyond all its edges: a solid
// picture fills its place to the edge, the certification badge (50x43 into 37x37) among them.
TEST(LayeredCanvas, StretchesAPictureIntoItsPlace) {
  const struct {
    int width, height;
    Rect place;
  } cases[] = {
      {50, 43, MakeRect(526, 275, 37, 37)},
      {10, 20, MakeRect(5, 10, 14, 17)},
      {4, 4, MakeRect(100, 50, 40, 40)},
      {3, 1, MakeRect(200, 7, 1, 9)},
      {1, 1, MakeRect(7, 200, 25, 3)},
      {72, 72, MakeRect(300, 100, 55, 55)},
      {50, 43, MakeRect(-10, -5, 37, 37)},
      {4, 4, MakeRect(590, 300, 40, 40)},
      // larger than the whole surface, at its own size and stretched
      {700, 400, MakeRect(-50, -40, 700, 400)},
      {50, 43, MakeRect(-100, -100, 800, 500)},
  };
  // Each case gets a fresh window and canvas, so nothing from an earlier case remains.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " into " << c.place.x << "," << c.place.y << " "
                                    << c.place.width << "x" << c.place.height);
    FakeWindow window;
    LayeredCanvas canvas;
    canvas.Bind(&window, 600, 320);
    canvas.DrawImage(Solid(c.width, c.height, 255, 0, 0), c.place);
    EXPECT_TRUE(FillsExactly(canvas.View(), c.place, kOpaqueRed));
  }
}

// A picture drawn at one size and then at others fills each new place, and the first again.
TEST(LayeredCanvas, RedrawsAPictureAtAnotherSize) {
  FakeWindow window;
  LayeredCanvas canvas;
  canvas.Bind(&window, 100, 100);
  const ImageObject badge = Solid(50, 43, 0, 0, 255);
  for (const Rect place : {MakeRect(10, 10, 37, 37), MakeRect(0, 50, 90, 20), MakeRect(10, 10, 37, 37),
                           MakeRect(20, 30, 50, 43), MakeRect(5, 5, 36, 37)}) {
    SCOPED_TRACE(testing::Message() << place.width << "x" << place.height);
    // Clearing between draws lets FillsExactly see only the latest draw. The same badge is reused
    // at each size, including a return to the first place.
    canvas.Clear();
    canvas.DrawImage(badge, place);
    EXPECT_TRUE(FillsExactly(canvas.View(), place, kOpaqueBlue));
  }
}

TEST(LayeredCanvas, ClipsAtTheSurfaceEdge) {
  const struct {
    Rect place;
    Rect visible;
  } cases[] = {
      {MakeRect(15, 12, 10, 10), MakeRect(15, 12, 5, 8)},
      {MakeRect(-4, -6, 10, 10), MakeRect(0, 0, 6, 4)},
      {MakeRect(-50, 5, 10, 10), Rect{}},
      {MakeRect(25, 5, 10, 10), Rect{}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.place.x << "," << c.place.y);
    FakeWindow window;
    LayeredCanvas canvas;
    canvas.Bind(&window, 20, 20);
    canvas.DrawImage(Solid(10, 10, 0, 0, 255), c.place);
    EXPECT_EQ(OpaqueBox(canvas.View()), c.visible);
    // An empty visible box has no corner to sample, so the colour check is skipped.
    if (c.visible.width > 0) {
      EXPECT_EQ(ReadPixel(canvas.View(), c.visible.x, c.visible.y), kOpaqueBlue);
    }
  }
}

// Later draws cover earlier ones, blended by the picture's own alpha (premultiplied source over).
TEST(LayeredCanvas, BlendsSourceOverInDrawOrder) {
  FakeWindow window;
  LayeredCanvas canvas;
  canvas.Bind(&window, 10, 10);
  canvas.DrawImage(Solid(10, 10, 0, 0, 255), MakeRect(0, 0, 10, 10));
  // Alpha 0 adds nothing over the blue, so this left half stays blue.
  canvas.DrawImage(Solid(5, 10, 255, 0, 0, 0), MakeRect(0, 0, 5, 10));    // clear pixels
  canvas.DrawImage(Solid(5, 10, 255, 0, 0, 255), MakeRect(5, 0, 5, 10));  // opaque red
  canvas.DrawImage(Solid(2, 2, 255, 0, 0, 102), MakeRect(0, 0, 2, 2));    // 40% red
  EXPECT_EQ(ReadPixel(canvas.View(), 4, 5), kOpaqueBlue);
  EXPECT_EQ(ReadPixel(canvas.View(), 5, 5), kOpaqueRed);
  // Alpha 102 is 0.4 of 255. So red becomes 255 x 0.4 = 102, blue keeps 255 x 0.6 = 153, and alpha
  // becomes 102 + 255 x 0.6 = 255, within one for rounding.
  const Pixel mixed = ReadPixel(canvas.View(), 1, 1);
  EXPECT_EQ(mixed.a, 255);
  EXPECT_NEAR(mixed.r, 102, 1);
  EXPECT_EQ(mixed.g, 0);
  EXPECT_NEAR(mixed.b, 153, 1);
}

TEST(LayeredCanvas, EmptyPicturesAndEmptyPlacesDrawNothing) {
  FakeWindow window;
  LayeredCanvas canvas;
  canvas.Bind(&window, 10, 10);
  // A picture whose load gives no pixels, a place of zero width and a place of negative height
  // each leave the surface untouched.
  ImageObject blank;
  blank.LoadFromBytes(kEmptyByteConstant);
  canvas.DrawImage(blank, MakeRect(0, 0, 10, 10));
  const ImageObject red = Solid(4, 4, 255, 0, 0);
  canvas.DrawImage(red, MakeRect(0, 0, 0, 10));
  canvas.DrawImage(red, MakeRect(0, 0, 10, -3));
  EXPECT_EQ(OpaqueBox(canvas.View()), Rect{});
}

TEST(LayeredCanvas, ClearThenPresentHandsOverAFullyTransparentSurface) {
  FakeWindow window;
  LayeredCanvas canvas;
  canvas.Bind(&window, 40, 30);
  canvas.DrawImage(Solid(4, 4, 255, 255, 255), MakeRect(0, 0, 40, 30));
  // Clear after a full-surface white draw must reset every pixel, and Present exposes the result
  // through the window's copy.
  canvas.Clear();
  ASSERT_TRUE(canvas.Present());
  ASSERT_FALSE(window.Presented().Empty());
  EXPECT_EQ(window.Width(), 40);
  EXPECT_EQ(window.Height(), 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(ReadPixel(window.Presented(), x, y), kTransparent);
}

TEST(LayeredCanvas, PresentReportsTheWindowsAnswer) {
  FakeWindow window;
  window.accept = false;
  LayeredCanvas canvas;
  // Before Bind there is no window to ask, so Present fails.
  EXPECT_FALSE(canvas.Present());
  canvas.Bind(&window, 4, 4);
  // Once bound, Present returns whatever the window answers.
  EXPECT_FALSE(canvas.Present());
  window.accept = true;
  EXPECT_TRUE(canvas.Present());
  // Binding to null unbinds the canvas, so Present fails again.
  canvas.Bind(nullptr, 4, 4);
  EXPECT_FALSE(canvas.Present());
}

TEST(LayeredCanvas, RebindingMovesToTheNewWindowWithItsSize) {
  FakeWindow first("first"), second("second");
  LayeredCanvas canvas;
  canvas.Bind(&first, 10, 10);
  canvas.DrawImage(Solid(2, 2, 255, 0, 0), MakeRect(0, 0, 10, 10));
  // Rebinding discards the first surface with its red draw and makes a new clear one of the second
  // window's size.
  canvas.Bind(&second, 8, 6);
  EXPECT_EQ(OpaqueBox(canvas.View()), Rect{});
  ASSERT_TRUE(canvas.Present());
  EXPECT_EQ(first.presents, 0);
  EXPECT_EQ(second.presents, 1);
  EXPECT_EQ(second.Width(), 8);
  EXPECT_EQ(second.Height(), 6);
}

TEST(LayeredCanvas, UnboundCanvasIgnoresEverything) {
  LayeredCanvas canvas;
  // Every call on an unbound canvas, a repeated Release included, does nothing instead of failing.
  canvas.Release();
  canvas.Clear();
  canvas.DrawImage(Solid(2, 2, 255, 0, 0), MakeRect(0, 0, 2, 2));
  EXPECT_FALSE(canvas.Present());
  EXPECT_TRUE(canvas.View().Empty());
  FakeWindow window;
  // A zero width gives no surface, so the canvas behaves as unbound.
  canvas.Bind(&window, 0, 10);
  EXPECT_TRUE(canvas.View().Empty());
  canvas.Clear();
  EXPECT_FALSE(canvas.Present());
  canvas.Release();
  canvas.Release();
}

}  // namespace
