#pragma once

// A canvas's surface as the cairo side of the picture library keeps it; shared by the pictures
// (PictureLibrary.cpp) and the text (TextDrawing.cpp).

#include <cairo.h>

#include "gfx/LayeredCanvas.h"

struct LayeredCanvas::Surface {
  cairo_surface_t* surface = nullptr;
  cairo_t* context = nullptr;
};
