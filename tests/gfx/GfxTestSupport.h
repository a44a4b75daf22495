#pragma once

// Helpers shared by the graphics and main-window tests: PNG fixtures, pixel reads, a scratch
// folder, and a window that keeps what is presented to it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gfx/ImageObject.h"
#include "gfx/LayeredCanvas.h"
#include "platform/PixelImage.h"
#include "platform/PngCodec.h"
#include "platform/SurfaceView.h"
#include "platform/Window.h"
#include "shared/Rect.h"
#include "shared/Utf8Path.h"

namespace gfxtest {

// A premultiplied ARGB pixel (a native-endian 32-bit word in a SurfaceView).
struct Pixel {
  std::uint8_t a = 0, r = 0, g = 0, b = 0;
  friend bool operator==(const Pixel&, const Pixel&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Pixel& p) {
  return out << "argb(" << int(p.a) << "," << int(p.r) << "," << int(p.g) << "," << int(p.b) << ")";
}

inline constexpr Pixel kTransparent{0, 0, 0, 0};

inline Pixel ReadPixel(const platform::SurfaceView& picture, int x, int y) {
  const std::uint32_t word = picture.Pixel(x, y);
  return Pixel{static_cast<std::uint8_t>(word >> 24), static_cast<std::uint8_t>(word >> 16),
               static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word)};
}

// A picture of one colour (straight, not premultiplied, components 0..255).
inline platform::PixelImage MakeSolidPicture(int width, int height, int r, int g, int b, int a = 255) {
  platform::PixelImage picture = platform::PixelImage::Transparent(width, height);
  const auto premultiplied = [a](int c) { return static_cast<std::uint32_t>((c * a + 127) / 255); };
  const std::uint32_t word =
      (static_cast<std::uint32_t>(a) << 24) | (premultiplied(r) << 16) | (premultiplied(g) << 8) | premultiplied(b);
  std::fill(picture.pixels.begin(), picture.pixels.end(), word);
  return picture;
}

inline void WriteSolidPng(const std::filesystem::path& path, int width, int height, int r, int g, int b, int a = 255) {
  std::filesystem::create_directories(path.parent_path());
  ASSERT_TRUE(platform::WritePngFile(MakeSolidPicture(width, height, r, g, b, a).View(), Utf8FromPath(path)))
      << Utf8FromPath(path);
}

// The pixels of a decoded picture, drawn at its own size onto a canvas of that size; empty for an
// empty object.
inline platform::PixelImage PicturePixels(const ImageObject& image) {
  LayeredCanvas canvas;
  canvas.Bind(nullptr, image.Width(), image.Height());
  canvas.DrawImage(image, Rect{0, 0, image.Width(), image.Height()});
  return platform::PixelImage::CopyOf(canvas.View());
}

inline std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Wraps raw bytes as a stored blob: 32-bit 1, 32-bit count, the bytes.
inline std::vector<std::uint8_t> MakeBlob(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::uint8_t> blob(8 + bytes.size());
  const std::uint32_t tag = 1, count = static_cast<std::uint32_t>(bytes.size());
  std::memcpy(blob.data(), &tag, 4);
  std::memcpy(blob.data() + 4, &count, 4);
  std::copy(bytes.begin(), bytes.end(), blob.begin() + 8);
  return blob;
}

inline std::vector<std::uint8_t> SolidPngBlob(int width, int height, int r, int g, int b, int a = 255) {
  return MakeBlob(platform::EncodePng(MakeSolidPicture(width, height, r, g, b, a).View()));
}

// A fresh folder under the system's temporary directory, removed at the end of the test.
class ScratchFolder {
public:
  ScratchFolder() {
    // A name nobody else has: create_directory fails on one that exists, and then another is tried.
    std::random_device random;
    for (;;) {
      path_ = std::filesystem::temp_directory_path() / ("petsim-gfx-" + std::to_string(random()));
      if (std::filesystem::create_directory(path_)) break;
    }
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

private:
  std::filesystem::path path_;
};

// Makes `folder` the working directory until destroyed, then returns to the one before, so that
// later tests in the same process do not find themselves in a removed folder.
class ScopedWorkingDirectory {
public:
  explicit ScopedWorkingDirectory(const std::filesystem::path& folder) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~ScopedWorkingDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
  }
  ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
  ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

private:
  std::filesystem::path previous_;
};

// A window that keeps a copy of the last picture presented to it.
class FakeWindow : public platform::Window {
public:
  explicit FakeWindow(std::string name = "main", int left = 0, int top = 0)
      : name_(std::move(name)), left_(left), top_(top) {}

  const std::string& Name() const override { return name_; }
  bool Present(const platform::SurfaceView& picture) override {
    ++presents;
    if (!accept) return false;
    last_ = platform::PixelImage::CopyOf(picture);
    return true;
  }
  int Left() const override { return left_; }
  int Top() const override { return top_; }
  int Width() const override { return last_.width; }
  int Height() const override { return last_.height; }
  void Move(int left, int top) override {
    left_ = left;
    top_ = top;
  }
  void Minimize() override {}
  void Destroy() override {}
  void SetControlVisible(std::string_view, bool) override {}
  void BeginTitleDrag() override {}

  // The copy of the last accepted picture; empty before the first.
  platform::SurfaceView Presented() const { return last_.View(); }

  int presents = 0;
  bool accept = true;

private:
  std::string name_;
  int left_;
  int top_;
  platform::PixelImage last_;
};

}  // namespace gfxtest
