// The picture layer on its own: headers, the shown region, orientation, the budget and the
// snapshot's encoding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "runtime/picture/picture.h"
#include "tests/samples/samples.h"

namespace vistrel::picture {
namespace {

using namespace vistrel::samples;

// The box most tests here pass to Decode. What comes back takes the smaller of picture and box in
// each direction: a 1500x1200 picture gives 460x878, a 2000x300 one gives 460x300, and a 100x80
// one comes back whole.
constexpr Size kShown{460, 878};
// The photos' grain is finer than JPEG's colour sampling; a wrong region differs by tens.
constexpr double kJpegTolerance = 6;

// Mean absolute difference per channel over the top-left `area` of both.
double Difference(const Image& a, const Image& b, Size area) {
  // A 460x878 area that differs by 255 in every channel sums to 411,957,600. The wide type leaves
  // room for areas of more than two million pixels, where an int could overflow.
  long long total = 0;
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      // Each image is indexed with its own width, so a cropped picture can be compared with the
      // larger original. Nothing is bounds-checked: `area` must fit inside both images, which is
      // why callers assert the decoded size first.
      const std::uint32_t p =
          a.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(a.size.width) +
                   static_cast<std::size_t>(x)];
      const std::uint32_t q =
          b.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(b.size.width) +
                   static_cast<std::size_t>(x)];
      for (const int shift : {0, 8, 16, 24}) {
        // The channels become int before the subtraction, since the difference of two unsigned
        // values would wrap instead of going negative.
        total += std::abs(static_cast<int>((p >> shift) & 0xFFU) -
                          static_cast<int>((q >> shift) & 0xFFU));
      }
    }
  }
  // Four channels per pixel, so one channel off by 8 everywhere gives 2. The area must not be
  // empty, or this divides zero by zero.
  return static_cast<double>(total) / (4.0 * area.width * area.height);
}

// A platform that knows no format of its own, and counts what it is asked to decode.
struct CountingPlatform {
  int decodes = 0;
  // Both answers are empty, so a test that passes this decoder and still gets a picture did not
  // get it from here.
  PlatformDecoder decoder{[](ByteView) { return std::optional<Size>(); },
                          [this](ByteView) {
                            ++decodes;
                            return Image();
                          }};
};

struct HeaderCase {
  const char* title;
  // A function rather than the bytes themselves, so each picture is built in the test body and not
  // while the suite is being registered.
  std::function<Bytes()> make;
  Format format;
  // The size as stored, before any turning: the 40x30 JPEG with orientation 6 is expected as
  // 40x30, not 30x40.
  Size size;
  int orientation;
  bool progressive;
};

class HeaderOf : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderOf, GivesFormatSizeAndOrientation) {
  const HeaderCase& c = GetParam();
  const Bytes bytes = c.make();
  const std::optional<Header> header = ReadHeader(bytes, CountingPlatform().decoder);
  // The assertion ends the test here, so the lines below never dereference an empty optional.
  ASSERT_TRUE(header.has_value());
  EXPECT_EQ(header->format, c.format);
  EXPECT_EQ(header->size, c.size);
  EXPECT_EQ(header->orientation, c.orientation);
  EXPECT_EQ(header->progressive, c.progressive);
}

// The titles become test names, so they must be unique within the suite and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Picture, HeaderOf,
    ::testing::Values(HeaderCase{"BaselineJpeg",
                                 [] {
                                   return Jpeg(Photo({300, 200}));
                                 },
                                 Format::kJpeg,
                                 {300, 200},
                                 1,
                                 false},
                      HeaderCase{"ProgressiveJpeg",
                                 [] {
                                   return Jpeg(Photo({64, 90}), {.progressive = true});
                                 },
                                 Format::kJpeg,
                                 {64, 90},
                                 1,
                                 true},
                      HeaderCase{"RotatedJpeg",
                                 [] {
                                   return Jpeg(Photo({40, 30}), {.orientation = 6});
                                 },
                                 Format::kJpeg,
                                 {40, 30},
                                 6,
                                 false},
                      HeaderCase{"Png",
                                 [] {
                                   return Png(Photo({70, 20}), {.alpha = true});
                                 },
                                 Format::kPng,
                                 {70, 20},
                                 1,
                                 false},
                      HeaderCase{
                          "RotatedInterlacedPng",
                          [] {
                            return Png(Photo({33, 17}), {.interlaced = true, .orientation = 8});
                          },
                          Format::kPng,
                          {33, 17},
                          8,
                          false},
                      HeaderCase{"Gif",
                                 [] {
                                   return Gif({37, 12});
                                 },
                                 Format::kGif,
                                 {37, 12},
                                 1,
                                 false},
                      HeaderCase{"Bmp",
                                 [] {
                                   return Bmp(Photo({21, 9}));
                                 },
                                 Format::kBmp,
                                 {21, 9},
                                 1,
                                 false},
                      HeaderCase{"ClaimedHugeJpeg",
                                 [] {
                                   // Reading a header reports even a size that Decode refuses: the
                                   // same claim appears among the Bomb cases.
                                   return JpegClaiming({65000, 65000}, true);
                                 },
                                 Format::kJpeg,
                                 {65000, 65000},
                                 1,
                                 true}),
    [](const auto& test) { return std::string(test.param.title); });

TEST(Header, IsNoneForBytesNoFormatHolds) {
  // In turn: no bytes at all, a JPEG's two-byte start marker with nothing after it, 100 bytes of
  // the letter A, and a PNG whose width is zero. The round brackets in `Bytes(100, 0x41)` matter,
  // as braces would make a two-byte array.
  for (const Bytes& bytes : {Bytes{}, Bytes{0xFF, 0xD8}, Bytes(100, 0x41), PngClaiming({0, 5})}) {
    EXPECT_FALSE(ReadHeader(bytes, CountingPlatform().decoder).has_value());
  }
}

struct RegionCase {
  const char* title;
  Size size;
  std::function<Bytes(const Image&)> encode;
  // Zero for PNG, which is lossless, so there the shown region has to match the photo exactly.
  double tolerance;  // mean difference per channel that the format's loss allows
};

class ShownRegion : public ::testing::TestWithParam<RegionCase> {};

TEST_P(ShownRegion, IsTheTopLeftOfThePictureAtNaturalSize) {
  const RegionCase& c = GetParam();
  const Image photo = Photo(c.size);
  const Decoded decoded = Decode(c.encode(photo), kShown, CountingPlatform().decoder);
  ASSERT_FALSE(decoded.image.IsNull()) << decoded.failure;
  const Size expected{std::min(c.size.width, kShown.width), std::min(c.size.height, kShown.height)};
  ASSERT_EQ(decoded.image.size, expected);
  // One element per pixel with no padding between rows. Difference relies on this when it steps by
  // the image's width, so it is asserted before the comparison.
  ASSERT_EQ(decoded.image.pixels.size(),
            static_cast<std::size_t>(expected.width) * static_cast<std::size_t>(expected.height));
  EXPECT_LE(Difference(decoded.image, photo, expected), c.tolerance);
}

// Quality 98 keeps the compression loss small enough for kJpegTolerance; a lower quality would
// need a looser bound, which would tell a wrong region less clearly.
Bytes Baseline(const Image& image) { return Jpeg(image, {.quality = 98}); }
Bytes Progressive(const Image& image) { return Jpeg(image, {.progressive = true, .quality = 98}); }

// The sizes cover a picture larger than the box both ways, one larger in width only, and ones that
// fit inside it and must come back at their own size, not enlarged.
INSTANTIATE_TEST_SUITE_P(
    Picture, ShownRegion,
    ::testing::Values(RegionCase{"LargeBaselineJpeg", {1500, 1200}, Baseline, kJpegTolerance},
                      RegionCase{"LargeProgressiveJpeg", {1500, 1200}, Progressive, kJpegTolerance},
                      RegionCase{"WideShortJpeg", {2000, 300}, Baseline, kJpegTolerance},
                      RegionCase{"SmallJpeg", {100, 80}, Baseline, kJpegTolerance},
                      RegionCase{
                          "LargePng", {1200, 1500}, [](const Image& i) { return Png(i); }, 0},
                      RegionCase{"InterlacedPng",
                                 {700, 1000},
                                 [](const Image& i) { return Png(i, {.interlaced = true}); },
                                 0},
                      RegionCase{"SmallPng", {30, 40}, [](const Image& i) { return Png(i); }, 0}),
    [](const auto& test) { return std::string(test.param.title); });

TEST(Decode, KeepsPngAlphaPremultiplied) {
  const Image photo = TranslucentPhoto({200, 50});
  // Interlaced rows arrive over several passes and plain rows in one, so both ways of building up
  // the picture have to premultiply alike.
  for (const bool interlaced : {false, true}) {
    const Decoded decoded =
        Decode(Png(photo, {.interlaced = interlaced, .alpha = true}), kShown, {});
    ASSERT_EQ(decoded.image.size, photo.size) << decoded.failure;
    // Unpremultiplied and premultiplied again, a channel may be one off.
    EXPECT_LE(Difference(decoded.image, photo, photo.size), 0.5);
    // The first pixel is fully transparent, and premultiplying by an alpha of zero must leave its
    // colour at zero too.
    EXPECT_EQ(decoded.image.pixels.front() >> 24, 0U);
    EXPECT_EQ(decoded.image.pixels.front() & 0xFFFFFFU, 0U);
    // The picture is 200 wide, so index 199 is the last pixel of the first row; it is fully
    // opaque.
    EXPECT_EQ(decoded.image.pixels[199] >> 24, 255U);
  }
}

// Each scan's data below the shown rows is passed over, yet the shown rows are exactly those of
// the whole picture decoded, whatever row the box ends on.
TEST(Decode, ShowsTheRowsOfAProgressivePictureAsAWholeDecodeDoes) {
  const Size size{800, 2400};
  const Image photo = Photo(size);
  const JpegOptions kinds[] = {{.progressive = true},
                               {.progressive = true, .restartRows = 2},
                               {.progressive = true, .gray = true}};
  for (const JpegOptions& options : kinds) {
    const Bytes bytes = Jpeg(photo, options);
    // With the box as large as the picture nothing is cut off, so this decode is the reference for
    // every shorter box below.
    const Decoded whole = Decode(bytes, size, {});
    ASSERT_EQ(whole.image.size, size) << whole.failure;
    // The values 15, 16 and 17 end just before, on and just after a multiple of 16; 433 and 1201
    // are each one past such a multiple, and 2399 leaves out a single row.
    for (const int rows : {1, 15, 16, 17, 100, 433, 1201, 2399}) {
      const Decoded shown = Decode(bytes, {size.width, rows}, {});
      ASSERT_EQ(shown.image.size, (Size{size.width, rows})) << shown.failure;
      // The box keeps the full width, so the shown pixels are exactly the first `rows * 800` of
      // the whole picture and one linear comparison is enough. A narrower box would need comparing
      // row by row. No tolerance is allowed, as both sides come from the same bytes.
      EXPECT_TRUE(std::equal(shown.image.pixels.begin(), shown.image.pixels.end(),
                             whole.image.pixels.begin()))
          << rows << " rows, restarts " << options.restartRows << ", grey " << options.gray;
    }
  }
}

TEST(Decode, ShowsGreyJpegInGrey) {
  const Decoded decoded = Decode(Jpeg(Photo({64, 64}), {.gray = true}), kShown, {});
  ASSERT_EQ(decoded.image.size, (Size{64, 64})) << decoded.failure;
  for (const std::uint32_t pixel : decoded.image.pixels) {
    // A one-component JPEG still decodes to four-channel pixels, which must be opaque.
    ASSERT_EQ(pixel >> 24, 255U);
    ASSERT_EQ((pixel >> 16) & 0xFFU, pixel & 0xFFU);
  }
}

// The EXIF orientation, and whether the picture is a JPEG (else a PNG).
class Orientation : public ::testing::TestWithParam<std::tuple<int, bool>> {};

// The upright picture is taller and wider than the box in turn, so each corner of the stored
// one is the one that must be read.
TEST_P(Orientation, ShowsTheTopLeftOfTheUprightPicture) {
  const auto [orientation, jpeg] = GetParam();
  // Each size exceeds the box in one direction only: 900x500 is shown as 460x500, and 300x1100 as
  // 300x878.
  for (const Size upright : {Size{900, 500}, Size{300, 1100}}) {
    const Image photo = Photo(upright, 3);
    // The photo is the upright picture, and this is how it lies in the file under the given
    // orientation. Under EXIF values 5 to 8 width and height change places, so the 900x500 photo
    // is stored as 500x900.
    const Image stored = StoredFor(photo, orientation);
    const Bytes bytes = jpeg ? Jpeg(stored, {.quality = 98, .orientation = orientation})
                             : Png(stored, {.orientation = orientation});
    const Decoded decoded = Decode(bytes, kShown, {});
    // Taken from the upright size, not the stored one. Cropping the stored picture first and
    // turning it afterwards would give another size or another corner.
    const Size expected{std::min(upright.width, kShown.width),
                        std::min(upright.height, kShown.height)};
    ASSERT_EQ(decoded.image.size, expected) << decoded.failure;
    EXPECT_LE(Difference(decoded.image, photo, expected), jpeg ? kJpegTolerance : 0);
  }
}

// Range leaves out its end, so this gives orientations 1 to 8, each as PNG and as JPEG: 16 tests,
// with names such as Png1 and Jpeg6.
INSTANTIATE_TEST_SUITE_P(Picture, Orientation,
                         ::testing::Combine(::testing::Range(1, 9), ::testing::Bool()),
                         [](const auto& test) {
                           return std::string(std::get<1>(test.param) ? "Jpeg" : "Png") +
                                  std::to_string(std::get<0>(test.param));
                         });

struct BombCase {
  const char* title;
  std::function<Bytes()> make;
};

class Bomb : public ::testing::TestWithParam<BombCase> {};

TEST_P(Bomb, IsRefusedFromItsHeader) {
  const Bytes bytes = GetParam().make();
  // A platform that can tell no picture's size: the layer reads every bomb's header itself.
  CountingPlatform platform;
  const Decoded decoded = Decode(bytes, kShown, platform.decoder);
  EXPECT_TRUE(decoded.image.IsNull());
  EXPECT_FALSE(decoded.failure.empty());
  // The refusal has to come before any pixels are asked for. GIF pixels come from the platform, as
  // CropsWhatThePlatformDecodes shows, so for that case this count is what proves the size was
  // checked first.
  EXPECT_EQ(platform.decodes, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Picture, Bomb,
    ::testing::Values(BombCase{"ProgressiveJpeg20000",
                               [] {
                                 return JpegClaiming({20000, 20000}, true);
                               }},
                      BombCase{"ProgressiveJpeg65000",
                               [] {
                                 return JpegClaiming({65000, 65000}, true);
                               }},
                      BombCase{"BaselineJpeg20000",
                               [] {
                                 return JpegClaiming({20000, 20000}, false);
                               }},
                      BombCase{"BaselineJpeg65000",
                               [] {
                                 return JpegClaiming({65000, 65000}, false);
                               }},
                      BombCase{"Png65000",
                               [] {
                                 return PngClaiming({65000, 65000});
                               }},
                      BombCase{"Gif65000",
                               [] {
                                 return GifClaiming({65000, 65000});
                               }},
                      BombCase{"Bmp65000",
                               [] {
                                 return BmpClaiming({65000, 65000});
                               }},
                      // Within the pixel limit, but its coefficients alone would take 384 MiB.
                      BombCase{"ProgressiveJpeg128Megapixels",
                               [] {
                                 // The claim is 134,217,728 pixels, and 384 MiB over that is 3
                                 // bytes a pixel. A progressive picture needs its coefficients
                                 // kept, because later scans add to them.
                                 return JpegClaiming({16384, 8192}, true);
                               }}),
    [](const auto& test) { return std::string(test.param.title); });

TEST(Decode, ReadsAPngOnlyAsFarAsItsRows) {
  // The stream goes on past the rows into a chunk whose checksum is wrong; reading it would fail.
  const Bytes bomb = PngInflatingTo({460, 878}, std::size_t{1} << 30);
  // The box is exactly the picture, so its last row is needed and the decoder has to stop right
  // after it.
  const Decoded decoded = Decode(bomb, kShown, {});
  ASSERT_EQ(decoded.image.size, (Size{460, 878})) << decoded.failure;
  EXPECT_EQ(Difference(decoded.image, Photo({460, 878}), kShown), 0);
}

TEST(Decode, ReadsLargeBaselinePicturesWithinTheBudget) {
  // 100 megapixels: only the shown rows are decoded, however many there are below.
  const Size size{12500, 8000};
  // At four bytes a pixel the photo takes 400 MB in the test itself, besides what the encoders and
  // Decode use.
  const Image photo = Photo(size);
  for (const Bytes& bytes : {Jpeg(photo, {.quality = 98}), Png(photo)}) {
    const Decoded decoded = Decode(bytes, kShown, {});
    ASSERT_EQ(decoded.image.size, kShown) << decoded.failure;
    // One bound serves both formats here; that PNG pixels are exact is checked by ShownRegion.
    EXPECT_LE(Difference(decoded.image, photo, kShown), kJpegTolerance);
  }
}

TEST(Decode, SurvivesDamagedBytes) {
  const Bytes jpeg = Jpeg(Photo({300, 300}), {.progressive = true});
  const Bytes png = Png(Photo({300, 300}), {.interlaced = true});
  for (const Bytes& whole : {jpeg, png}) {
    // Ten bytes end within the opening headers, and a quarter ends part way through. Leaving off
    // the last three cuts into a JPEG's two-byte end marker or a PNG's final four-byte checksum.
    for (const std::size_t cut : {std::size_t{10}, whole.size() / 4, whole.size() - 3}) {
      const Bytes part(whole.begin(), whole.begin() + static_cast<long>(cut));
      const Decoded decoded = Decode(part, kShown, {});
      // A cut file gives either nothing or a picture of the full 300x300, which fits the box, and
      // never a shorter one.
      EXPECT_TRUE(decoded.image.IsNull() || decoded.image.size == (Size{300, 300}));
      // An image and a failure text exclude each other: exactly one of them is present after each
      // decode.
      EXPECT_EQ(decoded.image.IsNull(), !decoded.failure.empty());
    }
    Bytes flipped = whole;
    // The first 30 bytes stay as they are, so the signature is still recognised. In a PNG, byte 30
    // already lies in the header chunk's checksum. XOR with a non-zero value changes each byte it
    // touches.
    for (std::size_t i = 30; i < flipped.size(); i += 97) {
      flipped[i] ^= 0x5A;
    }
    const Decoded decoded = Decode(flipped, kShown, {});
    EXPECT_EQ(decoded.image.IsNull(), !decoded.failure.empty());
  }
}

TEST(Decode, CropsWhatThePlatformDecodes) {
  Image photo = Photo({600, 100});
  const PlatformDecoder platform{[](ByteView) {
                                   return std::optional<Size>(Size{600, 100});
                                 },
                                 [&photo](ByteView) { return photo; }};
  const Decoded decoded = Decode(GifClaiming({600, 100}), kShown, platform);
  ASSERT_EQ(decoded.image.size, (Size{460, 100})) << decoded.failure;
  EXPECT_EQ(Difference(decoded.image, photo, decoded.image.size), 0);
}

TEST(Encode, IsABaselineJpegOfThePictureOverWhite) {
  const Image photo = TranslucentPhoto({460, 878});
  const Bytes jpeg = EncodeJpeg(photo.size, photo.pixels);
  const std::optional<Header> header = ReadHeader(jpeg, {});
  ASSERT_TRUE(header.has_value());
  EXPECT_EQ(header->size, photo.size);
  EXPECT_FALSE(header->progressive);
  // Encoding must be deterministic, which also makes the byte comparisons further down meaningful.
  EXPECT_EQ(EncodeJpeg(photo.size, photo.pixels), jpeg) << "the same picture gives the same bytes";

  Image overWhite = photo;
  for (std::uint32_t& pixel : overWhite.pixels) {
    // With premultiplied colour, laying a pixel over white adds 255 minus alpha to each channel:
    // alpha 128 and channel 64 give 64 + 127 = 191. A channel never exceeds its alpha, so the sum
    // stays within 255 and cannot spill into the next one.
    const std::uint32_t through = 255 - (pixel >> 24);
    pixel = 0xFF000000U | (((pixel >> 16) & 0xFFU) + through) << 16 |
            (((pixel >> 8) & 0xFFU) + through) << 8 | ((pixel & 0xFFU) + through);
  }
  const Decoded decoded = Decode(jpeg, photo.size, {});
  ASSERT_EQ(decoded.image.size, photo.size);
  EXPECT_LE(Difference(decoded.image, overWhite, photo.size), 3);
  // Opaque rows are encoded as they lie; they give the bytes the translucent ones give over white.
  EXPECT_EQ(EncodeJpeg(overWhite.size, overWhite.pixels), jpeg);
  Image someOpaque = photo;
  // Whole rows are copied, as 460 is the picture's width: the first 300 become opaque and the
  // other 578 stay translucent. Since 300 is a multiple of neither 8 nor 16, the change falls
  // inside a row of JPEG blocks.
  std::copy_n(overWhite.pixels.begin(), 460 * 300, someOpaque.pixels.begin());
  EXPECT_EQ(EncodeJpeg(someOpaque.size, someOpaque.pixels), jpeg);
}

TEST(Opacity, IsEveryPixelsAlphaAt255) {
  // No pixels at all count as opaque. An alpha of 254 between two opaque pixels must be noticed.
  // In the last case 0x80 and 0x7F give 0xFF when joined by OR, so a check that merges alphas has
  // to use AND.
  const struct {
    std::vector<std::uint32_t> pixels;
    bool opaque;
  } cases[] = {{{}, true},
               {{0xFF000000U, 0xFFFFFFFFU, 0xFF123456U}, true},
               {{0xFFFFFFFFU, 0xFEFFFFFFU, 0xFFFFFFFFU}, false},
               {{0x00000000U}, false},
               {{0xFFFFFFFFU, 0x7F7F7F7FU}, false},
               {{0x80FFFFFFU, 0x7FFFFFFFU}, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(Opaque(c.pixels), c.opaque) << c.pixels.size() << " pixels";
  }
  EXPECT_TRUE(Opaque(Photo({64, 64}).pixels));
  EXPECT_FALSE(Opaque(TranslucentPhoto({64, 64}).pixels));
}

TEST(Encode, GivesNothingForNoPicture) {
  EXPECT_TRUE(EncodeJpeg({}, {}).empty());
  // One pixel short of the 100 that 10x10 needs. Size and pixel count must agree, and a zero width
  // is refused as well, even though pixels are given.
  const std::vector<std::uint32_t> short99(99);
  EXPECT_TRUE(EncodeJpeg({10, 10}, short99).empty());
  EXPECT_TRUE(EncodeJpeg({0, 99}, short99).empty());
}

}  // namespace
}  // namespace vistrel::picture
