// JPEG through libjpeg-turbo: the header, a cropped decode of the shown rows, and the snapshot's
// encoding. libjpeg reports errors by a jump back to the setjmp below it, so the functions that
// call setjmp create no object with a destructor after it.
#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
// jpeglib.h uses size_t and FILE without declaring them, so it comes after these.
#include <jpeglib.h>

#include "runtime/picture/formats.h"

namespace vistrel::picture {
namespace detail {
namespace {

constexpr int kJpegQuality = 92;
constexpr unsigned kExifMarker = JPEG_APP0 + 1;
constexpr std::array<std::uint8_t, 6> kExifSignature{'E', 'x', 'i', 'f', 0, 0};

struct JpegError {
  jpeg_error_mgr manager{};  // first, so libjpeg's pointer to it is one to the whole
  std::jmp_buf jump{};
  std::array<char, JMSG_LENGTH_MAX> message{};
};

[[noreturn]] void OnError(j_common_ptr info) {
  auto* error = reinterpret_cast<JpegError*>(info->err);
  (*info->err->format_message)(info, error->message.data());
  // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-array-to-pointer-decay): jmp_buf
  std::longjmp(error->jump, 1);
}

// Warnings (corrupt data, a truncated file) leave the rows decoded so far; they print nothing.
void OnMessage(j_common_ptr /*info*/, int /*level*/) {}

jpeg_error_mgr* Install(JpegError& error) {
  jpeg_error_mgr* manager = jpeg_std_error(&error.manager);
  manager->error_exit = OnError;
  manager->emit_message = OnMessage;
  return manager;
}

// Hands libjpeg the file in pieces. A progressive picture is read whole before its first row
// comes out, and each of its scans covers every row; the data of a scan for rows below those
// shown is passed over to the scan's end. libjpeg fills what it was not given with zeros and
// decodes nothing more of that scan, so only rows nothing shown depends on stay incomplete.
struct Source {
  jpeg_source_mgr manager{};  // first, so libjpeg's pointer to it is one to the whole
  ByteView bytes;
  std::size_t at = 0;     // the next byte to hand out
  std::size_t piece = 0;  // how many bytes at a time
  // The first iMCU row that no shown row depends on; the upsampling and smoothing of the last
  // shown row look one iMCU row further down.
  JDIMENSION unneeded = ~JDIMENSION{0};
};

constexpr std::size_t kPiece = std::size_t{64} << 10;

// Where the next marker begins at or after `at`: 0xFF, then neither a stuffed 0 nor a restart,
// which lies within a scan's data.
std::size_t NextMarker(ByteView bytes, std::size_t at) {
  for (; at + 1 < bytes.size(); ++at) {
    if (bytes[at] == 0xFF && bytes[at + 1] != 0 && bytes[at + 1] != 0xFF &&
        (bytes[at + 1] < JPEG_RST0 || bytes[at + 1] > JPEG_RST0 + 7)) {
      return at;
    }
  }
  return bytes.size();
}

void InitSource(j_decompress_ptr /*info*/) {}
void TermSource(j_decompress_ptr /*info*/) {}

boolean FillInput(j_decompress_ptr info) {
  auto* source = reinterpret_cast<Source*>(info->src);
  if (info->input_iMCU_row >= source->unneeded && info->input_iMCU_row < info->total_iMCU_rows) {
    // Within a scan, below what is shown. A 0xFF handed out last may start the marker.
    const bool held = source->at > 0 && source->bytes[source->at - 1] == 0xFF;
    source->at = NextMarker(source->bytes, source->at - (held ? 1 : 0));
  }
  if (source->at >= source->bytes.size()) {
    // As jpeg_mem_src does: a file cut short ends as if it ended there.
    static constexpr std::array<JOCTET, 2> kEnd{0xFF, JPEG_EOI};
    source->manager.next_input_byte = kEnd.data();
    source->manager.bytes_in_buffer = kEnd.size();
    return TRUE;
  }
  const std::size_t piece = std::min(source->piece, source->bytes.size() - source->at);
  source->manager.next_input_byte = source->bytes.data() + source->at;
  source->manager.bytes_in_buffer = piece;
  source->at += piece;
  return TRUE;
}

void SkipInput(j_decompress_ptr info, long count) {  // NOLINT(google-runtime-int): libjpeg's
  auto* source = reinterpret_cast<Source*>(info->src);
  if (count <= 0) {
    return;
  }
  const auto skipped = static_cast<std::size_t>(count);
  if (skipped <= source->manager.bytes_in_buffer) {
    source->manager.next_input_byte += skipped;
    source->manager.bytes_in_buffer -= skipped;
    return;
  }
  source->at =
      std::min(source->bytes.size(), source->at + (skipped - source->manager.bytes_in_buffer));
  source->manager.bytes_in_buffer = 0;
}

class Decompressor {
 public:
  Decompressor() { info.err = Install(error); }
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;
  ~Decompressor() { jpeg_destroy_decompress(&info); }

  jpeg_decompress_struct info{};
  JpegError error;
  Source source;
};

class Compressor {
 public:
  Compressor() { info.err = Install(error); }
  Compressor(const Compressor&) = delete;
  Compressor& operator=(const Compressor&) = delete;
  ~Compressor() {
    jpeg_destroy_compress(&info);
    std::free(output);  // NOLINT(cppcoreguidelines-no-malloc): jpeg_mem_dest's own block
  }

  jpeg_compress_struct info{};
  JpegError error;
  unsigned char* output = nullptr;
  unsigned long outputSize = 0;  // NOLINT(google-runtime-int): jpeg_mem_dest's type
};

// Creates the decompressor and reads the header, keeping the EXIF block.
void Start(jpeg_decompress_struct& info, Source& source, ByteView bytes) {
  jpeg_create_decompress(&info);
  source.bytes = bytes;
  source.piece = kPiece;  // the header needs only the first
  source.manager.init_source = InitSource;
  source.manager.fill_input_buffer = FillInput;
  source.manager.skip_input_data = SkipInput;
  source.manager.resync_to_restart = jpeg_resync_to_restart;
  source.manager.term_source = TermSource;
  info.src = &source.manager;
  jpeg_save_markers(&info, static_cast<int>(kExifMarker), 0xFFFF);
  jpeg_read_header(&info, TRUE);
}

int Orientation(const jpeg_decompress_struct& info) {
  for (jpeg_saved_marker_ptr marker = info.marker_list; marker != nullptr; marker = marker->next) {
    const ByteView data(marker->data, marker->data_length);
    if (marker->marker == kExifMarker && data.size() > kExifSignature.size() &&
        std::equal(kExifSignature.begin(), kExifSignature.end(), data.begin())) {
      return ExifOrientation(data.subspan(kExifSignature.size()));
    }
  }
  return 1;
}

// A progressive or component-by-component file is buffered whole as coefficients before the
// first row comes out; a single interleaved scan needs only a few rows at a time.
std::size_t CoefficientBytes(const jpeg_decompress_struct& info) {
  if (info.progressive_mode == FALSE && info.comps_in_scan == info.num_components) {
    return 0;
  }
  std::size_t total = 0;
  for (int c = 0; c < info.num_components; ++c) {
    const jpeg_component_info& component = info.comp_info[c];
    const auto round = [](std::size_t blocks, int factor) {
      const auto f = static_cast<std::size_t>(factor);
      return (blocks + f - 1) / f * f;
    };
    total += round(component.width_in_blocks, component.h_samp_factor) *
             round(component.height_in_blocks, component.v_samp_factor) * sizeof(JBLOCK);
  }
  return total;
}

bool ReadHeaderInto(Decompressor& d, ByteView bytes, Header& header) {
  // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-array-to-pointer-decay): jmp_buf
  if (setjmp(d.error.jump) != 0) {
    return false;
  }
  Start(d.info, d.source, bytes);
  header.size = {static_cast<int>(d.info.image_width), static_cast<int>(d.info.image_height)};
  header.orientation = Orientation(d.info);
  header.progressive = d.info.progressive_mode != 0;
  return true;
}

// Adobe's CMYK files store the inks inverted, which is what nearly every CMYK JPEG is.
std::uint32_t FromCmyk(const JSAMPLE* ink, bool inverted) {
  const auto channel = [&](int i) {
    const unsigned k = inverted ? ink[3] : 255U - ink[3];
    const unsigned c = inverted ? ink[i] : 255U - ink[i];
    return (c * k + 127) / 255;
  };
  return 0xFF000000U | channel(0) << 16 | channel(1) << 8 | channel(2);
}

bool DecodeInto(Decompressor& d, ByteView bytes, Region region, Image& image, std::string& why) {
  // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-array-to-pointer-decay): jmp_buf
  if (setjmp(d.error.jump) != 0) {
    why = d.error.message.data();
    return false;
  }
  Start(d.info, d.source, bytes);
  const std::size_t coefficients = CoefficientBytes(d.info);
  if (coefficients > kBudget) {
    why = OverBudget(coefficients);
    return false;
  }
  if (coefficients > 0) {
    const auto rows = static_cast<JDIMENSION>(d.info.max_v_samp_factor * DCTSIZE);
    d.source.unneeded = (static_cast<JDIMENSION>(region.top + region.height) + rows - 1) / rows + 1;
  } else {
    d.source.piece = bytes.size();  // one scan, read no further than the shown rows anyway
  }
  // The rest of the decoder's memory is held to the budget too; beyond it libjpeg would need a
  // backing store, which it has none of here, and so fails.
  d.info.mem->max_memory_to_use = static_cast<long>(kBudget);  // NOLINT(google-runtime-int)
  const bool cmyk = d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK;
  d.info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
  jpeg_start_decompress(&d.info);

  auto left = static_cast<JDIMENSION>(region.left);
  auto width = static_cast<JDIMENSION>(region.width);
  jpeg_crop_scanline(&d.info, &left, &width);  // widens the columns to whole blocks
  if (region.top > 0) {
    jpeg_skip_scanlines(&d.info, static_cast<JDIMENSION>(region.top));
  }
  const JSAMPARRAY row = (*d.info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&d.info),
                                                     JPOOL_IMAGE, width * 4, 1);
  const auto skip = static_cast<std::size_t>(region.left) - left;
  image.size = {region.width, region.height};
  image.pixels.resize(static_cast<std::size_t>(region.width) *
                      static_cast<std::size_t>(region.height));
  for (std::size_t y = 0; y < static_cast<std::size_t>(region.height); ++y) {
    if (jpeg_read_scanlines(&d.info, row, 1) != 1) {
      why = "the file ends before its rows";
      return false;
    }
    std::uint32_t* out = image.pixels.data() + y * static_cast<std::size_t>(region.width);
    if (cmyk) {
      for (std::size_t x = 0; x < static_cast<std::size_t>(region.width); ++x) {
        out[x] = FromCmyk(row[0] + (skip + x) * 4, d.info.saw_Adobe_marker != 0);
      }
    } else {
      std::memcpy(out, row[0] + skip * 4, static_cast<std::size_t>(region.width) * 4);
    }
  }
  // Rows below the region are never read.
  return true;
}

bool EncodeInto(Compressor& c, Size size, std::span<const std::uint32_t> pixels) {
  // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-array-to-pointer-decay): jmp_buf
  if (setjmp(c.error.jump) != 0) {
    return false;
  }
  jpeg_create_compress(&c.info);
  jpeg_mem_dest(&c.info, &c.output, &c.outputSize);
  c.info.image_width = static_cast<JDIMENSION>(size.width);
  c.info.image_height = static_cast<JDIMENSION>(size.height);
  // 0xAARRGGBB in memory, little-endian: B, G, R and a byte that is not read.
  c.info.input_components = 4;
  c.info.in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(&c.info);
  jpeg_set_quality(&c.info, kJpegQuality, TRUE);
  c.info.dct_method = JDCT_ISLOW;  // exact on every processor, so the bytes are too
  jpeg_start_compress(&c.info, TRUE);
  const JSAMPARRAY over = (*c.info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&c.info),
                                                      JPOOL_IMAGE, c.info.image_width * 4, 1);
  const auto width = static_cast<std::size_t>(size.width);
  for (std::size_t y = 0; y < c.info.image_height; ++y) {
    const std::span<const std::uint32_t> in = pixels.subspan(y * width, width);
    // An opaque row is encoded where it lies; libjpeg only reads it, whatever its type says.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-const-cast)
    auto* row = const_cast<JSAMPROW>(reinterpret_cast<const JSAMPLE*>(in.data()));
    if (!Opaque(in)) {
      row = over[0];
      for (std::size_t x = 0; x < width; ++x) {
        // Premultiplied over white: each channel gains what the alpha lets through.
        const std::uint32_t pixel = in[x];
        const std::uint32_t through = 255U - (pixel >> 24);
        for (std::size_t i = 0; i < 3; ++i) {
          const std::uint32_t channel = ((pixel >> (8 * i)) & 0xFFU) + through;
          row[x * 4 + i] = static_cast<JSAMPLE>(channel > 255U ? 255U : channel);
        }
      }
    }
    jpeg_write_scanlines(&c.info, &row, 1);
  }
  jpeg_finish_compress(&c.info);
  return true;
}

}  // namespace

std::optional<Header> ReadJpegHeader(ByteView bytes) {
  Decompressor decompressor;
  Header header;
  header.format = Format::kJpeg;
  if (!ReadHeaderInto(decompressor, bytes, header)) {
    return std::nullopt;
  }
  return header;
}

Decoded DecodeJpeg(ByteView bytes, Region region) {
  Decompressor decompressor;
  Decoded decoded;
  if (!DecodeInto(decompressor, bytes, region, decoded.image, decoded.failure)) {
    decoded.image = {};
  }
  return decoded;
}

}  // namespace detail

Bytes EncodeJpeg(Size size, std::span<const std::uint32_t> pixels) {
  if (pixels.empty() || size.width <= 0 || size.height <= 0 ||
      pixels.size() !=
          static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height)) {
    return {};
  }
  detail::Compressor compressor;
  if (!detail::EncodeInto(compressor, size, pixels)) {
    return {};
  }
  return {compressor.output, compressor.output + compressor.outputSize};
}

}  // namespace vistrel::picture
