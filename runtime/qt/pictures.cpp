/*
 * Decodes encoded pictures to QImage and encodes a QImage as JPEG, with the shared picture layer
 * doing the work between. DecodePicture passes that layer the bytes, the wanted size and
 * kQtDecoder, whose two functions answer through a ByteReader with a size or with pixels. The
 * functions here keep no state between calls, which matters because OpenWindow runs several
 * decodes at once.
 */
#include "runtime/qt/pictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <climits>
#include <cstring>

namespace vistrel::qt {
namespace {

// Qt reads from a device; this one reads the caller's bytes where they lie.
class ByteReader {
 public:
  // fromRawData copies nothing, so the caller's bytes must outlive this object.
  explicit ByteReader(ByteView bytes)
      : data_(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                      static_cast<qsizetype>(bytes.size()))),
        buffer_(&data_) {
    buffer_.open(QIODevice::ReadOnly);
  }

  QImageReader reader{&buffer_};

 private:
  // Declared before buffer_, which is constructed with its address.
  QByteArray data_;
  QBuffer buffer_;
};

// Pixels come out packed, with no gap between rows. For a 3 by 2 image, row 1 starts at pixel 3
// and each copy moves 12 bytes; going through constScanLine keeps this right whatever the source's
// row stride.
picture::Image FromQt(const QImage& decoded) {
  const QImage image = decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  picture::Image out{{image.width(), image.height()}, {}};
  const auto width = static_cast<std::size_t>(image.width());
  out.pixels.resize(width * static_cast<std::size_t>(image.height()));
  for (int y = 0; y < image.height(); ++y) {
    std::memcpy(out.pixels.data() + static_cast<std::size_t>(y) * width, image.constScanLine(y),
                width * sizeof(std::uint32_t));
  }
  return out;
}

// The first function gives the picture's dimensions without asking for its pixels, or nullopt
// where Qt can't tell them; the second decodes in full and gives an empty Image on failure.
const picture::PlatformDecoder kQtDecoder{[](ByteView bytes) -> std::optional<picture::Size> {
                                            ByteReader source(bytes);
                                            const QSize size = source.reader.size();
                                            if (!size.isValid()) {
                                              return std::nullopt;
                                            }
                                            return picture::Size{size.width(), size.height()};
                                          },
                                          [](ByteView bytes) {
                                            ByteReader source(bytes);
                                            const QImage image = source.reader.read();
                                            return image.isNull() ? picture::Image()
                                                                  : FromQt(image);
                                          }};

}  // namespace

QImage DecodePicture(ByteView bytes, QSize shown) {
  // A default QSize is -1 by -1 and so invalid, which turns into INT_MAX both ways: no limit on
  // the part wanted. A 0 by 0 size is valid and goes on as it is.
  const picture::Size wanted = shown.isValid() ? picture::Size{shown.width(), shown.height()}
                                               : picture::Size{INT_MAX, INT_MAX};
  const picture::Decoded decoded = picture::Decode(bytes, wanted, kQtDecoder);
  if (decoded.image.IsNull()) {
    return {};
  }
  const picture::Size size = decoded.image.size;
  // The same layout either way; an opaque picture is drawn as a plain copy, not blended.
  const QImage::Format format = picture::Opaque(decoded.image.pixels)
                                    ? QImage::Format_RGB32
                                    : QImage::Format_ARGB32_Premultiplied;
  // This QImage only borrows the pixels of `decoded`, which die on return, so copy() must give the
  // result its own.
  return QImage(reinterpret_cast<const uchar*>(decoded.image.pixels.data()), size.width,
                size.height, static_cast<qsizetype>(size.width) * 4, format)
      .copy();
}

Bytes EncodeJpeg(const QImage& image) {
  // Both hold 0xAARRGGBB premultiplied (RGB32 as 0xFFRRGGBB), rows without padding.
  const QImage rows = image.format() == QImage::Format_RGB32
                          ? image
                          : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // Each side is widened before the product, so the count isn't computed in int.
  const auto count =
      static_cast<std::size_t>(rows.width()) * static_cast<std::size_t>(rows.height());
  return picture::EncodeJpeg({rows.width(), rows.height()},
                             {reinterpret_cast<const std::uint32_t*>(rows.constBits()), count});
}

}  // namespace vistrel::qt
