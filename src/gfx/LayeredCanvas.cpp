/*
 * Keeps the bound window, its size and the drawing surface. Each drawing call is passed to
 * picture_library only when there is a surface and a non-empty target, so calls on an unbound
 * canvas do nothing. Every canvas starts the picture library when built and stops it when
 * destroyed, each with its own token.
 */
#include "gfx/LayeredCanvas.h"

#include <utility>

#include "gfx/PictureLibrary.h"
#include "platform/Window.h"

LayeredCanvas::LayeredCanvas() : token_(picture_library::Start()) {}

LayeredCanvas::~LayeredCanvas() {
  Release();
  picture_library::Stop(token_);
}

// The new object makes its own start of the library and takes the other's window, size and
// surface, leaving the other unbound.
LayeredCanvas::LayeredCanvas(LayeredCanvas&& other) noexcept
    : token_(picture_library::Start()),
      window_(std::exchange(other.window_, nullptr)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      surface_(std::move(other.surface_)) {}

// The token stays with this object; only the binding moves across.
LayeredCanvas& LayeredCanvas::operator=(LayeredCanvas&& other) noexcept {
  if (this != &other) {
    Release();
    window_ = std::exchange(other.window_, nullptr);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    surface_ = std::move(other.surface_);
  }
  return *this;
}

void LayeredCanvas::Bind(platform::Window* window, int width, int height) {
  Release();
  window_ = window;
  width_ = width;
  height_ = height;
  // The window and size are kept even without a surface; Present then returns false.
  if (width <= 0 || height <= 0) return;
  // MakeSurface may return null, which leaves the same surfaceless state.
  surface_ = picture_library::MakeSurface(width, height);
}

void LayeredCanvas::Release() {
  surface_.reset();
  window_ = nullptr;
  width_ = 0;
  height_ = 0;
}

void LayeredCanvas::Clear() {
  if (surface_ != nullptr) picture_library::ClearSurface(*surface_);
}

void LayeredCanvas::DrawImage(const ImageObject& image, Rect place) {
  const ImageObject::Picture* picture = image.ImageHandle();
  if (surface_ == nullptr || picture == nullptr) return;
  const int pictureWidth = image.Width();
  const int pictureHeight = image.Height();
  // Zero-sized places or pictures are skipped before reaching the library.
  if (place.width <= 0 || place.height <= 0 || pictureWidth <= 0 || pictureHeight <= 0) return;
  picture_library::DrawPicture(*surface_, *picture, pictureWidth, pictureHeight, place);
}

void LayeredCanvas::FillRectangle(Rect place, Colour colour) {
  // Under source-over, a fully transparent colour would change nothing, so it is skipped.
  if (surface_ == nullptr || place.width <= 0 || place.height <= 0 || colour.alpha == 0) return;
  picture_library::FillRectangle(*surface_, place, colour);
}

void LayeredCanvas::WriteText(std::string_view utf8, Rect place, const TextStyle& style) {
  if (surface_ == nullptr || utf8.empty() || place.width <= 0 || place.height <= 0 || style.pixelSize <= 0) return;
  picture_library::WriteText(*surface_, utf8, place, style);
}

bool LayeredCanvas::Present() {
  if (window_ == nullptr || surface_ == nullptr) return false;
  // The window receives the surface's current pixels through View.
  return window_->Present(View());
}

platform::SurfaceView LayeredCanvas::View() const {
  if (surface_ == nullptr) return {};
  return picture_library::SurfacePixels(*surface_);
}
