/*
 * Checks the PNG codec's conversions between straight-alpha PNG data and premultiplied 32-bit
 * pixel buffers. EncodePng takes a SurfaceView; DecodePng and ReadPngFile return a PixelImage that
 * the tests expect to be empty after bad input or a missing file; WritePngFile reports success as
 * a bool. Round trips are compared with WithinOne, which lets a colour channel drift by one but
 * demands exact pixels when alpha is 0 or 255. Fixture files cover formats the encoder does not
 * write, along with truncated data.
 */
#include "platform/PngCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "GfxTestSupport.h"
#include "shared/Utf8Path.h"

namespace {

using gfxtest::Pixel;
using gfxtest::ReadPixel;
using platform::PixelImage;

// PETSIM_TEST_DIR is UTF-8 text, so it goes through PathFromUtf8 before joining the path.
std::filesystem::path Fixture(const char* name) { return PathFromUtf8(PETSIM_TEST_DIR) / "gfx" / "pictures" / name; }

// Pixels that a PNG keeps straight and memory keeps premultiplied: the round trip divides by the
// alpha and multiplies again, which may move a channel by one.
const std::vector<std::uint32_t> kMixedPixels = {
    0xFF000000, 0xFFFFFFFF, 0xFF123456, 0xFFFF0000,  // opaque
    0x80800000, 0x80004000, 0x40202020, 0x7F7F3F1F,  // half transparent
    0xFE7F3F1F, 0x01010000, 0x02000102, 0x4D1E2D3C,  // nearly opaque, nearly clear
    0x00000000, 0x00000000, 0x10101010, 0xC81A344E,
};

PixelImage MixedPicture() {
  // Transparent(4, 4) sets the size; the sixteen values then replace its pixels one for one.
  PixelImage picture = PixelImage::Transparent(4, 4);
  picture.pixels = kMixedPixels;
  return picture;
}

::testing::AssertionResult WithinOne(const PixelImage& actual, const PixelImage& expected) {
  if (actual.width != expected.width || actual.height != expected.height)
    return ::testing::AssertionFailure() << "size " << actual.width << "x" << actual.height;
  for (int y = 0; y < expected.height; ++y) {
    for (int x = 0; x < expected.width; ++x) {
      const Pixel got = ReadPixel(actual.View(), x, y), want = ReadPixel(expected.View(), x, y);
      // Alpha must match exactly; only the colour channels may differ by one.
      const bool close = got.a == want.a && std::abs(got.r - want.r) <= 1 && std::abs(got.g - want.g) <= 1 &&
                         std::abs(got.b - want.b) <= 1;
      // A clear pixel stays clear in all four channels; an opaque one keeps its colour exactly.
      const bool exact = want.a == 0 || want.a == 255;
      if (!close || (exact && !(got == want)))
        return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << got << ", not " << want;
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(PngCodec, EncodeThenDecodeKeepsEveryPixelWithinOne) {
  const PixelImage picture = MixedPicture();
  const std::vector<std::uint8_t> png = platform::EncodePng(picture.View());
  ASSERT_FALSE(png.empty());
  EXPECT_TRUE(WithinOne(platform::DecodePng(png), picture));
}

// A view into a wider picture (a stride longer than its rows) encodes only what it shows.
TEST(PngCodec, EncodesTheRowsOfAViewOnly) {
  const PixelImage wide = MixedPicture();
  // The view starts at column 2 of the first row, is 2 pixels wide and 3 rows high, and steps by
  // the full picture's 16-byte rows. Its second row is therefore pixels 6 and 7 of the picture.
  const platform::SurfaceView rightHalf{reinterpret_cast<const std::uint8_t*>(wide.pixels.data() + 2), 2, 3,
                                        wide.width * 4};
  PixelImage expected = PixelImage::Transparent(2, 3);
  // Copies the same pixels into a tightly packed 2x3 image, the expected decode.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 2; ++x) expected.pixels[y * 2 + x] = wide.pixels[y * 4 + 2 + x];
  EXPECT_TRUE(WithinOne(platform::DecodePng(platform::EncodePng(rightHalf)), expected));
  // A view with no pixels encodes to no bytes at all.
  EXPECT_TRUE(platform::EncodePng(platform::SurfaceView{}).empty());
}

// PNG files made elsewhere: straight alpha becomes premultiplied (rounded), and pictures without
// alpha come out opaque.
TEST(PngCodec, DecodesFilesOfOtherFormatsPremultiplied) {
  const struct {
    const char* file;
    int width, height;
    std::vector<std::uint32_t> pixels;
  } cases[] = {
      {"straight-alpha.png", 2, 2, {0x80800000, 0xFF00FF00, 0x00000000, 0x4D1E2D3C}},
      {"grey-without-alpha.png", 2, 1, {0xFF000000, 0xFFC8C8C8}},
      {"palette.png", 2, 1, {0xFF0000FF, 0xFFFF0000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // The file functions take paths as UTF-8 strings.
    const PixelImage decoded = platform::ReadPngFile(Utf8FromPath(Fixture(c.file)));
    // Comparison is exact rather than WithinOne, since these values come from a single decode with
    // no round trip.
    EXPECT_EQ(decoded, (PixelImage{c.width, c.height, c.pixels}));
  }
}

TEST(PngCodec, BrokenBytesDecodeToAnEmptyPicture) {
  const std::vector<std::uint8_t> good = platform::EncodePng(MixedPicture().View());
  const std::string text = "not a picture at all";
  // The cases stop at different points: no signature, a signature alone, and data cut short. Each
  // must decode to an empty picture rather than a partial one.
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"no bytes", {}},
      {"text", {text.begin(), text.end()}},
      {"signature only", {good.begin(), good.begin() + 8}},
      {"cut in half", {good.begin(), good.begin() + good.size() / 2}},
      {"header only (file)", gfxtest::ReadFileBytes(Fixture("header-only.png"))},
      {"cut in half (file)", gfxtest::ReadFileBytes(Fixture("cut-in-half.png"))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(platform::DecodePng(c.bytes).Empty());
  }
}

TEST(PngCodec, FilesRoundTripThroughAChinesePath) {
  gfxtest::ScratchFolder folder;
  // Non-ASCII folder and file names check that UTF-8 paths survive the conversion to the
  // platform's file calls.
  const std::filesystem::path dataFolder = folder.path() / PathFromUtf8("召唤兽");
  std::filesystem::create_directories(dataFolder);
  const std::string path = Utf8FromPath(dataFolder / PathFromUtf8("截图.png"));
  const PixelImage picture = MixedPicture();
  ASSERT_TRUE(platform::WritePngFile(picture.View(), path));
  EXPECT_TRUE(std::filesystem::exists(dataFolder / PathFromUtf8("截图.png")));
  EXPECT_TRUE(WithinOne(platform::ReadPngFile(path), picture));

  // A missing file reads as an empty picture. WritePngFile creates no missing folder and refuses
  // an empty view, returning false for both.
  EXPECT_TRUE(platform::ReadPngFile(Utf8FromPath(dataFolder / "missing.png")).Empty());
  EXPECT_FALSE(platform::WritePngFile(picture.View(), Utf8FromPath(folder.path() / "no-such-folder" / "x.png")));
  EXPECT_FALSE(platform::WritePngFile(platform::SurfaceView{}, Utf8FromPath(dataFolder / "empty.png")));
}

}  // namespace
