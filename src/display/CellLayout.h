#pragma once
// The geometry of one drawing pass: the gap before each cell, the size and
// place of the cells, the insets and lengths of the segments, the colon and
// the decimal points. Integer division truncates toward zero.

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

struct TCellLayout {
  // False when there is nothing to lay out: fewer than one cell, or a dot
  // step (SegmentSize + DotSpacing) below 1 in dot-matrix mode. The other
  // values are then zero, and a paint draws only the background.
  bool HasCells = false;
  bool DotDisplay = false;
  int S = 0;   // segment thickness, dot diameter
  int DS = 0;  // free space between dots
  int n = 0;   // cells
  int sp = 0;  // gap before each cell
  int CW = 0, CH = 0;
  int gx = 0, gy = 0;
  int hl = 0, vl = 0;
  int q = 0, q2 = 0;   // dot-matrix mode: dot columns, dot rows above the middle
  int y5 = 0;          // top of the lower side bars
  int dw = 0, dh = 0;  // colon dot size
  int ds = 0;          // decimal point size

  // Cell I counts from 1 at the left.
  int CellX(int I) const { return (I - 1) * (sp + CW) + sp; }
  int MiddleY() const { return CH / 2 - S / 2; }
  int ColonX(int I) const { return CellX(I) + (CW - dw) / 2; }
  int ColonY1() const { return CH / 2 - 2 * dh; }
  int ColonY2() const { return CH / 2 + dh; }
  int PointX(int I) const { return CellX(I) - (sp + ds) / 2; }
};

TCellLayout ComputeCellLayout(const TLayoutInput& In);
