#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/SurfaceView.h"

namespace platform {

// An owned window-sized picture in the same form as a SurfaceView: premultiplied ARGB words,
// rows of exactly `width` pixels from the top down. What a backend keeps of a presented picture.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  bool Empty() const { return width <= 0 || height <= 0; }

  // A transparent picture of that size (empty for a size that is not positive).
  static PixelImage Transparent(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    return {width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, 0)};
  }

  // A copy of the pixels `view` shows; empty for an empty view.
  static PixelImage CopyOf(const SurfaceView& view) {
    if (view.Empty()) return {};
    PixelImage copy = Transparent(view.width, view.height);
    for (int y = 0; y < view.height; ++y) {
      std::memcpy(copy.pixels.data() + static_cast<std::size_t>(y) * view.width,
                  view.pixels + static_cast<std::intptr_t>(y) * view.stride, static_cast<std::size_t>(view.width) * 4);
    }
    return copy;
  }

  SurfaceView View() const {
    if (Empty()) return {};
    return {reinterpret_cast<const std::uint8_t*>(pixels.data()), width, height, width * 4};
  }

  friend bool operator==(const PixelImage&, const PixelImage&) = default;
};

}  // namespace platform
