// Which format a picture is, whether it can be shown, and the shown region made upright.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>

#include "runtime/picture/formats.h"

namespace vistrel::picture {
namespace detail {

// Walks the first directory entry by entry and stops at the orientation tag. A bad byte-order
// mark, a misplaced directory, a missing tag or a value outside 1 to 8 gives 1, which leaves the
// picture as stored.
int ExifOrientation(ByteView tiff) {
  constexpr std::size_t kEntrySize = 12;
  constexpr std::uint32_t kOrientationTag = 0x0112;
  if (tiff.size() < 8 || (tiff[0] != tiff[1]) || (tiff[0] != 'I' && tiff[0] != 'M')) {
    return 1;
  }
  const bool little = tiff[0] == 'I';
  const auto read = [&](std::size_t at, std::size_t bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < bytes; ++i) {
      // After an 'M' mark the bytes 01 12 are shifted by 8 and 0, giving 0x0112; after an 'I' mark
      // the same number is stored as 12 01.
      value |= std::uint32_t{tiff[at + i]} << (8 * (little ? i : bytes - 1 - i));
    }
    return value;
  };
  const std::size_t directory = read(4, 4);
  // Subtracting from the size, which is at least 8 here, cannot wrap, whereas directory + 2 could
  // where size_t has 32 bits.
  if (directory > tiff.size() - 2) {
    return 1;
  }
  const std::size_t entries = read(directory, 2);
  for (std::size_t i = 0; i < entries; ++i) {
    const std::size_t at = directory + 2 + i * kEntrySize;
    if (at > tiff.size() - kEntrySize) {
      break;
    }
    if (read(at, 2) == kOrientationTag) {
      // A two-byte value fills the start of the entry's four-byte value field in either byte
      // order, hence two bytes at offset 8.
      const std::uint32_t value = read(at + 8, 2);
      return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
    }
  }
  return 1;
}

std::string OverBudget(std::size_t bytes) {
  // Rounds up, so that one byte over 256 MiB is told as 257 MiB rather than as the limit itself.
  return "needs " + std::to_string((bytes + (std::size_t{1} << 20) - 1) >> 20) +
         " MiB, more than the " + std::to_string(kBudget >> 20) + " MiB a picture may use";
}

}  // namespace detail

namespace {

using detail::Region;

constexpr std::array<std::uint8_t, 3> kJpegSignature{0xFF, 0xD8, 0xFF};
constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::array<std::uint8_t, 4> kGifSignature{'G', 'I', 'F', '8'};
constexpr std::array<std::uint8_t, 2> kBmpSignature{'B', 'M'};

template <std::size_t N>
bool StartsWith(ByteView bytes, const std::array<std::uint8_t, N>& signature) {
  return bytes.size() >= N && std::equal(signature.begin(), signature.end(), bytes.begin());
}

Decoded Failed(std::string why) { return {{}, std::move(why)}; }

// The caller must have checked that at + count lies within the bytes; count is at most 4, the
// width of the result.
std::uint32_t LittleEndian(ByteView bytes, std::size_t at, std::size_t count) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    value |= std::uint32_t{bytes[at + i]} << (8 * i);
  }
  return value;
}

// GIF and BMP state their size in fixed places, read here rather than by the platform's reader,
// which may allocate the whole picture before it tells its size (WIC under Wine does).
std::optional<Size> GifSize(ByteView bytes) {
  constexpr std::size_t kScreen = 6;  // the logical screen's width and height
  if (bytes.size() < kScreen + 4) {
    return std::nullopt;
  }
  return Size{static_cast<int>(LittleEndian(bytes, kScreen, 2)),
              static_cast<int>(LittleEndian(bytes, kScreen + 2, 2))};
}

std::optional<Size> BmpSize(ByteView bytes) {
  constexpr std::size_t kInfo = 14;  // the info header, after the file header
  constexpr std::uint32_t kCoreHeader = 12;
  constexpr std::uint32_t kInfoHeader = 40;
  if (bytes.size() < kInfo + 4) {
    return std::nullopt;
  }
  const std::uint32_t infoSize = LittleEndian(bytes, kInfo, 4);
  if (infoSize == kCoreHeader && bytes.size() >= kInfo + 8) {
    return Size{static_cast<int>(LittleEndian(bytes, kInfo + 4, 2)),
                static_cast<int>(LittleEndian(bytes, kInfo + 6, 2))};
  }
  // Longer info headers keep width and height in the same places, so they pass. A core header cut
  // short ends here too, since 12 is below 40.
  if (infoSize < kInfoHeader || bytes.size() < kInfo + 12) {
    return std::nullopt;
  }
  const auto width = static_cast<std::int32_t>(LittleEndian(bytes, kInfo + 4, 4));
  const auto height = static_cast<std::int32_t>(LittleEndian(bytes, kInfo + 8, 4));
  // A negative height is a bitmap stored top row first.
  if (width <= 0 || height == 0 || height == std::numeric_limits<std::int32_t>::min()) {
    return std::nullopt;
  }
  // The negation cannot overflow, because the one value without a positive counterpart was refused
  // above; -480 becomes 480.
  return Size{width, height < 0 ? -height : height};
}

// Orientations 5 to 8 turn the picture a quarter, so that its rows become columns.
bool Turned(int orientation) { return orientation >= 5; }

// Which sides of the stored picture the upright one's left and top edges come from.
bool FromRight(int o) { return o == 2 || o == 3 || o == 7 || o == 8; }
bool FromBottom(int o) { return o == 3 || o == 4 || o == 6 || o == 7; }

// Where the stored picture holds the top-left `shown` of the upright one.
Region StoredRegion(const Header& header, Size shown) {
  // `shown` is in upright terms, so a quarter turn swaps its sides first. With 4000 × 3000 stored,
  // orientation 6 and 600 × 800 shown, this gives 800 columns and 600 rows at left 0, top 3000 -
  // 600 = 2400.
  const int o = header.orientation;
  const int columns = Turned(o) ? shown.height : shown.width;
  const int rows = Turned(o) ? shown.width : shown.height;
  return {FromRight(o) ? header.size.width - columns : 0,
          FromBottom(o) ? header.size.height - rows : 0, columns, rows};
}

// The stored region turned and mirrored as its orientation says.
Image Upright(Image stored, int o) {
  if (o == 1) {
    return stored;
  }
  const int w = stored.size.width;
  const int h = stored.size.height;
  Image upright{Turned(o) ? Size{h, w} : Size{w, h}, {}};
  upright.pixels.resize(stored.pixels.size());
  std::size_t at = 0;
  for (int y = 0; y < upright.size.height; ++y) {
    for (int x = 0; x < upright.size.width; ++x) {
      // Finds the stored pixel for each upright one, which are written in row order. With 3 × 2
      // stored and orientation 6, upright (0, 0) has sx 0 and sy 0, counted from the bottom as row
      // 1, so it takes index 1 * 3 + 0 = 3.
      const int sx = Turned(o) ? y : x;
      const int sy = Turned(o) ? x : y;
      upright.pixels[at++] =
          stored.pixels[static_cast<std::size_t>(FromBottom(o) ? h - 1 - sy : sy) *
                            static_cast<std::size_t>(w) +
                        static_cast<std::size_t>(FromRight(o) ? w - 1 - sx : sx)];
    }
  }
  return upright;
}

// The platform decodes the whole picture; it and the decoder's own copy must fit the budget.
Decoded DecodeOnPlatform(ByteView bytes, Region region, const PlatformDecoder& platform,
                         Size size) {
  // Two copies at 4 bytes a pixel: 4000 × 3000 needs 96,000,000 bytes. The whole picture counts
  // however small the region, and the check comes before the platform allocates anything.
  const std::size_t whole = std::size_t{2} * sizeof(std::uint32_t) *
                            static_cast<std::size_t>(size.width) *
                            static_cast<std::size_t>(size.height);
  if (whole > kBudget) {
    return Failed(detail::OverBudget(whole));
  }
  if (!platform.decode) {
    return Failed("not a picture this program can read");
  }
  Image image = platform.decode(bytes);
  if (image.IsNull()) {
    return Failed("the picture's data is damaged");
  }
  // The platform's image may be smaller than the header said, so the cut is limited to what was
  // decoded. It starts at the top left without using the region's offset, as ReadHeader sets no
  // orientation for the formats that come here.
  const int columns = std::min(region.width, image.size.width);
  const int rows = std::min(region.height, image.size.height);
  if (columns == image.size.width && rows == image.size.height) {
    return {std::move(image), {}};
  }
  Image part{{columns, rows}, {}};
  part.pixels.resize(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
  for (std::size_t y = 0; y < static_cast<std::size_t>(rows); ++y) {
    // Source rows are a full picture width apart and the part's rows only `columns` apart, so each
    // row is copied on its own.
    std::memcpy(part.pixels.data() + y * static_cast<std::size_t>(columns),
                image.pixels.data() + y * static_cast<std::size_t>(image.size.width),
                static_cast<std::size_t>(columns) * sizeof(std::uint32_t));
  }
  return {std::move(part), {}};
}

}  // namespace

bool Opaque(std::span<const std::uint32_t> pixels) {
  // Without a branch per pixel, so that it runs as fast as memory does.
  std::uint32_t all = ~0U;
  // A bit survives only if it is set in every pixel, so the top byte, the alpha, stays 0xFF only
  // when all alphas are 0xFF; a single 0x80 leaves 0x80. No pixels at all count as opaque.
  for (const std::uint32_t pixel : pixels) {
    all &= pixel;
  }
  return all >> 24 == 0xFFU;
}

std::optional<Header> ReadHeader(ByteView bytes, const PlatformDecoder& platform) {
  if (StartsWith(bytes, kJpegSignature)) {
    return detail::ReadJpegHeader(bytes);
  }
  if (StartsWith(bytes, kPngSignature)) {
    return detail::ReadPngHeader(bytes);
  }
  const Format format = StartsWith(bytes, kGifSignature)   ? Format::kGif
                        : StartsWith(bytes, kBmpSignature) ? Format::kBmp
                                                           : Format::kOther;
  // The platform is asked only about formats not recognised here. A GIF or BMP whose own size
  // cannot be read is refused, not passed on to it.
  const std::optional<Size> size = format == Format::kGif   ? GifSize(bytes)
                                   : format == Format::kBmp ? BmpSize(bytes)
                                   : platform.readSize      ? platform.readSize(bytes)
                                                            : std::nullopt;
  if (!size || size->width <= 0 || size->height <= 0) {
    return std::nullopt;
  }
  Header header;
  header.format = format;
  header.size = *size;
  return header;
}

Decoded Decode(ByteView bytes, Size shown, const PlatformDecoder& platform) {
  // Covers the header, the decoding and the turning alike, so running out of memory at any step
  // becomes a failed result instead of an exception.
  try {
    const std::optional<Header> header = ReadHeader(bytes, platform);
    if (!header) {
      return Failed("not a picture this program can read");
    }
    const Size size = header->size;
    // Multiplied in 64 bits, since 70000 × 70000 is 4,900,000,000 and would overflow an int. The
    // signs are tested first because a negative side would turn huge in the cast.
    if (size.width <= 0 || size.height <= 0 ||
        static_cast<std::uint64_t>(size.width) * static_cast<std::uint64_t>(size.height) >
            kMaxPixels) {
      return Failed("its " + std::to_string(size.width) + " × " + std::to_string(size.height) +
                    " pixels are more than a picture may have");
    }
    // The clamp must use the upright sides, as `shown` does. For 800 × 600 stored with orientation
    // 6 the limits are 600 × 800, so asking for 1000 × 100 gives 600 × 100; a negative side
    // becomes 0.
    const Size upright = Turned(header->orientation) ? Size{size.height, size.width} : size;
    const Size part{std::clamp(shown.width, 0, upright.width),
                    std::clamp(shown.height, 0, upright.height)};
    if (part.width == 0 || part.height == 0) {
      return Failed("nothing of it is shown");
    }
    const Region region = StoredRegion(*header, part);
    Decoded stored = header->format == Format::kJpeg ? detail::DecodeJpeg(bytes, region)
                     : header->format == Format::kPng
                         ? detail::DecodePng(bytes, region)
                         : DecodeOnPlatform(bytes, region, platform, size);
    // A failed decode goes back as it is, with its reason, and never reaches Upright.
    if (stored.image.IsNull()) {
      return stored;
    }
    return {Upright(std::move(stored.image), header->orientation), {}};
  } catch (const std::bad_alloc&) {
    return Failed("out of memory");
  }
}

}  // namespace vistrel::picture
