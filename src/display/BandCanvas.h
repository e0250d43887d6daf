#pragma once
// Drawing with 64-bit coordinates onto a 32-bit canvas. The display's shapes
// grow with the segment size, which has no limit: their coordinates can lie
// far outside the client area and beyond 32 bits, and GDI spends time in
// proportion to a shape's extent, visible or not. Shapes are therefore cut
// to a band around the client area before they reach the canvas. The band
// is wider than the client area by a margin, so the cut edges and outlines
// lie outside it; a shape that lies within the band goes to the canvas
// exactly as given.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "platform/Graphics.h"

struct TPoint64 {
  std::int64_t x, y;
};

struct TRect64 {
  std::int64_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

struct TClipBand {
  TRect64 Inner;  // the client area
  TRect64 Outer;  // what reaches the canvas

  // The band of a client area: its margin grows with the client's size, so
  // that the slanted edges of a cut bar stay well clear of the client area.
  static TClipBand Around(const RECT& Client);
  // No cut within the 32-bit range: what the canvas would be given uncut.
  static TClipBand Whole();
};

// Sutherland-Hodgman against the band's outer rectangle: the part of a
// polygon (open vertex list) that lies in it. For every point of the band
// the cut polygon winds as often as the given one; new vertices are rounded.
std::vector<POINT> ClipPolygon(const TPoint64* Points, int Count, const TRect64& To);

// The canvas operations the display uses, cut to a band.
class TBandCanvas {
 public:
  TBandCanvas(TCanvas& Canvas, const TClipBand& Band) : FCanvas(Canvas), FBand(Band) {}

  // A closed polygon (the last point repeats the first) as the canvas takes
  // it: the given points when they lie in the band, else the cut polygon,
  // closed again; empty when nothing of it lies in the band.
  std::vector<POINT> Cut(const TPoint64* Points, int Count) const;
  // Ellipse and Rectangle as the canvas's, over a box given by two corners.
  void Ellipse(std::int64_t X1, std::int64_t Y1, std::int64_t X2, std::int64_t Y2) const;
  void Rectangle(std::int64_t X1, std::int64_t Y1, std::int64_t X2, std::int64_t Y2) const;

 private:
  TCanvas& FCanvas;
  TClipBand FBand;
};

// Integer division rounding toward minus infinity and plus infinity (Den > 0).
std::int64_t FloorDiv(std::int64_t Num, std::int64_t Den);
std::int64_t CeilDiv(std::int64_t Num, std::int64_t Den);
