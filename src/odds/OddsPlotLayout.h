#pragma once

#include <string>
#include <variant>
#include <vector>

#include "odds/OddsPlot.h"

// What a chart picture shows, mark by mark in drawing order, in pixels from its top left corner.
// Each system's picture library only paints the marks, so the charts look alike everywhere.

struct PlotColour {
  double red, green, blue;  // 0..1
};

// A line of text whose baseline is at `baseline`; `x` is its left end, or its middle when centred.
// `size` is the font's em size in pixels.
struct PlotText {
  double x, baseline;
  std::string text;
  double size;
  bool centred;
  PlotColour colour;
};

// A line one pixel wide.
struct PlotLine {
  double x1, y1, x2, y2;
  PlotColour colour;
};

// A filled rectangle.
struct PlotBox {
  double left, top, width, height;
  PlotColour colour;
};

using PlotMark = std::variant<PlotText, PlotLine, PlotBox>;

struct PlotLayout {
  int width = 0;
  int height = 0;
  std::vector<PlotMark> marks;  // the first fills the whole picture with its background
};

// The charts one above the other under `title`; a chart whose labels and chances do not pair up,
// or that has none, is left out.
PlotLayout LayOutOddsPlot(const std::string& title, const std::vector<ChanceChart>& charts);
