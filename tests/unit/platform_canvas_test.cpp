// The canvas's pens and brushes: kept by colour and reused, never freed while
// selected, no more of them however many colours, and the DC's own objects
// selected back when the canvas lets go.
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "platform/Graphics.h"
#include "platform/Handles.h"
#include "support/GdiObjects.h"

namespace {

// Draws with TCanvas on a small memory bitmap and asks GDI itself which pen and brush are
// selected. Each test creates the memory DC before its canvas, so the canvas is destroyed first
// and still has a live DC to restore. The selections are checked after a drawing call, with the
// colours set before it.
struct TMemoryDC {
  TMemoryDC() {
    TWindowDC screen(nullptr);
    DC.Reset(CreateCompatibleDC(screen.Get()));
    // Made from the screen DC because a new memory DC holds a monochrome bitmap, and one
    // compatible with that would lose the colours GetPixel reads back.
    Bitmap.Reset(CreateCompatibleBitmap(screen.Get(), 16, 16));
    Old = SelectObject(DC.Get(), Bitmap.Get());
  }
  // Runs before the members are destroyed. The bitmap must be out of the DC by then, since GDI
  // does not delete a bitmap that is still selected.
  ~TMemoryDC() { SelectObject(DC.Get(), Old); }
  TOwnedDC DC;
  TOwnedBitmap Bitmap;
  HGDIOBJ Old;
};

TEST(PlatformCanvas, SelectsTheDCsOwnObjectsBack) {
  TMemoryDC m;
  const HGDIOBJ pen = GetCurrentObject(m.DC.Get(), OBJ_PEN);
  const HGDIOBJ brush = GetCurrentObject(m.DC.Get(), OBJ_BRUSH);
  {
    TCanvas canvas;
    canvas.Attach(m.DC.Get());
    canvas.SetBrushColor(clRed);
    canvas.SetPenColor(clBlue);
    canvas.Rectangle(0, 0, 8, 8);
    // A second pen replaces the first while selected: the DC's own still comes back.
    canvas.SetPenColor(clLime);
    canvas.Ellipse(0, 0, 8, 8);
    EXPECT_NE(GetCurrentObject(m.DC.Get(), OBJ_PEN), pen);
    canvas.Detach();
    EXPECT_EQ(GetCurrentObject(m.DC.Get(), OBJ_PEN), pen);
    EXPECT_EQ(GetCurrentObject(m.DC.Get(), OBJ_BRUSH), brush);
    // Destroying a canvas that is still attached lets go the same way.
    canvas.Attach(m.DC.Get());
    canvas.Ellipse(0, 0, 8, 8);
  }
  EXPECT_EQ(GetCurrentObject(m.DC.Get(), OBJ_PEN), pen);
  EXPECT_EQ(GetCurrentObject(m.DC.Get(), OBJ_BRUSH), brush);
}

TEST(PlatformCanvas, ColoursUsedAgainReuseTheirObjects) {
  TMemoryDC m;
  TCanvas canvas;
  canvas.Attach(m.DC.Get());
  const TColor colours[] = {clRed, clLime, clBlack};
  std::map<TColor, HGDIOBJ> pens, brushes;
  // The first round records the handles of the three colours, and the next two must meet the same
  // ones again.
  for (int round = 0; round < 3; ++round)
    for (TColor c : colours) {
      canvas.SetBrushColor(c);
      canvas.SetPenColor(c);
      canvas.Rectangle(0, 0, 8, 8);
      const HGDIOBJ pen = GetCurrentObject(m.DC.Get(), OBJ_PEN);
      const HGDIOBJ brush = GetCurrentObject(m.DC.Get(), OBJ_BRUSH);
      if (round == 0) {
        pens[c] = pen;
        brushes[c] = brush;
        continue;
      }
      EXPECT_EQ(pen, pens[c]) << "round " << round << ": a new pen for colour " << c;
      EXPECT_EQ(brush, brushes[c]) << "round " << round << ": a new brush for colour " << c;
    }
}

TEST(PlatformCanvas, MoreColoursThanKeptNeverFreeTheSelectedObject) {
  TMemoryDC m;
  TCanvas canvas;
  canvas.Attach(m.DC.Get());
  for (int i = 0; i < 40; ++i) {
    // Gives 40 different colours, as red rises by 6 each time up to 234. For i = 7 it is 42, 213,
    // 3, the blue being 259 cut to its low byte.
    const TColor c = RGB(i * 6, 255 - i * 6, (i * 37) & 0xFF);
    canvas.SetBrushColor(c);
    canvas.SetPenColor(c);
    canvas.Rectangle(0, 0, 8, 8);
    const HGDIOBJ pen = GetCurrentObject(m.DC.Get(), OBJ_PEN);
    const HGDIOBJ brush = GetCurrentObject(m.DC.Get(), OBJ_BRUSH);
    // GetObjectType returns 0 for a handle that has been deleted, so this fails if the object in
    // use was freed.
    EXPECT_EQ(GetObjectType(pen), static_cast<DWORD>(OBJ_PEN)) << "colour " << i;
    EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH)) << "colour " << i;
    // The middle pixel shows the brush's colour and the corner pixel below the pen's.
    EXPECT_EQ(GetPixel(m.DC.Get(), 4, 4), static_cast<COLORREF>(c)) << "colour " << i;
    EXPECT_EQ(GetPixel(m.DC.Get(), 0, 0), static_cast<COLORREF>(c)) << "colour " << i;
    // The pen alone changes: the brush stays selected and alive.
    canvas.SetPenColor(clBlack);
    canvas.Polyline(std::array<POINT, 2>{POINT{0, 0}, POINT{0, 7}}.data(), 2);
    EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH)) << "colour " << i;
  }
}

TEST(PlatformCanvas, ManyColourChangesLeakNoGdiObjects) {
  TBitmap bitmap;
  bitmap.SetWidth(8);
  bitmap.SetHeight(8);
  auto draw = [&](int round) {
    bitmap.Canvas().SetBrushColor(RGB(round % 256, 0, 0));
    bitmap.Canvas().SetPenColor(RGB(0, round % 256, 0));
    bitmap.Canvas().Rectangle(0, 0, 8, 8);
  };
  // The canvas keeps a few pens and brushes of recent colours; once those are
  // made, further colours must not add objects.
  for (int round = 0; round < 16; ++round) draw(round);
  const long before = GdiObjectCount();
  ASSERT_GT(before, 0) << "no way to count the process's GDI objects";
  for (int round = 16; round <= 500; ++round) draw(round);
  EXPECT_EQ(GdiObjectCount(), before);
}

}  // namespace
