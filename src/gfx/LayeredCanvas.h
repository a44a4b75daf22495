#pragma once

#include <cstdint>
#include <memory>

#include "gfx/ImageObject.h"
#include "platform/SurfaceView.h"
#include "shared/Rect.h"

namespace platform {
class Window;
}  // namespace platform

// The off-screen surface of one per-pixel-alpha window: premultiplied ARGB pixels the size of the
// window. A redraw is Clear, DrawImage of each picture in stacking order, Present. Move-only.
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
