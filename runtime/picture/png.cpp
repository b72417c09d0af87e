// PNG through libpng's push reader: the file is fed in pieces and feeding stops after the last
// row needed, so the rest of the compressed stream, however long, is never inflated (libpng's
// sequential reader inflates all of it after the picture's last row). libpng reports errors by a
// jump back to the setjmp below it, so the functions that call setjmp create no object with a
// destructor after it.
#include <png.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstring>

#include "runtime/picture/formats.h"

namespace vistrel::picture::detail {
namespace {

constexpr std::size_t kPiece = std::size_t{64} << 10;
constexpr int kLastAdam7Pass = 6;
constexpr std::array<png_byte, 5> kExif{'e', 'X', 'I', 'f', 0};
constexpr int kFailed = 1;
constexpr int kFinished = 2;

// What the callbacks share with the loop that feeds the reader.
struct Progress {
  Region region;
  bool wanted = false;  // rows, not only the header
  Header header;
  int passes = 1;
  int lastPass = 0;  // the pass after which a row holds all its pixels
  std::size_t rowBytes = 0;
  bool headerRead = false;
  bool done = false;
  std::size_t unread = 0;  // of the piece being fed, where the reader paused
  Bytes* rows = nullptr;   // a shown row's pixels while an interlaced picture fills it in
  Image* image = nullptr;
  std::array<char, 128> failure{};
};

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
  auto* progress = static_cast<Progress*>(png_get_error_ptr(png));
  std::strncpy(progress->failure.data(), message, progress->failure.size() - 1);
  png_longjmp(png, kFailed);
}

void OnWarning(png_structp /*png*/, png_const_charp /*message*/) {}

std::uint32_t Premultiplied(std::uint32_t pixel) {
  const std::uint32_t alpha = pixel >> 24;
  if (alpha == 255) {
    return pixel;
  }
  const auto scale = [alpha](std::uint32_t channel) { return (channel * alpha + 127) / 255; };
  return alpha << 24 | scale((pixel >> 16) & 0xFFU) << 16 | scale((pixel >> 8) & 0xFFU) << 8 |
         scale(pixel & 0xFFU);
}

void OnInfo(png_structp png, png_infop info) {
  auto* progress = static_cast<Progress*>(png_get_progressive_ptr(png));
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  progress->header.size = {static_cast<int>(width), static_cast<int>(height)};
  // The push reader does not know eXIf; it comes as a chunk kept unknown.
  png_unknown_chunkp chunks = nullptr;
  const int count = png_get_unknown_chunks(png, info, &chunks);
  for (int i = 0; i < count; ++i) {
    if (std::equal(kExif.begin(), kExif.begin() + 4, std::begin(chunks[i].name))) {
      progress->header.orientation = ExifOrientation(ByteView(chunks[i].data, chunks[i].size));
    }
  }
  if (progress->wanted) {
    png_set_expand(png);  // palette, low bit depths and a transparent colour to 8-bit RGBA
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);  // B, G, R, A: 0xAARRGGBB in memory
    progress->passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    progress->rowBytes = png_get_rowbytes(png, info);
    // Adam7's last pass holds the odd rows; a picture of one row ends earlier.
    progress->lastPass = progress->passes == 1 ? 0
                         : height > 1          ? kLastAdam7Pass
                         : width > 1           ? 5
                                               : 0;
  }
  progress->headerRead = true;
  progress->unread = png_process_data_pause(png, 0);
}

void OnRow(png_structp png, png_bytep row, png_uint_32 number, int pass) {
  auto* progress = static_cast<Progress*>(png_get_progressive_ptr(png));
  const Region& region = progress->region;
  const auto y = static_cast<int>(number);
  if (progress->done || y < region.top || y >= region.top + region.height) {
    return;  // decoded for the rows after it, not kept
  }
  const auto at = static_cast<std::size_t>(y - region.top);
  std::uint8_t* whole = row;
  if (progress->passes > 1) {
    whole = progress->rows->data() + at * progress->rowBytes;
    png_progressive_combine_row(png, whole, row);
  }
  if (pass != progress->lastPass || whole == nullptr) {
    return;
  }
  const auto width = static_cast<std::size_t>(region.width);
  std::uint32_t* out = progress->image->pixels.data() + at * width;
  std::memcpy(out, whole + static_cast<std::size_t>(region.left) * 4, width * 4);
  std::transform(out, out + width, out, Premultiplied);
  if (y == region.top + region.height - 1) {
    progress->done = true;
    // Straight out: pausing would still let libpng inflate the rest of the data it holds.
    png_longjmp(png, kFinished);
  }
}

class Reader {
 public:
  explicit Reader(Progress& progress)
      : png(png_create_read_struct(PNG_LIBPNG_VER_STRING, &progress, OnError, OnWarning)),
        info(png != nullptr ? png_create_info_struct(png) : nullptr) {}
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;
  ~Reader() { png_destroy_read_struct(&png, &info, nullptr); }

  png_structp png;
  png_infop info;
};

// Feeds the file until `progress` says to stop; false on a libpng error.
bool Feed(Reader& r, ByteView bytes, std::size_t& at, bool (*stop)(const Progress&),
          Progress& progress) {
  // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-array-to-pointer-decay): jmp_buf
  if (const int jumped = setjmp(png_jmpbuf(r.png)); jumped != 0) {
    return jumped == kFinished;
  }
  while (!stop(progress) && at < bytes.size()) {
    const std::size_t piece = std::min(kPiece, bytes.size() - at);
    progress.unread = 0;
    // libpng only reads the buffer, whatever its type says.
    png_process_data(
        r.png, r.info,
        const_cast<png_bytep>(bytes.data() + at),  // NOLINT(cppcoreguidelines-pro-type-const-cast)
        piece);
    at += piece - progress.unread;
  }
  return true;
}

// Text and colour profiles, which may be compressed and large, are skipped unread.
bool Start(Reader& r, Progress& progress) {
  if (r.info == nullptr) {
    std::strncpy(progress.failure.data(), "out of memory", progress.failure.size() - 1);
    return false;
  }
  // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-array-to-pointer-decay): jmp_buf
  if (setjmp(png_jmpbuf(r.png)) != 0) {
    return false;
  }
  static constexpr std::array<png_byte, 25> kSkipped{'i', 'C', 'C', 'P', 0,   'i', 'T', 'X', 't',
                                                     0,   't', 'E', 'X', 't', 0,   'z', 'T', 'X',
                                                     't', 0,   's', 'P', 'L', 'T', 0};
  png_set_keep_unknown_chunks(r.png, PNG_HANDLE_CHUNK_NEVER, kSkipped.data(), 5);
  png_set_keep_unknown_chunks(r.png, PNG_HANDLE_CHUNK_ALWAYS, kExif.data(), 1);
  png_set_benign_errors(r.png, 1);
  png_set_progressive_read_fn(r.png, &progress, OnInfo, OnRow, nullptr);
  return true;
}

}  // namespace

std::optional<Header> ReadPngHeader(ByteView bytes) {
  Progress progress;
  progress.header.format = Format::kPng;
  Reader reader(progress);
  std::size_t at = 0;
  const auto headerRead = [](const Progress& p) { return p.headerRead; };
  if (!Start(reader, progress) || !Feed(reader, bytes, at, headerRead, progress) ||
      !progress.headerRead) {
    return std::nullopt;
  }
  return progress.header;
}

Decoded DecodePng(ByteView bytes, Region region) {
  Decoded decoded;
  Bytes rows;
  Progress progress;
  progress.region = region;
  progress.wanted = true;
  progress.rows = &rows;
  progress.image = &decoded.image;
  Reader reader(progress);
  std::size_t at = 0;
  const auto headerRead = [](const Progress& p) { return p.headerRead; };
  const auto done = [](const Progress& p) { return p.done; };
  const auto fail = [&](std::string why) {
    decoded.image = {};
    decoded.failure = std::move(why);
    return std::move(decoded);
  };
  if (!Start(reader, progress) || !Feed(reader, bytes, at, headerRead, progress)) {
    return fail(progress.failure.data());
  }
  if (!progress.headerRead) {
    return fail("the file ends before its header");
  }
  // Interlaced rows fill in over seven passes, so each shown row is kept whole until the last.
  const std::size_t kept =
      progress.passes > 1 ? static_cast<std::size_t>(region.height) * progress.rowBytes : 0;
  if (kept > kBudget) {
    return fail(OverBudget(kept));
  }
  rows.resize(kept);
  decoded.image.size = {region.width, region.height};
  decoded.image.pixels.resize(static_cast<std::size_t>(region.width) *
                              static_cast<std::size_t>(region.height));
  if (!Feed(reader, bytes, at, done, progress)) {
    return fail(progress.failure.data());
  }
  if (!progress.done) {
    return fail("the file ends before its rows");
  }
  // Rows below the region, and whatever follows them in the file, are never read.
  return decoded;
}

}  // namespace vistrel::picture::detail
