// The picture library on Linux: cairo image surfaces, decoded and drawn by cairo.
#include "gfx/PictureLibrary.h"

#include <cairo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "gfx/cairo/CairoSurface.h"
#include "platform/cairo/DecodePngSurface.h"
#include "shared/ReadUpTo.h"

struct ImageObject::Picture {
  cairo_surface_t* surface = nullptr;
};

void ImageObject::PictureDeleter::operator()(Picture* picture) const {
  cairo_surface_destroy(picture->surface);
  delete picture;
}

void LayeredCanvas::SurfaceDeleter::operator()(Surface* surface) const {
  cairo_destroy(surface->context);
  cairo_surface_destroy(surface->surface);
  delete surface;
}

namespace picture_library {
// cairo needs no start-up.
std::uintptr_t Start() { return 0; }
void Stop(std::uintptr_t) {}

std::optional<std::vector<std::uint8_t>> ReadPictureFile(const std::string& utf8Path) {
  // Linux file names are bytes; a UTF-8 path reaches the file system unchanged. Non-blocking:
  // opening a FIFO for reading would otherwise wait for a writer for ever. A regular file reads
  // the same either way, and nothing else is read.
  const int fd = ::open(utf8Path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::vector<std::uint8_t>> content;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    // Reads the size the file had when opened; a file cut short meanwhile yields what is left.
    std::string bytes;
    if (ReadUpTo(fd, static_cast<std::size_t>(info.st_size), bytes)) content.emplace(bytes.begin(), bytes.end());
  }
  ::close(fd);
  return content;
}

PicturePtr DecodePicture(std::span<const std::uint8_t> bytes) {
  // cairo decodes the whole picture into its own pixels, so no copy of the bytes needs to outlive
  // the load.
  cairo_surface_t* decoded = platform::DecodePngSurface(bytes);
  if (cairo_surface_status(decoded) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(decoded);
    return nullptr;
  }
  return PicturePtr(new ImageObject::Picture{decoded});
}

int PictureWidth(const ImageObject::Picture& picture) { return cairo_image_surface_get_width(picture.surface); }
int PictureHeight(const ImageObject::Picture& picture) { return cairo_image_surface_get_height(picture.surface); }

SurfacePtr MakeSurface(int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  cairo_t* context = cairo_create(surface);
  if (cairo_status(context) != CAIRO_STATUS_SUCCESS) {
    cairo_destroy(context);
    cairo_surface_destroy(surface);
    return nullptr;
  }
  return SurfacePtr(new LayeredCanvas::Surface{surface, context});
}

void ClearSurface(LayeredCanvas::Surface& surface) {
  cairo_save(surface.context);
  cairo_set_operator(surface.context, CAIRO_OPERATOR_CLEAR);
  cairo_paint(surface.context);
  cairo_restore(surface.context);
}

void DrawPicture(LayeredCanvas::Surface& surface, const ImageObject::Picture& picture, int width, int height,
                 Rect place) {
  cairo_t* context = surface.context;
  cairo_save(context);
  // The clip keeps the stretched picture inside its place; the surface's own edge clips the rest.
  cairo_rectangle(context, place.x, place.y, place.width, place.height);
  cairo_clip(context);
  cairo_translate(context, place.x, place.y);
  cairo_scale(context, static_cast<double>(place.width) / width, static_cast<double>(place.height) / height);
  cairo_set_source_surface(context, picture.surface, 0, 0);
  cairo_pattern_t* source = cairo_get_source(context);
  cairo_pattern_set_filter(source, CAIRO_FILTER_GOOD);
  // Padding repeats the edge pixels under the filter, so a stretched picture keeps crisp edges
  // instead of fading into the transparency around it.
  cairo_pattern_set_extend(source, CAIRO_EXTEND_PAD);
  cairo_paint(context);
  cairo_restore(context);
}

platform::SurfaceView SurfacePixels(const LayeredCanvas::Surface& surface) {
  cairo_surface_flush(surface.surface);
  return {cairo_image_surface_get_data(surface.surface), cairo_image_surface_get_width(surface.surface),
          cairo_image_surface_get_height(surface.surface), cairo_image_surface_get_stride(surface.surface)};
}

}  // namespace picture_library
