/*
 * Turns chance charts into a list of marks to paint: a white background, a centred title, then one
 * fixed-height band per chart, stacked downward. Each band holds a scale of grid lines with
 * percentage labels, then for each bar a box, a label under it and its figure above it. Both
 * painting backends draw this list in order.
 */
#include "odds/OddsPlotLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kWidth = 900;
constexpr int kTitleHeight = 50;
constexpr int kChartHeight = 300;

constexpr PlotColour kInk{0.1, 0.1, 0.1};
constexpr PlotColour kGrid{0.85, 0.85, 0.85};
constexpr PlotColour kScaleInk{0.3, 0.3, 0.3};
constexpr PlotColour kBarColour{0.23, 0.45, 0.70};

void LayOutChart(const ChanceChart& chart, double top, std::vector<PlotMark>& marks) {
  const double left = 70, right = kWidth - 30, plotTop = top + 40, plotBottom = top + kChartHeight - 40;
  marks.push_back(PlotText{left, top + 24, chart.title, 16, false, kInk});
  // A chart must have at least one chance here, which LayOutOddsPlot ensures. The 0.05 floor keeps
  // the scale above zero when every chance is zero.
  const double highest = std::max(0.05, *std::max_element(chart.chances.begin(), chart.chances.end()));
  // A scale in steps of 10 % (or 5 % for small chances) up to the highest bar.
  const double step = highest > 0.3 ? 0.1 : 0.05;
  // Room above the highest bar for its figure.
  const double scaleTop = std::min(1.0, step * std::ceil(highest / step + 0.15));
  // The 1e-9 lets the top tick survive rounding errors that build up in `tick`.
  for (double tick = 0; tick <= scaleTop + 1e-9; tick += step) {
    const double y = plotBottom - (plotBottom - plotTop) * tick / scaleTop;
    marks.push_back(PlotLine{left, y, right, y, kGrid});
    char label[16];
    std::snprintf(label, sizeof label, "%.0f %%", tick * 100);
    marks.push_back(PlotText{8, y + 4, label, 11, false, kScaleInk});
  }
  const std::size_t bars = chart.chances.size();
  // The bars share the width evenly, each at most 60 pixels or 70 % of its share.
  const double slot = (right - left) / static_cast<double>(bars);
  const double barWidth = std::min(60.0, slot * 0.7);
  for (std::size_t i = 0; i < bars; ++i) {
    const double centre = left + slot * (static_cast<double>(i) + 0.5);
    // The clamp keeps a bar inside the plot.
    const double height = (plotBottom - plotTop) * std::clamp(chart.chances[i] / scaleTop, 0.0, 1.0);
    marks.push_back(PlotBox{centre - barWidth / 2, plotBottom - height, barWidth, height, kBarColour});
    marks.push_back(PlotText{centre, plotBottom + 16, chart.labels[i], 12, true, kInk});
    char value[16];
    std::snprintf(value, sizeof value, "%.1f", chart.chances[i] * 100);
    marks.push_back(PlotText{centre, plotBottom - height - 4, value, 10, true, kInk});
  }
}

}  // namespace

PlotLayout LayOutOddsPlot(const std::string& title, const std::vector<ChanceChart>& charts) {
  std::vector<const ChanceChart*> drawn;
  for (const auto& chart : charts)
    if (!chart.chances.empty() && chart.chances.size() == chart.labels.size()) drawn.push_back(&chart);
  PlotLayout layout;
  layout.width = kWidth;
  // The picture keeps at least one band's height even when no chart is drawn.
  layout.height = kTitleHeight + kChartHeight * static_cast<int>(std::max<std::size_t>(drawn.size(), 1));
  layout.marks.push_back(
      PlotBox{0, 0, static_cast<double>(layout.width), static_cast<double>(layout.height), PlotColour{1, 1, 1}});
  layout.marks.push_back(PlotText{kWidth / 2.0, 32, title, 20, true, PlotColour{0, 0, 0}});
  for (std::size_t i = 0; i < drawn.size(); ++i)
    LayOutChart(*drawn[i], kTitleHeight + kChartHeight * static_cast<double>(i), layout.marks);
  return layout;
}
