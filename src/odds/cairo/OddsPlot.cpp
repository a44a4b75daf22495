// Charts painted with cairo.
#include "odds/OddsPlot.h"

#include <cairo.h>

#include <memory>
#include <variant>

#include "odds/OddsPlotLayout.h"

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// The colour components are passed in the 0..1 range that PlotColour uses.
void SetColour(cairo_t* cr, const PlotColour& colour) {
  cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue);
}

void Paint(cairo_t* cr, const PlotText& text) {
  SetColour(cr, text.colour);
  cairo_set_font_size(cr, text.size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.text.c_str(), &extents);
  // A centred line is shifted by half its ink width and its x bearing, so the drawn glyphs centre
  // on x.
  cairo_move_to(cr, text.centred ? text.x - extents.width / 2 - extents.x_bearing : text.x, text.baseline);
  cairo_show_text(cr, text.text.c_str());
}

void Paint(cairo_t* cr, const PlotLine& line) {
  SetColour(cr, line.colour);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, line.x1, line.y1);
  cairo_line_to(cr, line.x2, line.y2);
  cairo_stroke(cr);
}

void Paint(cairo_t* cr, const PlotBox& box) {
  SetColour(cr, box.colour);
  cairo_rectangle(cr, box.left, box.top, box.width, box.height);
  cairo_fill(cr);
}

}  // namespace

bool DrawOddsPlot(const std::string& path, const std::string& title, const std::vector<ChanceChart>& charts,
                  std::string& error) {
  const PlotLayout layout = LayOutOddsPlot(title, charts);
  // The unique_ptr deleters destroy the context and surface on every return, including the write
  // failure.
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, layout.width, layout.height), cairo_surface_destroy);
  Context cr(cairo_create(surface.get()), cairo_destroy);
  cairo_select_font_face(cr.get(), "WenQuanYi Micro Hei", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  // Each mark goes to its Paint overload in layout order, so later marks cover earlier ones,
  // starting with the background box.
  for (const PlotMark& mark : layout.marks) std::visit([&](const auto& m) { Paint(cr.get(), m); }, mark);
  cairo_surface_flush(surface.get());
  // cairo's status is turned into text for the caller's message.
  const cairo_status_t status = cairo_surface_write_to_png(surface.get(), path.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    error = "cannot write " + path + ": " + cairo_status_to_string(status);
    return false;
  }
  return true;
}
