/*
 * Makes test pictures in memory and encodes them as JPEG, PNG, GIF and BMP, both well-formed and
 * with headers that claim another size. Pixels are 32-bit words with alpha in the top byte, then
 * red, green and blue, with colour premultiplied by alpha. JPEG and PNG go through libjpeg and
 * libpng, while GIF, BMP and the special PNGs are put together byte by byte with the Append
 * helpers. The claiming variants encode a tiny picture or a short run of data and put the wanted
 * size in the header. Nothing is kept between calls, and equal arguments give equal pixels.
 */
#include "tests/samples/samples.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <vector>
// jpeglib.h uses size_t and FILE without declaring them, so it comes after these.
#include <jpeglib.h>

namespace vistrel::samples {
namespace {

constexpr int kChannelMax = 255;

// Shift 16 picks red, 8 green, 0 blue.
std::uint8_t Channel(std::uint32_t pixel, int shift) {
  return static_cast<std::uint8_t>((pixel >> shift) & 0xFFU);
}

// Keeps only the low eight bits of each value, so callers can pass shifted words without masking
// them.
void Append(Bytes& out, std::initializer_list<std::uint32_t> bytes) {
  for (const std::uint32_t byte : bytes) {
    out.push_back(static_cast<std::uint8_t>(byte));
  }
}

// Low byte first: 0x0112 is written as 12 01.
void AppendLe16(Bytes& out, std::uint32_t value) { Append(out, {value, value >> 8}); }
void AppendLe32(Bytes& out, std::uint32_t value) {
  Append(out, {value, value >> 8, value >> 16, value >> 24});
}
void AppendBe32(Bytes& out, std::uint32_t value) {
  Append(out, {value >> 24, value >> 16, value >> 8, value});
}

// A TIFF structure that holds only the orientation.
Bytes ExifBody(int orientation) {
  // The letters II announce little-endian numbers, which is why everything below uses the Le
  // helpers.
  Bytes tiff{'I', 'I', 42, 0};
  AppendLe32(tiff, 8);  // the first directory
  AppendLe16(tiff, 1);  // one entry
  // The TIFF tag for orientation.
  AppendLe16(tiff, 0x0112);
  AppendLe16(tiff, 3);  // SHORT
  AppendLe32(tiff, 1);
  // The value field is four bytes wide and a SHORT fills its first two, so two zero bytes must
  // follow to keep the entry at twelve bytes.
  AppendLe16(tiff, static_cast<std::uint32_t>(orientation));
  AppendLe16(tiff, 0);
  AppendLe32(tiff, 0);  // no next directory
  return tiff;
}

// Writes length, type, data and checksum. The length counts the data alone, but the checksum
// covers the type as well, so its start is noted after the length is written.
void AppendChunk(Bytes& png, const char* type, const Bytes& data, bool rightChecksum = true) {
  AppendBe32(png, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  const uLong crc = crc32(0, png.data() + start, static_cast<uInt>(png.size() - start));
  // Inverting the checksum flips every bit, so it can never match by chance.
  AppendBe32(png, static_cast<std::uint32_t>(rightChecksum ? crc : ~crc));
}

// Gives the 13 bytes of an IHDR: both sides, eight bits a channel, the colour type, then zeros for
// deflate, the standard filters and no interlacing.
Bytes PngHeaderChunkData(Size size, int colourType) {
  Bytes data;
  AppendBe32(data, static_cast<std::uint32_t>(size.width));
  AppendBe32(data, static_cast<std::uint32_t>(size.height));
  Append(data, {8, static_cast<std::uint32_t>(colourType), 0, 0, 0});
  return data;
}

const Bytes kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// libpng calls this repeatedly with pieces of the file, and each is added to the Bytes registered
// as its io pointer.
void WritePng(png_structp png, png_bytep data, std::size_t size) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}

// Deflates `data` into `out`, flushed so that what follows needs nothing before it.
void DeflateFlushed(z_stream& stream, const Bytes& data, Bytes& out) {
  // next_in takes a pointer to non-const data, so the input is copied.
  std::vector<std::uint8_t> input(data);
  stream.next_in = input.data();
  stream.avail_in = static_cast<uInt>(input.size());
  std::array<std::uint8_t, std::size_t{1} << 16> buffer{};
  // A completely filled buffer may mean that more output is waiting, so deflate is called again
  // until it leaves room.
  do {
    stream.next_out = buffer.data();
    stream.avail_out = static_cast<uInt>(buffer.size());
    // A full flush ends on a byte boundary and forgets earlier data, so the next block has no
    // references back into this one.
    deflate(&stream, Z_FULL_FLUSH);
    out.insert(out.end(), buffer.begin(), buffer.end() - stream.avail_out);
  } while (stream.avail_out == 0);
}

}  // namespace

// Sums two slow waves, a slope and grain into an opaque picture that has smooth areas and noise
// like a photo. The seed shifts the waves and starts the noise, so another seed gives another
// picture.
Image Photo(Size size, unsigned seed) {
  Image image{size, {}};
  image.pixels.resize(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
  // The wave across the picture depends only on the column, so it is computed once for all rows.
  std::vector<int> columns(static_cast<std::size_t>(size.width));
  for (std::size_t x = 0; x < columns.size(); ++x) {
    columns[x] = static_cast<int>(40 * std::sin(static_cast<double>(x) * 0.021 + seed));
  }
  // Unsigned arithmetic wraps by definition, so the noise sequence is the same on every platform.
  std::uint32_t noise = seed * 2654435761U + 1;
  for (int y = 0; y < size.height; ++y) {
    const int ripple = static_cast<int>(30 * std::cos(y * 0.013 + seed));
    for (int x = 0; x < size.width; ++x) {
      noise = noise * 1664525U + 1013904223U;
      // The top five bits give 0 to 31, hence grain from -16 to 15.
      const int grain = static_cast<int>(noise >> 27) - 16;
      const int base = 128 + columns[static_cast<std::size_t>(x)] + ripple + grain;
      const auto clamp = [](int v) {
        return static_cast<std::uint32_t>(std::clamp(v, 0, kChannelMax));
      };
      // Red rises from left to right: at width 48 the slope adds -30 in column 0 and 2820 / 48 -
      // 30 = 28 in column 47.
      const std::uint32_t r = clamp(base + x * 60 / std::max(size.width, 1) - 30);
      const std::uint32_t g = clamp(base + ripple);
      // Blue runs against the shared brightness and rises from top to bottom, so the channels do
      // not simply follow each other.
      const std::uint32_t b = clamp(255 - base + y * 60 / std::max(size.height, 1) - 30);
      image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width) +
                   static_cast<std::size_t>(x)] = 0xFF000000U | r << 16 | g << 8 | b;
    }
  }
  return image;
}

Image TranslucentPhoto(Size size, unsigned seed) {
  Image image = Photo(size, seed);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    // Alpha grows from 0 in the first column to 255 in the last. A picture one column wide divides
    // by 1 instead of 0 and is fully transparent.
    const std::uint32_t alpha =
        static_cast<std::uint32_t>((i % static_cast<std::size_t>(size.width)) * kChannelMax /
                                   static_cast<std::size_t>(std::max(size.width - 1, 1)));
    const std::uint32_t pixel = image.pixels[i];
    // Premultiplies with rounding: 200 at alpha 128 becomes (25600 + 127) / 255 = 100.
    const auto scale = [&](int shift) { return (Channel(pixel, shift) * alpha + 127) / 255; };
    image.pixels[i] = alpha << 24 | scale(16) << 16 | scale(8) << 8 | scale(0);
  }
  return image;
}

// A quarter turn clockwise.
Image Turned(const Image& image) {
  const auto w = static_cast<std::size_t>(image.size.width);
  const auto h = static_cast<std::size_t>(image.size.height);
  Image turned{{image.size.height, image.size.width}, std::vector<std::uint32_t>(w * h)};
  for (std::size_t y = 0; y < h; ++y) {
    for (std::size_t x = 0; x < w; ++x) {
      // Column x becomes row x, and the top row becomes the last column. In a picture 3 wide and 2
      // high the top left pixel goes to index 1, the top right of the turned one.
      turned.pixels[x * h + (h - 1 - y)] = image.pixels[y * w + x];
    }
  }
  return turned;
}

// Left for right.
Image Mirrored(Image image) {
  const auto w = static_cast<std::size_t>(image.size.width);
  // Steps by whole rows, so the pixel count must be a multiple of the width. With no pixels the
  // loop does not start.
  for (auto row = image.pixels.begin(); row != image.pixels.end(); row += static_cast<long>(w)) {
    std::reverse(row, row + static_cast<long>(w));
  }
  return image;
}

// Gives the pixels to store so that a viewer applying the orientation shows the upright picture
// again. For orientations 5 to 8 the stored sides are swapped.
Image StoredFor(const Image& upright, int orientation) {
  // Undoes what the orientation asks a viewer to do: 2 mirror, 3 turn half, 4 flip, 5 mirror
  // and turn a quarter clockwise, 6 turn a quarter clockwise, 7 mirror and turn a quarter
  // anticlockwise, 8 turn a quarter anticlockwise.
  const auto turns = [](Image image, int quarters) {
    for (int i = 0; i < quarters; ++i) {
      image = Turned(image);
    }
    return image;
  };
  switch (orientation) {
    case 2:
      return Mirrored(upright);
    case 3:
      return turns(upright, 2);
    case 4:
      // Half a turn followed by a mirror is a top-to-bottom flip, which undoes itself.
      return Mirrored(turns(upright, 2));
    case 5:
      // Turning and then mirroring moves pixel (x, y) to (y, x), and doing that twice restores the
      // picture.
      return Mirrored(Turned(upright));
    case 6:
      // The viewer turns once clockwise, so three turns here complete the circle; orientation 8
      // needs just one.
      return turns(upright, 3);
    case 7:
      return Mirrored(turns(upright, 3));
    case 8:
      return Turned(upright);
    // Orientation 1 and values outside 2 to 8 store the picture as it is.
    default:
      return upright;
  }
}

Bytes Jpeg(const Image& image, JpegOptions options) {
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  // The standard handler ends the process on a fatal libjpeg error, so no call below checks for
  // failure.
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* data = nullptr;
  unsigned long size = 0;  // NOLINT(google-runtime-int): jpeg_mem_dest's type
  // libjpeg allocates the output block itself and reports it through data and size, which are
  // final only after jpeg_finish_compress.
  jpeg_mem_dest(&info, &data, &size);
  info.image_width = static_cast<JDIMENSION>(image.size.width);
  info.image_height = static_cast<JDIMENSION>(image.size.height);
  info.input_components = options.gray ? 1 : 3;
  info.in_color_space = options.gray ? JCS_GRAYSCALE : JCS_RGB;
  // The defaults depend on the input colour space, so that is set before, and quality, progression
  // and restarts after, or they would be overwritten.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, options.quality, TRUE);
  if (options.progressive) {
    jpeg_simple_progression(&info);
  }
  info.restart_in_rows = options.restartRows;
  jpeg_start_compress(&info, TRUE);
  // A marker has to come after jpeg_start_compress and before the first row of pixels.
  if (options.orientation != 0) {
    // An APP1 segment is known as Exif by these six bytes, and the TIFF structure follows them.
    Bytes exif{'E', 'x', 'i', 'f', 0, 0};
    const Bytes body = ExifBody(options.orientation);
    exif.insert(exif.end(), body.begin(), body.end());
    jpeg_write_marker(&info, JPEG_APP0 + 1, exif.data(), static_cast<unsigned>(exif.size()));
  }
  // Sized for three channels. A grey picture uses only the first third.
  std::vector<JSAMPLE> row(static_cast<std::size_t>(image.size.width) * 3);
  JSAMPROW rows = row.data();
  for (std::size_t y = 0; y < info.image_height; ++y) {
    for (std::size_t x = 0; x < info.image_width; ++x) {
      const std::uint32_t pixel = image.pixels[y * info.image_width + x];
      if (options.gray) {
        // Grey takes the green channel as it is, not a weighted brightness.
        row[x] = Channel(pixel, 8);
      } else {
        row[x * 3] = Channel(pixel, 16);
        row[x * 3 + 1] = Channel(pixel, 8);
        row[x * 3 + 2] = Channel(pixel, 0);
      }
    }
    jpeg_write_scanlines(&info, &rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // Copied before the block is freed; destroying the compressor does not release it.
  Bytes out(data, data + size);
  std::free(data);  // NOLINT(cppcoreguidelines-no-malloc): jpeg_mem_dest's own block
  return out;
}

Bytes Png(const Image& image, PngOptions options) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // From here on libpng's output lands in out, so out must outlive the writer.
  png_set_write_fn(png, &out, WritePng, nullptr);
  png_set_compression_level(png, Z_BEST_SPEED);  // quick to make; decoding costs the same
  const auto width = static_cast<std::size_t>(image.size.width);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width),
               static_cast<png_uint_32>(image.size.height), 8,
               options.alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
               options.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  Bytes exif = ExifBody(options.orientation);
  if (options.orientation != 0) {
    // Must precede png_write_info, which writes the chunk out.
    png_set_eXIf_1(png, info, static_cast<png_uint_32>(exif.size()), exif.data());
  }
  png_write_info(png, info);
  const std::size_t channels = options.alpha ? 4 : 3;
  std::vector<png_byte> pixels(width * static_cast<std::size_t>(image.size.height) * channels);
  std::vector<png_bytep> rows(static_cast<std::size_t>(image.size.height));
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const std::uint32_t pixel = image.pixels[i];
    const std::uint32_t alpha = pixel >> 24;
    // PNG stores colour unpremultiplied.
    const auto straight = [&](int shift) {
      // Undoes the premultiplication with rounding: 100 at alpha 128 gives (25500 + 64) / 128 =
      // 199. Alpha 0 holds no colour and would divide by zero, so it gives 0.
      const std::uint32_t c = Channel(pixel, shift);
      return static_cast<png_byte>(
          alpha == 0 ? 0 : std::min<std::uint32_t>(255, (c * 255 + alpha / 2) / alpha));
    };
    png_byte* at = pixels.data() + i * channels;
    at[0] = straight(16);
    at[1] = straight(8);
    at[2] = straight(0);
    if (options.alpha) {
      at[3] = static_cast<png_byte>(alpha);
    }
  }
  for (std::size_t y = 0; y < rows.size(); ++y) {
    // Each entry points into pixels, which therefore must not be resized before png_write_image
    // has run.
    rows[y] = pixels.data() + y * width * channels;
  }
  // Takes all rows at once, so libpng can make the seven interlacing passes itself.
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

Bytes Gif(Size size) {
  Bytes gif{'G', 'I', 'F', '8', '9', 'a'};
  AppendLe16(gif, static_cast<std::uint32_t>(size.width));
  AppendLe16(gif, static_cast<std::uint32_t>(size.height));
  // In 0x81 the top bit announces the table and the low three bits, 1, give its size as 2 to the
  // power of 1 + 1.
  Append(gif, {0x81, 0, 0});  // a global table of four colours
  Append(gif, {0x20, 0x60, 0xC0, 0xF0, 0xA0, 0x10, 0x10, 0xB0, 0x30, 0xFF, 0xFF, 0xFF});
  Append(gif, {0x2C, 0, 0, 0, 0});
  AppendLe16(gif, static_cast<std::uint32_t>(size.width));
  AppendLe16(gif, static_cast<std::uint32_t>(size.height));
  Append(gif, {0, 2});  // no local table; codes start at 3 bits
  // A clear code before every two pixels keeps every code 3 bits wide.
  constexpr std::uint32_t kClear = 4;
  constexpr std::uint32_t kEnd = 5;
  Bytes data;
  std::uint32_t bits = 0;
  int held = 0;
  // Packs codes from the lowest bit up. The codes 4, 0, 0 fill nine bits: the byte 0x04 goes out
  // and one bit stays held for the next code.
  const auto put = [&](std::uint32_t code) {
    bits |= code << held;
    held += 3;
    while (held >= 8) {
      data.push_back(static_cast<std::uint8_t>(bits));
      bits >>= 8;
      held -= 8;
    }
  };
  const long pixels = static_cast<long>(size.width) * size.height;
  for (long i = 0; i < pixels; ++i) {
    if (i % 2 == 0) {
      put(kClear);
    }
    // Draws diagonal stripes seven pixels wide that cycle through the four colours: row 10, column
    // 20 gives 30 / 7 = 4, and 4 % 4 = 0.
    put(static_cast<std::uint32_t>((i / size.width + i % size.width) / 7 % 4));
  }
  put(kEnd);
  // The last bits go out as a byte padded with zeros.
  if (held > 0) {
    data.push_back(static_cast<std::uint8_t>(bits));
  }
  // GIF data comes in blocks led by a one-byte length, so no block can hold more than 255 bytes.
  for (std::size_t at = 0; at < data.size(); at += 255) {
    const std::size_t length = std::min<std::size_t>(255, data.size() - at);
    gif.push_back(static_cast<std::uint8_t>(length));
    gif.insert(gif.end(), data.begin() + static_cast<long>(at),
               data.begin() + static_cast<long>(at + length));
  }
  // A block of length zero ends the data, and 0x3B ends the file.
  Append(gif, {0, 0x3B});
  return gif;
}

Bytes Bmp(const Image& image) {
  const auto width = static_cast<std::uint32_t>(image.size.width);
  const auto height = static_cast<std::uint32_t>(image.size.height);
  // Rows are padded to a multiple of four bytes: width 5 needs 15, and (15 + 3) / 4 * 4 = 16.
  const std::uint32_t stride = (width * 3 + 3) / 4 * 4;
  Bytes bmp{'B', 'M'};
  // The pixels start at 54, after a file header of 14 bytes and an info header of 40.
  AppendLe32(bmp, 54 + stride * height);
  AppendLe32(bmp, 0);
  AppendLe32(bmp, 54);
  AppendLe32(bmp, 40);
  AppendLe32(bmp, width);
  AppendLe32(bmp, height);
  AppendLe16(bmp, 1);
  AppendLe16(bmp, 24);
  for (int i = 0; i < 6; ++i) {
    AppendLe32(bmp, 0);
  }
  // A positive height means that the bottom row is stored first. Testing before the decrement lets
  // the unsigned counter stop after row 0.
  for (std::uint32_t y = height; y-- > 0;) {
    std::uint32_t written = 0;
    for (std::uint32_t x = 0; x < width; ++x) {
      const std::uint32_t pixel = image.pixels[y * width + x];
      // Blue, green, red is the BMP order; alpha is dropped.
      Append(bmp, {pixel, pixel >> 8, pixel >> 16});
      written += 3;
    }
    for (; written < stride; ++written) {
      bmp.push_back(0);
    }
  }
  return bmp;
}

// Encodes a real 16 by 16 photo and overwrites only the size in its frame header, so the scan
// holds far less than a large claim needs. Each side has two bytes, so only values up to 65535 are
// kept whole.
Bytes JpegClaiming(Size size, bool progressive) {
  Bytes jpeg = Jpeg(Photo({16, 16}), {.progressive = progressive});
  for (std::size_t at = 2; at + 9 < jpeg.size(); ++at) {
    // C0 starts a baseline frame and C2 a progressive one.
    if (jpeg[at] == 0xFF && (jpeg[at + 1] == 0xC0 || jpeg[at + 1] == 0xC2)) {
      // Marker, length and precision take five bytes, and the height comes before the width.
      jpeg[at + 5] = static_cast<std::uint8_t>(size.height >> 8);
      jpeg[at + 6] = static_cast<std::uint8_t>(size.height);
      jpeg[at + 7] = static_cast<std::uint8_t>(size.width >> 8);
      jpeg[at + 8] = static_cast<std::uint8_t>(size.width);
      break;
    }
  }
  return jpeg;
}

Bytes PngClaiming(Size size) {
  Bytes png = kPngSignature;
  AppendChunk(png, "IHDR", PngHeaderChunkData(size, 2));
  // The image data inflates to just 64 bytes, whatever size the header claims.
  const Bytes row(64, 0);
  Bytes compressed(compressBound(static_cast<uLong>(row.size())));
  // compress reads this as the room available and leaves the length used in it, to which the
  // buffer is then cut.
  uLongf length = compressed.size();
  compress(compressed.data(), &length, row.data(), static_cast<uLong>(row.size()));
  compressed.resize(length);
  AppendChunk(png, "IDAT", compressed);
  AppendChunk(png, "IEND", {});
  return png;
}

Bytes GifClaiming(Size size) {
  Bytes gif = Gif({4, 4});
  // The size stands twice: in the screen descriptor after the 6-byte signature, and in the image
  // descriptor at 30, past 13 bytes of header, 12 of colours and 5 of the descriptor itself. Both
  // get the same claim.
  for (const std::size_t at : {std::size_t{6}, std::size_t{13 + 12 + 5}}) {
    gif[at] = static_cast<std::uint8_t>(size.width);
    gif[at + 1] = static_cast<std::uint8_t>(size.width >> 8);
    gif[at + 2] = static_cast<std::uint8_t>(size.height);
    gif[at + 3] = static_cast<std::uint8_t>(size.height >> 8);
  }
  return gif;
}

Bytes BmpClaiming(Size size) {
  Bytes bmp = Bmp(Photo({4, 4}));
  for (int i = 0; i < 4; ++i) {
    // Width is at 18 and height at 22, four bytes each with the lowest first.
    bmp[18 + static_cast<std::size_t>(i)] =
        static_cast<std::uint8_t>(static_cast<std::uint32_t>(size.width) >> (8 * i));
    bmp[22 + static_cast<std::size_t>(i)] =
        static_cast<std::uint8_t>(static_cast<std::uint32_t>(size.height) >> (8 * i));
  }
  return bmp;
}

// Builds a PNG whose rows are complete and valid but whose compressed data goes on with zeros
// until at least the given number of bytes would come out.
Bytes PngInflatingTo(Size size, std::size_t inflated) {
  const Image photo = Photo(size);
  Bytes rows;
  for (std::size_t i = 0; i < photo.pixels.size(); ++i) {
    if (i % static_cast<std::size_t>(size.width) == 0) {
      // Every PNG row begins with a filter byte.
      rows.push_back(0);  // no filter
    }
    Append(rows, {photo.pixels[i] >> 16, photo.pixels[i] >> 8, photo.pixels[i]});
  }
  z_stream stream{};
  deflateInit(&stream, Z_BEST_COMPRESSION);
  Bytes first;
  DeflateFlushed(stream, rows, first);
  // Each flushed block of zeros stands alone, so one block repeated continues the stream.
  constexpr std::size_t kBlock = std::size_t{1} << 20;
  Bytes zeros;
  // Uses the same stream as the rows, so the block carries no second zlib header and can follow
  // them directly.
  DeflateFlushed(stream, Bytes(kBlock, 0), zeros);
  deflateEnd(&stream);
  first.insert(first.end(), zeros.begin(), zeros.end());
  Bytes rest;
  // Counting starts with what first already holds. With 1,000 bytes of rows and 3 MiB wanted, two
  // more blocks are added and 3,146,728 bytes come out.
  for (std::size_t done = rows.size() + kBlock; done < inflated; done += kBlock) {
    rest.insert(rest.end(), zeros.begin(), zeros.end());
  }

  Bytes png = kPngSignature;
  AppendChunk(png, "IHDR", PngHeaderChunkData(size, 2));
  AppendChunk(png, "IDAT", first);
  // The rows are all in the chunk before this one, so a decoder that stops after them never needs
  // this data, while one that reads on meets a wrong checksum.
  AppendChunk(png, "IDAT", rest, false);
  AppendChunk(png, "IEND", {});
  return png;
}

}  // namespace vistrel::samples
