// The Windows build draws no text or filled rectangles yet (GDI+ will): both leave the surface
// as it is.
#include "gfx/PictureLibrary.h"

namespace picture_library {

void FillRectangle(LayeredCanvas::Surface&, Rect, Colour) {}
void WriteText(LayeredCanvas::Surface&, std::string_view, Rect, const TextStyle&) {}

}  // namespace picture_library
