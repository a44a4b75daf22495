#include "gfx/ImageObject.h"

#include <cstring>
#include <optional>
#include <span>
#include <utility>

#include "gfx/PictureLibrary.h"

namespace {

std::uint32_t BigEndian32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The size a PNG declares in its header (the IHDR chunk that must come first), read before
// decoding so that a huge picture costs nothing. Nothing when the bytes do not start like a PNG.
struct PngSize {
  std::uint32_t width;
  std::uint32_t height;
};
std::optional<PngSize> ReadPngSize(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 ||
      std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
    return std::nullopt;
  }
  return PngSize{BigEndian32(bytes.data() + 16), BigEndian32(bytes.data() + 20)};
}

}  // namespace

ImageObject::ImageObject() : token_(picture_library::Start()) {}

ImageObject::~ImageObject() {
  Dispose();
  picture_library::Stop(token_);
}

ImageObject::ImageObject(ImageObject&& other) noexcept
    : token_(picture_library::Start()),
      picture_(std::move(other.picture_)),
      fileBytes_(std::move(other.fileBytes_)),
      decodes_(other.decodes_) {
  other.fileBytes_.clear();
}

ImageObject& ImageObject::operator=(ImageObject&& other) noexcept {
  if (this != &other) {
    Dispose();
    picture_ = std::move(other.picture_);
    fileBytes_ = std::move(other.fileBytes_);
    other.fileBytes_.clear();
    decodes_ = other.decodes_;
  }
  return *this;
}

bool ImageObject::Decode(const std::vector<std::uint8_t>& bytes) {
  const std::optional<PngSize> size = ReadPngSize(bytes);
  if (!size || size->width > kMaxSide || size->height > kMaxSide) return false;
  ++decodes_;
  picture_ = picture_library::DecodePicture(bytes);
  return picture_ != nullptr;
}

bool ImageObject::LoadFromBytes(ByteConstant blob) {
  Dispose();
  const auto payload = ByteConstantPayload(blob);
  if (payload.empty()) return false;
  return Decode(std::vector<std::uint8_t>(payload.begin(), payload.end()));
}

bool ImageObject::LoadFromFile(const std::string& utf8Path) {
  auto content = picture_library::ReadPictureFile(utf8Path);
  if (!content || content->empty()) {
    Dispose();
    return false;
  }
  // Same bytes, same picture, or the same failure: comparing the content (not the file's times)
  // keeps a file that was replaced a moment ago from showing its old picture, and a damaged file
  // is not decoded again at every redraw.
  if (*content == fileBytes_) return picture_ != nullptr;
  Dispose();
  const bool decoded = Decode(*content);
  fileBytes_ = std::move(*content);
  return decoded;
}

void ImageObject::Dispose() {
  picture_.reset();
  fileBytes_.clear();
  fileBytes_.shrink_to_fit();
}

std::int32_t ImageObject::Width() const { return picture_ != nullptr ? picture_library::PictureWidth(*picture_) : 0; }

std::int32_t ImageObject::Height() const { return picture_ != nullptr ? picture_library::PictureHeight(*picture_) : 0; }
