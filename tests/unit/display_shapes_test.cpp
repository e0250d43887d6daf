// The segment shapes: the seven-point bars with their outline, the dot rows
// and columns with the corner-dot rule, and the colon.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "display/SegmentShapes.h"
#include "display/SegmentTable.h"
#include "display_testing.h"

namespace {

constexpr TColor kOn = 65280;
constexpr TColor kOff = 0x202020;

std::string Show(const std::vector<POINT>& Points) {
  std::ostringstream out;
  for (const POINT& p : Points) out << "(" << p.x << "," << p.y << ")";
  return out.str();
}
std::string Show(const RECT& R) {
  std::ostringstream out;
  out << "(" << R.left << "," << R.top << ")-(" << R.right << "," << R.bottom << ")";
  return out.str();
}
std::string Boxes(const std::vector<TCanvasOp>& Ops) {
  std::string out;
  for (const TCanvasOp& op : Ops) out += Show(op.Rect);
  return out;
}

// A canvas on a bitmap, and the operations drawn on it.
struct TShapeBench {
  TShapeBench() {
    Bitmap.SetWidth(600);
    Bitmap.SetHeight(300);
  }
  TSegmentContext Context(int S, int Segment = 0, char Character = '8', bool Dots = false,
                          int DS = 2) {
    return TSegmentContext{
        Bitmap.Canvas(), S, Segment, SegmentTable[ChooseRow(Character).Row], Dots, S, DS, kOn};
  }
  std::vector<TCanvasOp> Ops(TCanvasOp::TKind Kind) const {
    return Recorder.OfKind(Kind, &const_cast<TBitmap&>(Bitmap).Canvas());
  }
  TBitmap Bitmap;
  TOpRecorder Recorder;
};

enum TBar { bkTop, bkBottom, bkMiddle, bkLeft, bkRight };

struct TPolygonCase {
  const char* Name;
  TBar Bar;
  int X, Y, Len, T;
  std::vector<POINT> Points;
};

const TPolygonCase kPolygonCases[] = {
    // S = 2: a quarter of the thickness is 0.5, which rounds to 0.
    {"top, S 2", bkTop, 6, 0, 11, 2, {{6, 0}, {7, 0}, {16, 0}, {17, 0}, {15, 2}, {8, 2}, {6, 0}}},
    {"middle, S 2",
     bkMiddle,
     6,
     15,
     11,
     2,
     {{6, 16}, {8, 15}, {15, 15}, {17, 16}, {15, 17}, {8, 17}, {6, 16}}},
    {"left, S 2", bkLeft, 6, 2, 12, 2, {{6, 2}, {6, 3}, {6, 13}, {6, 14}, {8, 12}, {8, 4}, {6, 2}}},
    {"bottom, S 2",
     bkBottom,
     6,
     33,
     11,
     -2,
     {{6, 33}, {7, 33}, {16, 33}, {17, 33}, {15, 31}, {8, 31}, {6, 33}}},
    // 1.5 rounds to 2, 2.5 to 2, 3.5 to 4.
    {"top, S 6", bkTop, 0, 0, 40, 6, {{0, 2}, {3, 0}, {37, 0}, {40, 2}, {34, 6}, {6, 6}, {0, 2}}},
    {"top, S 10",
     bkTop,
     0,
     0,
     40,
     10,
     {{0, 2}, {5, 0}, {35, 0}, {40, 2}, {30, 10}, {10, 10}, {0, 2}}},
    {"top, S 14",
     bkTop,
     0,
     0,
     60,
     14,
     {{0, 4}, {7, 0}, {53, 0}, {60, 4}, {46, 14}, {14, 14}, {0, 4}}},
    {"right, S 6",
     bkRight,
     40,
     0,
     30,
     -6,
     {{38, 0}, {40, 3}, {40, 27}, {38, 30}, {34, 24}, {34, 6}, {38, 0}}},
    {"right, S 10",
     bkRight,
     40,
     0,
     30,
     -10,
     {{38, 0}, {40, 5}, {40, 25}, {38, 30}, {30, 20}, {30, 10}, {38, 0}}},
    // The clock window's size, S = 15.
    {"top, S 15",
     bkTop,
     11,
     0,
     56,
     15,
     {{11, 4}, {18, 0}, {60, 0}, {67, 4}, {52, 15}, {26, 15}, {11, 4}}},
    {"bottom, S 15",
     bkBottom,
     11,
     295,
     56,
     -15,
     {{11, 291}, {18, 295}, {60, 295}, {67, 291}, {52, 280}, {26, 280}, {11, 291}}},
    {"middle, S 15",
     bkMiddle,
     11,
     140,
     56,
     15,
     {{11, 148}, {26, 140}, {52, 140}, {67, 148}, {52, 155}, {26, 155}, {11, 148}}},
    {"upper right, S 15",
     bkRight,
     71,
     2,
     143,
     -15,
     {{67, 2}, {71, 9}, {71, 138}, {67, 145}, {56, 130}, {56, 17}, {67, 2}}},
    {"lower left, S 15",
     bkLeft,
     11,
     149,
     143,
     15,
     {{15, 149}, {11, 156}, {11, 285}, {15, 292}, {26, 277}, {26, 164}, {15, 149}}},
};

void DrawBar(const TSegmentContext& C, TBar Bar, int X, int Y, int Len, int T, TColor Colour) {
  switch (Bar) {
    case bkTop:
    case bkBottom:
      DrawHorizontalSegment(C, X, Y, Len, T, Colour);
      break;
    case bkMiddle:
      DrawMiddleSegment(C, X, Y, Len, T, Colour);
      break;
    case bkLeft:
    case bkRight:
      DrawVerticalSegment(C, X, Y, T, Len, Colour);
      break;
  }
}

TEST(DisplayShapes, BarPolygons) {
  for (const TPolygonCase& c : kPolygonCases) {
    for (const TColor colour : {kOn, kOff}) {
      TShapeBench bench;
      const int S = c.T < 0 ? -c.T : c.T;
      DrawBar(bench.Context(S), c.Bar, c.X, c.Y, c.Len, c.T, colour);
      const auto polygons = bench.Ops(TCanvasOp::opPolygon);
      const auto lines = bench.Ops(TCanvasOp::opPolyline);
      const std::string what = std::string(c.Name) + (colour == kOn ? ", lit" : ", unlit");
      ASSERT_EQ(polygons.size(), 1u) << what;
      EXPECT_EQ(Show(polygons[0].Points), Show(c.Points)) << what;
      EXPECT_EQ(polygons[0].BrushColor, colour) << what;
      EXPECT_EQ(polygons[0].PenColor, colour) << what;
      EXPECT_EQ(polygons[0].BrushStyle, TBrushStyle::bsSolid) << what;
      if (colour == kOn) {
        // The lit bar gets a one-pixel black outline over the same points.
        ASSERT_EQ(lines.size(), 1u) << what;
        EXPECT_EQ(Show(lines[0].Points), Show(c.Points)) << what;
        EXPECT_EQ(lines[0].PenColor, clBlack) << what;
      } else {
        EXPECT_TRUE(lines.empty()) << what << ": an unlit bar got an outline";
      }
    }
  }
}

TEST(DisplayShapes, OutlineFollowsTheColourValue) {
  // With OffColor equal to OnColor every bar is outlined, unlit ones included.
  TShapeBench bench;
  TSegmentContext c = bench.Context(2);
  c.OnColor = kOff;
  DrawHorizontalSegment(c, 6, 0, 11, 2, kOff);
  DrawColon(c, 10, 8, 10, 20, 3, 4, kOff);
  EXPECT_EQ(bench.Ops(TCanvasOp::opPolyline).size(), 1u);
  const auto dots = bench.Ops(TCanvasOp::opEllipse);
  ASSERT_EQ(dots.size(), 2u);
  EXPECT_EQ(dots[0].PenColor, clBlack);
}

TEST(DisplayShapes, PolygonInsetsUseTheSizeOfThePass) {
  // The thickness argument and the positions are the pass's; so is S.
  TShapeBench bench;
  TSegmentContext c = bench.Context(2);
  c.SegmentSize = 9;  // changed during an animated pass
  DrawHorizontalSegment(c, 6, 0, 11, 2, kOff);
  const auto polygons = bench.Ops(TCanvasOp::opPolygon);
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_EQ(Show(polygons[0].Points), "(6,0)(7,0)(16,0)(17,0)(15,2)(8,2)(6,0)");
}

TEST(DisplayShapes, Colon) {
  struct TCase {
    const char* Name;
    bool Dots;
    TColor Colour;
    TColor Pen;
  };
  const TCase cases[] = {{"lit, segment mode", false, kOn, clBlack},
                         {"unlit, segment mode", false, kOff, kOff},
                         {"lit, dot mode", true, kOn, clBlack},
                         {"unlit, dot mode", true, kOff, kOff}};
  for (const TCase& c : cases) {
    TShapeBench bench;
    DrawColon(bench.Context(2, 8, ':', c.Dots), 12, 8, 12, 20, 3, 4, c.Colour);
    const auto dots = bench.Ops(TCanvasOp::opEllipse);
    ASSERT_EQ(dots.size(), 2u) << c.Name;
    EXPECT_EQ(Boxes(dots), "(12,8)-(15,12)(12,20)-(15,24)") << c.Name;
    for (const TCanvasOp& d : dots) {
      EXPECT_EQ(d.BrushColor, c.Colour) << c.Name;
      EXPECT_EQ(d.PenColor, c.Pen) << c.Name;
    }
    EXPECT_TRUE(bench.Ops(TCanvasOp::opPolygon).empty()) << c.Name;
  }
}

// The dots that one segment of a dot-matrix cell draws, in the constructor's
// geometry: X 5, CW 14, CH 26, S 2, DS 2 (step 4), hl 14, vl 13, middle row 12.
std::string CellSegmentDots(char Character, int Segment, int S = 2, int DS = 2) {
  TShapeBench bench;
  const TRowChoice row = ChooseRow(Character);
  const TColor colour = SegmentLit(row, Segment) ? kOn : kOff;
  const TSegmentContext c = bench.Context(S, Segment, Character, true, DS);
  const int X = 5, CW = 14, CH = 26, hl = 14, vl = 13, mid = 12;
  switch (Segment) {
    case 1:
      DrawHorizontalSegment(c, X, 0, hl, S, colour);
      break;
    case 2:
      DrawVerticalSegment(c, X, 0, S, vl, colour);
      break;
    case 3:
      DrawVerticalSegment(c, X + CW, 0, -S, vl, colour);
      break;
    case 4:
      DrawMiddleSegment(c, X, mid, hl, S, colour);
      break;
    case 5:
      DrawVerticalSegment(c, X, mid, S, vl, colour);
      break;
    case 6:
      DrawVerticalSegment(c, X + CW, mid, -S, vl, colour);
      break;
    case 7:
      DrawHorizontalSegment(c, X, CH, hl, -S, colour);
      break;
  }
  const auto dots = bench.Ops(TCanvasOp::opEllipse);
  for (const TCanvasOp& d : dots) {
    EXPECT_EQ(d.BrushColor, colour) << "segment " << Segment << " of '" << Character << "'";
    EXPECT_EQ(d.PenColor, colour) << "dots have no outline";
  }
  EXPECT_TRUE(bench.Ops(TCanvasOp::opPolygon).empty());
  EXPECT_TRUE(bench.Ops(TCanvasOp::opPolyline).empty());
  return Boxes(dots);
}

// Every dot of each segment of the constructor's dot-matrix cell.
const char* const kAllDots[8] = {
    "",
    "(5,0)-(7,2)(9,0)-(11,2)(13,0)-(15,2)(17,0)-(19,2)",
    "(5,0)-(7,2)(5,4)-(7,6)(5,8)-(7,10)(5,12)-(7,14)",
    "(19,0)-(17,2)(19,4)-(17,6)(19,8)-(17,10)(19,12)-(17,14)",
    "(5,12)-(7,14)(9,12)-(11,14)(13,12)-(15,14)(17,12)-(19,14)",
    "(5,12)-(7,14)(5,16)-(7,18)(5,20)-(7,22)(5,24)-(7,26)",
    "(19,12)-(17,14)(19,16)-(17,18)(19,20)-(17,22)(19,24)-(17,26)",
    "(5,26)-(7,24)(9,26)-(11,24)(13,26)-(15,24)(17,26)-(19,24)",
};

TEST(DisplayShapes, DotsAndTheCornerRule) {
  struct TCase {
    char Character;
    int Segment;
    const char* Dots;  // nullptr: every dot of the segment
  };
  const TCase cases[] = {
      // The digit 1: the unlit top, middle and bottom bars leave their last
      // (right-hand) dot to the lit right bars; the unlit left bars draw all.
      {'1', 1, "(5,0)-(7,2)(9,0)-(11,2)(13,0)-(15,2)"},
      {'1', 4, "(5,12)-(7,14)(9,12)-(11,14)(13,12)-(15,14)"},
      {'1', 7, "(5,26)-(7,24)(9,26)-(11,24)(13,26)-(15,24)"},
      {'1', 2, nullptr},
      {'1', 5, nullptr},
      {'1', 3, nullptr},
      {'1', 6, nullptr},
      // The digit 2: the unlit upper-left and lower-right bars lose both ends.
      {'2', 2, "(5,4)-(7,6)(5,8)-(7,10)"},
      {'2', 6, "(19,16)-(17,18)(19,20)-(17,22)"},
      {'2', 1, nullptr},
      {'2', 4, nullptr},
      // A blank cell hands over the row of 8: every dot, unlit.
      {' ', 1, nullptr},
      {' ', 2, nullptr},
      {' ', 3, nullptr},
      {' ', 4, nullptr},
      {' ', 5, nullptr},
      {' ', 6, nullptr},
      {' ', 7, nullptr},
      // A colon cell lights no bar: every bar draws every dot.
      {':', 1, nullptr},
      {':', 5, nullptr},
      // The minus sign: the unlit bars next to the middle give it their ends.
      {'-', 2, "(5,0)-(7,2)(5,4)-(7,6)(5,8)-(7,10)"},
      {'-', 5, "(5,16)-(7,18)(5,20)-(7,22)(5,24)-(7,26)"},
      {'-', 1, nullptr},
  };
  for (const TCase& c : cases) {
    const std::string expected = c.Dots ? c.Dots : kAllDots[c.Segment];
    EXPECT_EQ(CellSegmentDots(c.Character, c.Segment), expected)
        << "segment " << c.Segment << " of '" << c.Character << "'";
  }
}

TEST(DisplayShapes, ShortDotBars) {
  // A length from 1 to S + DS gives exactly one dot, both first and last; a
  // length that is no whole number of steps lets the last dot reach past it.
  struct TCase {
    int Len;
    char Character;  // the pattern row handed over with segment 1, unlit
    const char* Dots;
  };
  const TCase cases[] = {
      {1, '-', "(5,0)-(7,2)"},
      {4, '-', "(5,0)-(7,2)"},
      {5, '-', "(5,0)-(7,2)(9,0)-(11,2)"},
      {0, '-', ""},
      {-3, '-', ""},
      {4, '1', ""},  // last dot, given to segment 3
      {4, 'L', ""},  // first dot, given to segment 2
  };
  for (const TCase& c : cases) {
    TShapeBench bench;
    DrawHorizontalSegment(bench.Context(2, 1, c.Character, true), 5, 0, c.Len, 2, kOff);
    EXPECT_EQ(Boxes(bench.Ops(TCanvasOp::opEllipse)), c.Dots)
        << "length " << c.Len << " with the row of '" << c.Character << "'";
  }
}

TEST(DisplayShapes, DotsFollowTheCurrentProperties) {
  // The dot size and step are read at the call; the position is the pass's.
  TShapeBench bench;
  TSegmentContext c = bench.Context(2, 1, '8', true, 2);
  c.SegmentSize = 3;
  c.DotSpacing = 1;
  DrawHorizontalSegment(c, 5, 0, 14, 2, kOn);
  EXPECT_EQ(Boxes(bench.Ops(TCanvasOp::opEllipse)),
            "(5,0)-(8,3)(9,0)-(12,3)(13,0)-(16,3)(17,0)-(20,3)");
}

TEST(DisplayShapes, NoDotsWithoutAStep) {
  // A step below 1 (properties changed during a pass) draws nothing and
  // never loops forever.
  TShapeBench bench;
  TSegmentContext c = bench.Context(2, 1, '8', true, -2);
  DrawHorizontalSegment(c, 5, 0, 14, 2, kOn);
  DrawVerticalSegment(c, 5, 0, 2, 13, kOn);
  DrawMiddleSegment(c, 5, 12, 14, 2, kOn);
  EXPECT_TRUE(bench.Ops(TCanvasOp::opEllipse).empty());
}

TEST(DisplayShapes, OnePixelDotsReachTheSharedCorners) {
  // S 1, DS 1 (step 2): a cell of 9 columns and 17 rows, the middle row at 16,
  // the bottom row at 32. The side bars run on to the middle and bottom rows,
  // so that their end dots are the corners they share, as with larger dots.
  struct TCase {
    int Segment;
    char Character;
    int First, Last, Count;  // rows (side bars) of the first and last dot
  };
  const TCase cases[] = {
      {2, '8', 0, 16, 9},
      {5, '8', 16, 32, 9},
      {2, '4', 0, 16, 9},
      // The unlit lower-left bar of a 4 gives its first dot to the lit middle.
      {5, '4', 18, 32, 8},
      // The unlit upper-left bar of a 7 keeps its lone dots off the top corner only.
      {2, '7', 2, 16, 8},
  };
  for (const TCase& c : cases) {
    TShapeBench bench;
    const TRowChoice row = ChooseRow(c.Character);
    const TColor colour = SegmentLit(row, c.Segment) ? kOn : kOff;
    const int y = c.Segment == 2 ? 0 : 16;
    DrawVerticalSegment(bench.Context(1, c.Segment, c.Character, true, 1), 5, y, 1, 16, colour);
    const auto dots = bench.Ops(TCanvasOp::opEllipse);
    const std::string what = "segment " + std::to_string(c.Segment) + " of '" + c.Character + "'";
    ASSERT_EQ(static_cast<int>(dots.size()), c.Count) << what;
    EXPECT_EQ(dots.front().Rect.top, c.First) << what;
    EXPECT_EQ(dots.back().Rect.top, c.Last) << what;
  }
}

TEST(DisplayShapes, RoundHalfEven) {
  struct TCase {
    int Num, Den, Rounded;
  };
  const TCase cases[] = {{2, 4, 0},    {6, 4, 2},  {10, 4, 2},  {14, 4, 4}, {15, 4, 4},
                         {-15, 4, -4}, {-2, 4, 0}, {-6, 4, -2}, {15, 2, 8}, {-15, 2, -8},
                         {1, 2, 0},    {3, 2, 2},  {5, 2, 2},   {0, 4, 0},  {-1, 4, 0},
                         {-3, 4, -1},  {7, 4, 2},  {9, 4, 2}};
  for (const TCase& c : cases)
    EXPECT_EQ(RoundHalfEven(c.Num, c.Den), c.Rounded) << c.Num << " / " << c.Den;
}

}  // namespace
