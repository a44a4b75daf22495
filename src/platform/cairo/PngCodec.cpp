// PNG files through cairo.
#include "platform/PngCodec.h"

#include <cairo.h>

#include <fstream>
#include <iterator>

#include "platform/cairo/DecodePngSurface.h"

namespace platform {
namespace {

// cairo's write callback appends each chunk to the vector passed as closure, so the whole file
// builds up in memory, and it never reports an error.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::vector<std::uint8_t>*>(closure)->insert(static_cast<std::vector<std::uint8_t>*>(closure)->end(),
                                                           data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const SurfaceView& picture) {
  if (picture.Empty()) return {};
  // cairo only reads the pixels while it encodes; a stride that cairo would not choose itself
  // goes through a copy.
  PixelImage copy;
  SurfaceView view = picture;
  // For ARGB32, cairo's stride is width * 4, so a PixelImage view is used as it is. For example, a
  // 100-pixel view with a 512-byte stride is packed into 400-byte rows first.
  if (view.stride != cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, view.width)) {
    copy = PixelImage::CopyOf(picture);
    view = copy.View();
  }
  // The surface only borrows the pixels, so it is destroyed below while `copy` still holds them.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      const_cast<std::uint8_t*>(view.pixels), CAIRO_FORMAT_ARGB32, view.width, view.height, view.stride);
  std::vector<std::uint8_t> bytes;
  // A failed create still returns an error surface, so its status is checked before encoding, and
  // it is destroyed either way.
  const bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
                       cairo_surface_write_to_png_stream(surface, AppendBytes, &bytes) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  // A stream that failed part way may have appended bytes, and clearing them keeps empty meaning
  // failure.
  if (!written) bytes.clear();
  return bytes;
}

// Truncated or undecodable bytes give an error surface and leave the image empty, and a zero-sized
// PNG stays empty through Transparent.
PixelImage DecodePng(std::span<const std::uint8_t> bytes) {
  cairo_surface_t* decoded = DecodePngSurface(bytes);
  PixelImage image;
  if (cairo_surface_status(decoded) == CAIRO_STATUS_SUCCESS) {
    const int width = cairo_image_surface_get_width(decoded);
    const int height = cairo_image_surface_get_height(decoded);
    image = PixelImage::Transparent(width, height);
    if (!image.Empty()) {
      // Painted rather than copied: a PNG without alpha decodes as RGB24, whose top byte is unset.
      cairo_surface_t* target = cairo_image_surface_create_for_data(
          reinterpret_cast<unsigned char*>(image.pixels.data()), CAIRO_FORMAT_ARGB32, width, height, width * 4);
      cairo_t* cr = cairo_create(target);
      cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
      cairo_set_source_surface(cr, decoded, 0, 0);
      cairo_paint(cr);
      cairo_destroy(cr);
      cairo_surface_flush(target);
      cairo_surface_destroy(target);
    }
  }
  cairo_surface_destroy(decoded);
  return image;
}

bool WritePngFile(const SurfaceView& picture, const std::string& utf8Path) {
  const std::vector<std::uint8_t> bytes = EncodePng(picture);
  if (bytes.empty()) return false;
  std::ofstream out(utf8Path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // close flushes, so a failed open, write or flush all show in fail().
  return !out.fail();
}

PixelImage ReadPngFile(const std::string& utf8Path) {
  std::ifstream in(utf8Path, std::ios::binary);
  if (!in) return {};
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return DecodePng(bytes);
}

}  // namespace platform
