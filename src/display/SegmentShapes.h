#pragma once
// The shapes of single segments: pointed bars with a black outline when lit
// (segment mode), rows and columns of dots (dot-matrix mode), and the colon's
// two dots.
#include <cstdint>

#include "display/BandCanvas.h"
#include "display/CellLayout.h"
#include "platform/Graphics.h"

// What a shape reads from the running pass and the control.
struct TSegmentContext {
  TCanvas& Canvas;
  // The segment size taken at the start of the pass: the polygon insets.
  int PassSize = 0;
  // The segment being drawn (1 to 8) and the cell's pattern row (8 entries).
  int Segment = 0;
  const int* Row = nullptr;
  // The control's properties as they stand at the call.
  bool DotDisplay = false;
  int SegmentSize = 0;
  int DotSpacing = 0;
  TColor OnColor = 0;
  // Where the shapes are cut before they reach the canvas.
  TClipBand Band = TClipBand::Whole();
};

using TCoord = std::int64_t;

// Top and bottom bars. T is +S (growing downward from Y) or -S (upward).
void DrawHorizontalSegment(const TSegmentContext& C, TCoord X, TCoord Y, TCoord Len, TCoord T,
                           TColor Colour);
// The middle bar, growing downward from Y.
void DrawMiddleSegment(const TSegmentContext& C, TCoord X, TCoord Y, TCoord Len, TCoord T,
                       TColor Colour);
// Side bars. X is the outer edge; T is +S (rightward) or -S (leftward).
void DrawVerticalSegment(const TSegmentContext& C, TCoord X, TCoord Y, TCoord T, TCoord Len,
                         TColor Colour);
// The colon: two DW by DH dots with their top-left corners at (X1, Y1), (X2, Y2).
void DrawColon(const TSegmentContext& C, TCoord X1, TCoord Y1, TCoord X2, TCoord Y2, TCoord DW,
               TCoord DH, TColor Colour);

// Segment (1 to 8) of cell Cell (from 1) where the layout puts it.
void DrawSegmentAt(const TSegmentContext& C, const TCellLayout64& L, int Cell, int Segment,
                   TColor Colour);

// Num / Den (Den > 0) rounded to the nearest integer, a half to the even one.
TCoord RoundHalfEven(TCoord Num, TCoord Den);
