// The character patterns, the split of a text into cells and the cell layout.
#include <gtest/gtest.h>

#include <string>

#include "display/CellLayout.h"
#include "display/SegmentTable.h"

namespace {

// The lit segments of a character, as a string of segment numbers.
std::string LitSegments(char C) {
  // The row and the MayLight flag come from one ChooseRow call and are then put to SegmentLit for
  // segments 1 to 8. Because the loop counts upwards, an expected string must list its digits in
  // ascending order.
  const TRowChoice choice = ChooseRow(C);
  std::string out;
  for (int s = 1; s <= 8; ++s)
    if (SegmentLit(choice, s)) out += static_cast<char>('0' + s);
  return out;
}

TEST(DisplayPatterns, LitSegmentsOfEveryCharacter) {
  struct TCase {
    char C;
    const char* Lit;
  };
  // Some characters share a pattern, such as '5' and 'S', 'M' and 'N', or 'U', 'V' and 'W', so a
  // pattern cannot be turned back into its character. The '8' lights 1 to 7 without segment 8,
  // which belongs to the colon.
  const TCase cases[] = {
      {'0', "123567"}, {'1', "36"},     {'2', "13457"},  {'3', "13467"},   {'4', "2346"},
      {'5', "12467"},  {'6', "124567"}, {'7', "136"},    {'8', "1234567"}, {'9', "123467"},
      {'-', "4"},      {':', "8"},      {'A', "123456"}, {'B', "24567"},   {'C', "1257"},
      {'D', "34567"},  {'E', "12457"},  {'F', "1245"},   {'G', "124567"},  {'H', "2456"},
      {'I', "36"},     {'J', "367"},    {'K', "23456"},  {'L', "257"},     {'M', "456"},
      {'N', "456"},    {'O', "4567"},   {'P', "12345"},  {'Q', "12346"},   {'R', "45"},
      {'S', "12467"},  {'T', "245"},    {'U', "23567"},  {'V', "23567"},   {'W', "23567"},
      {'X', "23456"},  {'Y', "2346"},   {'Z', "13457"},  {' ', ""},
  };
  for (const TCase& c : cases) EXPECT_EQ(LitSegments(c.C), c.Lit) << "character '" << c.C << "'";
}

TEST(DisplayPatterns, RowChoice) {
  struct TCase {
    char C;
    int Row;
    bool MayLight;
  };
  // Letters follow on from row 12 in alphabetical order: 'M' is 12 + 12 = 24 and 'Z' is 12 + 25 =
  // 37. A space still reports an ordinary row, 8, so the row alone does not tell that a cell is
  // blank; MayLight has to be checked with it.
  const TCase cases[] = {{'0', 0, true},  {'9', 9, true},  {'-', 10, true}, {':', 11, true},
                         {'A', 12, true}, {'Z', 37, true}, {'M', 24, true}, {' ', 8, false}};
  for (const TCase& c : cases) {
    const TRowChoice r = ChooseRow(c.C);
    EXPECT_EQ(r.Row, c.Row) << "character '" << c.C << "'";
    EXPECT_EQ(r.MayLight, c.MayLight) << "character '" << c.C << "'";
  }
  // Only the colon's row sets segment 8, and that row sets nothing else.
  for (int row = 0; row < SegmentRows; ++row) {
    // Columns count from 0 while segment numbers count from 1, so column 7 holds segment 8.
    EXPECT_EQ(SegmentTable[row][7], row == 11 ? 1 : 0) << "row " << row;
    if (row != 11) continue;
    for (int s = 0; s < 7; ++s)
      EXPECT_EQ(SegmentTable[row][s], 0) << "colon row, segment " << s + 1;
  }
}

TEST(DisplayPatterns, SegmentOrders) {
  struct TCase {
    int Mode;
    const char* Order;
  };
  // The digit at position f is the segment handled in frame f: in mode 4, frame 1 gives 6 and
  // frame 2 gives 3. Each order names all eight segments once, so no segment is left out or drawn
  // twice. Modes 0 and 3 have the same order.
  const TCase cases[] = {{0, "12384567"}, {1, "84213675"}, {2, "76584321"},
                         {3, "12384567"}, {4, "63784152"}, {5, "25184736"}};
  for (const TCase& c : cases) {
    std::string order;
    for (int f = 1; f <= 8; ++f) order += static_cast<char>('0' + FrameSegment(c.Mode, f));
    EXPECT_EQ(order, c.Order) << "mode " << c.Mode;
  }
}

TEST(DisplayPatterns, SplitDots) {
  struct TCase {
    const char* Text;
    const char* Chars;
    const char* Dots;
  };
  // A point belongs to the cell of the character after it: in "12.34" it lands at index 2, beside
  // the '3'. A point followed by another point has no such character and takes a blank cell, so
  // "1..2" becomes three cells, '1', blank and '2', with points on the last two.
  const TCase cases[] = {
      {"12.34", "1234", "  . "},
      {"1.2.3", "123", " .."},
      {"1..2", "1 2", " .."},
      {".5", "5", "."},
      {"12:34", "12:34", "     "},
      {"", "", ""},
      // A final point gets a blank cell of its own, so both strings pair up.
      {"1.", "1 ", " ."},
      {".", " ", "."},
      {"..", "  ", ".."},
      {"8.8.:AB-", "88:AB-", " ..   "},
  };
  for (const TCase& c : cases) {
    // Both outputs start filled to prove that SplitDots replaces their contents; appending would
    // show up even for the empty text.
    std::string chars = "stale", dots = "stale";
    SplitDots(c.Text, chars, dots);
    EXPECT_EQ(chars, c.Chars) << "text \"" << c.Text << "\"";
    EXPECT_EQ(dots, c.Dots) << "text \"" << c.Text << "\"";
    EXPECT_EQ(chars.size(), dots.size()) << "text \"" << c.Text << "\"";
  }
}

// One Gap value sets both GapX and GapY, so the layouts tested here cannot tell a mix-up of the
// two axes.
TLayoutInput Input(int W, int H, int N, int Spacing, int S, int DS, int Gap, bool Dots) {
  TLayoutInput in;
  in.Width = W;
  in.Height = H;
  in.DigitNum = N;
  in.DigitSpacing = Spacing;
  in.SegmentSize = S;
  in.DotSpacing = DS;
  in.GapX = Gap;
  in.GapY = Gap;
  in.DotDisplay = Dots;
  return in;
}

TEST(DisplayLayout, ConstructorGeometryInSegmentMode) {
  const TCellLayout L = ComputeCellLayout(Input(92, 34, 4, 5, 2, 2, 2, false));
  ASSERT_TRUE(L.HasCells);
  struct TCase {
    const char* Name;
    int Seen, Expected;
  };
  // The expected numbers follow from the input: spacing 5 gives sp = 6, five gaps of 6 taken from
  // 91 leave 61, and 61 div 4 = 15 is CW. Cells then start every 15 + 6 = 21 pixels. The remainder
  // of the division stays unused at the right, after the last cell's end at 84.
  const TCase cases[] = {
      {"sp", L.sp, 6},
      {"CW", L.CW, 15},
      {"CH", L.CH, 33},
      {"X1", L.CellX(1), 6},
      {"X2", L.CellX(2), 27},
      {"X3", L.CellX(3), 48},
      {"X4", L.CellX(4), 69},
      {"last end", L.CellX(4) + L.CW, 84},
      {"hl", L.hl, 11},
      {"vl", L.vl, 12},
      {"y5", L.y5, 18},
      {"middle y", L.MiddleY(), 15},
      {"dw", L.dw, 3},
      {"dh", L.dh, 4},
      {"colon x - X", L.ColonX(1) - L.CellX(1), 6},
      {"y1", L.ColonY1(), 8},
      {"y1 end", L.ColonY1() + L.dh, 12},
      {"y2", L.ColonY2(), 20},
      {"y2 end", L.ColonY2() + L.dh, 24},
      {"ds", L.ds, 2},
      {"point 1", L.PointX(1), 2},
      {"point 2", L.PointX(2), 23},
      {"point 3", L.PointX(3), 44},
      {"point 4", L.PointX(4), 65},
      {"point top", L.CH - L.ds, 31},
  };
  for (const TCase& c : cases) EXPECT_EQ(c.Seen, c.Expected) << c.Name;
}

TEST(DisplayLayout, ConstructorGeometryInDotMode) {
  const TCellLayout L = ComputeCellLayout(Input(92, 34, 4, 5, 2, 2, 2, true));
  ASSERT_TRUE(L.HasCells);
  struct TCase {
    const char* Name;
    int Seen, Expected;
  };
  // Here sp is the spacing itself, without the extra pixel of segment mode. Cell sizes are rounded
  // down to whole dots: with a step of 2 + 2 = 4, four dots make a width of 3 * 4 + 2 = 14. For
  // the height, (34 - 1 - 2) div 2 = 15 and 15 div 4 = 3, so q2 is 3.
  const TCase cases[] = {
      {"sp", L.sp, 5},
      {"q", L.q, 4},
      {"CW", L.CW, 14},
      {"q2", L.q2, 3},
      {"CH", L.CH, 26},
      {"middle row", L.MiddleY(), 12},
      {"X1", L.CellX(1), 5},
      {"X2", L.CellX(2), 24},
      {"X3", L.CellX(3), 43},
      {"X4", L.CellX(4), 62},
      {"hl", L.hl, 14},
      {"vl", L.vl, 13},
      {"y5", L.y5, 12},
      {"gx", L.gx, 0},
      {"gy", L.gy, 0},
      {"ds", L.ds, 2},
      {"point 1", L.PointX(1), 2},
      {"point 2", L.PointX(2), 21},
      {"point 3", L.PointX(3), 40},
      {"point 4", L.PointX(4), 59},
      {"point top", L.CH - L.ds, 24},
  };
  for (const TCase& c : cases) EXPECT_EQ(c.Seen, c.Expected) << c.Name;
  // The last dot column ends at the cell's right edge, the last dot row at CH.
  EXPECT_EQ(L.CellX(1) + (L.q - 1) * (L.S + L.DS) + L.S, L.CellX(1) + L.CW);
  // There are 2 * q2 + 1 dot rows, an odd number, which leaves one exactly in the middle. With q2
  // = 3 that is seven rows: 6 * 4 + 2 = 26.
  EXPECT_EQ(2 * L.q2 * (L.S + L.DS) + L.S, L.CH);
  EXPECT_EQ(L.q2 * (L.S + L.DS), L.CH / 2 - L.S / 2) << "the middle dot row";
}

TEST(DisplayLayout, ClockWindowGeometry) {
  struct TCase {
    int N;
    int CW;
    // The five-cell case leaves the last three entries zero; the loop stops at N and does not read
    // them.
    int X[8];
    int LastEnd;
  };
  const TCase cases[] = {
      {8, 60, {11, 82, 153, 224, 295, 366, 437, 508}, 568},
      {5, 103, {11, 125, 239, 353, 467}, 570},
  };
  for (const TCase& c : cases) {
    const TCellLayout L = ComputeCellLayout(Input(582, 296, c.N, 10, 15, 2, 2, false));
    EXPECT_EQ(L.sp, 11) << c.N << " cells";
    EXPECT_EQ(L.CW, c.CW) << c.N << " cells";
    EXPECT_EQ(L.CH, 295) << c.N << " cells";
    for (int i = 1; i <= c.N; ++i) {
      EXPECT_EQ(L.CellX(i), c.X[i - 1]) << c.N << " cells, cell " << i;
      // The point starts one pixel into the 11-pixel gap and is 9 wide, so it also ends one pixel
      // before its cell.
      EXPECT_EQ(L.PointX(i), c.X[i - 1] - 10) << c.N << " cells, point " << i;
    }
    EXPECT_EQ(L.CellX(c.N) + L.CW, c.LastEnd) << c.N << " cells";
    EXPECT_EQ(L.ds, 9) << c.N << " cells";
    if (c.N == 8) {
      EXPECT_EQ(L.hl, 56);
      EXPECT_EQ(L.vl, 143);
    }
  }
}

TEST(DisplayLayout, DivisionTruncatesTowardZero) {
  // (H - 1 - S) div 2 = -3, and -3 div 17 = 0: one dot row.
  const TCellLayout dots = ComputeCellLayout(Input(92, 10, 4, 5, 15, 2, 2, true));
  // With q2 = 0 the cell is one dot high, 15 pixels, which is more than the control's height of
  // 10.
  EXPECT_EQ(dots.q2, 0);
  EXPECT_EQ(dots.CH, 15);
  // -11 div 4 = -2, not -3.
  const TCellLayout bars = ComputeCellLayout(Input(20, 34, 4, 5, 2, 2, 2, false));
  // Width 20 leaves 19 - 5 * 6 = -11 for four cells. The negative width is passed on as it is, not
  // clamped to 0.
  EXPECT_EQ(bars.CW, -2);
  // A gap of 2 or less gives a point of no size or a negative one.
  const TCellLayout tight = ComputeCellLayout(Input(92, 34, 4, 0, 2, 2, 2, false));
  EXPECT_EQ(tight.sp, 1);
  EXPECT_EQ(tight.ds, -1);
}

TEST(DisplayLayout, NoCellsOutsideTheLimits) {
  struct TCase {
    const char* Name;
    TLayoutInput In;
    bool HasCells;
  };
  // The dot step is SegmentSize + DotSpacing and divides the cell size in dot mode, so it must be
  // at least 1: 2 + -2 = 0 is refused, while 1 + 0 = 1 is the smallest step accepted.
  const TCase cases[] = {
      {"no cells", Input(92, 34, 0, 5, 2, 2, 2, false), false},
      {"negative cell count", Input(92, 34, -4, 5, 2, 2, 2, true), false},
      {"dot step 0", Input(92, 34, 4, 5, 2, -2, 2, true), false},
      {"dot step -1", Input(92, 34, 4, 5, 0, -1, 2, true), false},
      {"dot step 1", Input(92, 34, 4, 5, 1, 0, 2, true), true},
      {"segment mode ignores the dot step", Input(92, 34, 4, 5, 2, -2, 2, false), true},
      {"one cell", Input(92, 34, 1, 5, 2, 2, 2, false), true},
  };
  for (const TCase& c : cases) {
    const TCellLayout L = ComputeCellLayout(c.In);
    EXPECT_EQ(L.HasCells, c.HasCells) << c.Name;
    if (!c.HasCells) {
      // A zero count, even for an input of -4, means that a loop over cells 1 to n does nothing.
      EXPECT_EQ(L.n, 0) << c.Name;
    }
  }
}

}  // namespace
