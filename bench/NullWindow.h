#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/Window.h"

// A window that accepts every picture without copying it, so that a benchmark measures the
// program's own drawing and not a backend's.
class NullWindow : public platform::Window {
public:
  NullWindow(std::string name, int left, int top, int width, int height)
      : name_(std::move(name)), left_(left), top_(top), width_(width), height_(height) {}

  const std::string& Name() const override { return name_; }
  bool Present(const platform::SurfaceView&) override { return true; }
  int Left() const override { return left_; }
  int Top() const override { return top_; }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Move(int, int) override {}
  void Minimize() override {}
  void Destroy() override {}
  void SetControlVisible(std::string_view, bool) override {}
  void BeginTitleDrag() override {}

private:
  std::string name_;
  int left_, top_, width_, height_;
};
