#pragma once

// A canvas's surface as the Windows side of the picture library keeps it; shared by the pictures
// (PictureLibrary.cpp) and the text and filled rectangles (TextDrawing.cpp).

#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/LayeredCanvas.h"
#include "platform/win32/GdiplusHandles.h"
#include "platform/win32/LayeredBitmap.h"

namespace picture_library {

// Premultiplied pixels of our own with a GDI+ bitmap over them and a graphics that draws into it
// (members go in reverse order: the graphics, the bitmap, then the pixels).
struct PixelBitmap {
  std::vector<std::uint32_t> pixels;
  platform::GdiplusBitmapPtr bitmap;
  platform::GdiplusGraphicsPtr graphics;

  // Transparent pixels of that size with their bitmap and graphics; false (and nothing held)
  // when the memory or GDI+ refuses.
  bool Make(int width, int height);
  void Reset() {
    graphics.reset();
    bitmap.reset();
    pixels = {};
  }
};

}  // namespace picture_library

struct LayeredCanvas::Surface {
  std::unique_ptr<platform::LayeredBitmap> pixels;  // the DIB section in its memory DC
  platform::GdiObjectPtr<HBRUSH> blackBrush;
  platform::GdiplusGraphicsPtr graphics;  // the pictures, through the DC
  RECT whole{};

  // The text is written by GDI+ into this mask, white on nothing, so that its alpha is the
  // glyphs' coverage; TextDrawing.cpp blends the colour through it. Made at the first text, the
  // canvas's size.
  picture_library::PixelBitmap textMask;
  // The text's font family and layout, chosen at the first text (null while none was found), and
  // whether the family has a bold face of its own.
  bool textLookedUp = false;
  platform::GdiplusFontFamilyPtr textFamily;
  bool textHasBold = false;
  platform::GdiplusStringFormatPtr textFormat;
};
