/*
 * Copies part of the screen into memory through GDI and looks up single pixels in the copy. The
 * wanted rectangle is first clipped to the virtual screen, and the clipped corner is kept with the
 * pixels, so later lookups still take screen coordinates.
 */
#include "support/ScreenCapture.h"

#include <cstdlib>

#include "platform/ImgList.h"

unsigned TPixels::AtScreen(int X, int Y) const {
  const int x = X - Left, y = Y - Top;
  if (x < 0 || y < 0 || x >= Width || y >= Height) return 0xFFFFFFFFu;
  return Data[static_cast<size_t>(y) * Width + x];
}

TPixels CaptureScreen(const RECT& Area) {
  // Only what lies on the screen: a copy from beyond its edge (a maximised
  // window's frame) copies nothing at all under Wine.
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const RECT screenRect{left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                        top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  RECT visible{};
  TPixels shot;
  // With no overlap the shot stays empty, 0 by 0, and AtScreen answers 0xFFFFFFFF for every point.
  if (!IntersectRect(&visible, &Area, &screenRect)) return shot;
  shot.Left = visible.left;
  shot.Top = visible.top;
  shot.Width = visible.right - visible.left;
  shot.Height = visible.bottom - visible.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info = TopDownBitmapInfo(shot.Width, shot.Height);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, shot.Width, shot.Height, screen, shot.Left, shot.Top, SRCCOPY);
  // GDI may batch drawing calls, so the copy must be finished before the bitmap's memory is read
  // directly.
  GdiFlush();
  const auto* pixels = static_cast<const unsigned*>(bits);
  shot.Data.assign(pixels, pixels + static_cast<size_t>(shot.Width) * shot.Height);
  // The top byte is no part of the colour; cleared, no pixel can equal AtScreen's 0xFFFFFFFF.
  for (unsigned& p : shot.Data) p &= 0x00FFFFFF;
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return shot;
}

TPixels CaptureWholeScreen() {
  return CaptureScreen(RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
}

// Each channel is judged alone: at tolerance 48, 0x300000 is near black and 0x310000 is not.
bool NearColor(unsigned Pixel, unsigned Color, int Tolerance) {
  for (int shift = 0; shift <= 16; shift += 8) {
    const int a = (Pixel >> shift) & 0xFF, b = (Color >> shift) & 0xFF;
    if (std::abs(a - b) > Tolerance) return false;
  }
  return true;
}
