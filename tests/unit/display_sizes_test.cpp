// Segment sizes of every 32-bit value: a paint ends and hands the canvas only
// coordinates near the client area; shapes cut to that band keep the pixels
// they show uncut; dot bars visit only the dots near the band; the layout
// stays exact in 64 bits.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "display/BandCanvas.h"
#include "display/CellLayout.h"
#include "display/SegmentShapes.h"
#include "display/SegmentTable.h"
#include "display_testing.h"

namespace {

constexpr TColor kOn = 65280;
constexpr TColor kOff = 0x404040;
constexpr int kWidth = 582;
constexpr int kHeight = 296;

TLayoutInput ClockInput(int S, bool Dots) {
  TLayoutInput in;
  in.Width = kWidth;
  in.Height = kHeight;
  in.DigitNum = 8;
  in.DigitSpacing = 10;
  in.SegmentSize = S;
  in.DotSpacing = 2;
  in.GapX = 2;
  in.GapY = 2;
  in.DotDisplay = Dots;
  return in;
}

// The seven bars and the colon of cell 2 of the clock's display as the pass
// places them, with the given band: lit but for bars 3 and 5, so that both
// colours are drawn.
void DrawCell(TCanvas& Canvas, int S, bool Dots, const TClipBand& Band) {
  const TCellLayout64 L = ComputeCellLayout64(ClockInput(S, Dots));
  Canvas.SetBrushStyle(TBrushStyle::bsSolid);
  for (int segment = 1; segment <= 8; ++segment) {
    const TSegmentContext c{Canvas, S, segment, SegmentTable[8], Dots, S, 2, kOn, Band};
    DrawSegmentAt(c, L, 2, segment, segment == 3 || segment == 5 ? kOff : kOn);
  }
}

// The pixels of a client-sized bitmap after Draw has drawn on it.
std::vector<COLORREF> PixelsDrawnBy(const std::function<void(TCanvas&)>& Draw) {
  TPixelBitmap target(kWidth, kHeight);
  TCanvas canvas;
  canvas.Attach(target.DC());
  Draw(canvas);
  canvas.Detach();
  return target.Pixels();
}

std::vector<COLORREF> CellPixels(int S, bool Dots, const TClipBand& Band) {
  return PixelsDrawnBy([&](TCanvas& Canvas) { DrawCell(Canvas, S, Dots, Band); });
}

const TClipBand kClockBand = TClipBand::Around(RECT{0, 0, kWidth, kHeight});

TEST(DisplaySizes, CutBarsAndDotsKeepTheirPixels) {
  // The band's margin is 1024 + 8 x 582 = 5680: from about 6000 on the bars
  // are cut, and they must show what they show uncut. Dots that large leave
  // nothing in sight in this client area; the dot loops' cut has a test below.
  struct TCase {
    int S;
    bool Dots;
  };
  const TCase cases[] = {
      {2, false},      {15, false},       {100, false},     {1000, false}, {6000, false},
      {10000, false},  {50000, false},    {1000000, false}, {-15, false},  {-1000, false},
      {-10000, false}, {-1000000, false}, {2, true},        {15, true},    {1000, true},
  };
  for (const TCase& c : cases) {
    const std::vector<COLORREF> cut = CellPixels(c.S, c.Dots, kClockBand);
    const std::vector<COLORREF> whole = CellPixels(c.S, c.Dots, TClipBand::Whole());
    int differ = 0, drawn = 0;
    for (size_t i = 0; i < cut.size(); ++i) {
      differ += cut[i] != whole[i];
      drawn += whole[i] == kOn || whole[i] == kOff;
    }
    EXPECT_GT(drawn, 0) << "S " << c.S << (c.Dots ? " dots" : " bars") << ": nothing in sight";
    EXPECT_EQ(differ, 0) << "S " << c.S << (c.Dots ? " dots" : " bars")
                         << ": pixels differ from the uncut drawing";
  }
}

TEST(DisplaySizes, CutEllipsesDifferOnlyAlongTheirEdge) {
  // Too large for the band, an ellipse becomes a polygon through its rows;
  // only pixels on its edge may come out otherwise than the canvas's own.
  for (const std::int64_t R : {3000LL, 20000LL, 100000LL}) {
    std::vector<COLORREF> px[2];
    for (int k = 0; k < 2; ++k)
      px[k] = PixelsDrawnBy([&](TCanvas& Canvas) {
        Canvas.SetBrushColor(kOn);
        Canvas.SetPenColor(clBlack);
        const TBandCanvas band(Canvas, k == 0 ? kClockBand : TClipBand::Whole());
        band.Ellipse(300 - R, 150 - 2 * R, 300 + R, 150);   // its bottom in sight
        band.Ellipse(-2 * R + 100, 100, 100, 2 * R + 100);  // its right-hand side
      });
    const auto at = [&](int k, int x, int y) {
      if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return px[k][0];
      return px[k][static_cast<size_t>(y) * kWidth + x];
    };
    int lit = 0, inside = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        lit += at(1, x, y) == kOn;
        if (at(0, x, y) == at(1, x, y)) continue;
        bool edge = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) edge = edge || at(1, x + dx, y + dy) != at(1, x, y);
        if (!edge) ++inside;
      }
    EXPECT_GT(lit, 10000) << "R " << R << ": the ellipses are out of sight";
    EXPECT_EQ(inside, 0) << "R " << R << ": pixels away from the edge differ";
  }
}

TEST(DisplaySizes, AnySizePaintsWithinTheBand) {
  // Each paint must end and give the canvas only coordinates within the band
  // around the client area (the display bench times such paints).
  const int sizes[] = {0, -1, -15, 1000000, 10000000, 100000000, 1000000000, INT_MAX, INT_MIN};
  const TRect64& o = kClockBand.Outer;
  const auto inBand = [&](LONG X, LONG Y) {
    return X >= o.Left - 1 && X <= o.Right + 1 && Y >= o.Top - 1 && Y <= o.Bottom + 1;
  };
  for (const bool dots : {false, true})
    for (const int S : sizes) {
      const std::string what = "S " + std::to_string(S) + (dots ? " dots" : " bars");
      TTestLCD lcd;
      lcd.SetBounds(0, 0, kWidth, kHeight);
      lcd.SetDigitNum(8);
      lcd.SetDigitSpacing(10);
      lcd.SetDotDisplay(dots);
      lcd.SetSegmentSize(S);
      lcd.SetValue("12:34:56");
      TPixelBitmap target(kWidth, kHeight);
      TOpRecorder recorder;
      lcd.PaintInto(target.DC());
      EXPECT_EQ(lcd.ShownValue(), "12:34:56") << what;
      int outside = 0;
      for (const TRecordedOp& r : recorder.Ops) {
        for (const POINT& p : r.Op.Points) outside += !inBand(p.x, p.y);
        if (r.Op.Kind == TCanvasOp::opEllipse || r.Op.Kind == TCanvasOp::opRectangle)
          outside +=
              !inBand(r.Op.Rect.left, r.Op.Rect.top) + !inBand(r.Op.Rect.right, r.Op.Rect.bottom);
      }
      EXPECT_EQ(outside, 0) << what << ": coordinates outside the band reached the canvas";
    }
}

TEST(DisplaySizes, DotBarsVisitOnlyTheDotsNearTheBand) {
  // Bars of four thousand million one-pixel dots across the band: only the
  // dots that can touch it are drawn, and every one of those is.
  TPixelBitmap target(kWidth, kHeight);
  TCanvas canvas;
  canvas.Attach(target.DC());
  const TRect64& o = kClockBand.Outer;
  for (const bool vertical : {false, true}) {
    const TSegmentContext c{canvas, 1, 1, SegmentTable[8], true, 1, 0, kOn, kClockBand};
    TOpRecorder recorder;
    if (vertical)
      DrawVerticalSegment(c, 10, INT_MIN, 1, 4000000000LL, kOn);
    else
      DrawHorizontalSegment(c, INT_MIN, 10, 4000000000LL, 1, kOn);
    const std::int64_t span = vertical ? o.Bottom - o.Top : o.Right - o.Left;
    const auto ellipses = recorder.OfKind(TCanvasOp::opEllipse);
    EXPECT_GE(static_cast<std::int64_t>(ellipses.size()), span) << (vertical ? "column" : "row");
    EXPECT_LE(static_cast<std::int64_t>(ellipses.size()), span + 3)
        << (vertical ? "column" : "row");
  }
  canvas.Detach();
}

TEST(DisplaySizes, LayoutOfExtremeSizesIn64Bits) {
  // Dot step 2147483649 and a cell as high as the size: past 32 bits.
  const TCellLayout64 dots = ComputeCellLayout64(ClockInput(INT_MAX, true));
  ASSERT_TRUE(dots.HasCells);
  EXPECT_EQ(dots.q, 0);
  EXPECT_EQ(dots.CW, -2);
  EXPECT_EQ(dots.CH, INT_MAX);
  EXPECT_EQ(dots.y5, 0);
  EXPECT_EQ(dots.ColonY1(), 357913941);
  // The dot step of the smallest size is below 1: no cells.
  EXPECT_FALSE(ComputeCellLayout64(ClockInput(INT_MIN, true)).HasCells);
  // Segment mode: the cells follow the client size alone, the size shows in
  // the middle bar's place and the point size.
  const TCellLayout64 bars = ComputeCellLayout64(ClockInput(INT_MIN, false));
  EXPECT_EQ(bars.CW, 60);
  EXPECT_EQ(bars.MiddleY(), 1073741971LL);
  EXPECT_EQ(bars.ds, INT_MIN);
}

}  // namespace
