// Text and filled rectangles on Windows. GDI+ lays the text out and writes its glyphs into a mask;
// the colours are blended into the canvas's premultiplied pixels here. Through the canvas's DC,
// GDI+ would hand opaque fills, and text in fonts that it links to GDI, to GDI, which writes 0 in
// the alpha byte: the pixels would turn transparent on a per-pixel-alpha window.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/PictureLibrary.h"
#include "gfx/win32/GdiplusSurface.h"
#include "shared/win32/WideText.h"

using namespace Gdiplus::DllExports;

namespace picture_library {
namespace {

// The families tried for the program's text, the first installed one taken. Windows has no
// WenQuanYi: its own Chinese faces come first, the sans-serif ones before SimSun, whose thin
// strokes read worse at the panel's small sizes (Microsoft YaHei since Vista, SimHei and SimSun
// on every Chinese Windows). Under Wine none of these is installed and the Linux font is found
// through the host's fontconfig, so the text looks as it does on Linux.
constexpr const wchar_t* kTextFamilies[] = {L"Microsoft YaHei",    L"微软雅黑", L"SimHei", L"黑体", L"SimSun", L"宋体",
                                            L"WenQuanYi Micro Hei"};
constexpr wchar_t kEllipsis[] = L"\u2026";

// A span of surface pixels: columns left..right-1 of rows top..bottom-1.
struct PixelSpan {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return left >= right || top >= bottom; }
  int Width() const { return right - left; }
};

// `place` grown by `margin` on every side, cut to the surface.
PixelSpan SpanOf(const LayeredCanvas::Surface& surface, Rect place, int margin) {
  const auto clamp = [](long long value, long long limit) { return static_cast<int>(std::clamp(value, 0LL, limit)); };
  const long long width = surface.whole.right, height = surface.whole.bottom;
  return {clamp(static_cast<long long>(place.x) - margin, width),
          clamp(static_cast<long long>(place.y) - margin, height),
          clamp(static_cast<long long>(place.x) + place.width + margin, width),
          clamp(static_cast<long long>(place.y) + place.height + margin, height)};
}

PixelSpan Grown(PixelSpan span, int margin) {
  return {span.left - margin, span.top - margin, span.right + margin, span.bottom + margin};
}

PixelSpan Within(PixelSpan span, PixelSpan bounds) {
  return {std::max(span.left, bounds.left), std::max(span.top, bounds.top), std::min(span.right, bounds.right),
          std::min(span.bottom, bounds.bottom)};
}

std::uint32_t* SurfaceRow(LayeredCanvas::Surface& surface, int y) {
  return reinterpret_cast<std::uint32_t*>(surface.pixels->Bits() +
                                          static_cast<std::size_t>(y) * surface.whole.right * 4);
}

// GDI+ and GDI finish what they draw into the DIB before its pixels are written here.
void FinishDrawing(LayeredCanvas::Surface& surface) {
  GdipFlush(surface.graphics.get(), Gdiplus::FlushIntentionSync);
  GdiFlush();
}

// value / 255, rounded, for value up to 255 * 255 * 2.
unsigned Div255(unsigned value) {
  value += 128;
  return (value + (value >> 8)) >> 8;
}

// `colour` at `coverage` (0..255) source over a premultiplied pixel.
void Blend(std::uint32_t& pixel, Colour colour, unsigned coverage) {
  const unsigned alpha = Div255(colour.alpha * coverage);
  if (alpha == 0) return;
  const unsigned keep = 255 - alpha;
  const auto channel = [&](unsigned straight, int shift) {
    return Div255(straight * alpha + ((pixel >> shift) & 0xFFu) * keep) << shift;
  };
  pixel = channel(255, 24) | channel(colour.red, 16) | channel(colour.green, 8) | channel(colour.blue, 0);
}

// The mask's graphics, made at the first text; null when GDI+ refuses it.
Gdiplus::GpGraphics* MaskGraphics(LayeredCanvas::Surface& surface) {
  PixelBitmap& mask = surface.textMask;
  if (mask.graphics != nullptr) return mask.graphics.get();
  if (!mask.Make(static_cast<int>(surface.whole.right), static_cast<int>(surface.whole.bottom))) return nullptr;
  // Grey antialiasing without hinting, as on Linux: ClearType's colour fringes would show on a
  // per-pixel-alpha window, and grid fitting would make the pixels depend on the system's settings.
  GdipSetTextRenderingHint(mask.graphics.get(), Gdiplus::TextRenderingHintAntiAlias);
  return mask.graphics.get();
}

// Finds the text's family and makes its layout at the first text of the surface.
void LookUpText(LayeredCanvas::Surface& surface) {
  if (surface.textLookedUp) return;
  surface.textLookedUp = true;
  for (const wchar_t* name : kTextFamilies) {
    Gdiplus::GpFontFamily* family = nullptr;
    if (GdipCreateFontFamilyFromName(name, nullptr, &family) == Gdiplus::Ok) {
      surface.textFamily.reset(family);
      BOOL bold = FALSE;
      surface.textHasBold = GdipIsStyleAvailable(family, Gdiplus::FontStyleBold, &bold) == Gdiplus::Ok && bold;
      break;
    }
  }
  // Typographic: without the sixth of an em that the default layout leaves on either side, the
  // line starts at the place's edge and measures its glyphs' advances. The line is cut and
  // clipped here, not by GDI+.
  Gdiplus::GpStringFormat* typographic = nullptr;
  Gdiplus::GpStringFormat* format = nullptr;
  if (GdipStringFormatGetGenericTypographic(&typographic) != Gdiplus::Ok ||
      GdipCloneStringFormat(typographic, &format) != Gdiplus::Ok) {
    return;
  }
  surface.textFormat.reset(format);
  GdipSetStringFormatFlags(format, Gdiplus::StringFormatFlagsNoWrap | Gdiplus::StringFormatFlagsNoClip |
                                       Gdiplus::StringFormatFlagsMeasureTrailingSpaces);
  GdipSetStringFormatTrimming(format, Gdiplus::StringTrimmingNone);
  GdipSetStringFormatAlign(format, Gdiplus::StringAlignmentNear);
  GdipSetStringFormatLineAlign(format, Gdiplus::StringAlignmentNear);
}

// The advance width of `text` in `font`, in pixels.
double WidthOf(Gdiplus::GpGraphics* graphics, std::wstring_view text, Gdiplus::GpFont* font,
               Gdiplus::GpStringFormat* format) {
  if (text.empty()) return 0.0;
  // Wine measures nothing in an empty layout rectangle: give it room.
  const Gdiplus::RectF room(0, 0, 1e6f, 1e6f);
  Gdiplus::RectF bounds;
  if (GdipMeasureString(graphics, text.data(), static_cast<INT>(text.size()), font, &room, format, &bounds, nullptr,
                        nullptr) != Gdiplus::Ok) {
    return 0.0;
  }
  return bounds.Width;
}

// The longest start of `text` that fits `width` with an ellipsis after it (the ellipsis alone when
// none does), as Pango cuts a line at its end. Whole characters only: a surrogate pair stays whole.
std::wstring CutToWidth(Gdiplus::GpGraphics* graphics, const std::wstring& text, double width, Gdiplus::GpFont* font,
                        Gdiplus::GpStringFormat* format) {
  std::vector<std::size_t> ends;  // where each character ends
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i + 1 < text.size() && IS_HIGH_SURROGATE(text[i]) && IS_LOW_SURROGATE(text[i + 1])) ++i;
    ends.push_back(i + 1);
  }
  const auto cut = [&](std::size_t characters) {
    std::wstring line = text.substr(0, characters == 0 ? 0 : ends[characters - 1]);
    while (!line.empty() && line.back() == L' ') line.pop_back();
    return line + kEllipsis;
  };
  // The widths grow with the characters kept: the longest that fits is found by halving.
  std::size_t fits = 0, tooWide = ends.size();
  while (tooWide - fits > 1) {
    const std::size_t middle = (fits + tooWide) / 2;
    if (WidthOf(graphics, cut(middle), font, format) <= width)
      fits = middle;
    else
      tooWide = middle;
  }
  return cut(fits);
}

// The glyphs' coverage (0..255) over a span of the mask, and the span that their ink covers.
struct GlyphCoverage {
  PixelSpan area;
  std::vector<std::uint8_t> values;  // row by row over `area`
  PixelSpan ink;                     // empty when the glyphs cover no pixel

  unsigned At(int x, int y) const {
    return values[static_cast<std::size_t>(y - area.top) * area.Width() + static_cast<std::size_t>(x - area.left)];
  }
};

// The coverage over `area` of what the mask holds, made bolder by `bolder` pixels: each glyph
// grows to the right by that much, its advance unchanged.
GlyphCoverage CoverageOf(const LayeredCanvas::Surface& surface, PixelSpan area, double bolder) {
  GlyphCoverage coverage{area,
                         std::vector<std::uint8_t>(static_cast<std::size_t>(area.Width()) * (area.bottom - area.top)),
                         PixelSpan{area.right, area.bottom, area.left, area.top}};
  const int canvasWidth = static_cast<int>(surface.whole.right);
  const int reach = static_cast<int>(std::ceil(bolder));
  std::uint8_t* out = coverage.values.data();
  for (int y = area.top; y < area.bottom; ++y) {
    const std::uint32_t* mask = surface.textMask.pixels.data() + static_cast<std::size_t>(y) * canvasWidth;
    for (int x = area.left; x < area.right; ++x, ++out) {
      unsigned value = mask[x] >> 24;
      for (int k = 1; k <= reach && x - k >= area.left; ++k) {
        const double weight = std::min(1.0, bolder - (k - 1));
        value = std::max(value, static_cast<unsigned>(std::lround((mask[x - k] >> 24) * weight)));
      }
      *out = static_cast<std::uint8_t>(value);
      if (value == 0) continue;
      PixelSpan& ink = coverage.ink;
      ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1), std::max(ink.bottom, y + 1)};
    }
  }
  return coverage;
}

// A ring `width` pixels beyond the glyphs, as a stroke of their outlines would cover it. A glyph
// pixel of coverage c has its edge about c - 1/2 pixel beyond its centre; the ring reaches `width`
// further. Made for one width, applied at each pixel.
class Ring {
public:
  explicit Ring(double width) : width_(width), reach_(static_cast<int>(std::ceil(width + 1.0))) {
    for (int dy = -reach_; dy <= reach_; ++dy)
      for (int dx = -reach_; dx <= reach_; ++dx) {
        const double distance = std::hypot(dx, dy);
        if (distance < width + 1.0) steps_.push_back({dx, dy, distance});
      }
  }

  int Reach() const { return reach_; }

  // The ring's coverage (0..255) at the pixel (x, y).
  unsigned At(const GlyphCoverage& glyphs, int x, int y) const {
    const PixelSpan& area = glyphs.area;
    double ring = 0.0;
    for (const Step& step : steps_) {
      const int column = x + step.dx, row = y + step.dy;
      if (column < area.left || column >= area.right || row < area.top || row >= area.bottom) continue;
      const unsigned glyph = glyphs.At(column, row);
      if (glyph != 0) ring = std::max(ring, width_ + glyph / 255.0 - step.distance);
    }
    return static_cast<unsigned>(std::lround(std::clamp(ring, 0.0, 1.0) * 255.0));
  }

private:
  struct Step {
    int dx, dy;
    double distance;
  };
  double width_;
  int reach_;
  std::vector<Step> steps_;
};

}  // namespace

void FillRectangle(LayeredCanvas::Surface& surface, Rect place, Colour colour) {
  const PixelSpan span = SpanOf(surface, place, 0);
  if (span.Empty()) return;
  FinishDrawing(surface);
  for (int y = span.top; y < span.bottom; ++y) {
    std::uint32_t* row = SurfaceRow(surface, y);
    for (int x = span.left; x < span.right; ++x) Blend(row[x], colour, 255);
  }
}

void WriteText(LayeredCanvas::Surface& surface, std::string_view utf8, Rect place, const TextStyle& style) {
  const PixelSpan shown = SpanOf(surface, place, 0);
  if (shown.Empty()) return;
  Gdiplus::GpGraphics* mask = MaskGraphics(surface);
  if (mask == nullptr) return;
  LookUpText(surface);
  Gdiplus::GpFontFamily* family = surface.textFamily.get();
  Gdiplus::GpStringFormat* format = surface.textFormat.get();
  if (family == nullptr || format == nullptr) return;

  // A family without a bold face (WenQuanYi, SimHei, SimSun) is made bold here, as Pango does, its
  // advances kept: GDI's own emboldening widens every glyph by a pixel or two, and lines that fit
  // on Linux would be cut short.
  const bool emboldened = style.bold && !surface.textHasBold;
  const INT fontStyle = style.bold && !emboldened ? Gdiplus::FontStyleBold : Gdiplus::FontStyleRegular;
  const auto size = static_cast<Gdiplus::REAL>(style.pixelSize);
  Gdiplus::GpFont* rawFont = nullptr;
  if (GdipCreateFont(family, size, fontStyle, Gdiplus::UnitPixel, &rawFont) != Gdiplus::Ok) return;
  const platform::GdiplusFontPtr font(rawFont);

  std::wstring line = WideFromUtf8(utf8);
  double width = WidthOf(mask, line, font.get(), format);
  if (width > place.width) {
    line = CutToWidth(mask, line, place.width, font.get(), format);
    width = WidthOf(mask, line, font.get(), format);
  }

  // The line's box, ascent over descent, centred in the place; GDI+ puts the top of the line at
  // the top of the layout rectangle and its baseline one ascent lower.
  UINT16 ascent = 0, descent = 0, emHeight = 0;
  GdipGetCellAscent(family, fontStyle, &ascent);
  GdipGetCellDescent(family, fontStyle, &descent);
  GdipGetEmHeight(family, fontStyle, &emHeight);
  const double lineHeight = emHeight > 0 ? size * (ascent + descent) / emHeight : size;
  const double top = place.y + (place.height - lineHeight) / 2.0;
  double left = place.x;
  if (style.align == TextAlign::Right) left = place.x + place.width - width;
  if (style.align == TextAlign::Centre) left = place.x + (place.width - width) / 2.0;
  const Gdiplus::RectF at(static_cast<Gdiplus::REAL>(left), static_cast<Gdiplus::REAL>(top),
                          static_cast<Gdiplus::REAL>(width + size), static_cast<Gdiplus::REAL>(lineHeight + size));

  // The glyphs go into the mask over the place and as far around it as a ring or the emboldening
  // reaches from glyphs just outside. Grown by a twelfth of the size, bold glyphs look about as
  // heavy as Pango's.
  const bool outlined = style.outlineWidth > 0.0 && style.outline.alpha != 0;
  const double bolder = emboldened ? size / 12.0 : 0.0;
  const int margin =
      (outlined ? static_cast<int>(std::ceil(style.outlineWidth)) + 2 : 0) + static_cast<int>(std::ceil(bolder));
  const PixelSpan area = SpanOf(surface, place, margin);
  const int canvasWidth = static_cast<int>(surface.whole.right);
  for (int y = area.top; y < area.bottom; ++y)
    std::fill_n(surface.textMask.pixels.data() + static_cast<std::size_t>(y) * canvasWidth + area.left, area.Width(),
                0u);
  Gdiplus::GpSolidFill* rawWhite = nullptr;
  if (GdipCreateSolidFill(0xFFFFFFFFu, &rawWhite) != Gdiplus::Ok) return;
  const platform::GdiplusBrushPtr white(rawWhite);
  GdipSetClipRectI(mask, area.left, area.top, area.Width(), area.bottom - area.top, Gdiplus::CombineModeReplace);
  GdipDrawString(mask, line.c_str(), static_cast<INT>(line.size()), font.get(), &at, format, white.get());
  GdipResetClip(mask);
  GdipFlush(mask, Gdiplus::FlushIntentionSync);

  // The colour blended through the coverage, the ring first, half under the glyphs.
  FinishDrawing(surface);
  const GlyphCoverage coverage = CoverageOf(surface, area, bolder);
  if (coverage.ink.Empty()) return;
  if (outlined) {
    const Ring ring(style.outlineWidth);
    const PixelSpan ringed = Within(Grown(coverage.ink, ring.Reach()), shown);
    for (int y = ringed.top; y < ringed.bottom; ++y) {
      std::uint32_t* row = SurfaceRow(surface, y);
      for (int x = ringed.left; x < ringed.right; ++x) Blend(row[x], style.outline, ring.At(coverage, x, y));
    }
  }
  const PixelSpan inked = Within(coverage.ink, shown);
  for (int y = inked.top; y < inked.bottom; ++y) {
    std::uint32_t* row = SurfaceRow(surface, y);
    for (int x = inked.left; x < inked.right; ++x) Blend(row[x], style.colour, coverage.At(x, y));
  }
}

}  // namespace picture_library
