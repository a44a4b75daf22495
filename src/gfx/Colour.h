#pragma once

#include <cstdint>

// A colour as it is named: straight (not premultiplied) red, green, blue and opacity, each 0..255.
struct Colour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t alpha = 255;
  friend bool operator==(const Colour&, const Colour&) = default;
};
