// The paint cycle: the passes it runs, its ticks and duration, the off-screen
// bitmap with its silent fallback, a paint that fails, and the limits below
// which only the background is drawn.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "display/CellLayout.h"
#include "display_testing.h"
#include "support/TestSupport.h"

namespace {

constexpr TColor kOn = 65280;

struct TRig : TPaintRig {
  // How many bar polygons each cell got, and the colours of the last ones.
  std::vector<int> PolygonsPerCell() {
    const TCellLayout L = LayoutOf(Lcd);
    std::vector<int> counts(Lcd.DigitNum(), 0);
    for (const TRecordedOp& r : Recorder.Ops) {
      if (r.Op.Kind != TCanvasOp::opPolygon) continue;
      for (int i = L.n; i >= 1; --i)
        if (r.Op.Points[0].x >= L.CellX(i)) {
          ++counts[i - 1];
          break;
        }
    }
    return counts;
  }
};

TEST(DisplayPaint, PassesOfEachCase) {
  struct TStep {
    const char* Value;  // nullptr: repaint without a new value
    std::vector<int> Polygons;
    const char* Shown;
  };
  // Each step paints after the previous one.
  const TStep steps[] = {
      // First paint: a pass of blank cells, then the cells that are not blank.
      {"12", {7, 7, 14, 14}, "12"},
      // The text shown last in full, then only the cell that changed.
      {"13", {7, 7, 7, 14}, "13"},
      // A repaint with nothing changed: the second pass draws nothing.
      {nullptr, {7, 7, 7, 7}, "13"},
      // An empty value: one pass, every cell blank.
      {"", {7, 7, 7, 7}, ""},
      {"8888", {14, 14, 14, 14}, "8888"},
      {"7", {14, 14, 14, 14}, "7"},  // every cell of "8888" changes
      {"1.7", {7, 7, 14, 7}, "1.7"},
  };
  TRig rig;
  for (const TStep& step : steps) {
    if (step.Value) rig.Lcd.SetValue(step.Value);
    rig.Paint();
    const std::string what = step.Value ? std::string("value \"") + step.Value + "\"" : "repaint";
    EXPECT_EQ(rig.PolygonsPerCell(), step.Polygons) << what;
    EXPECT_EQ(rig.Lcd.ShownValue(), step.Shown) << what;
    EXPECT_FALSE(rig.Lcd.ValueChanged()) << what;
    EXPECT_FALSE(rig.Lcd.IsPainting()) << what;
  }
}

TEST(DisplayPaint, EmptyValueDrawsEverythingUnlit) {
  TRig rig;
  rig.Lcd.SetValue("8.8:8");
  rig.Paint();
  rig.Lcd.SetOffColor(0x303030);
  rig.Lcd.SetValue("");
  rig.Paint();
  int drawn = 0;
  for (const TRecordedOp& r : rig.Recorder.Ops) {
    if (r.Op.Kind == TCanvasOp::opFillRect || r.Op.Kind == TCanvasOp::opCopyRect) continue;
    ++drawn;
    if (r.Op.Kind == TCanvasOp::opPolyline) {
      ADD_FAILURE() << "an outline in an all-blank paint";
      continue;
    }
    EXPECT_EQ(r.Op.BrushColor, 0x303030);
    EXPECT_EQ(r.Op.PenColor, 0x303030);
  }
  EXPECT_EQ(drawn, 4 + 4 * 7 + 4 * 2) << "four points, four cells of bars and colons";
  EXPECT_EQ(rig.Lcd.ShownValue(), "");
}

TEST(DisplayPaint, BackgroundFirstOverTheClientArea) {
  TRig rig;
  rig.Lcd.SetColor(clNavy);
  rig.Lcd.SetValue("1");
  rig.Paint();
  ASSERT_FALSE(rig.Recorder.Ops.empty());
  const TCanvasOp& first = rig.Recorder.Ops.front().Op;
  EXPECT_EQ(first.Kind, TCanvasOp::opFillRect);
  EXPECT_NE(first.Canvas, rig.Own()) << "double-buffered: the fill goes to the bitmap";
  EXPECT_EQ(first.BrushColor, clNavy);
  EXPECT_EQ(first.BrushStyle, TBrushStyle::bsSolid);
  EXPECT_EQ(first.Rect.right, 92);
  EXPECT_EQ(first.Rect.bottom, 34);
  const TCanvasOp& last = rig.Recorder.Ops.back().Op;
  EXPECT_EQ(last.Kind, TCanvasOp::opCopyRect);
  EXPECT_EQ(last.Canvas, rig.Own());
  EXPECT_EQ(last.Source, first.Canvas);
  EXPECT_FALSE(rig.Lcd.BufferAllocated()) << "the bitmap outlived its paint";
}

TEST(DisplayPaint, TicksAndDuration) {
  TRig rig;
  rig.Lcd.SetAnimation(anUp);
  rig.Lcd.SetAnimationDelay(700);
  rig.Lcd.SetValue("12");
  // The start tick and the duration's start are two readings; the animation
  // counts from the first, the duration from the second.
  rig.Clock.OnRead = [](int Read, DWORD& Tick) {
    if (Read == 2) Tick += 40;
  };
  rig.Paint();
  // 40 ms were spent by the second reading: (700 - 40) div 7 = 94 per step.
  EXPECT_EQ(rig.Lcd.PaintDuration(), 7u * 94u);
  // The tick counter wraps: elapsed times are taken modulo 2^32.
  TRig wrap;
  wrap.Clock.Now = 0xFFFFFF00u;
  wrap.Lcd.SetAnimation(anDown);
  wrap.Lcd.SetAnimationDelay(700);
  wrap.Lcd.SetValue("12");
  wrap.Paint();
  EXPECT_EQ(wrap.Lcd.PaintDuration(), 700u);
  EXPECT_LT(wrap.Clock.Now, 1000u) << "the clock did not wrap in this case";
}

TEST(DisplayPaint, BitmapThatCannotBeSetUpFallsBackSilently) {
  struct TCase {
    const char* Name;
    int After;  // bitmap calls that succeed before the failing one
  };
  const TCase cases[] = {{"creation", 0}, {"width", 1}, {"height", 2}};
  for (const TCase& c : cases) {
    std::vector<COLORREF> expected;
    {
      TRig reference;
      reference.Lcd.SetValue("12");
      reference.Paint();
      expected = reference.Target.Pixels();
    }
    TRig rig;
    rig.Lcd.SetValue("12");
    const std::size_t exceptions = RecordedExceptions().size();
    FailBitmapsAfter(c.After, 1);
    rig.Paint();
    FailBitmapsAfter(0, 0);
    EXPECT_TRUE(rig.Recorder.OfKind(TCanvasOp::opCopyRect).empty()) << c.Name;
    const auto fills = rig.Recorder.OfKind(TCanvasOp::opFillRect);
    ASSERT_EQ(fills.size(), 1u) << c.Name;
    EXPECT_EQ(fills[0].Canvas, rig.Own()) << c.Name << ": not drawn straight onto the control";
    EXPECT_FALSE(rig.Lcd.BufferAllocated()) << c.Name;
    EXPECT_EQ(RecordedExceptions().size(), exceptions) << c.Name << ": the failure was reported";
    EXPECT_EQ(rig.Lcd.ShownValue(), "12") << c.Name;
    EXPECT_TRUE(rig.Target.Pixels() == expected) << c.Name << ": another picture";
    // DoubleBuffer is untouched: the next paint sets up a bitmap again.
    EXPECT_TRUE(rig.Lcd.DoubleBuffer()) << c.Name;
    rig.Lcd.SetValue("34");
    rig.Paint();
    const auto copies = rig.Recorder.OfKind(TCanvasOp::opCopyRect, rig.Own());
    EXPECT_EQ(copies.size(), 1u) << c.Name << ": the next paint used no bitmap";
  }
}

TEST(DisplayPaint, BitmapExistsOnlyWhileABufferedPaintRuns) {
  TRig rig;
  rig.Lcd.SetAnimation(anUp);
  rig.Lcd.SetAnimationDelay(70);
  rig.Lcd.SetValue("12");
  bool during = false;
  SetTickSource([&] { return rig.Clock.Now; },
                [&](DWORD Ms) {
                  rig.Clock.Now += Ms;
                  during = rig.Lcd.BufferAllocated();
                });
  rig.Paint();
  EXPECT_TRUE(during);
  EXPECT_FALSE(rig.Lcd.BufferAllocated());
  rig.Lcd.SetDoubleBuffer(false);
  rig.Lcd.SetValue("34");
  during = true;
  rig.Paint();
  EXPECT_FALSE(during) << "an unbuffered paint made a bitmap";
}

TEST(DisplayPaint, AFailedPaintLeavesNothingBehind) {
  for (const bool buffered : {true, false}) {
    TRig rig;
    rig.Lcd.SetDoubleBuffer(buffered);
    rig.Lcd.SetValue("12");
    rig.Paint();
    rig.Lcd.SetValue("34");
    // The third reading is the first pass's: after the bitmap set-up.
    rig.Clock.OnRead = [](int Read, DWORD&) {
      if (Read == 3) throw std::runtime_error("clock failure");
    };
    rig.Clock.Reads = 0;
    EXPECT_THROW(rig.Paint(), std::runtime_error);
    const char* what = buffered ? "buffered" : "unbuffered";
    EXPECT_FALSE(rig.Lcd.IsPainting()) << what;
    EXPECT_FALSE(rig.Lcd.BufferAllocated()) << what;
    EXPECT_EQ(rig.Lcd.ShownValue(), "12") << what << ": a failed paint recorded its value";
    EXPECT_TRUE(rig.Lcd.ValueChanged()) << what << ": the change that was not shown lost its mark";
    // The next paint works normally.
    rig.Clock.OnRead = nullptr;
    rig.Paint();
    EXPECT_EQ(rig.Lcd.ShownValue(), "34") << what;
    EXPECT_FALSE(rig.Lcd.ValueChanged()) << what;
    EXPECT_EQ(rig.PolygonsPerCell(), (std::vector<int>{7, 7, 14, 14})) << what;
  }
}

TEST(DisplayPaint, OutsideTheLimitsOnlyTheBackgroundIsDrawn) {
  struct TCase {
    const char* Name;
    int DigitNum;
    bool Dots;
    int SegmentSize;
    int DotSpacing;
  };
  const TCase cases[] = {
      {"no cells", 0, false, 2, 2},          {"negative cells", -3, false, 2, 2},
      {"no cells, dot mode", 0, true, 2, 2}, {"dot step 0", 4, true, 2, -2},
      {"dot step -5", 4, true, -3, -2},
  };
  for (const TCase& c : cases) {
    TRig rig;
    rig.Lcd.SetColor(clNavy);
    rig.Lcd.SetDigitNum(c.DigitNum);
    rig.Lcd.SetDotDisplay(c.Dots);
    rig.Lcd.SetSegmentSize(c.SegmentSize);
    rig.Lcd.SetDotSpacing(c.DotSpacing);
    rig.Lcd.SetValue("12:34");
    rig.Paint();
    int other = 0;
    for (const TRecordedOp& r : rig.Recorder.Ops)
      if (r.Op.Kind != TCanvasOp::opFillRect && r.Op.Kind != TCanvasOp::opCopyRect) ++other;
    EXPECT_EQ(other, 0) << c.Name << ": drew cells";
    EXPECT_EQ(rig.Lcd.ShownValue(), "12:34") << c.Name;
    for (COLORREF p : rig.Target.Pixels())
      if (p != static_cast<COLORREF>(clNavy)) {
        ADD_FAILURE() << c.Name << ": a pixel other than the background";
        break;
      }
    // The values were stored as given.
    EXPECT_EQ(rig.Lcd.DigitNum(), c.DigitNum) << c.Name;
  }
}

TEST(DisplayPaint, TextLongerThanTheDisplayKeepsItsWholeValue) {
  TRig rig;
  rig.Lcd.SetDigitNum(5);
  rig.Lcd.SetValue("12:34:56");
  rig.Paint();
  EXPECT_EQ(rig.Lcd.ShownValue(), "12:34:56");
  // Only five cells are drawn, in both passes.
  EXPECT_EQ(rig.PolygonsPerCell(), (std::vector<int>{14, 14, 14, 14, 14}));
  const auto colons = rig.Drawn(TCanvasOp::opEllipse);
  int lit = 0;
  for (const TCanvasOp& op : colons) lit += op.BrushColor == kOn;
  EXPECT_EQ(lit, 2) << "one lit colon: 12:34";
}

}  // namespace
