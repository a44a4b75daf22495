// Text and filled rectangles on Linux: Pango lays the text out and draws it through cairo.
#include <pango/pangocairo.h>

#include <memory>

#include "gfx/PictureLibrary.h"
#include "gfx/cairo/CairoSurface.h"

namespace picture_library {
namespace {

// Each deleter lets a std::unique_ptr release its Pango or cairo object whenever WriteText
// returns.
struct GObjectUnref {
  void operator()(void* object) const { g_object_unref(object); }
};
struct FontDescriptionFree {
  void operator()(PangoFontDescription* font) const { pango_font_description_free(font); }
};
struct FontOptionsDestroy {
  void operator()(cairo_font_options_t* options) const { cairo_font_options_destroy(options); }
};

// Maps each 0..255 channel to cairo's 0..1 range, so 128 becomes about 0.502 and 255 becomes 1.0.
void SetSource(cairo_t* context, Colour colour) {
  cairo_set_source_rgba(context, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0, colour.alpha / 255.0);
}

// Left, like any value not listed, falls out of the switch to PANGO_ALIGN_LEFT.
PangoAlignment AlignmentOf(TextAlign align) {
  switch (align) {
    case TextAlign::Centre:
      return PANGO_ALIGN_CENTER;
    case TextAlign::Right:
      return PANGO_ALIGN_RIGHT;
    case TextAlign::Left:
      break;
  }
  return PANGO_ALIGN_LEFT;
}

}  // namespace

// The save and restore leave the context's source and path as they were for the next call.
void FillRectangle(LayeredCanvas::Surface& surface, Rect place, Colour colour) {
  cairo_t* context = surface.context;
  cairo_save(context);
  cairo_rectangle(context, place.x, place.y, place.width, place.height);
  SetSource(context, colour);
  cairo_fill(context);
  cairo_restore(context);
}

// The clip keeps both the outline stroke and the glyphs inside the place.
void WriteText(LayeredCanvas::Surface& surface, std::string_view utf8, Rect place, const TextStyle& style) {
  cairo_t* context = surface.context;
  cairo_save(context);
  cairo_rectangle(context, place.x, place.y, place.width, place.height);
  cairo_clip(context);

  const std::unique_ptr<PangoLayout, GObjectUnref> layout(pango_cairo_create_layout(context));
  // Grey antialiasing without hinting: the pixels then depend on the font and Pango alone, not on
  // the screen's settings, and sub-pixel colours would fringe over a transparent background.
  const std::unique_ptr<cairo_font_options_t, FontOptionsDestroy> options(cairo_font_options_create());
  cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout.get()), options.get());
  // The layout caches metrics from its context, so it must be told that the font options changed.
  pango_layout_context_changed(layout.get());

  const std::unique_ptr<PangoFontDescription, FontDescriptionFree> font(pango_font_description_new());
  pango_font_description_set_family(font.get(), kTextFontFamily);
  // Absolute size is in Pango units, so pixelSize 14 gives 14 * PANGO_SCALE and an em of 14 pixels
  // whatever the screen resolution.
  pango_font_description_set_absolute_size(font.get(), static_cast<double>(style.pixelSize) * PANGO_SCALE);
  pango_font_description_set_weight(font.get(), style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout.get(), font.get());
  // Newlines show as glyphs, so the text stays on one line.
  pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
  pango_layout_set_text(layout.get(), utf8.data(), static_cast<int>(utf8.size()));
  // With a width and end ellipsizing, text wider than the place is cut and ends in an ellipsis;
  // the alignment applies within this width.
  pango_layout_set_width(layout.get(), place.width * PANGO_SCALE);
  pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
  pango_layout_set_alignment(layout.get(), AlignmentOf(style.align));

  PangoRectangle logical{};
  pango_layout_get_pixel_extents(layout.get(), nullptr, &logical);
  // Centres the logical box vertically: with place.y 10, place.height 30, logical.height 18 and
  // logical.y 0, top is 10 + 6 = 16.
  const double top = place.y + (place.height - logical.height) / 2.0 - logical.y;
  // The outline is drawn only when both the width and the colour's alpha are non-zero.
  if (style.outlineWidth > 0.0 && style.outline.alpha != 0) {
    cairo_move_to(context, place.x, top);
    pango_cairo_layout_path(context, layout.get());
    SetSource(context, style.outline);
    // The stroke lies half inside the glyphs, which are painted over it afterwards.
    cairo_set_line_width(context, 2.0 * style.outlineWidth);
    cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
    // The stroke consumes the path, so the current point is set again before the glyphs are shown.
    cairo_stroke(context);
  }
  cairo_move_to(context, place.x, top);
  SetSource(context, style.colour);
  pango_cairo_show_layout(context, layout.get());
  cairo_restore(context);
}

}  // namespace picture_library
