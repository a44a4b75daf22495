// Charts painted with GDI+ into premultiplied pixels, written with the GDI+ PNG encoder.
#include "odds/OddsPlot.h"

#include <cmath>
#include <variant>

#include "odds/OddsPlotLayout.h"
#include "platform/PixelImage.h"
#include "platform/PngCodec.h"
#include "platform/win32/GdiplusHandles.h"
#include "shared/win32/WideText.h"

using namespace Gdiplus::DllExports;

namespace {

// Each 0..1 channel is scaled to 0..255, rounded and masked to 8 bits, with alpha fully opaque.
// For example, 0.23 gives lround(58.65) = 59.
Gdiplus::ARGB Opaque(const PlotColour& colour) {
  const auto channel = [](double value) { return static_cast<Gdiplus::ARGB>(std::lround(value * 255)) & 0xFF; };
  return 0xFF000000u | (channel(colour.red) << 16) | (channel(colour.green) << 8) | channel(colour.blue);
}

// The first installed of a few common sans-serif faces: Windows' own, then those Wine finds among
// a Linux system's fonts.
platform::GdiplusFontFamilyPtr SansSerifFamily() {
  // The faces are tried in this order, and the first that GDI+ creates is kept. If none is found,
  // the result is null and Painter draws no text.
  for (const wchar_t* name :
       {L"Segoe UI", L"Arial", L"Microsoft Sans Serif", L"Tahoma", L"Liberation Sans", L"DejaVu Sans"}) {
    Gdiplus::GpFontFamily* family = nullptr;
    if (GdipCreateFontFamilyFromName(name, nullptr, &family) == Gdiplus::Ok)
      return platform::GdiplusFontFamilyPtr(family);
  }
  return nullptr;
}

class Painter {
public:
  // Painter is the visitor for PlotMark, with one call operator per mark kind. It borrows the
  // graphics pointer and owns the font family and string format.
  explicit Painter(Gdiplus::GpGraphics* graphics) : graphics_(graphics), family_(SansSerifFamily()) {
    Gdiplus::GpStringFormat* format = nullptr;
    // No wrap and no clip let a zero-sized layout rectangle draw the whole line from its corner.
    // If the format cannot be made, text marks are skipped.
    if (GdipCreateStringFormat(Gdiplus::StringFormatFlagsNoWrap | Gdiplus::StringFormatFlagsNoClip, LANG_NEUTRAL,
                               &format) == Gdiplus::Ok) {
      format_.reset(format);
    }
    // Smooth edges, and pixel edges at whole coordinates as cairo has them.
    GdipSetSmoothingMode(graphics_, Gdiplus::SmoothingModeAntiAlias);
    GdipSetPixelOffsetMode(graphics_, Gdiplus::PixelOffsetModeHalf);
    GdipSetTextRenderingHint(graphics_, Gdiplus::TextRenderingHintAntiAlias);
  }

  void operator()(const PlotText& text) const {
    if (family_ == nullptr || format_ == nullptr) return;
    Gdiplus::GpFont* rawFont = nullptr;
    if (GdipCreateFont(family_.get(), static_cast<Gdiplus::REAL>(text.size), Gdiplus::FontStyleRegular,
                       Gdiplus::UnitPixel, &rawFont) != Gdiplus::Ok) {
      return;
    }
    const platform::GdiplusFontPtr font(rawFont);
    const platform::GdiplusBrushPtr brush = SolidBrush(text.colour);
    if (brush == nullptr) return;
    const std::wstring wide = WideFromUtf8(text.text);
    const INT length = static_cast<INT>(wide.size());
    // GDI+ places text by the top of its line: the baseline lies one ascent below.
    UINT16 ascent = 0, emHeight = 0;
    GdipGetCellAscent(family_.get(), Gdiplus::FontStyleRegular, &ascent);
    GdipGetEmHeight(family_.get(), Gdiplus::FontStyleRegular, &emHeight);
    // The ascent is in font design units and is scaled by size over em height. For example, size
    // 20 with ascent 1800 and em height 2000 puts the top 18 pixels above the baseline. Without an
    // em height, the full size is used.
    const double top = text.baseline - (emHeight > 0 ? text.size * ascent / emHeight : text.size);
    double left = text.x;
    if (text.centred) {
      // Wine measures nothing in an empty layout rectangle: give it room.
      const Gdiplus::RectF unbounded(0, 0, 1e5f, 1e5f);
      Gdiplus::RectF bounds;
      if (GdipMeasureString(graphics_, wide.c_str(), length, font.get(), &unbounded, format_.get(), &bounds, nullptr,
                            nullptr) == Gdiplus::Ok) {
        // If measuring fails, the text stays left-aligned at x.
        left -= bounds.Width / 2;
      }
    }
    const Gdiplus::RectF at(static_cast<Gdiplus::REAL>(left), static_cast<Gdiplus::REAL>(top), 0, 0);
    GdipDrawString(graphics_, wide.c_str(), length, font.get(), &at, format_.get(), brush.get());
  }

  void operator()(const PlotLine& line) const {
    Gdiplus::GpPen* rawPen = nullptr;
    // If the 1-pixel pen cannot be created, the line is skipped.
    if (GdipCreatePen1(Opaque(line.colour), 1, Gdiplus::UnitPixel, &rawPen) != Gdiplus::Ok) return;
    const platform::GdiplusPenPtr pen(rawPen);
    GdipDrawLine(graphics_, pen.get(), static_cast<Gdiplus::REAL>(line.x1), static_cast<Gdiplus::REAL>(line.y1),
                 static_cast<Gdiplus::REAL>(line.x2), static_cast<Gdiplus::REAL>(line.y2));
  }

  void operator()(const PlotBox& box) const {
    const platform::GdiplusBrushPtr brush = SolidBrush(box.colour);
    if (brush == nullptr) return;
    GdipFillRectangle(graphics_, brush.get(), static_cast<Gdiplus::REAL>(box.left), static_cast<Gdiplus::REAL>(box.top),
                      static_cast<Gdiplus::REAL>(box.width), static_cast<Gdiplus::REAL>(box.height));
  }

private:
  // Returns null when GDI+ cannot make the brush, and callers then skip the mark.
  static platform::GdiplusBrushPtr SolidBrush(const PlotColour& colour) {
    Gdiplus::GpSolidFill* brush = nullptr;
    if (GdipCreateSolidFill(Opaque(colour), &brush) != Gdiplus::Ok) return nullptr;
    return platform::GdiplusBrushPtr(brush);
  }

  Gdiplus::GpGraphics* graphics_;
  platform::GdiplusFontFamilyPtr family_;
  platform::GdiplusStringFormatPtr format_;
};

}  // namespace

// GDI+ draws straight into the picture's premultiplied pixels through a bitmap over its buffer,
// with a stride of four bytes per pixel. The inner block releases the graphics, the bitmap and
// GDI+ before the PNG is written from those pixels.
bool DrawOddsPlot(const std::string& path, const std::string& title, const std::vector<ChanceChart>& charts,
                  std::string& error) {
  const PlotLayout layout = LayOutOddsPlot(title, charts);
  platform::PixelImage picture = platform::PixelImage::Transparent(layout.width, layout.height);
  {
    const platform::GdiplusScope gdiplus;
    Gdiplus::GpBitmap* rawBitmap = nullptr;
    Gdiplus::GpGraphics* rawGraphics = nullptr;
    if (!gdiplus.Started() ||
        GdipCreateBitmapFromScan0(layout.width, layout.height, layout.width * 4, PixelFormat32bppPARGB,
                                  reinterpret_cast<BYTE*>(picture.pixels.data()), &rawBitmap) != Gdiplus::Ok) {
      error = "cannot draw the chart: GDI+ is not available";
      return false;
    }
    const platform::GdiplusBitmapPtr bitmap(rawBitmap);
    if (GdipGetImageGraphicsContext(bitmap.get(), &rawGraphics) != Gdiplus::Ok) {
      error = "cannot draw the chart: GDI+ is not available";
      return false;
    }
    const platform::GdiplusGraphicsPtr graphics(rawGraphics);
    const Painter painter(graphics.get());
    for (const PlotMark& mark : layout.marks) std::visit(painter, mark);
    // A synchronous flush makes every drawing call land in the buffer before the bitmap and
    // graphics are released.
    GdipFlush(graphics.get(), Gdiplus::FlushIntentionSync);
  }
  // The PNG is written from the pixel buffer itself, after GDI+ has been shut down.
  if (!platform::WritePngFile(picture.View(), path)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}
