/*
 * Turns the control's size and properties into cell geometry, with separate formulas for solid and
 * dot-matrix segments; the 32-bit variant only narrows the 64-bit result.
 */
#include "display/CellLayout.h"

TCellLayout64 ComputeCellLayout64(const TLayoutInput& In) {
  TCellLayout64 L;
  using TCoord = TCellLayout64::TCoord;
  const int n = In.DigitNum;
  const TCoord S = In.SegmentSize;
  const TCoord DS = In.DotSpacing;
  // Both modes divide by the cell count, dot-matrix mode also by the dot
  // step: outside those limits there are no cells to draw.
  if (n < 1) return L;
  if (In.DotDisplay && S + DS < 1) return L;
  L.HasCells = true;
  L.DotDisplay = In.DotDisplay;
  L.S = S;
  L.DS = DS;
  L.n = n;
  const TCoord W = In.Width, H = In.Height;
  if (!In.DotDisplay) {
    L.sp = TCoord{In.DigitSpacing} + 1;
    // One extra gap comes off so the right edge keeps one too: width 92, 4 cells and sp 6 give 61
    // / 4 = 15.
    L.CW = (W - 1 - L.sp - n * L.sp) / n;
    L.CH = H - 1;
    L.gx = In.GapX;
    L.gy = In.GapY;
  } else {
    const TCoord step = S + DS;
    L.sp = In.DigitSpacing;
    L.q = ((W - 1) / n - L.sp + DS) / step;
    // No space follows the last dot: 4 columns of step 4 with DS 2 make 14.
    L.CW = L.q * step - DS;
    L.q2 = ((H - 1 - S) / 2) / step;
    L.CH = 2 * L.q2 * step + S;
  }
  L.hl = L.CW - 2 * L.gx;
  L.vl = L.CH / 2 - 2 * L.gy;
  // Dot-matrix lower bars start on the middle row, sharing its corner dots.
  L.y5 = In.DotDisplay ? L.CH / 2 - S / 2 : L.CH / 2 + L.gy;
  L.dw = L.hl / 3;
  L.dh = L.vl / 3;
  // Capped at sp - 2, so the point stays narrower than its gap.
  L.ds = L.sp - 2 < S ? L.sp - 2 : S;
  return L;
}

TCellLayout ComputeCellLayout(const TLayoutInput& In) {
  const TCellLayout64 w = ComputeCellLayout64(In);
  const auto i = [](std::int64_t V) { return static_cast<int>(V); };
  TCellLayout L;
  L.HasCells = w.HasCells;
  L.DotDisplay = w.DotDisplay;
  L.n = w.n;
  L.S = i(w.S);
  L.DS = i(w.DS);
  L.sp = i(w.sp);
  L.CW = i(w.CW);
  L.CH = i(w.CH);
  L.gx = i(w.gx);
  L.gy = i(w.gy);
  L.hl = i(w.hl);
  L.vl = i(w.vl);
  L.q = i(w.q);
  L.q2 = i(w.q2);
  L.y5 = i(w.y5);
  L.dw = i(w.dw);
  L.dh = i(w.dh);
  L.ds = i(w.ds);
  return L;
}
