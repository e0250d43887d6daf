// The drawing pass: the frame order of every animation mode, the step delay,
// the pauses with their carried overshoot, the copies of the frames, the
// cells and points a pass leaves alone, and what happens during a pause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/CellLayout.h"
#include "display/SegmentShapes.h"
#include "display_testing.h"
#include "platform/Random.h"

namespace {

constexpr TColor kOn = 65280;

// A control of the constructor's size painted into a bitmap on a clock that
// only moves when a pause waits (or when the test moves it).
struct TRig : TPaintRig {
  TRig() {
    Lcd.SetValue("");
    Recorder.Ops.clear();
  }
  // The copies to the control's own canvas, in order, with their ticks
  // counted from the paint's start.
  std::vector<DWORD> CopyTicks(DWORD Start) const {
    std::vector<DWORD> out;
    for (const TRecordedOp& r : Recorder.Ops)
      if (r.Op.Kind == TCanvasOp::opCopyRect && r.Op.Canvas == Own()) out.push_back(r.Tick - Start);
    return out;
  }
  TCellLayout Layout() const { return LayoutOf(Lcd); }
};

// The segment a bar polygon of cell 1 belongs to, from its first point.
int SegmentOf(const TCellLayout& L, const POINT& P1) {
  const int X = L.CellX(1), S = L.S, q = RoundHalfEven(S, 4), h = RoundHalfEven(S, 2);
  const POINT first[8] = {{},
                          {X + L.gx, q},
                          {X + q, L.gy},
                          {X + L.CW - q, L.gy},
                          {X + L.gx, L.MiddleY() + h},
                          {X + q, L.y5},
                          {X + L.CW - q, L.y5},
                          {X + L.gx, L.CH - q}};
  for (int s = 1; s <= 7; ++s)
    if (first[s].x == P1.x && first[s].y == P1.y) return s;
  return 0;
}

// The order in which lit segments were drawn: with "8:" in two cells every
// frame lights one thing, a bar of the 8 or the colon of the ":".
std::string LitOrder(const TRig& Rig) {
  const TCellLayout L = Rig.Layout();
  std::string order;
  for (const TRecordedOp& r : Rig.Recorder.Ops) {
    const TCanvasOp& op = r.Op;
    if (op.Canvas == Rig.Own() || op.BrushColor != kOn) continue;
    if (op.Kind == TCanvasOp::opPolygon)
      order += static_cast<char>('0' + SegmentOf(L, op.Points[0]));
    else if (op.Kind == TCanvasOp::opEllipse && (order.empty() || order.back() != '8'))
      order += '8';
  }
  return order;
}

TEST(DisplayPass, FrameOrderOfEveryMode) {
  struct TCase {
    TLCDAnimation Animation;
    const char* Order;
  };
  const TCase cases[] = {{anNone, "12384567"}, {anSpiral, "84213675"}, {anUp, "76584321"},
                         {anDown, "12384567"}, {anLeft, "63784152"},   {anRight, "25184736"}};
  for (const TCase& c : cases) {
    TRig rig;
    rig.Lcd.SetDigitNum(2);
    rig.Lcd.SetAnimation(c.Animation);
    rig.Lcd.SetValue("8:");
    rig.Paint();
    EXPECT_EQ(LitOrder(rig), c.Order) << "animation " << static_cast<int>(c.Animation);
  }
}

TEST(DisplayPass, RandomModeTakesOneNumberPerPaint) {
  const char* const orders[] = {"84213675", "76584321", "12384567", "63784152", "25184736"};
  for (std::uint32_t seed : {1u, 77u, 123456u, 0xDEADBEEFu, 42u, 9u}) {
    TRig rig;
    rig.Lcd.SetDigitNum(2);
    rig.Lcd.SetAnimation(anRandom);
    rig.Lcd.SetValue("8:");
    SetRandSeed(seed);
    const int expected = Random(5);
    const std::uint32_t afterOne = RandSeed();
    SetRandSeed(seed);
    rig.Paint();
    EXPECT_EQ(RandSeed(), afterOne) << "seed " << seed << ": not exactly one number drawn";
    EXPECT_EQ(LitOrder(rig), orders[expected]) << "seed " << seed;
    // A paint that animates nothing draws its number all the same.
    rig.Paint();
    SetRandSeed(afterOne);
    Random(5);
    EXPECT_EQ(rig.Lcd.ShownValue(), "8:");
    const std::uint32_t afterTwo = RandSeed();
    SetRandSeed(afterOne);
    rig.Paint();
    EXPECT_EQ(RandSeed(), afterTwo) << "seed " << seed << ": an unanimated paint drew no number";
  }
  // The other modes leave the generator alone.
  for (TLCDAnimation a : {anNone, anSpiral, anUp, anDown, anLeft, anRight}) {
    TRig rig;
    rig.Lcd.SetAnimation(a);
    rig.Lcd.SetValue("12");
    SetRandSeed(5);
    rig.Paint();
    EXPECT_EQ(RandSeed(), 5u) << "animation " << static_cast<int>(a);
  }
}

TEST(DisplayPass, StepDelayAndFrameCopies) {
  struct TCase {
    int Delay;
    DWORD Spent;  // time the paint took before the second pass
    std::vector<DWORD> Copies;
    DWORD Duration;
  };
  const TCase cases[] = {
      {700, 0, {0, 100, 200, 300, 400, 500, 600, 700, 700}, 700},
      {699, 0, {0, 99, 198, 297, 396, 495, 594, 693, 693}, 693},
      // 6 ms left of the delay: step delay 0, no pauses and no frame copies.
      {706, 700, {700}, 700},
      {7, 0, {0, 1, 2, 3, 4, 5, 6, 7, 7}, 7},
      {6, 0, {0}, 0},
      {-50, 0, {0}, 0},
      // Whatever the first pass took, the paint ends about Delay after it began.
      {700, 300, {300, 357, 414, 471, 528, 585, 642, 699, 699}, 699},
  };
  for (const TCase& c : cases) {
    TRig rig;
    rig.Lcd.SetAnimation(anUp);
    rig.Lcd.SetAnimationDelay(c.Delay);
    rig.Lcd.SetValue("12");
    bool first = true;
    rig.Recorder.OnOp = [&](const TCanvasOp& Op) {
      // The background fill stands for everything before the passes.
      if (first && Op.Kind == TCanvasOp::opFillRect) rig.Clock.Now += c.Spent;
      first = false;
    };
    const DWORD start = rig.Clock.Now;
    rig.Paint();
    EXPECT_EQ(rig.CopyTicks(start), c.Copies) << "delay " << c.Delay << ", spent " << c.Spent;
    EXPECT_EQ(rig.Lcd.PaintDuration(), c.Duration) << "delay " << c.Delay << ", spent " << c.Spent;
    EXPECT_EQ(rig.Lcd.ShownValue(), "12");
  }
}

TEST(DisplayPass, LatePausesShortenTheNextOne) {
  struct TCase {
    DWORD Late;
    std::vector<DWORD> Copies;
  };
  const TCase cases[] = {
      {30, {0, 130, 200, 300, 400, 500, 600, 700, 700}},
      // Lateness beyond one step delay is not carried further.
      {250, {0, 350, 350, 450, 550, 650, 750, 850, 850}},
  };
  for (const TCase& c : cases) {
    TRig rig;
    rig.Lcd.SetAnimation(anUp);
    rig.Lcd.SetAnimationDelay(700);
    rig.Lcd.SetValue("12");
    int waits = 0;
    SetTickSource([&] { return rig.Clock.Now; },
                  [&](DWORD Ms) {
                    rig.Clock.Now += Ms + (waits++ == 0 ? c.Late : 0);
                    // Pending when the first pause ends: the next pause must
                    // handle it even if it has nothing left to wait.
                    if (waits == 1) PostThreadMessageA(GetCurrentThreadId(), WM_APP + 3, 0, 0);
                  });
    bool pendingAtThirdFrame = true;
    int copies = 0;
    rig.Recorder.OnOp = [&](const TCanvasOp& Op) {
      if (Op.Kind != TCanvasOp::opCopyRect || ++copies != 3) return;
      MSG m;
      pendingAtThirdFrame =
          PeekMessageA(&m, reinterpret_cast<HWND>(-1), WM_APP + 3, WM_APP + 3, PM_NOREMOVE);
    };
    const DWORD start = rig.Clock.Now;
    rig.Paint();
    EXPECT_EQ(rig.CopyTicks(start), c.Copies) << c.Late << " ms late";
    EXPECT_FALSE(pendingAtThirdFrame) << c.Late << " ms late: the second pause handled no messages";
  }
}

TEST(DisplayPass, AnUnchangedAnimatedPassStillTakesItsTime) {
  TRig rig;
  rig.Lcd.SetAnimation(anSpiral);
  rig.Lcd.SetAnimationDelay(700);
  rig.Lcd.SetValue("AB");
  rig.Paint();
  rig.Lcd.SetValue("ab");  // differs only in case: no cell changes
  ASSERT_TRUE(rig.Lcd.ValueChanged());
  const DWORD start = rig.Clock.Now;
  rig.Paint();
  // The first pass draws 4 cells of 7 bars; the second draws nothing.
  EXPECT_EQ(rig.Drawn(TCanvasOp::opPolygon).size(), 28u);
  EXPECT_EQ(rig.Drawn(TCanvasOp::opRectangle).size(), 4u);
  EXPECT_EQ(rig.CopyTicks(start).size(), 9u);
  EXPECT_EQ(rig.Lcd.PaintDuration(), 700u);
}

TEST(DisplayPass, OnlyThePointThatChangedIsDrawn) {
  TRig rig;
  rig.Lcd.SetValue("12");
  rig.Paint();
  rig.Lcd.SetValue("1.2");
  rig.Paint();
  const auto rects = rig.Drawn(TCanvasOp::opRectangle);
  const auto polygons = rig.Drawn(TCanvasOp::opPolygon);
  EXPECT_EQ(polygons.size(), 28u) << "the second pass drew bars of unchanged cells";
  ASSERT_EQ(rects.size(), 5u) << "four points of the first pass and the changed one";
  const TCellLayout L = rig.Layout();
  EXPECT_EQ(rects[4].Rect.left, L.PointX(4));
  EXPECT_EQ(rects[4].BrushColor, kOn);
  EXPECT_EQ(rects[4].PenColor, kOn);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(rects[i].BrushColor, rig.Lcd.OffColor()) << "point " << i + 1;
}

// The shapes drawn on the drawing canvas, in order: "p" for a decimal point
// (a box standing in the gap before a cell), "s" for a bar or a colon dot.
std::string PointsAndSegments(const TRig& Rig) {
  const TCellLayout L = Rig.Layout();
  std::string kinds;
  for (const TRecordedOp& r : Rig.Recorder.Ops) {
    const TCanvasOp& op = r.Op;
    if (op.Canvas == Rig.Own() || op.Kind == TCanvasOp::opPolyline ||
        op.Kind == TCanvasOp::opFillRect || op.Kind == TCanvasOp::opCopyRect)
      continue;
    bool point = false;
    if (op.Kind != TCanvasOp::opPolygon)
      for (int i = 1; i <= L.n; ++i)
        point = point || (op.Rect.left == L.PointX(i) && op.Rect.bottom == L.CH);
    kinds += point ? 'p' : 's';
  }
  return kinds;
}

TEST(DisplayPass, PointsComeBeforeTheFirstSegmentFrameOfEachPass) {
  TRig rig;
  rig.Lcd.SetValue("12");
  rig.Paint();
  rig.Lcd.SetValue("1.3");
  rig.Paint();
  // The redraw of "12": four points, then 4 cells of 7 bars and 2 colon
  // dots; the changed pass: the point before the 3, then the 3's cell.
  const std::string expected = "pppp" + std::string(36, 's') + "p" + std::string(9, 's');
  EXPECT_EQ(PointsAndSegments(rig), expected);
}

TEST(DisplayPass, PointBoxesAsDrawnInBothModes) {
  struct TCase {
    const char* Name;
    bool Dots;
    int SegmentSize;
    TCanvasOp::TKind Shape;
    RECT Boxes[4];
  };
  const TCase cases[] = {
      {"segment mode",
       false,
       2,
       TCanvasOp::opRectangle,
       {{2, 31, 4, 33}, {23, 31, 25, 33}, {44, 31, 46, 33}, {65, 31, 67, 33}}},
      {"segment mode, gap narrower than the bars",
       false,
       6,
       TCanvasOp::opRectangle,
       {{1, 29, 5, 33}, {22, 29, 26, 33}, {43, 29, 47, 33}, {64, 29, 68, 33}}},
      {"dot-matrix mode",
       true,
       2,
       TCanvasOp::opEllipse,
       {{2, 24, 4, 26}, {21, 24, 23, 26}, {40, 24, 42, 26}, {59, 24, 61, 26}}},
      {"dot-matrix mode, gap narrower than the dots",
       true,
       6,
       TCanvasOp::opEllipse,
       {{1, 19, 4, 22}, {20, 19, 23, 22}, {39, 19, 42, 22}, {58, 19, 61, 22}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TRig rig;
    rig.Lcd.SetDotDisplay(c.Dots);
    rig.Lcd.SetSegmentSize(c.SegmentSize);
    rig.Paint();  // the empty value: one pass, every point unlit
    std::vector<TCanvasOp> shapes;
    for (const TRecordedOp& r : rig.Recorder.Ops)
      if (r.Op.Canvas != rig.Own() &&
          (r.Op.Kind == TCanvasOp::opRectangle || r.Op.Kind == TCanvasOp::opEllipse ||
           r.Op.Kind == TCanvasOp::opPolygon))
        shapes.push_back(r.Op);
    ASSERT_GE(shapes.size(), 4u);
    for (int i = 0; i < 4; ++i) {
      const RECT& seen = shapes[i].Rect;
      const RECT& box = c.Boxes[i];
      EXPECT_EQ(shapes[i].Kind, c.Shape) << "point " << i + 1;
      EXPECT_TRUE(seen.left == box.left && seen.top == box.top && seen.right == box.right &&
                  seen.bottom == box.bottom)
          << "point " << i + 1 << " drawn at (" << seen.left << "," << seen.top << ")-("
          << seen.right << "," << seen.bottom << "), expected (" << box.left << "," << box.top
          << ")-(" << box.right << "," << box.bottom << ")";
    }
  }
}

TEST(DisplayPass, BarPlacementsHandedToTheShapesInSegmentMode) {
  TRig rig;
  // Lengths, insets and sizes that differ from one another.
  rig.Lcd.SetHeight(60);
  rig.Lcd.SetDigitNum(1);
  rig.Lcd.SetSegmentSize(4);
  rig.Lcd.SetGapX(3);
  rig.Lcd.SetGapY(1);
  rig.Lcd.SetValue("8");
  rig.Paint();
  // x, y, length and thickness as the pass handed them, read back from the
  // polygon: P1 and P4 lie on the bar's axis ends, P2 on its edge at y (or
  // x), P5 on the other edge.
  struct TBar {
    int Segment;
    bool Vertical;
    int X, Y, Len, T;
  };
  const TBar bars[7] = {{1, false, 9, 0, 73, 4},  {2, true, 6, 1, 27, 4},
                        {3, true, 85, 1, 27, -4}, {4, false, 9, 27, 73, 4},
                        {5, true, 6, 30, 27, 4},  {6, true, 85, 30, 27, -4},
                        {7, false, 9, 59, 73, -4}};
  const auto polygons = rig.Drawn(TCanvasOp::opPolygon);
  ASSERT_EQ(polygons.size(), 14u) << "two passes of seven bars";
  for (size_t k = 0; k < polygons.size(); ++k) {
    const TBar& b = bars[k % 7];
    const std::vector<POINT>& P = polygons[k].Points;
    ASSERT_EQ(P.size(), 7u);
    const TBar seen =
        b.Vertical ? TBar{b.Segment, true, P[1].x, P[0].y, P[3].y - P[0].y, P[4].x - P[1].x}
                   : TBar{b.Segment, false, P[0].x, P[1].y, P[3].x - P[0].x, P[4].y - P[1].y};
    EXPECT_EQ(seen.Len, b.Len) << "length of bar " << b.Segment;
    EXPECT_EQ(seen.X, b.X) << "x of bar " << b.Segment;
    EXPECT_EQ(seen.Y, b.Y) << "y of bar " << b.Segment;
    EXPECT_EQ(seen.T, b.T) << "thickness of bar " << b.Segment;
  }
}

TEST(DisplayPass, WithoutBufferingFramesGoStraightToTheControl) {
  TRig rig;
  rig.Lcd.SetDoubleBuffer(false);
  rig.Lcd.SetAnimation(anDown);
  rig.Lcd.SetAnimationDelay(700);
  rig.Lcd.SetValue("12");
  rig.Paint();
  EXPECT_TRUE(rig.Recorder.OfKind(TCanvasOp::opCopyRect).empty());
  EXPECT_EQ(rig.Lcd.PaintDuration(), 700u) << "the pauses are the same";
  EXPECT_EQ(rig.Recorder.OfKind(TCanvasOp::opPolygon, rig.Own()).size(), 28u + 14u);
}

TEST(DisplayPass, NoAnimationMeansNoPausesAndNoFrameCopies) {
  TRig rig;
  rig.Lcd.SetAnimation(anNone);
  rig.Lcd.SetAnimationDelay(700);
  rig.Lcd.SetValue("12");
  const DWORD start = rig.Clock.Now;
  rig.Paint();
  EXPECT_EQ(rig.CopyTicks(start), std::vector<DWORD>{0}) << "only the final copy";
  EXPECT_EQ(rig.Lcd.PaintDuration(), 0u);
  // Other setters never mark a change: their repaint is not animated.
  rig.Lcd.SetAnimation(anUp);
  rig.Lcd.SetOnColor(clRed);
  rig.Paint();
  EXPECT_EQ(rig.Lcd.PaintDuration(), 0u);
}

TEST(DisplayPass, AValueStoredDuringAPauseIsShownByTheNextPaint) {
  TRig rig;
  rig.Lcd.SetAnimation(anUp);
  rig.Lcd.SetAnimationDelay(700);
  rig.Lcd.SetValue("12");
  int waits = 0;
  SetTickSource([&] { return rig.Clock.Now; },
                [&](DWORD Ms) {
                  rig.Clock.Now += Ms;
                  if (++waits == 1) rig.Lcd.SetValue("99");
                });
  rig.Paint();
  EXPECT_EQ(rig.Lcd.ShownValue(), "99");
  EXPECT_FALSE(rig.Lcd.ValueChanged()) << "the end of the paint clears the mark";
  // This paint drew the pair it had built: "12" lit, never a 9.
  const auto lit = [&](const std::vector<TCanvasOp>& Ops) {
    int n = 0;
    for (const TCanvasOp& op : Ops) n += op.BrushColor == kOn;
    return n;
  };
  EXPECT_EQ(lit(rig.Drawn(TCanvasOp::opPolygon)), 2 + 5) << "the segments of 1 and 2";
  // The next paint shows it at once, without animation, in its first pass.
  const DWORD start = rig.Clock.Now;
  rig.Paint();
  EXPECT_EQ(rig.CopyTicks(start), std::vector<DWORD>{0});
  EXPECT_EQ(rig.Lcd.PaintDuration(), 0u);
  EXPECT_EQ(lit(rig.Drawn(TCanvasOp::opPolygon)), 6 + 6) << "the segments of 9 and 9";
  EXPECT_EQ(rig.Drawn(TCanvasOp::opPolygon).size(), 28u) << "the second pass drew again";
}

TEST(DisplayPass, ANestedPaintDrawsNothing) {
  TRig rig;
  rig.Lcd.SetAnimation(anRandom);
  rig.Lcd.SetAnimationDelay(700);
  rig.Lcd.SetValue("12");
  TPixelBitmap other(92, 34);
  const auto untouched = other.Pixels();
  bool sawPainting = false;
  std::size_t opsBefore = 0, opsAfter = 0;
  std::uint32_t seedBefore = 0, seedAfter = 0;
  DWORD durationBefore = 1, durationAfter = 2;
  int waits = 0;
  SetTickSource([&] { return rig.Clock.Now; },
                [&](DWORD Ms) {
                  rig.Clock.Now += Ms;
                  if (++waits != 2) return;
                  sawPainting = rig.Lcd.IsPainting();
                  opsBefore = rig.Recorder.Ops.size();
                  seedBefore = RandSeed();
                  durationBefore = rig.Lcd.PaintDuration();
                  rig.Lcd.PaintInto(other.DC());
                  opsAfter = rig.Recorder.Ops.size();
                  seedAfter = RandSeed();
                  durationAfter = rig.Lcd.PaintDuration();
                });
  rig.Paint();
  TRig reference;
  reference.Lcd.SetValue("12");
  reference.Paint();
  EXPECT_TRUE(rig.Target.Pixels() == reference.Target.Pixels())
      << "the frames after the nested paint did not reach the control";
  EXPECT_TRUE(sawPainting);
  EXPECT_EQ(opsAfter, opsBefore) << "the nested paint drew";
  EXPECT_EQ(seedAfter, seedBefore) << "the nested paint drew a random number";
  EXPECT_EQ(durationAfter, durationBefore);
  EXPECT_EQ(other.Pixels(), untouched);
  EXPECT_FALSE(rig.Lcd.IsPainting());
  EXPECT_EQ(rig.Lcd.ShownValue(), "12");
  EXPECT_EQ(rig.Lcd.PaintDuration(), 700u);
}

bool ThreadMessagePending(UINT Msg) {
  MSG m;
  return PeekMessageA(&m, reinterpret_cast<HWND>(-1), Msg, Msg, PM_NOREMOVE) != 0;
}
void DropThreadMessages(UINT Msg) {
  MSG m;
  while (PeekMessageA(&m, reinterpret_cast<HWND>(-1), Msg, Msg, PM_REMOVE)) {
  }
}

TEST(DisplayPass, DesignTimePreview) {
  struct TCase {
    const char* Name;
    bool Designing;
    bool Preview;
    bool Change;
    DWORD Duration;
    bool MessagesHandled;
  };
  const TCase cases[] = {
      // Preview animates every paint at design time, with no messages handled.
      {"design, preview, no change", true, true, false, 700, false},
      {"design, preview, change", true, true, true, 700, false},
      // Without Preview a design-time paint never animates, changed or not.
      {"design, no preview, change", true, false, true, 0, false},
      // At run time Preview has no effect; a change animates and handles messages.
      {"run, preview, no change", false, true, false, 0, false},
      {"run, no preview, change", false, false, true, 700, true},
  };
  for (const TCase& c : cases) {
    TRig rig;
    rig.Lcd.SetAnimation(anUp);
    rig.Lcd.SetAnimationDelay(700);
    rig.Lcd.SetValue("12");
    rig.Paint();
    rig.Lcd.SetDesigning(c.Designing);
    rig.Lcd.SetPreview(c.Preview);
    if (c.Change) rig.Lcd.SetValue("34");
    DropThreadMessages(WM_APP + 5);
    PostThreadMessageA(GetCurrentThreadId(), WM_APP + 5, 0, 0);
    rig.Paint();
    EXPECT_EQ(rig.Lcd.PaintDuration(), c.Duration) << c.Name;
    EXPECT_EQ(!ThreadMessagePending(WM_APP + 5), c.MessagesHandled) << c.Name;
    EXPECT_FALSE(rig.Lcd.ValueChanged()) << c.Name;
    DropThreadMessages(WM_APP + 5);
  }
}

}  // namespace
