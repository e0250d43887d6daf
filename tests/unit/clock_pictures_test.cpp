// The clock's own pictures: sizes, see-through surroundings, and that each
// picture shows something of its own.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "clock/Pictures.h"

namespace {
std::vector<unsigned> PixelsOf(HBITMAP Bitmap, int& Width, int& Height) {
  DIBSECTION dib{};
  if (GetObjectA(Bitmap, sizeof dib, &dib) != sizeof dib) return {};
  Width = dib.dsBm.bmWidth;
  Height = dib.dsBm.bmHeight;
  const auto* bits = static_cast<const unsigned*>(dib.dsBm.bmBits);
  return std::vector<unsigned>(bits, bits + Width * Height);
}

struct TPictureFacts {
  int Width = 0, Height = 0;
  int Opaque = 0, Transparent = 0, Other = 0;
  std::vector<unsigned> Pixels;
};

TPictureFacts Examine(HBITMAP Bitmap) {
  TPictureFacts f;
  f.Pixels = PixelsOf(Bitmap, f.Width, f.Height);
  for (unsigned p : f.Pixels) {
    const unsigned alpha = p >> 24;
    if (alpha == 255)
      ++f.Opaque;
    else if (p == 0)
      ++f.Transparent;  // premultiplied: no colour without alpha
    else
      ++f.Other;
  }
  return f;
}

TEST(ClockPictures, MenuPicturesAreSixteenSquareAndDistinct) {
  TImageList list(nullptr);
  AddMenuPictures(list);
  ASSERT_EQ(list.Count(), mpCount);
  std::set<std::vector<unsigned>> seen;
  for (int i = 0; i < list.Count(); ++i) {
    const TPictureFacts f = Examine(list.Bitmap(i));
    EXPECT_EQ(f.Width, 16) << "picture " << i;
    EXPECT_EQ(f.Height, 16) << "picture " << i;
    EXPECT_EQ(f.Other, 0) << "picture " << i << ": pixels neither opaque nor clear";
    EXPECT_GT(f.Opaque, 30) << "picture " << i << " draws almost nothing";
    EXPECT_GT(f.Transparent, 30) << "picture " << i << " leaves no background see-through";
    EXPECT_TRUE(seen.insert(f.Pixels).second) << "picture " << i << " repeats an earlier one";
  }
}

// A menu shows a picture's see-through pixels black: it gets each picture
// drawn on its own colour instead.
TEST(ClockPictures, MenuPicturesDrawnOnAColourAreOpaque) {
  constexpr COLORREF kBack = RGB(0x12, 0x34, 0x56);
  TImageList list(nullptr);
  AddMenuPictures(list);
  for (int i = 0; i < list.Count(); ++i) {
    const TPictureFacts f = Examine(list.Bitmap(i));
    TOwnedBitmap onBack = list.CreateBitmapOn(i, kBack);
    int width = 0, height = 0;
    const std::vector<unsigned> out = PixelsOf(onBack.Get(), width, height);
    ASSERT_EQ(out.size(), f.Pixels.size()) << "picture " << i;
    for (size_t p = 0; p < out.size(); ++p) {
      const unsigned expected = f.Pixels[p] == 0 ? 0xFF123456u : f.Pixels[p];
      ASSERT_EQ(out[p], expected) << "picture " << i << ", pixel " << p;
    }
  }
  // A half-covered pixel mixes the two; an index out of range gives nothing.
  TImageList half(nullptr);
  unsigned* pixels = nullptr;
  half.Add(CreateArgbBitmap(1, 1, &pixels));
  ASSERT_NE(pixels, nullptr);
  pixels[0] = 0x80800000u;  // red at half cover, premultiplied
  int width = 0, height = 0;
  const std::vector<unsigned> mixed =
      PixelsOf(half.CreateBitmapOn(0, RGB(0, 0, 255)).Get(), width, height);
  ASSERT_EQ(mixed.size(), 1u);
  EXPECT_EQ(mixed[0], 0xFF80007Fu);
  EXPECT_FALSE(half.CreateBitmapOn(1, kBack));
}

TEST(ClockPictures, IconFramesDifferInTheirDisplayAndDigits) {
  TImageList list(nullptr);
  list.SetWidth(32);
  list.SetHeight(32);
  AddIconFrames(list);
  ASSERT_EQ(list.Count(), 2);
  const TPictureFacts green = Examine(list.Bitmap(0)), red = Examine(list.Bitmap(1));
  for (const TPictureFacts* f : {&green, &red}) {
    EXPECT_EQ(f->Width, 32);
    EXPECT_EQ(f->Height, 32);
    EXPECT_EQ(f->Other, 0);
    // The corners lie outside the clock case.
    EXPECT_EQ(f->Pixels[0], 0u);
    EXPECT_EQ(f->Pixels[31 * 32 + 31], 0u);
  }
  // Inside the display, between the digits: dark in the first frame, red in the second.
  const unsigned at = 21 * 32 + 9;  // a pixel of the display left blank by the digits
  EXPECT_EQ(green.Pixels[at] & 0x00FFFFFF, 0x00101810u);
  EXPECT_EQ(red.Pixels[at] & 0x00FFFFFF, 0x00DC1E1Eu);
  // A lit segment: the top bar of the "2" at (11..14, 12).
  const unsigned lit = 12 * 32 + 12;
  EXPECT_EQ(green.Pixels[lit] & 0x00FFFFFF, 0x0000FF00u);
  EXPECT_EQ(red.Pixels[lit] & 0x00FFFFFF, 0x00000000u);
  // Each frame becomes an icon for the notification area.
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(list.CreateIcon(i)) << "frame " << i;
}
}  // namespace
