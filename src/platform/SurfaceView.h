#pragma once

#include <cstdint>
#include <cstring>

namespace platform {

// A borrowed view of a window-sized picture: 32-bit premultiplied ARGB pixels, each a native-endian
// word 0xAARRGGBB, rows `stride` bytes apart from the top row down. A cairo ARGB32 image surface and
// a 32-bit top-down DIB section both hold their pixels this way, so either can be shown or read
// through it. The view owns nothing: it is valid while its source is alive and unchanged in size.
struct SurfaceView {
  const std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;

  bool Empty() const { return pixels == nullptr || width <= 0 || height <= 0; }

  // The pixel at (x, y), which must lie inside the view.
  std::uint32_t Pixel(int x, int y) const {
    std::uint32_t word = 0;
    std::memcpy(&word, pixels + static_cast<std::intptr_t>(y) * stride + static_cast<std::intptr_t>(x) * 4,
                sizeof word);
    return word;
  }
};

}  // namespace platform
