// The Windows build has no picture library yet: every picture object stays empty and a canvas
// draws and presents nothing. The simulator's windows, which need them, are not built there.
#include <utility>

#include "gfx/ImageObject.h"
#include "gfx/LayeredCanvas.h"

// Dispose here only clears fileBytes_.
ImageObject::~ImageObject() { Dispose(); }

// The moved-from object keeps no surface_; decodes_ is copied.
ImageObject::ImageObject(ImageObject&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)), decodes_(other.decodes_) {}

// The self-move check stops surface_ from being exchanged with itself and nulled.
ImageObject& ImageObject::operator=(ImageObject&& other) noexcept {
  if (this != &other) {
    surface_ = std::exchange(other.surface_, nullptr);
    decodes_ = other.decodes_;
  }
  return *this;
}

// Every load fails and every size is 0, so callers always see an empty picture.
bool ImageObject::LoadFromBytes(ByteConstant) { return false; }
bool ImageObject::LoadFromFile(const std::string&) { return false; }
void ImageObject::Dispose() { fileBytes_.clear(); }
std::int32_t ImageObject::Width() const { return 0; }
std::int32_t ImageObject::Height() const { return 0; }
// No cairo surface is ever taken over.
bool ImageObject::Adopt(cairo_surface_t*) { return false; }

LayeredCanvas::~LayeredCanvas() { Release(); }

// The moved-from canvas is left unbound with a size of 0 x 0.
LayeredCanvas::LayeredCanvas(LayeredCanvas&& other) noexcept
    : window_(std::exchange(other.window_, nullptr)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)) {}

LayeredCanvas& LayeredCanvas::operator=(LayeredCanvas&& other) noexcept {
  if (this != &other) {
    window_ = std::exchange(other.window_, nullptr);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
  }
  return *this;
}

// Binding only records the window and size; no surface is made.
void LayeredCanvas::Bind(platform::Window* window, int width, int height) {
  window_ = window;
  width_ = width;
  height_ = height;
}

// Clears only the recorded window and size.
void LayeredCanvas::Release() {
  window_ = nullptr;
  width_ = 0;
  height_ = 0;
}

void LayeredCanvas::Clear() {}
void LayeredCanvas::DrawImage(const ImageObject&, Rect) {}
// Nothing is ever shown, so presenting always fails and View is an empty SurfaceView.
bool LayeredCanvas::Present() { return false; }
platform::SurfaceView LayeredCanvas::View() const { return {}; }
