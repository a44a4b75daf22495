#include "platform/win32/LayeredBitmap.h"

#include <cstring>

namespace platform {

std::unique_ptr<LayeredBitmap> LayeredBitmap::Make(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  auto made = std::make_unique<LayeredBitmap>(Key{});
  made->dc_ = CreateCompatibleDC(nullptr);
  if (made->dc_ == nullptr) return nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // negative: the top row first, as in a SurfaceView
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  made->bitmap_ = CreateDIBSection(made->dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (made->bitmap_ == nullptr || bits == nullptr) return nullptr;
  made->previous_ = SelectObject(made->dc_, made->bitmap_);
  made->bits_ = static_cast<std::uint8_t*>(bits);
  made->width_ = width;
  made->height_ = height;
  // A new DIB section starts zeroed: transparent.
  return made;
}

LayeredBitmap::~LayeredBitmap() {
  if (previous_ != nullptr) SelectObject(dc_, previous_);
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
  if (dc_ != nullptr) DeleteDC(dc_);
}

void LayeredBitmap::CopyFrom(const SurfaceView& picture) {
  if (picture.Empty() || picture.width != width_ || picture.height != height_) return;
  // GDI may still be writing into the section; it must be done before the bits change.
  GdiFlush();
  const std::size_t row = static_cast<std::size_t>(width_) * 4;
  for (int y = 0; y < height_; ++y) {
    std::memcpy(bits_ + static_cast<std::size_t>(y) * row,
                picture.pixels + static_cast<std::intptr_t>(y) * picture.stride, row);
  }
}

}  // namespace platform
