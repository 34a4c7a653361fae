/*
 * Turns image resources carried by a module into plain RGB pictures for the report.
 * ResourcePicturesWin::picture finds the named resource, locks its bytes and passes them to
 * decode_picture. decode_picture runs them through the Windows Imaging Component: a memory stream,
 * a decoder, the first frame and a converter to 32-bit BGRA. The BGRA pixels are then laid over
 * white at three bytes per pixel. Any failure along the way gives nullopt rather than an error.
 */
#include "output/win/report_pictures_win.h"

#include <objbase.h>
#include <wincodec.h>

namespace zq::report {

namespace {

// Releases a COM interface when it goes out of scope.
template <typename T>
struct ComRef {
  T* p = nullptr;
  ~ComRef() {
    if (p) p->Release();
  }
  // The creating call writes straight into p, so out() is only used on an empty ComRef, before
  // anything is held.
  T** out() { return &p; }
  T* operator->() const { return p; }
};

// COM for as long as the decoding runs, when the thread has not set it up yet.
struct ComScope {
  // S_FALSE, returned when the thread already had COM in this apartment, also counts as success,
  // so every successful call is balanced by CoUninitialize; RPC_E_CHANGED_MODE fails and is left
  // alone.
  HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  ~ComScope() {
    if (SUCCEEDED(result)) CoUninitialize();
  }
};

}  // namespace

std::optional<PictureImage> decode_picture(const std::uint8_t* bytes, std::size_t size) {
  if (!bytes || size == 0 || size > 0x7FFFFFFF) return std::nullopt;
  // Declared before the ComRefs so it is destroyed after them: the interfaces are released while
  // COM is still initialised.
  ComScope com;
  ComRef<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                              reinterpret_cast<void**>(factory.out()))))
    return std::nullopt;
  ComRef<IWICStream> stream;
  if (FAILED(factory->CreateStream(stream.out())) ||
      FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(bytes), static_cast<DWORD>(size))))
    return std::nullopt;
  ComRef<IWICBitmapDecoder> decoder;
  if (FAILED(factory->CreateDecoderFromStream(stream.p, nullptr, WICDecodeMetadataCacheOnDemand, decoder.out())))
    return std::nullopt;
  ComRef<IWICBitmapFrameDecode> frame;
  // Only the first frame is read, so an animated GIF gives its first image.
  if (FAILED(decoder->GetFrame(0, frame.out()))) return std::nullopt;
  ComRef<IWICFormatConverter> converter;
  if (FAILED(factory->CreateFormatConverter(converter.out())) ||
      FAILED(converter->Initialize(frame.p, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom)))
    return std::nullopt;
  UINT width = 0, height = 0;
  // With both sides at most 16384, the buffer is at most 16384 × 16384 × 4 = 1 GiB, which still
  // fits the UINT size CopyPixels takes.
  if (FAILED(converter->GetSize(&width, &height)) || width == 0 || height == 0 || width > 16384 || height > 16384)
    return std::nullopt;
  std::vector<std::uint8_t> bgra(static_cast<std::size_t>(width) * height * 4);
  if (FAILED(converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(bgra.size()), bgra.data())))
    return std::nullopt;
  PictureImage image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.rgb.resize(static_cast<std::size_t>(width) * height * 3);
  for (std::size_t i = 0, n = static_cast<std::size_t>(width) * height; i < n; ++i) {
    // px[2 - c] reads the BGRA bytes backwards, so c = 0 takes red and the output is in RGB order.
    const std::uint8_t* px = &bgra[i * 4];
    // The + 127 rounds. Alpha 0 gives (255 × 255 + 127) / 255 = 255, which is white. Alpha 255
    // keeps the colour. Black at alpha 128 gives 127.
    const int alpha = px[3];
    // Over white: what shows through a transparent pixel is the paper.
    for (int c = 0; c < 3; ++c)
      image.rgb[i * 3 + c] = static_cast<std::uint8_t>((px[2 - c] * alpha + 255 * (255 - alpha) + 127) / 255);
  }
  return image;
}

std::optional<PictureImage> ResourcePicturesWin::picture(const std::string& name) const {
  // Without a module, the resources of the program's own executable are searched.
  HMODULE module = module_ ? module_ : GetModuleHandleA(nullptr);
  HRSRC found = FindResourceA(module, name.c_str(), kReportPictureType);
  if (!found) return std::nullopt;
  HGLOBAL loaded = LoadResource(module, found);
  // Resource memory needs no unlocking or freeing and stays valid while the module is loaded.
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) return std::nullopt;
  // A zero-sized resource is turned into nullopt by decode_picture.
  return decode_picture(static_cast<const std::uint8_t*>(bytes), SizeofResource(module, found));
}

}  // namespace zq::report
