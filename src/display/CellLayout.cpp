#include "display/CellLayout.h"

TCellLayout ComputeCellLayout(const TLayoutInput& In) {
  TCellLayout L;
  const int n = In.DigitNum;
  const int S = In.SegmentSize;
  const int DS = In.DotSpacing;
  // Both modes divide by the cell count, dot-matrix mode also by the dot
  // step: outside those limits there are no cells to draw.
  if (n < 1) return L;
  if (In.DotDisplay && S + DS < 1) return L;
  L.HasCells = true;
  L.DotDisplay = In.DotDisplay;
  L.S = S;
  L.DS = DS;
  L.n = n;
  const int W = In.Width, H = In.Height;
  if (!In.DotDisplay) {
    L.sp = In.DigitSpacing + 1;
    L.CW = (W - 1 - L.sp - n * L.sp) / n;
    L.CH = H - 1;
    L.gx = In.GapX;
    L.gy = In.GapY;
  } else {
    const int step = S + DS;
    L.sp = In.DigitSpacing;
    L.q = ((W - 1) / n - L.sp + DS) / step;
    L.CW = L.q * step - DS;
    L.q2 = ((H - 1 - S) / 2) / step;
    L.CH = 2 * L.q2 * step + S;
  }
  L.hl = L.CW - 2 * L.gx;
  L.vl = L.CH / 2 - 2 * L.gy;
  L.y5 = In.DotDisplay ? L.CH / 2 - S / 2 : L.CH / 2 + L.gy;
  L.dw = L.hl / 3;
  L.dh = L.vl / 3;
  L.ds = L.sp - 2 < S ? L.sp - 2 : S;
  return L;
}
