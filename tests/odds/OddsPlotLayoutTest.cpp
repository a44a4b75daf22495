#include "odds/OddsPlotLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

namespace {

std::vector<PlotBox> Bars(const PlotLayout& layout) {
  std::vector<PlotBox> bars;
  for (std::size_t i = 1; i < layout.marks.size(); ++i)  // the first mark is the background
    if (const auto* box = std::get_if<PlotBox>(&layout.marks[i])) bars.push_back(*box);
  return bars;
}

std::vector<std::string> Texts(const PlotLayout& layout) {
  std::vector<std::string> texts;
  for (const PlotMark& mark : layout.marks)
    if (const auto* text = std::get_if<PlotText>(&mark)) texts.push_back(text->text);
  return texts;
}

bool Has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Charts stack 300 pixels apart under a 50-pixel title; one whose labels and chances do not pair
// up is left out, and the picture keeps one chart's height when none is left.
TEST(OddsPlotLayout, StacksTheChartsThatPairUpUnderTheTitle) {
  const ChanceChart counts{"Skill count", {"1", "2", "3"}, {0.2, 0.5, 0.3}};
  const ChanceChart unpaired{"Broken", {"1"}, {0.5, 0.5}};
  const ChanceChart skills{"Each skill", {"19", "20"}, {0.04, 0.01}};
  const PlotLayout layout = LayOutOddsPlot("Wash", {counts, unpaired, skills});
  EXPECT_EQ(layout.width, 900);
  EXPECT_EQ(layout.height, 650);
  const auto* background = std::get_if<PlotBox>(&layout.marks.front());
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->width, 900);
  EXPECT_EQ(background->height, 650);
  const auto texts = Texts(layout);
  EXPECT_TRUE(Has(texts, "Wash") && Has(texts, "Skill count") && Has(texts, "Each skill"));
  EXPECT_FALSE(Has(texts, "Broken"));
  const auto bars = Bars(layout);
  ASSERT_EQ(bars.size(), 5u);
  EXPECT_LT(bars[0].top + bars[0].height, 350);  // the first chart's bars end above the second chart
  EXPECT_GT(bars[3].top, 350);

  const PlotLayout empty = LayOutOddsPlot("Nothing", {unpaired});
  EXPECT_EQ(empty.height, 350);
  EXPECT_TRUE(Bars(empty).empty());
}

// Bars stand side by side on one baseline, their heights in proportion to the chances, none above
// the plot area, and each is labelled with its name and its chance in percent.
TEST(OddsPlotLayout, BarsAreInProportionInsideThePlot) {
  const struct {
    std::vector<double> chances;
  } cases[] = {{{0.2, 0.5, 0.3}}, {{0.01, 0.04}}, {{1.0, 0.0}}, {{0.0, 0.0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.chances));
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < c.chances.size(); ++i) labels.push_back(std::to_string(i + 1));
    const PlotLayout layout = LayOutOddsPlot("t", {ChanceChart{"c", labels, c.chances}});
    const auto bars = Bars(layout);
    ASSERT_EQ(bars.size(), c.chances.size());
    const double base = bars[0].top + bars[0].height;
    for (std::size_t i = 0; i < bars.size(); ++i) {
      EXPECT_NEAR(bars[i].top + bars[i].height, base, 1e-9);
      EXPECT_GE(bars[i].top, 90);  // inside the plot area, under the chart's title
      EXPECT_NEAR(bars[i].height * c.chances[0], bars[0].height * c.chances[i], 1e-6);
      if (i > 0) {
        EXPECT_GT(bars[i].left, bars[i - 1].left + bars[i - 1].width);
      }
    }
    const auto texts = Texts(layout);
    for (std::size_t i = 0; i < c.chances.size(); ++i) {
      EXPECT_TRUE(Has(texts, labels[i]));
      char figure[16];
      std::snprintf(figure, sizeof figure, "%.1f", c.chances[i] * 100);
      EXPECT_TRUE(Has(texts, figure)) << figure;
    }
  }
}

}  // namespace
