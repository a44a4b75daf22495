// The picture library on Windows: pictures decoded by GDI+, drawn by GDI+ into a 32-bit DIB
// section selected into a memory DC.
#include "gfx/PictureLibrary.h"

#include <cstring>
#include <limits>
#include <new>

#include "gfx/win32/GdiplusSurface.h"
#include "platform/win32/GdiplusHandles.h"
#include "shared/win32/WideText.h"

using namespace Gdiplus::DllExports;

namespace {

// A picture drawn into a place of another size, kept stretched at that size: the windows draw
// their pictures into the same places at every redraw, and under Wine GDI+ takes about half a
// second to stretch a window-sized picture, against about 10 ms to draw it at its own size.
struct StretchedCopy {
  int width = 0;
  int height = 0;
  picture_library::PixelBitmap picture;
};

}  // namespace

struct ImageObject::Picture {
  // GDI+ may read the stream again whenever it needs the pixels, so the block that holds the
  // PNG bytes and the stream over it live as long as the image (members go in reverse order).
  platform::GlobalBlockPtr block;
  platform::StreamPtr stream;
  platform::GdiplusImagePtr image;
  int width = 0;
  int height = 0;
  mutable StretchedCopy stretched;
};

void ImageObject::PictureDeleter::operator()(Picture* picture) const { delete picture; }

void LayeredCanvas::SurfaceDeleter::operator()(Surface* surface) const { delete surface; }

namespace picture_library {
namespace {

// GDI+ may decode a picture only when it is first drawn; a damaged one would then load and
// silently never draw. Locking the pixels in the picture's own format decodes it now.
bool DecodesWhole(Gdiplus::GpBitmap* bitmap, int width, int height) {
  Gdiplus::PixelFormat format = 0;
  if (GdipGetImagePixelFormat(bitmap, &format) != Gdiplus::Ok) return false;
  const Gdiplus::GpRect whole(0, 0, width, height);
  Gdiplus::BitmapData data{};
  if (GdipBitmapLockBits(bitmap, &whole, Gdiplus::ImageLockModeRead, format, &data) != Gdiplus::Ok) return false;
  GdipBitmapUnlockBits(bitmap, &data);
  return true;
}

// Draws `image` (width x height pixels) stretched into `place`, clipped to it. GDI+ samples a
// stretched picture beyond its edge, where it is transparent by default: the edge rows would
// come out half transparent. Here the edges are padded instead, as the cairo side does: the
// source reaches one pixel past each edge, where the flipped tiling repeats the edge pixel, and
// the destination grows by the same amount, cut back by the clip. Wine leaves out destination
// pixels whose sampling point falls outside the source rectangle, so a plain wrap mode would
// still lose an edge column when it enlarges; the padded source rectangle keeps it.
void DrawStretched(Gdiplus::GpGraphics* graphics, Gdiplus::GpImage* image, int width, int height, Rect place) {
  Gdiplus::GpImageAttributes* rawAttributes = nullptr;
  if (GdipCreateImageAttributes(&rawAttributes) != Gdiplus::Ok) return;
  const platform::GdiplusAttributesPtr attributes(rawAttributes);
  GdipSetImageAttributesWrapMode(attributes.get(), Gdiplus::WrapModeTileFlipXY, 0, FALSE);
  // Pixel centres at half coordinates, as cairo samples them.
  GdipSetPixelOffsetMode(graphics, Gdiplus::PixelOffsetModeHalf);
  GdipSetClipRectI(graphics, place.x, place.y, place.width, place.height, Gdiplus::CombineModeReplace);
  const double scaleX = static_cast<double>(place.width) / width;
  const double scaleY = static_cast<double>(place.height) / height;
  GdipDrawImageRectRect(
      graphics, image, static_cast<Gdiplus::REAL>(place.x - scaleX), static_cast<Gdiplus::REAL>(place.y - scaleY),
      static_cast<Gdiplus::REAL>(place.width + 2 * scaleX), static_cast<Gdiplus::REAL>(place.height + 2 * scaleY), -1,
      -1, static_cast<Gdiplus::REAL>(width + 2), static_cast<Gdiplus::REAL>(height + 2), Gdiplus::UnitPixel,
      attributes.get(), nullptr, nullptr);
  GdipResetClip(graphics);
  GdipSetPixelOffsetMode(graphics, Gdiplus::PixelOffsetModeDefault);
}

// The picture stretched to width x height, made at the first draw at that size; null when it
// cannot be made.
Gdiplus::GpBitmap* StretchedTo(const ImageObject::Picture& picture, int width, int height) {
  StretchedCopy& copy = picture.stretched;
  if (copy.picture.bitmap != nullptr && copy.width == width && copy.height == height) return copy.picture.bitmap.get();
  copy.width = copy.height = 0;
  if (!copy.picture.Make(width, height)) return nullptr;
  DrawStretched(copy.picture.graphics.get(), picture.image.get(), picture.width, picture.height,
                Rect{0, 0, width, height});
  GdipFlush(copy.picture.graphics.get(), Gdiplus::FlushIntentionSync);
  copy.picture.graphics.reset();  // drawn once; only the pixels are drawn from later
  copy.width = width;
  copy.height = height;
  return copy.picture.bitmap.get();
}

}  // namespace

bool PixelBitmap::Make(int width, int height) {
  Reset();
  try {
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  Gdiplus::GpBitmap* made = nullptr;
  if (GdipCreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppPARGB, reinterpret_cast<BYTE*>(pixels.data()),
                                &made) != Gdiplus::Ok) {
    Reset();
    return false;
  }
  bitmap.reset(made);
  Gdiplus::GpGraphics* context = nullptr;
  if (GdipGetImageGraphicsContext(made, &context) != Gdiplus::Ok) {
    Reset();
    return false;
  }
  graphics.reset(context);
  return true;
}

std::uintptr_t Start() { return platform::StartGdiplus(); }
void Stop(std::uintptr_t token) { platform::StopGdiplus(token); }

std::optional<std::vector<std::uint8_t>> ReadPictureFile(const std::string& utf8Path) {
  if (utf8Path.empty()) return std::nullopt;
  // Everything shared: a file that another program is replacing is read as it is now.
  const HANDLE file =
      CreateFileW(WideFromUtf8(utf8Path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  const std::unique_ptr<void, decltype(&CloseHandle)> closer(file, CloseHandle);
  // Only files on a disk: a pipe or a device (CON, NUL, COM1) could keep a read waiting for ever.
  // A folder does not open without backup semantics.
  if (GetFileType(file) != FILE_TYPE_DISK) return std::nullopt;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file, &size) || size.QuadPart < 0 ||
      static_cast<unsigned long long>(size.QuadPart) > std::numeric_limits<std::size_t>::max()) {
    return std::nullopt;
  }
  // Reads the size the file had when opened; a file cut short meanwhile yields what is left.
  std::vector<std::uint8_t> content;
  try {
    content.resize(static_cast<std::size_t>(size.QuadPart));
  } catch (const std::bad_alloc&) {
    return std::nullopt;  // more than this process can hold is no picture it could show
  }
  std::size_t filled = 0;
  while (filled < content.size()) {
    const std::size_t room = content.size() - filled;
    const DWORD chunk = room > (1u << 24) ? (1u << 24) : static_cast<DWORD>(room);
    DWORD got = 0;
    if (!ReadFile(file, content.data() + filled, chunk, &got, nullptr)) return std::nullopt;
    if (got == 0) break;
    filled += got;
  }
  content.resize(filled);
  return content;
}

PicturePtr DecodePicture(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return nullptr;
  auto picture = PicturePtr(new ImageObject::Picture);
  picture->block.reset(GlobalAlloc(GMEM_FIXED, bytes.size()));
  if (picture->block == nullptr) return nullptr;
  void* target = GlobalLock(picture->block.get());
  if (target == nullptr) return nullptr;
  std::memcpy(target, bytes.data(), bytes.size());
  GlobalUnlock(picture->block.get());
  // The stream does not free the block: the picture does, after the stream and the image.
  IStream* stream = nullptr;
  if (CreateStreamOnHGlobal(picture->block.get(), FALSE, &stream) != S_OK) return nullptr;
  picture->stream.reset(stream);
  Gdiplus::GpImage* image = nullptr;
  const Gdiplus::GpStatus status = GdipLoadImageFromStream(stream, &image);
  picture->image.reset(image);
  if (status != Gdiplus::Ok || image == nullptr) return nullptr;
  Gdiplus::ImageType type = Gdiplus::ImageTypeUnknown;
  UINT width = 0, height = 0;
  if (GdipGetImageType(image, &type) != Gdiplus::Ok || type != Gdiplus::ImageTypeBitmap ||
      GdipGetImageWidth(image, &width) != Gdiplus::Ok || GdipGetImageHeight(image, &height) != Gdiplus::Ok ||
      width == 0 || height == 0 || width > static_cast<UINT>(std::numeric_limits<int>::max()) ||
      height > static_cast<UINT>(std::numeric_limits<int>::max())) {
    return nullptr;
  }
  picture->width = static_cast<int>(width);
  picture->height = static_cast<int>(height);
  if (!DecodesWhole(static_cast<Gdiplus::GpBitmap*>(image), picture->width, picture->height)) return nullptr;
  return picture;
}

int PictureWidth(const ImageObject::Picture& picture) { return picture.width; }
int PictureHeight(const ImageObject::Picture& picture) { return picture.height; }

SurfacePtr MakeSurface(int width, int height) {
  auto surface = SurfacePtr(new LayeredCanvas::Surface);
  // Compatible with the screen: the window backend shows the pixels, not this DC. Its rows run
  // from the top down (a negative height), unlike a bottom-up DIB, so that they read as a
  // SurfaceView.
  surface->pixels = platform::LayeredBitmap::Make(width, height);
  if (surface->pixels == nullptr) return nullptr;
  surface->blackBrush.reset(CreateSolidBrush(RGB(0, 0, 0)));
  if (surface->blackBrush == nullptr) return nullptr;
  Gdiplus::GpGraphics* graphics = nullptr;
  if (GdipCreateFromHDC(surface->pixels->Dc(), &graphics) != Gdiplus::Ok) return nullptr;
  surface->graphics.reset(graphics);
  SetRect(&surface->whole, 0, 0, width, height);
  return surface;
}

void ClearSurface(LayeredCanvas::Surface& surface) {
  // GDI+ finishes its drawing before GDI paints over it. A black brush writes 0 in all four
  // bytes of a 32-bit DIB: fully transparent.
  GdipFlush(surface.graphics.get(), Gdiplus::FlushIntentionSync);
  FillRect(surface.pixels->Dc(), &surface.whole, surface.blackBrush.get());
}

void DrawPicture(LayeredCanvas::Surface& surface, const ImageObject::Picture& picture, int width, int height,
                 Rect place) {
  Gdiplus::GpGraphics* graphics = surface.graphics.get();
  if (place.width == width && place.height == height) {
    GdipDrawImageRectI(graphics, picture.image.get(), place.x, place.y, width, height);
    return;
  }
  // A place larger than the whole surface is drawn directly rather than kept at its full size.
  const long long placeArea = static_cast<long long>(place.width) * place.height;
  const long long surfaceArea = static_cast<long long>(surface.whole.right) * surface.whole.bottom;
  const bool keep = placeArea <= surfaceArea && place.width <= std::numeric_limits<int>::max() / 4;
  Gdiplus::GpBitmap* stretched = keep ? StretchedTo(picture, place.width, place.height) : nullptr;
  if (stretched != nullptr) {
    GdipDrawImageRectI(graphics, stretched, place.x, place.y, place.width, place.height);
  } else {
    DrawStretched(graphics, picture.image.get(), width, height, place);
  }
}

platform::SurfaceView SurfacePixels(const LayeredCanvas::Surface& surface) {
  GdipFlush(surface.graphics.get(), Gdiplus::FlushIntentionSync);
  GdiFlush();
  return surface.pixels->View();
}

}  // namespace picture_library
