#include "display/SegmentShapes.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {
// The neighbours whose lit state takes an unlit bar's end dot away: the
// segments whose end dots cover the same corner square.
struct TCornerLists {
  int First[2];
  int Last[2];
};
// clang-format off
constexpr TCornerLists kCorners[8] = {
    {{0, 0}, {0, 0}},  // unused: segments count from 1
    {{2, 0}, {3, 0}},  // 1 top
    {{1, 0}, {4, 5}},  // 2 upper left
    {{1, 0}, {4, 6}},  // 3 upper right
    {{2, 5}, {3, 6}},  // 4 middle
    {{2, 4}, {7, 0}},  // 5 lower left
    {{3, 4}, {7, 0}},  // 6 lower right
    {{5, 0}, {6, 0}},  // 7 bottom
};
// clang-format on

bool AnyLit(const int* Row, const int (&List)[2]) {
  for (int s : List)
    if (s != 0 && Row[s - 1] == 1) return true;
  return false;
}

// Which end dots an unlit bar leaves to its lit neighbours.
struct TDotSkip {
  bool First = false;
  bool Last = false;
};
TDotSkip CornerSkip(const TSegmentContext& C) {
  TDotSkip skip;
  if (!C.Row || C.Segment < 1 || C.Segment > 7 || C.Row[C.Segment - 1] != 0) return skip;
  skip.First = AnyLit(C.Row, kCorners[C.Segment].First);
  skip.Last = AnyLit(C.Row, kCorners[C.Segment].Last);
  return skip;
}

bool SkipDot(const TDotSkip& Skip, bool First, bool Last) {
  return (First && Skip.First) || (Last && Skip.Last);
}

void SetColours(const TSegmentContext& C, TColor Colour) {
  C.Canvas.SetBrushColor(Colour);
  C.Canvas.SetPenColor(Colour);
}

void FillBar(const TSegmentContext& C, const TPoint64 (&P)[7], TColor Colour) {
  const std::vector<POINT> cut = TBandCanvas(C.Canvas, C.Band).Cut(P, 7);
  if (cut.empty()) return;
  const int count = static_cast<int>(cut.size());
  C.Canvas.Polygon(cut.data(), count);
  if (Colour == C.OnColor) {
    C.Canvas.SetPenColor(clBlack);
    C.Canvas.Polyline(cut.data(), count);
  }
}

// The dots of a bar that start at From and every dot step after it while
// below End, each reaching Size along the bar; Draw gets a dot's start. Only
// the dots that can touch the band between Lo and Hi are visited, however
// many the bar has; the first and last dots stay the bar's own.
template <typename TDraw>
void ForDots(const TSegmentContext& C, TCoord From, TCoord End, TCoord Size, TCoord Lo, TCoord Hi,
             TDraw Draw) {
  const TCoord step = static_cast<TCoord>(C.SegmentSize) + C.DotSpacing;
  if (step < 1 || End <= From) return;
  const TCoord count = CeilDiv(End - From, step);
  const TCoord first = std::max<TCoord>(0, CeilDiv(Lo - std::max<TCoord>(Size, 0) - From, step));
  const TCoord last =
      std::min<TCoord>(count - 1, FloorDiv(Hi - std::min<TCoord>(Size, 0) - From, step));
  const TDotSkip skip = CornerSkip(C);
  for (TCoord k = first; k <= last; ++k)
    if (!SkipDot(skip, k == 0, k == count - 1)) Draw(From + k * step);
}

// A row of dots from X along Len at height Y; S signed by the bar's side.
void DotRow(const TSegmentContext& C, TCoord X, TCoord Y, TCoord Len, TCoord SignedS) {
  const TBandCanvas band(C.Canvas, C.Band);
  const TCoord size = C.SegmentSize;
  ForDots(C, X, X + Len, size, C.Band.Outer.Left, C.Band.Outer.Right,
          [&](TCoord d) { band.Ellipse(d, Y, d + size, Y + SignedS); });
}
}  // namespace

TCoord RoundHalfEven(TCoord Num, TCoord Den) {
  TCoord q = Num / Den;
  TCoord r = Num % Den;
  // Floor division first, so that the remainder is never negative.
  if (r < 0) {
    --q;
    r += Den;
  }
  if (2 * r > Den || (2 * r == Den && (q & 1) != 0)) ++q;
  return q;
}

void DrawHorizontalSegment(const TSegmentContext& C, TCoord X, TCoord Y, TCoord Len, TCoord T,
                           TColor Colour) {
  SetColours(C, Colour);
  if (C.DotDisplay) {
    DotRow(C, X, Y, Len, T < 0 ? -TCoord{C.SegmentSize} : TCoord{C.SegmentSize});
    return;
  }
  const TCoord S = C.PassSize;
  const TCoord yq = Y + RoundHalfEven(T, 4);
  const TPoint64 P[7] = {{X, yq},       {X + S / 2, Y},       {X + Len - S / 2, Y},
                         {X + Len, yq}, {X + Len - S, Y + T}, {X + S, Y + T},
                         {X, yq}};
  FillBar(C, P, Colour);
}

void DrawMiddleSegment(const TSegmentContext& C, TCoord X, TCoord Y, TCoord Len, TCoord T,
                       TColor Colour) {
  SetColours(C, Colour);
  if (C.DotDisplay) {
    DotRow(C, X, Y, Len, C.SegmentSize);
    return;
  }
  const TCoord S = C.PassSize;
  const TCoord ym = Y + RoundHalfEven(T, 2);
  const TPoint64 P[7] = {{X, ym},       {X + S, Y},           {X + Len - S, Y},
                         {X + Len, ym}, {X + Len - S, Y + T}, {X + S, Y + T},
                         {X, ym}};
  FillBar(C, P, Colour);
}

void DrawVerticalSegment(const TSegmentContext& C, TCoord X, TCoord Y, TCoord T, TCoord Len,
                         TColor Colour) {
  SetColours(C, Colour);
  if (C.DotDisplay) {
    const TCoord size = C.SegmentSize;
    const TCoord s = T < 0 ? -size : size;
    // With one-pixel dots the middle and bottom dot rows lie one step past
    // the bar's length; the bar takes that step too, so that its end dot is
    // the corner it shares with the middle or bottom bar, as with larger dots.
    const TCoord end = Y + Len + (size == 1 && Len > 0 ? 1 : 0);
    const TBandCanvas band(C.Canvas, C.Band);
    ForDots(C, Y, end, size, C.Band.Outer.Top, C.Band.Outer.Bottom,
            [&](TCoord v) { band.Ellipse(X, v, X + s, v + size); });
    return;
  }
  const TCoord S = C.PassSize;
  const TCoord xq = X + RoundHalfEven(T, 4);
  const TPoint64 P[7] = {{xq, Y},       {X, Y + S / 2},       {X, Y + Len - S / 2},
                         {xq, Y + Len}, {X + T, Y + Len - S}, {X + T, Y + S},
                         {xq, Y}};
  FillBar(C, P, Colour);
}

void DrawColon(const TSegmentContext& C, TCoord X1, TCoord Y1, TCoord X2, TCoord Y2, TCoord DW,
               TCoord DH, TColor Colour) {
  SetColours(C, Colour);
  if (Colour == C.OnColor) C.Canvas.SetPenColor(clBlack);
  const TBandCanvas band(C.Canvas, C.Band);
  band.Ellipse(X1, Y1, X1 + DW, Y1 + DH);
  band.Ellipse(X2, Y2, X2 + DW, Y2 + DH);
}

void DrawSegmentAt(const TSegmentContext& C, const TCellLayout64& L, int Cell, int Segment,
                   TColor Colour) {
  const TCoord x = L.CellX(Cell);
  switch (Segment) {
    case 1:
      DrawHorizontalSegment(C, x + L.gx, 0, L.hl, L.S, Colour);
      break;
    case 2:
      DrawVerticalSegment(C, x, L.gy, L.S, L.vl, Colour);
      break;
    case 3:
      DrawVerticalSegment(C, x + L.CW, L.gy, -L.S, L.vl, Colour);
      break;
    case 4:
      DrawMiddleSegment(C, x + L.gx, L.MiddleY(), L.hl, L.S, Colour);
      break;
    case 5:
      DrawVerticalSegment(C, x, L.y5, L.S, L.vl, Colour);
      break;
    case 6:
      DrawVerticalSegment(C, x + L.CW, L.y5, -L.S, L.vl, Colour);
      break;
    case 7:
      DrawHorizontalSegment(C, x + L.gx, L.CH, L.hl, -L.S, Colour);
      break;
    case 8:
      DrawColon(C, L.ColonX(Cell), L.ColonY1(), L.ColonX(Cell), L.ColonY2(), L.dw, L.dh, Colour);
      break;
    default:
      break;
  }
}
