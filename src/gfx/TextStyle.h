#pragma once

#include "gfx/Colour.h"

// How LayeredCanvas::WriteText sets one line of text.

// The one font of the program's text: it has every Chinese character of the interface (Debian's
// fonts-wqy-microhei, which the program depends on). Named here so that no system default decides.
// Windows seldom has it: there its own Chinese faces come first (gfx/win32/TextDrawing.cpp).
inline constexpr const char* kTextFontFamily = "WenQuanYi Micro Hei";

enum class TextAlign { Left, Centre, Right };

struct TextStyle {
  int pixelSize = 14;  // the font's size in pixels (its em square)
  Colour colour{0, 0, 0, 255};
  bool bold = false;
  TextAlign align = TextAlign::Left;
  // A ring drawn under the glyphs, outlineWidth pixels beyond their edges; none while the
  // width is 0 or the colour fully transparent.
  Colour outline{0, 0, 0, 0};
  double outlineWidth = 0.0;
};
