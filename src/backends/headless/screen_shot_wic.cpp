#include <wincodec.h>
#include <windows.h>

#include <filesystem>

#include "backends/headless/screen_shot.h"
#include "platform/palette.h"

// Windows has no libpng of its own: its imaging component (WIC) writes the PNG, with the
// same 8-bit palette and colour indices.
namespace {

// Releases a COM object however the writing ends.
template <typename T>
struct Released {
  T* object = nullptr;
  ~Released() {
    if (object != nullptr) object->Release();
  }
  // Lets the wrapper stand where a COM call expects an out-pointer. It doesn't release an object
  // already held, so use it once per wrapper.
  T** operator&() { return &object; }
  T* operator->() const { return object; }
};

// COM for the calling thread, for as long as a shot is written.
struct ComInUse {
  HRESULT started = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  ~ComInUse() {
    // Each successful CoInitializeEx, S_FALSE included, needs its own CoUninitialize; a failed one
    // must not be balanced.
    if (SUCCEEDED(started)) CoUninitialize();
  }
};

bool SetPalette(IWICImagingFactory* factory, IWICBitmapFrameEncode* frame) {
  Released<IWICPalette> palette;
  if (FAILED(factory->CreatePalette(&palette))) return false;
  WICColor colours[256];
  const Palette& vga = DefaultPalette();
  for (std::size_t i = 0; i < vga.size(); ++i) {
    // WICColor is 0xAARRGGBB with alpha kept opaque: red 0xAA, green 0x55, blue 0 gives
    // 0xFFAA5500.
    colours[i] = 0xFF000000u | (WICColor{vga[i][0]} << 16) | (WICColor{vga[i][1]} << 8) |
                 WICColor{vga[i][2]};
  }
  return SUCCEEDED(palette->InitializeCustom(colours, 256)) &&
         SUCCEEDED(frame->SetPalette(palette.object));
}

bool WriteFrame(IWICImagingFactory* factory, IWICBitmapEncoder* encoder,
                const ScreenPixels& screen) {
  Released<IWICBitmapFrameEncode> frame;
  if (FAILED(encoder->CreateNewFrame(&frame, nullptr)) || FAILED(frame->Initialize(nullptr)) ||
      FAILED(frame->SetSize(kScreenWidth, kScreenHeight))) {
    return false;
  }
  WICPixelFormatGUID format = GUID_WICPixelFormat8bppIndexed;
  // SetPixelFormat may succeed yet put a different format in `format`; indices would then be
  // misread, so a substitute counts as failure.
  if (FAILED(frame->SetPixelFormat(&format)) || format != GUID_WICPixelFormat8bppIndexed) {
    return false;
  }
  if (!SetPalette(factory, frame.object)) return false;
  // WritePixels takes a mutable buffer but only reads it.
  auto* rows = const_cast<BYTE*>(screen.data());
  return SUCCEEDED(frame->WritePixels(kScreenHeight, kScreenWidth, static_cast<UINT>(screen.size()),
                                      rows)) &&
         SUCCEEDED(frame->Commit());
}

}  // namespace

namespace {

bool WriteWithWic(const std::string& path, const ScreenPixels& screen) {
  // Declared first so that it is destroyed last: the interfaces below must be released before COM
  // is shut down.
  const ComInUse com;
  // RPC_E_CHANGED_MODE means the thread already runs COM in another mode, which still serves here.
  if (FAILED(com.started) && com.started != RPC_E_CHANGED_MODE) return false;
  Released<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(&factory.object)))) {
    return false;
  }
  Released<IWICStream> stream;
  const std::wstring name = std::filesystem::path(path).wstring();
  if (FAILED(factory->CreateStream(&stream)) ||
      FAILED(stream->InitializeFromFilename(name.c_str(), GENERIC_WRITE))) {
    return false;
  }
  Released<IWICBitmapEncoder> encoder;
  if (FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) ||
      FAILED(encoder->Initialize(stream.object, WICBitmapEncoderNoCache))) {
    return false;
  }
  // The frame is committed before the encoder, whose own commit finishes the file.
  return WriteFrame(factory.object, encoder.object, screen) && SUCCEEDED(encoder->Commit());
}

}  // namespace

Status WriteScreenShot(const std::string& path, const ScreenPixels& screen) {
  if (WriteWithWic(path, screen)) return {};
  // No part of a picture is left behind.
  std::error_code ignored;
  if (std::filesystem::is_regular_file(path, ignored)) std::filesystem::remove(path, ignored);
  return Failure{"the imaging component cannot write it"};
}
