#include "platform/ImgList.h"

#include <algorithm>

BITMAPINFO TopDownBitmapInfo(int Width, int Height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = Width;
  // A negative height makes the first row in memory the top row.
  info.bmiHeader.biHeight = -Height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

TOwnedBitmap CreateArgbBitmap(int Width, int Height, unsigned** Pixels) {
  BITMAPINFO info = TopDownBitmapInfo(Width, Height);
  void* bits = nullptr;
  TOwnedBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  // The pixel memory belongs to the bitmap and goes with it; the pointer is null when creation
  // failed.
  if (Pixels) *Pixels = static_cast<unsigned*>(bits);
  return bitmap;
}

TImageList::TImageList(TComponent* AOwner) : TComponent(AOwner) {}

int TImageList::Add(TOwnedBitmap Bitmap) {
  FImages.push_back(std::move(Bitmap));
  return Count() - 1;
}

HBITMAP TImageList::Bitmap(int Index) const {
  if (Index < 0 || Index >= Count()) return nullptr;
  return FImages[static_cast<size_t>(Index)].Get();
}

TOwnedIcon TImageList::CreateIcon(int Index) const {
  HBITMAP color = Bitmap(Index);
  if (!color) return TOwnedIcon();
  // The alpha channel decides; the mask only has to exist.
  TOwnedBitmap mask(CreateBitmap(FWidth, FHeight, 1, 1, nullptr));
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmColor = color;
  info.hbmMask = mask.Get();
  // CreateIconIndirect copies both bitmaps, so the mask can go here and the list keeps its
  // picture.
  return TOwnedIcon(CreateIconIndirect(&info));
}

TOwnedBitmap TImageList::CreateBitmapOn(int Index, COLORREF Back) const {
  DIBSECTION source{};
  HBITMAP picture = Bitmap(Index);
  if (!picture || GetObjectA(picture, sizeof source, &source) != sizeof source) return {};
  const int width = source.dsBm.bmWidth, height = source.dsBm.bmHeight;
  unsigned* out = nullptr;
  TOwnedBitmap copy = CreateArgbBitmap(width, height, &out);
  if (!out) return {};
  GdiFlush();
  const auto* in = static_cast<const unsigned*>(source.dsBm.bmBits);
  const unsigned back[3] = {GetBValue(Back), GetGValue(Back), GetRValue(Back)};
  for (int i = 0; i < width * height; ++i) {
    // Premultiplied: the colour is already scaled by alpha; Back fills the rest.
    const unsigned alpha = in[i] >> 24;
    unsigned pixel = 0xFF000000u;
    for (int c = 0; c < 3; ++c) {
      const unsigned channel = ((in[i] >> (8 * c)) & 0xFF) + (back[c] * (255 - alpha) + 127) / 255;
      pixel |= std::min(channel, 255u) << (8 * c);
    }
    out[i] = pixel;
  }
  return copy;
}
