#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstring>
#include <memory>

#include "platform/SurfaceView.h"

namespace platform {

// Owning handles of the cairo objects that the backends keep.
struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;

struct RegionDeleter {
  void operator()(cairo_region_t* region) const { cairo_region_destroy(region); }
};
using RegionPtr = std::unique_ptr<cairo_region_t, RegionDeleter>;

// A copy of a presented picture as an ARGB32 image surface: the canvas goes on drawing into its
// own pixels after presenting. Null for an empty picture.
inline SurfacePtr CopyPresentedSurface(const SurfaceView& picture) {
  if (picture.Empty()) return nullptr;
  SurfacePtr copy(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height));
  if (cairo_surface_status(copy.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  cairo_surface_flush(copy.get());
  unsigned char* target = cairo_image_surface_get_data(copy.get());
  const int stride = cairo_image_surface_get_stride(copy.get());
  for (int y = 0; y < picture.height; ++y) {
    std::memcpy(target + static_cast<std::ptrdiff_t>(y) * stride,
                picture.pixels + static_cast<std::ptrdiff_t>(y) * picture.stride,
                static_cast<std::size_t>(picture.width) * 4);
  }
  cairo_surface_mark_dirty(copy.get());
  return copy;
}

}  // namespace platform
