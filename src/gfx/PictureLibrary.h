#pragma once

// What ImageObject and LayeredCanvas ask of the system's picture library: one implementation per
// system, chosen at build time (gfx/cairo/ on Linux, gfx/win32/ on Windows). Private to gfx/.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/ImageObject.h"
#include "gfx/LayeredCanvas.h"
#include "platform/SurfaceView.h"
#include "shared/Rect.h"

namespace picture_library {

using PicturePtr = std::unique_ptr<ImageObject::Picture, ImageObject::PictureDeleter>;
using SurfacePtr = std::unique_ptr<LayeredCanvas::Surface, LayeredCanvas::SurfaceDeleter>;

// Starts the library for one object and returns its token; Stop ends that start.
std::uintptr_t Start();
void Stop(std::uintptr_t token);

// The whole content of a regular file at a UTF-8 path, or nothing when it cannot be read (missing,
// not a regular file).
std::optional<std::vector<std::uint8_t>> ReadPictureFile(const std::string& utf8Path);

// Decodes PNG bytes; null when the library cannot. The bytes need not outlive the call.
PicturePtr DecodePicture(std::span<const std::uint8_t> bytes);
int PictureWidth(const ImageObject::Picture& picture);
int PictureHeight(const ImageObject::Picture& picture);

// A fully transparent surface of a positive size; null when it cannot be made.
SurfacePtr MakeSurface(int width, int height);
void ClearSurface(LayeredCanvas::Surface& surface);
// Draws the picture (width x height pixels) stretched into `place`, source over, clipped to it.
void DrawPicture(LayeredCanvas::Surface& surface, const ImageObject::Picture& picture, int width, int height,
                 Rect place);
// Fills `place` with the colour, source over. Text and filled rectangles are implemented apart
// from the pictures (gfx/cairo/TextDrawing.cpp, gfx/win32/TextDrawing.cpp).
void FillRectangle(LayeredCanvas::Surface& surface, Rect place, Colour colour);
// One line of text inside `place` (non-empty text, positive sizes; see LayeredCanvas::WriteText).
void WriteText(LayeredCanvas::Surface& surface, std::string_view utf8, Rect place, const TextStyle& style);
// The surface's pixels, all drawing finished.
platform::SurfaceView SurfacePixels(const LayeredCanvas::Surface& surface);

}  // namespace picture_library
