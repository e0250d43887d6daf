#pragma once
// The geometry of one drawing pass: the gap before each cell, the size and
// place of the cells, the insets and lengths of the segments, the colon and
// the decimal points. Integer division truncates toward zero.
#include <cstdint>

// The control's properties that the layout reads.
struct TLayoutInput {
  int Width = 0;
  int Height = 0;
  int DigitNum = 0;
  int DigitSpacing = 0;
  int SegmentSize = 0;
  int DotSpacing = 0;
  int GapX = 0;
  int GapY = 0;
  bool DotDisplay = false;
};

// The layout in integers of type TInt. A pass computes it in 64 bits: with a
// large segment size its values pass the 32-bit range.
template <typename TInt>
struct TCellLayoutOf {
  using TCoord = TInt;
  // False when there is nothing to lay out: fewer than one cell, or a dot
  // step (SegmentSize + DotSpacing) below 1 in dot-matrix mode. The other
  // values are then zero, and a paint draws only the background.
  bool HasCells = false;
  bool DotDisplay = false;
  TInt S = 0;   // segment thickness, dot diameter
  TInt DS = 0;  // free space between dots
  int n = 0;    // cells
  TInt sp = 0;  // gap before each cell
  TInt CW = 0, CH = 0;
  TInt gx = 0, gy = 0;
  TInt hl = 0, vl = 0;
  TInt q = 0, q2 = 0;   // dot-matrix mode: dot columns, dot rows above the middle
  TInt y5 = 0;          // top of the lower side bars
  TInt dw = 0, dh = 0;  // colon dot size
  TInt ds = 0;          // decimal point size

  // Cell I counts from 1 at the left. In 64 bits the product stays in range
  // for every 32-bit property: sp + CW is about (W - 1) div n, give or take
  // a dot step.
  TInt CellX(int I) const { return (I - 1) * (sp + CW) + sp; }
  TInt MiddleY() const { return CH / 2 - S / 2; }
  TInt ColonX(int I) const { return CellX(I) + (CW - dw) / 2; }
  TInt ColonY1() const { return CH / 2 - 2 * dh; }
  TInt ColonY2() const { return CH / 2 + dh; }
  TInt PointX(int I) const { return CellX(I) - (sp + ds) / 2; }
};

using TCellLayout64 = TCellLayoutOf<std::int64_t>;
// The 32-bit view, for controls whose layout fits in 32 bits.
using TCellLayout = TCellLayoutOf<int>;

TCellLayout64 ComputeCellLayout64(const TLayoutInput& In);
// ComputeCellLayout64 narrowed to 32 bits.
TCellLayout ComputeCellLayout(const TLayoutInput& In);
