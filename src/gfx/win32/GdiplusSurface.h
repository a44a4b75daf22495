#pragma once

// A canvas's surface as the Windows side of the picture library keeps it; shared by the pictures
// (PictureLibrary.cpp) and the text and filled rectangles (TextDrawing.cpp).

#include <cstdint>
#include <vector>

#include "gfx/LayeredCanvas.h"
#include "platform/win32/GdiplusHandles.h"

struct LayeredCanvas::Surface {
  platform::MemoryDcPtr dc;
  platform::GdiObjectPtr<HBITMAP> bitmap;  // top-down 32-bit DIB section, premultiplied ARGB
  platform::GdiObjectPtr<HBRUSH> blackBrush;
  platform::GdiSelection selection;       // the bitmap in the DC
  platform::GdiplusGraphicsPtr graphics;  // the pictures, through the DC
  std::uint8_t* bits = nullptr;
  RECT whole{};

  // The text is written by GDI+ into this mask, white on nothing, so that its alpha is the
  // glyphs' coverage; TextDrawing.cpp blends the colour through it. Made at the first text, the
  // canvas's size; the pixels outlive the bitmap over them and its graphics (members go in reverse
  // order).
  std::vector<std::uint32_t> textMask;
  platform::GdiplusBitmapPtr textMaskBitmap;
  platform::GdiplusGraphicsPtr textMaskGraphics;
  // The text's font family and layout, chosen at the first text (null while none was found), and
  // whether the family has a bold face of its own.
  bool textLookedUp = false;
  platform::GdiplusFontFamilyPtr textFamily;
  bool textHasBold = false;
  platform::GdiplusStringFormatPtr textFormat;
};
