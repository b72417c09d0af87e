#include "runtime/qt/pictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QImageWriter>

namespace vistrel::qt {
namespace {

constexpr int kJpegQuality = 92;

}  // namespace

QImage DecodePicture(ByteView bytes, QSize shown) {
  QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                            static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QSize size = reader.size();
  if (size.isValid() && shown.isValid()) {
    // Only the top-left part is ever drawn; decoding no more keeps large photos cheap.
    reader.setClipRect(QRect(QPoint(0, 0), size.boundedTo(shown)));
  }
  return reader.read();
}

Bytes EncodeJpeg(const QImage& image) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpg");
  writer.setQuality(kJpegQuality);
  if (!writer.write(image)) {
    return {};
  }
  return {data.begin(), data.end()};
}

}  // namespace vistrel::qt
