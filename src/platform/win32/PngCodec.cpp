// The Windows build has no PNG codec yet: nothing is encoded or decoded.
#include "platform/PngCodec.h"

namespace platform {

std::vector<std::uint8_t> EncodePng(const SurfaceView&) { return {}; }
PixelImage DecodePng(std::span<const std::uint8_t>) { return {}; }
bool WritePngFile(const SurfaceView&, const std::string&) { return false; }
PixelImage ReadPngFile(const std::string&) { return {}; }

}  // namespace platform
