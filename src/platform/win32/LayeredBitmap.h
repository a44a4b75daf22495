#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "platform/SurfaceView.h"

namespace platform {

// A 32-bit top-down DIB section of premultiplied BGRA pixels (in memory the same words
// 0xAARRGGBB as a SurfaceView), selected into a memory DC of its own that is compatible with the
// screen: what UpdateLayeredWindow shows, and what a canvas draws into. Owns the DC and the
// bitmap; neither copied nor moved (held through a unique_ptr).
class LayeredBitmap {
public:
  // A transparent bitmap of that size, or nullptr when the size is not positive or GDI refuses.
  static std::unique_ptr<LayeredBitmap> Make(int width, int height);

private:
  struct Key {};  // only Make constructs

public:
  explicit LayeredBitmap(Key) {}
  ~LayeredBitmap();
  LayeredBitmap(const LayeredBitmap&) = delete;
  LayeredBitmap& operator=(const LayeredBitmap&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  HDC Dc() const { return dc_; }

  // Copies `picture`, which must have this bitmap's size (otherwise nothing is copied).
  void CopyFrom(const SurfaceView& picture);

  // The pixels as they are now (GDI's drawing into the DC finished first: GdiFlush).
  SurfaceView View() const { return {bits_, width_, height_, width_ * 4}; }
  // The pixels to write directly, rows of Width() words from the top down.
  std::uint8_t* Bits() const { return bits_; }

private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;  // the DC's own bitmap, put back before the DC goes
  std::uint8_t* bits_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace platform
