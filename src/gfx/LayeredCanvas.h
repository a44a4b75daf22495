#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "gfx/Colour.h"
#include "gfx/ImageObject.h"
#include "gfx/TextStyle.h"
#include "platform/SurfaceView.h"
#include "shared/Rect.h"

namespace platform {
class Window;
}  // namespace platform

// The off-screen surface of one per-pixel-alpha window: premultiplied ARGB pixels the size of the
// window. A redraw is Clear, DrawImage of each picture in stacking order (with text and filled
// rectangles where a window shows figures), Present. Move-only.
class LayeredCanvas {
public:
  // The pixels and drawing context as the picture library keeps them (gfx/PictureLibrary.h).
  struct Surface;
  struct SurfaceDeleter {
    void operator()(Surface* surface) const;
  };

  LayeredCanvas();
  ~LayeredCanvas();
  LayeredCanvas(const LayeredCanvas&) = delete;
  LayeredCanvas& operator=(const LayeredCanvas&) = delete;
  LayeredCanvas(LayeredCanvas&& other) noexcept;
  LayeredCanvas& operator=(LayeredCanvas&& other) noexcept;

  // Attaches to `window` with a fresh, fully transparent surface of width x height pixels; an
  // earlier binding is released first. A size that is not positive leaves the canvas without a
  // surface (it then draws nothing and presents nothing).
  void Bind(platform::Window* window, int width, int height);

  // Frees the surface and forgets the window; harmless on an unbound canvas.
  void Release();

  // Makes every surface pixel fully transparent (0 in all four channels).
  void Clear();

  // Draws `image` stretched into `place` (surface pixels), source over what is there, clipped at
  // the surface's edge. An empty picture or an empty place draws nothing.
  void DrawImage(const ImageObject& image, Rect place);

  // Fills `place` (surface pixels) with `colour`, source over what is there.
  void FillRectangle(Rect place, Colour colour);

  // Writes one line of UTF-8 text in the program's font (kTextFontFamily; on Windows a Chinese
  // face of its own comes first) inside `place`: centred vertically, aligned as the style says,
  // cut short with "…" when wider than the place, clipped to it. Drawn by the system's text
  // rendering (Pango on Linux, GDI+ on Windows). Not named DrawText: windows.h makes that name a
  // macro.
  void WriteText(std::string_view utf8, Rect place, const TextStyle& style);

  // Hands the whole surface to the bound window. Returns false without a window or surface, or
  // when the window refuses it.
  bool Present();

  // The surface's pixels, for reading them (tests, screenshots); empty while unbound. Draw only
  // through the canvas; the view lasts until the next Bind or Release.
  platform::SurfaceView View() const;

  platform::Window* BoundWindow() const { return window_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

private:
  std::uintptr_t token_ = 0;  // this canvas's start of the picture library
  platform::Window* window_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  std::unique_ptr<Surface, SurfaceDeleter> surface_;
};
