#pragma once

// Owning handles of the GDI+, GDI and COM objects that the Windows sides of the picture library,
// the PNG codec and the odds charts keep. GDI+ is used through its flat API.

// In this order: GDI+'s header needs the COM declarations (IStream, PROPID) before it.
#include <windows.h>

#include <objidl.h>

#include <gdiplus.h>

#include <cstdint>
#include <memory>
#include <type_traits>

namespace platform {

// Starts GDI+ once; 0 when it cannot start. GDI+ counts its starts: it stays up while any lasts,
// and every GDI+ object must be gone before the last one ends.
inline std::uintptr_t StartGdiplus() {
  const Gdiplus::GdiplusStartupInput input;  // version 1, no debug callback, nothing suppressed
  ULONG_PTR token = 0;
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return 0;
  return token;
}

inline void StopGdiplus(std::uintptr_t token) {
  if (token != 0) Gdiplus::GdiplusShutdown(token);
}

// One start of GDI+ for the length of a scope.
class GdiplusScope {
public:
  GdiplusScope() : token_(StartGdiplus()) {}
  ~GdiplusScope() { StopGdiplus(token_); }
  GdiplusScope(const GdiplusScope&) = delete;
  GdiplusScope& operator=(const GdiplusScope&) = delete;
  bool Started() const { return token_ != 0; }

private:
  std::uintptr_t token_;
};

struct GdiplusImageDeleter {
  void operator()(Gdiplus::GpImage* image) const { Gdiplus::DllExports::GdipDisposeImage(image); }
};
using GdiplusImagePtr = std::unique_ptr<Gdiplus::GpImage, GdiplusImageDeleter>;
using GdiplusBitmapPtr = std::unique_ptr<Gdiplus::GpBitmap, GdiplusImageDeleter>;

struct GdiplusGraphicsDeleter {
  void operator()(Gdiplus::GpGraphics* graphics) const { Gdiplus::DllExports::GdipDeleteGraphics(graphics); }
};
using GdiplusGraphicsPtr = std::unique_ptr<Gdiplus::GpGraphics, GdiplusGraphicsDeleter>;

struct GdiplusAttributesDeleter {
  void operator()(Gdiplus::GpImageAttributes* attributes) const {
    Gdiplus::DllExports::GdipDisposeImageAttributes(attributes);
  }
};
using GdiplusAttributesPtr = std::unique_ptr<Gdiplus::GpImageAttributes, GdiplusAttributesDeleter>;

struct GdiplusBrushDeleter {
  void operator()(Gdiplus::GpBrush* brush) const { Gdiplus::DllExports::GdipDeleteBrush(brush); }
};
using GdiplusBrushPtr = std::unique_ptr<Gdiplus::GpBrush, GdiplusBrushDeleter>;

struct GdiplusPenDeleter {
  void operator()(Gdiplus::GpPen* pen) const { Gdiplus::DllExports::GdipDeletePen(pen); }
};
using GdiplusPenPtr = std::unique_ptr<Gdiplus::GpPen, GdiplusPenDeleter>;

struct GdiplusFontDeleter {
  void operator()(Gdiplus::GpFont* font) const { Gdiplus::DllExports::GdipDeleteFont(font); }
};
using GdiplusFontPtr = std::unique_ptr<Gdiplus::GpFont, GdiplusFontDeleter>;

struct GdiplusFontFamilyDeleter {
  void operator()(Gdiplus::GpFontFamily* family) const { Gdiplus::DllExports::GdipDeleteFontFamily(family); }
};
using GdiplusFontFamilyPtr = std::unique_ptr<Gdiplus::GpFontFamily, GdiplusFontFamilyDeleter>;

struct GdiplusStringFormatDeleter {
  void operator()(Gdiplus::GpStringFormat* format) const { Gdiplus::DllExports::GdipDeleteStringFormat(format); }
};
using GdiplusStringFormatPtr = std::unique_ptr<Gdiplus::GpStringFormat, GdiplusStringFormatDeleter>;

struct ComReleaser {
  void operator()(IUnknown* object) const { object->Release(); }
};
using StreamPtr = std::unique_ptr<IStream, ComReleaser>;

struct GlobalFreer {
  void operator()(void* block) const { GlobalFree(block); }
};
using GlobalBlockPtr = std::unique_ptr<void, GlobalFreer>;

struct GdiObjectDeleter {
  void operator()(void* object) const { DeleteObject(static_cast<HGDIOBJ>(object)); }
};
template <class Handle>
using GdiObjectPtr = std::unique_ptr<std::remove_pointer_t<Handle>, GdiObjectDeleter>;

}  // namespace platform
