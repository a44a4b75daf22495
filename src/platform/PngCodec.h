#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/PixelImage.h"
#include "platform/SurfaceView.h"

namespace platform {

// PNG files of window pictures, through the system's picture library (cairo on Linux, GDI+ on
// Windows). Pixels are premultiplied ARGB in memory and straight RGBA in the file.

// The PNG encoding of `picture`; empty when it is empty or cannot be encoded.
std::vector<std::uint8_t> EncodePng(const SurfaceView& picture);

// The picture a PNG holds; empty when the bytes are no PNG the library decodes.
PixelImage DecodePng(std::span<const std::uint8_t> bytes);

// The same from and to a file at a UTF-8 path. WritePngFile returns false when the file cannot
// be written; ReadPngFile gives an empty picture for a missing or undecodable file.
bool WritePngFile(const SurfaceView& picture, const std::string& utf8Path);
PixelImage ReadPngFile(const std::string& utf8Path);

}  // namespace platform
