/*
 * Reads the size or the pixels of a picture's first frame through WIC, and offers both as one
 * PlatformDecoder. Each request builds its own factory, stream, decoder and frame, so nothing is
 * shared between calls. Any failing step ends in an empty result: no size, or a default Image.
 */
#include "runtime/win32/wic_decoder.h"

#include <windows.h>
#include <wincodec.h>

#include <limits>
#include <memory>

namespace vistrel::win32 {
namespace {

// COM objects are reference counted: the owner gives up its reference through Release and must not
// delete the object.
struct Release {
  void operator()(IUnknown* object) const { object->Release(); }
};
template <class T>
using Com = std::unique_ptr<T, Release>;

// The first frame of the picture in `bytes`, or null. `bytes` must outlive the frame.
Com<IWICBitmapFrameDecode> FirstFrame(IWICImagingFactory& factory, ByteView bytes) {
  // InitializeFromMemory takes its length as a DWORD, so a longer block is refused rather than cut
  // short by the cast.
  if (bytes.size() > std::numeric_limits<DWORD>::max()) {
    return nullptr;
  }
  IWICStream* stream = nullptr;
  if (FAILED(factory.CreateStream(&stream))) {
    return nullptr;
  }
  // Each raw pointer gets an owner as soon as the call that filled it succeeds, so the early
  // returns below leak nothing.
  const Com<IWICStream> ownedStream(stream);
  // WIC only reads the block, though its signature asks for a writable one.
  if (FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()),
                                          static_cast<DWORD>(bytes.size())))) {
    return nullptr;
  }
  IWICBitmapDecoder* decoder = nullptr;
  if (FAILED(factory.CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand,
                                             &decoder))) {
    return nullptr;
  }
  const Com<IWICBitmapDecoder> ownedDecoder(decoder);
  IWICBitmapFrameDecode* frame = nullptr;
  return Com<IWICBitmapFrameDecode>(SUCCEEDED(decoder->GetFrame(0, &frame)) ? frame : nullptr);
}

// Null when COM is not initialized on this thread or WIC cannot be created; both callers then take
// their failure path.
Com<IWICImagingFactory> Factory() {
  IWICImagingFactory* factory = nullptr;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(&factory)))) {
    return nullptr;
  }
  return Com<IWICImagingFactory>(factory);
}

std::optional<picture::Size> ReadSize(ByteView bytes) {
  const Com<IWICImagingFactory> factory = Factory();
  // Declared after the factory, so the frame is released before it.
  const Com<IWICBitmapFrameDecode> frame =
      factory != nullptr ? FirstFrame(*factory, bytes) : nullptr;
  UINT width = 0;
  UINT height = 0;
  if (frame == nullptr || FAILED(frame->GetSize(&width, &height))) {
    return std::nullopt;
  }
  return picture::Size{static_cast<int>(width), static_cast<int>(height)};
}

picture::Image DecodeWhole(ByteView bytes) {
  const Com<IWICImagingFactory> factory = Factory();
  const Com<IWICBitmapFrameDecode> frame =
      factory != nullptr ? FirstFrame(*factory, bytes) : nullptr;
  IWICFormatConverter* converter = nullptr;
  if (frame == nullptr || FAILED(factory->CreateFormatConverter(&converter))) {
    return {};
  }
  const Com<IWICFormatConverter> ownedConverter(converter);
  UINT width = 0;
  UINT height = 0;
  // This format stores B, G, R, A bytes with colour premultiplied, which a little-endian 32-bit
  // read sees as 0xAARRGGBB, the layout Bitmap and AlphaBlend work with.
  if (FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppPBGRA,
                                   WICBitmapDitherTypeNone, nullptr, 0,
                                   WICBitmapPaletteTypeCustom)) ||
      FAILED(converter->GetSize(&width, &height))) {
    return {};
  }
  picture::Image image;
  image.size = {static_cast<int>(width), static_cast<int>(height)};
  image.pixels.resize(std::size_t{width} * height);
  // A null rectangle copies the whole frame. Rows are packed without padding: a 10 by 5 picture
  // has a stride of 40 bytes and a buffer of 200.
  if (FAILED(converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(image.pixels.size() * 4),
                                   reinterpret_cast<BYTE*>(image.pixels.data())))) {
    // A copy that fails midway may have filled some rows, so the image is dropped whole.
    return {};
  }
  return image;
}

}  // namespace

const picture::PlatformDecoder& WicDecoder() {
  // Static, so the returned reference stays valid after the call; it holds two functions and no
  // COM object.
  static const picture::PlatformDecoder decoder{ReadSize, DecodeWhole};
  return decoder;
}

}  // namespace vistrel::win32
