// PNG files through GDI+.
#include "platform/PngCodec.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <new>
#include <optional>

#include "platform/win32/GdiplusHandles.h"
#include "shared/Utf8Path.h"

using namespace Gdiplus::DllExports;

namespace platform {
namespace {

std::optional<CLSID> PngEncoder() {
  UINT count = 0, size = 0;
  if (GdipGetImageEncodersSize(&count, &size) != Gdiplus::Ok || count == 0) return std::nullopt;
  // The codec records and the texts they point to share one buffer.
  std::vector<std::uint64_t> buffer(size / sizeof(std::uint64_t) + 1);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  if (GdipGetImageEncoders(count, size, codecs) != Gdiplus::Ok) return std::nullopt;
  for (UINT i = 0; i < count; ++i) {
    if (codecs[i].MimeType != nullptr && std::wcscmp(codecs[i].MimeType, L"image/png") == 0) return codecs[i].Clsid;
  }
  return std::nullopt;
}

bool IsPng(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return bytes.size() >= sizeof kSignature && std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const SurfaceView& picture) {
  if (picture.Empty()) return {};
  const GdiplusScope gdiplus;
  if (!gdiplus.Started()) return {};
  const std::optional<CLSID> encoder = PngEncoder();
  if (!encoder) return {};
  // GDI+ takes rows 4-byte aligned; other views go through a copy.
  PixelImage copy;
  SurfaceView view = picture;
  if (view.stride % 4 != 0) {
    copy = PixelImage::CopyOf(picture);
    view = copy.View();
  }
  // GDI+ only reads the pixels while it encodes, and turns premultiplied pixels into the straight
  // ones a PNG holds.
  Gdiplus::GpBitmap* rawBitmap = nullptr;
  if (GdipCreateBitmapFromScan0(view.width, view.height, view.stride, PixelFormat32bppPARGB,
                                const_cast<BYTE*>(view.pixels), &rawBitmap) != Gdiplus::Ok) {
    return {};
  }
  const GdiplusBitmapPtr bitmap(rawBitmap);
  IStream* rawStream = nullptr;
  if (CreateStreamOnHGlobal(nullptr, TRUE, &rawStream) != S_OK) return {};
  const StreamPtr stream(rawStream);
  if (GdipSaveImageToStream(bitmap.get(), stream.get(), &*encoder, nullptr) != Gdiplus::Ok) return {};
  // The stream's memory may be larger than what was written.
  STATSTG stat{};
  HGLOBAL memory = nullptr;
  if (stream->Stat(&stat, STATFLAG_NONAME) != S_OK || GetHGlobalFromStream(stream.get(), &memory) != S_OK) return {};
  const void* written = GlobalLock(memory);
  if (written == nullptr) return {};
  const auto* first = static_cast<const std::uint8_t*>(written);
  std::vector<std::uint8_t> bytes(first, first + stat.cbSize.QuadPart);
  GlobalUnlock(memory);
  return bytes;
}

PixelImage DecodePng(std::span<const std::uint8_t> bytes) {
  // GDI+ reads other formats too; this reads PNG only, like the cairo side.
  if (!IsPng(bytes)) return {};
  const GdiplusScope gdiplus;
  if (!gdiplus.Started()) return {};
  const GlobalBlockPtr block(GlobalAlloc(GMEM_MOVEABLE, bytes.size()));
  if (block == nullptr) return {};
  void* target = GlobalLock(block.get());
  if (target == nullptr) return {};
  std::memcpy(target, bytes.data(), bytes.size());
  GlobalUnlock(block.get());
  IStream* rawStream = nullptr;
  if (CreateStreamOnHGlobal(block.get(), FALSE, &rawStream) != S_OK) return {};
  const StreamPtr stream(rawStream);
  Gdiplus::GpBitmap* rawBitmap = nullptr;
  const Gdiplus::GpStatus status = GdipCreateBitmapFromStream(stream.get(), &rawBitmap);
  const GdiplusBitmapPtr bitmap(rawBitmap);
  UINT width = 0, height = 0;
  if (status != Gdiplus::Ok || bitmap == nullptr || GdipGetImageWidth(bitmap.get(), &width) != Gdiplus::Ok ||
      GdipGetImageHeight(bitmap.get(), &height) != Gdiplus::Ok || width == 0 || height == 0 || width > 0x1FFFFFFF ||
      height > 0x7FFFFFFF) {
    return {};
  }
  PixelImage image;
  try {
    image = PixelImage::Transparent(static_cast<int>(width), static_cast<int>(height));
  } catch (const std::bad_alloc&) {
    return {};
  }
  // Whatever the file's pixel format, GDI+ hands the pixels over premultiplied, into our rows.
  Gdiplus::BitmapData data{};
  data.Width = width;
  data.Height = height;
  data.Stride = static_cast<INT>(width * 4);
  data.PixelFormat = PixelFormat32bppPARGB;
  data.Scan0 = image.pixels.data();
  const Gdiplus::GpRect whole(0, 0, static_cast<INT>(width), static_cast<INT>(height));
  if (GdipBitmapLockBits(bitmap.get(), &whole, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                         PixelFormat32bppPARGB, &data) != Gdiplus::Ok) {
    return {};
  }
  GdipBitmapUnlockBits(bitmap.get(), &data);
  return image;
}

bool WritePngFile(const SurfaceView& picture, const std::string& utf8Path) {
  const std::vector<std::uint8_t> bytes = EncodePng(picture);
  if (bytes.empty()) return false;
  // A path holds UTF-16 on Windows; the streams open it with the wide calls.
  std::ofstream out(PathFromUtf8(utf8Path), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return !out.fail();
}

PixelImage ReadPngFile(const std::string& utf8Path) {
  std::ifstream in(PathFromUtf8(utf8Path), std::ios::binary);
  if (!in) return {};
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return DecodePng(bytes);
}

}  // namespace platform
