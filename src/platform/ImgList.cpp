/*
 * Makes 32-bit top-down bitmaps and keeps them in an indexed list that can also turn a picture
 * into an icon. A bitmap moved into Add is reached from then on by the returned index.
 */
#include "platform/ImgList.h"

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
