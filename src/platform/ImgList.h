#pragma once
// An image list: pictures of one size, kept as 32-bit bitmaps with alpha.
#include <vector>

#include "platform/Classes.h"
#include "platform/Handles.h"

class TImageList : public TComponent {
 public:
  explicit TImageList(TComponent* AOwner);

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetWidth(int Value) { FWidth = Value; }
  void SetHeight(int Value) { FHeight = Value; }
  bool Masked() const { return FMasked; }
  void SetMasked(bool Value) { FMasked = Value; }
  int Count() const { return static_cast<int>(FImages.size()); }

  // Adds a picture (a 32-bit top-down DIB section of Width x Height); the list owns it.
  int Add(TOwnedBitmap Bitmap);
  // The picture, still owned by the list; none for an index out of range.
  HBITMAP Bitmap(int Index) const;
  // A new icon of the picture, owned by the caller.
  TOwnedIcon CreateIcon(int Index) const;
  // A new opaque copy of the picture drawn on Back, owned by the caller: for
  // a menu, which would show the see-through pixels black.
  TOwnedBitmap CreateBitmapOn(int Index, COLORREF Back) const;

 private:
  int FWidth = 16;
  int FHeight = 16;
  bool FMasked = true;
  std::vector<TOwnedBitmap> FImages;
};

// The header of a 32-bit top-down DIB of that size.
BITMAPINFO TopDownBitmapInfo(int Width, int Height);
// A 32-bit top-down DIB section and its pixels (0xAARRGGBB, premultiplied).
TOwnedBitmap CreateArgbBitmap(int Width, int Height, unsigned** Pixels);
