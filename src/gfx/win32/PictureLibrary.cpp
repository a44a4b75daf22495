// The Windows build has no picture library yet: no picture decodes and a canvas has no surface,
// so it draws and presents nothing.
#include "gfx/PictureLibrary.h"

struct ImageObject::Picture {};
void ImageObject::PictureDeleter::operator()(Picture* picture) const { delete picture; }
struct LayeredCanvas::Surface {};
void LayeredCanvas::SurfaceDeleter::operator()(Surface* surface) const { delete surface; }

namespace picture_library {

std::uintptr_t Start() { return 0; }
void Stop(std::uintptr_t) {}
std::optional<std::vector<std::uint8_t>> ReadPictureFile(const std::string&) { return std::nullopt; }
PicturePtr DecodePicture(std::span<const std::uint8_t>) { return nullptr; }
int PictureWidth(const ImageObject::Picture&) { return 0; }
int PictureHeight(const ImageObject::Picture&) { return 0; }
SurfacePtr MakeSurface(int, int) { return nullptr; }
void ClearSurface(LayeredCanvas::Surface&) {}
void DrawPicture(LayeredCanvas::Surface&, const ImageObject::Picture&, int, int, Rect) {}
platform::SurfaceView SurfacePixels(const LayeredCanvas::Surface&) { return {}; }

}  // namespace picture_library
