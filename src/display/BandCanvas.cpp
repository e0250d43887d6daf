#include "display/BandCanvas.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {
// The margin around a client area: eight times its larger side, so that a
// bar is cut only when its slanted edges run far from the client area, and
// a fixed part for small controls.
constexpr std::int64_t kFixedMargin = 1024;
constexpr std::int64_t kMarginFactor = 8;

bool Inside(const TPoint64& P, const TRect64& R) {
  return P.x >= R.Left && P.x <= R.Right && P.y >= R.Top && P.y <= R.Bottom;
}

// Normalised box of two corners.
TRect64 Box(std::int64_t X1, std::int64_t Y1, std::int64_t X2, std::int64_t Y2) {
  return {std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2)};
}
bool Within(const TRect64& Box, const TRect64& R) {
  return Box.Left >= R.Left && Box.Right <= R.Right && Box.Top >= R.Top && Box.Bottom <= R.Bottom;
}
bool Meets(const TRect64& Box, const TRect64& R) {
  return Box.Left <= R.Right && Box.Right >= R.Left && Box.Top <= R.Bottom && Box.Bottom >= R.Top;
}

int Narrow(std::int64_t V) { return static_cast<int>(V); }

// Where the edge A-B crosses x = X (Vertical) or y = X; the other
// coordinate rounded. The products exceed 64 bits, so they go through
// long double, which holds the 64-bit inputs exactly.
TPoint64 CrossAt(const TPoint64& A, const TPoint64& B, std::int64_t At, bool Vertical) {
  const long double a0 = Vertical ? A.x : A.y, a1 = Vertical ? B.x : B.y;
  const long double b0 = Vertical ? A.y : A.x, b1 = Vertical ? B.y : B.x;
  const long double t = (static_cast<long double>(At) - a0) / (a1 - a0);
  const std::int64_t other = std::llround(b0 + t * (b1 - b0));
  return Vertical ? TPoint64{At, other} : TPoint64{other, At};
}
}  // namespace

TClipBand TClipBand::Around(const RECT& Client) {
  TClipBand band;
  band.Inner = {Client.left, Client.top, Client.right, Client.bottom};
  const std::int64_t side =
      std::max<std::int64_t>(Client.right - Client.left, Client.bottom - Client.top);
  const std::int64_t margin = kFixedMargin + kMarginFactor * std::max<std::int64_t>(side, 0);
  band.Outer = {band.Inner.Left - margin, band.Inner.Top - margin, band.Inner.Right + margin,
                band.Inner.Bottom + margin};
  return band;
}

TClipBand TClipBand::Whole() {
  TClipBand band;
  band.Outer = {INT_MIN, INT_MIN, INT_MAX, INT_MAX};
  band.Inner = band.Outer;
  return band;
}

std::vector<POINT> ClipPolygon(const TPoint64* Points, int Count, const TRect64& To) {
  // The four stages: keep x >= Left, x <= Right, y >= Top, y <= Bottom.
  struct TStage {
    bool Vertical;
    std::int64_t At;
    bool KeepBelow;
  };
  const TStage stages[] = {{true, To.Left, false},
                           {true, To.Right, true},
                           {false, To.Top, false},
                           {false, To.Bottom, true}};
  std::vector<TPoint64> in(Points, Points + std::max(Count, 0)), out;
  for (const TStage& stage : stages) {
    const auto keep = [&](const TPoint64& p) {
      const std::int64_t v = stage.Vertical ? p.x : p.y;
      return stage.KeepBelow ? v <= stage.At : v >= stage.At;
    };
    out.clear();
    if (!in.empty()) {
      TPoint64 prev = in.back();
      for (const TPoint64& cur : in) {
        if (keep(cur) != keep(prev)) out.push_back(CrossAt(prev, cur, stage.At, stage.Vertical));
        if (keep(cur)) out.push_back(cur);
        prev = cur;
      }
    }
    in.swap(out);
  }
  std::vector<POINT> cut;
  cut.reserve(in.size());
  // A crossing rounds within a pixel of the line it was cut at.
  for (const TPoint64& q : in)
    cut.push_back({Narrow(std::clamp(q.x, To.Left - 1, To.Right + 1)),
                   Narrow(std::clamp(q.y, To.Top - 1, To.Bottom + 1))});
  return cut;
}

std::vector<POINT> TBandCanvas::Cut(const TPoint64* Points, int Count) const {
  std::vector<POINT> out;
  if (std::all_of(Points, Points + Count,
                  [&](const TPoint64& p) { return Inside(p, FBand.Outer); })) {
    for (int i = 0; i < Count; ++i) out.push_back({Narrow(Points[i].x), Narrow(Points[i].y)});
    return out;
  }
  // The closing point is the first one again: the cut takes the open list.
  out = ClipPolygon(Points, Count - 1, FBand.Outer);
  if (out.size() < 2) return {};
  out.push_back(out.front());
  return out;
}

void TBandCanvas::Ellipse(std::int64_t X1, std::int64_t Y1, std::int64_t X2,
                          std::int64_t Y2) const {
  const TRect64 box = Box(X1, Y1, X2, Y2);
  if (Within(box, FBand.Outer)) {
    FCanvas.Ellipse(Narrow(X1), Narrow(Y1), Narrow(X2), Narrow(Y2));
    return;
  }
  // Too large for the band: the part over the client's rows (and a row or
  // two beyond, so that the cut rows stay out of sight) as a polygon with a
  // vertex on the ellipse at each row, drawn like the ellipse in brush and pen.
  const TRect64 sight{FBand.Inner.Left - 2, FBand.Inner.Top - 2, FBand.Inner.Right + 2,
                      FBand.Inner.Bottom + 2};
  if (!Meets(box, sight)) return;
  // The canvas draws an ellipse over the pixels from the box's left and top
  // up to, not including, its right and bottom: pixel centres span
  // Left to Right - 1.
  const std::int64_t top = std::max(box.Top, sight.Top);
  const std::int64_t bottom = std::min(box.Bottom - 1, sight.Bottom);
  const long double cx = (static_cast<long double>(box.Left) + box.Right - 1) / 2;
  const long double cy = (static_cast<long double>(box.Top) + box.Bottom - 1) / 2;
  const long double rx = (static_cast<long double>(box.Right) - box.Left - 1) / 2;
  const long double ry = (static_cast<long double>(box.Bottom) - box.Top - 1) / 2;
  std::vector<TPoint64> outline;
  const auto halfWidth = [&](std::int64_t y) {
    if (ry <= 0) return rx;
    const long double d = (y - cy) / ry;
    return rx * std::sqrt(std::max<long double>(0, 1 - d * d));
  };
  for (std::int64_t y = top; y <= bottom; ++y)
    outline.push_back({std::llround(cx - halfWidth(y)), y});
  for (std::int64_t y = bottom; y >= top; --y)
    outline.push_back({std::llround(cx + halfWidth(y)), y});
  const std::vector<POINT> cut =
      ClipPolygon(outline.data(), static_cast<int>(outline.size()), FBand.Outer);
  if (cut.size() >= 2) FCanvas.Polygon(cut.data(), static_cast<int>(cut.size()));
}

void TBandCanvas::Rectangle(std::int64_t X1, std::int64_t Y1, std::int64_t X2,
                            std::int64_t Y2) const {
  const TRect64 box = Box(X1, Y1, X2, Y2);
  if (Within(box, FBand.Outer)) {
    FCanvas.Rectangle(Narrow(X1), Narrow(Y1), Narrow(X2), Narrow(Y2));
    return;
  }
  if (!Meets(box, FBand.Outer)) return;
  const TRect64& o = FBand.Outer;
  FCanvas.Rectangle(Narrow(std::max(box.Left, o.Left)), Narrow(std::max(box.Top, o.Top)),
                    Narrow(std::min(box.Right, o.Right)), Narrow(std::min(box.Bottom, o.Bottom)));
}

std::int64_t FloorDiv(std::int64_t Num, std::int64_t Den) {
  std::int64_t q = Num / Den;
  if (Num % Den != 0 && Num < 0) --q;
  return q;
}

std::int64_t CeilDiv(std::int64_t Num, std::int64_t Den) {
  std::int64_t q = Num / Den;
  if (Num % Den != 0 && Num > 0) ++q;
  return q;
}
