#pragma once

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <span>

namespace platform {

// cairo's decoding of PNG bytes in memory: the decoded image surface, or an error surface (which
// the caller destroys as well). Reading past the bytes' end is an error, so a truncated picture
// fails instead of reading beyond them.
inline cairo_surface_t* DecodePngSurface(std::span<const std::uint8_t> bytes) {
  struct Reader {
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
    static cairo_status_t Read(void* closure, unsigned char* out, unsigned int length) {
      auto* reader = static_cast<Reader*>(closure);
      if (length > reader->bytes.size() - reader->position) return CAIRO_STATUS_READ_ERROR;
      std::memcpy(out, reader->bytes.data() + reader->position, length);
      reader->position += length;
      return CAIRO_STATUS_SUCCESS;
    }
  } reader{bytes};
  return cairo_image_surface_create_from_png_stream(Reader::Read, &reader);
}

}  // namespace platform
