#include "display/SegmentShapes.h"

#include <cstdint>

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

void FillBar(const TSegmentContext& C, const POINT (&P)[7], TColor Colour) {
  C.Canvas.Polygon(P, 7);
  if (Colour == C.OnColor) {
    C.Canvas.SetPenColor(clBlack);
    C.Canvas.Polyline(P, 7);
  }
}

// A row of dots from X along Len at height Y; S signed by the bar's side.
void DotRow(const TSegmentContext& C, int X, int Y, int Len, int SignedS) {
  const std::int64_t step = static_cast<std::int64_t>(C.SegmentSize) + C.DotSpacing;
  if (step < 1) return;
  const TDotSkip skip = CornerSkip(C);
  const std::int64_t end = static_cast<std::int64_t>(X) + Len;
  for (std::int64_t d = X; d < end; d += step) {
    if (SkipDot(skip, d == X, d + step >= end)) continue;
    const int x = static_cast<int>(d);
    C.Canvas.Ellipse(x, Y, x + C.SegmentSize, Y + SignedS);
  }
}
}  // namespace

int RoundHalfEven(int Num, int Den) {
  int q = Num / Den;
  int r = Num % Den;
  // Floor division first, so that the remainder is never negative.
  if (r < 0) {
    --q;
    r += Den;
  }
  if (2 * r > Den || (2 * r == Den && (q & 1) != 0)) ++q;
  return q;
}

void DrawHorizontalSegment(const TSegmentContext& C, int X, int Y, int Len, int T, TColor Colour) {
  SetColours(C, Colour);
  if (C.DotDisplay) {
    DotRow(C, X, Y, Len, T < 0 ? -C.SegmentSize : C.SegmentSize);
    return;
  }
  const int S = C.PassSize;
  const int yq = Y + RoundHalfEven(T, 4);
  const POINT P[7] = {{X, yq},       {X + S / 2, Y},       {X + Len - S / 2, Y},
                      {X + Len, yq}, {X + Len - S, Y + T}, {X + S, Y + T},
                      {X, yq}};
  FillBar(C, P, Colour);
}

void DrawMiddleSegment(const TSegmentContext& C, int X, int Y, int Len, int T, TColor Colour) {
  SetColours(C, Colour);
  if (C.DotDisplay) {
    DotRow(C, X, Y, Len, C.SegmentSize);
    return;
  }
  const int S = C.PassSize;
  const int ym = Y + RoundHalfEven(T, 2);
  const POINT P[7] = {{X, ym},       {X + S, Y},           {X + Len - S, Y},
                      {X + Len, ym}, {X + Len - S, Y + T}, {X + S, Y + T},
                      {X, ym}};
  FillBar(C, P, Colour);
}

void DrawVerticalSegment(const TSegmentContext& C, int X, int Y, int T, int Len, TColor Colour) {
  SetColours(C, Colour);
  if (C.DotDisplay) {
    const std::int64_t step = static_cast<std::int64_t>(C.SegmentSize) + C.DotSpacing;
    if (step < 1) return;
    const int s = T < 0 ? -C.SegmentSize : C.SegmentSize;
    const TDotSkip skip = CornerSkip(C);
    // With one-pixel dots the middle and bottom dot rows lie one step past
    // the bar's length; the bar takes that step too, so that its end dot is
    // the corner it shares with the middle or bottom bar, as with larger dots.
    const std::int64_t end =
        static_cast<std::int64_t>(Y) + Len + (C.SegmentSize == 1 && Len > 0 ? 1 : 0);
    for (std::int64_t v = Y; v < end; v += step) {
      if (SkipDot(skip, v == Y, v + step >= end)) continue;
      const int y = static_cast<int>(v);
      C.Canvas.Ellipse(X, y, X + s, y + C.SegmentSize);
    }
    return;
  }
  const int S = C.PassSize;
  const int xq = X + RoundHalfEven(T, 4);
  const POINT P[7] = {{xq, Y},       {X, Y + S / 2},       {X, Y + Len - S / 2},
                      {xq, Y + Len}, {X + T, Y + Len - S}, {X + T, Y + S},
                      {xq, Y}};
  FillBar(C, P, Colour);
}

void DrawColon(const TSegmentContext& C, int X1, int Y1, int X2, int Y2, int DW, int DH,
               TColor Colour) {
  SetColours(C, Colour);
  if (Colour == C.OnColor) C.Canvas.SetPenColor(clBlack);
  C.Canvas.Ellipse(X1, Y1, X1 + DW, Y1 + DH);
  C.Canvas.Ellipse(X2, Y2, X2 + DW, Y2 + DH);
}
