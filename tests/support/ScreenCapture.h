#pragma once
// The screen's pixels as a user sees them: rectangles copied from the
// screen's DC, and colours compared with a tolerance.
#include <windows.h>

#include <vector>

// Screen pixels as 0x00RRGGBB, row by row from the top.
struct TPixels {
  int Left = 0, Top = 0;  // screen position of the first pixel
  int Width = 0, Height = 0;
  std::vector<unsigned> Data;

  // The pixel at a screen point; 0xFFFFFFFF outside.
  unsigned AtScreen(int X, int Y) const;
};
// Copies a rectangle of the screen (BitBlt from the screen's DC).
TPixels CaptureScreen(const RECT& Area);
TPixels CaptureWholeScreen();

// Whether a pixel is within a small distance of a colour (0x00RRGGBB).
bool NearColor(unsigned Pixel, unsigned Color, int Tolerance = 48);
